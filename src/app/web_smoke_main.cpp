// A short run of the engine inside the browser build's runtime (node), so
// that the wasm build is exercised on every test run: a scene, a routine on
// game time with a nested routine, repeating and one-shot timers, an error
// caught at a callback boundary, weak handles across a destroy, transforms
// and the store's frame commits and batches. Prints one line per failed check
// and a summary; exits non-zero if anything did not match.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

int g_checks = 0;
int g_failures = 0;

void Check(bool ok, const std::string& what) {
  ++g_checks;
  if (!ok) {
    ++g_failures;
    std::printf("FAIL: %s\n", what.c_str());
  }
}

// What the component saw, kept outside it because it outlives the object.
struct Record {
  double started = -1;
  double waitBegan = -1;
  double waitEnded = -1;
  int nestedSteps = 0;
  std::vector<double> pulses;
  bool destroyed = false;
};

class Pulse : public Component {
 public:
  TD_COMPONENT(Pulse)
  explicit Pulse(Record* record) : record_(record) {}

  void Start() override {
    record_->started = Time::GameTimeExact();
    StartRoutine(WaitCo());
    InvokeRepeating([this] { record_->pulses.push_back(Time::GameTimeExact()); }, 0.25f, 0.25f, "pulse");
    Invoke([] { throw std::runtime_error("thrown from a timer"); }, 0.125f);
  }
  void OnDestroy() override { record_->destroyed = true; }

 private:
  TimedRoutine WaitCo() {
    record_->waitBegan = Time::GameTimeExact();
    co_await WaitForSeconds(0.5);
    record_->waitEnded = Time::GameTimeExact();
    co_await StepsCo(3);
  }
  TimedRoutine StepsCo(int steps) {
    for (int i = 0; i < steps; ++i) {
      ++record_->nestedSteps;
      co_await NextFrame();
    }
  }

  Record* record_;
};

void StepFrames(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step();
}

}  // namespace

int main() {
  Log::SetEcho(false);
  auto owned = std::make_unique<MemoryStore>();
  MemoryStore* store = owned.get();
  // 8 frames a second: every game time below is exact in binary.
  EngineOptions options;
  options.seed = 7;
  options.targetFrameRate = 8;
  Engine engine(options, std::move(owned));

  Record record;
  engine.RegisterScene("Smoke", [&record](Scene& scene) {
    SceneObject* root = scene.CreateObject("Pulse");
    root->AddComponent<Pulse>(&record);
    root->transform.SetLocalPosition({1, 0, 2});
    SceneObject* marker = scene.CreateObject("Marker", root);
    marker->transform.SetLocalPosition({0, 3, 0});
  });
  engine.LoadSceneNow("Smoke");
  Scene& scene = engine.GetScene();
  Check(engine.ActiveSceneName() == "Smoke", "the scene loads by name");
  SceneObject* pulse = scene.Find("Pulse");
  SceneObject* marker = scene.Find("Pulse/Marker");
  Check(pulse && marker, "objects are found by name and path");
  if (!pulse || !marker) {
    std::printf("web smoke: %d checks, %d failed\n", g_checks, g_failures);
    return 1;
  }
  glm::vec3 world = marker->transform.Position();
  Check(world == glm::vec3(1, 3, 2), "a child's world position adds its parent's");
  Ref<SceneObject> pulseRef(pulse);
  Ref<Pulse> componentRef(pulse->GetComponent<Pulse>());
  Ref<SceneObject> markerRef(marker);

  StepFrames(engine, 16);  // two seconds of game time
  Check(record.started == 0.125, "Start runs in the first frame");
  Check(record.waitBegan == record.started, "a started routine runs to its first wait at once");
  double waited = record.waitEnded - record.waitBegan;
  Check(waited >= 0.5 && waited < 0.5 + 0.125, "WaitForSeconds(0.5) resumes within a frame of 0.5 s");
  Check(record.nestedSteps == 3, "an awaited routine runs to its end");
  Check(record.pulses.size() >= 6, "InvokeRepeating keeps firing");
  bool evenlySpaced = !record.pulses.empty() && record.pulses.front() == record.started + 0.25;
  for (size_t i = 1; i < record.pulses.size(); ++i)
    evenlySpaced = evenlySpaced && record.pulses[i] - record.pulses[i - 1] == 0.25;
  Check(evenlySpaced, "InvokeRepeating fires after its delay, then once per period");
  Check(Log::Contains(LogLevel::Error, "thrown from a timer"), "an exception in a timer is caught and logged");

  componentRef->CancelInvoke("pulse");
  size_t pulsesBefore = record.pulses.size();
  StepFrames(engine, 8);
  Check(record.pulses.size() == pulsesBefore, "CancelInvoke stops a repeating timer");

  KeyValueStore& kv = engine.Store();
  kv.SetInt("SmokeInt", 42);
  kv.SetFloat("SmokeFloat", 1.5f);
  Check(kv.GetInt("SmokeInt") == 42 && kv.GetFloat("SmokeFloat") == 1.5f, "writes read back at once");
  Check(kv.GetInt("Missing", -1) == -1, "a missing key reads as its default");
  int commits = store->CommitCount();
  engine.Step();
  Check(store->CommitCount() == commits + 1, "the frame commits its writes once");
  kv.BeginBatch();
  kv.SetInt("SmokeInt", 43);
  StepFrames(engine, 2);
  Check(store->CommitCount() == commits + 1, "nothing commits while a batch is open");
  kv.EndBatch();
  engine.Step();
  Check(store->CommitCount() == commits + 2 && kv.GetInt("SmokeInt") == 43, "the batch commits when it ends");

  scene.Destroy(pulse);
  Check(bool(pulseRef), "a destroy waits for the end of the frame");
  engine.Step();
  Check(!pulseRef && !componentRef && !markerRef, "handles to a destroyed tree read as empty");
  Check(record.destroyed, "OnDestroy runs");
  Check(scene.Find("Pulse") == nullptr, "a destroyed object is gone from the scene");

  std::printf("web smoke: %d checks, %d failed\n", g_checks, g_failures);
  return g_failures == 0 ? 0 : 1;
}
