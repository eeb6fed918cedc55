/*
 * Runs one pooled enemy from spawn to removal. EnemyAwakeSetting starts a life, Update walks it
 * down its road's waypoints, and coroutines handle regeneration, poison ticks, effect timers and
 * bobbing. Hits enter through TakeDamage, which may end in Die; reaching the last waypoint ends in
 * ReachStart instead. Both deactivate the object, and OnDisable then stops the coroutines and
 * returns it to the pool. lastHitBy must be set before a hit or effect is applied, since the
 * credit is read from it.
 */
#include "waves/enemy_move.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/build_manager.h"
#include "combat/hit_effect.h"
#include "combat/turret.h"
#include "core/instances.h"
#include "platform/time.h"
#include "pools/enemy_object_pooler.h"
#include "waves/health_slider.h"
#include "waves/wave_spawner.h"

namespace {
// Status effects on a boss last a fifth as long.
constexpr float kBossEffectFactor = 0.2f;
}  // namespace

float EnemyMove::PlaySpeed() const { return GM() ? GM()->GetPlaySpeed() : 1.0f; }

// ------------------------------------------------------------- spawning ----

// A pooled clone is deactivated once before its first spawn, and that
// clean-up clears stun immunity; a stun-immune template is recorded here,
// before it, so the clone keeps its immunity.
void EnemyMove::Awake() {
  if (immune_Stun) startImmuneStunTrue = true;
}

void EnemyMove::EnemyAwakeSetting(int road) {
  isSpecialMode = GM() && GM()->GetIsSpecialMode();
  SceneObject* shown = (isSpecialMode ? specialRoundObj : normalRoundObj).Get();
  if (shown) shown->SetActive(true);
  // Remembered so that OnDisable hides the same visual, and so that JumpCo and EnemyObjPos can
  // follow it.
  enemyObject = shown;

  isGameStarted = true;
  // OnDisable stops the effect coroutines before they can clear their flags, so a reused enemy may
  // still carry them from its last life.
  isDead = isSlow = isStun = isPoison = false;
  lastHitBy = slowedBy = stunnedBy = poisonedBy = {};
  if (immune_Stun) startImmuneStunTrue = true;

  roadNum = road;
  // Armor, recovery and maximum health are fixed here for the whole life; a later difficulty
  // change does not reach an enemy already walking.
  inGameArmor = GetArmor();
  inGameHR = GetRecovery();
  adjustLodMaxHealth = GetALMHealth();
  health = adjustLodMaxHealth;
  moveSpeed = startMoveSpeed;

  if (jumpObj) StartRoutine(JumpCo());
  StartRoutine(HealthCo());
}

// Scales by a percentage and drops the fraction: startHealth 15 at rate 150 gives 2250 / 100 = 22.
// The 64-bit product keeps a large health from overflowing before the division.
int EnemyMove::GetALMHealth() const {
  int rate = GM() ? GM()->GetLodHPRate() : 100;
  return static_cast<int>(static_cast<int64_t>(startHealth) * rate / 100);
}

int EnemyMove::GetArmor() const { return armor + (GM() ? GM()->GetLodArmorAndRecovery() : 0); }

int EnemyMove::GetRecovery() const { return healthRecovery + (GM() ? GM()->GetLodArmorAndRecovery() : 0); }

void EnemyMove::GetTarget(Transform* t, int num) {
  target = t ? t->Owner() : nullptr;
  targetNum = num;
  if (!t) return;
  targetPos = t->Position() + glm::vec3(0, enemyHeight, 0);
  glm::vec3 d = targetPos - transform().Position();
  float len = glm::length(d);
  // Already standing on the point, there is no direction to normalize; a zero dir avoids dividing
  // by zero.
  dir = len <= 1e-5f ? glm::vec3(0) : d / len;
  // Face the way it walks, turning about the vertical axis only.
  if (std::abs(dir.x) > 1e-6f || std::abs(dir.z) > 1e-6f) {
    // The x, z argument order makes +z yaw 0 and +x yaw 90. A purely vertical dir has no heading,
    // so the old rotation stays.
    float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    transform().SetRotation(Transform::Euler(glm::vec3(0, yaw, 0)));
  }
}

// Looks the waypoint up by roadNum, so EnemyAwakeSetting has to run first.
void EnemyMove::SetNextTarget(int num) {
  WaveSpawner* ws = WaveSpawner::Inst;
  GetTarget(ws ? ws->GetTarget(roadNum, num) : nullptr, num);
}

void EnemyMove::SetSlider(SceneObject* bar) {
  healthSlider = bar;
  hs = bar ? bar->GetComponent<HealthSlider>() : nullptr;
  if (HealthSlider* s = hs.Get()) s->StartSet(isBossMob);
}

