#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Ints and floats under string keys; every read has a default. Writes are
// visible at once but reach the backend only when the frame commits, as one
// atomic unit. A batch (a save that spans frames) holds commits back until it
// ends, so a crash leaves the old save or the new one, never a mix.
//
// Reading a key with the other kind (GetInt on a float) gives the default:
// a value is never reinterpreted.
class KeyValueStore {
 public:
  using Value = std::variant<int, float>;
  struct Change {
    std::string key;
    bool erased = false;
    Value value;
  };
  // Everything written since the last successful commit, one entry per key
  // (the latest write wins). `clearAll` comes first: the backend empties
  // itself, then applies `changes`.
  struct Commit {
    bool clearAll = false;
    std::vector<Change> changes;
  };

  virtual ~KeyValueStore() = default;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  // The stored value with its kind, for tools that print it.
  std::optional<Value> Get(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  // Batches nest; the outermost EndBatch lets the next frame commit.
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }
  // Called by the engine at the end of every frame.
  void CommitFrame();
  bool HasPending() const { return pendingClear_ || !pending_.empty(); }

 protected:
  // Backends load their contents into the cache when they open.
  void LoadValue(const std::string& key, Value value) { values_[key] = value; }
  // Writes the commit as one atomic unit. Returns false on failure with
  // `error` set; the changes then stay pending for the next commit, so a
  // backend must accept the same changes again.
  virtual bool Persist(const Commit& commit, std::string& error) = 0;

 private:
  Commit TakeCommit() const;

  std::map<std::string, Value> values_;
  // Key -> its new value, or nullopt when erased.
  std::map<std::string, std::optional<Value>> pending_;
  bool pendingClear_ = false;
  int batchDepth_ = 0;
  // The last error logged, so a lasting failure (disk full) is reported once
  // rather than every frame.
  std::string lastError_;
  int failedCommits_ = 0;
};
