#pragma once
#include <glm/glm.hpp>

#include "platform/render/model_data.h"

// Appends simple solids to a model. Every solid fills the unit box
// [-0.5, 0.5]^3 before `transform` places it; faces get flat normals computed
// after the transform, so stretched and tapered shapes still light correctly.
class ShapeBuilder {
 public:
  ShapeBuilder(ModelData& out, const glm::mat4& transform, const glm::vec4& color);

  // `top` scales the top face (1: box, 0: pyramid).
  void Box(float top = 1);
  // A prism with `segments` sides; `top` scales the top face (0: a cone).
  void Cylinder(int segments, float top = 1);
  // A faceted sphere of `segments` around and segments / 2 from pole to pole.
  void Sphere(int segments);
  // A flat ring in the y = 0 plane; `inner` is the hole's share of the radius.
  void Ring(int segments, float inner);

 private:
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

  ModelData& out_;
  glm::mat4 transform_;
  uint8_t color_[4];
};
