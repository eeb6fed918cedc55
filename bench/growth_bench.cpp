// How a frame's cost grows with the board: the real "MainGame" scene at Hard
// (four roads of 18 tiles), 10, 40 or 100 turrets of every kind beside the
// roads, and 50, 150 or 500 enemies held alive on them (leaks are replaced at
// the far end of their road, and no enemy can die). One core; after the
// benchmark lines a table gives, per case, the least CPU time of the game
// thread a frame over the repetitions, and how much faster than real time
// that is (1/30 s frames).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "pools/enemy_object_pooler.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"
#include "waves/enemy_move.h"
#include "waves/wave_spawner.h"

namespace {

std::string ContentDir() {
  const char* dir = std::getenv("TD_CONTENT_DIR");
  return dir ? dir : "content";
}

constexpr int kRoadLength = 18;
constexpr int kFrames = 600;  // timed frames a repetition: 20 game seconds
constexpr int kHealth = 1000000000;
const int kDirX[4] = {0, 0, -1, 1}, kDirZ[4] = {1, -1, 0, 0};
const char kKinds[] = "ABCDEFGHIJ";

const int kTurrets[] = {10, 40, 100};
const int kEnemies[] = {50, 150, 500};

// Least CPU time a frame (us) per (turrets, enemies), over the repetitions.
std::map<std::pair<int, int>, double> g_best;

double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Place(BuildManager& bm, int x, int z, int index, int objectType, int roadNum) {
  bm.wsPosX = x;
  bm.wsPosZ = z;
  bm.MakeRoad(index, objectType, 0, 0, roadNum, true);
}

// Four straight roads out of the centre, and `turrets` turrets beside them:
// round robin over the roads, first one side next to the road, then the
// other, along each road in a stride that spreads them out.
void BuildBoard(BuildManager& bm, int turrets) {
  int mid = bm.mapSize / 2;
  for (int r = 0; r < 4; ++r)
    for (int i = 1; i <= kRoadLength; ++i) {
      int x = mid + kDirX[r] * i, z = mid + kDirZ[r] * i;
      if (!bm.isRoad[x][z]) Place(bm, x, z, kDirX[r] ? 2 : 1, 0, r + 1);
    }
  int kinds = static_cast<int>(bm.towels.size()), placed = 0;
  for (int pass = 0; pass < 4 && placed < turrets; ++pass) {
    int side = pass % 2 ? -1 : 1, ring = 1 + pass / 2;
    for (int k = 0; k < kRoadLength && placed < turrets; ++k) {
      int i = 1 + (k * 7) % kRoadLength;
      for (int r = 0; r < 4 && placed < turrets; ++r) {
        int tx = mid + kDirX[r] * i + kDirZ[r] * side * ring;
        int tz = mid + kDirZ[r] * i + kDirX[r] * side * ring;
        if (bm.isTowel[tx][tz] || bm.isRoad[tx][tz]) continue;
        Place(bm, tx, tz, placed % kinds, 1, 0);
        ++placed;
      }
    }
  }
}

class GrowthGame {
 public:
  GrowthGame(int turrets, int enemies) : wanted_(enemies) {
    Log::SetEcho(false);
    RegisterGameScenes(engine_, content_);
    engine_.LoadSceneNow("MainGame");
    engine_.Step();
    gm_ = GameManager::Inst.Get();
    ws_ = WaveSpawner::Inst;
    gm_->LODChangeBtn(2);
    gm_->GameStartBtn();
    engine_.Step();
    BuildBoard(*BuildManager::Inst, turrets);
    for (int r = 0; r < ws_->GetWayPointsCount(); ++r) ws_->SetWayPoints(r);
    for (int i = 0; i < 90; ++i) engine_.Step();  // the walks reach the road ends
    gm_->health = gm_->maxHealth = kHealth;
    // The wave's own spawning never comes round, so the wave never ends.
    gm_->WaveStart();
    ws_->inGameBetweenTime = 1e9f;
    // Fill the roads at a pace that spreads the enemies along them.
    for (int frame = 0; frame < 900; ++frame) {
      TopUp(std::max(1, enemies / 300));
      engine_.Step();
    }
  }

