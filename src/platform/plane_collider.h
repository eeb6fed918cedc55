#pragma once
#include "platform/collider.h"

// A flat rectangle in the object's local XZ plane, facing local +Y, `size`
// long along local X and Z; the board surface that pointer rays land on.
// Rays hit it from either side; overlaps treat it as a box of no height.
class PlaneCollider : public Collider {
 public:
  TD_COMPONENT(PlaneCollider)
  glm::vec3 center{0};
  glm::vec2 size{1};

  OrientedBox WorldRect() const;

  Bounds WorldBounds() const override;
  float IntersectRay(const Ray& ray, glm::vec3& normal) const override;
  bool OverlapsSphere(const glm::vec3& c, float radius) const override;
  bool OverlapsBox(const OrientedBox& box) const override;
  ColliderShape LocalShape() const override { return {center, glm::vec3(size.x, 0, size.y)}; }
  void VisitFields(FieldVisitor& v) override;
};
