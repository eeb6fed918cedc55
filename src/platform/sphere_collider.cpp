/*
 * Places a sphere in the world from its object's transform and tests it against rays, spheres and
 * boxes. Nothing is cached, so every test works out the centre and radius again.
 */
#include "platform/sphere_collider.h"

#include <cmath>

#include "platform/scene_object.h"

glm::vec3 SphereCollider::WorldCenter() const {
  const Transform& t = transform();
  return t.Position() + t.Rotation() * (center * t.LossyScale());
}

// Absolute values make a mirrored scale count by its size: radius 0.5 under scale (-3, 1, 2) gives
// 1.5.
float SphereCollider::WorldRadius() const {
  glm::vec3 s = glm::abs(transform().LossyScale());
  return std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::WorldBounds() const {
  glm::vec3 c = WorldCenter();
  glm::vec3 r(WorldRadius());
  return {c - r, c + r};
}

// Solves t*t + 2*b*t + c2 = 0, which needs a unit-length ray direction, and returns the distance
// or -1 for a miss. For radius 1 at the origin and a ray from z = -5 along +z: c2 = 24, b = -5,
// disc = 1, t = 4.
float SphereCollider::IntersectRay(const Ray& ray, glm::vec3& normal) const {
  glm::vec3 c = WorldCenter();
  float r = WorldRadius();
  glm::vec3 toOrigin = ray.origin - c;
  float c2 = glm::dot(toOrigin, toOrigin) - r * r;
  if (c2 < 0) return -1;  // starts inside
  float b = glm::dot(toOrigin, ray.direction);
  if (b > 0) return -1;  // outside and pointing away
  float disc = b * b - c2;
  if (disc < 0) return -1;
  float t = -b - std::sqrt(disc);
  // A zero radius has no surface direction to divide out, so the normal faces back along the ray.
  normal = r > 0 ? (ray.origin + ray.direction * t - c) / r : -ray.direction;
  return t;
}

bool SphereCollider::OverlapsSphere(const glm::vec3& c, float r) const {
  glm::vec3 d = c - WorldCenter();
  float reach = r + WorldRadius();
  return glm::dot(d, d) <= reach * reach;
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const { return box.OverlapsSphere(WorldCenter(), WorldRadius()); }

void SphereCollider::VisitFields(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("radius", radius);
}
