#include <set>

#include "fixtures/game_fixture.h"

using namespace fixture;

namespace {
struct SaveSlotsTest : GameFixture {
  void SetUp() override {
    GameFixture::SetUp();
    Boot();
  }
  void Take(int slot, int age) {
    Store().SetInt("HaveSaveFile" + std::to_string(slot), 1);
    Store().SetInt("FileNum" + std::to_string(slot), age);
  }
};
}  // namespace

TEST_F(SaveSlotsTest, FirstSaveOfARunPicksTheSlotAndKeepsIt) {
  struct Case {
    std::vector<int> ages;  // -1: slot free
    int expected;
  };
  for (const Case& c : {Case{{0, 0, -1, -1, -1}, 2}, Case{{3, 5, 2, 5, 1}, 1}, Case{{-1, 4, 4, 4, 4}, 0},
                        Case{{1, 1, 1, 1, 1}, 0}}) {
    ReloadNow();
    for (int s = 0; s < 5; ++s) {
      Store().SetInt("HaveSaveFile" + std::to_string(s), 0);
      if (c.ages[s] >= 0) Take(s, c.ages[s]);
    }
    GM().GameStartBtn();
    GM().NewSaveInfo();
    EXPECT_EQ(GM().indexOfSaveAndLoad, c.expected);
    EXPECT_EQ(Store().GetInt("HaveSaveFile" + std::to_string(c.expected)), 1);
    // The slot just written is the youngest.
    EXPECT_EQ(Store().GetInt("FileNum" + std::to_string(c.expected), -1), 0);
    Take(c.expected == 4 ? 3 : 4, 99);  // an older slot appears: later saves still stay put
    GM().health = 3;
    GM().NewSaveInfo();
    EXPECT_EQ(GM().indexOfSaveAndLoad, c.expected);
    EXPECT_EQ(Store().GetInt("HP" + std::to_string(c.expected)), 3);
  }
}

// Runs saved in turn, each left to the menu: once all five slots are taken,
// every save replaces the oldest, so the last five runs are always kept.
TEST_F(SaveSlotsTest, SevenRunsSavedInTurnKeepTheLastFive) {
  std::vector<int> slots;
  for (int run = 1; run <= 7; ++run) {
    ReloadNow();
    GM().GameStartBtn();
    GM().killCount = run;  // marks the run in its slot
    GM().NewSaveInfo();
    WhileLoading();
    slots.push_back(GM().indexOfSaveAndLoad);
    GM().GoMenuBtn();
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
  std::set<int> kept;
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(Store().GetInt("HaveSaveFile" + std::to_string(s)), 1);
    kept.insert(Store().GetInt("KillCount" + std::to_string(s)));
  }
  EXPECT_EQ(kept, (std::set<int>{3, 4, 5, 6, 7}));
}

