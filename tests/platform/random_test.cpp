/*
 * Checks the seeded random generator: integer ranges, float ranges and replay from a seed. The
 * generator's state is static, so each test calls InitState before drawing and doesn't depend on
 * what ran earlier. The range tests draw kDraws values per case and check both that the limits
 * hold and that the draws reach them; the replay test pins exact outputs.
 */
#include "platform/random.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {
constexpr int kDraws = 20000;

TEST(RandomTest, IntRangeNeverDrawsTheUpperBound) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int min, max;
    int lowest, highest;  // what may be drawn
  };
  const Case cases[] = {
      {0, 1, 0, 0},
      {0, 2, 0, 1},
      {-3, 3, -3, 2},
      {5, 5, 5, 5},
      {5, 2, 3, 5},  // reversed: from min towards max, max itself excluded
      {kMin, kMax, kMin, kMax - 1},
      {kMax - 1, kMax, kMax - 1, kMax - 1},
  };
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.lowest);
      ASSERT_LE(v, c.highest);
      seen.insert(v);
    }
    // Small ranges: every allowed value turns up, the ends included.
    if (int64_t{c.highest} - c.lowest < 10) {
      // The set drops repeats, so its size counts distinct values: {-3, 3} allows -3 to 2, which
      // is 2 + 3 + 1 = 6. The test above widens to 64 bits because kMax - 1 - kMin doesn't fit an
      // int.
      EXPECT_EQ(int64_t(seen.size()), int64_t{c.highest} - c.lowest + 1);
    }
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothBounds) {
  constexpr float kBig = std::numeric_limits<float>::max();
  const std::pair<float, float> cases[] = {{0, 1}, {-1, 1}, {0.1f, 0.3f}, {2, 2}, {3, 1}, {-kBig, kBig}};
  Random::InitState(11);
  for (const auto& [min, max] : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << min << ", " << max << ")");
    float lo = std::min(min, max), hi = std::max(min, max);
    // The extremes start swapped, so the first draw replaces both.
    float drawnLo = hi, drawnHi = lo;
    for (int i = 0; i < kDraws; ++i) {
      float v = Random::Range(min, max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      drawnLo = std::min(drawnLo, v);
      drawnHi = std::max(drawnHi, v);
    }
    // Spread over the whole range, reaching close to both ends.
    EXPECT_LE(drawnLo - lo, (hi - lo) * 1e-3f);
    EXPECT_LE(hi - drawnHi, (hi - lo) * 1e-3f);
  }
}

TEST(RandomTest, SameSeedReplaysTheSameStreamOnEveryTarget) {
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? Random::Range(0.0f, 10.0f) : float(Random::Range(0, 1000)));
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  // Pinned values: a saved run replays only if the generator never changes.
  Random::InitState(42);
  EXPECT_EQ(Random::NextUInt(), 2837322924u);
  EXPECT_EQ(Random::NextUInt(), 544945897u);
  Random::InitState(42);
  // Reseeding makes this the first draw again. 66 agrees with scaling the first pinned value,
  // 2837322924 * 100 / 2^32 = 66.06; a remainder by 100 would give 24.
  EXPECT_EQ(Random::Range(0, 100), 66);
}
}  // namespace
