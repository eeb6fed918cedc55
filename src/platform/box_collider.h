#pragma once
#include "platform/collider.h"

class BoxCollider : public Collider {
 public:
  TD_COMPONENT(BoxCollider)
  glm::vec3 center{0};
  glm::vec3 size{1};

  Bounds WorldBounds() const override;
  float IntersectRay(const Ray& ray, glm::vec3& normal) const override;
  bool OverlapsSphere(const glm::vec3& c, float radius) const override;
  bool OverlapsBox(const glm::vec3& c, const glm::vec3& halfExtents, const glm::quat& rotation) const override;
};
