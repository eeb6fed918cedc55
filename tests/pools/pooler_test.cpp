// Object pools: warm start, FIFO reuse, growth by one filed beside its tag,
// the start checks of broken return hooks, and the errors of misuse.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "pools/enemy_object_pooler.h"
#include "pools/he_object_pooler.h"
#include "pools/just_return_to_pool.h"
#include "pools/object_pooler.h"

namespace {

// Has no behaviour of its own. It gives the typed spawns a component to find, or to miss when a
// template is made without it.
class Marker : public Component {
 public:
  TD_COMPONENT(Marker)
};

// A faulty hook: returns its object twice per deactivation.
class DoubleReturn : public Component {
 public:
  TD_COMPONENT(DoubleReturn)
  void OnDisable() override {
    // The calls name HEObjectPooler directly, so this hook fits objects of that pooler and no
    // other.
    HEObjectPooler::ReturnToPool(gameObject());
    HEObjectPooler::ReturnToPool(gameObject());
  }
};

// JustReturnToPool is the hook that puts a deactivated object back in its queue, so objects made
// from this template can be reused. The flag is captured by value because the lambda is called
// when a copy is built, after this function has returned.
TemplateRef Pooled(const char* name, bool marker = false) {
  return MakeTemplate(name, [marker](SceneObject& o) {
    o.AddComponent<JustReturnToPool>();
    if (marker) o.AddComponent<Marker>();
  });
}

class PoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is static and outlives a test. Without this, errors logged by an earlier test would
    // upset the Count and Contains checks.
    Log::Clear();
    Log::SetEcho(false);
  }
  // The pools are set between BeginBuild and EndBuild, before the pooler starts. The Step that
  // follows lets the start fill the queues, so callers get a warm pooler. The scene owns it, and
  // the reference is good only as long as the scene keeps the object.
  ObjectPooler& MakePooler(std::vector<ObjectPooler::Pool> pools) {
    Scene& s = engine.GetScene();
    s.BeginBuild();
    SceneObject* o = s.CreateObject("ObjectPooler");
    auto* p = o->AddComponent<ObjectPooler>();
    p->pools = std::move(pools);
    s.EndBuild();
    engine.Step();
    return *p;
  }
  // Names come in child order, which lets a test see where a new object was filed and not just
  // that it exists.
  std::vector<std::string> ChildNames(ObjectPooler& p) {
    std::vector<std::string> out;
    for (SceneObject* c : p.gameObject()->transform.Children()) out.push_back(c->name);
    return out;
  }
  Engine engine;
};

TEST_F(PoolerTest, StartMakesInactiveObjectsNamedByTheirTag) {
  ObjectPooler& p = MakePooler({{"Ground", Pooled("g"), 3}, {"HEX", Pooled("h"), 2}});
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"Ground", "Ground", "Ground", "HEX", "HEX"}));
  for (SceneObject* c : p.gameObject()->transform.Children()) EXPECT_FALSE(c->ActiveSelf());
  // poolDictionary holds the free objects of a tag, while spawnObjects lists those made for all
  // tags, free or in use: 3 + 2 = 5.
  EXPECT_EQ(p.poolDictionary["Ground"].size(), 3u);
  EXPECT_EQ(p.spawnObjects.size(), 5u);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(PoolerTest, AnEmptyQueueGrowsByOneFiledAfterItsTag) {
  ObjectPooler& p = MakePooler({{"Ground", Pooled("g"), 2}, {"HEX", Pooled("h"), 1}});
  SceneObject* a = ObjectPooler::SpawnFromPool("Ground", {1, 0, 2});
  SceneObject* b = ObjectPooler::SpawnFromPool("Ground", {3, 0, 4});
  // Two copies were made at the start and both are out, so this call finds the queue empty and has
  // to make a third.
  SceneObject* c = ObjectPooler::SpawnFromPool("Ground", {5, 0, 6});
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_EQ(c->transform.Position(), glm::vec3(5, 0, 6));
  // The new object sits at index 2, after the two older Ground copies and before HEX. The children
  // and spawnObjects must agree on that order.
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"Ground", "Ground", "Ground", "HEX"}));
  EXPECT_EQ(p.gameObject()->transform.GetChild(2), c);
  EXPECT_EQ(p.spawnObjects[2].Get(), c);
  EXPECT_EQ(ObjectPooler::GetAllPools("Ground").size(), 3u);
  // The grown object goes straight to the caller, so the queue is still empty, yet GetAllPools
  // counts it.
  EXPECT_TRUE(p.poolDictionary["Ground"].empty());
}

