#include "app/game_host.h"

#include "app/demo_scene.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "scene/content_loader.h"
#include "scene/game_scenes.h"

GameHost::GameHost(const Options& options, std::unique_ptr<KeyValueStore> store)
    : content_(options.contentDir.empty() ? nlohmann::json::object() : LoadContent(options.contentDir)) {
  engine_ = std::make_unique<Engine>(EngineOptions{options.seed, 60}, std::move(store));
  RegisterDemoScene(*engine_);
  if (!options.contentDir.empty()) RegisterGameScenes(*engine_, content_);
}

GameHost::~GameHost() = default;

std::string GameHost::FirstScene() const { return engine_->HasScene("BeforeMain") ? "BeforeMain" : "Demo"; }
