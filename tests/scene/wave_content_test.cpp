/*
 * Parses the shipped combat files and checks that they agree with each other, then damages them
 * one value at a time and checks the error. Both tests load the same set of files through
 * LoadShipped and hand them to WaveContent::Parse and CombatContent::Parse. The first goes on to
 * follow references between files: wave letters to enemy kinds, spawned tags to pools, and turrets
 * to their bullets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "scene/content/combat_content.h"
#include "scene/content/wave_content.h"

namespace {

// Builds an object keyed by file stem, holding just the files asked for. Without TD_SOURCE_DIR the
// path starts at the working directory.
nlohmann::json LoadShipped(const std::vector<std::string>& stems) {
  const char* root = std::getenv("TD_SOURCE_DIR");
  std::string dir = std::string(root ? root : ".") + "/content/";
  nlohmann::json content = nlohmann::json::object();
  for (const std::string& s : stems) {
    std::ifstream in(dir + s + ".json");
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one. The parse that follows throws on an unreadable file.
    EXPECT_TRUE(in.good()) << s;
    content[s] = nlohmann::json::parse(in);
  }
  return content;
}

const std::vector<std::string> kStems{"enemies", "waves", "effects", "turrets", "projectiles", "pools"};

TEST(WaveContent, ShippedContentIsConsistent) {
  nlohmann::json content = LoadShipped(kStems);
  WaveContent wc = WaveContent::Parse(content);
  CombatContent cc = CombatContent::Parse(content);

  ASSERT_EQ(wc.kinds.size(), 10u);
  // The final wave numbers are used as indices below, so wave 50 needs 51 entries.
  EXPECT_GE(wc.waves.size(), 51u);
  // The last wave of each level brings that level's final boss.
  const int finals[3] = {30, 40, 50};
  for (int lod = 0; lod < 3; ++lod) {
    bool found = false;
    // A wave is a string with one letter per enemy. The letter gives the index of its kind, 'C'
    // being 2, which works only because Parse refuses kinds that are out of letter order.
    for (char c : wc.waves[finals[lod]]) {
      const auto& k = wc.kinds[c - 'A'];
      const char* flag[3] = {"easyFinalBoss", "normalFinalBoss", "hardFinalBoss"};
      // A flag that is left out counts as false, and one matching enemy in the wave is enough.
      found |= k.values.value(flag[lod], false);
    }
    EXPECT_TRUE(found) << "final wave of level " << lod;
  }

  // Every tag the waves and turrets spawn has a pool.
  std::set<std::string> pooled;
  // The tags of all poolers go into one set, so this shows that a tag has a pool somewhere, not
  // that it is in a particular pooler.
  for (const auto& [pooler, entries] : content["pools"].items())
    for (const auto& e : entries) pooled.insert(e["tag"].get<std::string>());
  for (const auto& k : wc.kinds) EXPECT_TRUE(pooled.count("Enemy" + std::string(1, k.letter))) << k.letter;
  for (const std::string& tag : WaveContent::HitEffectTags()) EXPECT_TRUE(pooled.count(tag)) << tag;
  EXPECT_TRUE(pooled.count("SpawnEffect"));
  EXPECT_TRUE(pooled.count("OverHeatEffect"));

  // The base sets between them show every firing mode and status effect.
  std::set<std::string> modes;
  for (const auto& spec : cc.turrets) {
    auto flag = [](const nlohmann::json& values, const char* name) { return values.value(name, false); };
    const nlohmann::json& t = spec.values;
    // The first flag that is set decides, so a turret adds one firing mode, and "single" stands
    // for none of the four. The effects further down are added on top of it.
    modes.insert(flag(t, "isAuto")          ? "auto"
                 : flag(t, "isMulty")       ? "multi"
                 : flag(t, "isAllTarget")   ? "all"
                 : flag(t, "isPenetration") ? "line"
                                            : "single");
    // Slowing, stunning, poison and curved flight are flags of the bullet, so the turret's bullet
    // is looked up by tag.
    for (const auto& bullet : cc.bullets)
      if (bullet.tag == spec.bulletTag) {
        const nlohmann::json& b = bullet.values;
        if (flag(b, "isIce")) modes.insert("slow");
        if (flag(b, "isStun")) modes.insert("stun");
        if (flag(b, "isPoison")) modes.insert("poison");
        if (flag(b, "isCurve")) modes.insert("curve");
        // Both sides carry this flag and must agree, whether it is on or off.
        EXPECT_EQ(flag(b, "isPenetration"), flag(t, "isPenetration")) << spec.name;
      }
    if (flag(t, "percentDamage")) modes.insert("percent");
    if (flag(t, "ignoreArmor")) modes.insert("pierce");
  }
  // Only these eleven words can be inserted above, so equality means that each is shown by at
  // least one turret. Removing the last turret with an effect fails here.
  EXPECT_EQ(modes, (std::set<std::string>{"auto", "multi", "all", "line", "single", "slow", "stun", "poison",
                                          "curve", "percent", "pierce"}));
}

TEST(WaveContent, BrokenContentNamesFileAndPath) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* message;
  };
  // Some messages give just the file and path, which leaves the wording after them open. "no final
  // boss" clears the flag on the kind at index 8, the only one to carry it. The two cell cases
  // differ: {0, 0} is within -10..10 but is the turret's own cell, while 2147483647 is refused by
  // the range.
  const std::vector<Case> cases = {
      {"unknown letter", [](nlohmann::json& c) { c["waves"]["waves"][3] = "AAZ"; },
       "content/waves.json: /waves/3: 'Z' is not an enemy letter"},
      {"too few waves", [](nlohmann::json& c) { c["waves"]["waves"].erase(50); },
       "content/waves.json: /waves: expected at least 51 entries"},
      {"letters out of order", [](nlohmann::json& c) { c["enemies"]["kinds"][1]["letter"] = "C"; },
       "content/enemies.json: /kinds/1/letter"},
      {"negative health", [](nlohmann::json& c) { c["enemies"]["kinds"][0]["startHealth"] = -5; },
       "content/enemies.json: /kinds/0/startHealth"},
      {"no final boss", [](nlohmann::json& c) { c["enemies"]["kinds"][8]["easyFinalBoss"] = false; },
       "no kind is the easyFinalBoss"},
      {"missing hit effect", [](nlohmann::json& c) { c["effects"]["hitEffects"].erase("HES"); },
       "content/effects.json: /hitEffects: missing required member \"HES\""},
      {"unknown bullet", [](nlohmann::json& c) { c["turrets"]["turrets"][2]["bulletTag"] = "Nope"; },
       "content/turrets.json: /turrets/2/bulletTag: no bullet \"Nope\""},
      {"own cell checked", [](nlohmann::json& c) { c["turrets"]["turrets"][0]["cells"][0] = {0, 0}; },
       "content/turrets.json: /turrets/0/cells/0"},
      {"check cell far away", [](nlohmann::json& c) { c["turrets"]["turrets"][0]["cells"][0] = {0, 2147483647}; },
       "content/turrets.json: /turrets/0/cells/0/1: value 2147483647 is outside -10..10"},
      {"group out of range", [](nlohmann::json& c) { c["turrets"]["turrets"][1]["upgradeType"] = 4; },
       "content/turrets.json: /turrets/1/upgradeType"},
  };
  for (const Case& c : cases) {
    // Loaded afresh, so the damage of one case does not reach the next.
    nlohmann::json content = LoadShipped(kStems);
    c.breakIt(content);
    try {
      // Either parser may be the one to throw. A fault in the turrets file has to get past this
      // call when WaveContent accepts the rest.
      WaveContent::Parse(content);
      CombatContent::Parse(content);
      // Reached only if both parsers accepted the damaged content.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
