// Routine bookkeeping against the number of routines alive: the cost per
// routine should stay flat from 100 to 10,000.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

// Keeps one routine going that wakes every frame, like an enemy's walk.
class Ticker : public Component {
 public:
  TD_COMPONENT(Ticker)
  int ticks = 0;
  void Start() override { StartRoutine(TickCo()); }

 private:
  TimedRoutine TickCo() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

// Sleeps on a long wait, as most of a board's routines do.
class Sleeper : public Component {
 public:
  TD_COMPONENT(Sleeper)
  void Start() override { StartRoutine(SleepCo()); }

 private:
  TimedRoutine SleepCo() {
    while (true) co_await WaitForSeconds(1000);
  }
};

// One frame with `range(0)` routines alive, all of them resuming.
void BM_RoutinesResume(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("ticker")->AddComponent<Ticker>();
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesResume)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A pooled object turned off and on again among `range(0)` sleeping
// routines: its routine stops (StopAll) and a new one starts.
void BM_RoutineStopStart(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.GetScene().CreateObject("sleeper")->AddComponent<Sleeper>();
  SceneObject* pooled = engine.GetScene().CreateObject("pooled");
  Sleeper* own = pooled->AddComponent<Sleeper>();
  engine.Step();
  int64_t n = 0;
  for (auto _ : state) {
    pooled->SetActive(false);
    pooled->SetActive(true);
    own->Start();
    if (++n % 256 == 0) {
      // Let the routine phase drop the stopped ones, off the clock.
      state.PauseTiming();
      engine.Step();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RoutineStopStart)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
