#pragma once

// Two-dimensional improved gradient noise, the kind terrain and water use.
// Deterministic (no seed, no state): the same point gives the same value on
// every target. The surface repeats every 256 units.
class PerlinNoise {
 public:
  // A smooth value in [0, 1]; exactly 0.5 at integer lattice points, and
  // 0.5 for a non-finite input.
  static float Sample(float x, float y);
};
