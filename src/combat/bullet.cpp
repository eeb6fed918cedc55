/*
 * Moves a pooled projectile from launch to impact and hands out its damage and status effects.
 * Seek or PenetrationSeek must set the aim first; after that Update drives straight and
 * penetrating shots, while CurveCo drives arcs and Update leaves them alone. Each flight ends by
 * deactivating the object, and OnDisable then returns it to the pool. The type flags decide which
 * effects HitTarget or Explode applies, with characterTime as the shared duration.
 */
#include "combat/bullet.h"

#include <algorithm>

#include "combat/hit_effect.h"
#include "core/instances.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "pools/he_object_pooler.h"
#include "pools/object_pooler.h"
#include "waves/enemy_move.h"

namespace {
constexpr float kGroundHeight = 0.45f;  // arcs land, and aim, at this height
constexpr float kTrailDelay = 0.03f;
constexpr float kLandingEffectLife = 1.0f;

EnemyMove* EnemyOf(SceneObject* o) { return o ? o->GetComponent<EnemyMove>() : nullptr; }

void SpawnHitEffect(const char* tag, const glm::vec3& at) {
  if (HitEffect* fx = HEObjectPooler::SpawnFromPool<HitEffect>(tag, at)) fx->ObjectDisable();
}
}  // namespace

glm::vec3 Bullet::DirTo(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 d = to - from;
  float len = glm::length(d);
  // Nearly coincident points give a zero direction instead of a division by almost nothing.
  return len <= 1e-5f ? glm::vec3(0) : d / len;
}

void Bullet::OnEnable() {
  if (trailEffect) StartRoutine(TrailCo());
}

TimedRoutine Bullet::TrailCo() {
  co_await WaitForSeconds(kTrailDelay);
  if (SceneObject* trail = trailEffect.Get()) trail->SetActive(true);
}

void Bullet::OnDisable() {
  // The trail is hidden here so the next use of this pooled object starts without it until
  // TrailCo's delay has passed.
  if (SceneObject* trail = trailEffect.Get()) trail->SetActive(false);
  // Also cancels a TrailCo still waiting, which could otherwise switch the trail on after the
  // bullet was returned.
  StopRoutines();
  ObjectPooler::ReturnToPool(gameObject());
}

void Bullet::SetTypeAndRate(int type, int rate) {
  damageType = type;
  type2DamageRate = rate;
}

// ---------------------------------------------------------------- aiming ----

void Bullet::Seek(Transform* t, float radius, float ct) {
  target = t ? t->Owner() : nullptr;
  characterTime = ct;
  if (!t) return;
  glm::vec3 at = transform().Position();
  transform().LookAt(t->Position());
  dir = DirTo(at, t->Position());
  // What follows prepares an arc; a homing shot is ready once its direction is set.
  if (!isCurve) return;
  explosionRadius = radius;
  targetPos = t->Position() + (multyCurve ? glm::vec3(0, kGroundHeight, 0) : glm::vec3(0));
  // Both points are meant to be compared along the ground, so the launch height is replaced by the
  // fixed landing height.
  startDis = glm::distance(glm::vec3(at.x, kGroundHeight, at.z), targetPos);
  // A launch right on the landing point still needs a finite arc.
  float dis = std::max(startDis, 1e-3f);
  // Dividing by the distance gives near and far shots arcs of similar height. At distance 6 with
  // the default values, startAngle is 1.8 / 6 = 0.3, changeValue is 4.2 / 6 = 0.7 and
  // maxChangeAngle is -0.4.
  startAngle = startStartAngle / dis;
  changeValue = startChangeValue / dis;
  maxChangeAngle = startAngle - changeValue;
  // Speed grows with distance, so flight time stays roughly constant: at startMoveSpeed 2, a shot
  // over 6 units moves at 12 and one over 3 units at 6.
  moveSpeed = startDis * startMoveSpeed;
  StartRoutine(CurveCo());
}

void Bullet::PenetrationSeek(Transform* endTrans, std::shared_ptr<PenetrationList> enemies) {
  target = endTrans ? endTrans->Owner() : nullptr;
  if (endTrans) dir = DirTo(transform().Position(), endTrans->Position());
  penetrationE = std::move(enemies);
}

// ------------------------------------------------------ straight flight ----

void Bullet::Update() {
  if (isCurve) return;
  SceneObject* t = target.Get();
  if (!t) {
    gameObject()->SetActive(false);
    return;
  }
  // A homing shot turns towards its target every frame; a penetrating one keeps the line it was
  // given.
  if (!isPenetration) dir = DirTo(transform().Position(), t->transform.Position());
  float step = moveSpeed * PlaySpeed() * Time::DeltaTime();
  transform().Translate(dir * step, true);
  if (isPenetration) PassLine(step);
  // Closer than one step counts as arrival, since the next move could jump past the target. For a
  // penetrating shot the target only marks the end of the line, and its damage comes from
  // PassLine.
  if (glm::distance(transform().Position(), t->transform.Position()) > step) return;
  if (!isPenetration) HitTarget();
  gameObject()->SetActive(false);
}

