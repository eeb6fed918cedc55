#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

// Ints and floats under string keys; every read has a default. Writes are
// visible at once but reach the backend only when the frame commits, as one
// atomic unit. A batch (a save that spans frames) holds commits back until it
// ends, so a crash leaves the old save or the new one, never a mix.
class KeyValueStore {
 public:
  using Value = std::variant<int, float>;
  struct Change {
    std::string key;
    bool erased = false;
    Value value;
  };

  virtual ~KeyValueStore() = default;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }
  // Called by the engine at the end of every frame.
  void CommitFrame();
  bool HasPending() const { return !pending_.empty(); }

 protected:
  // Backends load their contents into the cache when they open.
  void LoadValue(const std::string& key, Value value) { values_[key] = value; }
  // Writes the changes as one atomic unit. Returns false on failure, and the
  // changes stay pending for the next commit.
  virtual bool Persist(const std::vector<Change>& changes) = 0;

 private:
  void Record(const std::string& key, bool erased, Value value);

  std::map<std::string, Value> values_;
  std::vector<Change> pending_;
  int batchDepth_ = 0;
};
