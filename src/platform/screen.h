#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/rect_transform.h"

// The device screen and the UI canvas laid over it.
//
// Device pixels: what the backend reports, origin top-left, y down.
// Canvas units: what the game, the UI and the tools use, origin at the
// bottom-left of the safe area, y up. The canvas is the 1080 x 1920 portrait
// reference scaled uniformly by the largest factor that still fits it into the
// safe area; the leftover space extends the canvas on that axis. So on a tall
// phone the width is exactly 1080 and the height grows, on a wide screen the
// height is exactly 1920 and the width grows, and elements anchored to an edge
// stay on that edge. Headless: 1080 x 1920 device pixels, no insets, so
// canvas units and device pixels coincide (apart from the y flip).
class Screen {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;  // device pixels
  };

  // Set by the backends as the window or page changes.
  static void SetSize(int width, int height);
  static void SetSafeArea(const Insets& insets);
  // Back to the headless default (tests).
  static void Reset();

  // Changes whenever the size or the safe area is set, so callers can keep
  // what they derive from them.
  static uint64_t Version();

  static int Width();
  static int Height();
  static const Insets& SafeArea();

  // Device pixels per canvas unit.
  static float Scale();
  // The canvas: at least 1080 x 1920, exactly one axis at the reference.
  static glm::vec2 CanvasSize();
  // The whole device screen (where the camera draws) in canvas units; it
  // reaches past the canvas by the insets.
  static Rect ViewRect();

  static glm::vec2 DeviceToCanvas(const glm::vec2& device);
  static glm::vec2 CanvasToDevice(const glm::vec2& canvas);
};
