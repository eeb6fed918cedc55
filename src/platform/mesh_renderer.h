#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"

// Draws a model from the content's model library at the object's transform,
// tinted by `color` (alpha below 1 draws it transparent).
class MeshRenderer final : public Component {
 public:
  TD_COMPONENT(MeshRenderer)
  std::string model;
  glm::vec4 color{1};
  void VisitFields(FieldVisitor& v) override {
    v.Field("model", model);
    v.Field("color", color);
  }
};
