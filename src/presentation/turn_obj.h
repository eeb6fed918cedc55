#pragma once
#include "platform/component.h"

// Spins a decoration about its own x axis.
class TurnObj : public Component {
 public:
  TD_COMPONENT(TurnObj)
  float turnSpeed = 20;  // degrees per second

  void Update() override;
  void VisitFields(FieldVisitor& v) override { v.Field("turnSpeed", turnSpeed); }
};
