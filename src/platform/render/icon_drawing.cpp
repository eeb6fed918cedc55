/*
 * Records shapes as plain data; nothing is painted or checked here. Each builder fills a Shape by
 * position (kind, points, size, thickness, angles, colour), with 0 where its kind has no use for a
 * field, so the order must match the struct. Add returns the drawing itself, which lets calls be
 * chained.
 */
#include "platform/render/icon_drawing.h"

using Kind = IconDrawing::Shape::Kind;

IconDrawing& IconDrawing::Add(Shape shape) {
  shapes_.push_back(std::move(shape));
  return *this;
}

IconDrawing& IconDrawing::Circle(glm::vec2 c, float r, glm::vec4 color) {
  return Add({Kind::Circle, {c}, r, 0, 0, 0, color});
}

IconDrawing& IconDrawing::Ring(glm::vec2 c, float r, float thickness, glm::vec4 color) {
  return Add({Kind::Ring, {c}, r, thickness, 0, 0, color});
}

IconDrawing& IconDrawing::Box(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
  // Corner order matters: IconPainter reads the first point as min.
  return Add({Kind::Box, {min, max}, radius, 0, 0, 0, color});
}

IconDrawing& IconDrawing::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  return Add({Kind::Line, {a, b}, 0, thickness, 0, 0, color});
}

IconDrawing& IconDrawing::Polygon(const std::vector<glm::vec2>& points, glm::vec4 color) {
  return Add({Kind::Polygon, points, 0, 0, 0, 0, color});
}

IconDrawing& IconDrawing::Arc(glm::vec2 c, float r, float thickness, float fromDeg, float toDeg, glm::vec4 color) {
  return Add({Kind::Arc, {c}, r, thickness, fromDeg, toDeg, color});
}
