#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class KeyValueStore;

// The profile a balance run starts from: fresh (no gems spent) or one that
// has spent the gems of N earlier cleared runs in the shop and on the stat
// upgrades, as a sensible player would. It uses the game's prices (the
// shop's "buyCost" with its third-level needs, each stat's start cost times
// the next level) and writes the keys the game reads: "TypeActive" + shop
// index, "StatUp" + stat, and what is left under "GEM".
//
// The strategy: a stat level is bought while the cheapest one costs at most
// a tenth of the next set on the list (cheap early levels pay at once);
// otherwise the next set is bought, or saved for. The sets go in this order:
// the strong turrets first (Siege Mortar, Longbow, Thunder Coil, Plague
// Spire), then the second-level armory and lab that raise them, the gold
// mine, the third-level turrets that need a bought set (Storm Gatling,
// Venom Hydra), the second-level market (its trades and its open last slot),
// then hospital, extractor and storage. Once every set is owned the rest goes
// on stat levels, cheapest first (ties to the lower stat number). With ten
// clears' gems every set is owned and about half the gems go on stats.
class ProfileSpender {
 public:
  // The gems an earlier cleared run is counted at, from the sim's own
  // measure (--gems over 100 seeds): an Easy clear pays about 800, a Normal
  // one about 2200 (a Hard one about 6600); a player's first clears are
  // Easy and Normal about equally. The gems of failed runs between them are
  // left out, so the profile errs on the poor side.
  static constexpr int kGemsPerClear = 1500;

  struct Purchase {
    std::string key;  // "TypeActive28" or "StatUp3"
    int price = 0;
  };
  struct Plan {
    std::vector<Purchase> bought;
    std::vector<int> statLevels;
    int gemsLeft = 0;
  };

  // `profile` is "fresh" or "spent:N"; throws on anything else.
  static int ClearsOf(const std::string& profile);
  // What the strategy buys with `gems`, from the loaded content.
  static Plan Spend(const nlohmann::json& content, int gems);
  // Writes a plan into the store the game will read.
  static void Apply(const Plan& plan, KeyValueStore& store);
};
