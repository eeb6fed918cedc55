#pragma once
#include <string>

#include <nlohmann/json.hpp>

// What each turret fire mode and each building kind cost and gave over the
// runs of one level, and whether it earns its cost. Costs and gains are put
// in gold at the market's own rates (a mineral or gas at 2 gold, a health at
// 6, a supply point at 8):
// - cost: the gold price of the build each piece used (a free build at what
//   one would have cost then), the mineral and gas paid to clear its cells,
//   and for a turret the supply point it takes;
// - a building gives its gold income, the mineral, gas and health it made,
//   the supply it adds, the resources kept above the caps by storage, the
//   trades taken at its market, the ground it laid (a cell at half a gold)
//   and, for armories and labs, a share of a turret-wave's cost per turret it
//   boosted each wave (the bonus over 1 times what a turret costs per wave it
//   stands); it earns its cost when it gives at least what it cost;
// - a turret mode gives damage, kills and kill gold (turrets standing at the
//   end), and for slowing and stunning turrets the damage their hold bought:
//   of what other turrets dealt while an enemy was slowed or stunned by one,
//   the share of the time the hold added (1 - the speed left; all of it in a
//   stun); it earns its cost when that damage per gold of cost is at least
//   half the median of the damage per gold the modes built at that level
//   dealt themselves (the held share is not taken from the turret that
//   dealt it, so it stays out of the bar).
class KindLedger {
 public:
  static constexpr double kMineralGold = 2, kHealthGold = 6, kSupplyGold = 8, kGroundGold = 0.5;

  // `info` has "turretModes" and "buildingKinds" (the kind of each template
  // index) and "buildingInfo" ({boost, supply} per building index).
  explicit KindLedger(nlohmann::json info);

  // One row per kind built in the runs of `level`.
  nlohmann::json Rows(const nlohmann::json& runs, int level) const;

 private:
  nlohmann::json info_;
};
