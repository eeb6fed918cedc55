/*
 * Reads are answered from values_, while each write goes both there and into pending_, so a read
 * sees it before the backend does. CommitFrame turns pending_ into a Commit, passes it to Persist
 * and forgets the changes only on success. An open batch merely makes CommitFrame return early;
 * writes keep gathering meanwhile.
 */
#include "platform/key_value_store.h"

#include "platform/log.h"

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
  return std::get<int>(it->second);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  // Replaces an earlier pending write or erase of the key, so set, delete, set in one frame
  // commits just the last value.
  pending_[key] = Value{value};
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  pending_[key] = Value{value};
}

void KeyValueStore::DeleteKey(const std::string& key) {
  // A key that isn't cached queues nothing, so deleting it causes no commit.
  if (values_.erase(key)) pending_[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Earlier writes must go too: the clear is applied first, so a leftover change would bring its
  // key back.
  pending_.clear();
  // Clearing the backend as a whole also drops rows the cache never held
  // (entries a backend skipped as unreadable when it opened).
  pendingClear_ = true;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void KeyValueStore::BeginBatch() { ++batchDepth_; }

void KeyValueStore::EndBatch() {
  if (batchDepth_ == 0) {
    Log::Warning("KeyValueStore: EndBatch without BeginBatch");
    return;
  }
  // Nothing is written here. Going from 2 to 1 still holds commits back; at 0 the next CommitFrame
  // may write.
  --batchDepth_;
}

KeyValueStore::Commit KeyValueStore::TakeCommit() const {
  Commit commit;
  commit.clearAll = pendingClear_;
  commit.changes.reserve(pending_.size());
  for (const auto& [key, value] : pending_) {
    if (value) commit.changes.push_back({key, false, *value});
    else commit.changes.push_back({key, true, 0});
  }
  return commit;
}

void KeyValueStore::CommitFrame() {
  if (batchDepth_ > 0 || !HasPending()) return;
  std::string error;
  // TakeCommit copies, so pending_ is still whole if Persist fails, and later writes merge into it
  // before the retry.
  if (!Persist(TakeCommit(), error)) {
    ++failedCommits_;
    if (error != lastError_) {
      Log::Error("KeyValueStore: couldn't save " + std::to_string(pending_.size()) + " changed keys (" + error +
                 "); keeping them to retry next frame");
      lastError_ = error;
    }
    return;
  }
  if (failedCommits_ > 0)
    Log::Info("KeyValueStore: saved again after " + std::to_string(failedCommits_) + " failed commits");
  failedCommits_ = 0;
  lastError_.clear();
  pending_.clear();
  pendingClear_ = false;
}
