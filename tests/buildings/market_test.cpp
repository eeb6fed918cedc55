// The black market's panel: which trades an opening draws (levels by the
// number of markets, the locked last slot, the level-3 half), what each
// trade pays and charges, once per opening, and Done.
#include <set>

#include "buildings/black_market_btn.h"
#include "buildings/black_market_canvas.h"
#include "fixtures/board_game.h"

using namespace fixture;

namespace {

struct Drawn {
  int level, index;
};

struct MarketTest : BoardGame {
  BlackMarketCanvas* canvas = nullptr;

  void SetUp() override { BootRun(); }
  // The board with the HUD up, as during a run.
  void BootRun() {
    Boot();
    gm->gameStart = true;  // removals only count during play
    Obj("mainCanvas")->SetActive(true);
    canvas = Controller<BlackMarketCanvas>("blackMarketCanvas");
  }
  // Markets stand on a row of cells from x = 20.
  void PlaceMarkets(int kind, int count, int z = 30) {
    for (int i = 0; i < count; ++i) Place(20 + 2 * i, z, kind, 2);
    Frames(1);
  }
  void Remove(int x, int z) {
    Place(x, z, 1);
    Frames(1);
  }
  // The wave end that opens the market.
  void Open() {
    gm->blackMarketCount = gm->blackMarketOpenCount - 1;
    gm->WaveFinish();
    ASSERT_TRUE(ShownSelf("blackMarketCanvas"));
  }
  // The trades of this opening, slot by slot; the lock placeholder reads as level -1.
  std::vector<Drawn> Slots() {
    std::vector<Drawn> out;
    for (const Ref<SceneObject>& r : canvas->activeBtns) {
      SceneObject* o = r.Get();
      EXPECT_NE(o, nullptr);
      if (!o) continue;
      EXPECT_TRUE(o->ActiveSelf()) << o->name;
      if (o->name == "lockBtn")
        out.push_back({-1, 0});
      else
        out.push_back({o->name[2] - '0', std::stoi(o->name.substr(7))});
    }
    return out;
  }
  BlackMarketBtn& Trade(int level, int index) {
    return *Controller<BlackMarketBtn>("lv" + std::to_string(level) + "Btns" + std::to_string(index));
  }
};

TEST_F(MarketTest, OneMarketOffersLevelZeroAndLocksTheLastSlot) {
  PlaceMarkets(kMarket, 1);
  std::set<int> seen;
  for (int opening = 0; opening < 20; ++opening) {
    Open();
    std::vector<Drawn> slots = Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].level, 0);
    EXPECT_LT(slots[0].index, 2) << "the level-3 half needs a level-3 market";
    seen.insert(slots[0].index);
    EXPECT_EQ(slots[1].level, -1);
    Press("blackMarketDoneBtn");
    EXPECT_FALSE(ShownSelf("lockBtn"));
    EXPECT_FALSE(ShownSelf("lv0Btns" + std::to_string(slots[0].index))) << "closing hides what was drawn";
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MarketTest, LevelTwoMarketsUnlockTheLastSlotUntilTheLastOneGoes) {
  PlaceMarkets(kMarket2, 2);
  EXPECT_EQ(gm->lv2BlackMarket, 2);
  EXPECT_FALSE(canvas->isLocked);
  Open();
  std::vector<Drawn> slots = Slots();
  ASSERT_EQ(slots.size(), 2u);
  for (const Drawn& d : slots) EXPECT_GE(d.level, 0);
  EXPECT_FALSE(slots[0].level == slots[1].level && slots[0].index == slots[1].index) << "a trade shows once";
  Press("blackMarketDoneBtn");

  Remove(20, 30);
  EXPECT_FALSE(canvas->isLocked) << "one level-2 market still stands";
  Remove(22, 30);
  EXPECT_EQ(gm->lv2BlackMarket, 0);
  EXPECT_TRUE(canvas->isLocked);
  PlaceMarkets(kMarket, 1, 40);
  Open();
  EXPECT_EQ(Slots()[1].level, -1);
}

