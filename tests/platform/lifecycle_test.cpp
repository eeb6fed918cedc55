/*
 * Drives an Engine frame by frame with Step to check the order of component callbacks, what an
 * exception in Update does to a frame, and when waits and timers fire. Small components take the
 * place of game code: one kind appends label-and-callback strings to a shared event list, the
 * others count updates or log when a coroutine resumes. The lifecycle tests compare that list with
 * an exact sequence and clear it between phases, so a missing, extra or misplaced callback fails.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace {
// Borrowed pointer to the running fixture's vector. Add dereferences it unchecked, so SetUp has to
// set it before a Recorder can report.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  TD_COMPONENT(Recorder)
  explicit Recorder(std::string label) : label(std::move(label)) {}
  std::string label;
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) { g_events->push_back(label + "." + what); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    // Messages left by an earlier test could otherwise satisfy Log::Contains.
    Log::Clear();
  }
  std::vector<std::string> events;  // outlives the engine, whose teardown still reports
  // Members are destroyed in reverse order of declaration, so this has to stay below events.
  Engine engine;
};

TEST_F(LifecycleTest, InstantiateActivateDeactivateDestroy) {
  ObjectTemplate recipe{"parent", [](SceneObject& root) {
                          root.AddComponent<Recorder>("p");
                          root.GetScene().CreateObject("child", &root)->AddComponent<Recorder>("c");
                        }};
  SceneObject* o = engine.GetScene().Instantiate(recipe);
  // Awake and OnEnable come as a pair per component, parent first; Start waits for the next Step,
  // where both Starts precede either Update.
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  events.clear();
  engine.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update"}));
  events.clear();
  o->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  events.clear();
  engine.Step();
  EXPECT_TRUE(events.empty());
  o->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
  events.clear();
  // The raw pointer can't tell whether the object still exists, so the Ref is what gets tested on
  // both sides of the Step.
  Ref<SceneObject> ref(o);
  engine.GetScene().Destroy(o);
  EXPECT_TRUE(ref);  // deferred to the frame end
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(events, (std::vector<std::string>{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                              "c.OnDestroy"}));
}

TEST_F(LifecycleTest, CloneDeactivatedRightAfterCreationStartsOnlyWhenSpawned) {
  ObjectTemplate recipe{"pooled", [](SceneObject& root) { root.AddComponent<Recorder>("x"); }};
  SceneObject* o = engine.GetScene().Instantiate(recipe);
  o->SetActive(false);
  engine.Step();
  // A frame passed, yet there is no Start: it stays pending while the object is inactive and comes
  // in the first active frame.
  EXPECT_EQ(events, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
  events.clear();
  o->SetActive(true);
  engine.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update"}));
}

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so two updates after two Steps show that the component is still
    // called after failing once.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  auto* thrower = engine.GetScene().CreateObject("t")->AddComponent<Thrower>();
  engine.GetScene().CreateObject("r")->AddComponent<Recorder>("r");
  events.clear();
  engine.Step();
  engine.Step();
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.Update"}));
}

class Waiter : public Component {
 public:
  std::vector<std::string> log;
  TimedRoutine GameCo() {
    co_await WaitForSeconds(0.5);
    log.push_back("game");
  }
  TimedRoutine RealCo() {
    co_await WaitForSecondsRealtime(0.5);
    log.push_back("real");
  }
};

TEST_F(LifecycleTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
  engine.GetTime().targetFrameRate = 10;
  auto* w = engine.GetScene().CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->GameCo());
  w->StartRoutine(w->RealCo());
  int fired = 0;
  w->Invoke([&] { ++fired; }, 0.3f);
  Time::SetTimeScale(0);
  // At 10 frames a second ten steps make one real second, twice the 0.5 wait, while game time
  // stands still. The five steps after the scale returns to 1 add just the 0.5 game seconds GameCo
  // needs.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_EQ(w->log, std::vector<std::string>{"real"});
  EXPECT_EQ(fired, 0);
  Time::SetTimeScale(1);
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"real", "game"}));
  EXPECT_EQ(fired, 1);
}

TEST_F(LifecycleTest, RepeatingTimerCadence) {
  for (int fps : {30, 10}) {
    Engine local({1, fps});
    auto* c = local.GetScene().CreateObject("c")->AddComponent<Waiter>();
    std::vector<long> frames;
    c->InvokeRepeating([&] { frames.push_back(Time::FrameCount()); }, 0.1f, 0.1f);
    for (int i = 0; i < fps; ++i) local.Step();  // one game second
    EXPECT_EQ(frames.size(), 10u) << fps;
    // A delay of 0.1 s is 3 frames at 30 fps and 1 frame at 10 fps, and both rates must give ten
    // calls in the second.
    if (fps == 30) {
      EXPECT_EQ(frames[0], 3);
    }
    if (fps == 10) {
      EXPECT_EQ(frames[0], 1);
    }
  }
}
}  // namespace
