/*
 * Keeps the turrets in groups by upgrade type, so that one purchase reaches a whole group. A
 * damage or fire rate upgrade is paid in BuyUpgrade, then its text is redrawn and the turrets of
 * the group adjust themselves. Overheating is separate: during a wave the selected turret can be
 * overheated for one gold. Turret and effect are noted in two lists with matching positions, which
 * OverHeatTurretInit walks when the wave ends.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "combat/turret.h"
#include "combat/turret_canvas.h"
#include "combat/upgrade_canvas.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "pools/object_pooler.h"

// GameManager: the turret groups with their upgrades, overheat and line shots.

namespace {
// Every live turret of one group, walked over a copy of the list.
template <class F>
void ForEachInGroup(const std::vector<std::vector<Ref<Turret>>>& groups, int type, F f) {
  if (type < 0 || type >= static_cast<int>(groups.size())) return;
  // The copy keeps the loop valid even if the callback adds turrets to the group or removes them.
  // References whose turret is gone are skipped.
  for (const Ref<Turret>& r : std::vector<Ref<Turret>>(groups[type]))
    if (Turret* t = r.Get()) f(*t);
}
}  // namespace

// Has to run before turrets are added, because AddUpgTypeTurret ignores a type that has no list
// yet. Calling it again empties the groups.
void GameManager::MakeUpgTypeTurretList() { upgTypeTurret.assign(kTurretGroups, {}); }

void GameManager::AddUpgTypeTurret(int type, Turret* t) {
  if (type >= 0 && type < static_cast<int>(upgTypeTurret.size())) upgTypeTurret[type].push_back(Ref<Turret>(t));
}

void GameManager::RemoveUpgTypeTurret(int type, Turret* t) {
  if (type < 0 || type >= static_cast<int>(upgTypeTurret.size())) return;
  auto& list = upgTypeTurret[type];
  auto it = std::find_if(list.begin(), list.end(), [t](const Ref<Turret>& r) { return r.Get() == t; });
  // Removes one entry only, and a turret that is not in the list changes nothing.
  if (it != list.end()) list.erase(it);
}

// Counts list entries, so a turret that is gone still counts until it is removed from its group.
int GameManager::GetUpgTypeTurretCount(int index) const {
  if (index < 0 || index >= static_cast<int>(upgTypeTurret.size())) return 0;
  return static_cast<int>(upgTypeTurret[index].size());
}

int GameManager::GiveDamageUpgradeIndex(int index) const {
  return index >= 0 && index < static_cast<int>(damageUpgradeIndex.size()) ? damageUpgradeIndex[index] : 0;
}

int GameManager::GiveFireRateUpgradeIndex(int index) const {
  return index >= 0 && index < static_cast<int>(fireRateUpgradeIndex.size()) ? fireRateUpgradeIndex[index] : 0;
}

bool GameManager::BuyUpgrade(std::vector<int>& levels, int type) {
  if (type < 0 || type >= static_cast<int>(levels.size())) return false;
  // The price grows with the level already held: with upgradeStartGold at 10, level 0 costs 10 and
  // level 2 costs 30. It must be worked out before the level is raised.
  int cost = upgradeStartGold * (levels[type] + 1);
  if (gold < cost) {
    if (SoundManager* s = Sound()) s->LackSoundPlay();
    // False means that neither gold nor level has changed, so the callers stop before they touch
    // texts or turrets.
    return false;
  }
  if (SoundManager* s = Sound()) s->UpgradeSoundPlay();
  GoldTextChange(-cost);
  ++levels[type];
  return true;
}

void GameManager::DamageUpgrade(int type) {
  if (!BuyUpgrade(damageUpgradeIndex, type)) return;
  // BuyUpgrade has checked the type, so the index is in range here. The text gets the new level
  // plus one: the first purchase raises the level to 1 and passes 2.
  if (UpgradeCanvas* uc = UC.Get()) uc->DamageTextChange(type, damageUpgradeIndex[type] + 1);
  ForEachInGroup(upgTypeTurret, type, [](Turret& t) { t.AdjustDamageUpg(); });
}

void GameManager::FireRateUpgrade(int type) {
  if (!BuyUpgrade(fireRateUpgradeIndex, type)) return;
  if (UpgradeCanvas* uc = UC.Get()) uc->FireRateTextChange(type, fireRateUpgradeIndex[type] + 1);
  ForEachInGroup(upgTypeTurret, type, [](Turret& t) { t.AdjustFireRateUpg(); });
}

// The build and enemy panels close first, whether this call opens or closes the upgrade panel. The
// info panels close only on opening.
void GameManager::UpgradeCanvasActive() {
  if (ui::IsShown(buildCanvas)) CloseBuildPanelNow();
  if (ui::IsShown(enemyCanvas)) CloseEnemyPanel();
  ButtonSound2();
  bool shown = ui::Toggle(upgradeCanvas);
  if (shown)
    upgradeCanvasOpen = true;
  else
    StartRoutine(UpgradeCanvasFalseDelayCo());
  MakeUpgradeBtnImgChange(shown);
  if (shown) {
    if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
    if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
  }
  ShowWaveControls(!shown);
}

// ---- overheat and line shots -----------------------------------------------

void GameManager::SelectedTurretOverHeat() {
  if (!waveIsStart) return;
  // Gold is checked before the selection, so the lack sound is played even when no turret is
  // selected.
  if (gold <= 0) {
    if (SoundManager* s = Sound()) s->LackSoundPlay();
    return;
  }
  SceneObject* selected = selectedObject.Get();
  Turret* t = selected ? selected->GetComponent<Turret>() : nullptr;
  if (!t) return;
  ButtonSound1();
  if (SceneObject* o = turretCanvas.Get())
    if (TurretCanvas* tc = o->GetComponent<TurretCanvas>()) tc->OverHeatBtnImgChange();
  GoldTextChange(-1);
  t->SetOverHeat(true);
  // The turret and its effect must be added as a pair, since OverHeatTurretInit matches them by
  // position.
  overHeatTurret.push_back(Ref<Turret>(t));
  MakeOverHeatEffect(selected->transform.Position());
}

void GameManager::MakeOverHeatEffect(const glm::vec3& position) {
  SceneObject* effect = ObjectPooler::SpawnFromPool("OverHeatEffect", position + glm::vec3(0, 0.5f, 0));
  overHeatEffect.push_back(Ref<SceneObject>(effect));
}

// Ends the overheating but leaves the lists filled; WaveStart clears them before the next wave.
void GameManager::OverHeatTurretInit() {
  for (size_t i = 0; i < overHeatTurret.size(); ++i) {
    if (Turret* t = overHeatTurret[i].Get()) t->SetOverHeat(false);
    if (i < overHeatEffect.size())
      if (SceneObject* e = overHeatEffect[i].Get()) e->SetActive(false);
  }
}

void GameManager::PeneStateCheck() {
  // Walks a copy so that the loop stays valid even if StateCheck changes peneTurret.
  for (const Ref<SceneObject>& r : std::vector<Ref<SceneObject>>(peneTurret))
    if (SceneObject* o = r.Get())
      if (Turret* t = o->GetComponent<Turret>()) t->StateCheck();
}
