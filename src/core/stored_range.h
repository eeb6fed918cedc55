#pragma once
#include <optional>
#include <string>

// What a read does with a stored value outside its family's range.
enum class OutOfRange {
  Clamp,    // the nearest bound (a counter or level keeps what it can)
  Default,  // the family's default (a flag or a choice that makes no sense)
  Drop,     // nothing: the reader leaves out what the value stands for (a board piece)
};

// The declared range of one family of store keys: the prefix, the bounds a
// stored value must lie in, the value a missing key reads as, and what an
// out-of-range value becomes. Every read of a family goes through its entry
// in core/stored_keys.h; a value outside the range (or of the other kind,
// int for float or float for int, or not finite) is logged as a warning
// naming the key, so damage in a store never reaches the game as a number
// it cannot handle.
struct StoredRange {
  const char* prefix;
  double min;
  double max;
  double fallback;
  OutOfRange policy;

  // The key of the family with `suffix` (slot, index, cell) appended.
  std::string Key(const std::string& suffix = {}) const { return prefix + suffix; }

  // For the Clamp and Default families. `fallback` replaces the family's
  // default when that is a field of the run (a slot's health reads as
  // `startHealth`).
  int Int(const std::string& suffix = {}) const;
  int Int(const std::string& suffix, int fallback) const;
  float Float(const std::string& suffix = {}) const;

  // The range narrowed to [lo, hi], a bound known only at the read (the
  // grid, a template list, the run's last wave). Empty when the family
  // drops the value, or when even its default is outside [lo, hi].
  std::optional<int> IntWithin(const std::string& suffix, int lo, int hi) const;
  std::optional<float> FloatWithin(const std::string& suffix) const;

 private:
  std::optional<double> Read(const std::string& suffix, bool isFloat, double lo, double hi, double fallback) const;
};
