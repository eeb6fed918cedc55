#include "platform/random.h"

#include <algorithm>

namespace {
// xoshiro128** — small, fast and identical everywhere.
struct Stream {
  uint32_t s[4] = {1, 2, 3, 4};
};
Stream& State() {
  static Stream stream;
  return stream;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
// A draw in [0, span) by multiply-and-shift: no modulo bias worth noticing
// for spans the game uses, and no rejection loop.
int64_t Below(uint64_t span) { return static_cast<int64_t>((static_cast<uint64_t>(Random::NextUInt()) * span) >> 32); }
// [0, 1] with both ends reachable, in double so the float ranges can be
// scaled without losing the bounds.
double UnitInclusive() { return Random::NextUInt() / 4294967295.0; }
}  // namespace

void Random::InitState(uint32_t seed) {
  Stream& st = State();
  for (uint32_t& word : st.s) word = SplitMix(seed);
}

uint32_t Random::NextUInt() {
  uint32_t* s = State().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max == min) return min;
  if (max > min) return static_cast<int>(min + Below(static_cast<uint64_t>(int64_t{max} - min)));
  return static_cast<int>(min - Below(static_cast<uint64_t>(int64_t{min} - max)));
}

float Random::Range(float min, float max) {
  // In double: max - min may overflow a float, and the float rounding of the
  // result may step one ulp past a bound, hence the clamp.
  double value = min + (double{max} - min) * UnitInclusive();
  float result = static_cast<float>(value);
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::Value() { return static_cast<float>(UnitInclusive()); }
