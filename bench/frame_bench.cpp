// Cost of one headless frame (Engine::Step) with many live components.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace {

constexpr float kBoardSize = 100;

// Walks in a straight line and turns back at the board's edges.
class Walker : public Component {
 public:
  TD_COMPONENT(Walker)
  explicit Walker(glm::vec3 velocity) : velocity(velocity) {}
  glm::vec3 velocity;

  void Update() override {
    glm::vec3 p = transform().Position() + velocity * Time::DeltaTime();
    for (int axis : {0, 2})
      if (p[axis] < 0 || p[axis] > kBoardSize) velocity[axis] = -velocity[axis];
    transform().SetPosition(p);
  }
};

// Looks for enemies in its nine check boxes after everything has moved, as
// a turret's target refresh does (here every frame, the worst case).
class Watcher : public Component {
 public:
  TD_COMPONENT(Watcher)
  int seen = 0;

  void LateUpdate() override {
    glm::vec3 p = transform().Position();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz)
        for (Collider* c : GetScene().GetEngine().Physics().OverlapBox(p + glm::vec3(dx, 0, dz), glm::vec3(0.45f)))
          seen += c->gameObject()->tag == "Enemy";
  }
};

glm::vec3 RandomCell(std::mt19937& rng) {
  std::uniform_int_distribution<int> cell(0, int(kBoardSize) - 1);
  return glm::vec3(cell(rng), 0, cell(rng));
}

glm::vec3 RandomVelocity(std::mt19937& rng) {
  std::uniform_real_distribution<float> v(-2, 2);
  return {v(rng), 0, v(rng)};
}

void BM_FrameUpdates(benchmark::State& state) {
  Engine engine;
  std::mt19937 rng(3);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject* o = engine.GetScene().CreateObject("walker");
    o->transform.SetPosition(RandomCell(rng));
    o->AddComponent<Walker>(RandomVelocity(rng));
  }
  engine.Step();  // runs every Start
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A busy wave: a collider on every board cell, `range(0)` enemies walking
// with colliders, and 100 turrets querying their check boxes every frame.
void BM_FrameBattle(benchmark::State& state) {
  Engine engine;
  std::mt19937 rng(5);
  for (int x = 0; x < kBoardSize; ++x)
    for (int z = 0; z < kBoardSize; ++z) {
      SceneObject* ground = engine.GetScene().CreateObject("ground");
      ground->transform.SetPosition(glm::vec3(x, -0.5f, z));
      ground->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
    }
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject* o = engine.GetScene().CreateObject("enemy");
    o->tag = "Enemy";
    o->transform.SetPosition(RandomCell(rng));
    o->AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
    o->AddComponent<Walker>(RandomVelocity(rng));
  }
  for (int i = 0; i < 100; ++i) {
    SceneObject* o = engine.GetScene().CreateObject("turret");
    o->transform.SetPosition(RandomCell(rng));
    o->AddComponent<Watcher>();
  }
  for (int frame = 0; frame < 70; ++frame) engine.Step();  // the ground settles
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameBattle)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A resting board of `range(0)` colliders and one pointer ray per frame:
// what keeping the bins fresh costs when nothing moves.
void BM_FrameRestingBoard(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject* ground = engine.GetScene().CreateObject("ground");
    ground->transform.SetPosition(glm::vec3(i % 100, -0.5f, i / 100));
    ground->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
  }
  RaycastHit hit;
  Ray ray{{50, 10, 40}, glm::normalize(glm::vec3(0, -1, 1))};
  for (int frame = 0; frame < 70; ++frame) {
    engine.Physics().Raycast(ray, hit);
    engine.Step();
  }
  for (auto _ : state) {
    if (state.range(1)) engine.Physics().Raycast(ray, hit);
    engine.Step();
  }
}
BENCHMARK(BM_FrameRestingBoard)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
