#pragma once
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Collider;

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // normalised
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// Every enabled collider of the scene, in a uniform grid over the XZ plane so
// a query costs what is near it, not what exists.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  // Nearest hit along the ray. An empty `tag` accepts every collider.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               const std::string& tag = "");
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);

  // Called by colliders as they are enabled and disabled.
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  int ColliderCount() const;

 private:
  struct Impl;
  Impl* impl_;
};
