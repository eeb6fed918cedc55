// The profile a balance run starts from: what the gems of earlier runs buy.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/memory_store.h"
#include "tools/profile_spender.h"

namespace {
using nlohmann::json;

// Sets 19..31 at 100 each; 28 needs 27 and 30 needs 19. Two stats at 10 and 50.
json Content() {
  json prices = json::array();
  // The index in this list is the set's number. Sets 0 to 18 cost nothing, and the case with 0
  // gems expects an empty purchase list, so free sets must not show up as bought.
  for (int i = 0; i < 32; ++i) prices.push_back(i < 19 ? 0 : 100);
  return {{"prices", {{"buyCost", prices}, {"lv3Sets", {{{"shopIndex", 28}, {"needs", 27}}, {{"shopIndex", 30}, {"needs", 19}}}}}},
          {"stats", {{"statsUpLength", 2}, {"stats", {{{"startCost", 10}}, {{"startCost", 50}}}}}}};
}

TEST(ProfileSpender, ReadsTheProfileOption) {
  EXPECT_EQ(ProfileSpender::ClearsOf("fresh"), 0);
  EXPECT_EQ(ProfileSpender::ClearsOf("spent:10"), 10);
  // The number must be present, not negative, free of trailing characters and not too long:
  // "spent:123456" is refused although it is all digits.
  for (const char* bad : {"spent:", "spent:-1", "spent:1x", "used:3", "spent:123456"})
    EXPECT_THROW(ProfileSpender::ClearsOf(bad), std::runtime_error) << bad;
}

TEST(ProfileSpender, SpendsByTheGamesPricesWithinTheBudget) {
  struct Case {
    int gems;
    std::vector<std::string> bought;
    std::vector<int> levels;
    int left;
  };
  // With 125 gems, the level at 10 leaves 115 and the set at 100 leaves 15. With 60, the level
  // leaves 50, which would just pay for the second stat's first level at 50, yet it is kept
  // towards the next set.
  const std::vector<Case> cases{
      {0, {}, {0, 0}, 0},
      // A level at 10 is a tenth of the next set: bought first; then the set.
      {125, {"StatUp0", "TypeActive31"}, {1, 0}, 15},
      // Saving for the next set rather than spending on dearer levels.
      {60, {"StatUp0"}, {1, 0}, 50},
  };
  for (const Case& c : cases) {
    ProfileSpender::Plan plan = ProfileSpender::Spend(Content(), c.gems);
    std::vector<std::string> keys;
    for (const auto& p : plan.bought) keys.push_back(p.key);
    EXPECT_EQ(keys, c.bought) << c.gems;
    EXPECT_EQ(plan.statLevels, c.levels) << c.gems;
    EXPECT_EQ(plan.gemsLeft, c.left) << c.gems;
  }
}

TEST(ProfileSpender, BuysEverySetOnceWithItsNeedsFirstThenStats) {
  ProfileSpender::Plan plan = ProfileSpender::Spend(Content(), 5000);
  // Holds each set's place in the purchase order; -1 means not bought yet, which is how a second
  // purchase of the same set is noticed.
  std::vector<int> position(32, -1);
  int spent = 0;
  for (size_t i = 0; i < plan.bought.size(); ++i) {
    const std::string& key = plan.bought[i].key;
    spent += plan.bought[i].price;
    if (key.rfind("TypeActive", 0) == 0) {
      // "TypeActive" is ten characters long, so the rest of the key is the set number. Stat keys
      // skip this block and only count towards the gems spent.
      int set = std::stoi(key.substr(10));
      EXPECT_EQ(position[set], -1) << "bought twice: " << key;
      position[set] = static_cast<int>(i);
    }
  }
  for (int s = 19; s < 32; ++s) EXPECT_GE(position[s], 0) << s;
  EXPECT_LT(position[27], position[28]);
  EXPECT_LT(position[19], position[30]);
  EXPECT_EQ(spent + plan.gemsLeft, 5000);
  // The bound takes the first stat's next level to cost 10 times the level it leads to, so at
  // level 3 fewer than 40 gems may remain.
  EXPECT_LT(plan.gemsLeft, 10 * (plan.statLevels[0] + 1)) << "gems left that would buy a level";

  MemoryStore store;
  ProfileSpender::Apply(plan, store);
  EXPECT_EQ(store.GetInt("TypeActive28", 0), 1);
  EXPECT_EQ(store.GetInt("StatUp0", 0), plan.statLevels[0]);
  EXPECT_EQ(store.GetInt("StatUp1", 0), plan.statLevels[1]);
  // The default of -1 can't equal a real remainder, so a GEM key that was never written fails here
  // even when the plan leaves 0 gems.
  EXPECT_EQ(store.GetInt("GEM", -1), plan.gemsLeft);
}
}  // namespace
