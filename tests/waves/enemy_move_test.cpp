/*
 * Drives single enemies through a small simulated board and checks how level, damage, slow, stun,
 * poison, death and reaching the base change them and the shared game state. Tests lay a straight
 * road, spawn an enemy at its far end, call its effect methods directly, then advance simulated
 * time and read its public fields. Gold, health, kill count and the live enemy list belong to the
 * board's controllers, so each case builds a fresh board. Setting isMakeState stands for a wave
 * still spawning, which keeps the loss of the last enemy from ending the wave.
 */
#include <gtest/gtest.h>

#include "combat/turret.h"
#include "fixtures/combat_world.h"
#include "platform/image.h"
#include "waves/health_slider.h"

namespace {

// A level-0 board with a straight road of `length` tiles beyond the start.
struct Road0 : CombatWorld {
  // The start tile is a waypoint too, so a `length` of 4 gives indices 0 to 4 and enemies enter at
  // index 4. The tiles must be laid before StartPaths, because the walk follows what is on the
  // board by then.
  explicit Road0(std::map<std::string, EnemyStats> kinds = {{"A", {}}}, int length = 4, int lod = 0)
      : CombatWorld(std::move(kinds)) {
    for (int z = 1; z <= length; ++z) Road(mid, mid + z, 1);
    StartPaths(lod);
  }
};

TEST(EnemyMove, StatsScaleWithLevel) {
  struct Case {
    int lod, startHealth, armor, recovery;
    int health, inGameArmor, inGameHR;
  };
  // Armour and recovery gain 10 per level here: 5 and 1 become 15 and 11 at level 1. Health is
  // scaled instead and cut to a whole number: 10 gives 15 at level 2.
  for (const Case& c : std::vector<Case>{{0, 10, 5, 1, 10, 5, 1}, {1, 7, 5, 1, 8, 15, 11}, {2, 10, 0, 0, 15, 20, 20}}) {
    EnemyStats s;
    s.startHealth = c.startHealth;
    s.armor = c.armor;
    s.healthRecovery = c.recovery;
    Road0 w({{"A", s}}, 4, c.lod);
    EnemyMove* e = w.Spawn('A');
    EXPECT_EQ(e->adjustLodMaxHealth, c.health) << "level " << c.lod;
    EXPECT_EQ(e->health, c.health);
    EXPECT_EQ(e->inGameArmor, c.inGameArmor);
    EXPECT_EQ(e->inGameHR, c.inGameHR);
    EXPECT_EQ(e->GetALMHealth(), c.health);
  }
}

TEST(EnemyMove, DamageRules) {
  struct Case {
    const char* name;
    int armor, startHealth, damage, type, rate, lost;
  };
  // Type 0 is reduced by armour percent and truncated, but costs at least 1: 5 at armour 50 is
  // 2.5, so 2, and at armour 120 a hit of 50 still takes 1. Type 1 skips armour. Type 2 ignores
  // `damage` and takes `rate` percent of current health: 5% of 39 is 1.95, so 1.
  const std::vector<Case> cases = {
      {"armored hit below the floor costs 1", 50, 100, 3, 0, 0, 1},
      {"armored hit scales by armour", 50, 100, 5, 0, 0, 2},
      {"armour of 100 or more leaves 1", 120, 100, 50, 0, 0, 1},
      {"unarmoured hit", 0, 100, 7, 0, 0, 7},
      {"armour-piercing ignores armour", 50, 100, 7, 1, 0, 7},
      {"percent of current health truncates", 50, 39, 99, 2, 5, 1},
      {"percent of a big health", 0, 1000, 1, 2, 5, 50},
      {"unknown type does nothing", 0, 100, 9, 3, 0, 0},
  };
  for (const Case& c : cases) {
    EnemyStats s;
    s.armor = c.armor;
    s.startHealth = c.startHealth;
    Road0 w({{"A", s}});
    EnemyMove* e = w.Spawn('A');
    e->TakeDamage(c.damage, c.type, c.rate);
    EXPECT_EQ(c.startHealth - e->health, c.lost) << c.name;
    // The raw damage is stored for later poison ticks whatever the type, even for the unknown type
    // that costs no health.
    EXPECT_EQ(e->poisonDamage, c.damage) << c.name;
  }
}

TEST(EnemyMove, KillRewardsAndIgnoresLaterHits) {
  Road0 w;
  w.ws->isMakeState = true;  // keep the wave open
  // The drop roll lies in 0 to 99, so a rate of 100 makes the one gold certain.
  w.ws->getGoldRate = 100;
  int gold = w.gm->gold;
  EnemyMove* e = w.Spawn('A');
  Ref<SceneObject> obj(e->gameObject());
  e->TakeDamage(10, 1, 0);
  EXPECT_TRUE(e->isDead);
  EXPECT_FALSE(obj->ActiveSelf());  // back in the pool
  EXPECT_EQ(w.gm->killCount, 1);
  EXPECT_EQ(w.gm->gold, gold + 1);
  EXPECT_TRUE(w.ws->enemies.empty());
  // A second hit on a dead enemy must return early, or one kill would be counted and paid twice.
  e->TakeDamage(10, 1, 0);
  EXPECT_EQ(w.gm->killCount, 1);
}

TEST(EnemyMove, WalksTheRoadBackAndLeaks) {
  EnemyStats s;
  s.startMoveSpeed = 2;
  Road0 w({{"A", s}}, 4);
  w.gm->health = w.gm->maxHealth = 10;
  w.ws->isMakeState = true;
  EnemyMove* e = w.Spawn('A');
  EXPECT_EQ(e->transform().Position(), glm::vec3(50, 0.45f, 54));
  // Spawned on waypoint 4 at z 54, the enemy heads for the one before it, index 3, and counts down
  // towards the start tile at z 50.
  EXPECT_EQ(e->targetNum, 3);
  w.Seconds(1.0);
  EXPECT_NEAR(e->transform().Position().z, 52.0f, 0.1f);
  EXPECT_NEAR(e->transform().Position().x, 50.0f, 1e-4f);
  w.Seconds(1.2);  // 4 units at 2 per second
  EXPECT_TRUE(e->isDead);
  EXPECT_EQ(w.gm->health, 9);
  EXPECT_TRUE(w.ws->enemies.empty());
}

// A leak costs 1, a boss 5, and a final boss whose flag matches the level takes everything. The
// easy flag counts at level 0 and the normal flag at level 1, so a normal final boss at level 0
// costs only 5: 20 becomes 15.
TEST(EnemyMove, LeakCostByKind) {
  struct Case {
    const char* name;
    bool boss, easyFinal, normalFinal;
    int lod;
    int healthLeft;
  };
  for (const Case& c : std::vector<Case>{{"normal enemy", false, false, false, 0, 19},
                                         {"boss", true, false, false, 0, 15},
                                         {"final boss of another level", true, false, true, 0, 15},
                                         {"final boss of this level", true, true, false, 0, 0},
                                         {"final boss at its level", true, false, true, 1, 0}}) {
    EnemyStats s;
    s.startMoveSpeed = 20;
    s.isBossMob = c.boss;
    s.easyFinalBoss = c.easyFinal;
    s.normalFinalBoss = c.normalFinal;
    Road0 w({{"A", s}}, 2, c.lod);
    w.gm->health = w.gm->maxHealth = 20;
    w.ws->isMakeState = true;
    w.Spawn('A');
    w.Seconds(0.5);
    EXPECT_EQ(w.gm->health, c.healthLeft) << c.name;
  }
}

// The first slow fixes the speed, 2 x 0.5 = 1, until it runs out; a second one replaces only the
// remaining time, whether longer or shorter. The 30-tile road keeps the enemy from leaking
// meanwhile.
TEST(EnemyMove, SlowRefreshesTimeButKeepsFactor) {
  EnemyStats s;
  s.startMoveSpeed = 2;
  Road0 w({{"A", s}}, 30);
  EnemyMove* e = w.Spawn('A');
  e->TakeSlow(1.0f, 0.5f);
  EXPECT_FLOAT_EQ(e->moveSpeed, 1.0f);
  e->TakeSlow(3.0f, 0.1f);
  EXPECT_FLOAT_EQ(e->moveSpeed, 1.0f);
  EXPECT_FLOAT_EQ(e->slowTime, 3.0f);
  w.Seconds(2.0);
  EXPECT_TRUE(e->isSlow);
  w.Seconds(1.1);
  EXPECT_FALSE(e->isSlow);
  EXPECT_FLOAT_EQ(e->moveSpeed, 2.0f);
  // A later, shorter slow shortens the time left.
  e->TakeSlow(2.0f, 0.5f);
  e->TakeSlow(0.2f, 0.5f);
  w.Seconds(0.3);
  EXPECT_FALSE(e->isSlow);
}

TEST(EnemyMove, StunOverridesSlowAndBlocksNewStuns) {
  EnemyStats s;
  s.startMoveSpeed = 2;
  Road0 w({{"A", s}}, 30);
  EnemyMove* e = w.Spawn('A');
  e->TakeStun(1.0f);
  EXPECT_TRUE(e->isStun);
  // The immunity flag doubles as the guard against stacking, so it has to be cleared when the stun
  // ends or the enemy could not be stunned again.
  EXPECT_TRUE(e->immune_Stun);
  EXPECT_FLOAT_EQ(e->moveSpeed, 0);
  e->TakeSlow(5.0f, 0.5f);  // recorded, not applied
  EXPECT_FALSE(e->isSlow);
  EXPECT_FLOAT_EQ(e->slowTime, 5.0f);
  e->TakeStun(9.0f);  // ignored while stunned
  EXPECT_FLOAT_EQ(e->stunTime, 1.0f);
  glm::vec3 p = e->transform().Position();
  w.Seconds(0.9);
  EXPECT_EQ(e->transform().Position(), p);
  w.Seconds(0.2);
  EXPECT_FALSE(e->isStun);
  EXPECT_FALSE(e->immune_Stun);
  // Full speed returns although 5 seconds of slow were recorded during the stun: the stored time
  // alone does not start a slow.
  EXPECT_FLOAT_EQ(e->moveSpeed, 2.0f);
}

TEST(EnemyMove, BossEffectsLastAFifthOnPlaySpeedTime) {
  // A 2 second stun lasts 2 / 5 = 0.4 on a boss. That time runs at play speed, so at speed 4 it
  // passes in 0.4 / 4 = 0.1 simulated seconds. The checks sit 0.05 either side of the end.
  for (auto [speed, expected] : std::vector<std::pair<float, double>>{{1.0f, 0.4}, {4.0f, 0.1}}) {
    EnemyStats s;
    s.isBossMob = true;
    Road0 w({{"A", s}}, 30);
    w.gm->playSpeed = speed;
    EnemyMove* e = w.Spawn('A');
    e->TakeStun(2.0f);
    EXPECT_FLOAT_EQ(e->stunTime, 0.4f);
    w.Seconds(expected - 0.05);
    EXPECT_TRUE(e->isStun) << "speed " << speed;
    w.Seconds(0.1);
    EXPECT_FALSE(e->isStun) << "speed " << speed;
  }
}

TEST(EnemyMove, DeathClearsStunImmunityUnlessInnate) {
  for (bool innate : {false, true}) {
    EnemyStats s;
    // Stunning sets the same flag that an innate immunity uses, so death must restore the kind's
    // own value rather than simply clear it.
    s.immune_Stun = innate;
    Road0 w({{"A", s}}, 30);
    w.ws->isMakeState = true;
    EnemyMove* e = w.Spawn('A');
    e->TakeStun(5.0f);
    e->TakeDamage(100, 1, 0);
    EXPECT_EQ(e->immune_Stun, innate);
    // The same pooled object comes back clean.
    EnemyMove* again = w.Spawn('A');
    // The pool may hand out another instance first, so one more spawn is tried before the same
    // object is required.
    if (again != e) again = w.Spawn('A');
    ASSERT_EQ(again, e);
    EXPECT_FALSE(again->isDead);
    EXPECT_FALSE(again->isStun);
    EXPECT_EQ(again->health, 10);
    EXPECT_EQ(again->immune_Stun, innate);
  }
}

// Unlike a slow, a shorter poison leaves the longer time alone. Ticks come once a second and deal
// the raw 4: 98, 94, 90. The 2.5 seconds are over by the third second, so recovery adds 5 for 95,
// and two more steps stop at 100.
TEST(EnemyMove, PoisonTicksWithTheLastRawHit) {
  EnemyStats s;
  s.startHealth = 100;
  s.armor = 50;
  s.healthRecovery = 5;
  Road0 w({{"A", s}}, 30);
  EnemyMove* e = w.Spawn('A');
  e->TakePoison(2.5f);
  e->TakePoison(1.0f);  // shorter: does not shorten
  EXPECT_FLOAT_EQ(e->poisonTime, 2.5f);
  e->TakeDamage(4, 0, 0);  // armoured: loses 2, but ticks deal the raw 4
  EXPECT_EQ(e->health, 98);
  EXPECT_EQ(w.hp->hpBarList.size(), 1u);
  EXPECT_EQ(e->hs->hp->color, glm::vec4(0, 1, 0, 1));
  w.Seconds(1.0);
  EXPECT_EQ(e->health, 94);  // a tick, and no regeneration
  w.Seconds(1.0);
  EXPECT_EQ(e->health, 90);
  w.Seconds(1.0);  // poison over: regeneration again
  EXPECT_FALSE(e->isPoison);
  EXPECT_EQ(e->hs->hp->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(e->health, 95);
  w.Seconds(2.0);
  EXPECT_EQ(e->health, 100);  // clamped at the maximum
}

TEST(EnemyMove, PoisonCanKill) {
  Road0 w({{"A", {}}}, 30);
  w.ws->isMakeState = true;
  EnemyMove* e = w.Spawn('A');
  // The hit leaves 4 of 10 health and sets the tick to 6, so the first tick at one second is
  // enough to kill and must count as a normal kill.
  e->TakeDamage(6, 1, 0);
  e->TakePoison(5.0f);
  w.Seconds(1.05);
  EXPECT_TRUE(e->isDead);
  EXPECT_EQ(w.gm->killCount, 1);
}

TEST(EnemyMove, ImmunitiesIgnoreEffects) {
  EnemyStats s;
  s.immune_Slow = s.immune_Poison = true;
  Road0 w({{"A", s}}, 30);
  EnemyMove* e = w.Spawn('A');
  e->TakeSlow(1.0f, 0.5f);
  e->TakePoison(1.0f);
  EXPECT_FALSE(e->isSlow);
  EXPECT_FALSE(e->isPoison);
}

// What the balance ledger is told: damage goes to the hitter; a slow or stun
// laid by another turret earns it the share of that damage its hold bought;
// poison ticks go to the poisoner.
TEST(EnemyMove, CreditsHitsHoldsAndPoison) {
  EnemyStats s;
  s.startHealth = 1000;
  Road0 w({{"A", s}}, 30);
  auto turret = [&](const char* name) { return w.scene.CreateObject(name)->AddComponent<Turret>(); };
  Turret* frost = turret("frost");
  Turret* coil = turret("coil");
  Turret* arrow = turret("arrow");
  EnemyMove* e = w.Spawn('A');
  auto hit = [&](Turret* by, int damage) {
    // The hitter has to be set before the damage call. It also stays set afterwards, which is how
    // the following TakeSlow, TakeStun or TakePoison knows whose effect it is.
    e->lastHitBy = by->gameObject();
    e->TakeDamage(damage, 1, 0);
  };
  hit(arrow, 100);  // nothing holds it yet
  hit(frost, 10);
  e->TakeSlow(5.0f, 0.5f);
  hit(frost, 10);   // its own hit under its own slow earns no share
  hit(arrow, 100);  // at half speed: half of it is the slow's
  EXPECT_EQ(arrow->damageDealt, 200);
  EXPECT_EQ(frost->damageDealt, 20);
  EXPECT_DOUBLE_EQ(frost->heldDamage, 50);
  // At half speed, half of this 10 goes to the slow's owner, raising its share from 50 to 55. The
  // later 40 under the stun adds nothing to it.
  hit(coil, 10);
  e->TakeStun(1.0f);
  hit(arrow, 40);  // stood still: all of it is the stun's
  EXPECT_DOUBLE_EQ(coil->heldDamage, 40);
  EXPECT_DOUBLE_EQ(frost->heldDamage, 55);  // the coil's hit came under the slow; the stun's time is not the slow's
  w.Seconds(1.5);  // stun and slow over
  e->lastHitBy = coil->gameObject();
  e->TakePoison(5.0f);
  hit(arrow, 30);  // the last raw hit sets the tick, the poison is still the coil's
  // Both totals are read after the 30 damage hit, so the differences below show the poison tick
  // alone.
  long arrowBefore = arrow->damageDealt, coilBefore = coil->damageDealt;
  w.Seconds(1.0);
  EXPECT_EQ(coil->damageDealt, coilBefore + 30);
  EXPECT_EQ(arrow->damageDealt, arrowBefore);
}

}  // namespace