TEST_F(PoolerTest, FreedObjectsComeBackInTheOrderTheyWereFreed) {
  MakePooler({{"Ground", Pooled("g"), 3}});
  SceneObject* a = ObjectPooler::SpawnFromPool("Ground", {});
  SceneObject* b = ObjectPooler::SpawnFromPool("Ground", {});
  // Deactivating runs the return hook. The queue held one untouched object, so it now reads:
  // untouched, b, a. The three spawns below take them in that order.
  b->SetActive(false);
  a->SetActive(false);
  SceneObject* third = ObjectPooler::SpawnFromPool("Ground", {});  // free since the start
  EXPECT_NE(third, a);
  EXPECT_NE(third, b);
  EXPECT_EQ(ObjectPooler::SpawnFromPool("Ground", {}), b);
  EXPECT_EQ(ObjectPooler::SpawnFromPool("Ground", {}), a);
}

TEST_F(PoolerTest, MisuseFailsWithTheTagInTheMessage) {
  MakePooler({{"Ground", Pooled("g"), 1}});
  // Gives the exception's text, or "no error" when nothing is thrown, so a missing exception shows
  // up as a plain string mismatch.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { ObjectPooler::SpawnFromPool("Nope", {}); }), "Pool with tag Nope doesn't exist.");
  EXPECT_EQ(message([] { ObjectPooler::GetAllPools("Nope"); }), "Pool with tag Nope doesn't exist.");
  // A return finds its pool by the object's name. A pooled object that is renamed can therefore no
  // longer be returned.
  SceneObject* stray = engine.GetScene().CreateObject("Renamed");
  EXPECT_EQ(message([&] { ObjectPooler::ReturnToPool(stray); }), "Pool with tag Renamed doesn't exist.");
}

TEST_F(PoolerTest, TypedSpawnWithoutTheComponentReturnsTheObject) {
  ObjectPooler& p = MakePooler({{"Plain", Pooled("p"), 1}, {"Marked", Pooled("m", true), 1}});
  EXPECT_NE(ObjectPooler::SpawnFromPool<Marker>("Marked", {}), nullptr);
  try {
    ObjectPooler::SpawnFromPool<Marker>("Plain", {});
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Component not found");
  }
  // The pool had a single copy. One free, inactive object after the failed spawn shows that the
  // error did not lose it.
  EXPECT_EQ(p.poolDictionary["Plain"].size(), 1u);
  EXPECT_FALSE(p.poolDictionary["Plain"].front()->ActiveSelf());
  EXPECT_EQ(ObjectPooler::GetAllPools<Marker>("Marked").size(), 1u);
  EXPECT_THROW(ObjectPooler::GetAllPools<Marker>("Plain"), std::runtime_error);
}

TEST_F(PoolerTest, StartReportsTemplatesWithBrokenReturnHooks) {
  Scene& s = engine.GetScene();
  s.BeginBuild();
  auto* he = s.CreateObject("HEObjectPooler")->AddComponent<HEObjectPooler>();
  // HEB copies have no hook and are never returned; HES copies are returned twice. The start has
  // to tell the two faults apart.
  he->pools = {{"HEB", MakeTemplate("nohook", [](SceneObject&) {}), 2},
               {"HES", MakeTemplate("twice", [](SceneObject& o) { o.AddComponent<DoubleReturn>(); }), 2}};
  s.EndBuild();
  engine.Step();
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "HEB" + HEObjectPooler::INFO));
  // The Korean text says that ReturnToPool is duplicated in HES.
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "HES에 ReturnToPool이 중복됩니다"));
  // Play goes on: the other pools still work.
  EXPECT_NE(HEObjectPooler::SpawnFromPool("HES", {}), nullptr);
  // Nothing files the HEB copies as free, so a spawn has none to take and throws.
  EXPECT_THROW(HEObjectPooler::SpawnFromPool("HEB", {}), std::runtime_error);
}

TEST_F(PoolerTest, ThePoolsKeepSeparateInstances) {
  Scene& s = engine.GetScene();
  s.BeginBuild();
  s.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>()->pools = {{"Ground", Pooled("g"), 1}};
  s.CreateObject("EnemyObjectPooler")->AddComponent<EnemyObjectPooler>()->pools = {
      {"EnemyA", MakeTemplate("e", [](SceneObject& o) { o.AddComponent<DoubleReturn>(); }), 0}};
  s.EndBuild();
  engine.Step();
  EXPECT_NO_THROW(ObjectPooler::SpawnFromPool("Ground", {}));
  // The tag exists, but in the enemy pooler. Each pooler class looks in its own instance, so
  // ObjectPooler does not know it.
  EXPECT_THROW(ObjectPooler::SpawnFromPool("EnemyA", {}), std::runtime_error);
  EXPECT_THROW(HEObjectPooler::SpawnFromPool("Ground", {}), std::runtime_error);  // no such pooler here
}

}  // namespace
