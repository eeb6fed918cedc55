/*
 * Scales its object up in one coroutine launched by Start, ending at exactly 1.
 */
#include "presentation/btn_anim.h"

#include "platform/time.h"
#include "platform/transform.h"

void BtnAnim::Start() { StartRoutine(PopCo()); }

TimedRoutine BtnAnim::PopCo() {
  co_await WaitForSeconds(delayTime);
  float value = 0;
  for (;;) {
    co_await NextFrame();
    value += activeSpeed * Time::DeltaTime();
    // At speed 5, a 0.02 s frame adds 0.1; the value that reaches 1.1 is not applied.
    if (value >= 1.1f) break;
    transform().SetLocalScale(glm::vec3(value));
  }
  transform().SetLocalScale(glm::vec3(1));
}

void BtnAnim::VisitFields(FieldVisitor& v) {
  v.Field("delayTime", delayTime);
  v.Field("activeSpeed", activeSpeed);
}