// -------------------------------------------------------------- walking ----

void EnemyMove::Update() {
  if (!isGameStarted) return;
  GameManager* gm = GM();
  if (!gm || !gm->gameStart) {
    // With no running game the enemy leaves play through OnDisable alone: no drop, no kill
    // counted, no health lost.
    gameObject()->SetActive(false);
    return;
  }
  if (gm->GetIsGoMenu()) return;

  float travel = moveSpeed * gm->GetPlaySpeed() * Time::DeltaTime();
  transform().Translate(dir * travel, true);
  // The step is already taken, so a point overshot by less than one step still counts as reached.
  // With travel 0.2 and 0.15 to go, the enemy ends 0.05 past it and turns to the next. Indices
  // count down, and going below 0 means the road is finished.
  if (isDead || glm::distance(transform().Position(), targetPos) > travel) return;
  targetNum -= 1;
  if (targetNum >= 0)
    SetNextTarget(targetNum);
  else
    ReachStart();
}

// Through to the base: costs health and leaves play.
void EnemyMove::ReachStart() {
  // Set first so that a hit arriving from here on is ignored by TakeDamage and cannot also pay out
  // a kill.
  isDead = true;
  if (BuildManager::Inst) BuildManager::Inst->CamShake();
  GameManager* gm = GM();
  if (gm) {
    int lod = gm->GetLodIndex();
    // A boss flagged final for the current difficulty takes all remaining health; other bosses
    // cost 5 and ordinary enemies 1. The final flags count only together with isBossMob.
    bool finalBoss = (lod == 0 && easyFinalBoss) || (lod == 1 && normalFinalBoss) || (lod == 2 && hardFinalBoss);
    int change = !isBossMob ? -1 : finalBoss ? -gm->health : -5;
    gm->HealthTextChange(change);
  }
  if (WaveSpawner* ws = WaveSpawner::Inst) ws->RemoveEnemyList(gameObject(), healthSlider.Get());
  gameObject()->SetActive(false);
}

// --------------------------------------------------------------- damage ----

void EnemyMove::TakeDamage(int dmg, int type, int type2Rate) {
  if (isDead) return;
  int before = health;
  int goldBefore = GM() ? GM()->gold : 0;
  // Every hit, whatever its type, sets the strength of later poison ticks, including those of a
  // poison already running.
  poisonDamage = dmg;
  if (type == 0) {
    int64_t p = static_cast<int64_t>(dmg) * (100 - inGameArmor);
    // Armor is a percentage taken off: 50 damage against 30 armor gives p = 3500, so 35. Anything
    // under 2 whole points becomes 1, so armor of 100 or more still lets 1 through.
    health -= p >= 200 ? static_cast<int>(p / 100) : 1;
  } else if (type == 1) {
    health -= dmg;
  } else if (type == 2) {
    // Takes a share of current health, not of the maximum: 80 health at rate 25 loses 20. Below
    // rate 100 it cannot kill by itself.
    health -= static_cast<int>(static_cast<int64_t>(health) * type2Rate / 100);
  }
  UpdateBar();
  if (health <= 0) Die();
  // Comes after Die because the kill and its gold show only in isDead and the changed gold total.
  // OnDisable leaves the stun, slow and speed fields as they were, so the hold can still be read.
  CreditHit(before, goldBefore, lastHitBy);
}

// Books the health lost since `before` (and a kill with its gold drop) to
// the turret `by`. While a stun or slow holds the enemy, the turret that laid
// it is owed the share of that damage its hold bought: the enemy stays in
// reach 1 / (speed left) times as long, so the share is 1 - speed left (all
// of it in a stun). Only counts: nothing here changes play.
void EnemyMove::CreditHit(int before, int goldBefore, const Ref<SceneObject>& by) {
  SceneObject* o = by.Get();
  Turret* t = o ? o->GetComponent<Turret>() : nullptr;
  if (!t) return;
  // Overkill is not counted: a hit from 10 health to -5 books 10.
  int dealt = std::max(0, before - std::max(health, 0));
  t->damageDealt += dealt;
  // A stun outranks a slow. A turret gets no held share for its own hits, as it already has the
  // full damage. At speed 1.5 of 2, another turret's 40 damage earns the holder 40 * 0.25 = 10.
  SceneObject* h = (isStun ? stunnedBy : isSlow ? slowedBy : Ref<SceneObject>{}).Get();
  Turret* holder = h && h != o ? h->GetComponent<Turret>() : nullptr;
  if (holder && startMoveSpeed > 0) holder->heldDamage += dealt * std::clamp(1.0 - moveSpeed / startMoveSpeed, 0.0, 1.0);
  if (!isDead) return;
  t->kills += 1;
  if (GM()) t->killGold += std::max(0, GM()->gold - goldBefore);
}