TEST_F(MarketTest, LevelThreeMarketAddsTheSecondHalf) {
  PlaceMarkets(kMarket3, 1);
  PlaceMarkets(kMarket2, 1, 34);
  ASSERT_TRUE(gm->GetBlackMarketLv3());
  std::set<int> seen;
  for (int opening = 0; opening < 40; ++opening) {
    Open();
    std::vector<Drawn> slots = Slots();
    EXPECT_FALSE(slots[0].level == slots[1].level && slots[0].index == slots[1].index);
    for (const Drawn& d : slots) seen.insert(d.index);
    Press("blackMarketDoneBtn");
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

  Remove(20, 30);
  EXPECT_FALSE(gm->GetBlackMarketLv3());
  EXPECT_EQ(gm->lv3BlackMarket, 0);
  for (int opening = 0; opening < 10; ++opening) {
    Open();
    for (const Drawn& d : Slots()) EXPECT_LT(d.index, 2);
    Press("blackMarketDoneBtn");
  }
}

TEST_F(MarketTest, MoreMarketsReachHigherLevelsUpToFour) {
  struct Case {
    int markets;
    std::set<int> levels;
  } cases[] = {{2, {0, 1}}, {7, {0, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    BootRun();
    PlaceMarkets(kMarket, c.markets);
    ASSERT_EQ(gm->blackMarketObjectCount, c.markets);
    std::set<int> seen;
    for (int opening = 0; opening < 80; ++opening) {
      Open();
      seen.insert(Slots()[0].level);
      Press("blackMarketDoneBtn");
    }
    EXPECT_EQ(seen, c.levels) << c.markets << " markets";
  }
}

TEST_F(MarketTest, EachTradeChargesAndPaysExactlyOncePerOpening) {
  // The fixture's level-1 trades, as Market() writes them.
  struct Case {
    int index;
    int gold, mineral, gas, health, bmSupply, usedGold, usedMineral, usedGas;
  } cases[] = {
      {0, -2, +1, 0, 0, 0, 2, 0, 0},
      {1, +3, -1, -1, 0, 0, 0, 1, 1},
      {2, 0, 0, +2, 0, 0, 0, 0, 0},
      {3, 0, 0, 0, +1, 1, 0, 0, 0},  // pays 1 health, gets 2 back and a supply
  };
  gm->maxGold = gm->maxMineral = gm->maxGas = gm->maxHealth = 50;
  SceneObject* panel = Obj("blackMarketCanvas");
  for (const Case& c : cases) {
    gm->gold = gm->mineral = gm->gas = gm->health = 10;
    gm->useGold = gm->useMineral = gm->useGas = 0;
    int bm0 = gm->GetBmMaxSupply();
    panel->SetActive(true);
    std::string name = "lv1Btns" + std::to_string(c.index);
    Obj(name)->SetActive(true);
    engine.Audio().ClearPlayed();
    Press(name);
    Press(name);  // once per opening
    EXPECT_EQ(gm->gold, 10 + c.gold) << name;
    EXPECT_EQ(gm->mineral, 10 + c.mineral) << name;
    EXPECT_EQ(gm->gas, 10 + c.gas) << name;
    EXPECT_EQ(gm->health, 10 + c.health) << name;
    EXPECT_EQ(gm->GetBmMaxSupply() - bm0, c.bmSupply) << name;
    EXPECT_EQ(gm->useGold, c.usedGold) << name;
    EXPECT_EQ(gm->useMineral, c.usedMineral) << name;
    EXPECT_EQ(gm->useGas, c.usedGas) << name;
    EXPECT_EQ(Plays("bmChangeSound"), 1) << name;
    EXPECT_FALSE(ButtonOf(name).interactable);
    Obj(name)->SetActive(false);
    panel->SetActive(false);
  }
  // The next opening makes a used trade usable again.
  panel->SetActive(true);
  Obj("lv1Btns0")->SetActive(true);
  EXPECT_TRUE(ButtonOf("lv1Btns0").interactable);
}

TEST_F(MarketTest, ATradeNeedsItsPriceButNotItsHealthAndGainsStopAtTheCaps) {
  Obj("blackMarketCanvas")->SetActive(true);
  // Level 0, trade 1: 1 mineral and 1 gas for 2 gold. Without gas: refused.
  gm->gold = 5;
  gm->mineral = 3;
  gm->gas = 0;
  Obj("lv0Btns1")->SetActive(true);
  Press("lv0Btns1");
  EXPECT_EQ(gm->mineral, 3);
  EXPECT_EQ(gm->gold, 5);
  EXPECT_EQ(Plays("lackSound"), 1);
  EXPECT_TRUE(ShownSelf("cyrText"));
  EXPECT_TRUE(ButtonOf("lv0Btns1").interactable);
  // With gas, but gold at its cap: paid for, the gold is lost.
  gm->gas = 1;
  gm->gold = gm->maxGold;
  Press("lv0Btns1");
  EXPECT_EQ(gm->gas, 0);
  EXPECT_EQ(gm->mineral, 2);
  EXPECT_EQ(gm->gold, gm->maxGold);
  // Level 0, trade 3 costs 1 health, which is not checked first.
  gm->maxHealth = 10;
  gm->health = 3;
  Obj("lv0Btns3")->SetActive(true);
  Press("lv0Btns3");
  EXPECT_EQ(gm->health, 4);  // -1, then +2
  EXPECT_FALSE(ButtonOf("lv0Btns3").interactable);
}

TEST_F(MarketTest, DoneClosesThePanelAndTheBuildPhaseGoesOn) {
  PlaceMarkets(kMarket, 1);
  gm->ButtonActiveCtrl(false);  // as the wave's start left them
  Open();
  EXPECT_TRUE(gm->blackMarketCanvasOpen);
  EXPECT_FALSE(ShownSelf("startWaveBtn"));
  Press("blackMarketDoneBtn");
  EXPECT_FALSE(ShownSelf("blackMarketCanvas"));
  EXPECT_FALSE(gm->blackMarketCanvasOpen);
  EXPECT_TRUE(ShownSelf("startWaveBtn"));
  EXPECT_TRUE(ShownSelf("buildCanvasBtn"));
  for (const Ref<SceneObject>& r : canvas->activeBtns) EXPECT_FALSE(r->ActiveSelf()) << r->name;
}

}  // namespace
