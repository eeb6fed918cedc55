#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics_world.h"

struct Bounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
};

// Shape attached to an object for queries and pointer hits. Queries report
// the collider; its object's tag tells the game what it hit.
class Collider : public Component {
 public:
  TD_COMPONENT(Collider)
  bool isTrigger = false;

  void OnEnable() override;
  void OnDisable() override;

  virtual Bounds WorldBounds() const = 0;
  // Distance along the ray to the surface, or a negative number on a miss.
  virtual float IntersectRay(const Ray& ray, glm::vec3& normal) const = 0;
  virtual bool OverlapsSphere(const glm::vec3& center, float radius) const = 0;
  virtual bool OverlapsBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) const = 0;

  // Set by the physics world while registered.
  int registrationOrder = -1;
};
