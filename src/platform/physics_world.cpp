#include "platform/physics_world.h"

#include <algorithm>

#include "platform/collider.h"
#include "platform/scene_object.h"

// Interim linear version; the grid broadphase replaces it.
struct PhysicsWorld::Impl {
  std::vector<Collider*> colliders;
  int nextOrder = 0;
};

PhysicsWorld::PhysicsWorld() : impl_(new Impl) {}
PhysicsWorld::~PhysicsWorld() { delete impl_; }

void PhysicsWorld::Register(Collider* c) {
  c->registrationOrder = impl_->nextOrder++;
  impl_->colliders.push_back(c);
}
void PhysicsWorld::Unregister(Collider* c) {
  auto& v = impl_->colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  for (Collider* c : impl_->colliders) {
    glm::vec3 n;
    float d = c->IntersectRay(ray, n);
    if (d >= 0 && d <= maxDistance) hits.push_back({c, ray.origin + ray.direction * d, n, d});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, const std::string& tag) {
  for (const RaycastHit& h : RaycastAll(ray, maxDistance))
    if (tag.empty() || h.collider->gameObject()->tag == tag) {
      hit = h;
      return true;
    }
  return false;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation) {
  std::vector<Collider*> out;
  for (Collider* c : impl_->colliders)
    if (c->OverlapsBox(center, halfExtents, rotation)) out.push_back(c);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius) {
  std::vector<Collider*> out;
  for (Collider* c : impl_->colliders)
    if (c->OverlapsSphere(center, radius)) out.push_back(c);
  return out;
}
