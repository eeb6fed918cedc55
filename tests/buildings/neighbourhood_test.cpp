/*
 * Checks how placed pieces affect the cells beside them: turret bonuses from armories and labs,
 * building rates that depend on water or hospitals, ground patches and the supply cap. Effects run
 * both ways, since a new piece scans its neighbours and those already standing are told of its
 * arrival or removal. Tests step one frame after placing so that the new pieces take effect, and
 * some wait longer because older neighbours recount with a delay.
 */
#include "fixtures/board_game.h"

using namespace fixture;

namespace {
struct NeighbourhoodTest : BoardGame {
  void SetUp() override {
    Boot();
    gm->gameStart = true;  // removals only count during play
  }
  Turret* TurretAt(int x, int z) { return bm->towelObjs[x][z]->GetComponent<Turret>(); }
  Building* BuildingAt(int x, int z) { return bm->towelObjs[x][z]->GetComponent<Building>(); }
};
}  // namespace

TEST_F(NeighbourhoodTest, ATurretCountsTheArmoriesAndLabsBesideIt) {
  // The buildings stand first, so the counts come from the turret's own scan when it appears.
  Place(30, 31, kArmory, 2);
  Place(31, 30, kLab, 2);
  Place(29, 29, kArmory, 2);  // diagonal: never counts
  Place(30, 30, 0, 1);
  Frames(1);
  Turret* t = TurretAt(30, 30);
  EXPECT_EQ(t->armoryCount, 1);
  EXPECT_EQ(t->labCount, 1);
  EXPECT_FLOAT_EQ(t->fireRateIncRate, 1.5f);
  EXPECT_FLOAT_EQ(t->damageIncRate, 1.5f);

  // Two armories: the stronger bonus wins.
  Place(40, 41, kArmory, 2);
  Place(40, 39, kArmory2, 2);
  Place(40, 40, 0, 1);
  Frames(1);
  EXPECT_EQ(TurretAt(40, 40)->armoryCount, 2);
  // The bonuses 1.5 and 2.0 are neither added nor multiplied, though both armories are counted.
  EXPECT_FLOAT_EQ(TurretAt(40, 40)->fireRateIncRate, 2.0f);
}

TEST_F(NeighbourhoodTest, ArmoriesAndLabsTellTheTurretsBesideThemWhenTheyComeAndGo) {
  // The reverse order of the test above: the turrets already stand, so the armory and the lab have
  // to report to them.
  Place(30, 30, 0, 1);
  Place(20, 20, 0, 1);
  Frames(1);
  Place(30, 29, kArmory, 2);
  Place(21, 21, kLab, 2);  // diagonal to (20, 20)
  Frames(1);
  EXPECT_EQ(TurretAt(30, 30)->armoryCount, 1);
  EXPECT_EQ(TurretAt(20, 20)->labCount, 0);
  Place(30, 29, 1);  // a road over the armory
  Frames(1);
  EXPECT_EQ(TurretAt(30, 30)->armoryCount, 0);
  // Removed while paused: nothing is taken back.
  Place(30, 31, kLab, 2);
  Frames(1);
  // The removal happens while paused, so the turret keeps a labCount of 1 although the lab is
  // gone.
  gm->gamePaused = true;
  Place(30, 31, 1);
  Frames(1);
  EXPECT_EQ(TurretAt(30, 30)->labCount, 1);
}

