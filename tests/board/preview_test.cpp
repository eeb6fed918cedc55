/*
 * Checks the build preview from opening to placing, with a piece moved, rotated, paid for or
 * cancelled on the way. Most tests call Open, which aims the camera at a cell and asks the board
 * for a catalogue entry, then read the verdict from preCanBuild, the tint or a direct CheckRoads
 * call. FixRoad turns an accepted preview into board cells and spends the placement, while a
 * refused one leaves both as they were. A preview stays open until it is fixed or cancelled, so
 * tests cancel before opening another entry.
 */
#include "fixtures/board_game.h"

#include "platform/box_collider.h"
#include "platform/input.h"

using namespace fixture;

namespace {
// Catalogue entries of this suite.
enum Entry { kStraights, kTurret, kSupplyB, kLongRoad, kGroundExpB, kWater };

// The fixture fills its own catalogue and lays a start patch around (50, 50), so previews near the
// centre stand on free ground unless a test puts something there.
struct PreviewTest : BoardGame {
  void SetUp() override {
    // The lists are filled before Boot and in the order of Entry, so kLongRoad, value 3, opens the
    // two-tile piece of type1. The three templates of type0 are the variants that rotation steps
    // through.
    lists["type0"] = {PreviewTemplate({{1}}), PreviewTemplate({{2}}), PreviewTemplate({{3}})};
    lists["type0_1"] = {PreviewTemplate({{0, 1}})};
    lists["type0_2"] = {PreviewTemplate({{kSupply, 2}})};
    lists["type1"] = {PreviewTemplate({{1}, {1}}, 0, 1)};
    lists["type1_1"] = {PreviewTemplate({{kGroundExp, 2, true}})};
    lists["type1_2"] = {PreviewTemplate({{7}})};
    Boot();
    bm->MakeStartGround(50, 50);
  }
  // Opens the preview of an entry with the view centred on a cell.
  PreRoadObj* Open(int entry, int x, int z) {
    AimCameraAt(x, z);
    bm->MakePreRoad(entry);
    // Null when no preview exists. With one already open, MakePreRoad keeps it, so this returns
    // the old piece and not the requested entry.
    return bm->pre ? bm->pre->GetComponent<PreRoadObj>() : nullptr;
  }
  glm::vec4 Tint(PreRoadObj* p) const { return p->mesh->color; }
  // A road's open end on the -Z side of a cell, so a straight there joins it.
  void RoadEndBelow(int x, int z) {
    // The guard matters for cells such as (-1, 50) in the verdict table, which would index outside
    // roadNums.
    if (bm->InGrid(x, z - 1)) bm->roadNums[x][z - 1] = 1;
  }
};
}  // namespace

