#pragma once
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Collider;

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // queries normalise it
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// Every enabled collider of the scene, binned in a uniform grid over the XZ
// plane so a query costs what is near it, not what exists. The grid's cell
// size and origin are the game's to set (`SetGrid`): a game whose objects
// stand on a lattice puts the cell edges between lattice points so an
// object lies in one grid cell, not four. Cells are hashed, so any position
// works. The grid only decides what a query looks at, never what it finds.
// Colliders too big for a few dozen cells are kept aside and tested by
// every query.
//
// Result order (stable, the same on every run):
//  - OverlapBox, OverlapSphere: registration order, the order in which the
//    colliders were last enabled (a re-enabled collider goes to the back);
//    each collider at most once.
//  - RaycastAll: nearest first; equal distances in registration order.
//  - Raycast: the nearest hit; an equal distance goes to the earlier one.
// Only colliders enabled on active objects are registered, so no query ever
// returns a disabled or inactive one. Touching counts as overlapping. A ray
// that starts inside a collider does not hit it.
//
// Moving colliders: queries test the live transforms, and bins are brought
// up to date by comparing each collider's Transform::Version() and shape
// fields (center, size, radius) with what was binned. Every collider is
// compared once per frame, at the frame's first query; those enabled or
// moved within the last 60 frames also before every later query (their
// shape fields only in the frame they were enabled). So an enemy that walks
// every frame is found where it stands at any moment, while a collider that
// rested for longer than that and is moved or resized after the frame's
// first query is found at its new place from the next frame on (and never
// at its old one). The cost: one pass over all colliders per frame, and one
// version check per recently moved collider per query.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Nearest hit within `maxDistance`. A non-empty `tag` accepts only
  // colliders whose object has that tag (others are passed through).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               const std::string& tag = "");
  // Every hit within `maxDistance`, nearest first, optionally by tag.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                     const std::string& tag = "");
  // Colliders touching the box of `halfExtents` turned by `rotation`.
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius);
  // Appends to `out`, for each of `centers` in turn, the colliders with the
  // tag (any when empty) touching the unturned box of `halfExtents` there:
  // what OverlapBox at each centre would give, tag-filtered, in its order (a
  // collider once per box it touches), from one pass over what is near.
  // Stops once it has appended `most`.
  void OverlapBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents, const std::string& tag,
                    std::vector<Collider*>& out, size_t most = std::numeric_limits<size_t>::max());
  // Of what OverlapBoxes would give, the collider whose object stands
  // nearest to `from`; an equal distance goes to the one listed first.
  // Null when none.
  Collider* NearestInBoxes(const std::vector<glm::vec3>& centers, const glm::vec3& halfExtents,
                           const std::string& tag, const glm::vec3& from);

  // The broadphase grid over the XZ plane: square cells of `cellSize` with
  // an edge at `origin` on both axes.
  struct Grid {
    float cellSize = 2;
    float origin = 0;
  };
  // Bins every collider again; throws on a cell size that is not positive or
  // a value that is not finite.
  void SetGrid(const Grid& grid);
  const Grid& GetGrid() const;

  // Called by colliders as they are enabled and disabled.
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  int ColliderCount() const;

 private:
  struct Impl;
  Impl* impl_;
};
