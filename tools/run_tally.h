#pragma once
#include <cstddef>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// Sums up one level's runs for the balance tool's summary line. It keeps how
// many runs ended on each wave and each health, not the runs themselves, so
// a soak of any length holds the same memory.
class RunTally {
 public:
  void Add(const std::string& outcome, int wave, int health);
  // Runs, clears, clear rate, median, lowest and highest wave, median health.
  nlohmann::json Summary(int level) const;
  // Distinct waves and healths counted: bounded by the game, not by the runs.
  size_t KeptValues() const { return waves_.size() + health_.size(); }

 private:
  size_t runs_ = 0;
  int clears_ = 0;
  std::map<int, size_t> waves_;   // wave reached -> runs
  std::map<int, size_t> health_;  // health left -> runs
};
