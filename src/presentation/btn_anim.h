#pragma once
#include "platform/component.h"

// Pops a button in: after `delayTime` game seconds it grows from nothing past
// its size and snaps back to it.
class BtnAnim : public Component {
 public:
  TD_COMPONENT(BtnAnim)
  float delayTime = 0;    // seconds before the pop-in starts
  float activeSpeed = 5;  // scale units per second

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine PopCo();
};
