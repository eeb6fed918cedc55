/*
 * Checks a turret from its placing to its removal: damage and fire rate, the choice of targets,
 * the timing of shots and the turning of the gun. During a wave a turret searches the boxes around
 * its check points, keeps what it found, and fires when its countdown has run out. The tests wait
 * 0.15 seconds for the search, then often set the countdown to 0 to force a shot in the next
 * frame. Changes to levels in gm reach a standing turret only through its Adjust methods, which
 * the tests call themselves.
 */
#include <gtest/gtest.h>

#include "fixtures/turret_world.h"

namespace {

// Lifts a point on the ground to the height at which the enemies stand.
const glm::vec3 kUp(0, 0.45f, 0);

TEST(Turret, StartRegistersAndRemovalGivesBack) {
  TurretWorld w;
  int supply = w.gm->supply;
  Turret* t = w.PlaceTurret({.tune = [](Turret& t) {
    t.upgradeType = 2;
    t.needTurn = true;
  }});
  // Entered by hand so that the test can see the removal take it out again.
  w.gm->peneTurret.push_back(t->gameObject());
  EXPECT_EQ(w.gm->supply, supply + 1);
  EXPECT_EQ(w.gm->GetUpgTypeTurretCount(2), 1);
  EXPECT_EQ(t->turretIndex, 3);
  EXPECT_TRUE(t->normalState->ActiveSelf());
  w.scene.Destroy(t->gameObject());
  // The removal gives back supply, type count and list entry by the end of this frame.
  w.Frames(1);
  EXPECT_EQ(w.gm->supply, supply);
  EXPECT_EQ(w.gm->GetUpgTypeTurretCount(2), 0);
  EXPECT_TRUE(w.gm->peneTurret.empty());
}

TEST(Turret, DamageCombinesLabAndUpgrade) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({.startDamage = 10});
  EXPECT_EQ(t->damage, 10);
  t->LabCountChange(true, 1.5f);
  EXPECT_EQ(t->damage, 15);
  EXPECT_TRUE(t->damageUpState->ActiveSelf());
  EXPECT_FALSE(t->normalState->ActiveSelf());
  // Writing the level directly spends no gold and tells no turret, hence the call that follows.
  w.gm->damageUpgradeIndex[0] = 3;
  t->AdjustDamageUpg();
  // The upgrade is added to the lab factor, not multiplied with it; that would give 1.5 x 1.3 x 10
  // = 19.5.
  EXPECT_EQ(t->damage, 18);  // (1.5 + 3 x 0.1) x 10
  // The lab goes: the factor stays, the look goes back to normal.
  t->LabCountChange(false, 1.5f);
  EXPECT_EQ(t->damage, 18);
  EXPECT_TRUE(t->normalState->ActiveSelf());
  EXPECT_FALSE(t->damageUpState->ActiveSelf());
  EXPECT_FALSE(t->inLabState);
}

TEST(Turret, HighestLabRateWinsInAnyOrder) {
  // Both orders must give 10 x 1.5 = 15: a lower rate that comes later does not replace a higher
  // one, and the two do not add up.
  for (auto rates : std::vector<std::pair<float, float>>{{1.2f, 1.5f}, {1.5f, 1.2f}}) {
    TurretWorld w;
    Turret* t = w.PlaceTurret({.startDamage = 10});
    t->LabCountChange(true, rates.first);
    t->LabCountChange(true, rates.second);
    EXPECT_EQ(t->damage, 15);
    EXPECT_EQ(t->labCount, 2);
  }
}

TEST(Turret, LooksFollowNeighbourCounts) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({});
  // The look depends on which kinds of neighbour are present: one kind shows its own look, both
  // together show a third one in place of the first.
  t->ArmoryCountChange(true, 1.2f);
  EXPECT_TRUE(t->fireRateUpState->ActiveSelf());
  EXPECT_TRUE(t->inArmoryState);
  t->LabCountChange(true, 1.2f);
  EXPECT_TRUE(t->bothUpState->ActiveSelf());
  EXPECT_FALSE(t->fireRateUpState->ActiveSelf());
  EXPECT_TRUE(t->inLabState && t->inArmoryState);
}

TEST(Turret, FireRateChangesRestartTheCountdown) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({.startFireRate = 2});
  // Five frames use up 0.17 of the 0.5 seconds, so a restart can be told from a countdown that
  // simply went on.
  w.Frames(5);
  EXPECT_LT(t->fireCountdown, 0.5f);
  t->SetOverHeat(true);
  EXPECT_FLOAT_EQ(t->fireRate, 4);
  EXPECT_FLOAT_EQ(t->fireCountdown, 0.25f);
  w.gm->fireRateUpgradeIndex[0] = 5;
  t->AdjustFireRateUpg();
  EXPECT_FLOAT_EQ(t->fireRate, 6);  // 2 x 1.5, doubled
  t->SetOverHeat(false);
  EXPECT_FLOAT_EQ(t->fireRate, 3);
  // Leaving the overheat restarts the countdown as well, at the full interval of the slower rate.
  EXPECT_FLOAT_EQ(t->fireCountdown, 1.0f / 3);
}

