/*
 * Turns simple parametric solids into flat-shaded triangles appended to a ModelData. The solid
 * methods work out corners in unit space and pass them to Quad or Triangle; Triangle alone applies
 * the transform, derives the normal and writes vertices. Vertices are neither shared nor indexed,
 * so a triangle adds three of them. The order of the corners decides which way a face points, so
 * it has to survive any edit.
 */
#include "platform/render/shape_builder.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
// Clamping first keeps out-of-range colours from wrapping in the cast; 0.5 becomes lround(127.5) =
// 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

ShapeBuilder::ShapeBuilder(ModelData& out, const glm::mat4& transform, const glm::vec4& color)
    : out_(out), transform_(transform) {
  for (int i = 0; i < 4; ++i) color_[i] = Channel(color[i]);
  // The flag is set but not cleared here, so one translucent shape marks the whole model.
  if (color.a < 0.999f) out_.transparent = true;
}

void ShapeBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  a = glm::vec3(transform_ * glm::vec4(a, 1));
  b = glm::vec3(transform_ * glm::vec4(b, 1));
  c = glm::vec3(transform_ * glm::vec4(c, 1));
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // The cross product's length is twice the triangle's area; returning here also avoids a division
  // by zero.
  if (len < 1e-12f) return;  // degenerate (a cone's apex side)
  n /= len;
  for (const glm::vec3& p : {a, b, c}) {
    ModelVertex v{p, n, {color_[0], color_[1], color_[2], color_[3]}};
    out_.vertices.push_back(v);
  }
}

// Counter-clockwise seen from outside, so the cross product points out.
void ShapeBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void ShapeBuilder::Box(float top) {
  // With `top` = 0 the four upper corners coincide: the top face vanishes and each side keeps one
  // triangle, 6 in all instead of 12.
  float t = 0.5f * top;
  glm::vec3 b0(-0.5f, -0.5f, -0.5f), b1(0.5f, -0.5f, -0.5f), b2(0.5f, -0.5f, 0.5f), b3(-0.5f, -0.5f, 0.5f);
  glm::vec3 t0(-t, 0.5f, -t), t1(t, 0.5f, -t), t2(t, 0.5f, t), t3(-t, 0.5f, t);
  Quad(t0, t3, t2, t1);  // top
  Quad(b0, b1, b2, b3);  // bottom
  Quad(b0, t0, t1, b1);  // -z
  Quad(b1, t1, t2, b2);  // +x
  Quad(b2, t2, t3, b3);  // +z
  Quad(b3, t3, t0, b0);  // -x
}

void ShapeBuilder::Cylinder(int segments, float top) {
  segments = std::max(segments, 3);
  glm::vec3 topCentre(0, 0.5f, 0), bottomCentre(0, -0.5f, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    glm::vec3 d0(std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f), d1(std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f);
    glm::vec3 b0 = d0 + bottomCentre, b1 = d1 + bottomCentre;
    glm::vec3 t0 = d0 * top + topCentre, t1 = d1 * top + topCentre;
    Quad(b0, t0, t1, b1);
    // A cone needs no top cap, and its side quads shrink to one triangle per segment.
    if (top > 0) Triangle(topCentre, t1, t0);
    Triangle(bottomCentre, b0, b1);
  }
}

void ShapeBuilder::Sphere(int segments) {
  segments = std::max(segments, 4);
  // 8 segments give 4 rings: two pole rows of 8 triangles and two middle rows of 16, 48 in all.
  int rings = std::max(segments / 2, 2);
  auto point = [&](int ring, int seg) {
    // Exact poles, so the pole rows' collapsed halves are dropped as degenerate.
    if (ring == 0 || ring == rings) return glm::vec3(0, ring == 0 ? 0.5f : -0.5f, 0);
    float polar = kPi * ring / rings, azimuth = 2 * kPi * seg / segments;
    return glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)) * 0.5f;
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      Quad(a, b, c, d);  // the pole rows lose their degenerate half
    }
  }
}

void ShapeBuilder::Ring(int segments, float inner) {
  segments = std::max(segments, 3);
  // The upper limit leaves the ring some width; at 0 the inner edge collapses to the centre and
  // the result is a disc.
  inner = std::clamp(inner, 0.0f, 0.99f);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    glm::vec3 o0(std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f), o1(std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f);
    Quad(o0 * inner, o1 * inner, o1, o0);  // facing up
  }
}
