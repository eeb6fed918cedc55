#include "platform/oriented_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Slack on near-parallel axes, where cross products vanish and rounding
// could otherwise report a separation that is not there.
constexpr float kParallelSlack = 1e-6f;
// Relative band around a touching pair inside which only the full test
// decides; far wider than float rounding over a few dozen operations.
constexpr float kSureMargin = 1e-4f;
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

bool Bounds::ClipRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& enter,
                     float& exit) const {
  float lo = 0, hi = maxDistance;
  if (!(lo <= hi)) return false;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] == 0) {
      if (origin[i] < min[i] || origin[i] > max[i]) return false;
      continue;
    }
    float inv = 1.0f / direction[i];
    float t0 = (min[i] - origin[i]) * inv, t1 = (max[i] - origin[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  enter = lo;
  exit = hi;
  return true;
}

OrientedBox::OrientedBox(const glm::vec3& c, const glm::quat& rotation, const glm::vec3& halfExtents)
    : center(c), axes(glm::mat3_cast(glm::normalize(rotation))), half(glm::abs(halfExtents)) {}

OrientedBox OrientedBox::Unturned(const glm::vec3& c, const glm::vec3& halfExtents) {
  OrientedBox box;
  box.center = c;
  box.half = glm::abs(halfExtents);
  return box;
}

Bounds OrientedBox::Aabb() const {
  glm::vec3 extent = AabbExtent();
  return {center - extent, center + extent};
}

glm::vec3 OrientedBox::AabbExtent() const {
  // Extent along each world axis is the box's half sizes projected onto it.
  glm::vec3 extent(0);
  for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * half[i];
  return extent;
}

glm::vec3 OrientedBox::ClosestPoint(const glm::vec3& p) const {
  glm::vec3 d = p - center, q = center;
  for (int i = 0; i < 3; ++i) q += axes[i] * glm::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
  return q;
}

// True when b's centre lies so far inside a, or so near it, that the ball
// inscribed in b reaches into a by more than any rounding of the full test
// could lose: the full test would find no separating axis. `t` is b's centre
// in a's frame. A NaN anywhere fails the comparison and leaves it to the
// full test.
static bool SurelyOverlaps(const glm::vec3& t, const glm::vec3& ea, const glm::vec3& eb) {
  float inner = std::min(eb.x, std::min(eb.y, eb.z));
  float scale = std::max(std::max(std::abs(t.x), std::abs(t.y)), std::abs(t.z)) +
                std::max(ea.x, std::max(ea.y, ea.z)) + std::max(eb.x, std::max(eb.y, eb.z));
  float reach = inner - kSureMargin * scale;
  if (!(reach > 0)) return false;
  glm::vec3 out = glm::max(glm::abs(t) - ea, glm::vec3(0));
  return glm::dot(out, out) <= reach * reach;
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
  const OrientedBox& a = *this;
  glm::vec3 d = b.center - a.center;
  glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  const glm::vec3& ea = a.half;
  const glm::vec3& eb = b.half;
  if (SurelyOverlaps(t, ea, eb)) return true;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }

  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(proj) > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j]) return false;
  }
  // Cross products of an edge of each box: axis a_i x b_j.
  constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    int i1 = kNext[i], i2 = kAfter[i];
    for (int j = 0; j < 3; ++j) {
      int j1 = kNext[j], j2 = kAfter[j];
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  return true;
}

bool OrientedBox::OverlapsSphere(const glm::vec3& c, float radius) const {
  glm::vec3 d = ClosestPoint(c) - c;
  return glm::dot(d, d) <= radius * radius;
}

float OrientedBox::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& normal) const {
  glm::vec3 o = origin - center;
  float enter = -kInf, exit = kInf;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    float oi = glm::dot(o, axes[i]), di = glm::dot(direction, axes[i]);
    if (std::abs(di) < 1e-12f) {
      if (std::abs(oi) > half[i]) return -1;
      continue;
    }
    float t0 = (-half[i] - oi) / di, t1 = (half[i] - oi) / di;
    if (t0 > t1) std::swap(t0, t1);
    // Moving along +axis enters through the -axis face; decided by the
    // direction, not the slab, so flat boxes get the face the ray came from.
    float sign = di > 0 ? -1.0f : 1.0f;
    if (t0 > enter) enter = t0, enterAxis = i, enterSign = sign;
    exit = std::min(exit, t1);
    if (enter > exit) return -1;
  }
  if (enterAxis < 0 || enter < 0) return -1;  // parallel inside, behind, or starting inside
  normal = axes[enterAxis] * enterSign;
  return enter;
}
