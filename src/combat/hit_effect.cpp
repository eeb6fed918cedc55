#include "combat/hit_effect.h"

#include "core/game_manager.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "pools/he_object_pooler.h"

namespace {
constexpr float kLife = 0.5f;         // game seconds
constexpr float kSpinDegrees = 180;   // per second of frame time
}  // namespace

void HitEffect::ObjectDisable() { StartRoutine(LifeCo()); }

TimedRoutine HitEffect::LifeCo() {
  co_await WaitForSeconds(kLife);
  gameObject()->SetActive(false);
}

void HitEffect::StunObjectDisable(float t) {
  stunTime = t;
  if (gameObject()->ActiveInHierarchy()) StartRoutine(StunCo());
}

// Spins on frame time but runs down on play-speed time, so fast mode
// shortens the stun marker as it shortens the stun.
TimedRoutine HitEffect::StunCo() {
  while (true) {
    co_await NextFrame();
    float dt = Time::DeltaTime();
    stunTime -= dt * (GameManager::Inst ? GameManager::Inst->GetPlaySpeed() : 1.0f);
    transform().Rotate(glm::vec3(0, kSpinDegrees * dt, 0));
    if (stunTime <= 0) break;
  }
  gameObject()->SetActive(false);
  transform().SetRotation(glm::quat(1, 0, 0, 0));
}

void HitEffect::OnDisable() {
  StopRoutines();
  holder.Reset();
  HEObjectPooler::ReturnToPool(gameObject());
}

void HitEffect::VisitFields(FieldVisitor& v) { v.Field("stunTime", stunTime); }
