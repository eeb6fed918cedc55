/*
 * Drives the hand of three offer buttons through redraws, purchases and holds, and checks what
 * they do to gold, prices, labels and the buttons themselves. Boot deals the first hand; a test
 * then sets the gold, level or chances it needs on gm and calls bm or a button directly. Redraws,
 * extra builds and holds all draw on the same gold, so an expected amount has to count each of
 * them. The level decides whether prices climb, so tests about climbing prices set it first.
 */
#include <set>

#include "fixtures/board_game.h"

using namespace fixture;

namespace {
// Shown and Usable are separate states: one is whether the object is active, the other whether its
// button accepts presses. Both use the same index, so hand and roadAndTurretBtns must be in the
// same order.
struct HandTest : BoardGame {
  void SetUp() override { Boot(); }
  bool Shown(int i) const { return hand[i]->gameObject()->ActiveSelf(); }
  bool Usable(int i) const { return bm->roadAndTurretBtns[i]->interactable; }
  // Only hides the button, as if its offer had been used. Nothing is placed or paid for.
  void UseButton(int i) { hand[i]->gameObject()->SetActive(false); }
};
}  // namespace

TEST_F(HandTest, FirstHandIsDealtAtStartWithIconsAndBadges) {
  for (BuildBtn* b : hand) {
    int e = b->GetTurretNum();
    ASSERT_GE(e, 0);
    // An offer is an index into the catalogue's parallel lists. The base sets give 98 entries, so
    // 0 to 97 are valid, and icon and badge are looked up with the same index.
    ASSERT_LT(e, 98);
    EXPECT_EQ(b->thisImg->sprite, (*bm->objSprite)[e]);
    EXPECT_EQ(b->typeImg->sprite, bm->TypeIntValue(e));
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
  }
}

TEST_F(HandTest, LevelPricesAndLabels) {
  struct Case {
    int level;
    bool climbs;
    int price;
  } cases[] = {{0, false, 1}, {1, false, 2}, {2, true, 1}, {3, true, 1}, {-1, true, 1}};
  // Levels 0 and 1 have fixed prices; the others here start at 1 and climb, including the
  // out-of-range level -1.
  for (const Case& c : cases) {
    bm->LODChangeSetText(c.level);
    EXPECT_EQ(bm->costChange, c.climbs) << c.level;
    EXPECT_EQ(bm->rerollCost, c.price) << c.level;
    EXPECT_EQ(bm->bcbcCost, c.price) << c.level;
    EXPECT_EQ(bm->rerollCostText->text, "-" + std::to_string(c.price) + "g");
  }
}

TEST_F(HandTest, ClimbingPricesAtTheHardLevelResetAtWaveStart) {
  bm->LODChangeSetText(2);
  gm->gold = 10;
  bm->RerollBtn(true);
  bm->RerollBtn(true);
  // 10 - 1 - 2 = 7, and the next redraw would cost 3.
  EXPECT_EQ(gm->gold, 7);  // 1 then 2
  EXPECT_EQ(gm->useGold, 3);
  EXPECT_EQ(bm->rerollCostText->text, "-3g");
  bm->BuyCanBuildCount();
  // The two prices climb separately: after two redraws an extra build still cost 1, and this first
  // purchase raises it to 2.
  EXPECT_EQ(bm->bcbcCost, 2);
  bm->InCostChangeSetValueOne();
  EXPECT_EQ(bm->rerollCost, 1);
  EXPECT_EQ(bm->bcbcCost, 1);
  EXPECT_EQ(bm->rerollCostText->text, "-1g");
  EXPECT_EQ(bm->bcbcCostText->text, "-1g");
  // Fixed prices stay put at wave start.
  bm->LODChangeSetText(1);
  bm->InCostChangeSetValueOne();
  EXPECT_EQ(bm->rerollCost, 2);
}

TEST_F(HandTest, AutomaticRerollAfterTheLastButtonStillCountsAndClimbs) {
  bm->LODChangeSetText(2);
  gm->gold = 0;
  for (int i = 0; i < 3; ++i) UseButton(i);
  // With all three buttons hidden the redraw takes no gold, so it works at 0. It still adds the
  // price of 1 to useGold and raises the next price to 2.
  bm->CheckBtnActive();
  EXPECT_EQ(gm->gold, 0);
  EXPECT_EQ(gm->useGold, 1);
  EXPECT_EQ(bm->rerollCost, 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(i));
  // A hand with a button left is not redrawn.
  int offer = hand[1]->GetTurretNum();
  UseButton(0);
  bm->CheckBtnActive();
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(hand[1]->GetTurretNum(), offer);
}

TEST_F(HandTest, ShortOfGoldNothingChanges) {
  gm->gold = 0;
  int offer = hand[0]->GetTurretNum();
  bm->RerollBtn(true);
  bm->BuyCanBuildCount();
  EXPECT_EQ(hand[0]->GetTurretNum(), offer);
  EXPECT_EQ(gm->canBuildCount, 1);
  EXPECT_EQ(gm->useGold, 0);
  EXPECT_EQ(bm->rerollCost, 1);
}

