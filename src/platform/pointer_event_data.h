#pragma once
#include <glm/glm.hpp>

#include "platform/physics_world.h"

class SceneObject;

// What a pointer handler is told. Positions are in canvas units (see Screen).
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};
  glm::vec2 pressPosition{0};  // where this press began
  glm::vec2 delta{0};          // movement since the previous event of this press
  // The object the press began on (the handler's own object for down, drag
  // and up; a click needs the release over it too).
  SceneObject* pressed = nullptr;
  // For world objects: the ray through `position` and what it hit there.
  // `hit.collider` is only valid during the call.
  Ray ray;
  bool hasHit = false;
  RaycastHit hit;
};
