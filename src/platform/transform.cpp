/*
 * Stores a pose relative to the parent and derives the world pose from the chain of ancestors on
 * demand. Setters stamp the transform from one global rising counter, and each cached value
 * remembers the version it was made from, so a read recomputes only when Version() differs. World
 * setters convert into the parent's space and end in the local setters. Code that writes parent_
 * or a local field directly must stamp as well, or later reads return stale values.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {
// Starts at 1, like a new transform's version_, while the cache versions start at 0; so 0 can mean
// nothing cached and the first read computes.
uint64_t g_stamp = 1;
uint64_t NextStamp() { return ++g_stamp; }
}  // namespace

uint64_t Transform::ChangeStamp() { return g_stamp; }

// One column of the product a * b, given b's column: the same sum, in the
// same order, as the matrix product makes it.
glm::vec4 Transform::TimesColumn(const glm::mat4& a, const glm::vec4& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

void Transform::Touch() { version_ = turnVersion_ = NextStamp(); }

// Leaves turnVersion_ alone, so the matrices can keep their rotation and scale columns and replace
// only the position.
void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  version_ = NextStamp();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  version_ = turnVersion_ = NextStamp();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  version_ = turnVersion_ = NextStamp();
}
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
  if (localMatrixVersion_ != version_) {
    bool finite = std::isfinite(localPosition_.x) && std::isfinite(localPosition_.y) && std::isfinite(localPosition_.z);
    if (finite && localMatrixTurn_ == turnVersion_) {
      // Only moved: the turned and scaled columns stand.
      localMatrix_[3] = glm::vec4(localPosition_, 1);
    } else {
      glm::mat4 m = glm::toMat4(localRotation_);
      if (finite) {
        // What translate(1, p) * m gives for a finite p, without the product.
        m[3] = glm::vec4(localPosition_, 1);
      } else {
        // With an infinite or NaN coordinate the full product also puts NaN into the first three
        // columns (0 times infinity), which the shortcut would not. The turn is then stored as 0,
        // which never matches, so the next change rebuilds all columns.
        m = glm::translate(glm::mat4(1), localPosition_) * m;
      }
      localMatrix_ = glm::scale(m, localScale_);
      localMatrixTurn_ = finite ? turnVersion_ : 0;
    }
    localMatrixVersion_ = version_;
  }
  return localMatrix_;
}

// Every change takes a fresh stamp from one rising counter, so the newest
// stamp along the chain moves whenever anything on it changes.
const glm::mat4& Transform::CachedLocalToWorld() const {
  uint64_t v = Version();
  if (worldVersion_ != v) {
    uint64_t parentVersion = parent_ ? parent_->transform.Version() : 0;
    bool finite = std::isfinite(localPosition_.x) && std::isfinite(localPosition_.y) && std::isfinite(localPosition_.z);
    if (finite && worldTurn_ == turnVersion_ && worldParentVersion_ == parentVersion) {
      // Only this transform moved: the turned columns stand, and the
      // position column is what the products below give it, column by
      // column, without touching the local matrix.
      glm::vec4 c(localPosition_, 1);
      for (const SceneObject* p = parent_; p; p = p->transform.parent_) c = TimesColumn(p->transform.LocalMatrix(), c);
      world_[3] = c;
    } else {
      // Multiplied from this transform outward, the way it always was.
      glm::mat4 m = LocalMatrix();
      // Grouped as grandparent * (parent * local). Float products depend on grouping, so the
      // column walk above must keep this order to give the same result.
      for (const SceneObject* p = parent_; p; p = p->transform.parent_) m = p->transform.LocalMatrix() * m;
      world_ = m;
      worldTurn_ = finite ? turnVersion_ : 0;
      worldParentVersion_ = parentVersion;
    }
    worldVersion_ = v;
  }
  return world_;
}

glm::mat4 Transform::LocalToWorld() const { return CachedLocalToWorld(); }

// A root's local position is its world position. A child needs only the parent's matrix, so moving
// it does not rebuild its own world_ here.
glm::vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  uint64_t v = Version();
  if (positionVersion_ != v) {
    position_ = glm::vec3(parent_->transform.CachedLocalToWorld() * glm::vec4(localPosition_, 1));
    positionVersion_ = v;
  }
  return position_;
}

// Each ancestor goes on the left, nearest first, giving root * ... * parent * local; scale plays
// no part.
glm::quat Transform::Rotation() const {
  if (!parent_) return localRotation_;
  uint64_t v = Version();
  if (rotationVersion_ != v) {
    glm::quat q = localRotation_;
    for (const SceneObject* p = parent_; p; p = p->transform.parent_) q = p->transform.localRotation_ * q;
    rotation_ = q;
    rotationVersion_ = v;
  }
  return rotation_;
}

// Multiplies axis by axis without regard to rotation: (2, 1, 1) over (1, 3, 1) gives (2, 3, 1)
// even if the child is turned.
glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->transform.parent_) s *= p->transform.localScale_;
  return s;
}

// Maps the world point into the parent's space. The inverse is kept on the parent, keyed by its
// Version(), so placing many children of a still parent inverts once.
void Transform::SetPosition(const glm::vec3& p) {
  if (!parent_) return SetLocalPosition(p);
  const Transform& parent = parent_->transform;
  uint64_t v = parent.Version();
  if (parent.inverseVersion_ != v) {
    parent.inverseWorld_ = glm::inverse(parent.CachedLocalToWorld());
    parent.inverseVersion_ = v;
  }
  SetLocalPosition(glm::vec3(parent.inverseWorld_ * glm::vec4(p, 1)));
}

void Transform::SetRotation(const glm::quat& q) {
  if (!parent_) return SetLocalRotation(q);
  SetLocalRotation(glm::inverse(parent_->transform.Rotation()) * q);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

// A delta in own axes is turned but not scaled: after a 90 degree turn about Y, (0, 0, 1) moves
// the object by (1, 0, 0) in the world.
void Transform::Translate(const glm::vec3& delta, bool world) {
  SetPosition(Position() + (world ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& degrees, bool world) {
  glm::quat r = Euler(degrees);
  SetRotation(world ? r * Rotation() : Rotation() * r);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // A target this close gives no usable direction to normalise, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // With the default up, looking straight up or down would bring the cross product below close to
  // zero, so +Z serves as the up hint there.
  glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
  // Build a frame whose +Z looks at the target.
  glm::vec3 right = glm::normalize(glm::cross(u, dir));
  glm::vec3 newUp = glm::cross(dir, right);
  SetRotation(glm::quat_cast(glm::mat3(right, newUp, dir)));
}

glm::quat Transform::Euler(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  glm::mat3 m = glm::toMat3(glm::normalize(q));
  // For Ry * Rx * Rz the third column is (sin y cos x, -sin x, cos y cos x), which yields x and y;
  // the second row yields z. The clamp below keeps rounding past 1 from turning asin into NaN.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Here cos x is near 0, so y and z turn about the same axis and only their combination can be
    // recovered. With z set to 0, y carries it: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Brings -30 to 330, and snaps values above 359.9995 to 0 so that a tiny negative angle does not
  // read as almost a full turn.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg > 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->transform.parent_)
    if (p == owner_) return;  // never parent under one's own descendant
  // Read before the reparenting, while the old chain still defines the world pose.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  owner_->GetScene().Reparent(owner_, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 parentScale = parent ? parent->transform.LossyScale() : glm::vec3(1);
    SetLocalScale(scale / parentScale);
  }
  // Matters most when worldPositionStays is false: no setter ran above, yet the same local values
  // now mean another world pose.
  version_ = turnVersion_ = NextStamp();
}

SceneObject* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

std::vector<SceneObject*>& Transform::SiblingList() const {
  return parent_ ? parent_->transform.children_ : owner_->GetScene().roots_;
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList();
  return static_cast<int>(std::find(list.begin(), list.end(), owner_) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::find(list.begin(), list.end(), owner_));
  // Clamped after the removal, when the list is one shorter: among three siblings index 3 becomes
  // 2, the last slot. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, owner_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

SceneObject* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (SceneObject* child : children_) {
    if (child->name != head) continue;
    if (slash == std::string::npos) return child;
    // Sibling names may repeat; when one match lacks the rest of the path, the search goes on with
    // the next.
    if (SceneObject* found = child->transform.Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

uint64_t Transform::TurnVersion() const {
  uint64_t v = turnVersion_;
  for (const SceneObject* p = parent_; p; p = p->transform.parent_) v = std::max(v, p->transform.turnVersion_);
  return v;
}

// A change to an unrelated transform forces a new walk, but the maximum comes out the same, so
// values cached against it still match.
uint64_t Transform::Version() const {
  // While no transform anywhere changed, the chain's newest stamp stands.
  if (chainCheckedAt_ == g_stamp) return chainVersion_;
  uint64_t v = version_;
  for (const SceneObject* p = parent_; p; p = p->transform.parent_) v = std::max(v, p->transform.version_);
  chainVersion_ = v;
  chainCheckedAt_ = g_stamp;
  return v;
}
