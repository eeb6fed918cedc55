#include <set>

#include "fixtures/board_game.h"

using namespace fixture;

namespace {
struct PlacementTest : BoardGame {
  void SetUp() override { Boot(); }
  bool BansExactly(int x, int z, std::set<int> shapes) const {
    const auto& l = bm->cantBuildIndex[x][z];
    return std::set<int>(l.begin(), l.end()) == shapes;
  }
};
}  // namespace

TEST_F(PlacementTest, EasyStartLaysOneArmAndOneFreeTurret) {
  StartRun(0);
  EXPECT_TRUE(bm->isRoad[50][50]);
  EXPECT_EQ(bm->roadObjs[50][50]->GetComponent<Road>()->roadIndex, 0);
  for (int z = 51; z <= 53; ++z) {
    EXPECT_TRUE(bm->isRoad[50][z]);
    EXPECT_EQ(bm->roadNums[50][z], 1);
  }
  EXPECT_FALSE(bm->isRoad[50][54]);
  // Only shapes with a -Z exit may continue the arm.
  EXPECT_TRUE(BansExactly(50, 54, {2, 5, 6}));
  EXPECT_TRUE(BansExactly(51, 51, {2, 4, 5}));
  EXPECT_TRUE(BansExactly(50, 49, {1, 5, 6}));
  // The free turret bypasses placing: no counter, no road number.
  EXPECT_TRUE(bm->isTowel[49][51]);
  EXPECT_FALSE(bm->canBuild[49][51]);
  EXPECT_EQ(gm->buildTCount, 0);
  EXPECT_EQ(bm->roadNums[49][51], 0);
  EXPECT_EQ(GroundCount(), 58);  // four overlapping start patches along the arm
  // The roads are walked: road 0 runs from the start tile to (50, 53).
  ASSERT_EQ(ws->GetWayPointsCount(), 1);
  EXPECT_EQ(ws->GetWayPointsRoadNumCount(0), 4);
  EXPECT_EQ(ws->GetTarget(0, 3)->Position(), glm::vec3(50, 0, 53));
}

TEST_F(PlacementTest, HardStartLaysACrossOfFourNumberedArms) {
  StartRun(2);
  struct Arm {
    int x, z, num;
  } arms[] = {{50, 53, 1}, {50, 47, 2}, {47, 50, 3}, {53, 50, 4}, {50, 51, 1}, {49, 50, 3}};
  for (const Arm& a : arms) {
    EXPECT_TRUE(bm->isRoad[a.x][a.z]);
    EXPECT_EQ(bm->roadNums[a.x][a.z], a.num) << a.x << "," << a.z;
  }
  for (auto [x, z] : {std::pair{49, 51}, {51, 49}, {49, 49}, {51, 51}}) EXPECT_TRUE(bm->isTowel[x][z]);
  EXPECT_EQ(gm->supply, 4);
  EXPECT_EQ(ws->GetWayPointsCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(ws->GetWayPointsRoadNumCount(r), 4) << r;
}

TEST_F(PlacementTest, NormalStartLaysTwoArmsAndTwoTurrets) {
  StartRun(1);
  EXPECT_EQ(bm->roadNums[50][47], 2);
  EXPECT_EQ(bm->roadNums[50][53], 1);
  EXPECT_FALSE(bm->isRoad[47][50]);
  EXPECT_TRUE(bm->isTowel[49][51] && bm->isTowel[51][49]);
  EXPECT_FALSE(bm->isTowel[49][49]);
  EXPECT_EQ(ws->GetWayPointsCount(), 2);
}

TEST_F(PlacementTest, RoadNumberMergeAndCheck) {
  struct Merge {
    int a, b, out;
  } merges[] = {{0, 0, 0}, {0, 3, 3}, {2, 0, 2}, {4, 4, 4}, {1, 2, 5}};
  for (const Merge& m : merges) EXPECT_EQ(bm->MakeRoadNum(m.a, m.b), m.out) << m.a << "," << m.b;
  bm->roadNums[40][39] = 1;  // -Z of (40, 40)
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 3), 1);
  bm->roadNums[41][40] = 2;  // +X of (40, 40)
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 3), 5);
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 1), 1);  // +Z side 0, -Z side 1
  bm->roadNums[40][39] = 0;
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 4), 0);
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 6), 2);
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 8), 0);
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 9), 5);
  EXPECT_EQ(bm->RoadNumsCheck(40, 40, 7), 0);
  // Sides beyond the grid count as 0.
  bm->roadNums[1][0] = 3;
  EXPECT_EQ(bm->RoadNumsCheck(0, 0, 2), 3);
  EXPECT_EQ(bm->RoadNumsCheck(0, 0, 4), 0);
}

