/*
 * Forwards each query, arguments unchanged, to the physics object of the current engine. The
 * engine is looked up anew on every call and nothing is cached here, so the answer follows
 * whichever engine is current at that moment. A current engine is therefore needed before any
 * query.
 */
#include "platform/physics.h"

#include "platform/engine.h"

// The return value comes straight from the engine's query, which is also what fills in `hit`.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, const std::string& tag) {
  return Engine::Current().Physics().Raycast(ray, hit, maxDistance, tag);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, const std::string& tag) {
  return Engine::Current().Physics().RaycastAll(ray, maxDistance, tag);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation) {
  return Engine::Current().Physics().OverlapBox(center, halfExtents, rotation);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius) {
  return Engine::Current().Physics().OverlapSphere(center, radius);
}

// Results come back through `out`, which the caller owns and can reuse between queries.
void Physics::OverlapBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                           const std::string& tag, std::vector<Collider*>& out, size_t most) {
  Engine::Current().Physics().OverlapBoxes(centers, halfExtents, tag, out, most);
}

Collider* Physics::NearestInBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                                  const std::string& tag, const glm::vec3& from) {
  return Engine::Current().Physics().NearestInBoxes(centers, halfExtents, tag, from);
}