// A run saved, left to the menu and resumed: its values come back, the
// slot's age restarts and every other taken slot ages.
TEST_F(SaveSlotsTest, ResumedRunRestoresItsValues) {
  Take(0, 2);
  GM().LODChangeBtn(0);
  GM().GameStartBtn();
  GameManager& g = GM();
  g.lodIndex = 2;
  g.health = 4;
  g.gold = 17;
  g.mineral = 3;
  g.gas = 2;
  g.canBuildCount = 0;
  g.killCount = 31;
  g.useGold = 12;
  g.blackMarketCount = 2;
  g.thisRoundPlayTime = 6;
  g.damageUpgradeIndex = {1, 0, 3, 0};
  g.fireRateUpgradeIndex = {0, 2, 0, 4};
  g.NewSaveInfo();
  WhileLoading();
  ASSERT_EQ(g.indexOfSaveAndLoad, 1);
  EXPECT_FALSE(Store().HasKey("ExtraGem1"));
  EXPECT_EQ(Store().GetInt("DUI21"), 3);
  EXPECT_EQ(Store().GetInt("FRUI31"), 4);
  EXPECT_FALSE(ShownSelf("loadingBarCanvas"));

  g.GoMenuBtn();
  ReloadNow();
  Store().SetInt("StatUp0", 5);  // bought since the save
  int age0 = Store().GetInt("FileNum0");
  GM().indexOfSaveAndLoad = 1;
  GM().LoadAndStartBtn(1);
  WhileLoading();
  GameManager& r = GM();
  EXPECT_TRUE(r.isLoaded);
  EXPECT_TRUE(r.gameStart);
  EXPECT_EQ(r.lodIndex, 2);
  EXPECT_EQ(r.maxHealth, 15);
  EXPECT_EQ(r.health, 4);
  EXPECT_EQ(r.gold, 17);
  EXPECT_EQ(r.mineral, 3);
  EXPECT_EQ(r.gas, 2);
  EXPECT_EQ(r.canBuildCount, 0);
  EXPECT_EQ(r.killCount, 31);
  EXPECT_EQ(r.useGold, 12);
  EXPECT_EQ(r.blackMarketCount, 2);
  EXPECT_EQ(r.thisRoundPlayTime, 6);
  EXPECT_EQ(r.damageUpgradeIndex, (std::vector<int>{1, 0, 3, 0}));
  EXPECT_EQ(r.fireRateUpgradeIndex, (std::vector<int>{0, 2, 0, 4}));
  EXPECT_EQ(TextOf("inGameLodText").text, "Hard");
  EXPECT_EQ(TextOf("totalRoundText").text, "/50");
  EXPECT_EQ(TextOf("healthText").text, "4/15");
  EXPECT_EQ(Store().GetInt("FileNum1"), 1);  // 0 on loading, 1 once the run starts
  EXPECT_EQ(Store().GetInt("FileNum0"), age0 + 1);
  EXPECT_TRUE(ShownSelf("mainCanvas"));
  EXPECT_FALSE(ShownSelf("beforeStartCanvas"));

  // A later save of the resumed run goes back into its slot; its end frees it.
  r.NewSaveInfo();
  EXPECT_EQ(r.indexOfSaveAndLoad, 1);
  r.health = 0;
  r.RoundFail();
  EXPECT_EQ(Store().GetInt("HaveSaveFile1"), 0);
  EXPECT_EQ(Store().GetInt("FileNum1"), 0);
}

TEST_F(SaveSlotsTest, SpecialRunKeepsItsGemsAndItsOwnLevelNames) {
  GM().GameStartBtn();
  GM().isSpecialMode = true;
  GM().lodIndex = 1;
  GM().extraGem = 9;
  GM().NewSaveInfo();
  EXPECT_EQ(Store().GetInt("Special0"), 1);
  EXPECT_FALSE(Store().HasKey("RoundPlayTime0"));

  ReloadNow();
  EXPECT_FALSE(GM().isSpecialMode);
  GM().LoadAndStartBtn(0);
  EXPECT_TRUE(GM().isSpecialMode);
  EXPECT_EQ(GM().extraGem, 9);
  EXPECT_EQ(TextOf("inGameLodText").text, "Bonus2");
  // The title's own choice is left as it was.
  EXPECT_FALSE(Store().HasKey("IsSpecialMode"));
}

TEST_F(SaveSlotsTest, NoSaveWhileAWaveRuns) {
  GM().GameStartBtn();
  GM().waveIsStart = true;
  GM().NewSaveInfo();
  EXPECT_EQ(GM().indexOfSaveAndLoad, 5);
  EXPECT_FALSE(Store().HasKey("HaveSaveFile0"));
  EXPECT_FALSE(Store().HasKey("HP0"));
}

TEST_F(SaveSlotsTest, SlotWithAnUnknownLevelPlaysTheFirst) {
  Store().SetInt("HaveSaveFile3", 1);
  Store().SetInt("LOD3", 7);
  Store().SetInt("HP3", 5);
  GM().LoadAndStartBtn(3);
  WhileLoading();
  EXPECT_EQ(GM().lodIndex, 0);
  EXPECT_EQ(GM().health, 5);
  EXPECT_TRUE(GM().gameStart);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"LOD3\" = 7"));
}