void EnemyMove::UpdateBar() {
  HealthSlider* s = hs.Get();
  if (!s) return;
  float rate = adjustLodMaxHealth > 0 ? static_cast<float>(health) / static_cast<float>(adjustLodMaxHealth) : 0.0f;
  s->ChangeHp(std::max(rate, 0.0f));
}

// Does not check isDead itself; callers do, or the drop and kill would count twice. Deactivation
// comes last because it runs OnDisable, which hands the object back to the pool.
void EnemyMove::Die() {
  isDead = true;
  WaveSpawner* ws = WaveSpawner::Inst;
  if (ws) ws->RemoveEnemyList(gameObject(), healthSlider.Get());
  if (ws) {
    if (isSpecialMode)
      ws->GetGem(gameObject());
    else
      ws->GetGold(gameObject());
  }
  if (GameManager* gm = GM()) {
    gm->killCount += 1;
    gm->AddAchieveValue(0);
  }
  gameObject()->SetActive(false);
}

// Ticks after each one-second wait. Poison replaces regeneration and ignores armor; a stun without
// poison only suspends regeneration.
TimedRoutine EnemyMove::HealthCo() {
  while (true) {
    co_await WaitForSeconds(1);
    if (isPoison) {
      int before = health;
      int goldBefore = GM() ? GM()->gold : 0;
      health -= poisonDamage;
      if (health <= 0 && !isDead) {
        UpdateBar();
        Die();
        CreditHit(before, goldBefore, poisonedBy);
        co_return;
      }
      CreditHit(before, goldBefore, poisonedBy);
    } else {
      if (!isStun) health += inGameHR;
      // Regeneration stops at the spawn-time maximum: 95 of 100 with recovery 8 ends at 100.
      health = std::min(health, adjustLodMaxHealth);
    }
    UpdateBar();
  }
}

// ------------------------------------------------------- status effects ----

void EnemyMove::TakeSlow(float t, float slowRate) {
  if (immune_Slow) return;
  slowedBy = lastHitBy;
  // A new slow overwrites the remaining time, even with a shorter one; on a boss 5 seconds become
  // 1. If a slow is already running, its original slowRate stays in force.
  slowTime = isBossMob ? t * kBossEffectFactor : t;
  if (isSlow || isStun) return;
  isSlow = true;
  moveSpeed = startMoveSpeed * slowRate;
  // A killing hit has already deactivated the enemy, so no timer is started; the next spawn clears
  // the flag and restores the speed.
  if (gameObject()->ActiveInHierarchy()) StartRoutine(SlowCo());
}

TimedRoutine EnemyMove::SlowCo() {
  while (true) {
    co_await NextFrame();
    // Counts game time, so at play speed 2 a one-second slow lasts half a second. The field is
    // read anew each frame, which lets TakeSlow extend a running timer.
    slowTime -= PlaySpeed() * Time::DeltaTime();
    if (slowTime <= 0) break;
  }
  isSlow = false;
  moveSpeed = startMoveSpeed;
}

void EnemyMove::TakeStun(float t) {
  if (immune_Stun) return;
  stunnedBy = lastHitBy;
  stunTime = isBossMob ? t * kBossEffectFactor : t;
  if (isStun) return;
  isStun = true;
  moveSpeed = 0;
  if (gameObject()->ActiveInHierarchy()) {
    // Immunity lasts as long as the stun, so further stuns are turned away instead of prolonging
    // it. It is set only along with StunCo, which lifts it again.
    immune_Stun = true;
    StartRoutine(StunCo());
  }
}

TimedRoutine EnemyMove::StunCo() {
  while (true) {
    co_await NextFrame();
    stunTime -= PlaySpeed() * Time::DeltaTime();
    if (stunTime <= 0) break;
  }
  // Cannot strip a template's own immunity, because TakeStun rejects such enemies before this
  // routine starts.
  immune_Stun = false;
  isStun = false;
  moveSpeed = startMoveSpeed;
}

void EnemyMove::TakePoison(float t) {
  if (immune_Poison) return;
  poisonedBy = lastHitBy;
  // Unlike a slow, a shorter poison never cuts a longer one: with 3 seconds left, a new 2-second
  // dose leaves 3. The ticks are still credited to the newer turret.
  poisonTime = std::max(poisonTime, isBossMob ? t * kBossEffectFactor : t);
  if (isPoison) return;
  isPoison = true;
  if (gameObject()->ActiveInHierarchy()) StartRoutine(PoisonCo());
}

