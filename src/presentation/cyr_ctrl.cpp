/*
 * Starts a countdown on each enabling, which ends by deactivating the object.
 */
#include "presentation/cyr_ctrl.h"

#include "platform/scene_object.h"

void CYRCtrl::OnEnable() { StartRoutine(HideCo()); }

TimedRoutine CYRCtrl::HideCo() {
  co_await WaitForSeconds(showSeconds);
  gameObject()->SetActive(false);
}

void CYRCtrl::VisitFields(FieldVisitor& v) { v.Field("showSeconds", showSeconds); }
