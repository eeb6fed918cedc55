// The building panel: the picture and type icon of the selected building,
// the chance line, the market's countdown and notes, selection on the board
// and the self-close after three real seconds.
#include "buildings/building_canvas.h"
#include "fixtures/board_game.h"

using namespace fixture;

namespace {

struct BuildingPanelTest : BoardGame {
  void SetUp() override {
    Boot();
    gm->gameStart = true;
    Obj("mainCanvas")->SetActive(true);  // the HUD of a run
  }
  bool Line(const char* name) { return ShownSelf(name); }
};

TEST_F(BuildingPanelTest, TextsFollowTheBuildingIndex) {
  gm->blackMarketCount = 1;
  struct Case {
    int index, rate;
    bool rateLine, marketLine, lv2Note, lv3Note;
  } cases[] = {
      {5, 30, true, false, false, false},  {8, 25, true, false, false, false},
      {12, 40, true, false, false, false}, {15, 20, true, false, false, false},
      {20, 55, true, false, false, false}, {23, 80, true, false, false, false},
      {6, 0, false, true, false, false},   {13, 0, false, true, true, false},
      {21, 0, false, true, false, true},   {2, 20, false, false, false, false},
      {16, 20, false, false, false, false},
  };
  for (const Case& c : cases) {
    gm->BuildingCanvasActive(true, c.index, c.rate);
    EXPECT_TRUE(ShownSelf("buildingCanvas"));
    EXPECT_EQ(Line("rateText"), c.rateLine) << c.index;
    EXPECT_EQ(Line("marketText"), c.marketLine) << c.index;
    EXPECT_EQ(Line("card4thOpenText"), c.lv2Note) << c.index;
    EXPECT_EQ(Line("freeCostCardText"), c.lv3Note) << c.index;
    if (c.rateLine) {
      EXPECT_EQ(TextOf("rateText").text, "Rate : " + std::to_string(c.rate) + "%");
    }
    if (c.marketLine) {
      EXPECT_EQ(TextOf("marketText").text, "Market Open \nAfter 3Wave");
    }
  }
  // The picture and type icon of the fixture's building 4.
  gm->BuildingCanvasActive(true, kRandRes, 20);
  EXPECT_EQ(SpriteOf("buildingImg"), "model:RandRes");
  EXPECT_EQ(SpriteOf("typeImg"), "badgeRandRes");
  gm->BuildingCanvasActive(false, 0, 0);
  EXPECT_FALSE(ShownSelf("buildingCanvas"));
}

TEST_F(BuildingPanelTest, TappingABuildingOpensItsPanelAndTappingAgainClosesIt) {
  Place(30, 31, kHospital, 2);
  Place(30, 30, kHospital, 2);
  Frames(1);
  Seconds(0.1);  // the neighbour recounts
  gm->CheckTAndBCanvas(30, 30);
  EXPECT_TRUE(ShownSelf("buildingCanvas"));
  EXPECT_EQ(TextOf("rateText").text, "Rate : 25%");
  EXPECT_TRUE(ShownSelf("selectedNoti"));
  EXPECT_FALSE(ShownSelf("turretCanvas"));
  gm->CheckTAndBCanvas(30, 30);
  EXPECT_FALSE(ShownSelf("buildingCanvas"));
  EXPECT_FALSE(ShownSelf("selectedNoti"));
  EXPECT_EQ(gm->selectedObject.Get(), nullptr);
}

TEST_F(BuildingPanelTest, ClosesItselfThreeRealSecondsAfterTheLastSelectionAlsoPaused) {
  Place(30, 30, kHospital, 2);
  Place(40, 40, kRandRes, 2);
  Frames(1);
  gm->CheckTAndBCanvas(30, 30);
  Time::SetTimeScale(0);  // paused: the game clock stands still
  StepRealSeconds(2.5);
  gm->CheckTAndBCanvas(40, 40);  // another building: the count starts again
  StepRealSeconds(2);
  EXPECT_TRUE(ShownSelf("buildingCanvas"));
  StepRealSeconds(1.1);
  EXPECT_FALSE(ShownSelf("buildingCanvas"));
  EXPECT_FALSE(ShownSelf("selectedNoti"));
  EXPECT_EQ(gm->selectedObject.Get(), nullptr);
  Time::SetTimeScale(1);
}

}  // namespace
