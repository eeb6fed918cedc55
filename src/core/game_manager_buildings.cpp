/*
 * Gathers what the production buildings yield, announces the gains, moves the storage caps and
 * tracks black market access. The Check methods leave their tallies in getHp, getMineral and
 * getGas, which GetResTurnChange reads without resetting, so they must run first. Market access
 * rests on counters, so losing one building does not end what another still grants.
 */
#include "core/game_manager.h"

#include "buildings/black_market_canvas.h"
#include "buildings/building.h"
#include "core/instances.h"
#include "core/ui_refs.h"

// GameManager: the production buildings' end-of-wave yield and the black market.

namespace {
template <class F>
void ForEachBuilding(const std::vector<Ref<SceneObject>>& list, F&& f) {
  // Walks a copy, so a callback may change the member list without breaking the loop.
  for (const Ref<SceneObject>& r : std::vector<Ref<SceneObject>>(list))
    if (SceneObject* o = r.Get())
      if (Building* b = o->GetComponent<Building>()) f(*b);
}
}  // namespace

void GameManager::GoldIncBuildingCheck() {
  ForEachBuilding(goldIncBuilding, [](Building& b) { b.GoldResFun(); });
}

void GameManager::RandResourseBuildingCheck() {
  // Both tallies restart each time: results 0, 1, 0 give getMineral 2 and getGas 1.
  getMineral = getGas = 0;
  ForEachBuilding(randResourseBuilding, [this](Building& b) {
    int r = b.RandResFunc();
    if (r == 0) ++getMineral;
    if (r == 1) ++getGas;
  });
}

void GameManager::HospitalBuildingCheck() {
  getHp = 0;
  ForEachBuilding(hospitalBuilding, [this](Building& b) {
    if (b.HealthResFunc() == 0) ++getHp;
  });
}

void GameManager::GetResTurnChange() {
  if (getHp > 0) ShowGain(0, getHp);
  if (getMineral > 0) ShowGain(2, getMineral);
  if (getGas > 0) ShowGain(3, getGas);
  // Gold is announced last and even when incGold is 0.
  ShowGain(1, incGold);
}

// Negative amounts lower the caps without an announcement.
void GameManager::StorageGetOrLose(int addMaxGold, int addMaxM, int addMaxGas) {
  maxGold += addMaxGold;
  maxMineral += addMaxM;
  maxGas += addMaxGas;
  if (gameStart) {
    if (addMaxGold > 0) ShowGain(5, addMaxGold);
    if (addMaxM > 0) ShowGain(6, addMaxM);
    if (addMaxGas > 0) ShowGain(7, addMaxGas);
  }
  // Changes of 0, made after the caps have moved.
  GoldTextChange(0);
  MineralTextChange(0);
  GasTextChange(0);
}

void GameManager::BlackMarketActive() {
  haveBlackMarket = true;
  ++blackMarketObjectCount;
}

void GameManager::BlackMarketDestroyed() {
  // With two markets, the first loss leaves the flag set.
  if (--blackMarketObjectCount <= 0) haveBlackMarket = false;
}

namespace {
BlackMarketCanvas* MarketPanel(const Ref<SceneObject>& panel) {
  SceneObject* o = panel.Get();
  return o ? o->GetComponent<BlackMarketCanvas>() : nullptr;
}
}  // namespace

void GameManager::BlackMarketCanvasLastBtnUnlock() {
  ++lv2BlackMarket;
  if (BlackMarketCanvas* c = MarketPanel(blackMarketCanvas)) c->BtnUnlock();
}

void GameManager::BlackMarketCanvasLastBtnLock() {
  // Going from 2 to 1 keeps the button unlocked; from 1 to 0 locks it.
  if (--lv2BlackMarket < 1)
    if (BlackMarketCanvas* c = MarketPanel(blackMarketCanvas)) c->BtnLock();
}

void GameManager::FreeBlackMarketOpen() {
  ++lv3BlackMarket;
  blackMarketLv3 = true;
}

void GameManager::FreeBlackMarketClose() {
  if (--lv3BlackMarket < 1) blackMarketLv3 = false;
}

void GameManager::BlackMarketDoneBtn() {
  ButtonSound1();
  ui::SetShown(blackMarketCanvas, false);
  // Must be tested before pauseBtn is shown below: fastModeBtn returns only if pauseBtn was
  // hidden.
  if (!ui::IsShown(pauseBtn)) {
    ui::SetShown(pauseBtn, true);
    ui::SetShown(fastModeBtn, true);
  }
  ui::SetShown(upgradeCanvasBtn, true);
  ui::SetShown(pauseBtn, true);
  ui::SetShown(zoomInAndOut, true);
  blackMarketCanvasOpen = false;
  ButtonActiveCtrl(true);
}