TEST_F(HandTest, HoldCostsOneGoldAndTheLastGoldCanPayIt) {
  gm->gold = 1;
  hand[0]->HoldBtn();
  EXPECT_TRUE(hand[0]->GetIsLock());
  EXPECT_EQ(gm->gold, 0);
  // A hold takes gold but, unlike a redraw, is not added to useGold.
  EXPECT_EQ(gm->useGold, 0);
  EXPECT_TRUE(hand[0]->lockImg->ActiveSelf());
  // The sprite shows what the next press would do, so a held offer shows "unlock".
  EXPECT_EQ(hand[0]->lockBtnImg->sprite, "unlock");
  hand[1]->HoldBtn();  // no gold left
  EXPECT_FALSE(hand[1]->GetIsLock());
  EXPECT_FALSE(hand[1]->lockImg->ActiveSelf());
  hand[0]->HoldBtn();  // released by hand: free
  EXPECT_FALSE(hand[0]->GetIsLock());
  EXPECT_EQ(gm->gold, 0);
  EXPECT_EQ(hand[0]->lockBtnImg->sprite, "lock");
}

TEST_F(HandTest, AHeldOfferSurvivesOneRedrawAndCannotBePlaced) {
  gm->gold = 10;
  hand[0]->HoldBtn();
  int offer = hand[0]->GetTurretNum();
  hand[0]->ButtonInput();
  EXPECT_FALSE(bm->pre);
  bm->RerollBtn(true);
  EXPECT_EQ(hand[0]->GetTurretNum(), offer);
  EXPECT_FALSE(hand[0]->GetIsLock());  // the redraw ended the hold, free of charge
  EXPECT_FALSE(hand[0]->lockImg->ActiveSelf());
  // One gold for the hold and one for the redraw; ending the hold adds nothing.
  EXPECT_EQ(gm->gold, 10 - 1 - 1);
  // Free again: later redraws deal it new offers.
  std::set<int> seen;
  for (int i = 0; i < 6; ++i) {
    bm->RerollBtn(true);
    seen.insert(hand[0]->GetTurretNum());
  }
  // A redraw may deal the same entry again, so the check asks for two different offers among six
  // rather than a change each time.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(HandTest, WithNoBuildsLeftARerollShowsButtonsButKeepsThemLocked) {
  gm->canBuildCount = 0;
  // The count above is written directly, so the buttons have to be locked here as well to match
  // it.
  for (int i = 0; i < 3; ++i) bm->roadAndTurretBtns[i]->interactable = false;
  UseButton(1);
  bm->RerollBtn(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(i));
    EXPECT_FALSE(Usable(i));
  }
  UseButton(2);
  bm->BuyCanBuildCount();
  EXPECT_EQ(gm->canBuildCount, 1);
  EXPECT_TRUE(Usable(0));
  EXPECT_FALSE(Usable(2));  // hidden buttons stay as they were
  // The wave end redraws and unlocks everything.
  bm->RoundFinishReroll();
  EXPECT_TRUE(Shown(2) && Usable(2));
}

TEST_F(HandTest, FreeStateChances) {
  // Rates of 0 and 100 make the chance certain either way, so the test does not depend on luck.
  for (int rate : {0, 100}) {
    gm->freeRerollRate = rate;
    gm->freeBuildCountRate = rate;
    gm->gold = 20;
    // A free state left over would make the first purchase free and shift the gold expected below.
    bm->freeRerollState = bm->freeBuildCountState = false;
    for (int i = 0; i < 5; ++i) {
      bm->RerollBtn(true);
      EXPECT_EQ(bm->freeRerollState, rate == 100);
      bm->BuyCanBuildCount();
      EXPECT_EQ(bm->freeBuildCountState, rate == 100);
    }
    // Only the first purchase of each kind was paid at rate 100.
    EXPECT_EQ(gm->gold, rate == 100 ? 18 : 10) << rate;
    EXPECT_EQ(bm->rerollCostText->text, rate == 100 ? "-0g" : "-1g");
    EXPECT_EQ(bm->bcbcCostText->text, rate == 100 ? "-0g" : "-1g");
  }
}

TEST_F(HandTest, PopInAnimationEndsAtFullSize) {
  // The hand animates in the open build panel of the HUD.
  Obj("mainCanvas")->SetActive(true);
  Obj("buildCanvas")->SetActive(true);
  gm->gold = 5;
  bm->RerollBtn(true);
  Transform& t = hand[0]->transform();
  // Read before any frame has run: the redraw itself sets the scale to zero, and the frames after
  // it grow the button.
  EXPECT_EQ(t.LocalScale(), glm::vec3(0));
  Frames(5);
  EXPECT_GT(t.LocalScale().x, 0.f);
  EXPECT_LT(t.LocalScale().x, 1.f);
  Frames(60);
  EXPECT_EQ(t.LocalScale(), glm::vec3(1));
}
