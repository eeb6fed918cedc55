#pragma once
#include <initializer_list>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// An authored curve: keys with a time, a value and the slopes on either side,
// joined by cubic Hermite segments. Before the first key it holds the first
// value, after the last key the last value. Fades shape their opacity with
// one; frame and timing tables use it too.
class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
  };

  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (keys sharing a time keep
  // their order and make a jump). Throws std::invalid_argument for a
  // non-finite time or value. A non-finite tangent makes its segment a step.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts and stops gently.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // `[[t, v], ...]`, `[[t, v, in, out], ...]` or `[{"time", "value",
  // "inTangent", "outTangent"}, ...]` with times in order. A key given
  // without tangents joins its neighbours in straight lines. Throws
  // std::runtime_error naming the key and what is wrong.
  static AnimationCurve FromJson(const nlohmann::json& json);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};