TEST_F(PreviewTest, OpensAtTheCellInTheMiddleOfTheViewLiftedAndGreen) {
  RoadEndBelow(51, 52);
  PreRoadObj* p = Open(kStraights, 51, 52);
  ASSERT_TRUE(p);
  EXPECT_EQ(bm->wsPosX, 51);
  EXPECT_EQ(bm->wsPosZ, 52);
  EXPECT_FLOAT_EQ(p->transform().Position().y, 0.2f);
  EXPECT_TRUE(bm->preCanBuild);
  EXPECT_EQ(Tint(p), PreRoadObj::kGreen);
  EXPECT_EQ(p->roadsIndex, std::vector<int>{1});
  EXPECT_FALSE(p->rotDir);
  // The settle tilt runs and ends level.
  Frames(1);
  EXPECT_NE(p->transform().Rotation(), glm::quat(1, 0, 0, 0));
  Seconds(0.3);
  EXPECT_EQ(p->transform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PreviewTest, RoadNumbersDecideWhetherARoadMayJoin) {
  // A straight at (52, 50) has exits to +Z and -Z, so it would connect road 2 with road 3, which
  // is refused. With the lower side cleared to 0, it simply takes over number 2.
  bm->roadNums[52][51] = 2;  // +Z of (52, 50)
  bm->roadNums[52][49] = 3;  // -Z of (52, 50)
  PreRoadObj* p = Open(kStraights, 52, 50);
  EXPECT_FALSE(bm->preCanBuild);
  EXPECT_EQ(Tint(p), PreRoadObj::kRed);
  bm->roadNums[52][49] = 0;
  EXPECT_TRUE(p->CheckRoads(52, 50));
  // The verdict came from a direct CheckRoads call after the preview had opened as refused, so the
  // flag is set by hand before fixing.
  bm->preCanBuild = true;
  bm->FixRoad();
  EXPECT_TRUE(bm->isRoad[52][50]);
  EXPECT_EQ(bm->roadNums[52][50], 2);
}

TEST_F(PreviewTest, TwoPiecesTouchingDifferentRoadsAreRefused) {
  // The two tiles cover (52, 50) and (52, 51). Each touches one road end, giving numbers 1 and 2,
  // and the piece as a whole is refused although neither tile conflicts by itself. Once both ends
  // carry number 1, it fits.
  bm->roadNums[52][49] = 1;  // below piece 0 at (52, 50)
  bm->roadNums[52][52] = 2;  // above piece 1 at (52, 51)
  PreRoadObj* p = Open(kLongRoad, 52, 50);
  EXPECT_FALSE(bm->preCanBuild);
  EXPECT_EQ(p->roadNums, (std::vector<int>{1, 2}));
  bm->roadNums[52][52] = 1;
  EXPECT_TRUE(p->CheckRoads(52, 50));
  EXPECT_TRUE(p->rotDir);
}

TEST_F(PreviewTest, VerdictsAndCosts) {
  Place(51, 50, 0, 1);  // a turret
  Place(48, 50, 1);     // a road
  // The ban is written by hand: the road at (48, 50) is diagonal to (49, 51) and would not put
  // shape 1 on that cell's list.
  bm->cantBuildIndex[49][51].push_back(1);
  Place(45, 45, 7);  // water, off the start patch
  // Enough of both resources that no row is refused for its price.
  gm->mineral = gm->gas = 5;
  PreRoadObj* p = Open(kStraights, 50, 50);
  struct Case {
    int x, z;
    bool ok;
    int mineral, gas;
  } cases[] = {
      {50, 50, true, 0, 0},   // free ground
      {51, 50, true, 1, 0},   // over a turret
      {60, 60, true, 0, 1},   // no ground
      {45, 45, true, 0, 1},   // water
      {48, 50, false, 0, 0},  // a road
      {49, 51, false, 0, 0},  // forbidden by a neighbour
      {-1, 50, false, 0, 0},  // outside the grid
  };
  for (const Case& c : cases) {
    // A road end under the cell rules out a missing connection as the cause of a refusal, leaving
    // the cell itself to decide.
    RoadEndBelow(c.x, c.z);
    EXPECT_EQ(p->CheckRoads(c.x, c.z), c.ok) << c.x << "," << c.z;
    EXPECT_EQ(bm->mObj->ActiveSelf(), c.mineral != 0) << c.x << "," << c.z;
    EXPECT_EQ(bm->gObj->ActiveSelf(), c.gas != 0) << c.x << "," << c.z;
    // Refused rows check just that the cost displays are hidden, not the stored amounts.
    if (c.ok) {
      EXPECT_EQ(bm->needMineral, c.mineral);
      EXPECT_EQ(bm->needGas, c.gas);
    }
  }
  // The last row lay outside the grid and hid both displays, so the cells with a price are checked
  // again before reading the texts.
  p->CheckRoads(51, 50);
  EXPECT_EQ(bm->needMText->text, "x1");
  p->CheckRoads(60, 60);
  EXPECT_EQ(bm->needGText->text, "x1");
}

TEST_F(PreviewTest, RoadTilesMustJoinARoadOtherPiecesNeedNot) {
  StartRun(0);  // the road runs up to (50, 53)
  Frames(10);
  PreRoadObj* p = Open(kStraights, 50, 55);
  EXPECT_FALSE(bm->preCanBuild);  // two cells past the end: it would join nothing
  EXPECT_EQ(Tint(p), PreRoadObj::kRed);
  bm->FixRoad();
  EXPECT_FALSE(bm->isRoad[50][55]);
  EXPECT_EQ(gm->canBuildCount, 1);  // the placement is not spent
  EXPECT_TRUE(p->CheckRoads(50, 54));  // the open end
  bm->CancelPreRoad();
  // Two tiles of which the first joins.
  EXPECT_TRUE(Open(kLongRoad, 50, 54)->CheckRoads(50, 54));
  EXPECT_FALSE(bm->pre->GetComponent<PreRoadObj>()->CheckRoads(50, 56));
  bm->CancelPreRoad();
  for (int entry : {kTurret, kSupplyB, kWater}) {
    EXPECT_TRUE(Open(entry, 53, 56)->CheckRoads(53, 56)) << entry;
    bm->CancelPreRoad();
  }
}

TEST_F(PreviewTest, TurretsNeedFreeSupplyAndGroundExpansionNeedsFreeGround) {
  // With supply at its cap a turret is refused, but a supply building at the same cell is not.
  gm->supply = gm->maxSupply;
  PreRoadObj* turret = Open(kTurret, 52, 50);
  EXPECT_FALSE(bm->preCanBuild);
  EXPECT_EQ(Tint(turret), PreRoadObj::kRed);
  bm->CancelPreRoad();
  PreRoadObj* supply = Open(kSupplyB, 52, 50);
  EXPECT_TRUE(bm->preCanBuild);
  EXPECT_EQ(Tint(supply), PreRoadObj::kGreen);
  bm->CancelPreRoad();
  Place(51, 50, 0, 1);
  PreRoadObj* exp = Open(kGroundExpB, 52, 50);
  EXPECT_TRUE(exp->CheckRoads(52, 50));
  // A straight may cover a turret for 1 mineral or stand off the ground for 1 gas. Ground
  // expansion gets no such option.
  EXPECT_FALSE(exp->CheckRoads(51, 50));  // over a turret
  EXPECT_FALSE(exp->CheckRoads(70, 70));  // off the ground
}

TEST_F(PreviewTest, UnaffordableCostIsRedAndAFixIsRefused) {
  Place(51, 50, 0, 1);
  gm->mineral = 0;
  // The straight joins a road here, so the missing mineral is what turns it red.
  RoadEndBelow(51, 50);
  PreRoadObj* p = Open(kStraights, 51, 50);
  EXPECT_FALSE(bm->preCanBuild);
  EXPECT_EQ(Tint(p), PreRoadObj::kRed);
  EXPECT_EQ(bm->needMineral, 1);  // the cost is still shown
  bm->FixRoad();
  EXPECT_TRUE(bm->pre);
  EXPECT_TRUE(bm->isTowel[51][50]);
  EXPECT_EQ(gm->canBuildCount, 1);
}

TEST_F(PreviewTest, RotationWrapsBothWays) {
  Open(kStraights, 52, 50);
  // Looks the preview up again on every call, because a rotation replaces the preview object and a
  // kept pointer would go stale.
  auto shown = [&] { return bm->pre->GetComponent<PreRoadObj>()->roadsIndex[0]; };
  bm->RotMinus();
  // Three variants, so stepping back from 0 wraps to 2, which shows shape 3, and stepping forward
  // from 2 returns to 0.
  EXPECT_EQ(bm->cur, 2);
  EXPECT_EQ(shown(), 3);
  bm->RotPlus();
  EXPECT_EQ(bm->cur, 0);
  EXPECT_EQ(shown(), 1);
  bm->RotPlus();
  EXPECT_EQ(shown(), 2);
  Frames(1);
  EXPECT_EQ(scene.FindObjectsOfType<PreRoadObj>().size(), 1u);  // the old variants are gone
}

TEST_F(PreviewTest, FixPlacesPaysUsesTheButtonAndExtendsTheRoad) {
  StartRun(0);
  ASSERT_EQ(ws->GetWayPointsRoadNumCount(0), 4);
  gm->gas = 3;
  // The preview is opened through a hand button rather than MakePreRoad, so that fixing has a
  // button to use up.
  hand[1]->turretNum = kLongRoad;
  AimCameraAt(50, 54);  // the road's end in the middle of the view
  hand[1]->ButtonInput();
  ASSERT_TRUE(bm->pre);
  ASSERT_TRUE(bm->preCanBuild);
  bm->FixRoad();
  EXPECT_FALSE(bm->pre);
  EXPECT_EQ(gm->canBuildCount, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bm->roadAndTurretBtns[i]->interactable);
  EXPECT_FALSE(hand[1]->gameObject()->ActiveSelf());
  EXPECT_EQ(gm->gas, 3);  // both cells had ground
  EXPECT_TRUE(bm->isRoad[50][54] && bm->isRoad[50][55]);
  Frames(10);
  // The arm had 4 waypoints, the start tile and z = 51 to 53; the tiles at z = 54 and 55 make 6
  // and carry on its number 1.
  EXPECT_EQ(ws->GetWayPointsRoadNumCount(0), 6);
  EXPECT_EQ(bm->roadNums[50][55], 1);
  EXPECT_EQ(scene.FindObjectsOfType<PreRoadObj>().size(), 0u);
}

TEST_F(PreviewTest, DraggingMovesThePreviewCellByCellEveryTenthOfASecond) {
  RoadEndBelow(52, 50);
  PreRoadObj* p = Open(kStraights, 50, 50);
  // The press has to hit the preview for a drag to begin, so it gets a collider. The screen points
  // are projected at height 0.2, where the lifted piece lies.
  p->gameObject()->AddComponent<BoxCollider>()->size = glm::vec3(1, 0.2f, 1);
  Input& input = engine.GetInput();
  auto screen = [&](float x, float z) { return glm::vec2(camera->WorldToScreenPoint(glm::vec3(x, 0.2f, z))); };
  input.Down(screen(50, 50));
  Frames(1);
  EXPECT_EQ(gm->GetPreObj(), p->gameObject());
  // 52.2 is between cells; the preview snaps to 52.
  input.Move(screen(52.2f, 50));
  Frames(2);
  EXPECT_EQ(bm->wsPosX, 50);  // not checked yet
  Seconds(0.1);
  EXPECT_EQ(bm->wsPosX, 52);
  EXPECT_EQ(p->transform().Position(), glm::vec3(52, 0.2f, 50));
  EXPECT_TRUE(bm->preCanBuild);
  Place(45, 50, 1);
  input.Move(screen(45, 50));
  Seconds(0.15);
  EXPECT_EQ(bm->wsPosX, 45);
  EXPECT_FALSE(bm->preCanBuild);  // onto a road
  EXPECT_EQ(p->mesh->color, PreRoadObj::kRed);
  input.Up(screen(45, 50));
  Frames(1);
  EXPECT_TRUE(gm->GetPreObj());  // the camera waits a moment longer
  Seconds(0.06);
  EXPECT_FALSE(gm->GetPreObj());
  input.Move(screen(50, 50));
  Seconds(0.3);
  EXPECT_EQ(bm->wsPosX, 45);  // released: no more drag checks
}

TEST_F(PreviewTest, CancelDropsThePreviewAndOnlyOneIsOpenAtATime) {
  Open(kStraights, 50, 50);
  SceneObject* first = bm->pre.Get();
  bm->MakePreRoad(kTurret);
  EXPECT_EQ(bm->pre.Get(), first);
  EXPECT_EQ(scene.FindObjectsOfType<PreRoadObj>().size(), 1u);
  bm->CancelPreRoad();
  // The removed object leaves the scene with the frame, so the search has to wait for one.
  Frames(1);
  EXPECT_FALSE(bm->pre);
  EXPECT_EQ(scene.FindObjectsOfType<PreRoadObj>().size(), 0u);
  EXPECT_FALSE(bm->isRoad[50][50]);
}

TEST_F(PreviewTest, APressOnAnotherButtonWhileAPreviewIsOpenLeavesThatButtonInTheHand) {
  AimCameraAt(52, 50);
  RoadEndBelow(52, 50);
  hand[0]->turretNum = kStraights;
  hand[1]->turretNum = kTurret;
  hand[0]->ButtonInput();
  ASSERT_TRUE(bm->pre);
  hand[1]->ButtonInput();
  // Type 0 is a road, so the turret button's press did not replace the open piece.
  EXPECT_EQ(bm->pre->GetComponent<PreRoadObj>()->objectType, std::vector<int>{0});
  bm->FixRoad();
  EXPECT_TRUE(bm->isRoad[52][50]);
  EXPECT_FALSE(hand[0]->gameObject()->ActiveSelf());  // the button that opened it
  EXPECT_TRUE(hand[1]->gameObject()->ActiveSelf());
}
