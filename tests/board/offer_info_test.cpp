#include "board/offer_info.h"

#include "fixtures/board_game.h"
#include "platform/image.h"

using namespace fixture;

namespace {
// Catalogue entries of this suite.
enum Entry { kRoad, kTurretPair, kRoadAndArmory, kWater };

struct OfferInfoTest : BoardGame {
  OfferInfo* card = nullptr;
  void SetUp() override {
    lists["type0"] = {PreviewTemplate({{1}})};
    lists["type0_1"] = {PreviewTemplate({{2, 1}, {3, 1}}, 1, 0)};
    lists["type0_2"] = {PreviewTemplate({{1}, {kArmory2, 2}}, 0, 1)};
    lists["type1"] = {PreviewTemplate({{7}})};
    Boot();
    card = Controller<OfferInfo>("offerInfoCard");
    StartRun(0);
    Obj("mainCanvas")->SetActive(true);  // as the start button shows it
    ButtonOf("buildCanvasBtn").Click();
  }
  Button& Offer(int i) { return ButtonOf("roadAndTurretBtns" + std::to_string(i)); }
  // A finger on offer `i` for `seconds`, then lifted as a tap ends.
  void PressFor(int i, double seconds) {
    Offer(i).Press();
    Seconds(seconds);
    Offer(i).Release();
    Offer(i).Click();
    Frames(1);
  }
};
}  // namespace

TEST_F(OfferInfoTest, ALongPressOpensTheCardInsteadOfAPreview) {
  hand[0]->turretNum = kTurretPair;
  hand[0]->objSprite = "pairIcon";
  gm->supply = 3;
  PressFor(0, 0.6);
  EXPECT_FALSE(bm->pre);
  ASSERT_TRUE(ShownSelf("offerInfoCard"));
  EXPECT_EQ(TextOf("offerInfoName").text, "turret2 + turret3");
  EXPECT_EQ(TextOf("offerInfoText").text, "turret2: p2\nturret3: p3");
  int max = gm->maxSupply + gm->GetBmMaxSupply();
  EXPECT_EQ(TextOf("offerInfoCost").text, "1 build (1 left)\n2 supply (3/" + std::to_string(max) + ")");
  EXPECT_EQ(SpriteOf("offerInfoIcon"), "pairIcon");
  // A short press on an offer closes the card and opens the preview as before.
  PressFor(0, 0.1);
  EXPECT_FALSE(ShownSelf("offerInfoCard"));
  EXPECT_TRUE(bm->pre);
  // The card does not outlive the hand.
  bm->CancelPreRoad();
  PressFor(1, 0.6);
  ASSERT_TRUE(ShownSelf("offerInfoCard"));
  Obj("buildCanvas")->SetActive(false);
  Frames(1);
  EXPECT_FALSE(ShownSelf("offerInfoCard"));
}

TEST_F(OfferInfoTest, EachPieceSaysWhatItIsWithItsOwnNumbers) {
  struct Case {
    int entry;
    const char* name;
    const char* text;
  } cases[] = {
      {kRoad, "Road", "Road: joins a road"},
      {kRoadAndArmory, "Road + Armory2 name", "Road: joins a road\nArmory2 name: fire x2"},
      {kWater, "Water", "Water: wet"},
  };
  for (const Case& c : cases) {
    card->ShowOffer(c.entry, "icon");
    EXPECT_EQ(TextOf("offerInfoName").text, c.name) << c.entry;
    EXPECT_EQ(TextOf("offerInfoText").text, c.text) << c.entry;
    EXPECT_EQ(TextOf("offerInfoCost").text, "1 build (1 left)") << c.entry;  // no turret, no supply line
  }
  EXPECT_EQ(card->buildingInfos[kGoldInc], "+3 gold");
  ButtonOf("offerInfoCloseBtn").Click();
  EXPECT_FALSE(ShownSelf("offerInfoCard"));
}