TEST(Turret, CountdownRunsOnlyDuringWavesOnPlaySpeedTime) {
  TurretWorld w;
  w.gm->waveIsStart = false;
  Turret* t = w.PlaceTurret({.startFireRate = 1});
  w.Frames(15);
  EXPECT_FLOAT_EQ(t->fireCountdown, 1.0f);
  w.gm->waveIsStart = true;
  w.Frames(3);
  // Three frames are 0.1 seconds at 1x. At 4x they take 0.4, so the last check goes from 0.9 to
  // 0.5.
  EXPECT_NEAR(t->fireCountdown, 0.9f, 1e-4f);
  w.gm->waveIsStart = false;  // kept into the next wave
  w.Frames(10);
  EXPECT_NEAR(t->fireCountdown, 0.9f, 1e-4f);
  w.gm->waveIsStart = true;
  w.gm->playSpeed = 4;
  w.Frames(3);
  EXPECT_NEAR(t->fireCountdown, 0.5f, 1e-4f);
}

TEST(Turret, SingleTargetIsTheNearestFirstFound) {
  struct Case {
    const char* name;
    glm::vec3 firstSpawned, secondSpawned;
    int expected;  // which of the two
  };
  for (const Case& c : std::vector<Case>{
           {"a tie goes to the earlier check box", {50, 0.45f, 49}, {50, 0.45f, 51}, 1},
           {"a strictly nearer one wins", {50, 0.45f, 49.3f}, {50, 0.45f, 51}, 0},
       }) {
    TurretWorld w;
    Turret* t = w.PlaceTurret({.checkPoints = {{0, 0, 1}, {0, 0, -1}}});
    EnemyMove* a = w.PlaceEnemy(c.firstSpawned);
    EnemyMove* b = w.PlaceEnemy(c.secondSpawned);
    w.Seconds(0.15);
    EXPECT_EQ(t->target.Get(), (c.expected == 0 ? a : b)->gameObject()) << c.name;
  }
}

TEST(Turret, TargetsStayBetweenWavesAndClearWhenNoneAreFound) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({});
  EnemyMove* e = w.PlaceEnemy(glm::vec3(50, 0, 51) + kUp);
  w.Seconds(0.15);
  ASSERT_EQ(t->target.Get(), e->gameObject());
  w.gm->waveIsStart = false;
  // The enemy is now far outside the boxes, but no search runs between waves, so the old target
  // stays.
  e->transform().SetPosition(glm::vec3(10, 0.45f, 10));
  w.Seconds(0.3);
  EXPECT_EQ(t->target.Get(), e->gameObject());
  w.gm->waveIsStart = true;
  // The first search of the new wave finds nobody and clears the target.
  w.Seconds(0.15);
  EXPECT_FALSE(t->target);
}

TEST(Turret, MultiTargetTakesTheFirstFound) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({.checkPoints = {{0, 0, 1}, {0, 0, 2}},
                             .startFireRate = 0.5f,
                             .tune = [](Turret& t) { t.isMulty = true; }});
  std::vector<EnemyMove*> es;
  // The enemies at 51, 51.2 and 51.1 are in the first box and fill the three places in that order,
  // although 51.1 is nearer than 51.2. Those at 52 and 52.2 spawned earlier or in between but are
  // left out.
  for (float z : {52.f, 51.f, 52.2f, 51.2f, 51.1f}) es.push_back(w.PlaceEnemy({50, 0.45f, z}));
  w.Seconds(0.15);
  // Box 1 first (spawn order inside it), then box 2.
  ASSERT_EQ(t->multyTarget.size(), 3u);
  EXPECT_EQ(t->multyTarget[0].Get(), es[1]->gameObject());
  EXPECT_EQ(t->multyTarget[1].Get(), es[3]->gameObject());
  EXPECT_EQ(t->multyTarget[2].Get(), es[4]->gameObject());
  EXPECT_EQ(t->target.Get(), es[1]->gameObject());
  // At 0.5 shots a second the first shot would be due only after 2 seconds.
  t->fireCountdown = 0;
  w.Frames(1);
  EXPECT_EQ(w.Bullets(), 3);
}

TEST(Turret, AllTargetsCountsOverlapsTwice) {
  TurretWorld w;
  // Two boxes that overlap around z = 51.5.
  Turret* t = w.PlaceTurret({.checkPoints = {{0, 0, 1}, {0, 0, 1.8f}},
                             .startFireRate = 0.5f,
                             .tune = [](Turret& t) { t.isAllTarget = true; }});
  w.PlaceEnemy({50, 0.45f, 51.4f});
  w.Seconds(0.15);
  // The boxes are centred on z = 51 and z = 51.8, and the enemy at 51.4 lies in both. It is listed
  // once for each box and so draws two shots.
  ASSERT_EQ(t->allTargetList.size(), 2u);
  t->fireCountdown = 0;
  w.Frames(1);
  EXPECT_EQ(w.Bullets(), 2);
}

