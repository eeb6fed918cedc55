#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio_system.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/physics_world.h"
#include "platform/platform_caps.h"
#include "platform/routine_runner.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/timer_queue.h"

struct EngineOptions {
  uint32_t seed = 1;
  int targetFrameRate = 60;
};

// The main loop and the services every scene object can reach. One engine is
// current at a time (Engine::Current()); tests make a fresh one each.
//
// Frame order (Tick):
//   1. clocks advance
//   2. input and UI routing (pointer handlers, button clicks)
//   3. Start of components enabled since the last frame
//   4. Update
//   5. timers (Invoke, InvokeRepeating)
//   6. routines
//   7. LateUpdate
//   8. deferred destroys, then a pending scene load
//   9. store commit
//  10. render (the backend's hook)
class Engine {
 public:
  explicit Engine(EngineOptions options = {}, std::unique_ptr<KeyValueStore> store = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Scene& GetScene() { return scene_; }
  TimeState& GetTime() { return time_; }
  RoutineRunner& Routines() { return routines_; }
  TimerQueue& Timers() { return timers_; }
  Input& GetInput() { return *input_; }
  PhysicsWorld& Physics() { return *physics_; }
  AudioSystem& Audio() { return *audio_; }
  KeyValueStore& Store() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store);
  void SetAudio(std::unique_ptr<AudioSystem> audio);
  Haptics& GetHaptics() { return *haptics_; }
  void SetHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = haptics ? std::move(haptics) : std::make_unique<Haptics>(); }

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  // Deferred to the end of the frame.
  void LoadScene(const std::string& name);
  // Loads at once (boot, tools); the scene's first frame is the next Tick.
  void LoadSceneNow(const std::string& name);
  // Why the last scene load failed to build (its builder threw: broken
  // content), or empty. The scene is then empty, not half-built; the app
  // stops and shows the message, as it does for content that fails to load.
  const std::string& SceneLoadError() const { return sceneLoadError_; }
  const std::string& ActiveSceneName() const { return scene_.Name(); }

  // One frame of `realSeconds` of wall clock.
  void Tick(double realSeconds);
  // One frame of the fixed headless length, 1 / target frame rate.
  void Step();
  double FixedFrameSeconds() const;

  std::function<void()> onRender;
  PlatformCaps& Caps() { return caps_; }
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  TimeState time_;
  RoutineRunner routines_{time_};
  TimerQueue timers_{time_};
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Haptics> haptics_ = std::make_unique<Haptics>();
  std::map<std::string, SceneBuilder> scenes_;
  std::string pendingScene_;
  std::string sceneLoadError_;
  bool quitRequested_ = false;
  PlatformCaps caps_;
  Engine* previous_ = nullptr;
  // Last so it is destroyed first, while the services above still exist.
  Scene scene_{*this};
};
