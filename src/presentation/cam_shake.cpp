/*
 * Moves its object through random points around its starting position, then puts it back and
 * clears BuildManager's inShake flag.
 */
#include "presentation/cam_shake.h"

#include "board/build_manager.h"
#include "platform/random.h"
#include "platform/scene_object.h"

void CamShake::CamShakeFun() { StartRoutine(ShakeCo()); }

TimedRoutine CamShake::ShakeCo() {
  Transform& t = transform();
  // Read once per shake, so a shake must start with the object at rest.
  glm::vec3 home = t.Position();
  shakeTarget.clear();
  for (int i = 0; i < shakeCount; ++i) {
    float x = Random::Range(-shakeDis, shakeDis);
    float y = Random::Range(-shakeDis, shakeDis);
    float z = Random::Range(-shakeDis, shakeDis);
    shakeTarget.push_back(home + glm::vec3(x, y, z));
  }
  for (size_t i = 0; i < shakeTarget.size();) {
    glm::vec3 d = shakeTarget[i] - t.Position();
    float len = glm::length(d);
    // The step is 0.1 units per frame, whatever the frame time. From 0.25 away the distance goes
    // to 0.15, then 0.05, which counts as reached.
    t.SetPosition(len <= 0.1f ? shakeTarget[i] : t.Position() + d / len * 0.1f);
    if (glm::length(shakeTarget[i] - t.Position()) < 0.1f) {
      if (i + 1 == shakeTarget.size()) break;
      ++i;
    }
    co_await NextFrame();
  }
  t.SetPosition(home);
  if (BuildManager::Inst) BuildManager::Inst->inShake = false;
}

void CamShake::VisitFields(FieldVisitor& v) {
  v.Field("shakeCount", shakeCount);
  v.Field("shakeDis", shakeDis);
  v.Field("shakeTarget", shakeTarget);
}
