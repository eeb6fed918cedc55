/*
 * Turns a tap on a board cell into a selection and shows the matching info panel. CheckTAndBCanvas
 * looks up the object in the cell, moves selectedObject and its marker, and opens the turret or
 * building panel, or closes it when the same object is tapped again. selectedObject is also how a
 * shown range is found later, so the range has to be hidden before the selection is dropped. The
 * enemy panel is handled here too and closes the others when it opens.
 */
#include "core/game_manager.h"

#include "buildings/building.h"
#include "buildings/building_canvas.h"
#include "combat/turret.h"
#include "combat/turret_canvas.h"
#include "core/instances.h"
#include "core/ui_refs.h"

// GameManager: selecting a turret or building on the board, and the info panels.

void GameManager::HideRange(SceneObject* obj) {
  if (!obj) return;
  if (Turret* t = obj->GetComponent<Turret>()) t->RangeObjectActive(false);
}

// The object must not be null, since its position is read for the marker.
void GameManager::Select(SceneObject* obj) {
  selectedObject = obj;
  if (SceneObject* noti = selectedNoti.Get()) {
    noti->transform.SetPosition(obj->transform.Position());
    noti->SetActive(true);
  }
}

void GameManager::Deselect() {
  selectedObject.Reset();
  ui::SetShown(selectedNoti, false);
}

void GameManager::CheckTAndBCanvas(int posX, int posZ) {
  if (buildPanelOpen) return;
  BuildManager* bm = Board();
  // The grid check has to come before the lookup, because the coordinates index towelObjs
  // directly.
  if (!bm || !bm->InGrid(posX, posZ)) return;
  SceneObject* obj = bm->towelObjs[posX][posZ].Get();
  if (!obj) return;
  // Kept before Select overwrites it: it tells a second tap on the same object from a new choice,
  // and its range still has to be hidden.
  SceneObject* previous = selectedObject.Get();
  if (Turret* t = obj->GetComponent<Turret>()) {
    if (previous != obj) {
      HideRange(previous);
      Select(obj);
      TurretCanvasActive(true, t->turretIndex, t->damage, t->fireRate, t->upgradeType, t->overHeat, t->inLabState,
                         t->inArmoryState, t->percentDamage);
      if (SceneObject* o = turretCanvas.Get())
        if (TurretCanvas* tc = o->GetComponent<TurretCanvas>()) tc->SetActiveTime();
      t->RangeObjectActive(true);
    } else {
      t->RangeObjectActive(false);
      Deselect();
      TurretCanvasActive(false, 0, 0, 0, 0, false, false, false, false);
    }
  } else if (Building* b = obj->GetComponent<Building>()) {
    // The previous choice may have been a turret with its range showing. For a building or for no
    // selection HideRange does nothing.
    HideRange(previous);
    if (previous != obj) {
      Select(obj);
      // The panel has one rate field: a building with randResourse set shows getRate, the others
      // getHpRate.
      BuildingCanvasActive(true, b->buildingIndex, b->randResourse ? b->getRate : b->getHpRate);
      if (SceneObject* o = buildingCanvas.Get())
        if (BuildingCanvas* bc = o->GetComponent<BuildingCanvas>()) bc->SetActiveTime();
    } else {
      Deselect();
      BuildingCanvasActive(false, 0, 0);
    }
  }
}

void GameManager::TurretCanvasActive(bool active, int turretIndex, int damage, float rate, int type, bool overHeat,
                                     bool lab, bool armory, bool percentDamage) {
  // Hides the other info panel without deselecting, as the selection already belongs to the object
  // about to be shown.
  if (ui::IsShown(buildingCanvas)) ui::SetShown(buildingCanvas, false);
  // The panel is filled only when it opens, which is why callers that close it can pass zeros. The
  // upgrade levels are looked up by group, and a group out of range reads as 0.
  if (active)
    if (SceneObject* o = turretCanvas.Get())
      if (TurretCanvas* tc = o->GetComponent<TurretCanvas>())
        tc->ImgAndTextSetting(turretIndex, damage, rate, GiveDamageUpgradeIndex(type), GiveFireRateUpgradeIndex(type),
                              overHeat, lab, armory, percentDamage);
  ui::SetShown(turretCanvas, active);
}

void GameManager::TurretCanvasDeActive() {
  HideRange(selectedObject.Get());
  Deselect();
  TurretCanvasActive(false, 0, 0, 0, 0, false, false, false, false);
}

void GameManager::BuildingCanvasActive(bool active, int buildingIndex, int rate) {
  if (ui::IsShown(turretCanvas)) ui::SetShown(turretCanvas, false);
  if (active)
    if (SceneObject* o = buildingCanvas.Get())
      if (BuildingCanvas* bc = o->GetComponent<BuildingCanvas>()) bc->ImgAndTextSetting(buildingIndex, rate);
  ui::SetShown(buildingCanvas, active);
}

void GameManager::BuildingCanvasDeActive() {
  Deselect();
  BuildingCanvasActive(false, 0, 0);
}

void GameManager::EnemyCanvasActiveChange() {
  // The panel cannot be toggled during a wave; WaveStart closes it.
  if (waveIsStart) return;
  ButtonSound2();
  bool shown;
  if (ui::IsShown(enemyCanvas)) {
    CloseEnemyPanel();
    shown = false;
  } else {
    ui::SetShown(enemyCanvas, true);
    enemyCanvasOpen = true;
    shown = true;
    if (ui::IsShown(buildCanvas)) {
      CloseBuildPanelNow();
      // As closing it by its own button does: the board takes taps again.
      StartRoutine(BuildPanelActiveFalseDelayCo());
    }
    if (ui::IsShown(upgradeCanvas)) CloseUpgradePanelNow();
    if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
    if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
  }
  ShowWaveControls(!shown);
}
