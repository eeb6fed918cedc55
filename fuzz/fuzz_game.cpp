/*
 * Builds an engine over the given store, or over a MemoryStore when none is passed, registers the
 * scenes and sends text lines to an Automation bound to that engine. The shipped content is a
 * function static, loaded on the first call and shared by later games.
 */
#include "fuzz/fuzz_game.h"

#include <cstdlib>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

#ifndef TD_FUZZ_CONTENT_DIR
#error "TD_FUZZ_CONTENT_DIR names the content folder the targets start from"
#endif

const nlohmann::json& FuzzGame::ShippedContent() {
  static const nlohmann::json content = LoadContent(TD_FUZZ_CONTENT_DIR);
  return content;
}

FuzzGame::FuzzGame(const nlohmann::json& content, std::unique_ptr<KeyValueStore> store) {
  // The log keeps every entry; millions of inputs would fill the memory.
  Log::Clear();
  // TD_FUZZ_LOG=1 shows what the game logs while an input replays.
  Log::SetEcho(std::getenv("TD_FUZZ_LOG") != nullptr, LogLevel::Info);
  if (!store) store = std::make_unique<MemoryStore>();
  engine_ = std::make_unique<Engine>(EngineOptions{1, 60}, std::move(store));
  RegisterGameScenes(*engine_, content);
  automation_ = std::make_unique<Automation>(*engine_);
}

FuzzGame::~FuzzGame() {
  automation_.reset();
  engine_.reset();
  // Comes after the engine is gone, so entries logged during its teardown are dropped too.
  Log::Clear();
}

Automation::Result FuzzGame::Run(const std::string& line) { return automation_->Execute(line); }

bool FuzzGame::RunAll(std::initializer_list<const char*> lines) {
  for (const char* line : lines)
    if (!Run(line).ok) return false;
  return true;
}
