#pragma once
#include "platform/collider.h"

class SphereCollider : public Collider {
 public:
  TD_COMPONENT(SphereCollider)
  glm::vec3 center{0};
  float radius = 0.5f;

  Bounds WorldBounds() const override;
  float IntersectRay(const Ray& ray, glm::vec3& normal) const override;
  bool OverlapsSphere(const glm::vec3& c, float r) const override;
  bool OverlapsBox(const glm::vec3& c, const glm::vec3& halfExtents, const glm::quat& rotation) const override;
};
