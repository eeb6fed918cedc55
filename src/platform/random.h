#pragma once
#include <cstdint>

// The game's one random stream. Seedable so runs replay exactly; the same
// seed gives the same draws on every target (no library distributions, no
// platform float quirks: draws are integer arithmetic plus one double).
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integers: min inclusive, max exclusive; max itself is never drawn.
  // Returns min when max == min; reversed bounds draw from (max, min].
  static int Range(int min, int max);
  // Floats: both bounds inclusive, in either order.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  static uint32_t NextUInt();
};