  // Spawns up to `most` enemies while fewer than wanted are alive, and
  // keeps everyone's health far from zero.
  void TopUp(int most = 1 << 30) {
    for (const Ref<SceneObject>& e : ws_->enemies)
      if (EnemyMove* m = e ? e->GetComponent<EnemyMove>() : nullptr; m && m->health < kHealth / 2) m->health = kHealth;
    while (most-- > 0 && static_cast<int>(ws_->enemies.size()) < wanted_) {
      int road = next_ % 4;
      ws_->MakeEnemy(road, kKinds[(next_ / 4) % (sizeof(kKinds) - 1)]);
      ++next_;
      EnemyMove* m = ws_->enemies.back()->GetComponent<EnemyMove>();
      m->easyFinalBoss = m->normalFinalBoss = m->hardFinalBoss = false;
      m->adjustLodMaxHealth = m->health = kHealth;
    }
  }

  // Not inlined, so a profiler can count the timed frames alone
  // (valgrind --toggle-collect=GrowthGame::Step).
  [[gnu::noinline]] void Step() { engine_.Step(); }
  int Alive() const { return static_cast<int>(ws_->enemies.size()); }
  double FrameSeconds() { return engine_.FixedFrameSeconds(); }

 private:
  nlohmann::json content_ = LoadContent(ContentDir());
  Engine engine_;
  GameManager* gm_ = nullptr;
  WaveSpawner* ws_ = nullptr;
  int wanted_;
  int next_ = 0;
};

void BM_Growth(benchmark::State& state) {
  int turrets = static_cast<int>(state.range(0)), enemies = static_cast<int>(state.range(1));
  GrowthGame game(turrets, enemies);
  double cpu = 0, simulated = 0;
  int least = enemies;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    game.Step();
    cpu += ThreadSeconds() - t0;
    simulated += game.FrameSeconds();
    least = std::min(least, game.Alive());
    state.PauseTiming();
    game.TopUp();
    state.ResumeTiming();
  }
  double us = cpu * 1e6 / static_cast<double>(state.iterations());
  auto [it, added] = g_best.emplace(std::make_pair(turrets, enemies), us);
  if (!added) it->second = std::min(it->second, us);
  state.counters["us/frame"] = us;
  state.counters["xRealTime"] = simulated / cpu;
  state.counters["leastAlive"] = least;
}
BENCHMARK(BM_Growth)
    ->ArgsProduct({{kTurrets[0], kTurrets[1], kTurrets[2]}, {kEnemies[0], kEnemies[1], kEnemies[2]}})
    ->ArgNames({"turrets", "enemies"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void PrintTable() {
  if (g_best.empty()) return;
  std::printf("\nus a frame (x real time), least of the repetitions, CPU time of the game thread:\n\n");
  std::printf("| turrets \\ enemies |");
  for (int e : kEnemies) std::printf(" %d |", e);
  std::printf("\n|---|---|---|---|\n");
  for (int t : kTurrets) {
    std::printf("| %d |", t);
    for (int e : kEnemies) {
      auto it = g_best.find({t, e});
      if (it == g_best.end())
        std::printf(" - |");
      else
        std::printf(" %.0f (%.0fx) |", it->second, 1e6 / 30.0 / it->second);
    }
    std::printf("\n");
  }
  // Cost per enemy: the step from the fewest to the most enemies, per turret count.
  std::printf("\nus per extra enemy (50 -> 500):");
  for (int t : kTurrets) {
    auto lo = g_best.find({t, kEnemies[0]}), hi = g_best.find({t, kEnemies[2]});
    if (lo != g_best.end() && hi != g_best.end())
      std::printf("  %d turrets %.3f", t, (hi->second - lo->second) / (kEnemies[2] - kEnemies[0]));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
