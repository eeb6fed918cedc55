/*
 * Keeps a key-value save as one JSON text in the browser's localStorage. The constructor loads
 * that text through LoadDocument into saved_ and the base class's cache; later each Persist
 * applies its commit to saved_, serializes the whole map and writes it back. Text that can't be
 * fully understood is copied to a backup key before a commit can replace it. Two flags, available_
 * and mustNotOverwrite_, make Persist refuse to write when storage failed at load or the backup
 * couldn't be made.
 */
#include "platform/backends/web/local_storage_store.h"

#include <emscripten.h>

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.h"

// localStorage may be missing or throw (privacy settings, quota): every call
// is guarded on the JS side and reports failure instead of throwing.
// clang-format off
EM_JS(int, td_storage_length, (const char* key), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    // An empty string has length 0, so a missing key needs a negative value of its own. The count
    // is in UTF-8 bytes without the terminator, hence the extra byte in Load's buffer.
    return value === null ? -1 : lengthBytesUTF8(value);
  } catch (e) {
    return -2;
  }
});

EM_JS(int, td_storage_read, (const char* key, char* buffer, int size), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    stringToUTF8(value, buffer, size);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, td_storage_write, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

// clang-format on

namespace {
using json = nlohmann::json;
constexpr int kFormat = 1;
// These two must match the numbers td_storage_length returns from JavaScript.
constexpr int kMissing = -1;
constexpr int kUnavailable = -2;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// JSON has no literal for NaN or the infinities, so they travel as strings that FloatFromJson
// turns back.
json FloatToJson(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return static_cast<double>(v);  // widening is exact, so it reads back bit for bit
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  if (!j.is_number()) return false;
  double v = j.get<double>();
  // Checked before the cast, since converting a double beyond float's range is undefined. A stored
  // 1e39 is refused and ends up in the skipped list.
  if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

bool IntFromJson(const json& j, int& out) {
  // A number written with a fraction, even 5.0, is not an integer here and is refused; so is
  // 3000000000, by the range check below.
  if (!j.is_number_integer()) return false;
  int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// Unavailable storage also counts as "not there", which lets the search for a free backup name in
// KeepAside end.
bool Exists(const std::string& key) { return td_storage_length(key.c_str()) >= 0; }
}  // namespace

LocalStorageStore::LocalStorageStore(std::string storageKey) : storageKey_(std::move(storageKey)) { Load(); }

void LocalStorageStore::Load() {
  int length = td_storage_length(storageKey_.c_str());
  if (length == kUnavailable) {
    available_ = false;
    Log::Error("localStorage is not available in this browser; progress will not be saved");
    return;
  }
  if (length == kMissing) return;
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  if (!td_storage_read(storageKey_.c_str(), buffer.data(), static_cast<int>(buffer.size()))) {
    available_ = false;
    Log::Error("localStorage " + Quoted(storageKey_) + " couldn't be read; progress will not be saved");
    return;
  }
  std::string text(buffer.data());
  std::string problem = LoadDocument(text);
  // LoadDocument may have filled saved_ in part, so its state here decides whether the report says
  // the store started empty or loaded the rest.
  if (!problem.empty()) KeepAside(text, problem, saved_.empty());
}

std::string LocalStorageStore::LoadDocument(const std::string& text) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
    return "not a save document (no \"values\" object)";
  // Checked before saved_ is touched: a document in another format contributes no values and is
  // kept aside whole.
  if (!doc.contains("format") || doc["format"] != kFormat)
    return "unsupported format " + (doc.contains("format") ? doc["format"].dump() : std::string("(none)"));
  std::string skipped;
  for (const auto& [key, entry] : doc["values"].items()) {
    // An entry is a pair such as ["int", 5]. One bad entry, say ["int", 5.5], is skipped and named
    // in the result while its neighbours still load.
    bool pair = entry.is_array() && entry.size() == 2 && entry[0].is_string();
    std::string kind = pair ? entry[0].get<std::string>() : "";
    int i = 0;
    float f = 0;
    if (kind == "int" && IntFromJson(entry[1], i)) saved_[key] = i;
    else if (kind == "float" && FloatFromJson(entry[1], f)) saved_[key] = f;
    else skipped += (skipped.empty() ? "" : ", ") + Quoted(key);
  }
  for (const auto& [key, value] : saved_) LoadValue(key, value);
  return skipped.empty() ? "" : "unreadable values for " + skipped;
}

// The next commit rewrites the whole document, so anything not understood
// would be lost with it: the original text is copied aside first.
void LocalStorageStore::KeepAside(const std::string& text, const std::string& reason, bool startedEmpty) {
  std::string backup = storageKey_ + ".corrupt";
  // Earlier backups are kept: if "td.save.corrupt" is taken, the next names tried are
  // "td.save.corrupt2" and "td.save.corrupt3".
  for (int n = 2; Exists(backup); ++n) backup = storageKey_ + ".corrupt" + std::to_string(n);
  if (!td_storage_write(backup.c_str(), text.c_str())) {
    mustNotOverwrite_ = true;
    Log::Error("Saved data in localStorage " + Quoted(storageKey_) + " couldn't be read (" + reason +
               ") nor copied aside; it is left untouched and progress will not be saved");
    return;
  }
  Log::Error("Saved data in localStorage " + Quoted(storageKey_) + " couldn't be read (" + reason + "); kept it as " +
             Quoted(backup) + (startedEmpty ? " and started with an empty store" : " and loaded the rest"));
}

std::string LocalStorageStore::Serialize() const {
  json values = json::object();
  for (const auto& [key, value] : saved_) {
    // The kind is stored beside the value because a JSON number alone wouldn't tell which of the
    // two types to restore.
    if (const int* i = std::get_if<int>(&value)) values[key] = json::array({"int", *i});
    else values[key] = json::array({"float", FloatToJson(std::get<float>(value))});
  }
  json doc = {{"format", kFormat}, {"values", std::move(values)}};
  // A key that isn't valid UTF-8 can't go into JSON as it is; replacing the
  // bad bytes beats failing every later commit.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool LocalStorageStore::Persist(const Commit& commit, std::string& error) {
  if (!available_ || mustNotOverwrite_) {
    error = available_ ? "the unreadable save in localStorage is kept untouched" : "localStorage is not available";
    return false;
  }
  // Applying the same commit twice gives the same result, so a failed write
  // may leave saved_ ahead of localStorage: the retry writes it all again.
  if (commit.clearAll) saved_.clear();
  // Runs after the clear, so values set in the same commit survive it.
  for (const Change& change : commit.changes) {
    if (change.erased) saved_.erase(change.key);
    else saved_[change.key] = change.value;
  }
  if (!td_storage_write(storageKey_.c_str(), Serialize().c_str())) {
    error = "localStorage.setItem(" + Quoted(storageKey_) + ") failed (storage full or blocked)";
    return false;
  }
  return true;
}
