#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Axis-aligned world box; the broadphase bins colliders by it.
struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};

  // Inline: the broadphase asks this of every collider near a query.
  bool Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  // The stretch [enter, exit] of the ray inside the box, clipped to
  // [0, maxDistance]; false when there is none.
  bool ClipRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& enter,
               float& exit) const;
};

// A box in world space: centre, three unit axes (columns) and the half size
// along each. A half size of 0 on one axis makes a flat rectangle.
// All tests treat touching as overlapping.
class OrientedBox {
 public:
  OrientedBox() = default;
  OrientedBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);

  glm::vec3 center{0};
  glm::mat3 axes{1};
  glm::vec3 half{0};

  // An unturned box: for finite half sizes the same, bit for bit, as built
  // from the identity turn, without the turn's arithmetic.
  static OrientedBox Unturned(const glm::vec3& center, const glm::vec3& halfExtents);

  Bounds Aabb() const;
  // Half size of Aabb() along each world axis; it follows the axes and half
  // sizes only, so a box that just moved can keep it.
  glm::vec3 AabbExtent() const;
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  // Separating-axis test over the 15 candidate axes.
  bool Overlaps(const OrientedBox& other) const;
  bool OverlapsSphere(const glm::vec3& sphereCenter, float radius) const;
  // Distance along the (unit) ray to where it enters the box, with the normal
  // of the face entered; negative on a miss or when the origin is inside.
  float IntersectRay(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& normal) const;
};
