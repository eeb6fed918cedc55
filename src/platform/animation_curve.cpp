/*
 * Builds a curve from time and value keys and evaluates it with cubic Hermite interpolation.
 * FromJson parses and checks the keys, fills in missing tangents from the neighbouring segments,
 * then uses the same constructor as Linear and EaseInOut. The constructor rejects non-finite times
 * and values and sorts by time, which the binary search in Evaluate depends on. Bad JSON keys
 * raise runtime_error with the key's index, while bad keys passed directly raise invalid_argument.
 */
#include "platform/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace {
using json = nlohmann::json;

// A key as read from JSON; a missing tangent is filled in from the
// neighbouring segment once every key is known.
struct ParsedKey {
  float time = 0;
  float value = 0;
  // Empty means the data gave no tangent, which is different from an explicit 0, a flat one.
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

[[noreturn]] void Fail(size_t index, const std::string& what) {
  throw std::runtime_error("curve key " + std::to_string(index) + ": " + what);
}

float Number(const json& j, size_t index, const std::string& name) {
  if (!j.is_number()) Fail(index, "'" + name + "' must be a number, got " + j.dump());
  double v = j.get<double>();
  // The size is tested as a double, because converting a value beyond float's range is undefined
  // behaviour.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    Fail(index, "'" + name + "' is out of range");
  return static_cast<float>(v);
}

ParsedKey ParseArrayKey(const json& j, size_t index) {
  // Tangents come as a pair in the array form; a key with three entries is rejected.
  if (j.size() != 2 && j.size() != 4)
    Fail(index, "expected [time, value] or [time, value, inTangent, outTangent], got " + j.dump());
  ParsedKey key{Number(j[0], index, "time"), Number(j[1], index, "value"), std::nullopt, std::nullopt};
  if (j.size() == 4) {
    key.inTangent = Number(j[2], index, "inTangent");
    key.outTangent = Number(j[3], index, "outTangent");
  }
  return key;
}

ParsedKey ParseObjectKey(const json& j, size_t index) {
  for (const auto& [name, value] : j.items()) {
    // Unknown names are errors, so a misspelt optional tangent is reported instead of being
    // silently filled in.
    if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent")
      Fail(index, "unknown field '" + name + "'");
  }
  // This must come before the lookups below: operator[] on a const json object requires the key to
  // exist.
  for (const char* required : {"time", "value"}) {
    if (!j.contains(required)) Fail(index, std::string("missing '") + required + "'");
  }
  ParsedKey key{Number(j["time"], index, "time"), Number(j["value"], index, "value"), std::nullopt, std::nullopt};
  // In the object form each tangent is optional on its own, so one may be given and the other
  // filled in.
  if (j.contains("inTangent")) key.inTangent = Number(j["inTangent"], index, "inTangent");
  if (j.contains("outTangent")) key.outTangent = Number(j["outTangent"], index, "outTangent");
  return key;
}

float Slope(const ParsedKey& a, const ParsedKey& b) {
  float dt = b.time - a.time;
  // Two keys at the same time form a jump with no slope; 0 avoids dividing by zero.
  return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

void CheckKey(const AnimationCurve::Keyframe& key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value))
    throw std::invalid_argument("AnimationCurve: a key's time and value must be finite numbers");
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The check comes before the sort, because a NaN time would break the ordering that the
  // comparison must provide.
  for (const Keyframe& key : keys_) CheckKey(key);
  // A stable sort keeps keys with equal times in the order given, which decides the two sides of a
  // jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Using the segment's own slope at both ends makes the cubic a straight line. Equal times get
  // slope 0 instead of a division by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Zero tangents make the curve leave and arrive flat: from (0, 0) to (1, 10), time 0.25 gives
  // 1.5625 where a straight line gives 2.5.
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const json& j) {
  if (!j.is_array()) throw std::runtime_error("a curve must be an array of keys, got " + j.dump());
  if (j.empty()) throw std::runtime_error("a curve needs at least one key");
  std::vector<ParsedKey> parsed;
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_array()) parsed.push_back(ParseArrayKey(j[i], i));
    else if (j[i].is_object()) parsed.push_back(ParseObjectKey(j[i], i));
    else Fail(i, "expected an array or an object, got " + j[i].dump());
    // Out-of-order times are almost always a typo in the data, so they are
    // reported rather than sorted away.
    if (i > 0 && parsed[i].time < parsed[i - 1].time)
      Fail(i, "time " + std::to_string(parsed[i].time) + " comes before the previous key's " +
                  std::to_string(parsed[i - 1].time));
  }
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < parsed.size(); ++i) {
    const ParsedKey& k = parsed[i];
    // For [[0,0],[1,2],[3,2]] the middle key gets an in tangent of 2 and an out tangent of 0, so
    // keys without tangents are joined by straight lines. The outer side of the first and last key
    // has no segment and gets 0.
    float in = k.inTangent.value_or(i > 0 ? Slope(parsed[i - 1], k) : 0.0f);
    float out = k.outTangent.value_or(i + 1 < parsed.size() ? Slope(k, parsed[i + 1]) : 0.0f);
    keys.push_back({k.time, k.value, in, out});
  }
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN fails every comparison, so it would slip past both range tests below and reach the search.
  if (std::isnan(time)) return keys_.front().value;
  // Times outside the keys hold the nearest end value; the curve neither extrapolates nor repeats.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [a, b] with a.time <= time < b.time, so b.time > a.time.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  // The range tests above ensure that next is neither the first key nor the end. Where inner keys
  // share a time, a is the last of them, so the value after the jump applies from that time on.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // A non-finite tangent makes the segment a step that holds a's value until b's time; putting it
  // in the formula would give infinity or NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  // The position within the segment, from 0 up to but not including 1.
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment's 0 to 1 range. For
  // Linear(0, 0, 1, 10) at 0.25 the terms are 0 + 1.40625 + 1.5625 - 0.46875 = 2.5.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
