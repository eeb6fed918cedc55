// Simulation speed of the headless game during a busy wave: the real
// "MainGame" scene from the shipped content at Hard (four roads), each road
// grown to 18 tiles and lined with turrets of every kind, fighting the
// longest wave of the content. The counter "speedup" is simulated game
// seconds per second of wall clock on one core; the target is 200 or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "pools/enemy_object_pooler.h"
#include "waves/enemy_move.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"
#include "waves/wave_spawner.h"

namespace {

std::string ContentDir() {
  const char* dir = std::getenv("TD_CONTENT_DIR");
  return dir ? dir : "content";
}

constexpr int kRoadLength = 18;
const int kDirX[4] = {0, 0, -1, 1}, kDirZ[4] = {1, -1, 0, 0};

// Lays road tiles and turrets straight onto the board, as placements would.
void Place(BuildManager& bm, int x, int z, int index, int objectType, int roadNum) {
  bm.wsPosX = x;
  bm.wsPosZ = z;
  bm.MakeRoad(index, objectType, 0, 0, roadNum, true);
}

void GrowBoard(BuildManager& bm, int turretKinds) {
  int mid = bm.mapSize / 2;
  int turret = 0;
  for (int r = 0; r < 4; ++r) {
    int shape = kDirX[r] ? 2 : 1;
    for (int i = 1; i <= kRoadLength; ++i) {
      int x = mid + kDirX[r] * i, z = mid + kDirZ[r] * i;
      if (!bm.isRoad[x][z]) Place(bm, x, z, shape, 0, r + 1);
      if (i % 3 != 2) continue;
      // A turret on one side of the road, every third tile.
      int side = (i / 3) % 2 ? 1 : -1;
      int tx = x + kDirZ[r] * side, tz = z + kDirX[r] * side;
      if (!bm.isTowel[tx][tz] && !bm.isRoad[tx][tz]) Place(bm, tx, tz, turret++ % turretKinds, 1, 0);
    }
  }
}

struct BusyGame {
  nlohmann::json content = LoadContent(ContentDir());
  Engine engine;
  GameManager* gm = nullptr;
  WaveSpawner* ws = nullptr;

  BusyGame() {
    Log::SetEcho(false);
    RegisterGameScenes(engine, content);
    engine.LoadSceneNow("MainGame");
    engine.Step();
    gm = GameManager::Inst.Get();
    ws = WaveSpawner::Inst;
    gm->LODChangeBtn(2);
    gm->GameStartBtn();
    engine.Step();
    GrowBoard(*BuildManager::Inst, static_cast<int>(BuildManager::Inst->towels.size()));
    for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->SetWayPoints(r);
    for (int i = 0; i < 90; ++i) engine.Step();  // the walks reach the road ends
    // Leaks must not end the run: plenty of health, and no final boss.
    gm->health = gm->maxHealth = 1000000;
    for (char c = 'A'; c <= 'Z'; ++c) {
      std::vector<EnemyMove*> kind;
      try {
        kind = EnemyObjectPooler::GetAllPools<EnemyMove>(std::string("Enemy") + c);
      } catch (const std::exception&) {
        continue;
      }
      for (EnemyMove* e : kind) e->easyFinalBoss = e->normalFinalBoss = e->hardFinalBoss = false;
    }
    // The longest wave of the content comes next.
    size_t longest = 1;
    for (size_t n = 1; n < ws->waves.size(); ++n)
      if (ws->waves[n].size() > ws->waves[longest].size()) longest = n;
    ws->currentWave = static_cast<int>(longest) - 1;
    ws->finalWave = 1000;
    gm->WaveStart();
  }
};

void BM_BusyWave(benchmark::State& state) {
  BusyGame game;
  double simulated = 0;
  int peakEnemies = 0;
  for (auto _ : state) {
    game.engine.Step();
    simulated += game.engine.FixedFrameSeconds();
    peakEnemies = std::max(peakEnemies, static_cast<int>(game.ws->enemies.size()));
    if (!game.gm->waveIsStart) {
      // Keep the board busy: the next wave starts as soon as one ends.
      state.PauseTiming();
      game.ws->currentWave -= 1;
      game.gm->WaveStart();
      state.ResumeTiming();
    }
  }
  state.counters["simSeconds"] = simulated;
  state.counters["peakEnemies"] = peakEnemies;
  state.counters["kills"] = game.gm->killCount;
  // Simulated seconds per wall second (the rate is taken over the timed loop).
  state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyWave)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
