/*
 * Answers ray, bounds and overlap queries by building an oriented box from the current transform
 * on each call, so no cached shape can go stale.
 */
#include "platform/plane_collider.h"

#include "platform/scene_object.h"

OrientedBox PlaneCollider::WorldRect() const {
  const Transform& t = transform();
  glm::vec3 scale = t.LossyScale();
  glm::quat rotation = t.Rotation();
  // The offset is scaled before it is turned. A size of (4, 6) under scale (2, 1, 1) gives half
  // extents (4, 0, 3).
  return OrientedBox(t.Position() + rotation * (center * scale), rotation,
                     glm::vec3(size.x, 0, size.y) * scale * 0.5f);
}

Bounds PlaneCollider::WorldBounds() const { return WorldRect().Aabb(); }

float PlaneCollider::IntersectRay(const Ray& ray, glm::vec3& normal) const {
  return WorldRect().IntersectRay(ray.origin, ray.direction, normal);
}

bool PlaneCollider::OverlapsSphere(const glm::vec3& c, float radius) const {
  return WorldRect().OverlapsSphere(c, radius);
}

bool PlaneCollider::OverlapsBox(const OrientedBox& box) const { return WorldRect().Overlaps(box); }

void PlaneCollider::VisitFields(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("size", size);
}
