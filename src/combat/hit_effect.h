#pragma once
#include "platform/component.h"
#include "platform/ref.h"

// A pooled hit effect: a short fixed life, or the spinning stun marker that
// lasts as long as the stun.
class HitEffect : public Component {
 public:
  TD_COMPONENT(HitEffect)
  float stunTime = 0;
  // The enemy a stun marker currently shows on; a pooled marker moves on to
  // other enemies, and only its present holder may take it down.
  Ref<Component> holder;

  void OnDisable() override;
  void ObjectDisable();
  void StunObjectDisable(float stunTime);
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine LifeCo();
  TimedRoutine StunCo();
};
