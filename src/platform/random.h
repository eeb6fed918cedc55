#pragma once
#include <cstdint>

// The game's one random stream. Seedable so runs replay exactly; the same
// seed gives the same draws on every target (no library distributions).
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integers: min inclusive, max exclusive; returns min when max <= min.
  static int Range(int min, int max);
  // Floats: both bounds inclusive.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  static uint32_t NextUInt();
};
