/*
 * Checks the upgrade panel, the turret panel, overheating, the blocking of line shots and the
 * selection of turrets on the board. Most tests call gm or click a button, which changes gold,
 * levels or the selected object, and then read back what the panels show. Upgrade levels are kept
 * in gm by type, and turrets take them up both when an upgrade is bought and when they are placed
 * later. Every test that needs the scene builds its own PanelWorld, so no gold or selection
 * carries over.
 */
#include <gtest/gtest.h>

#include "combat/turret_canvas.h"
#include "fixtures/turret_world.h"
#include "combat/upgrade_canvas.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

// The upgrade and turret panels as the scene builds them: five segments a
// bar, the fixture turrets' texts "p<i>" and sprites "t<i>", categories "c<i>".
struct PanelWorld : TurretWorld {
  UpgradeCanvas* uc = nullptr;
  TurretCanvas* tc = nullptr;

  // The gold cap is raised so that the tests can set amounts such as 100. The frame comes last, so
  // the scene takes its first step with these settings in place.
  PanelWorld() {
    uc = Controller<UpgradeCanvas>("upgradeCanvas");
    tc = Controller<TurretCanvas>("turretCanvas");
    Obj("mainCanvas")->SetActive(true);  // the panels sit in the HUD of a run
    gm->maxGold = 1000;
    Frames(1);
  }
  // Counts the segments' own flags, not their parents', so a bar can be read while its panel is
  // closed.
  int Shown(const std::vector<Ref<SceneObject>>& bar) const {
    int n = 0;
    for (const auto& s : bar) n += s->ActiveSelf();
    return n;
  }
  // A building standing on a cell, as the board marks it.
  void Occupy(int x, int z) {
    // The object has no turret or building component; the flag and the entry in towelObjs are what
    // mark the cell as taken.
    SceneObject* b = scene.CreateObject("building");
    b->transform.SetPosition(glm::vec3(x, 0, z));
    bm->isTowel[x][z] = true;
    bm->towelObjs[x][z] = b;
  }
};

