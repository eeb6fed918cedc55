#pragma once
#include "platform/component.h"

// The not-enough-resources notice: hides itself one game second after it
// is shown. Showing it again while visible does not extend it.
class CYRCtrl : public Component {
 public:
  TD_COMPONENT(CYRCtrl)
  float showSeconds = 1;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine HideCo();
};
