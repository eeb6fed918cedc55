/*
 * Owns the services of a game, tracks which engine is current and runs one frame per Tick. Work
 * passes through the frame in a fixed order, and a scene load asked for during it only leaves a
 * name that Tick picks up after the destroys. Handlers, the load, the store commit and rendering
 * go through Guarded.
 */
#include "platform/engine.h"

#include <stdexcept>

#include "platform/audio_system.h"
#include "platform/callback_guard.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/physics_world.h"
#include "platform/random.h"

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options, std::unique_ptr<KeyValueStore> store)
    : store_(store ? std::move(store) : std::make_unique<MemoryStore>()),
      input_(std::make_unique<Input>(*this)),
      physics_(std::make_unique<PhysicsWorld>()),
      audio_(std::make_unique<AudioSystem>()),
      previous_(g_current) {
  // previous_ took the old value in the initialiser list, so the destructor can hand it back.
  g_current = this;
  time_.targetFrameRate = options.targetFrameRate;
  Random::InitState(options.seed);
}

Engine::~Engine() {
  // The scene goes first, while the routines and timers its components may call still exist.
  scene_.Clear();
  routines_.Clear();
  timers_.Clear();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
void Engine::SetAudio(std::unique_ptr<AudioSystem> audio) { audio_ = std::move(audio); }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) throw std::runtime_error("Scene '" + name + "' couldn't be loaded: it is not registered");
  // Only one name is kept: a second request in the same frame replaces the first.
  pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) throw std::runtime_error("Scene '" + name + "' couldn't be loaded: it is not registered");
  // An immediate load also drops a deferred one, which would otherwise replace this scene at the
  // end of the next Tick.
  pendingScene_.clear();
  // An empty result means success, so a good load also clears an earlier error.
  sceneLoadError_ = scene_.Load(name, scenes_.at(name));
  if (!sceneLoadError_.empty()) Log::Error(sceneLoadError_ + " (in the build of scene " + name + ")");
}

double Engine::FixedFrameSeconds() const {
  return time_.targetFrameRate > 0 ? 1.0 / time_.targetFrameRate : 1.0 / 60.0;
}

void Engine::Step() { Tick(FixedFrameSeconds()); }

void Engine::Tick(double realSeconds) {
  // Makes this engine current for the length of the frame, then puts the outer one back, so
  // engines can be ticked in turn.
  Engine* outer = g_current;
  g_current = this;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  // At timeScale 0.5 a 0.02 s frame moves game time by 0.01 and real time by the full 0.02.
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.realTime += realSeconds;
  time_.gameTime += time_.deltaTime;

  Guarded("input", [&] { input_->ProcessFrame(); });
  scene_.RunStarts();
  scene_.RunUpdates();
  timers_.Run();
  routines_.Run();
  scene_.RunLateUpdates();
  scene_.ProcessDestroys();
  if (!pendingScene_.empty()) {
    // Moved to a local because LoadSceneNow clears pendingScene_ before it uses the name it was
    // given by reference.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    Guarded("scene load", [&] { LoadSceneNow(name); });
  }
  Guarded("store commit", [&] { store_->CommitFrame(); });
  if (onRender) Guarded("render", onRender);
  g_current = outer;
}
