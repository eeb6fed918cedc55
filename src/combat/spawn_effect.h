#pragma once
#include "platform/component.h"

// A short-lived effect of the general pool that returns itself after a while.
class SpawnEffect : public Component {
 public:
  TD_COMPONENT(SpawnEffect)
  float existTime = 1;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine LifeCo();
};
