// Content files: the input is a JSON Patch (RFC 6902) applied to the shipped
// content, whose top-level keys are the file stems ("/waves/waves/0" is the
// first wave string of content/waves.json). The patched content must either
// be refused with a message naming its file, or build both scenes and play
// the start of a wave: never a crash, never undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_game.h"
#include "platform/log.h"

namespace {
// An input that is not a patch of the content tells nothing about the game.
bool Patched(const uint8_t* data, size_t size, nlohmann::json& content) {
  nlohmann::json patch = nlohmann::json::parse(data, data + size, nullptr, false);
  if (patch.is_discarded() || !patch.is_array()) return false;
  try {
    content = FuzzGame::ShippedContent().patch(patch);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return content.is_object();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json content;
  if (!Patched(data, size, content)) return 0;
  try {
    FuzzGame game(content, nullptr);
    game.RunAll({"scene BeforeMain", "frames 30", "scene MainGame", "frames 3", "press gameStartBtn", "frames 30",
                 "press startWaveBtn", "step 5"});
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
