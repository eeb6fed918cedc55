// Content files: the input edits the shipped content, one edit a line:
//   POINTER VALUE   sets the value at that JSON pointer ("-" appends to an
//                   array); a VALUE that is not JSON is taken as a string
//   POINTER         removes what is there
// The content's top-level keys are the file stems, so "/waves/waves/1" is
// the first wave of content/waves.json. The edited content must either be
// refused with a message naming its file, or build both scenes and play the
// start of a wave: never a crash, never undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_game.h"
#include "platform/log.h"

using nlohmann::json;

namespace {
// Content files are UTF-8: the loader's parser refuses any other string.
bool IsUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// The object or array a pointer's last token is in, or null when it names
// no place in the content.
json* ParentOf(json& content, const json::json_pointer& pointer) {
  if (pointer.empty()) return nullptr;
  try {
    json::json_pointer parent = pointer.parent_pointer();
    return content.contains(parent) ? &content.at(parent) : nullptr;
  } catch (const json::exception&) {
    return nullptr;  // a token that is no array index
  }
}

// Applies one edit line; false when the line names no place in the content
// (a new key may be added to an object, an array may only grow by one).
bool Edit(json& content, const std::string& line) {
  size_t space = line.find(' ');
  json::json_pointer pointer;
  try {
    pointer = json::json_pointer(line.substr(0, space));
  } catch (const json::exception&) {
    return false;
  }
  json* parentValue = ParentOf(content, pointer);
  if (!parentValue) return false;
  json& parent = *parentValue;
  const std::string key = pointer.back();
  bool removing = space == std::string::npos;
  json value;
  if (!removing) {
    std::string text = line.substr(space + 1);
    value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
      if (!IsUtf8(text)) return false;
      value = text;
    }
  }
  if (parent.is_object()) {
    if (removing) return parent.erase(key) > 0;
    parent[key] = std::move(value);
    return true;
  }
  if (!parent.is_array()) return false;
  if (key == "-") {
    if (removing) return false;
    parent.push_back(std::move(value));
    return true;
  }
  if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos || key.size() > 6) return false;
  size_t index = std::stoul(key);
  if (index >= parent.size()) return false;
  if (removing)
    parent.erase(parent.begin() + static_cast<std::ptrdiff_t>(index));
  else
    parent[index] = std::move(value);
  return true;
}

bool Edited(const uint8_t* data, size_t size, json& content) {
  content = FuzzGame::ShippedContent();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool edited = false;
  while (std::getline(in, line)) edited = Edit(content, line) || edited;
  return edited || size == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  json content;
  if (!Edited(data, size, content)) return 0;
  try {
    FuzzGame game(content, nullptr);
    game.RunAll({"scene BeforeMain", "frames 2", "scene MainGame", "frames 3", "press gameStartBtn", "frames 10",
                 "press startWaveBtn", "step 4"});
  } catch (const std::exception& e) {
    // Broken content is refused with the file it is in and what is wrong.
    std::string message = e.what();
    Log::Info("content refused: " + message);
    if (message.rfind("content/", 0) != 0) {
      std::fprintf(stderr, "content refused without naming its file: %s\n", e.what());
      std::abort();
    }
  }
  return 0;
}
