/*
 * Checks the physics queries (overlaps, nearest-in-boxes and rays) against placed shapes with
 * known answers and against slow reference calculations. The fixture creates scene objects with
 * colliders, queries the engine's PhysicsWorld, and turns results into object names so that
 * content and order are compared together. Registration order runs through the tests: it orders
 * overlap results and breaks ties, and it changes when a collider is enabled again. The last
 * fixture builds seeded random scenes and demands that the world's answers equal a plain loop over
 * the live colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/plane_collider.h"
#include "platform/sphere_collider.h"

namespace {

class PhysicsTest : public ::testing::Test {
 public:  // the table below builds shapes through these
  // Position and angles are local, so with a parent they are relative to it. The object is active
  // at once, and a collider added to it can be queried without a Step.
  SceneObject* Object(const std::string& name, const glm::vec3& position, const std::string& tag = "",
                      const glm::vec3& euler = glm::vec3(0), SceneObject* parent = nullptr) {
    SceneObject* o = engine.GetScene().CreateObject(name, parent);
    o->tag = tag;
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalEulerAngles(euler);
    return o;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1),
                   const std::string& tag = "", const glm::vec3& euler = glm::vec3(0)) {
    // The collider is added first and sized afterwards, so queries in these tests depend on the
    // world noticing a size changed after registration.
    auto* box = Object(name, position, tag, euler)->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                         const std::string& tag = "") {
    auto* sphere = Object(name, position, tag)->AddComponent<SphereCollider>();
    sphere->radius = radius;
    return sphere;
  }

  // Keeps the order and any duplicates of the result, so comparing names also checks ranking.
  static std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject()->name);
    return out;
  }
  // The default half of 0.45 makes a query 0.9 wide, which stays inside a unit cell centred on the
  // same point and doesn't touch the cells next to it.
  std::vector<std::string> BoxAt(const glm::vec3& center, float half = 0.45f) {
    return Names(world().OverlapBox(center, glm::vec3(half)));
  }

  PhysicsWorld& world() { return engine.Physics(); }
  Engine engine;
};

using NameList = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapsListEachColliderOnceInRegistrationOrder) {
  Box("near", {10, 0, 10});
  Box("wide", {0, 0, 0}, {60, 1, 60});    // too big for the grid
  Box("spans", {10, 0, 10}, {7, 1, 7});   // binned in many cells
  Box("far", {40, 0, 40});
  Sphere("other", {9, 0, 10}, 0.5f);
  SceneObject* late = Object("late", {-20, 0, -20});  // outside the board
  late->AddComponent<BoxCollider>();

  // The query covers x and z from 8.5 to 11.5. "wide" reaches from -30 to 30 and "spans" from 6.5
  // to 13.5, so both are hit, and they keep their creation rank although they are stored
  // differently from "near".
  EXPECT_EQ(BoxAt({10, 0, 10}, 1.5f), (NameList{"near", "wide", "spans", "other"}));
  EXPECT_EQ(Names(world().OverlapSphere({10, 0, 10}, 1.5f)), (NameList{"near", "wide", "spans", "other"}));
  EXPECT_EQ(BoxAt({-20, 0, -20}), (NameList{"wide", "late"}));

  // Enabling again ranks a collider last, wherever it stands.
  auto* near = engine.GetScene().Find("near")->GetComponent<BoxCollider>();
  // Disabling gives up the old rank and enabling takes a new one, so "near" moves from first to
  // last although it hasn't moved in space.
  near->SetEnabled(false);
  near->SetEnabled(true);
  EXPECT_EQ(Names(Physics::OverlapBox({10, 0, 10}, glm::vec3(1.5f))), (NameList{"wide", "spans", "other", "near"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({10, 0, 10}, 1.5f)), (NameList{"wide", "spans", "other", "near"}));
  EXPECT_GT(near->RegistrationOrder(), late->GetComponent<BoxCollider>()->RegistrationOrder());
}

// Equal distances go to the collider met first box by box: the earliest
// box it touches, then registration order; other tags never count.
TEST_F(PhysicsTest, NearestInBoxesBreaksTiesByFirstBoxThenRegistration) {
  const std::vector<glm::vec3> cells = {{10, 0, 10}, {12, 0, 10}, {14, 0, 10}};
  const glm::vec3 half(0.45f), from(12, 0, 12);
  Box("rightCell", {14, 0, 10}, glm::vec3(0.5f), "Enemy");
  Box("leftCell", {10, 0, 10}, glm::vec3(0.5f), "Enemy");
  Box("nearerOther", {12, 0, 11}, glm::vec3(0.5f), "Bullet");
  // Both enemies are sqrt(8), about 2.83, from the point. "rightCell" registered first, but
  // "leftCell" touches the first box in the list, and box order is compared before registration
  // order.
  EXPECT_EQ(world().NearestInBoxes(cells, half, "Enemy", from)->gameObject()->name, "leftCell");
  Box("sameCellLate", {10, 0, 10}, glm::vec3(0.5f), "Enemy");
  EXPECT_EQ(world().NearestInBoxes(cells, half, "Enemy", from)->gameObject()->name, "leftCell");
  auto* left = engine.GetScene().Find("leftCell")->GetComponent<BoxCollider>();
  left->SetEnabled(false);
  left->SetEnabled(true);  // now ranks after sameCellLate
  EXPECT_EQ(world().NearestInBoxes(cells, half, "Enemy", from)->gameObject()->name, "sameCellLate");
  // Its distance is 2 against 2.83, so it wins even though it registered last; the tie rules
  // matter just for equal distances.
  Box("nearerLast", {12, 0, 10}, glm::vec3(0.5f), "Enemy");
  EXPECT_EQ(world().NearestInBoxes(cells, half, "Enemy", from)->gameObject()->name, "nearerLast");
  EXPECT_EQ(world().NearestInBoxes(cells, half, "Nobody", from), nullptr);
  EXPECT_EQ(world().NearestInBoxes({}, half, "Enemy", from), nullptr);
}

// Each case builds one object named "shape", runs one query and states whether that shape must be
// found. Near misses are paired with near hits, so a test that compared bounds alone would fail.
TEST_F(PhysicsTest, OverlapTestsAreExactForTurnedAndScaledShapes) {
  struct Case {
    const char* what;
    std::function<void(PhysicsTest&)> make;
    std::function<std::vector<Collider*>(PhysicsWorld&)> query;
    bool expected;
  };
  // The query captures its numbers by value because it runs later, from the table, after the
  // lambda's arguments are gone.
  auto box = [](const glm::vec3& c, float half, float yaw = 0) {
    return [=](PhysicsWorld& w) { return w.OverlapBox(c, glm::vec3(half), Transform::Euler({0, yaw, 0})); };
  };
  auto sphere = [](const glm::vec3& c, float r) { return [=](PhysicsWorld& w) { return w.OverlapSphere(c, r); }; };
  auto turnedBox = [](PhysicsTest& t) { t.Box("shape", {0, 0, 0}, glm::vec3(1), "", {0, 45, 0}); };
  auto plainBox = [](PhysicsTest& t) { t.Box("shape", {0, 0, 0}); };
  auto scaledChild = [](PhysicsTest& t) {
    // Parent turned a quarter about Y and stretched along its own X: the
    // child's box covers x 9.5..10.5, z -2..0.
    SceneObject* parent = t.Object("parent", {10, 0, 0}, "", {0, 90, 0});
    parent->transform.SetLocalScale({2, 1, 1});
    auto* child = t.Object("shape", {0, 0, 0}, "", glm::vec3(0), parent)->AddComponent<BoxCollider>();
    child->center = {0.5f, 0, 0};
  };
  // The scale is set after the radius; with 1, 1, 2 the radius of 0.5 becomes 1 in every
  // direction, not just along Z.
  auto stretchedSphere = [](PhysicsTest& t) {
    t.Sphere("shape", {0, 0, 0}, 0.5f)->transform().SetLocalScale({1, 1, 2});
  };
  auto plane = [](PhysicsTest& t) {
    t.Object("shape", {0, 0, 0})->AddComponent<PlaneCollider>()->size = {4, 4};
  };
  // The numbers sit close to the edge. From (0.9, 0.9) to the box corner at (0.5, 0.5) is about
  // 0.566, so a sphere of radius 0.5 misses and one of 0.6 hits. Spheres of 0.5 with centres 1
  // apart touch, and touching counts as an overlap.
  const Case cases[] = {
      {"turned box, query inside its bounds but off its corner", turnedBox, box({0.6f, 0, 0.6f}, 0.1f), false},
      {"turned box, query near its tip", turnedBox, box({0.6f, 0, 0}, 0.1f), true},
      {"turned query short of a box corner", plainBox, box({0.75f, 0, 0.75f}, 0.2f, 45), false},
      {"turned query over a box corner", plainBox, box({0.6f, 0, 0.6f}, 0.2f, 45), true},
      // Apart along an edge-edge axis only: every face axis shows overlap.
      {"edge past edge", [](PhysicsTest& t) { t.Box("shape", {0.96f, 0.93f, 0.83f}, glm::vec3(1), "", {45, 60, 60}); },
       box({0, 0, 0}, 0.5f), false},
      {"edge into edge", [](PhysicsTest& t) { t.Box("shape", {0.864f, 0.837f, 0.747f}, glm::vec3(1), "", {45, 60, 60}); },
       box({0, 0, 0}, 0.5f), true},
      {"sphere short of a box corner", plainBox, sphere({0.9f, 0, 0.9f}, 0.5f), false},
      {"sphere reaching a box corner", plainBox, sphere({0.9f, 0, 0.9f}, 0.6f), true},
      {"spheres touching", [](PhysicsTest& t) { t.Sphere("shape", {3, 0, 0}, 0.5f); }, sphere({2, 0, 0}, 0.5f), true},
      {"spheres apart", [](PhysicsTest& t) { t.Sphere("shape", {3, 0, 0}, 0.5f); }, sphere({2, 0, 0}, 0.49f), false},
      {"box query short of a sphere", [](PhysicsTest& t) { t.Sphere("shape", {0, 0, 0}, 0.5f); },
       box({0.8f, 0, 0.8f}, 0.35f), false},
      {"sphere radius follows the largest scale axis", stretchedSphere, box({0.8f, 0, 0.8f}, 0.35f), true},
      {"scaled, turned child: far end", scaledChild, sphere({10, 0, -1.9f}, 0.05f), true},
      {"scaled, turned child: beside it", scaledChild, sphere({11.2f, 0, -1}, 0.5f), false},
      {"scaled, turned child: not at its unturned place", scaledChild, sphere({11.5f, 0, 0}, 0.3f), false},
      {"box above a plane", plane, box({0, 0.3f, 0}, 0.25f), false},
      {"box touching a plane", plane, box({0, 0.3f, 0}, 0.3f), true},
      {"sphere on a plane's edge", plane, sphere({2.2f, 0, 0}, 0.25f), true},
  };
  for (const Case& c : cases) {
    c.make(*this);
    SceneObject* shape = engine.GetScene().Find("shape");
    // The scaled child isn't a root object, so it is looked up by its path under the parent.
    if (!shape) shape = engine.GetScene().Find("parent/shape");
    std::vector<Collider*> found = c.query(world());
    bool hit = std::find(found.begin(), found.end(), shape->GetComponent<Collider>()) != found.end();
    EXPECT_EQ(hit, c.expected) << c.what;
    // The whole tree has to go, or the next lookup of "shape" could return this case's object.
    // Destroy is carried out at the frame end, hence the Step before the next case is built.
    SceneObject* root = shape->transform.Parent() ? shape->transform.Parent() : shape;
    root->SetActive(false);
    engine.GetScene().Destroy(root);
    engine.Step();
  }
}


// Box against box, checked by the separating-axis theorem worked in double
// precision: turned, yaw-only and unturned pairs far out on the board, placed
// around touching (deep inside, just in, just apart), so every shortcut of
// the float test is tried on both sides of its edge.
TEST(OrientedBoxTest, BoxOverlapAgreesWithSeparatingAxesInDouble) {
  // A fixed seed repeats the same pairs on each run, so the pair number in a failure message can
  // be found again.
  std::mt19937 rng(77);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto turn = [&](int kind) {
    if (kind == 0) return glm::quat(1, 0, 0, 0);
    if (kind == 1) return Transform::Euler({0, uniform(-180, 180), 0});
    return Transform::Euler({uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)});
  };
  // Largest gap along any axis (negative: they overlap by that much).
  auto separation = [](const OrientedBox& a, const OrientedBox& b) {
    // Widened to double before subtracting; out on the board a float difference would already have
    // lost digits that matter close to touching.
    glm::dvec3 d = glm::dvec3(b.center) - glm::dvec3(a.center);
    std::vector<glm::dvec3> axes;
    // Three face normals from each box and nine edge cross products make the fifteen axes that
    // decide whether two boxes can be separated.
    for (int i = 0; i < 3; ++i) axes.push_back(glm::dvec3(a.axes[i])), axes.push_back(glm::dvec3(b.axes[i]));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) axes.push_back(glm::cross(glm::dvec3(a.axes[i]), glm::dvec3(b.axes[j])));
    double most = -1e30;
    for (const glm::dvec3& axis : axes) {
      double length = glm::length(axis);
      // Parallel edges have a cross product of about zero, which gives no direction to project on.
      // Dividing by it would produce noise, and the face axes already cover such pairs.
      if (length < 1e-6) continue;
      glm::dvec3 l = axis / length;
      // Sum of both boxes' half widths as seen along this axis. For unit boxes 1.2 apart along X
      // it is 0.5 + 0.5 = 1, which leaves a gap of 0.2.
      double reach = 0;
      for (int i = 0; i < 3; ++i)
        reach += a.half[i] * std::abs(glm::dot(glm::dvec3(a.axes[i]), l)) +
                 b.half[i] * std::abs(glm::dot(glm::dvec3(b.axes[i]), l));
      // One axis with a positive gap is enough to separate the boxes, so the largest value
      // decides.
      most = std::max(most, std::abs(glm::dot(d, l)) - reach);
    }
    return most;
  };
  int overlapping = 0, apart = 0;
  for (int n = 0; n < 20000; ++n) {
    glm::vec3 base(uniform(-10, 110), uniform(-1, 1), uniform(-10, 110));
    // Together with (n / 3) % 3 below, nine successive values of n go through all nine pairings of
    // unturned, yaw-only and fully turned. For n = 5, a is fully turned and b yaw-only.
    OrientedBox a(base, turn(n % 3), {uniform(0.05f, 2), uniform(0.05f, 2), uniform(0.05f, 2)});
    // The small offset keeps a draw near zero from being normalised into an invalid direction.
    glm::vec3 dir = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)) + glm::vec3(1e-3f));
    glm::vec3 half(uniform(0.01f, 1.5f), uniform(0.01f, 1.5f), uniform(0.01f, 1.5f));
    // Half the diagonal of a plus half that of b. Centres farther apart than this can't overlap at
    // any rotation, so drawing the distance from 0 to here covers deep, shallow and separated
    // pairs without wasting many on far ones.
    float reach = glm::length(a.half) + glm::length(half);
    OrientedBox b(base + dir * uniform(0, reach), turn((n / 3) % 3), half);
    double gap = separation(a, b);
    if (std::abs(gap) < 1e-4) continue;  // touching within rounding: either answer is right
    EXPECT_EQ(a.Overlaps(b), gap < 0) << "pair " << n << " gap " << gap;
    // Overlap is symmetric, so swapping the boxes must not change the answer even though their
    // roles in the calculation change.
    EXPECT_EQ(b.Overlaps(a), gap < 0) << "pair " << n << " swapped";
    (gap < 0 ? overlapping : apart) += 1;
  }
  // Guards the sample itself: if nearly all pairs fell on one side, the agreement above would
  // prove little.
  EXPECT_GT(overlapping, 4000);
  EXPECT_GT(apart, 4000);
}
TEST_F(PhysicsTest, RaysReportNearestFirstWithTiesInRegistrationOrder) {
  Box("far", {0, 0, 20}, glm::vec3(1), "Enemy");
  Box("mid", {0, 0, 5}, glm::vec3(1), "Enemy");
  Box("near", {0, 0, 0});
  Sphere("ball", {0, 0, 10}, 0.5f);
  Box("tie1", {0, 0, 15});
  Box("tie2", {0, 0, 15});
  Ray ray{{0, 0.25f, -10}, {0, 0, 2}};  // queries normalise the direction

  std::vector<RaycastHit> all = world().RaycastAll(ray);
  EXPECT_EQ(Names(all), (NameList{"near", "mid", "ball", "tie1", "tie2", "far"}));
  ASSERT_FALSE(all.empty());
  // From z = -10 to the front face at -0.5 is 9.5. With the direction's length of 2 left in, the
  // distance would come out as 4.75.
  EXPECT_FLOAT_EQ(all[0].distance, 9.5f);
  EXPECT_EQ(all[0].point, glm::vec3(0, 0.25f, -0.5f));
  EXPECT_EQ(all[0].normal, glm::vec3(0, 0, -1));
  // The ray passes 0.25 above the ball's centre, so it enters sqrt(0.25 - 0.0625), about 0.433,
  // before the centre, which lies 20 away.
  EXPECT_NEAR(all[2].distance, 20 - std::sqrt(0.25f - 0.0625f), 1e-4f);

  // The face of "mid" is at 14.5, within the limit of 15; the ball at about 19.57 is beyond it.
  EXPECT_EQ(Names(world().RaycastAll(ray, 15)), (NameList{"near", "mid"}));
  EXPECT_EQ(Names(world().RaycastAll(ray, 100, "Enemy")), (NameList{"mid", "far"}));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, "Enemy"));  // passes the untagged nearer box
  EXPECT_EQ(hit.collider->gameObject()->name, "mid");
  // The nearest enemy is 14.5 away, past the limit of 10, and the untagged box at 9.5 must not be
  // reported in its place.
  EXPECT_FALSE(world().Raycast(ray, hit, 10, "Enemy"));
  ASSERT_TRUE(world().Raycast({{0, 0, 14}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "tie1");
  // A ray starting inside a collider does not hit it.
  ASSERT_TRUE(world().Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "mid");
  EXPECT_FALSE(world().Raycast({{0, 0, 30}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, RaysHitTurnedBoxesAndTheBoardPlane) {
  Box("turned", {10, 0, 0}, glm::vec3(1), "", {0, 45, 0});
  SceneObject* board = Object("board", {50, 0, 50}, "Board");
  board->AddComponent<PlaneCollider>()->size = {100, 100};
  Box("piece", {50, 0.5f, 49}, glm::vec3(1), "Piece");

  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({{0, 0.1f, 0}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "turned");
  // Turned by 45 degrees, the box points an edge at the ray, half a diagonal (about 0.707) in
  // front of its centre. Either face meeting there has a normal with x of about -0.707.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-5f);
  // Along a turned face: inside the box's bounds, just off the face or on it.
  EXPECT_FALSE(world().Raycast({{5.75f, 0.1f, -5}, {1, 0, 1}}, hit));
  // The ray keeps x - z constant. At 10.65 it passes 0.65 / sqrt(2), about 0.46, from the centre,
  // inside the half width of 0.5; the start at 5.75 gives 0.53 and misses.
  EXPECT_TRUE(world().Raycast({{5.65f, 0.1f, -5}, {1, 0, 1}}, hit));

  // A camera ray looking down at 45 degrees: the piece is in the way unless
  // the ray asks for the board.
  Ray camera{{50, 10, 39}, {0, -1, 1}};
  ASSERT_TRUE(world().Raycast(camera, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "piece");
  // Going down one unit for each unit forward from height 10 at z = 39, the ray meets the board at
  // z = 49, under the piece it has to ignore.
  ASSERT_TRUE(world().Raycast(camera, hit, 1000, "Board"));
  EXPECT_NEAR(hit.point.x, 50, 1e-4f);
  EXPECT_NEAR(hit.point.z, 49, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-6f);
  // From below the board the normal faces the ray.
  ASSERT_TRUE(world().Raycast({{20, -5, 20}, {0, 1, 0}}, hit));
  EXPECT_NEAR(hit.normal.y, -1, 1e-6f);

  // Rays from far outside reach the outermost cells from either side.
  Sphere("outpost", {121, 0.5f, 121}, 0.4f);
  // The sphere stands beyond the 0 to 100 board, and the origins lie farther out still, so a walk
  // through the cells has to cope with starting outside them.
  for (const Ray& in : {Ray{{121, 0.5f, 300}, {0, 0, -1}}, Ray{{300, 0.5f, 121}, {-1, 0, 0}},
                        Ray{{-300, 0.5f, 121}, {1, 0, 0}}}) {
    ASSERT_TRUE(world().Raycast(in, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "outpost");
  }
}

// A collider must be found at its current place whether it moved by itself, with its parent, after
// a long rest or while switched off.
TEST_F(PhysicsTest, MovedCollidersAreFoundWhereTheyAreNow) {
  BoxCollider* walker = Box("walker", {10, 0, 10}, glm::vec3(0.5f));
  engine.Step();
  for (int frame = 0; frame < 90; ++frame) {
    glm::vec3 old = walker->transform().Position();
    // Makes the world answer a query first, so whatever it prepared for this frame is out of date
    // when the walker moves.
    BoxAt({0, 0, 0});  // the frame's first query happens before the move
    walker->transform().Translate({0.5f, 0, 0.25f});
    glm::vec3 now = walker->transform().Position();
    ASSERT_EQ(BoxAt(now), NameList{"walker"}) << "frame " << frame;
    // The walker is 0.25 from centre to side and has moved 0.5 in X, so its near side is 0.25 from
    // the old centre. A query of half 0.1 misses it there, while the default 0.45 would still
    // touch it.
    ASSERT_TRUE(BoxAt(old, 0.1f).empty()) << "frame " << frame;
    engine.Step();
  }

  // A child follows its parent.
  SceneObject* parent = Object("parent", {30, 0, 30});
  Object("child", {1, 0, 0}, "", glm::vec3(0), parent)->AddComponent<SphereCollider>();
  EXPECT_EQ(BoxAt({31, 0, 30}), NameList{"child"});
  // Just the parent is moved. The child sits 1 further along X, at -39, without any call made on
  // the child itself.
  parent->transform.SetPosition({-40, 0, 60});
  EXPECT_EQ(BoxAt({-39, 0, 60}), NameList{"child"});
  EXPECT_TRUE(BoxAt({31, 0, 30}).empty());

  // Resized right after it was made.
  Box("grown", {70, 0, 70})->size = glm::vec3(9);
  // At size 9 the box reaches 74.5 in both directions; at its first size of 1 it would end at 70.5
  // and be missed.
  EXPECT_EQ(BoxAt({74, 0, 74}), NameList{"grown"});

  // A collider that rested for long and is moved mid-frame is gone from its
  // old place at once and found at the new one from the next frame on.
  BoxCollider* rested = Box("rested", {80, 0, 20});
  // Queries run in every frame of the rest, so the world has seen the collider unmoved 70 times
  // before it is teleported.
  for (int frame = 0; frame < 70; ++frame) {
    BoxAt({80, 0, 20});
    engine.Step();
  }
  EXPECT_EQ(BoxAt({80, 0, 20}), NameList{"rested"});
  rested->transform().SetPosition({20, 0, 80});
  EXPECT_TRUE(BoxAt({80, 0, 20}).empty());
  engine.Step();
  EXPECT_EQ(BoxAt({20, 0, 80}), NameList{"rested"});
  RaycastHit hit;
  EXPECT_TRUE(world().Raycast({{20, 10, 80}, {0, -1, 0}}, hit));

  // Pooled: switched off, moved, switched on again.
  rested->gameObject()->SetActive(false);
  // The move happens while the collider is out of the world, so switching it on has to place it
  // from its present transform, not from where it was last seen.
  rested->transform().SetPosition({5, 0, 5});
  rested->gameObject()->SetActive(true);
  EXPECT_EQ(BoxAt({5, 0, 5}), NameList{"rested"});
  EXPECT_TRUE(BoxAt({20, 0, 80}).empty());
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNeverReturned) {
  BoxCollider* off = Box("off", {0, 0, 0});
  SceneObject* parent = Object("parent", {0, 0, 0});
  Object("child", {0, 0, 0}, "", glm::vec3(0), parent)->AddComponent<BoxCollider>();
  SceneObject* doomed = Box("doomed", {0, 0, 0})->gameObject();
  Box("kept", {0, 0, 0});
  // The four are off, child, doomed and kept; they are counted as soon as they are created, before
  // any Step.
  EXPECT_EQ(world().ColliderCount(), 4);

  off->SetEnabled(false);
  parent->SetActive(false);
  engine.GetScene().Destroy(doomed);
  // Disabling the component or deactivating the parent takes effect at once, in the same frame,
  // unlike Destroy.
  EXPECT_EQ(BoxAt({0, 0, 0}), (NameList{"doomed", "kept"}));  // destroy waits for the frame end
  engine.Step();
  EXPECT_EQ(BoxAt({0, 0, 0}), NameList{"kept"});
  EXPECT_EQ(Names(world().OverlapSphere({0, 0, 0}, 1)), NameList{"kept"});
  EXPECT_EQ(Names(world().RaycastAll({{0, 0, -5}, {0, 0, 1}})), NameList{"kept"});
  EXPECT_EQ(world().ColliderCount(), 1);
  // -1 marks a collider that holds no rank at present.
  EXPECT_EQ(off->RegistrationOrder(), -1);

  // An object made inactive never registers its collider.
  SceneObject* sleeping = Object("sleeping", {0, 0, 0});
  sleeping->SetActive(false);
  sleeping->AddComponent<SphereCollider>();
  EXPECT_EQ(BoxAt({0, 0, 0}), NameList{"kept"});

  off->SetEnabled(true);
  parent->SetActive(true);
  sleeping->SetActive(true);
  // The order follows the enabling calls just above, not creation: "off" was made first but comes
  // after "kept", which stayed registered throughout.
  EXPECT_EQ(BoxAt({0, 0, 0}), (NameList{"kept", "off", "child", "sleeping"}));
}

// The grid must give exactly what testing every enabled collider gives, for
// shapes of every size, turned and scaled, inside and outside the board, as
// they move, switch off and on.
class PhysicsBruteForceTest : public PhysicsTest {
 protected:
  // Seeded with a constant, so a failing round or query number leads to the same scene on the next
  // run with the same library.
  std::mt19937 rng{20240611};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  glm::vec3 Point() { return {Uniform(-30, 130), Uniform(-2, 2), Uniform(-30, 130)}; }
  glm::quat Turn() { return Transform::Euler({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)}); }
  // About 3 in 100 sizes are 10 to 80, so a scene mixes shapes too large for a few cells with many
  // small ones.
  float Size() { return Uniform(0, 1) < 0.03f ? Uniform(10, 80) : Uniform(0.1f, 3); }

  void MakeShapes(int count) {
    for (int i = 0; i < count; ++i) {
      // A tenth of the objects hang under an earlier one, which may itself be a child. Chains
      // therefore occur, and moving, turning or deactivating one object can affect several
      // colliders.
      SceneObject* parent = !objects.empty() && Uniform(0, 1) < 0.1f ? objects[rng() % objects.size()] : nullptr;
      SceneObject* o = engine.GetScene().CreateObject("s" + std::to_string(i), parent);
      o->tag = Uniform(0, 1) < 0.3f ? "Enemy" : "";
      o->transform.SetLocalPosition(parent ? glm::vec3(Uniform(-2, 2), 0, Uniform(-2, 2)) : Point());
      if (Uniform(0, 1) < 0.5f) o->transform.SetLocalRotation(Turn());
      if (Uniform(0, 1) < 0.2f) o->transform.SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
      float kind = Uniform(0, 1);
      Collider* c;
      if (kind < 0.5f) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {Size(), Uniform(0.1f, 3), Size()};
        box->center = {Uniform(-0.5f, 0.5f), 0, Uniform(-0.5f, 0.5f)};
        c = box;
      } else if (kind < 0.85f) {
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->radius = Size() * 0.5f;
        c = sphere;
      } else {
        auto* plane = o->AddComponent<PlaneCollider>();
        plane->size = {Size(), Size()};
        c = plane;
      }
      objects.push_back(o);
      colliders.push_back(c);
    }
  }

  // The reference list: colliders that count right now, sorted by rank. It is rebuilt for each use
  // because enabling and disabling change both membership and order.
  std::vector<Collider*> Live() const {
    std::vector<Collider*> live;
    for (Collider* c : colliders)
      if (c->IsActiveAndEnabled()) live.push_back(c);
    std::sort(live.begin(), live.end(),
              [](Collider* a, Collider* b) { return a->RegistrationOrder() < b->RegistrationOrder(); });
    return live;
  }

  std::vector<RaycastHit> AllHits(const Ray& ray, float maxDistance, const std::string& tag) const {
    // IntersectRay is called directly here, so the direction is brought to length 1 first;
    // otherwise d would not be in world units and could not be compared with maxDistance.
    Ray unit{ray.origin, ray.direction / glm::length(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* c : Live()) {
      glm::vec3 n;
      float d = c->IntersectRay(unit, n);
      // A negative distance means no hit.
      if (d >= 0 && d <= maxDistance && (tag.empty() || c->gameObject()->tag == tag)) hits.push_back({c, {}, n, d});
    }
    // Has to be a stable sort: Live delivers registration order, and hits at equal distance must
    // keep it.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
  }

  // Runs each kind of query on random input and compares it with the loop over Live. A failed
  // ASSERT leaves just this function, so the calling test goes on with its next step.
  void CompareQueries(int count) {
    for (int q = 0; q < count; ++q) {
      glm::vec3 center = Point();
      // Now and then wider than the cells in use, which takes another path.
      float reach = Uniform(0, 1) < 0.1f ? 80 : 4;
      glm::vec3 half(Uniform(0.05f, reach), Uniform(0.05f, 3), Uniform(0.05f, reach));
      glm::quat turn = Uniform(0, 1) < 0.5f ? glm::quat(1, 0, 0, 0) : Turn();
      OrientedBox box(center, turn, half);
      std::vector<Collider*> expected;
      for (Collider* c : Live())
        if (c->OverlapsBox(box)) expected.push_back(c);
      ASSERT_EQ(world().OverlapBox(center, half, turn), expected) << "box query " << q;

      // A turret's range: a block of cells queried as one, by tag.
      std::vector<glm::vec3> cells;
      int across = 1 + static_cast<int>(rng() % 4);
      // Lays out a square block one unit apart, row by row. With across = 3, i = 5 gives the
      // offset (2, 0, 1).
      for (int i = 0; i < across * across; ++i) cells.push_back(center + glm::vec3(i % across, 0, i / across));
      glm::vec3 cellHalf(Uniform(0.2f, 1.2f));
      std::string cellTag = Uniform(0, 1) < 0.5f ? "Enemy" : "";
      expected.clear();
      // Boxes are the outer loop and colliders the inner one, so a collider touching three cells
      // is listed three times. OverlapBoxes must return the same repeats in the same order.
      for (const glm::vec3& cell : cells)
        for (Collider* c : Live())
          if ((cellTag.empty() || c->gameObject()->tag == cellTag) &&
              c->OverlapsBox(OrientedBox(cell, glm::quat(1, 0, 0, 0), cellHalf)))
            expected.push_back(c);
      std::vector<Collider*> found;
      world().OverlapBoxes(cells, cellHalf, cellTag, found);
      ASSERT_EQ(found, expected) << "box block query " << q;
      // A multi shot's few: the list's head.
      size_t most = rng() % 4;
      std::vector<Collider*> head;
      world().OverlapBoxes(cells, cellHalf, cellTag, head, most);
      ASSERT_EQ(head, std::vector<Collider*>(expected.begin(), expected.begin() + std::min(most, expected.size())))
          << "box block head " << q;
      // A turret that takes the nearest: the first strictly nearer wins.
      glm::vec3 from = Point();
      Collider* nearestCollider = nullptr;
      float nearestDistance = 0;
      for (Collider* c : expected) {
        float d = glm::distance(from, c->transform().Position());
        // Strictly less, so on equal distances the earlier entry stays. That entry comes from the
        // earlier box, then the lower rank, and repeated colliders change nothing.
        if (!nearestCollider || d < nearestDistance) nearestCollider = c, nearestDistance = d;
      }
      ASSERT_EQ(world().NearestInBoxes(cells, cellHalf, cellTag, from), nearestCollider) << "nearest in block " << q;

      float radius = Uniform(0, 6);
      expected.clear();
      for (Collider* c : Live())
        if (c->OverlapsSphere(center, radius)) expected.push_back(c);
      ASSERT_EQ(world().OverlapSphere(center, radius), expected) << "sphere query " << q;

      Ray ray{Point() + glm::vec3(0, Uniform(0, 20), 0), {Uniform(-1, 1), Uniform(-1, 0.3f), Uniform(-1, 1)}};
      if (Uniform(0, 1) < 0.5f) {  // aim at a shape so most rays hit something
        // The target may be switched off at the moment; its bounds only give a direction to aim
        // in.
        Bounds b = colliders[rng() % colliders.size()]->WorldBounds();
        ray.direction = (b.min + b.max) * 0.5f - ray.origin;
      }
      float maxDistance = Uniform(0, 1) < 0.3f ? std::numeric_limits<float>::infinity() : Uniform(1, 120);
      std::string tag = Uniform(0, 1) < 0.3f ? "Enemy" : "";
      std::vector<RaycastHit> hits = world().RaycastAll(ray, maxDistance, tag);
      std::vector<RaycastHit> want = AllHits(ray, maxDistance, tag);
      // Names can stand for colliders here because each object gets its own number when the scene
      // is made.
      ASSERT_EQ(Names(hits), Names(want)) << "ray query " << q;
      RaycastHit nearest;
      ASSERT_EQ(world().Raycast(ray, nearest, maxDistance, tag), !want.empty()) << "ray query " << q;
      if (!want.empty()) {
        // The single-hit query must agree with the head of the full list, ties included.
        ASSERT_EQ(nearest.collider, want[0].collider) << "ray query " << q;
      }
    }
  }

  // Filled together, so the same index means an object and its collider. The scene owns both;
  // these pointers stay valid because the tests on this fixture destroy no objects.
  std::vector<SceneObject*> objects;
  std::vector<Collider*> colliders;
};

TEST_F(PhysicsBruteForceTest, GridMatchesTestingEveryCollider) {
  MakeShapes(700);
  // These sixty also stay in the pool for teleports and toggles, so a walker may be moved while
  // inactive and come back later.
  std::vector<SceneObject*> walkers(objects.begin(), objects.begin() + 60);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Teleports between frames: scenery that rested, pooled objects.
    for (int i = 0; i < 40; ++i) objects[rng() % objects.size()]->transform.SetLocalPosition(Point());
    for (int i = 0; i < 5; ++i) objects[rng() % objects.size()]->transform.SetLocalRotation(Turn());
    engine.Step();
    CompareQueries(40);
    // Walkers move every frame, also after the frame's first query.
    for (SceneObject* w : walkers) w->transform.Translate({Uniform(-3, 3), 0, Uniform(-3, 3)}, true);
    CompareQueries(40);
    // Toggles either the object or just its collider. Switching off an object with children takes
    // their colliders out too, which Live picks up through IsActiveAndEnabled.
    for (int i = 0; i < 20; ++i) {
      SceneObject* o = objects[rng() % objects.size()];
      if (rng() % 2)
        o->SetActive(!o->ActiveSelf());
      else
        o->GetComponent<Collider>()->SetEnabled(!o->GetComponent<Collider>()->enabled());
    }
    CompareQueries(40);
  }
}

// The grid decides only what a query looks at: any cell size or origin, set
// before or after the colliders exist, finds the same.
TEST_F(PhysicsBruteForceTest, AnyGridFindsTheSame) {
  // The shapes exist before the first SetGrid, so each change has to sort already registered
  // colliders into new cells.
  MakeShapes(300);
  for (PhysicsWorld::Grid grid : {PhysicsWorld::Grid{2, -0.5f}, PhysicsWorld::Grid{0.3f, 0.1f},
                                  PhysicsWorld::Grid{7, 3}, PhysicsWorld::Grid{}}) {
    SCOPED_TRACE("cell " + std::to_string(grid.cellSize) + " origin " + std::to_string(grid.origin));
    world().SetGrid(grid);
    EXPECT_EQ(world().GetGrid().cellSize, grid.cellSize);
    engine.Step();
    // Passes for cells of 2, 0.3 and 7 units and for the default, so cell size may be chosen for
    // speed without changing results.
    CompareQueries(30);
  }
  // A cell size of zero, below zero or NaN and an infinite origin must be refused with an
  // exception, since no usable cell index can be computed from them.
  for (PhysicsWorld::Grid bad : {PhysicsWorld::Grid{0, 0}, PhysicsWorld::Grid{-1, 0},
                                 PhysicsWorld::Grid{std::nanf(""), 0}, PhysicsWorld::Grid{1, INFINITY}})
    EXPECT_THROW(world().SetGrid(bad), std::invalid_argument);
}

}  // namespace