TEST_F(PlacementTest, NeighbourRulesPerShape) {
  // Shape 3 (exits -Z and +X) in open space: every side gets three bans.
  Place(30, 30, 3);
  EXPECT_TRUE(BansExactly(30, 31, {1, 3, 4}));  // no exit to +Z
  EXPECT_TRUE(BansExactly(30, 29, {2, 3, 4}));  // exit to -Z
  EXPECT_TRUE(BansExactly(31, 30, {1, 3, 6}));  // exit to +X
  EXPECT_TRUE(BansExactly(29, 30, {2, 3, 6}));  // no exit to -X
  // Water, turrets and buildings write nothing.
  Place(20, 20, 7);
  Place(22, 20, 0, 1);
  Place(24, 20, kSupply, 2);
  for (int x : {20, 22, 24})
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(bm->cantBuildIndex[x + bm->addXArray[i]][20 + bm->addZArray[i]].empty());
  // The start tile writes only to free ground around it.
  bm->MakeStartGround(10, 10);
  Place(10, 9, 0, 1);
  Place(10, 10, 0);
  EXPECT_TRUE(BansExactly(10, 11, {2, 5, 6}));
  EXPECT_TRUE(bm->cantBuildIndex[10][9].empty());
  // At the grid edge the missing side is skipped.
  Place(0, 5, 2);
  EXPECT_TRUE(BansExactly(1, 5, {1, 3, 6}));
}

TEST_F(PlacementTest, ARoadOnATurretCellReplacesTheTurret) {
  bm->MakeStartGround(50, 50);
  Place(51, 51, 0, 1);
  Ref<SceneObject> turret = bm->towelObjs[51][51];
  Frames(1);
  EXPECT_EQ(gm->supply, 1);
  EXPECT_EQ(gm->buildTCount, 1);
  Place(51, 51, 1);
  Frames(1);
  EXPECT_FALSE(turret);
  EXPECT_FALSE(bm->isTowel[51][51]);
  EXPECT_TRUE(bm->isRoad[51][51]);
  EXPECT_EQ(gm->supply, 0);
}

TEST_F(PlacementTest, WaterReplacesGroundAndPiecesOnWaterLayGround) {
  bm->MakeStartGround(50, 50);
  bm->CheckAllGroundSide();
  ASSERT_FALSE(RimShown(50, 51));
  SceneObject* cell = bm->grounds[50][50].Get();
  size_t cells = bm->activeGorund.size();
  Place(50, 50, 7);
  EXPECT_TRUE(bm->isWater[50][50]);
  EXPECT_FALSE(bm->haveGround[50][50]);
  EXPECT_FALSE(bm->grounds[50][50]);
  EXPECT_FALSE(cell->ActiveSelf());  // back in its pool
  EXPECT_EQ(bm->activeGorund.size(), cells - 1);
  EXPECT_TRUE(RimShown(50, 51));  // the neighbours show their rims at once
  // Anything placed on water replaces it and lays ground again.
  Ref<SceneObject> water = bm->waterObjs[50][50];
  Place(50, 50, 0, 1);
  Frames(1);
  EXPECT_FALSE(water);
  EXPECT_FALSE(bm->isWater[50][50]);
  EXPECT_TRUE(bm->haveGround[50][50]);
  EXPECT_FALSE(bm->canBuild[50][50]);
  EXPECT_FALSE(RimShown(50, 51));
}