TEST(Turret, AutoBurstIsCrowdedIntoTheIntervalStart) {
  // Interval 2 s. The first wait reads the spent countdown and ends at the
  // next frame; later waits are countdown / 15 game seconds, read as the
  // countdown runs down (faster at 4x), never scaled by play speed itself.
  for (auto [speed, expected] : std::vector<std::pair<float, std::vector<int>>>{{1.0f, {1, 5, 9}}, {4.0f, {1, 5, 8}}}) {
    TurretWorld w;
    Turret* t = w.PlaceTurret({.firePoints = 3, .startFireRate = 0.5f, .tune = [](Turret& t) { t.isAuto = true; }});
    EXPECT_EQ(t->oneCycleCount, 3);
    w.gm->playSpeed = speed;
    w.PlaceEnemy(glm::vec3(50, 0, 53) + kUp);
    // Moves the check point out to the enemy, three units away, so that the search finds it there.
    t->caTrans[0]->transform.SetLocalPosition(glm::vec3(0, 0, 3));
    w.Seconds(0.15);
    t->fireCountdown = 0;
    std::vector<int> frames;
    std::vector<float> originX;
    for (int f = 0; f < 14; ++f) {  // the next burst is due 15 frames on at 4x
      w.Frames(1);
      // A projectile spawned this frame still stands on its fire point.
      for (SceneObject* b : ObjectPooler::GetAllPools("arrow"))
        if (b->ActiveSelf() && b->transform.Position().z == 50.0f) {
          frames.push_back(f);
          originX.push_back(b->transform.Position().x);
        }
    }
    // At 1x the waits are about 1.97 / 15 and 1.83 / 15 seconds, four frames each. At 4x the
    // countdown is down to 1.33 after the second shot, and 1.33 / 15 = 0.09 seconds takes three
    // frames.
    EXPECT_EQ(frames, expected) << "speed " << speed;
    ASSERT_EQ(originX.size(), 3u);
    // The three fire points are used in order and lie 0.2 apart.
    EXPECT_FLOAT_EQ(originX[0], 50.0f);
    EXPECT_FLOAT_EQ(originX[1], 50.2f);
    EXPECT_FLOAT_EQ(originX[2], 50.4f);
  }
}

TEST(Turret, PercentDamageIgnoresItsDamageNumber) {
  TurretWorld w({{"arrow", {}}}, {{"A", TurretWorld::Still(1000)}});
  Turret* t = w.PlaceTurret({.startDamage = 300, .tune = [](Turret& t) { t.percentDamage = true; }});
  EXPECT_EQ(t->SetTypeToInt(), 2);
  EnemyMove* e = w.PlaceEnemy(glm::vec3(50, 0, 51) + kUp);
  w.Seconds(0.15);
  t->fireCountdown = 0;
  w.Seconds(0.3);
  // The hit takes 5 percent of 1000, which is 50. The damage number of 300 would have left 700.
  EXPECT_EQ(e->health, 950);
}

TEST(Turret, DamageTypeFlags) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({});
  EXPECT_EQ(t->SetTypeToInt(), 0);
  t->percentDamage = true;
  EXPECT_EQ(t->SetTypeToInt(), 2);
  // With both flags set, ignoring armor wins over percent damage.
  t->ignoreArmor = true;
  EXPECT_EQ(t->SetTypeToInt(), 1);
}

TEST(Turret, GunTurnsOnlyJustBeforeAShot) {
  TurretWorld w;
  Turret* t = w.PlaceTurret({.checkPoints = {{1, 0, 0}}, .startFireRate = 0.5f, .tune = [](Turret& t) {
    // Fast enough to finish the quarter turn within the one frame checked below.
    t.turnSpeed = 1000;
  }});
  SceneObject* gun = w.scene.CreateObject("gun", t->gameObject());
  t->partToRotate = gun;
  w.PlaceEnemy(glm::vec3(51, 0, 50) + kUp);
  w.Seconds(0.15);
  t->fireCountdown = 1.0f;
  w.Frames(3);
  // With about 0.9 seconds left the gun has not moved, although a target is known.
  EXPECT_NEAR(Transform::ToEuler(gun->transform.Rotation()).y, 0.0f, 1e-3f);
  t->fireCountdown = 0.15f;
  w.Frames(1);
  glm::vec3 e = Transform::ToEuler(gun->transform.Rotation());
  EXPECT_NEAR(e.y, 90.0f, 1e-2f);
  // Only the turn around the vertical axis follows the target; the gun does not tilt.
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
}

}  // namespace
