/*
 * Answers ray, sphere, box and bounds queries from one cached world-space box. The queries go
 * through WorldBox(), which does the least work it can: return the box, move its centre, or build
 * it anew.
 */
#include "platform/box_collider.h"

#include <cstring>

#include "platform/scene_object.h"

const OrientedBox& BoxCollider::WorldBox() const {
  const Transform& t = transform();
  uint64_t version = t.Version();
  // The shape is compared too, because center and size are public and can change without a new
  // transform version.
  if (version != worldBoxVersion_ || !(LocalShape() == worldBoxShape_)) {
    uint64_t turn = t.TurnVersion();
    if (worldBoxVersion_ != 0 && turn == worldBoxTurn_ && LocalShape() == worldBoxShape_) {
      // Only moved: the same turn and scale give the same axes and offset.
      worldBox_.center = t.Position() + worldBoxOffset_;
      worldBoxVersion_ = version;
      return worldBox_;
    }
    glm::vec3 scale = t.LossyScale();
    glm::quat rotation = t.Rotation();
    // With size 2, scale 3 and center 1 along an axis, half is 3 and the offset before turning is
    // 3.
    glm::vec3 half = size * scale * 0.5f;
    glm::vec3 offset = rotation * (center * scale);
    glm::vec3 at = t.Position() + offset;
    // Bit for bit the same turn and size give the same axes: only the centre moves.
    if (worldBoxVersion_ != 0 && std::memcmp(&rotation, &worldBoxRotation_, sizeof rotation) == 0 &&
        std::memcmp(&half, &worldBoxHalf_, sizeof half) == 0) {
      worldBox_.center = at;
    } else {
      worldBox_ = OrientedBox(at, rotation, half);
      worldBoxRotation_ = rotation;
      worldBoxHalf_ = half;
      worldBoxExtent_ = worldBox_.AabbExtent();
    }
    worldBoxVersion_ = version;
    worldBoxTurn_ = turn;
    // Stored even when the axes were kept, since the move-only path above adds this offset to the
    // new position.
    worldBoxOffset_ = offset;
    worldBoxShape_ = LocalShape();
  }
  return worldBox_;
}

Bounds BoxCollider::WorldBounds() const {
  // This call has to come first: it refreshes worldBoxExtent_, which the next line reads.
  const OrientedBox& box = WorldBox();
  return {box.center - worldBoxExtent_, box.center + worldBoxExtent_};
}

float BoxCollider::IntersectRay(const Ray& ray, glm::vec3& normal) const {
  return WorldBox().IntersectRay(ray.origin, ray.direction, normal);
}

bool BoxCollider::OverlapsSphere(const glm::vec3& c, float radius) const { return WorldBox().OverlapsSphere(c, radius); }

bool BoxCollider::OverlapsBox(const OrientedBox& box) const { return WorldBox().Overlaps(box); }

void BoxCollider::VisitFields(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("size", size);
}
