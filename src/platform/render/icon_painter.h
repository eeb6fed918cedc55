#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/icon_drawing.h"

// Paints anti-aliased shapes into an RGBA picture, layer over layer. Shape
// coordinates are in 0..1 across the picture, y down.
class IconPainter {
 public:
  explicit IconPainter(int size);

  void Circle(glm::vec2 c, float r, glm::vec4 color);
  void Ring(glm::vec2 c, float r, float thickness, glm::vec4 color);
  void Box(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
  void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
  void Polygon(const std::vector<glm::vec2>& points, glm::vec4 color);
  void Arc(glm::vec2 c, float r, float thickness, float fromDeg, float toDeg, glm::vec4 color);
  // Every shape of `drawing`, in order.
  void Draw(const IconDrawing& drawing);

  std::vector<uint8_t> TakePixels();
  int Size() const { return size_; }

 private:
  // Blends `color` where the signed distance (picture units) is below zero.
  template <class Fn>
  void Paint(glm::vec4 color, Fn distance);

  int size_;
  std::vector<glm::vec4> pixels_;
};
