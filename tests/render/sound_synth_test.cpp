/*
 * Synthesises clips from JSON parameters at 8000 samples a second and measures the samples, with
 * no sound device involved. Length and loudness are checked for each wave form, and the pitch
 * slide by counting sign changes. The last test reads a whole document and gives malformed ones to
 * the same call.
 */
#include "platform/backends/sound_synth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {
using nlohmann::json;

// The largest distance from zero on either side; an empty clip gives 0.
float Peak(const SoundSynth::Clip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::abs(s));
  return p;
}

TEST(SoundSynth, ClipsLastTheirDurationAtTheirVolume) {
  struct Case {
    const char* params;
    double seconds;
    // An upper bound, not the exact peak. Square and saw stay near 0.6 even at full volume, so
    // their bound is lower than the volume alone suggests.
    float peakMax;
  } cases[] = {
      {R"({"wave": "sine", "freqStart": 440, "freqEnd": 880, "duration": 0.25, "volume": 0.5})", 0.25, 0.5f},
      {R"({"wave": "square", "freqStart": 220, "freqEnd": 220, "duration": 0.1, "volume": 1})", 0.1, 0.61f},
      {R"({"wave": "noise", "freqStart": 300, "freqEnd": 80, "duration": 0.3, "volume": 0.4})", 0.3, 0.4f},
      // A melody repeats its notes until the clip ends.
      {R"({"wave": "triangle", "notes": [262, 330], "noteSeconds": 0.1, "duration": 0.45, "volume": 0.2})", 0.45, 0.2f},
      // Out-of-range values are clamped rather than trusted.
      {R"({"wave": "saw", "freqStart": 5, "freqEnd": 99999, "duration": 0.05, "volume": 7})", 0.05, 0.61f},
  };
  for (const Case& c : cases) {
    SoundSynth::Clip clip = SoundSynth::Synthesise(json::parse(c.params), 8000);
    // Allows two samples of rounding.
    EXPECT_NEAR(clip.Seconds(), c.seconds, 2.0 / 8000) << c.params;
    EXPECT_LE(Peak(clip), c.peakMax + 1e-4f) << c.params;
    // Guards against a silent clip, which would pass the upper bound.
    EXPECT_GT(Peak(clip), 0.01f) << c.params;
  }
}

TEST(SoundSynth, SlidesTowardsTheEndPitch) {
  // Count zero crossings in the first and last tenth: the end is higher.
  SoundSynth::Clip clip = SoundSynth::Synthesise(
      json::parse(R"({"wave": "sine", "freqStart": 200, "freqEnd": 800, "duration": 1, "volume": 1, "release": 0})"),
      8000);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    // Adds one where neighbouring samples differ in sign; zero counts as positive.
    for (size_t i = from + 1; i < to; ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return n;
  };
  size_t tenth = clip.samples.size() / 10;
  // The pitch rises fourfold over the clip, but it already slides within each tenth, so the test
  // asks for a factor of three.
  EXPECT_GT(crossings(clip.samples.size() - tenth, clip.samples.size()), 3 * crossings(0, tenth));
}

TEST(SoundSynth, ReadsEveryClipOfTheDocument) {
  auto clips = SoundSynth::SynthesiseAll(json::parse(R"({"clips": {
    "a": {"wave": "sine", "freqStart": 440, "freqEnd": 440, "duration": 0.1, "volume": 1},
    "b": {"wave": "sine", "notes": [440], "noteSeconds": 0.05, "duration": 0.2, "volume": 1}},
    "sources": {}})"),
                                         8000);
  EXPECT_EQ(clips.size(), 2u);
  // Clips that are not an object, or a document that is an array, give an empty result instead of
  // an exception.
  EXPECT_TRUE(SoundSynth::SynthesiseAll(json::parse(R"({"clips": 3})"), 8000).empty());
  EXPECT_TRUE(SoundSynth::SynthesiseAll(json::parse("[]"), 8000).empty());
}

}  // namespace