// Every fixture turret is of group 0: its first one pictures it, and the
// groups no turret belongs to show no picture.
TEST(UpgradePanel, EachGroupShowsItsFirstTurret) {
  PanelWorld w;
  SceneObject* first = w.Obj("groupImg0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetComponent<Image>()->sprite, "t0");
  for (int g = 1; g < 4; ++g) EXPECT_FALSE(w.Obj("groupImg" + std::to_string(g))->ActiveSelf()) << g;
}

TEST(UpgradePanel, CostsRiseToTheCap) {
  PanelWorld w;
  // Exactly the price of all five levels, so the last purchase also shows that the sum is right.
  w.gm->gold = 30;
  std::vector<std::string> costs;
  for (int i = 0; i < 5; ++i) {
    w.gm->DamageUpgrade(1);
    // Read after the purchase, so each text is the price of the next level: 4g after the first,
    // and a dash once the fifth has been bought.
    costs.push_back(w.uc->damageCostText[1]->text);
  }
  EXPECT_EQ(w.gm->gold, 0);  // 2 + 4 + 6 + 8 + 10
  EXPECT_EQ(costs, (std::vector<std::string>{"4g", "6g", "8g", "10g", "-"}));
  EXPECT_FALSE(w.uc->damageUpgBtn[1]->interactable);
  // Damage and fire rate have separate levels, so a full damage bar leaves the other button
  // usable.
  EXPECT_TRUE(w.uc->rateUpgBtn[1]->interactable);
  EXPECT_EQ(w.Shown(w.uc->damageBar_Type1), 5);
  EXPECT_EQ(w.Shown(w.uc->damageBar_Type0), 0);
  // On the open panel a disabled button no longer responds to a tap, while
  // its usable neighbour does (the builder wired both).
  w.gm->gold = 100;
  w.gm->upgradeCanvas->SetActive(true);
  ASSERT_FALSE(w.uc->damageUpgBtn[1]->interactable);
  // There is gold enough for a purchase, so only the disabled state can be what stops this click.
  w.uc->damageUpgBtn[1]->Click();
  EXPECT_EQ(w.gm->damageUpgradeIndex[1], 5);
  EXPECT_EQ(w.gm->gold, 100);
  w.uc->rateUpgBtn[1]->Click();
  EXPECT_EQ(w.gm->fireRateUpgradeIndex[1], 1);
  EXPECT_LT(w.gm->gold, 100);
}

TEST(UpgradePanel, ExactGoldBuysAndLessDoesNot) {
  PanelWorld w;
  // The first level costs 2, so this is the boundary: a price equal to the gold held is accepted.
  w.gm->gold = 2;
  w.gm->FireRateUpgrade(0);
  EXPECT_EQ(w.gm->gold, 0);
  EXPECT_EQ(w.gm->fireRateUpgradeIndex[0], 1);
  w.gm->gold = 3;
  w.gm->FireRateUpgrade(0);  // level 2 costs 4
  EXPECT_EQ(w.gm->gold, 3);
  EXPECT_EQ(w.gm->fireRateUpgradeIndex[0], 1);
}

TEST(UpgradePanel, LoadedLevelsShowBarsAndCostsInTheChargedUnit) {
  PanelWorld w;
  w.gm->upgradeStartGold = 3;  // the panel has never been shown: its unit is copied on first use
  // The next level costs (level + 1) x 3 here: level 4 shows 15g, level 1 shows 6g and level 0
  // shows 3g. Level 5 is the cap and shows a dash with a full bar.
  w.uc->AllTextSetting({0, 0, 4, 5}, {1, 0, 0, 0});
  EXPECT_EQ(w.Shown(w.uc->damageBar_Type2), 4);
  EXPECT_EQ(w.uc->damageCostText[2]->text, "15g");
  EXPECT_EQ(w.uc->damageCostText[3]->text, "-");
  EXPECT_EQ(w.Shown(w.uc->damageBar_Type3), 5);
  EXPECT_EQ(w.uc->fireRateCostText[0]->text, "6g");
  EXPECT_EQ(w.Shown(w.uc->rateBar_Type0), 1);
  EXPECT_EQ(w.uc->damageCostText[0]->text, "3g");
}

TEST(UpgradePanel, LevelsReachPlacedAndLaterTurrets) {
  PanelWorld w;
  Turret* early = w.PlaceTurret({.startDamage = 10});
  w.gm->gold = 100;
  for (int i = 0; i < 3; ++i) w.gm->DamageUpgrade(0);
  // 10 x (1 + 3 x 0.1) = 13. The standing turret is updated by the purchases, the later one picks
  // up the same level when it is placed.
  EXPECT_EQ(early->damage, 13);
  Turret* late = w.PlaceTurret({.x = 55, .z = 55, .startDamage = 10});
  EXPECT_EQ(late->damage, 13);
  w.PlaceTurret({.x = 60, .z = 60, .tune = [](Turret& t) { t.upgradeType = 2; }});
  // The panel is opened after all three turrets stand, and its counts must then include them.
  w.uc->gameObject()->SetActive(true);
  EXPECT_EQ(w.uc->countText[0]->text, "Count : 2");
  EXPECT_EQ(w.uc->countText[1]->text, "Count : 0");
  EXPECT_EQ(w.uc->countText[2]->text, "Count : 1");
}

TEST(Overheat, OnceForOneGoldDuringAWave) {
  PanelWorld w;
  Turret* t = w.PlaceTurret({.startFireRate = 2});
  w.gm->selectedObject = t->gameObject();
  w.gm->gold = 1;
  w.gm->waveIsStart = false;
  w.gm->SelectedTurretOverHeat();  // between waves: nothing
  EXPECT_FALSE(t->overHeat);
  w.gm->waveIsStart = true;
  w.gm->SelectedTurretOverHeat();
  EXPECT_TRUE(t->overHeat);
  EXPECT_FLOAT_EQ(t->fireRate, 4);
  // The countdown restarts at the new interval, 1 / 4 of a second.
  EXPECT_FLOAT_EQ(t->fireCountdown, 0.25f);
  EXPECT_EQ(w.gm->gold, 0);
  ASSERT_EQ(w.gm->overHeatEffect.size(), 1u);
  SceneObject* marker = w.gm->overHeatEffect[0].Get();
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_FALSE(w.tc->overHeatBtn->interactable);
  w.gm->SelectedTurretOverHeat();  // no gold left
  // The refused call must not list the turret a second time.
  EXPECT_EQ(w.gm->overHeatTurret.size(), 1u);
  // A fire-rate upgrade keeps the doubling until the wave ends.
  w.gm->fireRateUpgradeIndex[0] = 5;
  // Level 5 gives 2 x (1 + 5 x 0.1) = 3, doubled to 6 by the overheat. Ending the overheat takes
  // off only the doubling, so 3 remains.
  t->AdjustFireRateUpg();
  EXPECT_FLOAT_EQ(t->fireRate, 6);
  w.gm->OverHeatTurretInit();
  EXPECT_FALSE(t->overHeat);
  EXPECT_FLOAT_EQ(t->fireRate, 3);
  EXPECT_FALSE(marker->ActiveSelf());
}

TEST(LineShot, BlockingIsDecidedFromTheBoard) {
  struct Case {
    const char* name;
    int occupied;  // check point index with a building, or -1
    bool blocked;
    float endZ;  // a blocked turret leaves its end point alone
  };
  // The end point goes to the last free check point before a building: 4 on a free line, 2 when
  // the third cell is taken. With the first cell taken there is no room for a shot and the turret
  // counts as blocked.
  for (const Case& c : std::vector<Case>{{"free line", -1, false, 4},
                                         {"building on the first cell", 0, true, 0},
                                         {"building on the third cell", 2, false, 2}}) {
    PanelWorld w;
    Turret* t = w.PlaceTurret({.checkPoints = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}},
                               .tune = [](Turret& t) { t.isPenetration = t.needTurn = true; }});
    // PeneStateCheck is to reach the turret through this list, so the test enters it by hand.
    w.gm->peneTurret.push_back(t->gameObject());
    // The turret stands at z = 50 and its check points start one cell on, so index 0 is the cell
    // at z = 51.
    if (c.occupied >= 0) w.Occupy(50, 51 + c.occupied);
    w.gm->PeneStateCheck();
    EXPECT_EQ(t->isBlocked, c.blocked) << c.name;
    EXPECT_FLOAT_EQ(t->bulletEndTrans->transform.LocalPosition().z, c.endZ) << c.name;
    if (!c.blocked) {
      EXPECT_FLOAT_EQ(t->bulletEndTrans->transform.LocalPosition().y, 0.45f) << c.name;
    }
  }
}

