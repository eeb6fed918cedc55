#include "combat/hit_effect.h"

void HitEffect::OnDisable() {}
void HitEffect::ObjectDisable() {}
void HitEffect::StunObjectDisable(float t) { stunTime = t; }
void HitEffect::VisitFields(FieldVisitor& v) { v.Field("stunTime", stunTime); }
TimedRoutine HitEffect::LifeCo() { co_return; }
TimedRoutine HitEffect::StunCo() { co_return; }
