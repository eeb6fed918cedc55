/*
 * Checks the values a curve gives at, between and outside its keys, then the curves made by its
 * helper functions and those read from JSON. Keys are written as time, value, incoming tangent,
 * outgoing tangent. The constructor sorts its keys, while FromJson refuses keys that are out of
 * order and says which one is at fault.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation_curve.h"

namespace {
using json = nlohmann::json;

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndClampsOutside) {
  // Unsorted on purpose: keys are ordered by time.
  AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}, {3, 5, 2, 2}});
  struct Case {
    float time, value;
  };
  // Between keys the curve is a cubic Hermite, with h01(t) = 3t² - 2t³. In the last row the slope
  // of 2 at the later key pulls the midpoint from 3 down to 2.5.
  const Case cases[] = {
      {-10, 0},          {0, 0}, {1, 1}, {3, 5}, {99, 5},  // keys and outside
      {0.5f, 0.5f},                                        // flat tangents: symmetric ease
      {0.25f, 0.15625f},                                   // h01(0.25) with both tangents 0
      {2, 2.5f},                                           // 0.5*1 + 0.5*5 - 0.125*dt*2, dt = 2: b's slope counts
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "t=" << c.time;
  // A curve without keys gives 0, and one with a single key gives that key's value at any time.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-1), 7);
}

TEST(AnimationCurveTest, LinearEaseStepsAndJumps) {
  AnimationCurve linear = AnimationCurve::Linear(0, 1, 2, 0);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  for (float t : {0.1f, 0.5f, 1.3f}) EXPECT_FLOAT_EQ(linear.Evaluate(t), 1 - t / 2) << t;
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "starts gently";
  // The ease is symmetric about its midpoint, so its end mirrors its start.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.9f), 1 - ease.Evaluate(0.1f));
  // Start and end share one time, so a slope worked out from them would divide by zero; the result
  // must still be 4.
  EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 4).Evaluate(1), 4) << "zero-length range";
  // An infinite tangent holds the value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({{0, 0, 0, inf}, {1, 1, inf, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 0);
  EXPECT_EQ(step.Evaluate(1), 1);
  // Two keys at one time make a jump; the later key wins from that time on.
  AnimationCurve jump({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}});
  EXPECT_EQ(jump.Evaluate(0.999f), 0);
  EXPECT_EQ(jump.Evaluate(1), 1);
  // NaN compares false with every number, so such a key has no place in the order by time.
  EXPECT_THROW(AnimationCurve({{std::nanf(""), 0, 0, 0}}), std::invalid_argument);
}

TEST(AnimationCurveTest, FromJsonReadsPairsAndFullKeys) {
  // Pairs join in straight lines.
  AnimationCurve fade = AnimationCurve::FromJson(json::parse("[[0, 0], [0.5, 1], [1, 0]]"));
  // The line climbs with slope 2 to its peak at 0.5 and falls with slope -2, so 0.75 gives 0.5.
  for (float t : {0.1f, 0.25f, 0.5f, 0.75f}) EXPECT_FLOAT_EQ(fade.Evaluate(t), t <= 0.5f ? 2 * t : 2 - 2 * t) << t;
  AnimationCurve full = AnimationCurve::FromJson(json::parse(
      R"([{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1, "outTangent": 5}, [2, 0, 1, 1]])"));
  ASSERT_EQ(full.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(full.Keys()[1].inTangent, 1) << "missing tangent: the slope from the previous key";
  EXPECT_FLOAT_EQ(full.Keys()[1].outTangent, 5);
  // The four-number form carries its own tangents: 1 is kept, although the slope from the previous
  // key would be -1.
  EXPECT_FLOAT_EQ(full.Keys()[2].inTangent, 1);
}

TEST(AnimationCurveTest, FromJsonNamesWhatIsWrong) {
  // Each row pairs a JSON text with a part of the message it must cause; keys are counted from
  // zero. 1e39 is a valid double and parses, but is beyond the largest float, about 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"time": 0})", "array of keys"},
      {"[]", "at least one key"},
      {"[[0, 0], 3]", "curve key 1: expected an array or an object"},
      {"[[0, 0, 1]]", "curve key 0: expected [time, value]"},
      {R"([["0", 1]])", "curve key 0: 'time' must be a number"},
      {R"([{"time": 0}])", "curve key 0: missing 'value'"},
      {R"([{"time": 0, "value": 1, "intangent": 0}])", "curve key 0: unknown field 'intangent'"},
      {"[[0, 0], [1, 1], [0.5, 0]]", "curve key 2: time 0.5"},
      {"[[0, 1e39]]", "curve key 0: 'value' is out of range"},
  };
  for (const auto& [text, message] : cases) {
    try {
      AnimationCurve::FromJson(json::parse(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << " -> " << e.what();
    }
  }
}
}  // namespace
