#include "platform/box_collider.h"

#include "platform/scene_object.h"

const OrientedBox& BoxCollider::WorldBox() const {
  const Transform& t = transform();
  uint64_t version = t.Version();
  if (version != worldBoxVersion_ || !(LocalShape() == worldBoxShape_)) {
    glm::vec3 scale = t.LossyScale();
    glm::quat rotation = t.Rotation();
    worldBox_ = OrientedBox(t.Position() + rotation * (center * scale), rotation, size * scale * 0.5f);
    worldBoxVersion_ = version;
    worldBoxShape_ = LocalShape();
  }
  return worldBox_;
}

Bounds BoxCollider::WorldBounds() const { return WorldBox().Aabb(); }

float BoxCollider::IntersectRay(const Ray& ray, glm::vec3& normal) const {
  return WorldBox().IntersectRay(ray.origin, ray.direction, normal);
}

bool BoxCollider::OverlapsSphere(const glm::vec3& c, float radius) const { return WorldBox().OverlapsSphere(c, radius); }

bool BoxCollider::OverlapsBox(const OrientedBox& box) const { return WorldBox().Overlaps(box); }

void BoxCollider::VisitFields(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("size", size);
}
