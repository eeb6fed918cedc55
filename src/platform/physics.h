/*
 * Lets game code run ray casts and overlap tests through static calls whose names, parameters and
 * defaults match those of PhysicsWorld.
 */
#pragma once
#include "platform/physics_world.h"

// Queries of the current engine's physics world, for game code. Result
// order is documented on PhysicsWorld.
class Physics {
 public:
  // PhysicsWorld::Raycast writes `hit` only when it finds something, so read it only after a true
  // result.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      const std::string& tag = "");
  static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            const std::string& tag = "");
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
  // PhysicsWorld::OverlapBoxes appends without clearing `out`, and lists a collider touching two
  // boxes twice; `most` counts only what the call adds.
  static void OverlapBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                           const std::string& tag, std::vector<Collider*>& out,
                           size_t most = std::numeric_limits<size_t>::max());
  static Collider* NearestInBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                                  const std::string& tag, const glm::vec3& from);
};
