/*
 * Fires single shots at enemies in a small turret world and checks their flight, damage, status
 * effects and return to the pool. A shot is taken from the bullet pool by tag, given its damage
 * and type, and only then aimed; the frames that follow move it until it hits and is switched off.
 * Hit effects come from a second pool and are counted there by tag. Homing shots follow their
 * target, curved ones explode where it stood, and line shots work through a list shared with the
 * test.
 */
#include <gtest/gtest.h>

#include "combat/bullet.h"
#include "combat/hit_effect.h"
#include "fixtures/turret_world.h"

namespace {

// Enemy kind A stands still unless a test passes its own kinds.
struct BulletWorld : TurretWorld {
  explicit BulletWorld(std::map<std::string, EnemyStats> kinds = {{"A", Still()}})
      : TurretWorld(Kinds(), std::move(kinds)) {}

  // Static because the constructor calls it to build the base's argument, before the base exists.
  // The keys are the pool tags that Fire takes.
  static std::map<std::string, BulletKind> Kinds() {
    BulletKind curve;
    curve.isCurve = true;
    curve.startMoveSpeed = 1;
    return {{"arrow", {}},
            {"auto", {.isAuto = true}},
            {"ice", {.isIce = true}},
            {"stun", {.isStun = true}},
            {"poison", {.isPoison = true}},
            {"icePoison", {.isIce = true, .isPoison = true}},
            {"line", {.isPenetration = true}},
            {"curve", curve},
            {"curveAll", {.isCurve = true, .isIce = true, .isStun = true, .isPoison = true, .startMoveSpeed = 1}}};
  }

