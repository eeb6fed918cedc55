/*
 * Reads numbers from the key-value store and fits them to a declared range before a caller sees
 * them. The public readers all go through Read, which works in double for both kinds and answers
 * empty when there is nothing usable. Int and Float replace an empty answer with a fallback, while
 * IntWithin and FloatWithin hand it on. A missing key is silent; a value of the wrong kind or
 * outside the bounds is logged.
 */
#include "core/stored_range.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/number_format.h"

namespace {
// Nan and infinity are tested first because casting them to long long is undefined. Whole numbers
// below 1e15 print without decimals, so a bound of 10 reads "10".
std::string Number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return PlainDecimal(static_cast<float>(v));
}

void Warn(const std::string& key, const std::string& what, const std::string& effect) {
  Log::Warning("Stored \"" + key + "\" " + what + "; " + effect + ".");
}
}  // namespace

std::optional<double> StoredRange::Read(const std::string& suffix, bool isFloat, double lo, double hi,
                                        double fallbackValue) const {
  std::string key = Key(suffix);
  // The default counts as well: a list narrowed to nothing has no index to give.
  bool inRange = lo <= hi && fallbackValue >= lo && fallbackValue <= hi;
  std::optional<KeyValueStore::Value> stored = Engine::Current().Store().Get(key);
  // A missing key gives the default even in a Drop family, since there is no bad value to drop.
  if (!stored) return inRange ? std::optional<double>(fallbackValue) : std::nullopt;
  std::string dropped = policy == OutOfRange::Drop || !inRange ? "it is ignored"
                                                               : "the default " + Number(fallbackValue) + " is used";
  auto useDefault = [&]() -> std::optional<double> {
    if (policy == OutOfRange::Drop || !inRange) return std::nullopt;
    return fallbackValue;
  };
  // The std::get calls below rely on this test: asking the variant for the kind it does not hold
  // throws.
  if (std::holds_alternative<float>(*stored) != isFloat) {
    Warn(key, std::string("holds ") + (isFloat ? "an int" : "a float") + " where " + (isFloat ? "a float" : "an int") +
                  " belongs", dropped);
    return useDefault();
  }
  // Not a ?: of the two kinds: that would round an int through float.
  double v = isFloat ? static_cast<double>(std::get<float>(*stored)) : static_cast<double>(std::get<int>(*stored));
  if (v >= lo && v <= hi) return v;  // false for nan
  std::string what = "= " + Number(v) + " is outside " + Number(lo) + ".." + Number(hi);
  // Nan has no nearest bound and std::clamp needs lo <= hi, so both cases go on to useDefault.
  // With bounds 0..30 a stored 45 becomes 30, and infinity becomes 30 too.
  if (policy == OutOfRange::Clamp && !std::isnan(v) && lo <= hi) {
    double clamped = std::clamp(v, lo, hi);
    Warn(key, what, Number(clamped) + " is used");
    return clamped;
  }
  Warn(key, what, dropped);
  return useDefault();
}

int StoredRange::Int(const std::string& suffix) const { return Int(suffix, static_cast<int>(fallback)); }

int StoredRange::Int(const std::string& suffix, int fallbackValue) const {
  // An empty answer becomes fallbackValue here, so a caller cannot tell a dropped value from the
  // default; a Drop family needs the Within readers for that.
  return static_cast<int>(Read(suffix, false, min, max, fallbackValue).value_or(fallbackValue));
}

float StoredRange::Float(const std::string& suffix) const {
  return static_cast<float>(Read(suffix, true, min, max, fallback).value_or(fallback));
}

std::optional<int> StoredRange::IntWithin(const std::string& suffix, int lo, int hi) const {
  // The two ranges are intersected, so lo and hi can narrow the family's bounds but not widen
  // them. For a list of five, 0..10000000 becomes 0..4; for an empty list hi is -1, no value fits
  // and the answer is empty.
  std::optional<double> v = Read(suffix, false, std::max<double>(min, lo), std::min<double>(max, hi), fallback);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<float> StoredRange::FloatWithin(const std::string& suffix) const {
  std::optional<double> v = Read(suffix, true, min, max, fallback);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}
