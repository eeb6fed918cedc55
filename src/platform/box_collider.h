#pragma once
#include "platform/collider.h"

// A box in the object's local frame: `center` and `size` are local, so the
// world box follows the object's position, rotation and lossy scale.
class BoxCollider final : public Collider {
 public:
  TD_COMPONENT(BoxCollider)
  glm::vec3 center{0};
  glm::vec3 size{1};

  // Kept until the transform's version or the shape fields change.
  const OrientedBox& WorldBox() const;

  Bounds WorldBounds() const override;
  float IntersectRay(const Ray& ray, glm::vec3& normal) const override;
  bool OverlapsSphere(const glm::vec3& c, float radius) const override;
  bool OverlapsBox(const OrientedBox& box) const override;
  ColliderShape LocalShape() const override { return {center, size}; }
  void VisitFields(FieldVisitor& v) override;

 private:
  mutable OrientedBox worldBox_;
  mutable uint64_t worldBoxVersion_ = 0;  // 0: not made yet
  mutable ColliderShape worldBoxShape_;
  // What the box's axes, half sizes and extent were made from: a walker
  // that only moved keeps them and gets a new centre.
  mutable glm::quat worldBoxRotation_{0, 0, 0, 0};
  mutable glm::vec3 worldBoxHalf_{-1};
  mutable glm::vec3 worldBoxExtent_{0};
  // The chain's turn stamp the box was last fully made at, and its centre's
  // offset from the object's position then.
  mutable uint64_t worldBoxTurn_ = 0;
  mutable glm::vec3 worldBoxOffset_{0};
};
