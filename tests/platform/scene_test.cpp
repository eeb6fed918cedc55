/*
 * Runs an Engine and its Scene through whole frames: scene loads, object lookup, the list of drawn
 * components, routines, timers, delayed destruction and the local matrix. Tests create objects
 * directly or through registered build functions, call Step to advance one frame, then look at
 * what is alive or was logged. LoadScene, Destroy and waiting routines take effect during a Step,
 * so the number of Steps between an action and its check is part of what a test states. Small
 * components record what happened to them for the test to read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/line_renderer.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/render/mesh_filter.h"

namespace {
class Marker : public Component {
 public:
  TD_COMPONENT(Marker)
  int value = 0;
};

// Its routines log each point they reach into one list, so a test can read the order of events
// across them. ForeverCo has no end of its own and stops only from outside.
class Sequencer : public Component {
 public:
  std::vector<std::string> steps;
  TimedRoutine InnerCo() {
    steps.push_back("inner start");
    co_await WaitForSeconds(0.1);
    steps.push_back("inner end");
  }
  TimedRoutine OuterCo() {
    steps.push_back("outer start");
    // Suspends this routine until InnerCo has returned, wait included, so "outer end" can't be
    // logged before "inner end".
    co_await InnerCo();
    steps.push_back("outer end");
  }
  TimedRoutine ForeverCo() {
    while (true) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
};

TEST(SceneTest, LoadIsDeferredAndKeepsOnlyMarkedRoots) {
  Engine engine;
  int builds = 0;
  engine.RegisterScene("Level", [&](Scene& scene) {
    ++builds;
    scene.CreateObject("fresh")->AddComponent<Marker>();
  });
  engine.LoadSceneNow("Level");
  Scene& scene = engine.GetScene();
  SceneObject* survivor = scene.CreateObject("survivor");
  survivor->AddComponent<Marker>()->value = 7;
  scene.DontDestroyOnLoad(survivor);
  // A Ref turns false once its object is destroyed. Looking up "fresh" by name after the reload
  // would find the new object and say nothing about the old one.
  Ref<SceneObject> firstFresh(scene.Find("fresh"));

  engine.LoadScene("Level");
  EXPECT_TRUE(firstFresh);  // nothing changes before the frame ends
  engine.Step();
  // One build by LoadSceneNow, one by the Step that carried out LoadScene.
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(firstFresh);
  EXPECT_EQ(engine.ActiveSceneName(), "Level");
  auto markers = scene.FindObjectsOfType<Marker>();
  // The new "fresh" and the survivor have one marker each; the first "fresh" took its own with it.
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(scene.Find("survivor")->GetComponent<Marker>()->value, 7);
  // An unregistered name throws at the call itself, not in a later Step.
  EXPECT_THROW(engine.LoadScene("Nowhere"), std::runtime_error);
}

// Counts into an int held by the test, so the number can still be read when the component is gone.
class AwakeCounter : public Component {
 public:
  TD_COMPONENT(AwakeCounter)
  explicit AwakeCounter(int* awakes) : awakes(awakes) {}
  int* awakes;
  void Awake() override { ++*awakes; }
};

TEST(SceneTest, BuildThatThrowsLeavesNoHalfBuiltSceneAndIsReported) {
  Log::Clear();
  Engine engine;
  int awakes = 0;
  engine.RegisterScene("Level", [](Scene& scene) { scene.CreateObject("fresh"); });
  engine.RegisterScene("Broken", [&](Scene& scene) {
    SceneObject* half = scene.CreateObject("half");
    half->AddComponent<AwakeCounter>(&awakes);
    scene.CreateObject("child", half)->AddComponent<AwakeCounter>(&awakes);
    // Thrown when a parent and a child already exist, so the cleanup has to remove a small tree
    // and not just one object.
    throw std::runtime_error("content/buildings.json: /popup/moveSpeed: expected a number, found \"A\"");
  });
  engine.LoadSceneNow("Level");
  Scene& scene = engine.GetScene();
  SceneObject* survivor = scene.CreateObject("survivor");
  scene.DontDestroyOnLoad(survivor);
  EXPECT_EQ(engine.SceneLoadError(), "");

  // At once (tools) and deferred (the game), the same.
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "deferred" : "at once");
    if (deferred) {
      engine.LoadScene("Broken");
      engine.Step();
    } else {
      engine.LoadSceneNow("Broken");
    }
    EXPECT_EQ(engine.SceneLoadError(), "content/buildings.json: /popup/moveSpeed: expected a number, found \"A\"");
    // A failed load still ends the previous scene: "fresh" goes as in a successful load, and the
    // marked survivor stays the same object.
    EXPECT_EQ(scene.Find("half"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.Find("fresh"), nullptr);
    EXPECT_EQ(scene.Find("survivor"), survivor);
    // One more frame gives any leftover component the chance to wake, which makes the zero below
    // meaningful.
    engine.Step();
    EXPECT_EQ(awakes, 0);  // nothing of the broken scene came to life
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "/popup/moveSpeed"));
    // A good load clears the error and also brings "fresh" back; without it the second pass would
    // find "fresh" missing whatever the load did.
    engine.LoadSceneNow("Level");
    EXPECT_EQ(engine.SceneLoadError(), "");
  }
}

TEST(SceneTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject* parent = scene.CreateObject("parent");
  scene.CreateObject("child", parent)->AddComponent<Marker>();
  // The child isn't switched off itself. An inactive parent is enough to hide it from the default
  // search, while Find by path still reaches it.
  parent->SetActive(false);
  EXPECT_TRUE(scene.FindObjectsOfType<Marker>().empty());
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 1u);
  EXPECT_EQ(scene.Find("parent/child"), parent->transform.GetChild(0));
}

// The renderer's list of drawn components must be what walking every object
// would find, in the same order, however the components were added.
TEST(SceneTest, DrawnComponentsFollowTheSceneOrderAndLeaveWithTheirObjects) {
  Engine engine;
  Scene& scene = engine.GetScene();
  // Each call also checks that the object stored in an entry is the one its component belongs to.
  auto drawn = [&] {
    std::vector<Component*> out;
    for (const Scene::Drawn& d : scene.DrawnComponents()) {
      EXPECT_EQ(d.object, d.component->gameObject());
      out.push_back(d.component);
    }
    return out;
  };
  // The slow reference for the list: it visits each component, inactive ones included, and keeps
  // the four drawn kinds. Marker is left out because it matches none of the casts.
  auto walked = [&] {
    std::vector<Component*> out;
    for (Component* c : scene.FindObjectsOfType<Component>(true))
      if (ComponentAs<MeshRenderer>(c) || ComponentAs<MeshFilter>(c) || ComponentAs<LineRenderer>(c) ||
          ComponentAs<Canvas>(c))
        out.push_back(c);
    return out;
  };
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b");
  b->AddComponent<MeshRenderer>();
  a->AddComponent<Marker>();
  a->AddComponent<MeshRenderer>();  // an older object's, added later
  SceneObject* c = scene.CreateObject("c", a);
  c->AddComponent<LineRenderer>();
  a->AddComponent<Canvas>();
  b->AddComponent<MeshFilter>();
  c->SetActive(false);  // inactive ones are listed too
  scene.Instantiate(ObjectTemplate{"made", [](SceneObject& o) {
                                     o.AddComponent<MeshRenderer>();
                                     o.GetScene().CreateObject("part", &o)->AddComponent<MeshFilter>();
                                   }});
  // Two on a, one on c, two on b, one on "made" and one on "part": 2 + 1 + 2 + 1 + 1 = 7.
  EXPECT_EQ(drawn().size(), 7u);
  EXPECT_EQ(drawn(), walked());
  // b's renderer was added first, yet a's leads, because the order follows the objects and not the
  // time of adding.
  EXPECT_EQ(drawn().front(), a->GetComponent<MeshRenderer>());

  scene.Destroy(b);
  scene.Destroy(c);
  engine.Step();
  // b took two entries with it and c one: 7 - 3 = 4. Destroy takes effect in the Step, so the
  // count is read after it.
  EXPECT_EQ(drawn().size(), 4u);
  EXPECT_EQ(drawn(), walked());
  scene.Clear();
  EXPECT_TRUE(scene.DrawnComponents().empty());
}

TEST(SceneTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Engine engine({1, 10});
  auto* s = engine.GetScene().CreateObject("s")->AddComponent<Sequencer>();
  s->StartRoutine(s->OuterCo());
  // StartRoutine runs the routine at once up to its first wait, so both starts are logged before
  // any Step.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer start", "inner start"}));
  for (int i = 0; i < 3; ++i) engine.Step();
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(SceneTest, DeactivatingStopsRoutinesAndDestroyEndsTimers) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject* o = scene.CreateObject("o");
  auto* s = o->AddComponent<Sequencer>();
  s->StartRoutine(s->ForeverCo());
  int fired = 0;
  s->InvokeRepeating([&] { ++fired; }, 0, 0.01f);
  engine.Step();
  o->SetActive(false);
  // Read after the deactivation, so equality after the next Step means that frame added no tick.
  size_t ticks = s->steps.size();
  engine.Step();
  EXPECT_EQ(s->steps.size(), ticks);
  EXPECT_GT(fired, 0);  // timers outlive deactivation, as pooled objects expect
  scene.Destroy(o);
  engine.Step();  // timers still run in the frame the destroy was asked for
  int firedAtDestroy = fired;
  engine.Step();
  EXPECT_EQ(fired, firedAtDestroy);
}

TEST(SceneTest, DelayedDestroyWaitsForGameTime) {
  Engine engine({1, 10});
  Scene& scene = engine.GetScene();
  Ref<SceneObject> o(scene.CreateObject("o"));
  scene.Destroy(o.Get(), 0.25f);
  engine.Step();
  engine.Step();
  EXPECT_TRUE(o);
  // The 0.25 delay ends between the second and the third Step, as it does with frames of a tenth
  // of a second: 0.2 falls short, 0.3 is past it.
  engine.Step();
  EXPECT_FALSE(o);
}
}  // namespace

// World positions feed the game's targeting and saves: the kept local
// matrix must be the translate * rotate * scale product to the last bit.
TEST(SceneTest, LocalMatrixIsTheTranslateRotateScaleProductExactly) {
  Engine engine;
  SceneObject* o = engine.GetScene().CreateObject("piece");
  // An infinite position makes parts of the product NaN, since 0 * inf is NaN. A shortcut that
  // just wrote the position into the last column would give different bits.
  const float inf = std::numeric_limits<float>::infinity();
  struct Pose {
    glm::vec3 position, euler, scale;
  } poses[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{12.5f, -0.3f, 7.1f}, {0, 37.3f, 0}, {1, 1, 1}},
      {{-3.7f, 2.2f, 1e6f}, {12, -170, 33}, {0.5f, 2, -1.25f}},
      {{0.1f, 0.2f, 0.3f}, {90, 180, 270}, {3, 3, 3}},
      {{inf, 1, 2}, {0, 45, 0}, {1, 1, 1}},
  };
  // Each pose set whole, then moved alone (the kept turn), then the next.
  for (const Pose& p : poses) {
    o->transform.SetLocalPosition(p.position);
    o->transform.SetLocalEulerAngles(p.euler);
    o->transform.SetLocalScale(p.scale);
    // Reading the matrix here has it built with this pose's turn and scale, so the next read
    // follows a change of position alone.
    o->transform.LocalMatrix();
    o->transform.SetLocalPosition(p.position);
    // Built from the transform's own LocalRotation, so the product is tested and not the
    // conversion from Euler angles.
    glm::mat4 want =
        glm::scale(glm::translate(glm::mat4(1), p.position) * glm::toMat4(o->transform.LocalRotation()), p.scale);
    glm::mat4 got = o->transform.LocalMatrix();
    // Bytes are compared because == would take -0.0 for 0.0 and would fail on the NaNs of the
    // infinite pose even when both sides match.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << p.position.x << " " << p.euler.y;
  }
  // Back to a finite place from one that was not, the turn unchanged.
  o->transform.SetLocalPosition({4, 5, 6});
  // Turn and scale are still those of the infinite pose; its NaNs must not linger in the kept
  // matrix.
  glm::mat4 want =
      glm::scale(glm::translate(glm::mat4(1), glm::vec3(4, 5, 6)) * glm::toMat4(o->transform.LocalRotation()),
                 o->transform.LocalScale());
  glm::mat4 got = o->transform.LocalMatrix();
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
}
