#include "fixtures/board_game.h"

using namespace fixture;

namespace {
struct GroundTest : BoardGame {
  void SetUp() override { Boot(); }
};
}  // namespace

TEST_F(GroundTest, StartPatchIsADiamondOf37CellsAndWidensTheBox) {
  bm->MakeStartGround(50, 50);
  EXPECT_EQ(GroundCount(), 37);
  EXPECT_EQ(bm->activeGorund.size(), 37u);
  EXPECT_TRUE(bm->haveGround[53][51] && bm->canBuild[53][51]);  // |3| + |1| = 4: inside
  EXPECT_FALSE(bm->haveGround[53][52]);                         // a corner cell
  EXPECT_EQ(std::vector<int>({bm->minX, bm->maxX, bm->minZ, bm->maxZ}), std::vector<int>({47, 53, 47, 53}));
  // The cell objects stand on their cells.
  EXPECT_EQ(bm->grounds[47][50]->transform.Position(), glm::vec3(47, 0, 50));
}

TEST_F(GroundTest, ExpansionPatchSkipsWaterAndExistingGround) {
  bm->MakeStartGround(50, 50);
  Place(52, 50, 7);  // water: the cell loses its ground
  Place(51, 51, 0, 1);
  SceneObject* turret = bm->towelObjs[51][51].Get();
  int before = GroundCount();
  bm->MakeGround(53, 50);
  // 21 cells around (53, 50); the ones already on the start patch or water stay.
  int expectedNew = 0;
  for (int x = 51; x <= 55; ++x)
    for (int z = 48; z <= 52; ++z) {
      if (std::abs(x - 53) + std::abs(z - 50) > 3) continue;
      bool old = std::abs(x - 50) + std::abs(z - 50) <= 4 && std::abs(x - 50) <= 3 && std::abs(z - 50) <= 3;
      if (!old && !(x == 52 && z == 50)) ++expectedNew;
    }
  EXPECT_EQ(GroundCount() - before, expectedNew);
  EXPECT_FALSE(bm->haveGround[52][50]);
  EXPECT_TRUE(bm->isWater[52][50]);
  EXPECT_EQ(bm->towelObjs[51][51].Get(), turret);
  EXPECT_FALSE(bm->canBuild[51][51]);
  EXPECT_EQ(bm->maxX, 55);
}

TEST_F(GroundTest, RimShowsOnBorderWaterAndGridEdge) {
  bm->MakeStartGround(50, 50);
  bm->CheckAllGroundSide();        // cells laid early saw their later neighbours missing
  EXPECT_FALSE(RimShown(50, 50));  // ground on all four sides
  EXPECT_TRUE(RimShown(53, 50));   // open to +X
  Place(50, 51, 7);                // water beside (50, 50)
  EXPECT_TRUE(RimShown(50, 50));   // water counts as open, refreshed at once
  // A patch at the grid corner: the edge counts as open, and the box reaches
  // past the grid without anything being laid there.
  bm->MakeStartGround(0, 0);
  EXPECT_TRUE(RimShown(0, 0));
  EXPECT_EQ(bm->minX, -3);
  EXPECT_TRUE(bm->haveGround[0][0]);
}

TEST_F(GroundTest, OlderRimsRefreshOneGameSecondAfterAnExpansion) {
  bm->MakeStartGround(50, 50);
  ASSERT_TRUE(RimShown(53, 50));
  bm->MakeGround(54, 50);
  bm->CheckGroundInvoke();
  EXPECT_TRUE(RimShown(53, 50));  // not refreshed by the patch itself
  Seconds(0.9);
  EXPECT_TRUE(RimShown(53, 50));
  Seconds(0.2);
  EXPECT_FALSE(RimShown(53, 50));
}

TEST_F(GroundTest, SpecialModeCellsShowTheSpecialSurfaceAndRim) {
  gm->isSpecialMode = true;
  bm->MakeStartGround(50, 50);
  Ground* g = bm->grounds[53][50]->GetComponent<Ground>();
  EXPECT_TRUE(g->isSpecialMode);
  EXPECT_TRUE(g->specialGroundObj->ActiveSelf());
  EXPECT_FALSE(g->normalGroundObj->ActiveSelf());
  EXPECT_TRUE(g->special_Side_Empty->ActiveSelf());
  EXPECT_FALSE(g->side_Empty->ActiveSelf());
}

TEST_F(GroundTest, DustIsOccasionalAndPlacingSwitchesItOff) {
  bm->MakeStartGround(50, 50);
  bm->MakeStartGround(50, 57);
  int dusty = 0;
  glm::ivec2 cell{-1, -1};
  for (const auto& r : bm->activeGorund)
    if (r->GetComponent<Ground>()->activeDust) {
      ++dusty;
      cell = BuildManager::CellOf(r.Get());
    }
  EXPECT_GT(dusty, 0);
  EXPECT_LT(dusty, static_cast<int>(bm->activeGorund.size()) / 2);
  ASSERT_GE(cell.x, 0);
  Ground* g = bm->grounds[cell.x][cell.y]->GetComponent<Ground>();
  SceneObject* dust = g->activeDust.Get();
  Place(cell.x, cell.y, 0, 1);
  EXPECT_FALSE(g->activeDust);
  EXPECT_FALSE(dust->ActiveSelf());
}

TEST_F(GroundTest, BackToMenuReturnsEveryCellToThePoolHalfASecondLater) {
  bm->MakeStartGround(50, 50);
  bm->ActiveGroundDeactive();
  Seconds(0.4);
  EXPECT_TRUE(bm->activeGorund.front()->ActiveSelf());
  Seconds(0.2);
  for (const auto& r : bm->activeGorund) EXPECT_FALSE(r->ActiveSelf());
  EXPECT_EQ(pooler->poolDictionary["Ground"].size(), ObjectPooler::GetAllPools("Ground").size());
}
