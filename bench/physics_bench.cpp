// Query cost against the number of colliders on the board. The broadphase
// should keep these nearly flat from 10 to 10,000 colliders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/physics_world.h"

namespace {

constexpr int kBoardSize = 100;

// `count` resting pieces, one per board cell at most, on random cells, and
// a fixed set of query points over the whole board.
class Board {
 public:
  explicit Board(int count) {
    std::mt19937 rng(7);
    std::vector<int> cells(kBoardSize * kBoardSize);
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), rng);
    for (int i = 0; i < count; ++i) {
      SceneObject* o = engine.GetScene().CreateObject("piece");
      o->tag = "Enemy";
      o->transform.SetPosition({cells[i] % kBoardSize, 0, cells[i] / kBoardSize});
      o->AddComponent<BoxCollider>()->size = {0.9f, 1, 0.9f};
    }
    std::uniform_int_distribution<int> cell(0, kBoardSize - 1);
    for (int i = 0; i < 1024; ++i) points.push_back(glm::vec3(cell(rng), 0, cell(rng)));
    // Let the pieces settle, querying every frame as the game does: freshly
    // enabled colliders are watched for a while.
    for (int frame = 0; frame < 70; ++frame) {
      engine.Physics().OverlapBox(points[frame], glm::vec3(0.45f));
      engine.Step();
    }
  }

  Engine engine;
  std::vector<glm::vec3> points;
};

void BM_OverlapBox(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.engine.Physics();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    // A turret's check box: one board cell, no rotation.
    auto hits = world.OverlapBox(board.points[i++ & 1023], glm::vec3(0.45f));
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / state.iterations());
}
BENCHMARK(BM_OverlapBox)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_OverlapBoxTurned(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.engine.Physics();
  glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hits = world.OverlapBox(board.points[i++ & 1023], glm::vec3(1.5f, 0.5f, 0.45f), turn);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / state.iterations());
}
BENCHMARK(BM_OverlapBoxTurned)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_OverlapSphere(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.engine.Physics();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    // An explosion.
    auto hits = world.OverlapSphere(board.points[i++ & 1023], 1.5f);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RaycastFromCamera(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.engine.Physics();
  size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // Looking down at 45 degrees from 10 units up, as the board camera does.
    glm::vec3 target = board.points[i++ & 1023];
    Ray ray{target + glm::vec3(0, 10, -10), glm::normalize(glm::vec3(0, -1, 1))};
    benchmark::DoNotOptimize(world.Raycast(ray, hit));
  }
}
BENCHMARK(BM_RaycastFromCamera)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// The same nine hits whatever the board holds: a 3 x 3 block of pieces at
// the query, and the other `range(0) - 9` pieces on random cells at least
// three cells away from it.
class Crowd {
 public:
  explicit Crowd(int count) {
    std::mt19937 rng(11);
    auto piece = [&](int x, int z) {
      SceneObject* o = engine.GetScene().CreateObject("piece");
      o->tag = "Enemy";
      o->transform.SetPosition({x, 0, z});
      o->AddComponent<BoxCollider>()->size = {0.9f, 1, 0.9f};
    };
    for (int i = 0; i < 9; ++i) piece(kMid - 1 + i % 3, kMid - 1 + i / 3);
    std::vector<int> cells;
    for (int c = 0; c < kBoardSize * kBoardSize; ++c)
      if (std::abs(c % kBoardSize - kMid) > 3 || std::abs(c / kBoardSize - kMid) > 3) cells.push_back(c);
    std::shuffle(cells.begin(), cells.end(), rng);
    for (int i = 0; i < count - 9; ++i) piece(cells[i] % kBoardSize, cells[i] / kBoardSize);
    for (int frame = 0; frame < 70; ++frame) {
      engine.Physics().OverlapBox(At(), glm::vec3(0.45f));
      engine.Step();
    }
  }
  static glm::vec3 At() { return glm::vec3(kMid, 0, kMid); }

  static constexpr int kMid = kBoardSize / 2;
  Engine engine;
};

template <class Query>
void SameHits(benchmark::State& state, Query query) {
  Crowd crowd(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    auto hits = query(crowd.engine.Physics());
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found/query"] = benchmark::Counter(double(found) / state.iterations());
}

void BM_SameHitsBox(benchmark::State& state) {
  SameHits(state, [](PhysicsWorld& w) { return w.OverlapBox(Crowd::At(), glm::vec3(1.45f)); });
}
BENCHMARK(BM_SameHitsBox)->Arg(10)->Arg(10000);

void BM_SameHitsBoxTurned(benchmark::State& state) {
  glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  SameHits(state, [turn](PhysicsWorld& w) { return w.OverlapBox(Crowd::At(), glm::vec3(1.5f, 0.5f, 1.5f), turn); });
}
BENCHMARK(BM_SameHitsBoxTurned)->Arg(10)->Arg(10000);

void BM_SameHitsSphere(benchmark::State& state) {
  SameHits(state, [](PhysicsWorld& w) { return w.OverlapSphere(Crowd::At(), 1.5f); });
}
BENCHMARK(BM_SameHitsSphere)->Arg(10)->Arg(10000);

// A turret's refresh: its 5 x 5 range cells as one tagged query.
void BM_SameHitsRangeCells(benchmark::State& state) {
  std::vector<glm::vec3> cells;
  for (int i = 0; i < 25; ++i) cells.push_back(Crowd::At() + glm::vec3(i % 5 - 2, 0, i / 5 - 2));
  std::vector<Collider*> out;
  SameHits(state, [&](PhysicsWorld& w) {
    out.clear();
    w.OverlapBoxes(cells, glm::vec3(0.45f), "Enemy", out);
    return out;
  });
}
BENCHMARK(BM_SameHitsRangeCells)->Arg(10)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
