/*
 * Add counts runs by final wave and health, and Summary reads medians and extremes from those
 * ordered counts, giving zeros when no run was added.
 */
#include "tools/run_tally.h"

#include <cmath>
#include <iterator>

namespace {
// The value at a 0-based position of the sorted runs.
int ValueAt(const std::map<int, size_t>& counts, size_t position) {
  // Skips whole groups of equal runs: with 2 runs at wave 3 and 1 at wave 5, position 2 passes the
  // first group and gives 5.
  for (auto [value, runs] : counts) {
    if (position < runs) return value;
    position -= runs;
  }
  return 0;
}

double Median(const std::map<int, size_t>& counts, size_t n) {
  if (n == 0) return 0;
  if (n % 2) return ValueAt(counts, n / 2);
  // Dividing by 2.0 keeps the half: 3 and 4 give 3.5.
  return (ValueAt(counts, n / 2 - 1) + ValueAt(counts, n / 2)) / 2.0;
}
}  // namespace

void RunTally::Add(const std::string& outcome, int wave, int health) {
  ++runs_;
  clears_ += outcome == "clear";
  ++waves_[wave];
  ++health_[health];
}

nlohmann::json RunTally::Summary(int level) const {
  double rate = runs_ == 0 ? 0 : static_cast<double>(clears_) / runs_;
  return {{"summary", true},
          {"level", level},
          {"runs", runs_},
          {"clears", clears_},
          {"clearRate", std::round(rate * 1000) / 1000},
          {"medianWave", Median(waves_, runs_)},
          {"minWave", waves_.empty() ? 0 : waves_.begin()->first},
          {"maxWave", waves_.empty() ? 0 : std::prev(waves_.end())->first},
          {"medianHealth", Median(health_, runs_)}};
}