TEST_F(PlacementTest, APieceOffTheGroundLaysOneCellAndWidensTheBox) {
  bm->MakeStartGround(50, 50);
  Place(60, 44, 1, 0, 1);
  EXPECT_TRUE(bm->haveGround[60][44]);
  EXPECT_FALSE(bm->canBuild[60][44]);
  EXPECT_EQ(GroundCount(), 38);
  EXPECT_EQ(bm->maxX, 60);
  EXPECT_EQ(bm->minZ, 44);
  EXPECT_EQ(bm->roadNums[60][44], 1);
  EXPECT_EQ(bm->roadObjs[60][44]->transform.Position().x, 60);
}

TEST_F(PlacementTest, TurningTurretsFaceTheRotationStep) {
  struct Case {
    int cur;
    float yaw;
  } cases[] = {{0, 90}, {1, 180}, {2, -90}, {3, 0}, {7, 0}};
  int x = 30;
  for (const Case& c : cases) {
    bm->cur = c.cur;
    Place(x, 30, 1, 1);
    SceneObject* t = bm->towelObjs[x][30].Get();
    glm::vec3 fwd = t->transform.Forward();
    float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
    EXPECT_NEAR(std::remainder(yaw - c.yaw, 360.f), 0, 0.01) << c.cur;
    EXPECT_EQ(gm->peneTurret.back().Get(), t);
    x += 2;
  }
  // A turret that does not turn keeps its rotation and is not listed.
  bm->cur = 1;
  size_t listed = gm->peneTurret.size();
  Place(40, 30, 0, 1);
  EXPECT_EQ(bm->towelObjs[40][30]->transform.Rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(gm->peneTurret.size(), listed);
}

TEST_F(PlacementTest, CountersAchievementsAndEffectsOnlyForThePlayersPieces) {
  gm->achievementValues.assign(8, 0);
  gm->gameStart = true;
  Place(30, 30, 0, 1);
  Place(32, 30, kSupply, 2);
  Place(34, 30, 1);
  Place(36, 30, 7);
  EXPECT_EQ(gm->buildTCount, 1);
  EXPECT_EQ(gm->buildBCount, 1);
  EXPECT_EQ(gm->achievementValues[1], 1);
  EXPECT_EQ(gm->achievementValues[2], 1);
  EXPECT_EQ(gm->achievementValues[6], 1);
  int effects = 0;
  for (SceneObject* e : ObjectPooler::GetAllPools("BuildTBEffect")) effects += e->ActiveSelf();
  EXPECT_EQ(effects, 3);
  EXPECT_TRUE(ObjectPooler::GetAllPools("BuildWEffect").front()->ActiveSelf());
  // Rebuilding (load) counts nothing.
  bm->wsPosX = 38;
  bm->MakeRoad(0, 1, 0, 0, 0, true);
  EXPECT_EQ(gm->buildTCount, 1);
  EXPECT_EQ(gm->achievementValues[2], 1);
}

TEST_F(PlacementTest, BadIndicesAreReportedAndPlaceNothing) {
  Place(30, 30, static_cast<int>(bm->buildings.size()), 2);
  Place(30, 30, 12, 0);
  bm->wsPosX = 99;
  bm->MakeRoad(1, 0, 1, 0, 0, false);  // one past the grid
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot place"));
  EXPECT_FALSE(bm->isTowel[30][30] || bm->isRoad[30][30]);
  EXPECT_FALSE(bm->haveGround[30][30]);
}

TEST_F(PlacementTest, PlacedObjectsDropIn) {
  Place(30, 30, 1);
  Transform& t = bm->roadObjs[30][30]->transform;
  Frames(2);
  EXPECT_LT(t.LocalScale().x, 1.2f);
  EXPECT_GT(t.Position().y, 0.f);
  Frames(30);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1));
  EXPECT_EQ(t.Position(), glm::vec3(30, 0, 30));
}
