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

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Record(key, false, value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Record(key, false, value);
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Record(key, true, 0);
}

void KeyValueStore::DeleteAll() {
  for (const auto& [key, value] : values_) Record(key, true, 0);
  values_.clear();
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void KeyValueStore::Record(const std::string& key, bool erased, Value value) {
  pending_.push_back({key, erased, value});
}

void KeyValueStore::BeginBatch() { ++batchDepth_; }

void KeyValueStore::EndBatch() {
  if (batchDepth_ == 0) {
    Log::Warning("KeyValueStore: EndBatch without BeginBatch");
    return;
  }
  --batchDepth_;
}

void KeyValueStore::CommitFrame() {
  if (batchDepth_ > 0 || pending_.empty()) return;
  if (Persist(pending_)) pending_.clear();
}
