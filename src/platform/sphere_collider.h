#pragma once
#include "platform/collider.h"

// A sphere around the local `center`. Its world radius is `radius` times the
// largest axis of the object's lossy scale, so it always encloses the
// scaled object the way the box would.
class SphereCollider : public Collider {
 public:
  TD_COMPONENT(SphereCollider)
  glm::vec3 center{0};
  float radius = 0.5f;

  glm::vec3 WorldCenter() const;
  float WorldRadius() const;

  Bounds WorldBounds() const override;
  float IntersectRay(const Ray& ray, glm::vec3& normal) const override;
  bool OverlapsSphere(const glm::vec3& c, float r) const override;
  bool OverlapsBox(const OrientedBox& box) const override;
  ColliderShape LocalShape() const override { return {center, glm::vec3(radius)}; }
  void VisitFields(FieldVisitor& v) override;
};
