// Production buildings over a wave's end (gold income, random resources,
// hospitals, storage caps, their gain texts) and the removal of every kind,
// which gives back what its placement added.
#include <map>

#include "buildings/black_market_canvas.h"
#include "fixtures/board_game.h"

using namespace fixture;

namespace {

// The run is marked started and the HUD switched on by hand, so the tests can call WaveFinish
// directly without playing a wave.
struct ProductionTest : BoardGame {
  void SetUp() override {
    Boot();
    gm->gameStart = true;
    Obj("mainCanvas")->SetActive(true);
  }
  // Needs a cell that holds an object: the entry is dereferenced without a check.
  Building* At(int x, int z) { return bm->towelObjs[x][z]->GetComponent<Building>(); }
};

TEST_F(ProductionTest, AWaveEndPaysIncomeAndRollsEveryProducer) {
  Place(30, 30, kGoldInc, 2);
  Place(32, 30, kStorage, 2);
  Place(34, 30, kRandRes, 2);
  Place(36, 30, kHospital, 2);
  Frames(1);
  // The expected values are written as the starting value plus the building's share.
  EXPECT_EQ(gm->incGold, 1 + 3);
  EXPECT_EQ(gm->maxGold, 20 + 5);
  EXPECT_EQ(gm->maxMineral, 10 + 2);
  EXPECT_EQ(gm->maxGas, 10 + 2);
  EXPECT_EQ(TextOf("resText5").text, "+5");
  // A rate of 100 makes both rolls succeed. Which resource comes up stays random, so mineral and
  // gas are checked as a sum: 5 + 5 + 1 = 11.
  At(34, 30)->getRate = 100;
  At(36, 30)->getHpRate = 100;
  gm->gold = 0;
  gm->mineral = gm->gas = 5;
  gm->maxHealth = 20;
  gm->health = 5;
  // Cleared so that the single sound counted below comes from WaveFinish.
  engine.Audio().ClearPlayed();
  gm->WaveFinish();
  EXPECT_EQ(gm->gold, 4);
  EXPECT_EQ(gm->getMineral + gm->getGas, 1);
  EXPECT_EQ(gm->mineral + gm->gas, 11);
  EXPECT_EQ(gm->getHp, 1);
  EXPECT_EQ(gm->health, 6);
  EXPECT_EQ(Plays("getGoldSound"), 1);
  EXPECT_TRUE(ShownSelf("resText0"));
  EXPECT_EQ(TextOf("resText0").text, "+1");
  EXPECT_EQ(TextOf("resText1").text, "+4");
  EXPECT_TRUE(ShownSelf(gm->getMineral ? "resText2" : "resText3"));
  EXPECT_FALSE(ShownSelf(gm->getMineral ? "resText3" : "resText2"));
}

TEST_F(ProductionTest, ARollThatFindsItsResourceFullYieldsNothing) {
  Place(34, 30, kRandRes, 2);
  Place(36, 30, kHospital, 2);
  Frames(1);
  At(34, 30)->getRate = 100;
  At(36, 30)->getHpRate = 0;
  gm->mineral = gm->maxMineral;
  int gasRolls = 0;
  for (int wave = 0; wave < 20; ++wave) {
    // Gas is emptied before each wave so that a gas roll finds room, while mineral stays at its
    // cap.
    gm->gas = 0;
    gm->WaveFinish();
    EXPECT_EQ(gm->getMineral, 0);
    EXPECT_EQ(gm->mineral, gm->maxMineral);
    EXPECT_EQ(gm->getHp, 0);
    gasRolls += gm->getGas;
  }
  // Twenty waves must bring both outcomes: some gas, and at least one wave in which the full
  // mineral was drawn and nothing was gained.
  EXPECT_GT(gasRolls, 0);
  EXPECT_LT(gasRolls, 20) << "a mineral roll must not try gas instead";
}

TEST_F(ProductionTest, RemovingAnyKindGivesBackWhatItsPlacementAdded) {
  auto* canvas = Controller<BlackMarketCanvas>("blackMarketCanvas");
  // Reads the live values at each call; the names make a failed comparison readable.
  auto state = [&] {
    return std::map<std::string, int>{
        {"maxSupply", gm->maxSupply},
        {"incGold", gm->incGold},
        {"goldIncBuilding", static_cast<int>(gm->goldIncBuilding.size())},
        {"randResourseBuilding", static_cast<int>(gm->randResourseBuilding.size())},
        {"hospitalBuilding", static_cast<int>(gm->hospitalBuilding.size())},
        {"maxGold", gm->maxGold},
        {"maxMineral", gm->maxMineral},
        {"maxGas", gm->maxGas},
        {"blackMarketObjectCount", gm->blackMarketObjectCount},
        {"haveBlackMarket", gm->haveBlackMarket},
        {"lv2BlackMarket", gm->lv2BlackMarket},
        {"isLocked", canvas->isLocked},
        {"lv3BlackMarket", gm->lv3BlackMarket},
        {"blackMarketLv3", gm->blackMarketLv3},
    };
  };
  for (int kind : {kSupply, kGoldInc, kRandRes, kHospital, kStorage, kMarket, kMarket2, kMarket3}) {
    auto before = state();
    Place(30, 30, kind, 2);
    Frames(1);
    // Without this check a kind that added nothing would pass the equality below for no reason.
    EXPECT_NE(state(), before) << "building " << kind << " changed nothing";
    Place(30, 30, 1);  // a road over it
    Frames(1);
    EXPECT_EQ(state(), before) << "building " << kind;
  }
}

}  // namespace
