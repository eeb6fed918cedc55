#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

// Shakes the camera rig for a moment when an enemy reaches the base.
class CamShake : public Component {
 public:
  TD_COMPONENT(CamShake)
  int shakeCount = 6;
  float shakeDis = 0.1f;
  std::vector<glm::vec3> shakeTarget;

  void CamShakeFun();
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine ShakeCo();
};