// Every run value of a slot goes to its own key and comes back from it.
TEST_F(SaveSlotsTest, EveryRunValueGoesToItsKeyAndBack) {
  struct Value {
    const char* key;
    int GameManager::*member;
    int value;
  };
  const Value values[] = {
      {"RoundPlayTime0", &GameManager::thisRoundPlayTime, 7}, {"LOD0", &GameManager::lodIndex, 1},
      {"HP0", &GameManager::health, 3},          {"Gold0", &GameManager::gold, 14},
      {"Mineral0", &GameManager::mineral, 6},    {"Gas0", &GameManager::gas, 8},
      {"CBC0", &GameManager::canBuildCount, 2},  {"KillCount0", &GameManager::killCount, 41},
      {"BuildTCount0", &GameManager::buildTCount, 5}, {"BuildBCount0", &GameManager::buildBCount, 4},
      {"UseGold0", &GameManager::useGold, 22},   {"UseMineral0", &GameManager::useMineral, 9},
      {"UseGas0", &GameManager::useGas, 11},     {"BlackMarketCount0", &GameManager::blackMarketCount, 3}};
  GM().GameStartBtn();
  GameManager& g = GM();
  for (const Value& v : values) g.*v.member = v.value;
  g.BM_MaxSupplyChange(2);
  g.damageUpgradeIndex = {1, 2, 3, 4};
  g.fireRateUpgradeIndex = {5, 4, 0, 2};
  g.NewSaveInfo();
  EXPECT_EQ(Store().GetInt("Special0", -1), 0);
  for (const Value& v : values) EXPECT_EQ(Store().GetInt(v.key, -1), v.value) << v.key;
  EXPECT_EQ(Store().GetInt("BmMaxSupply0", -1), 2);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(Store().GetInt("DUI" + std::to_string(t) + "0", -1), t + 1);
    EXPECT_EQ(Store().GetInt("FRUI" + std::to_string(t) + "0", -1), g.fireRateUpgradeIndex[t]);
  }

  ReloadNow();
  GM().LoadAndStartBtn(0);
  for (const Value& v : values) EXPECT_EQ(GM().*v.member, v.value) << v.key;
  EXPECT_EQ(GM().GetBmMaxSupply(), 2);
  EXPECT_EQ(GM().damageUpgradeIndex, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(GM().fireRateUpgradeIndex, (std::vector<int>{5, 4, 0, 2}));
}

// Leaving the game (the page hidden) saves a run between waves the way Save
// does, and never during a wave, on the title or while a save still runs.
TEST_F(SaveSlotsTest, LeavingSavesARunOnlyBetweenWaves) {
  struct Case {
    const char* when;
    std::function<void(GameManager&)> setUp;
    bool saves;
  } cases[] = {
      {"on the title", [](GameManager&) {}, false},
      {"between waves", [](GameManager& g) { g.GameStartBtn(); }, true},
      {"during a wave",
       [](GameManager& g) {
         g.GameStartBtn();
         g.WaveStart();
       },
       false},
      {"while a save is written",
       [](GameManager& g) {
         g.GameStartBtn();
         g.NewSaveInfo();
         Engine::Current().Store().SetInt("HaveSaveFile0", 0);  // so a second save would show
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ReloadNow();
    for (int s = 0; s < 5; ++s) Store().SetInt("HaveSaveFile" + std::to_string(s), 0);
    c.setUp(GM());
    GM().gold = 7;
    EXPECT_EQ(GM().SaveOnHide(), c.saves);
    WhileLoading();
    Frames(1);
    EXPECT_EQ(Store().GetInt("HaveSaveFile0"), c.saves ? 1 : 0);
    if (c.saves) {
      EXPECT_EQ(Store().GetInt("Gold0"), 7);
    }
  }
}

// The title offers the newest saved run; Continue resumes it.
TEST_F(SaveSlotsTest, ContinueResumesTheNewestSave) {
  EXPECT_FALSE(ShownSelf("continueBtn"));  // nothing saved yet
  Take(0, 3);
  Take(3, 1);
  Store().SetInt("Gold3", 42);
  Store().SetInt("CW3", 2);
  ReloadNow();
  EXPECT_TRUE(ShownSelf("continueBtn"));
  EXPECT_EQ(GM().NewestSaveSlot(), 3);
  Press("optionBtn");
  EXPECT_FALSE(ShownSelf("continueBtn"));  // a title panel covers it like the other title buttons
  Press("optionExitBtn");
  EXPECT_TRUE(ShownSelf("continueBtn"));
  Press("continueBtn");
  WhileLoading();
  Frames(1);
  EXPECT_TRUE(GM().gameStart);
  EXPECT_TRUE(GM().isLoaded);
  EXPECT_EQ(GM().indexOfSaveAndLoad, 3);
  EXPECT_EQ(GM().gold, 42);
}
