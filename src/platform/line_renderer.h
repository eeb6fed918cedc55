/*
 * Holds a line's points, colour and width as plain data and hands each to a FieldVisitor under a
 * fixed name.
 */
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"

// A polyline in world space (paths, outlines).
class LineRenderer final : public Component {
 public:
  TD_COMPONENT(LineRenderer)
  std::vector<glm::vec3> points;
  glm::vec4 color{1};
  float width = 0.1f;
  void VisitFields(FieldVisitor& v) override {
    v.Field("points", points);
    v.Field("color", color);
    v.Field("width", width);
  }
};
