#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class SceneObject;

// Position, rotation and scale of a SceneObject relative to its parent, and
// the ordered list of its children. World values are derived on demand and
// kept until this transform or an ancestor changes (Version()).
// Conventions: Y is up, +Z is forward, Euler angles are degrees applied
// Z, then X, then Y.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject* Owner() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  // Moves by `delta`, in the object's own axes unless `world` is set.
  void Translate(const glm::vec3& delta, bool world = false);
  // Rotates by Euler degrees, about the object's own axes unless `world`.
  void Rotate(const glm::vec3& degrees, bool world = false);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  SceneObject* Parent() const { return parent_; }
  // Re-parents; with `worldPositionStays` the world pose is kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  const std::vector<SceneObject*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a slash-separated path of names.
  SceneObject* Find(const std::string& path) const;

  // Bumped on every change of this transform or any ancestor's; lets caches
  // (the physics broadphase) notice movement cheaply.
  uint64_t Version() const;

  // Like Version(), for changes of rotation, scale or parent only: while it
  // stands, the world rotation and scale do too.
  uint64_t TurnVersion() const;

  // The newest change stamp of any transform: unchanged means nothing moved.
  static uint64_t ChangeStamp();

  static glm::quat Euler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

 private:
  friend class SceneObject;
  friend class Scene;
  std::vector<SceneObject*>& SiblingList() const;
  // For the scene, when it changes parent_ itself.
  void Touch();
  const glm::mat4& CachedLocalToWorld() const;
  static glm::vec4 TimesColumn(const glm::mat4& a, const glm::vec4& b);

  // Laid out so that a cached Position() read touches a cache line or two:
  // what it checks and returns comes right after the parent link.
  SceneObject* owner_;
  SceneObject* parent_ = nullptr;
  // Version() as last walked, and the change stamp it was walked at.
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainCheckedAt_ = 0;
  mutable uint64_t positionVersion_ = 0;
  mutable glm::vec3 position_{0};
  glm::vec3 localPosition_{0.0f};
  uint64_t version_ = 1;
  uint64_t turnVersion_ = 1;  // stamp of the last rotation, scale or parent change
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};

  // What was last derived, and from which version (0: nothing yet). The
  // world values are computed exactly as without the cache.
  mutable uint64_t worldVersion_ = 0;
  // This transform's turn and the parent's Version() when the world
  // matrix's first three columns were made; the turn is 0 when they must be
  // made again (never made, or from a position that was not finite).
  mutable uint64_t worldTurn_ = 0;
  mutable uint64_t worldParentVersion_ = 0;
  mutable uint64_t localMatrixVersion_ = 0;
  // The turn the matrix's first three columns were made from; 0 when they
  // must be made again (never made, or from a position that was not finite).
  mutable uint64_t localMatrixTurn_ = 0;
  mutable uint64_t inverseVersion_ = 0;
  mutable uint64_t rotationVersion_ = 0;
  mutable glm::quat rotation_{1, 0, 0, 0};
  std::vector<SceneObject*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 localMatrix_{1.0f};
  mutable glm::mat4 inverseWorld_{1.0f};
};
