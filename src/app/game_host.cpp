/*
 * Loads the content, builds the engine on top of it, and registers the game's scenes unless no
 * content folder was named. When the page or window is hidden, it steps that same engine by hand
 * until a save has finished.
 */
#include "app/game_host.h"

#include <chrono>
#include <ctime>
#include <random>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

GameHost::GameHost(const Options& options, std::unique_ptr<KeyValueStore> store)
    : content_(options.contentDir.empty() ? nlohmann::json::object() : LoadContent(options.contentDir)) {
  engine_ = std::make_unique<Engine>(EngineOptions{options.seed, 60}, std::move(store));
  if (!options.contentDir.empty()) RegisterGameScenes(*engine_, content_);
}

// Defaulted here because unique_ptr needs the full Engine type, which the header only declares.
GameHost::~GameHost() = default;

bool GameHost::SaveRunOnHide() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm || !gm->SaveOnHide()) return false;
  // The board is written a column per frame behind the loading bar.
  constexpr int kMaxFrames = 1000;
  // Stops early once the bar is gone; the cap keeps a bar that stays up from hanging the caller.
  for (int i = 0; i < kMaxFrames && gm->loadingBarCanvas && gm->loadingBarCanvas->ActiveSelf(); ++i) engine_->Step();
  return true;
}

uint32_t GameHost::FreshSeed() {
  std::random_device device;
  auto clock = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return device() ^ clock ^ static_cast<uint32_t>(std::time(nullptr));
}

std::string GameHost::FirstScene() { return "BeforeMain"; }