TimedRoutine EnemyMove::PoisonCo() {
  if (HealthSlider* s = hs.Get()) s->ChangeColor(true);
  while (true) {
    co_await NextFrame();
    poisonTime -= PlaySpeed() * Time::DeltaTime();
    if (poisonTime <= 0) break;
  }
  isPoison = false;
  if (HealthSlider* s = hs.Get()) s->ChangeColor(false);
}

void EnemyMove::SetStunEffect(SceneObject* se) {
  if (stunEffect.Get() != se) HideStunEffect();
  stunEffect = se;
}

// Hides this enemy's stun marker unless the pool has since given it to
// another enemy.
void EnemyMove::HideStunEffect() {
  SceneObject* se = stunEffect.Get();
  if (!se) return;
  HitEffect* fx = se->GetComponent<HitEffect>();
  if (!fx || !fx->holder || fx->holder.Get() == this) se->SetActive(false);
  stunEffect.Reset();
}

// Follows the visual when there is one, so the returned point bobs along with JumpCo.
glm::vec3 EnemyMove::EnemyObjPos() const {
  SceneObject* visual = enemyObject.Get();
  glm::vec3 base = visual ? visual->transform.Position() : transform().Position();
  return base + sliderHeight;
}

// -------------------------------------------------------------- bobbing ----

TimedRoutine EnemyMove::JumpCo() {
  float phase = 0;
  while (true) {
    // Phase grows with the current speed, so a slowed enemy bobs slower and a stunned one freezes
    // mid-hop. Summing it per frame keeps the height from jumping when the speed changes.
    phase += Time::DeltaTime() * (moveSpeed * PlaySpeed() * jumpSpeed * 15);
    if (SceneObject* visual = enemyObject.Get())
      visual->transform.SetLocalPosition(glm::vec3(0, jumpHeight * std::sin(phase) - objHeight, 0));
    co_await NextFrame();
  }
}

// ------------------------------------------------------------ lifecycle ----

void EnemyMove::StopRoutines() { Component::StopRoutines(); }

void EnemyMove::OnDisable() {
  // Stopped first so that no timer or health tick runs on an enemy waiting in the pool.
  Component::StopRoutines();
  if (SceneObject* visual = enemyObject.Get()) visual->SetActive(false);
  isGameStarted = false;
  HideStunEffect();
  // A stun cut short never reaches the end of StunCo, so its temporary immunity is lifted here,
  // except where the template was immune from the start.
  if (!startImmuneStunTrue) immune_Stun = false;
  EnemyObjectPooler::ReturnToPool(gameObject());
}

void EnemyMove::VisitFields(FieldVisitor& v) {
  v.Field("isBossMob", isBossMob);
  v.Field("easyFinalBoss", easyFinalBoss);
  v.Field("normalFinalBoss", normalFinalBoss);
  v.Field("hardFinalBoss", hardFinalBoss);
  v.Field("jumpObj", jumpObj);
  v.Field("immune_Slow", immune_Slow);
  v.Field("immune_Stun", immune_Stun);
  v.Field("immune_Poison", immune_Poison);
  v.Field("startHealth", startHealth);
  v.Field("armor", armor);
  v.Field("healthRecovery", healthRecovery);
  v.Field("startMoveSpeed", startMoveSpeed);
  v.Field("enemyHeight", enemyHeight);
  v.Field("jumpSpeed", jumpSpeed);
  v.Field("jumpHeight", jumpHeight);
  v.Field("objHeight", objHeight);
  v.Field("sliderHeight", sliderHeight);
  v.Field("isGameStarted", isGameStarted);
  v.Field("isDead", isDead);
  v.Field("isSlow", isSlow);
  v.Field("isStun", isStun);
  v.Field("isPoison", isPoison);
  v.Field("isSpecialMode", isSpecialMode);
  v.Field("startImmuneStunTrue", startImmuneStunTrue);
  v.Field("slowTime", slowTime);
  v.Field("stunTime", stunTime);
  v.Field("poisonTime", poisonTime);
  v.Field("poisonDamage", poisonDamage);
  v.Field("adjustLodMaxHealth", adjustLodMaxHealth);
  v.Field("health", health);
  v.Field("inGameArmor", inGameArmor);
  v.Field("inGameHR", inGameHR);
  v.Field("moveSpeed", moveSpeed);
  v.Field("roadNum", roadNum);
  v.Field("targetPos", targetPos);
  v.Field("targetNum", targetNum);
  v.Field("dir", dir);
  // Object references are reported by name, or as an empty string when unset.
  v.Reference("target", target ? target->name : "");
  v.Reference("enemyObject", enemyObject ? enemyObject->name : "");
  v.Reference("stunEffect", stunEffect ? stunEffect->name : "");
}