TEST(LineShot, BlockedTurretDoesNotFireAllWave) {
  PanelWorld w;
  Turret* t = w.PlaceTurret({.checkPoints = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}},
                             .tune = [](Turret& t) { t.isPenetration = t.needTurn = true; }});
  w.Occupy(50, 51);
  // Blocking is worked out when the check is called, so it has to follow the placing of the
  // building.
  t->StateCheck();
  w.PlaceEnemy({50, 0.45f, 53});
  w.Seconds(2.0);
  EXPECT_TRUE(t->isBlocked);
  EXPECT_TRUE(t->penetrationTarget->size() > 0);  // it still finds targets
  EXPECT_EQ(w.Bullets(), 0);
}

TEST(Selection, TogglesAndSwitchesBetweenTurrets) {
  PanelWorld w;
  Turret* a = w.PlaceTurret({.x = 50, .z = 50, .startDamage = 7});
  Turret* b = w.PlaceTurret({.x = 53, .z = 50, .startDamage = 9});
  // The first call on a turret's cell selects it and opens the panel, a call on another turret
  // moves the selection, and a second call on the same cell closes everything.
  w.gm->CheckTAndBCanvas(50, 50);
  EXPECT_TRUE(a->rangeObject->ActiveSelf());
  EXPECT_TRUE(w.tc->gameObject()->ActiveSelf());
  EXPECT_EQ(w.tc->damageText->text, "7");
  w.Seconds(1.5);  // real time runs with game time here
  w.gm->CheckTAndBCanvas(53, 50);
  EXPECT_FALSE(a->rangeObject->ActiveSelf());
  EXPECT_TRUE(b->rangeObject->ActiveSelf());
  EXPECT_EQ(w.tc->damageText->text, "9");
  // Switching starts the closing time afresh; without that, 1.5 of the 3 seconds would already be
  // used up.
  EXPECT_FLOAT_EQ(w.tc->activeTime, 3);
  EXPECT_EQ(w.gm->selectedNoti->transform.Position(), glm::vec3(53, 0, 50));
  w.gm->CheckTAndBCanvas(53, 50);
  EXPECT_FALSE(b->rangeObject->ActiveSelf());
  EXPECT_FALSE(w.tc->gameObject()->ActiveSelf());
  EXPECT_FALSE(w.gm->selectedNoti->ActiveSelf());
  EXPECT_FALSE(w.gm->selectedObject);
  w.gm->CheckTAndBCanvas(70, 70);  // an empty cell changes nothing
  EXPECT_FALSE(w.tc->gameObject()->ActiveSelf());
}

