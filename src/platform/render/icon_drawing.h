#pragma once
#include <vector>

#include <glm/glm.hpp>

// A picture as a list of shapes, painted in order by IconPainter. Shape
// coordinates are in 0..1 across the picture, y down. The game describes its
// icons this way and hands them to the renderer by name (SpriteSheet).
class IconDrawing {
 public:
  struct Shape {
    enum class Kind { Circle, Ring, Box, Line, Polygon, Arc };
    Kind kind = Kind::Circle;
    std::vector<glm::vec2> points;  // centre; min and max; ends; corners
    float size = 0;                 // radius (circle, ring, arc) or corner radius (box)
    float thickness = 0;            // ring, line, arc
    float fromDeg = 0, toDeg = 0;   // arc
    glm::vec4 color{1};
  };

  IconDrawing& Circle(glm::vec2 c, float r, glm::vec4 color);
  IconDrawing& Ring(glm::vec2 c, float r, float thickness, glm::vec4 color);
  IconDrawing& Box(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
  IconDrawing& Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
  IconDrawing& Polygon(const std::vector<glm::vec2>& points, glm::vec4 color);
  IconDrawing& Arc(glm::vec2 c, float r, float thickness, float fromDeg, float toDeg, glm::vec4 color);

  const std::vector<Shape>& Shapes() const { return shapes_; }

 private:
  IconDrawing& Add(Shape shape);

  std::vector<Shape> shapes_;
};