  // Damage and type are set before Seek, so the shot is complete when it is aimed. A radius of 0
  // is used for direct hits and a positive one for explosions; ct sets how long a stun lasts. The
  // returned bullet still belongs to the pool.
  Bullet* Fire(const std::string& tag, const glm::vec3& from, SceneObject* at, int damage = 10, float radius = 0,
               float ct = 1.0f) {
    Bullet* b = ObjectPooler::SpawnFromPool<Bullet>(tag, from);
    b->damage = damage;
    b->SetTypeAndRate(1, 5);
    b->Seek(&at->transform, radius, ct);
    return b;
  }
  static int Effects(const std::string& tag) { return ActiveOf<HEObjectPooler>(tag); }
};

TEST(Bullet, HomingShotAlwaysArrives) {
  EnemyStats moving;
  moving.startMoveSpeed = 3;
  moving.startHealth = 100;
  BulletWorld w({{"A", moving}});
  // The enemy walks along x = 50 while the shot comes in from x = 46, so it has to keep correcting
  // its course.
  for (int z = 1; z <= 20; ++z) w.Road(50, 50 + z, 1);
  w.StartPaths(0);
  EnemyMove* e = w.Spawn('A');
  Bullet* b = w.Fire("arrow", {46, 0.5f, 60}, e->gameObject());
  Ref<SceneObject> obj(b->gameObject());
  // Stops once the shot is switched off, or after 60 frames, which is two seconds at 30 frames a
  // second.
  for (int f = 0; f < 60 && obj->ActiveSelf(); ++f) w.Frames(1);
  EXPECT_FALSE(obj->ActiveSelf());
  EXPECT_EQ(e->health, 90);
  EXPECT_EQ(BulletWorld::Effects("HEB"), 1);
  w.Seconds(0.55);  // plain effects live 0.5 game seconds
  EXPECT_EQ(BulletWorld::Effects("HEB"), 0);
}

TEST(Bullet, LostTargetReturnsToPool) {
  BulletWorld w;
  SceneObject* dummy = w.scene.CreateObject("dummy");
  Bullet* b = w.Fire("arrow", {50, 0.5f, 50}, dummy);
  // The dummy carries no enemy, which does no harm because it is gone before the shot can reach
  // it.
  w.scene.Destroy(dummy);
  w.Frames(2);
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
}

TEST(Bullet, DirectHitCarriesOneStatusKind) {
  struct Case {
    const char* tag;
    const char* effect;
    bool slow, stun, poison;
  };
  // The last row has both flags, yet a direct hit applies only the slow and shows the ice effect:
  // ice goes before poison.
  for (const Case& c : std::vector<Case>{{"arrow", "HEB", false, false, false},
                                         {"auto", "HEA", false, false, false},
                                         {"ice", "HEI", true, false, false},
                                         {"stun", "HES", false, true, false},
                                         {"poison", "HEPo", false, false, true},
                                         {"icePoison", "HEI", true, false, false}}) {
    BulletWorld w;
    EnemyMove* e = w.PlaceEnemy({50, 0.45f, 52});
    w.Fire(c.tag, {50, 0.45f, 50}, e->gameObject(), 10, 0, 2.0f);
    // At 20 units a second the two units take about three frames. Ten frames leave the effect,
    // which lives 0.5 seconds, still showing.
    w.Frames(10);
    EXPECT_EQ(e->health, 990) << c.tag;
    EXPECT_EQ(BulletWorld::Effects(c.effect), 1) << c.tag;
    EXPECT_EQ(e->isSlow, c.slow) << c.tag;
    EXPECT_EQ(e->isStun, c.stun) << c.tag;
    EXPECT_EQ(e->isPoison, c.poison) << c.tag;
    if (c.stun) {
      EXPECT_EQ(e->stunEffect.Get()->name, "HES");
    }
  }
}

TEST(Bullet, StunImmuneGetsNoStunAndNoMarker) {
  EnemyStats s = TurretWorld::Still();
  s.immune_Stun = true;
  BulletWorld w({{"A", s}});
  EnemyMove* e = w.PlaceEnemy({50, 0.45f, 52});
  w.Fire("stun", {50, 0.45f, 50}, e->gameObject());
  w.Frames(10);
  // Immunity stops the status and its marker, not the damage.
  EXPECT_EQ(e->health, 990);
  EXPECT_FALSE(e->isStun);
  EXPECT_EQ(BulletWorld::Effects("HES"), 0);
}

TEST(Bullet, StunMarkerRunsDownOnPlaySpeedTime) {
  // A stun of 1 second lasts 1 / speed on the clock, so 0.5 seconds at 2x. The checks lie on both
  // sides of that moment, about 0.4 and 0.6 seconds after the flight.
  for (auto [speed, life] : std::vector<std::pair<float, double>>{{1, 1.0}, {2, 0.5}}) {
    BulletWorld w;
    w.gm->playSpeed = speed;
    EnemyMove* e = w.PlaceEnemy({50, 0.45f, 51});
    w.Fire("stun", {50, 0.45f, 50}, e->gameObject(), 1, 0, 1.0f);
    w.Frames(3);
    ASSERT_EQ(BulletWorld::Effects("HES"), 1);
    w.Seconds(life - 0.1);
    EXPECT_EQ(BulletWorld::Effects("HES"), 1) << "speed " << speed;
    w.Seconds(0.2);
    EXPECT_EQ(BulletWorld::Effects("HES"), 0) << "speed " << speed;
  }
}

TEST(Bullet, AStunMarkerTakenOverByAnotherEnemyOutlivesItsFirstHolder) {
  BulletWorld w;
  EnemyMove* first = w.PlaceEnemy({50, 0.45f, 51});
  EnemyMove* second = w.PlaceEnemy({51, 0.45f, 51});
  w.Fire("stun", {50, 0.45f, 50}, first->gameObject(), 1, 0, 0.2f);
  w.Frames(3);
  // The raw pointer stays usable after the stun because the pool switches markers off instead of
  // destroying them.
  SceneObject* marker = first->stunEffect.Get();
  ASSERT_TRUE(marker);
  w.Seconds(0.5);  // the stun ran out and the marker went back to its pool
  ASSERT_FALSE(marker->ActiveSelf());
  // Later the pool hands that same marker to the second enemy's stun.
  marker->SetActive(true);
  second->SetStunEffect(marker);
  // Both directions of the link are set: the enemy knows its marker and the marker knows its
  // holder. An enemy that leaves may switch off only a marker it still holds.
  marker->GetComponent<HitEffect>()->holder = second;
  first->gameObject()->SetActive(false);  // the first enemy leaves the board
  EXPECT_TRUE(marker->ActiveSelf());
  second->gameObject()->SetActive(false);
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST(Bullet, StepScalesWithPlaySpeed) {
  for (float speed : {1.0f, 2.0f}) {
    BulletWorld w;
    w.gm->playSpeed = speed;
    // Far enough away that the shot is still in flight after three frames, at z = 52 for 1x and z
    // = 54 for 2x.
    EnemyMove* e = w.PlaceEnemy({50, 0.45f, 80});
    Bullet* b = w.Fire("arrow", {50, 0.45f, 50}, e->gameObject());
    w.Frames(3);
    EXPECT_NEAR(b->transform().Position().z, 50 + 3 * 20 * speed / 30.0f, 1e-3f);
  }
}

TEST(Bullet, ArcScalesWithLaunchDistance) {
  BulletWorld w;
  EnemyMove* near = w.PlaceEnemy({50, 0.45f, 53});
  EnemyMove* far = w.PlaceEnemy({50, 0.45f, 56});
  Bullet* a = w.Fire("curve", {50, 1.0f, 50}, near->gameObject(), 10, 1);
  Bullet* b = w.Fire("curve", {50, 1.0f, 50}, far->gameObject(), 10, 1);
  // The distances are 3 and 6 along the ground. The ratio is exactly 2 only because the height
  // difference of 0.55 is left out. Speed grows with distance, so both shots need the same time,
  // and the angles shrink to match.
  EXPECT_FLOAT_EQ(b->startDis, 2 * a->startDis);
  EXPECT_FLOAT_EQ(b->moveSpeed, 2 * a->moveSpeed);
  EXPECT_FLOAT_EQ(b->startAngle, a->startAngle / 2);
  EXPECT_FLOAT_EQ(b->maxChangeAngle, a->maxChangeAngle / 2);
}

TEST(Bullet, ArcLandsWhereTheTargetWasAndExplodes) {
  BulletWorld w;
  EnemyMove* runner = w.PlaceEnemy({50, 0.45f, 54});
  EnemyMove* bystander = w.PlaceEnemy({50.8f, 0.45f, 54});
  EnemyMove* outside = w.PlaceEnemy({52.5f, 0.45f, 54});
  // The blast has radius 1 around the runner's old place: the bystander is 0.8 away and is hit,
  // the third enemy is 2.5 away and is not.
  w.Fire("curve", {50, 1.0f, 50}, runner->gameObject(), 10, 1.0f);
  runner->transform().SetPosition({45, 0.45f, 45});  // moves away at once
  w.Seconds(3.0);
  EXPECT_EQ(runner->health, 1000);
  EXPECT_EQ(bystander->health, 990);
  EXPECT_EQ(outside->health, 1000);
}

TEST(Bullet, ExplosionSkipsEffectsOnTheKilled) {
  BulletWorld w({{"A", TurretWorld::Still(5)}, {"B", TurretWorld::Still(1000)}});
  EnemyMove* weak = w.PlaceEnemy({50, 0.45f, 54}, 'A');
  EnemyMove* strong = w.PlaceEnemy({50.5f, 0.45f, 54}, 'B');
  Bullet* b = w.Fire("curveAll", {50, 1.0f, 50}, weak->gameObject(), 10, 1.0f, 3.0f);
  // Waiting only until the shot is switched off lets the statuses be read before they run out.
  for (int f = 0; f < 90 && b->gameObject()->ActiveSelf(); ++f) w.Frames(1);
  ASSERT_TRUE(weak->isDead);
  // The weak enemy has 5 health and dies from the 10 damage, which is dealt before any status is
  // given. The single stun marker below therefore belongs to the survivor.
  EXPECT_FALSE(weak->isSlow || weak->isStun || weak->isPoison);
  EXPECT_EQ(strong->health, 990);
  // An explosion may bring every kind at once.
  EXPECT_TRUE(strong->isSlow);
  EXPECT_TRUE(strong->isStun);
  EXPECT_TRUE(strong->isPoison);
  EXPECT_EQ(BulletWorld::Effects("HES"), 1);
}

TEST(Bullet, LineShotHitsEveryListedEntryOnce) {
  BulletWorld w;
  EnemyMove* a = w.PlaceEnemy({50, 0.45f, 52});
  EnemyMove* b = w.PlaceEnemy({50, 0.45f, 54});
  EnemyMove* off = w.PlaceEnemy({50, 0.45f, 55});  // on the line, not on the list
  auto list = std::make_shared<PenetrationList>();
  list->push_back(a->gameObject());
  list->push_back(b->gameObject());
  // Two entries mean two hits: 1000 - 2 x 10 = 980.
  list->push_back(a->gameObject());  // stands where two boxes overlap
  SceneObject* end = w.scene.CreateObject("end");
  end->transform.SetPosition({50, 0.45f, 57});
  // Fire is not used here because it aims with Seek at one target, while a line shot takes an end
  // point and a list.
  Bullet* shot = ObjectPooler::SpawnFromPool<Bullet>("line", {50, 0.45f, 50});
  shot->damage = 10;
  shot->SetTypeAndRate(1, 5);
  shot->PenetrationSeek(&end->transform, list);
  w.Seconds(0.8);
  EXPECT_EQ(a->health, 980);
  EXPECT_EQ(b->health, 990);
  EXPECT_EQ(off->health, 1000);
  EXPECT_TRUE(list->empty());  // the turret's own list, emptied by the hits
  EXPECT_FALSE(shot->gameObject()->ActiveSelf());
}

}  // namespace
