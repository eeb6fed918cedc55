#pragma once
#include <map>
#include <string>

#include "platform/key_value_store.h"

// A store that lives as long as the process: tests and throw-away sessions.
// It keeps what was committed apart from the live values, so tests can see
// what a real backend would have received.
class MemoryStore : public KeyValueStore {
 public:
  int CommitCount() const { return commits_; }
  const std::map<std::string, Value>& Committed() const { return committed_; }

 protected:
  bool Persist(const Commit& commit, std::string& error) override {
    if (commit.clearAll) committed_.clear();
    for (const Change& change : commit.changes) {
      if (change.erased) committed_.erase(change.key);
      else committed_[change.key] = change.value;
    }
    ++commits_;
    return true;
  }

 private:
  std::map<std::string, Value> committed_;
  int commits_ = 0;
};
