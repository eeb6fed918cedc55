#pragma once
#include "platform/component.h"

// A pooled hit effect: a short fixed life, or the spinning stun marker that
// lasts as long as the stun.
class HitEffect : public Component {
 public:
  TD_COMPONENT(HitEffect)
  float stunTime = 0;

  void OnDisable() override;
  void ObjectDisable();
  void StunObjectDisable(float stunTime);
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine LifeCo();
  TimedRoutine StunCo();
};