// Damages every listed enemy within this frame's step; each entry hit goes,
// so an enemy listed twice is hit twice.
void Bullet::PassLine(float step) {
  if (!penetrationE) return;
  glm::vec3 at = transform().Position();
  // Hits are collected first and erased afterwards, because erasing inside the loop would
  // invalidate its iterators.
  std::vector<SceneObject*> hit;
  for (const auto& r : *penetrationE) {
    SceneObject* o = r.Get();
    if (!o || glm::distance(o->transform.Position(), at) > step) continue;
    if (EnemyMove* e = EnemyOf(o)) {
      e->lastHitBy = shooter;
      e->TakeDamage(damage, damageType, type2DamageRate);
    }
    SpawnHitEffect("HEP", at);
    hit.push_back(o);
  }
  for (SceneObject* o : hit) {
    // Removes one entry per hit, so an enemy struck this frame is not struck again on the next.
    // The list is held through a shared pointer, so other holders see the removal too.
    auto it = std::find_if(penetrationE->begin(), penetrationE->end(),
                           [&](const Ref<SceneObject>& r) { return r.Get() == o; });
    if (it != penetrationE->end()) penetrationE->erase(it);
  }
}

// A direct hit carries one status kind, in the order auto, ice, stun, poison.
void Bullet::HitTarget() {
  EnemyMove* e = EnemyOf(target.Get());
  if (!e) return;
  // Set before the damage, so the shooter is already known while TakeDamage runs.
  e->lastHitBy = shooter;
  e->TakeDamage(damage, damageType, type2DamageRate);
  glm::vec3 at = transform().Position();
  if (isAuto) {
    SpawnHitEffect("HEA", at);
  } else if (isIce) {
    SpawnHitEffect("HEI", at);
    e->TakeSlow(characterTime, slowRate);
  } else if (isStun) {
    // An immune enemy still takes the damage above, but gets neither the stun nor a hit effect.
    if (!e->immune_Stun) {
      StunWithEffect(e);
      e->TakeStun(characterTime);
    }
  } else if (isPoison) {
    SpawnHitEffect("HEPo", at);
    e->TakePoison(characterTime);
  } else {
    SpawnHitEffect("HEB", at);
  }
}

void Bullet::StunWithEffect(EnemyMove* e) {
  HitEffect* fx = HEObjectPooler::SpawnFromPool<HitEffect>("HES", e->EnemyObjPos());
  // Enemy and effect each receive a reference to the other, and the effect gets the same
  // characterTime as the stun.
  e->SetStunEffect(fx->gameObject());
  fx->holder = e;
  fx->StunObjectDisable(characterTime);
}

// --------------------------------------------------------- curved flight ----

TimedRoutine Bullet::CurveCo() {
  while (true) {
    co_await NextFrame();
    glm::vec3 p = transform().Position();
    float dis = std::max(startDis, 1e-3f);
    // Ground covered so far: the launch distance minus what remains, with the bullet's own height
    // left out.
    currentDis = startDis - glm::distance(glm::vec3(p.x, kGroundHeight, p.z), targetPos);
    // The lift falls steadily along the way. With 0.3 and 0.7 from a 6-unit shot it is 0.3 at
    // launch, -0.05 halfway and -0.4 at the landing point, which is also the floor.
    float lift = std::max(startAngle - (currentDis / dis) * changeValue, maxChangeAngle);
    glm::vec3 v(dir.x, dir.y + lift, dir.z);
    transform().Translate(v * (PlaySpeed() * moveSpeed * Time::DeltaTime()), true);
    // Height alone ends the flight, so the blast happens where the arc comes down, even if the
    // target has moved away.
    if (transform().Position().y > kGroundHeight) continue;
    // Copied before the bullet is deactivated, because that returns it to the pool and the landing
    // effect still needs the spot.
    glm::vec3 landed = transform().Position();
    Explode();
    gameObject()->SetActive(false);
    if (curveDestroyEffect) {
      SceneObject* fx = GetScene().Instantiate(*curveDestroyEffect, landed);
      GetScene().Destroy(fx, kLandingEffectLife);
    }
    co_return;
  }
}

// Every enemy in the radius takes the hit; those still alive also get every
// status effect this projectile carries.
void Bullet::Explode() {
  for (Collider* col : Physics::OverlapSphere(transform().Position(), explosionRadius)) {
    SceneObject* o = col->gameObject();
    if (o->tag != "Enemy") continue;
    EnemyMove* e = EnemyOf(o);
    if (!e) continue;
    e->lastHitBy = shooter;
    e->TakeDamage(damage, damageType, type2DamageRate);
    // The damage may have just killed it, and a dead enemy gets no status effects.
    if (e->isDead) continue;
    if (isIce) e->TakeSlow(characterTime, slowRate);
    if (isStun && !e->immune_Stun) {
      e->TakeStun(characterTime);
      StunWithEffect(e);
    }
    if (isPoison) e->TakePoison(characterTime);
  }
}

void Bullet::VisitFields(FieldVisitor& v) {
  // An empty target is reported as an empty name.
  v.Reference("target", target ? target->name : "");
  v.Field("dir", dir);
  v.Field("damageType", damageType);
  v.Field("type2DamageRate", type2DamageRate);
  v.Field("isCurve", isCurve);
  v.Field("isAuto", isAuto);
  v.Field("isIce", isIce);
  v.Field("isPenetration", isPenetration);
  v.Field("isStun", isStun);
  v.Field("isPoison", isPoison);
  v.Field("multyCurve", multyCurve);
  v.Field("damage", damage);
  v.Field("moveSpeed", moveSpeed);
  v.Field("explosionRadius", explosionRadius);
  v.Field("slowRate", slowRate);
  v.Field("characterTime", characterTime);
  v.Field("startMoveSpeed", startMoveSpeed);
  v.Field("targetPos", targetPos);
  v.Field("startDis", startDis);
  v.Field("currentDis", currentDis);
  v.Field("startStartAngle", startStartAngle);
  v.Field("startAngle", startAngle);
  v.Field("startChangeValue", startChangeValue);
  v.Field("changeValue", changeValue);
  v.Field("maxChangeAngle", maxChangeAngle);
}
