/*
 * Each enable starts a wait of existTime seconds that deactivates the object, and the disable hook
 * then returns it to the pool.
 */
#include "combat/spawn_effect.h"

#include "platform/scene_object.h"
#include "pools/object_pooler.h"

void SpawnEffect::OnEnable() { StartRoutine(LifeCo()); }

TimedRoutine SpawnEffect::LifeCo() {
  co_await WaitForSeconds(existTime);
  gameObject()->SetActive(false);
}

void SpawnEffect::OnDisable() {
  StopRoutines();
  ObjectPooler::ReturnToPool(gameObject());
}

void SpawnEffect::VisitFields(FieldVisitor& v) { v.Field("existTime", existTime); }
