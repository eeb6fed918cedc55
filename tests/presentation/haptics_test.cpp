// Vibration with the moments a player feels: a fixed piece, a leak, a
// refusal; and the Options switch that turns it off.
#include "fixtures/board_game.h"

using namespace fixture;

namespace {
struct HapticsTest : BoardGame {
  void SetUp() override {
    lists["type0"] = {PreviewTemplate({{1}})};
    Boot();
    StartRun(0);
    for (BuildBtn* b : hand) b->turretNum = 0;
  }
  int Pulses() { return engine.GetHaptics().Pulses(); }
  // One of each, in turn, the piece placed at the road's open end (50, z);
  // the pulses each gave.
  std::vector<int> PlaceLeakAndRefuse(int z) {
    std::vector<int> got;
    int before = Pulses();
    AimCameraAt(50, z);
    hand[0]->ButtonInput();
    EXPECT_TRUE(bm->preCanBuild);
    bm->FixRoad();
    EXPECT_TRUE(bm->isRoad[50][z]);
    got.push_back(Pulses() - before);
    before = Pulses();
    bm->CamShake();  // an enemy reached the start tile
    got.push_back(Pulses() - before);
    before = Pulses();
    gm->gold = 0;
    bm->RerollBtn(true);  // too little gold
    got.push_back(Pulses() - before);
    return got;
  }
};
}  // namespace

TEST_F(HapticsTest, PlacedLeakedAndRefusedEachBuzzOnceUnlessSwitchedOff) {
  EXPECT_EQ(PlaceLeakAndRefuse(54), (std::vector<int>{1, 1, 1}));

  Obj("beforeStartCanvas")->SetActive(true);
  Obj("optionPanel")->SetActive(true);
  Press("hapticsActiveBtn");
  Frames(1);
  EXPECT_EQ(Store().GetInt("HapticsActive", 0), 1);
  EXPECT_EQ(TextOf("hapticsActiveText").text, "Vibration: Off");
  Obj("beforeStartCanvas")->SetActive(false);
  gm->canBuildCount = 1;
  bm->RoundFinishReroll();
  for (BuildBtn* b : hand) b->turretNum = 0;
  Frames(10);
  EXPECT_EQ(PlaceLeakAndRefuse(55), (std::vector<int>{0, 0, 0}));

  Obj("beforeStartCanvas")->SetActive(true);
  Press("hapticsActiveBtn");
  EXPECT_EQ(TextOf("hapticsActiveText").text, "Vibration: On");
}
