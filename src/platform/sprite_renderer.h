#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"

// A camera-facing sprite in the world (resource pop-ups, markers).
class SpriteRenderer final : public Component {
 public:
  TD_COMPONENT(SpriteRenderer)
  std::string sprite;
  glm::vec4 color{1};
  glm::vec2 size{1, 1};
  void VisitFields(FieldVisitor& v) override {
    v.Field("sprite", sprite);
    v.Field("color", color);
  }
};
