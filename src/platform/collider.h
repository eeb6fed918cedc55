#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/oriented_box.h"
#include "platform/physics_world.h"

// The local shape fields of a collider, as the physics world last saw them;
// comparing them is how it notices edits to a registered collider.
struct ColliderShape {
  glm::vec3 center{0};
  glm::vec3 extent{0};
  bool operator==(const ColliderShape&) const = default;
};

// Shape attached to an object for queries and pointer hits. Queries report
// the collider; its object's tag tells the game what it hit. A collider is
// in the physics world exactly while it is enabled on an active object.
class Collider : public Component {
 public:
  TD_COMPONENT(Collider)

  void OnEnable() override;
  void OnDisable() override;

  // World-space tests against the object's current transform.
  virtual Bounds WorldBounds() const = 0;
  // Distance along the unit ray to the surface, or a negative number on a
  // miss; a ray that starts inside the shape misses it.
  virtual float IntersectRay(const Ray& ray, glm::vec3& normal) const = 0;
  virtual bool OverlapsSphere(const glm::vec3& center, float radius) const = 0;
  virtual bool OverlapsBox(const OrientedBox& box) const = 0;
  virtual ColliderShape LocalShape() const = 0;

  // Rank among enabled colliders: later enables rank later. -1 while the
  // collider is not registered.
  int64_t RegistrationOrder() const { return registrationOrder_; }

 private:
  friend class PhysicsWorld;
  int64_t registrationOrder_ = -1;
  int physicsSlot_ = -1;
};