TEST_F(NeighbourhoodTest, RandomResourceRateFollowsTheWaterBesideIt) {
  Place(30, 31, 7);
  Place(30, 29, 7);
  Place(31, 30, 7);
  Place(30, 30, kRandRes, 2);
  Frames(1);
  Building* b = BuildingAt(30, 30);
  // The base rate is 20 and each adjacent water tile adds 5.
  EXPECT_EQ(b->getRate, 20 + 3 * 5);
  EXPECT_EQ(bm->CheckWaterCount(30, 30), 3);
  Place(30, 31, 1);  // build over one water
  Frames(1);         // the water goes at the end of the frame and asks for an update
  // The rate still includes the removed tile, because the recount runs about 0.05 seconds after
  // the request.
  EXPECT_EQ(b->getRate, 35);
  Seconds(0.06);
  EXPECT_EQ(b->getRate, 30);
  Place(29, 30, 7);  // a new water tile beside it
  Frames(1);
  Seconds(0.06);
  EXPECT_EQ(b->getRate, 35);
}

TEST_F(NeighbourhoodTest, AHospitalCountsItsNeighboursAndTheyRecountLater) {
  Place(30, 31, kHospital, 2);
  Place(30, 29, kHospital, 2);
  Frames(1);
  Building* up = BuildingAt(30, 31);
  // The two hospitals are two cells apart, so neither counts the other and both stay at the base
  // of 20.
  EXPECT_EQ(up->getHpRate, 20);
  Place(30, 30, kHospital, 2);
  Frames(1);
  // The new hospital scans at once and finds two neighbours, 20 + 2 * 5, while the older ones
  // reach 25 after their delayed recount.
  EXPECT_EQ(BuildingAt(30, 30)->getHpRate, 30);
  EXPECT_EQ(up->getHpRate, 20);
  Seconds(0.06);
  EXPECT_EQ(up->getHpRate, 25);
  EXPECT_EQ(BuildingAt(30, 29)->getHpRate, 25);
  EXPECT_EQ(bm->CheckHospitalCount(30, 30), 2);
}

TEST_F(NeighbourhoodTest, ScansAtTheGridEdgeSkipTheMissingSides) {
  Place(0, 1, 7);
  Place(1, 0, kHospital, 2);
  Place(0, 0, kRandRes, 2);
  Frames(1);
  EXPECT_EQ(bm->CheckWaterCount(0, 0), 1);
  EXPECT_EQ(bm->CheckHospitalCount(0, 0), 1);
  // Index 99 is the last cell of an axis, so its +1 side is missing. The null turret is acceptable
  // here because there is no neighbour to apply a bonus from.
  EXPECT_EQ(bm->CheckTowelSideArmory(nullptr, 99, 99), 0);
  EXPECT_EQ(bm->CheckTowelSideLab(nullptr, 0, 99), 0);
  bm->CheckArmorySideTowel(true, 2, 99, 0);
  bm->CheckRandResBuilding(-1, -1);
  // The calls with cells outside the grid changed nothing: one water tile still gives 20 + 5.
  EXPECT_EQ(BuildingAt(0, 0)->getRate, 25);
}

TEST_F(NeighbourhoodTest, GroundExpansionLaysItsPatchAndRefreshesRimsASecondLater) {
  bm->MakeStartGround(50, 50);
  Place(54, 50, kGroundExp, 2);
  Frames(1);
  // The patch reaches two cells from its centre, so 54 + 2 = 56 is its far edge and the new maxX.
  EXPECT_TRUE(bm->haveGround[56][50]);
  EXPECT_TRUE(bm->canBuild[56][50]);
  EXPECT_FALSE(bm->haveGround[56][52]);  // a corner of the 5 x 5 square
  EXPECT_EQ(bm->maxX, 56);
  EXPECT_TRUE(RimShown(53, 51));  // an older border cell, now enclosed
  Seconds(1.05);
  EXPECT_FALSE(RimShown(53, 51));
}

TEST_F(NeighbourhoodTest, SupplyBuildingsRaiseTheCapWhilePlaced) {
  Place(30, 30, kSupply, 2);
  Frames(1);
  // One supply building raises the cap from 10 to 12, and the road built over it takes the 2 back.
  EXPECT_EQ(gm->maxSupply, 12);
  Place(30, 30, 1);
  Frames(1);
  EXPECT_EQ(gm->maxSupply, 10);
}
