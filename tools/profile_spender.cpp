/*
 * Turns a count of cleared runs into shop purchases and writes them to the store. ClearsOf parses
 * the profile, Spend simulates buying one item at a time against the loaded prices, and Apply
 * stores the resulting plan. Spend itself touches no store, so a plan can be inspected before it
 * is applied.
 */
#include "tools/profile_spender.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/key_value_store.h"

namespace {
// Shop indices in the order a player buys them (see the header).
constexpr int kSetOrder[] = {31, 27, 29, 19, 21, 20, 22, 28, 30, 24, 26, 23, 25};

const nlohmann::json& At(const nlohmann::json& doc, const char* file, const char* key) {
  if (!doc.contains(file) || !doc[file].contains(key)) throw std::runtime_error(std::string("content has no ") + file + "/" + key);
  return doc[file][key];
}
}  // namespace

int ProfileSpender::ClearsOf(const std::string& profile) {
  if (profile == "fresh") return 0;
  const std::string prefix = "spent:";
  // At least one digit is required, and at most four, so std::stoi cannot fail or overflow here.
  if (profile.rfind(prefix, 0) == 0 && profile.size() > prefix.size() &&
      profile.find_first_not_of("0123456789", prefix.size()) == std::string::npos && profile.size() <= prefix.size() + 4)
    return std::stoi(profile.substr(prefix.size()));
  throw std::runtime_error("--profile takes fresh or spent:N (N earlier cleared runs, up to 9999)");
}

ProfileSpender::Plan ProfileSpender::Spend(const nlohmann::json& content, int gems) {
  const nlohmann::json& prices = At(content, "prices", "buyCost");
  const nlohmann::json& stats = At(content, "stats", "stats");
  int statCount = std::min<int>(At(content, "stats", "statsUpLength").get<int>(), static_cast<int>(stats.size()));
  std::map<int, int> needs;  // third-level set -> the set it needs
  if (content["prices"].contains("lv3Sets"))
    for (const nlohmann::json& e : content["prices"]["lv3Sets"]) needs[e.at("shopIndex")] = e.at("needs");

  Plan plan;
  plan.statLevels.assign(statCount, 0);
  plan.gemsLeft = gems;
  std::vector<int> sets;
  for (int s : kSetOrder)
    if (s < static_cast<int>(prices.size())) sets.push_back(s);
  std::vector<bool> owned(prices.size(), false);
  // The price grows with the level held: a start cost of 50 asks 50, 100, then 150.
  auto statPrice = [&](int k) { return stats[k].at("startCost").get<int>() * (plan.statLevels[k] + 1); };
  auto cheapestStat = [&]() {
    int best = -1;
    // The strict comparison keeps the lower stat number on a tie; -1 means there are no stats.
    for (int k = 0; k < statCount; ++k)
      if (best < 0 || statPrice(k) < statPrice(best)) best = k;
    return best;
  };
  // `next` only moves forward, so a set skipped because its needed set is not owned is not tried
  // again.
  size_t next = 0;
  while (true) {
    while (next < sets.size() && needs.count(sets[next]) && !owned[needs[sets[next]]]) ++next;  // cannot be bought yet
    int stat = cheapestStat();
    int setPrice = next < sets.size() ? prices[sets[next]].get<int>() : 0;
    // With the next set at 1000, a stat at 100 is bought first and one at 150 waits.
    bool statNow = stat >= 0 && (next >= sets.size() || statPrice(stat) * 10 <= setPrice);
    if (statNow) {
      int price = statPrice(stat);
      if (price > plan.gemsLeft) break;
      plan.gemsLeft -= price;
      ++plan.statLevels[stat];
      plan.bought.push_back({"StatUp" + std::to_string(stat), price});
    } else if (next < sets.size()) {
      // Ends all spending, even if a stat is still affordable.
      if (setPrice > plan.gemsLeft) break;  // saving for it
      plan.gemsLeft -= setPrice;
      owned[sets[next]] = true;
      plan.bought.push_back({"TypeActive" + std::to_string(sets[next]), setPrice});
      ++next;
    } else {
      break;
    }
  }
  return plan;
}

void ProfileSpender::Apply(const Plan& plan, KeyValueStore& store) {
  for (const Purchase& p : plan.bought)
    if (p.key.rfind("TypeActive", 0) == 0) store.SetInt(p.key, 1);
  // Writes the final level once, although `bought` lists each step; stats at level 0 leave their
  // key untouched.
  for (size_t k = 0; k < plan.statLevels.size(); ++k)
    if (plan.statLevels[k] > 0) store.SetInt("StatUp" + std::to_string(k), plan.statLevels[k]);
  store.SetInt("GEM", plan.gemsLeft);
}
