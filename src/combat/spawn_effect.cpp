#include "combat/spawn_effect.h"

void SpawnEffect::OnEnable() {}
void SpawnEffect::OnDisable() {}
void SpawnEffect::VisitFields(FieldVisitor& v) { v.Field("existTime", existTime); }
TimedRoutine SpawnEffect::LifeCo() { co_return; }
