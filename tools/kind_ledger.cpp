/*
 * Turns the per-run details of one level into one JSON row per kind, in two passes. Rows first
 * adds each matching run's builds, costs and gains into a Tally keyed by kind name, and sums
 * turret cost and turret-waves across the modes. Only after the last run can it price a
 * turret-wave and find the median damage per cost, which the second pass needs to judge the kinds.
 * A section missing from a run's detail adds nothing, so the rest of that run still counts. Rows
 * come out sorted by kind name.
 */
#include "tools/kind_ledger.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {
// Returns a reference, so `j` must outlive the result; the fallback is static for the same reason,
// and looping over it does nothing.
const nlohmann::json& Field(const nlohmann::json& j, const char* key) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return j.is_object() && j.contains(key) ? j[key] : kEmpty;
}

double Num(const nlohmann::json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
}

// Every index outside the list shares the one kind "?", so its numbers still show up in a row.
std::string KindOf(const nlohmann::json& kinds, int index) {
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[index].get<std::string>() : "?";
}

// Template indices with the same kind name add into one Tally. `turret` is set from the built
// counts and picks which columns the row gets.
struct Tally {
  bool turret = false;
  int placed = 0, runs = 0, wins = 0;
  double builds = 0, cost = 0, paidGold = 0;
  double damage = 0, held = 0, kills = 0, killGold = 0;
  double gold = 0, resources = 0, health = 0, supply = 0, boostWaves = 0, kept = 0, trades = 0, ground = 0;
};

double Round(double v) { return std::round(v * 100) / 100; }
}  // namespace

KindLedger::KindLedger(nlohmann::json info) : info_(std::move(info)) {}

