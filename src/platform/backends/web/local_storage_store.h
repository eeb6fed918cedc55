#pragma once
#include <map>
#include <string>

#include "platform/key_value_store.h"

// The whole store is one JSON document under one localStorage key:
//   {"format": 1, "values": {"GEM": ["int", 5], "MoveSpeed": ["float", 1.5]}}
// (non-finite floats as "nan", "inf", "-inf"). Each commit rewrites it with a
// single setItem, which the browser applies atomically. A document that
// can't be read is reported, copied to "<key>.corrupt" and the store starts
// empty; if the copy can't be made, the original is never overwritten.
class LocalStorageStore : public KeyValueStore {
 public:
  explicit LocalStorageStore(std::string storageKey = "td.save");

  const std::string& StorageKey() const { return storageKey_; }
  // False when the page has no usable localStorage (blocked, or a worker):
  // the store then works from memory and every commit fails.
  bool IsAvailable() const { return available_; }

 protected:
  bool Persist(const Commit& commit, std::string& error) override;

 private:
  void Load();
  // Fills the cache from a document; returns an empty string or the reason
  // the document was (wholly or partly) unreadable.
  std::string LoadDocument(const std::string& text);
  void KeepAside(const std::string& text, const std::string& reason, bool startedEmpty);
  std::string Serialize() const;

  std::string storageKey_;
  // What localStorage holds once the pending commit lands; rebuilt into the
  // document on every commit.
  std::map<std::string, Value> saved_;
  bool available_ = true;
  // An unreadable document that couldn't be backed up stays where it is.
  bool mustNotOverwrite_ = false;
};
