#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/perlin_noise.h"

namespace {
TEST(PerlinNoiseTest, HalfAtLatticePointsAndForNonFiniteInput) {
  const std::pair<float, float> points[] = {{0, 0}, {1, 0}, {3, 7}, {-5, 2}, {255, 256}, {100000, -100000}};
  for (const auto& [x, y] : points) EXPECT_EQ(PerlinNoise::Sample(x, y), 0.5f) << x << ", " << y;
  EXPECT_EQ(PerlinNoise::Sample(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
  EXPECT_EQ(PerlinNoise::Sample(0.3f, std::numeric_limits<float>::infinity()), 0.5f);
}

TEST(PerlinNoiseTest, DeterministicSmoothAndSpreadOverZeroToOne) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      float x = i * 0.137f - 13.0f, y = j * 0.113f - 7.0f;
      float v = PerlinNoise::Sample(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      ASSERT_EQ(v, PerlinNoise::Sample(x, y));
      // Continuous: a tiny step moves the value a little, across cell edges too.
      ASSERT_NEAR(v, PerlinNoise::Sample(x + 0.001f, y + 0.001f), 0.01f) << x << ", " << y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // A surface, not a constant: it uses a good part of the range.
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  EXPECT_EQ(PerlinNoise::Sample(1.25f, 2.5f), PerlinNoise::Sample(1.25f + 256, 2.5f - 512)) << "repeats every 256";
  EXPECT_NE(PerlinNoise::Sample(1.25f, 2.5f), PerlinNoise::Sample(2.5f, 1.25f));
}
}  // namespace
