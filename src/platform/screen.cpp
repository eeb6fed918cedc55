/*
 * Converts between device pixels, with y growing downwards, and canvas units, with y growing
 * upwards from the bottom left of the safe area. Size and insets are shared global state, and each
 * setter raises a version number so that callers can notice a change.
 */
#include "platform/screen.h"

#include <algorithm>

namespace {
struct ScreenState {
  int width = static_cast<int>(Screen::kReferenceWidth);
  int height = static_cast<int>(Screen::kReferenceHeight);
  Screen::Insets insets;
};
ScreenState g_screen;
uint64_t g_version = 1;

glm::vec2 SafeSize() {
  const Screen::Insets& in = g_screen.insets;
  // A degenerate safe area would make the scale 0; keep at least a pixel.
  return {std::max(1.0f, g_screen.width - in.left - in.right), std::max(1.0f, g_screen.height - in.top - in.bottom)};
}
}  // namespace

void Screen::SetSize(int width, int height) {
  g_screen.width = std::max(1, width);
  g_screen.height = std::max(1, height);
  ++g_version;
}

void Screen::SetSafeArea(const Insets& insets) {
  g_screen.insets = insets;
  ++g_version;
}
void Screen::Reset() {
  g_screen = ScreenState{};
  ++g_version;
}
uint64_t Screen::Version() { return g_version; }

int Screen::Width() { return g_screen.width; }
int Screen::Height() { return g_screen.height; }
const Screen::Insets& Screen::SafeArea() { return g_screen.insets; }

float Screen::Scale() {
  glm::vec2 safe = SafeSize();
  // The smaller ratio wins, so the reference size fits the safe area in both directions and
  // CanvasSize is at least the reference size.
  return std::min(safe.x / kReferenceWidth, safe.y / kReferenceHeight);
}

glm::vec2 Screen::CanvasSize() { return SafeSize() / Scale(); }

Rect Screen::ViewRect() {
  float s = Scale();
  const Insets& in = g_screen.insets;
  glm::vec2 min(-in.left / s, -in.bottom / s);
  return {min, min + glm::vec2(g_screen.width, g_screen.height) / s};
}

glm::vec2 Screen::DeviceToCanvas(const glm::vec2& device) {
  const Insets& in = g_screen.insets;
  // With height 1000, bottom inset 50 and scale 2, device y 100 lies 850 pixels above the safe
  // bottom, giving canvas y 425; CanvasToDevice turns that back into 100.
  glm::vec2 fromSafeBottomLeft(device.x - in.left, g_screen.height - device.y - in.bottom);
  return fromSafeBottomLeft / Scale();
}

glm::vec2 Screen::CanvasToDevice(const glm::vec2& canvas) {
  const Insets& in = g_screen.insets;
  glm::vec2 p = canvas * Scale();
  return {p.x + in.left, g_screen.height - in.bottom - p.y};
}
