#pragma once
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The balance tool's report: index.html with SVG charts drawn from the runs
// (no scripts, so it opens offline), and report.json, the data the charts
// were drawn from. Charts: clear rate per level with its 95% interval,
// waves reached, enemies through by kind and by wave, the resources over a
// run, what each turret and building kind was built for and gave, and a
// table per level of whether each fire mode and building kind earns its cost.
class BalanceReport {
 public:
  // `runs` holds one object per run as td_sim prints it, with its "detail";
  // `names` the turret and building names by index ("turrets", "buildings").
  BalanceReport(nlohmann::json runs, nlohmann::json names, nlohmann::json settings);

  // The numbers behind the charts, per level and overall.
  nlohmann::json Data() const;
  std::string Html() const;
  // Writes DIR/index.html and DIR/report.json; throws when it cannot.
  void Write(const std::string& dir) const;

  // The Wilson score interval of k successes in n at 95%: {low, high}.
  static std::pair<double, double> Wilson(int k, int n);

 private:
  nlohmann::json LevelData(int level) const;
  static void KindTables(std::ostringstream& h, const nlohmann::json& levels);
  nlohmann::json runs_, names_, settings_;
};