nlohmann::json KindLedger::Rows(const nlohmann::json& runs, int level) const {
  const nlohmann::json& modes = Field(info_, "turretModes");
  const nlohmann::json& kinds = Field(info_, "buildingKinds");
  const nlohmann::json& binfo = Field(info_, "buildingInfo");
  std::map<std::string, Tally> by;
  double turretCost = 0, turretWaves = 0;
  int clears = 0;
  for (const nlohmann::json& r : runs) {
    if (r.value("level", -1) != level) continue;
    bool clear = r.value("outcome", "") == "clear";
    clears += clear;
    const nlohmann::json& d = Field(r, "detail");
    std::set<std::string> seen;
    auto placed = [&](const char* built, const nlohmann::json& names, bool turret) {
      for (auto& [i, n] : Field(d, built).items()) {
        std::string k = KindOf(names, std::stoi(i));
        Tally& t = by[k];
        t.turret = turret;
        t.placed += n.get<int>();
        // A run counts once per kind, even when two indices share the name: 2 of one and 3 of the
        // other give placed 5 but runs 1.
        if (seen.insert(k).second) ++t.runs, t.wins += clear;
      }
    };
    placed("builtTurrets", modes, true);
    placed("builtBuildings", kinds, false);
    auto costs = [&](const char* key, const nlohmann::json& names, bool turret) {
      for (auto& [i, c] : Field(d, key).items()) {
        Tally& t = by[KindOf(names, std::stoi(i))];
        // A turret built once for 50 gold with 3 mineral and 2 gas costs 50 + 2 * 5 + 8 = 68; a
        // building with the same figures costs 60.
        double cost = Num(c, "buildGold") + kMineralGold * (Num(c, "mineral") + Num(c, "gas")) +
                      (turret ? kSupplyGold * Num(c, "builds") : 0);
        t.builds += Num(c, "builds");
        t.cost += cost;
        t.paidGold += Num(c, "paidGold");
        if (turret) turretCost += cost;
      }
    };
    costs("turretCosts", modes, true);
    costs("buildingCosts", kinds, false);
    for (auto& [i, g] : Field(d, "turretGains").items()) {
      Tally& t = by[KindOf(modes, std::stoi(i))];
      t.damage += Num(g, "damage");
      t.held += Num(g, "held");
      t.kills += Num(g, "kills");
      t.killGold += Num(g, "gold");
      turretWaves += Num(g, "waves");
    }
    for (auto& [i, g] : Field(d, "buildingGains").items()) {
      int index = std::stoi(i);
      Tally& t = by[KindOf(kinds, index)];
      const nlohmann::json& bi = index < static_cast<int>(binfo.size()) ? binfo[index] : nlohmann::json::object();
      t.gold += Num(g, "gold");
      t.resources += Num(g, "resources");
      t.health += Num(g, "health");
      // Counted in turret-waves, since their price is known only after all runs: 10 boosts at 0.2
      // make 2.
      t.boostWaves += Num(g, "boosts") * Num(bi, "boost");
      t.kept += Num(g, "kept");
      t.trades += Num(g, "trades");
      t.ground += Num(g, "ground");
    }
    for (auto& [i, n] : Field(d, "builtBuildings").items()) {
      int index = std::stoi(i);
      // Supply comes from the number built, not from the gains, so it needs its own loop.
      if (index < static_cast<int>(binfo.size())) by[KindOf(kinds, index)].supply += n.get<double>() * Num(binfo[index], "supply");
    }
  }
  // A turret-wave is worth what a turret costs over the waves it stands.
  double turretWaveGold = turretWaves > 0 ? turretCost / turretWaves : 0;
  // The bar uses the damage modes dealt themselves, without the held share; modes with no cost are
  // left out to avoid dividing by zero.
  std::vector<double> perCost;
  for (const auto& [k, t] : by)
    if (t.turret && t.cost > 0) perCost.push_back(t.damage / t.cost);
  std::sort(perCost.begin(), perCost.end());
  // Needs the sorted order: 2, 4, 10 gives 4, while 2, 4 gives the mean 3.
  double median = perCost.empty() ? 0
                  : perCost.size() % 2 ? perCost[perCost.size() / 2]
                                       : (perCost[perCost.size() / 2 - 1] + perCost[perCost.size() / 2]) / 2;
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& [k, t] : by) {
    nlohmann::json row = {{"kind", k},           {"turret", t.turret},       {"placed", t.placed},
                          {"runsBuilt", t.runs}, {"winsBuilt", t.wins},
                          {"winShare", clears ? Round(static_cast<double>(t.wins) / clears) : 0.0},
                          {"builds", Round(t.builds)}, {"cost", Round(t.cost)}, {"paidGold", Round(t.paidGold)}};
    if (t.turret) {
      double credited = t.damage + t.held;
      row["damage"] = Round(t.damage);
      row["held"] = Round(t.held);
      row["kills"] = Round(t.kills);
      row["killGold"] = Round(t.killGold);
      row["damagePerCost"] = t.cost > 0 ? Round(credited / t.cost) : 0.0;
      row["killsPerCost"] = t.cost > 0 ? Round(t.kills / t.cost) : 0.0;
      row["againstMedian"] = median > 0 && t.cost > 0 ? Round(credited / t.cost / median) : 0.0;
      // Compares unrounded figures, so it can differ from what the rounded columns suggest. With
      // median 4, a credited 30 at cost 10 gives 3, which is 0.75 of the median and passes the bar
      // of 2.
      row["earns"] = median > 0 && t.cost > 0 && credited / t.cost >= median / 2;
    } else {
      // Kept, trades and gold are added as they stand; the rest is converted to gold first. Gold
      // 20, 10 resources, 2 health and 1 supply make 20 + 20 + 12 + 8 = 60.
      double value = t.gold + kMineralGold * t.resources + kHealthGold * t.health + kSupplyGold * t.supply +
                     turretWaveGold * t.boostWaves + t.kept + t.trades + kGroundGold * t.ground;
      row["gold"] = Round(t.gold);
      row["resources"] = Round(t.resources);
      row["health"] = Round(t.health);
      row["supply"] = Round(t.supply);
      row["boostGold"] = Round(turretWaveGold * t.boostWaves);
      row["kept"] = Round(t.kept);
      row["trades"] = Round(t.trades);
      row["ground"] = Round(t.ground);
      row["value"] = Round(value);
      row["valuePerCost"] = t.cost > 0 ? Round(value / t.cost) : 0.0;
      row["earns"] = t.cost > 0 && value >= t.cost;
    }
    rows.push_back(row);
  }
  return rows;
}