TEST(Selection, PanelClosesAfterThreeRealSecondsEvenPaused) {
  PanelWorld w;
  Turret* t = w.PlaceTurret({});
  w.gm->CheckTAndBCanvas(50, 50);
  // With game time stopped, only a timer on real time can still close the panel.
  Time::SetTimeScale(0);
  w.Frames(30 * 2 + 20);  // 2.67 real seconds
  EXPECT_TRUE(w.tc->gameObject()->ActiveSelf());
  // 95 frames in all, about 3.17 seconds, which is past the limit of 3.
  w.Frames(15);
  EXPECT_FALSE(w.tc->gameObject()->ActiveSelf());
  EXPECT_FALSE(t->rangeObject->ActiveSelf());
  EXPECT_FALSE(w.gm->selectedObject);
  // The scale is set through a static call, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST(TurretPanel, TextsAndOverheatButton) {
  PanelWorld w;
  w.gm->waveIsStart = false;
  w.tc->ImgAndTextSetting(2, 5, 1.44f, 2, 3, false, true, false, true);
  EXPECT_EQ(w.tc->damageText->text, "5%");
  // The rate is shown with one decimal: 1.44 becomes 1.4.
  EXPECT_EQ(w.tc->fireRateText->text, "1.4/s");
  EXPECT_EQ(w.tc->damageUpgText->text, "+2");
  EXPECT_EQ(w.tc->fireRateUpgText->text, "+3");
  EXPECT_EQ(w.tc->propertyText->text, "p2");
  EXPECT_EQ(w.tc->nameText->text, "turret2");
  EXPECT_EQ(w.tc->turretImg->sprite, "t2");
  EXPECT_EQ(w.tc->typeImg->sprite, "c2");
  EXPECT_TRUE(w.tc->labImg->gameObject()->ActiveSelf());
  EXPECT_FALSE(w.tc->armoryImg->gameObject()->ActiveSelf());
  // No wave is running. The button needs a wave and a turret that is not overheated yet; the two
  // calls below check one condition each.
  EXPECT_FALSE(w.tc->overHeatBtn->interactable);
  w.gm->waveIsStart = true;
  w.tc->ImgAndTextSetting(0, 12, 1.5f, 0, 0, false, false, false, false);
  EXPECT_EQ(w.tc->fireRateText->text, "1.5/s");
  EXPECT_EQ(w.tc->damageText->text, "12");
  EXPECT_TRUE(w.tc->overHeatBtn->interactable);
  // Only the first flag differs from the call before, and it alone disables the button.
  w.tc->ImgAndTextSetting(0, 12, 1.5f, 0, 0, true, false, false, false);
  EXPECT_FALSE(w.tc->overHeatBtn->interactable);
  EXPECT_EQ(w.tc->nameText->text, "turret0");
  // Its close button hides it at once.
  w.gm->TurretCanvasActive(true, 0, 12, 1.5f, 0, false, false, false, false);
  ASSERT_TRUE(w.tc->gameObject()->ActiveSelf());
  Button* close = w.Obj("turretCloseBtn")->GetComponent<Button>();
  close->Click();
  EXPECT_FALSE(w.tc->gameObject()->ActiveSelf());
}

TEST(TurretPanel, CategoryOfTurretIndex) {
  // The lookup needs no scene, so a bare panel object is enough.
  TurretCanvas tc;
  // The category does not rise with the index: 3 gives 3, 4 gives 1. An index of -1 is accepted
  // and gives 3.
  const std::vector<std::pair<int, int>> table{{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 1}, {5, 2},
                                               {6, 1}, {7, 3}, {12, 1}, {13, 2}, {-1, 3}};
  for (auto [index, category] : table) EXPECT_EQ(tc.TypeIntCheck(index), category) << index;
}

}  // namespace
