/*
 * Paints each shape from a signed distance function: negative inside, positive outside, in picture
 * units. The shape methods supply that function and Paint turns it into coverage, blending over
 * what earlier calls left, so call order is layer order. Pixels are held as premultiplied floats
 * until TakePixels converts a copy to straight 8-bit RGBA.
 */
#include "platform/render/icon_painter.h"

#include <algorithm>
#include <cmath>

namespace {
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  // The clamp keeps the nearest point between the ends. The tiny floor avoids 0 / 0 when a equals
  // b, which then gives the distance to that point.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}
}  // namespace

IconPainter::IconPainter(int size) : size_(size), pixels_(size * size, glm::vec4(0)) {}

template <class Fn>
void IconPainter::Paint(glm::vec4 color, Fn distance) {
  const float px = 1.0f / size_;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      glm::vec2 p((x + 0.5f) * px, (y + 0.5f) * px);
      // Edges fade over one pixel: coverage is 1 from half a pixel inside, 0.5 on the edge, 0.25 a
      // quarter pixel outside and 0 from half a pixel outside.
      float coverage = std::clamp(0.5f - distance(p) / px, 0.0f, 1.0f) * color.a;
      if (coverage <= 0) continue;
      glm::vec4& d = pixels_[y * size_ + x];
      // Premultiplied "over".
      glm::vec3 rgb = glm::vec3(color) * coverage + glm::vec3(d) * (1 - coverage);
      d = glm::vec4(rgb, coverage + d.a * (1 - coverage));
    }
  }
}

void IconPainter::Circle(glm::vec2 c, float r, glm::vec4 color) {
  Paint(color, [&](glm::vec2 p) { return glm::length(p - c) - r; });
}

void IconPainter::Ring(glm::vec2 c, float r, float thickness, glm::vec4 color) {
  // The band straddles r: radius 0.4 with thickness 0.1 covers 0.35 to 0.45.
  Paint(color, [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - thickness / 2; });
}

void IconPainter::Box(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
  // The core box is shrunk by the radius, and the distance below gives it back, which rounds the
  // corners without enlarging the box.
  glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f - glm::vec2(radius);
  Paint(color, [&](glm::vec2 p) {
    glm::vec2 q = glm::abs(p - c) - half;
    // The first term measures outside the core, the second is negative within it; one of them is
    // always 0.
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  });
}

void IconPainter::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
  Paint(color, [&](glm::vec2 p) { return SegmentDistance(p, a, b) - thickness / 2; });
}

void IconPainter::Polygon(const std::vector<glm::vec2>& pts, glm::vec4 color) {
  Paint(color, [&](glm::vec2 p) {
    float d = 1e9f;
    bool inside = false;
    // j starts at the last point, so the outline closes itself.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
      // Even-odd test: each edge crossed to the right of p flips the state. Only edges with one
      // end above p.y and the other not above it count, so the division never meets equal heights.
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  });
}

void IconPainter::Arc(glm::vec2 c, float r, float thickness, float fromDeg, float toDeg, glm::vec4 color) {
  const float a0 = glm::radians(fromDeg), a1 = glm::radians(toDeg);
  Paint(color, [&](glm::vec2 p) {
    glm::vec2 d = p - c;
    // atan2 gives -180 to 180 degrees, so the angle is raised by full turns until it reaches the
    // start. For an arc from 300 to 400, a pixel at 20 becomes 380 and lies inside.
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += 6.2831853f;
    if (a <= a1) return std::abs(glm::length(d) - r) - thickness / 2;
    glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0)), e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    // Beyond the sweep, the distance to the nearer end gives the arc round caps.
    return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness / 2;
  });
}

void IconPainter::Draw(const IconDrawing& drawing) {
  using Kind = IconDrawing::Shape::Kind;
  for (const IconDrawing::Shape& s : drawing.Shapes()) {
    const std::vector<glm::vec2>& p = s.points;
    // Each kind's points, as IconDrawing records them.
    size_t needed = s.kind == Kind::Box || s.kind == Kind::Line ? 2 : s.kind == Kind::Polygon ? 3 : 1;
    // The cases below index p[0] and p[1] unchecked, so a shape with too few points is skipped.
    if (p.size() < needed) continue;
    switch (s.kind) {
      case Kind::Circle: Circle(p[0], s.size, s.color); break;
      case Kind::Ring: Ring(p[0], s.size, s.thickness, s.color); break;
      case Kind::Box: Box(p[0], p[1], s.size, s.color); break;
      case Kind::Line: Line(p[0], p[1], s.thickness, s.color); break;
      case Kind::Polygon: Polygon(p, s.color); break;
      case Kind::Arc: Arc(p[0], s.size, s.thickness, s.fromDeg, s.toDeg, s.color); break;
    }
  }
}

std::vector<uint8_t> IconPainter::TakePixels() {
  std::vector<uint8_t> out(size_ * size_ * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4& p = pixels_[i];
    // Back to straight alpha for the atlas.
    glm::vec3 rgb = p.a > 0 ? glm::vec3(p) / p.a : glm::vec3(0);
    // Pure red at half coverage is held as (0.5, 0, 0, 0.5) and comes out as 255, 0, 0, 128.
    for (int k = 0; k < 3; ++k)
      out[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
    out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
  }
  return out;
}
