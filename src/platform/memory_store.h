#pragma once
#include "platform/key_value_store.h"

// A store that lives as long as the process: tests and throw-away sessions.
class MemoryStore : public KeyValueStore {
 public:
  int CommitCount() const { return commits_; }

 protected:
  bool Persist(const std::vector<Change>& changes) override {
    (void)changes;
    ++commits_;
    return true;
  }

 private:
  int commits_ = 0;
};
