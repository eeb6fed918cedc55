#include "app/game_host.h"

#include "app/demo_scene.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"

GameHost::GameHost(const Options& options, std::unique_ptr<KeyValueStore> store) {
  engine_ = std::make_unique<Engine>(EngineOptions{options.seed, 60}, std::move(store));
  RegisterDemoScene(*engine_);
}

GameHost::~GameHost() = default;

std::string GameHost::FirstScene() const { return engine_->HasScene("BeforeMain") ? "BeforeMain" : "Demo"; }
