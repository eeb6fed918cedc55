/*
 * Claims the single GameManager instance, restores lasting state at scene start, writes the
 * achievement counters back on disable and lists the fields for visitors. Start and OnDisable
 * return at once when Awake's claim failed. Start depends on its order: panel components are found
 * before EnemyCanvas is set up, and the stored play time is read before special mode is decided.
 * The panel references it follows are wired through VisitFields, so the wiring has to come before
 * Start.
 */
#include "core/game_manager.h"

#include "combat/turret.h"
#include "combat/upgrade_canvas.h"
#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "meta/achievements_panel.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/res_change_canvas.h"
#include "presentation/scene_fader.h"
#include "waves/enemy_canvas.h"

// ---- lifecycle -------------------------------------------------------------

void GameManager::Awake() { registered_ = Inst.Claim(this); }

void GameManager::OnDestroy() { Inst.Release(this); }

void GameManager::Start() {
  // An instance whose claim failed must stop here, or it would load the state again and start a
  // second pair of the routines below.
  if (!registered_) return;
  Time::SetTargetFrameRate(30);
  gem = stored::GEM.Int();
  // The stored value is inverted with respect to its name: 0 means sound on, and any other value
  // means off. The button sprite and the sound manager are set together so that they agree.
  if (stored::SoundActive.Int() != 0) {
    ui::SetSprite(soundActiveBtn, soundDeactiveSprite);
    if (SoundManager* s = Sound()) s->SetSoundActive(false);
  } else {
    ui::SetSprite(soundActiveBtn, soundActiveSprite);
    if (SoundManager* s = Sound()) s->SetSoundActive(true);
  }
  MakeUpgTypeTurretList();
  // Has to run before the next line, because EC is null until the component has been looked up on
  // the enemyCanvas object.
  FindPanelComponents();
  if (EnemyCanvas* ec = EC.Get()) ec->StartSetting();
  GetLodClearIndex();
  ReadAchievements();
  playTime = stored::TotalPlayTime.Int();
  StartRoutine(PlayTimeCo());
  StartRoutine(AddMissionTimeCo());
  // Needs playTime from the steps above. The stored choice alone is not enough: with the flag at
  // 1, a playTime of 59 still gives normal mode, and 60 gives special mode.
  isSpecialMode = stored::IsSpecialMode.Int() == 1 && playTime >= 60;
  lastSelectLodIndex = stored::LastSelectLodIndex.Int();
  LastSelectLodIndex(lastSelectLodIndex);
  // NewestSaveSlot returns -1 when all slots are free and slot 0 is a valid slot, hence the test
  // for >= 0. The button also stays hidden when the start button is not showing.
  ui::SetShown(continueBtn, ui::IsShown(gameStartBtn) && NewestSaveSlot() >= 0);
}

// Writes one key per index, so achievementValues[2] goes to "Achievements2". The vector's length
// decides how many keys are written; ReadAchievements leaves it empty when there is no panel, and
// then the stored counters stay untouched.
void GameManager::OnDisable() {
  if (!registered_) return;
  for (size_t i = 0; i < achievementValues.size(); ++i)
    Store().SetInt("Achievements" + std::to_string(i), achievementValues[i]);
}

// RCC, UC and EC are taken from the wired panel objects, and an unset panel leaves its component
// reference as it was. The fader has no wired object, so it is searched for in the scene by type.
void GameManager::FindPanelComponents() {
  if (SceneObject* o = resChangeCanvas.Get()) RCC = o->GetComponent<ResChangeCanvas>();
  if (SceneObject* o = upgradeCanvas.Get()) UC = o->GetComponent<UpgradeCanvas>();
  if (SceneObject* o = enemyCanvas.Get()) EC = o->GetComponent<EnemyCanvas>();
  sf = GetScene().FindObjectOfType<SceneFader>(true);
}

// The panel decides how many achievements exist, so its length sizes the vector before the stored
// counts are read into it. Without a panel the length is 0, which also keeps the loop from using a
// null panel.
void GameManager::ReadAchievements() {
  AchievementsPanel* panel = nullptr;
  if (SceneObject* o = achievementsPanel.Get()) panel = o->GetComponent<AchievementsPanel>();
  int n = panel ? panel->GetAVLength() : 0;
  achievementValues.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    achievementValues[i] = stored::Achievements.Int(std::to_string(i));
    // Reaching the goal is enough: a stored 50 against a goal of 50 sets the flag. One such
    // achievement suffices, and later ones below their goal do not clear it.
    if (achievementValues[i] >= panel->GetAchiveValue(i)) missionCheck = true;
  }
  if (missionCheck) ui::SetShown(missionCheckText, true);
}

// ---- tools -----------------------------------------------------------------

namespace {
// Reports a reference as the name of its object. The parameter is const, so a visitor can read the
// link here but not rewire it, unlike the references passed to v.Ref.
template <class T>
void RefField(FieldVisitor& v, const char* name, const Ref<T>& r) {
  v.Reference(name, ui::NameOf(ui::ObjectOf(r)));
}

// Joins the object names with commas into one string, so objects A and B are reported as "A,B" and
// an empty list as an empty string.
template <class T>
void RefList(FieldVisitor& v, const char* name, const std::vector<Ref<T>>& list) {
  std::string names;
  for (const Ref<T>& r : list) names += (names.empty() ? "" : ",") + ui::NameOf(ui::ObjectOf(r));
  v.Reference(name, names);
}
}  // namespace

// Plain values go through Field, wired UI through Ref, and links made while the game runs through
// RefField and RefList. A new member has to be added here by hand to be visited; registered_ is
// left out, so the result of the claim is not exposed.
void GameManager::VisitFields(FieldVisitor& v) {
  v.Field("gameStart", gameStart);
  v.Field("waveIsStart", waveIsStart);
  v.Field("gamePaused", gamePaused);
  v.Field("gameOver", gameOver);
  v.Field("gameFail", gameFail);
  v.Field("isGoMenu", isGoMenu);
  v.Field("isLoaded", isLoaded);
  v.Field("waveStartBtn", waveStartBtn);
  v.Field("buildPanelOpen", buildPanelOpen);
  v.Field("enemyCanvasOpen", enemyCanvasOpen);
  v.Field("upgradeCanvasOpen", upgradeCanvasOpen);
  v.Field("blackMarketCanvasOpen", blackMarketCanvasOpen);
  v.Field("missionCheck", missionCheck);
  v.Field("health", health);
  v.Field("maxHealth", maxHealth);
  v.Field("startHealth", startHealth);
  v.Field("gold", gold);
  v.Field("maxGold", maxGold);
  v.Field("startGold", startGold);
  v.Field("goldLostAtCap", goldLostAtCap);
  v.Field("mineral", mineral);
  v.Field("maxMineral", maxMineral);
  v.Field("startMineral", startMineral);
  v.Field("gas", gas);
  v.Field("maxGas", maxGas);
  v.Field("startGas", startGas);
  v.Field("incGold", incGold);
  v.Field("supply", supply);
  v.Field("maxSupply", maxSupply);
  v.Field("bmMaxSupply", bmMaxSupply);
  v.Field("canBuildCount", canBuildCount);
  v.Field("gem", gem);
  v.Field("rerollBuildCountRate", rerollBuildCountRate);
  v.Field("addGoldRate", addGoldRate);
  v.Field("delayTime", delayTime);
  v.Field("freeRerollRate", freeRerollRate);
  v.Field("freeBuildCountRate", freeBuildCountRate);
  v.Field("addGetGoldRate", addGetGoldRate);
  v.Field("makeEnemyDelayIndex", makeEnemyDelayIndex);
  v.Field("killCount", killCount);
  v.Field("buildTCount", buildTCount);
  v.Field("buildBCount", buildBCount);
  v.Field("useGold", useGold);
  v.Field("useMineral", useMineral);
  v.Field("useGas", useGas);
  v.Field("rewardGem", rewardGem);
  v.Field("extraGem", extraGem);
  v.Field("thisRoundPlayTime", thisRoundPlayTime);
  v.Field("playTime", playTime);
  v.Field("achievementValues", achievementValues);
  v.Field("lastAddedPlayTime", lastAddedPlayTime);
  v.Field("indexOfSaveAndLoad", indexOfSaveAndLoad);
  v.Field("playSpeed", playSpeed);
  v.Field("gameSpeedIndex", gameSpeedIndex);
  v.Field("lodIndex", lodIndex);
  v.Field("isSpecialMode", isSpecialMode);
  v.Field("lodClearIndex", lodClearIndex);
  v.Field("lastSelectLodIndex", lastSelectLodIndex);
  v.Field("finalWaveNum", finalWaveNum);
  // s_lod and s_bonus must be visited before the button lists further down, which take their sizes
  // from them.
  v.Field("s_lod", s_lod);
  v.Field("s_bonus", s_bonus);
  v.Field("damageUpgradeIndex", damageUpgradeIndex);
  v.Field("fireRateUpgradeIndex", fireRateUpgradeIndex);
  v.Field("upgradeStartGold", upgradeStartGold);
  v.Field("getHp", getHp);
  v.Field("getMineral", getMineral);
  v.Field("getGas", getGas);
  v.Field("haveBlackMarket", haveBlackMarket);
  v.Field("blackMarketObjectCount", blackMarketObjectCount);
  v.Field("blackMarketCount", blackMarketCount);
  v.Field("blackMarketOpenCount", blackMarketOpenCount);
  v.Field("lv2BlackMarket", lv2BlackMarket);
  v.Field("blackMarketLv3", blackMarketLv3);
  v.Field("lv3BlackMarket", lv3BlackMarket);
  v.Field("slPlusSixty", slPlusSixty);
  ui::CharField(v, "sl", sl);
  ui::CharField(v, "open", open);
  ui::CharField(v, "close", close);
  ui::CharField(v, "plus", plus);
  v.Field("play1xSprite", play1xSprite);
  v.Field("play2xSprite", play2xSprite);
  v.Field("play4xSprite", play4xSprite);
  v.Field("soundActiveSprite", soundActiveSprite);
  v.Field("soundDeactiveSprite", soundDeactiveSprite);
  v.Field("openPanel", openPanel);
  v.Field("closePanel", closePanel);
  v.Field("openUpgradePanel", openUpgradePanel);
  v.Field("closeUpgradePanel", closeUpgradePanel);
  // Authored UI, wired by name when the scene is built.
  for (auto [name, ref] : {std::pair{"healthText", &healthText}, {"goldText", &goldText}, {"mineralText", &mineralText},
                           {"gasText", &gasText}, {"supplyText", &supplyText}, {"roundText", &roundText},
                           {"buildCountText", &buildCountText}, {"gemText", &gemText},
                           {"inGameLodText", &inGameLodText}, {"totalRoundText", &totalRoundText},
                           {"lodText", &lodText}})
    v.Ref(name, *ref);
  // Texts, buttons and scene objects need separate loops: the first std::pair fixes the pointer
  // type for its whole list, and the braced entries after it must convert to that type.
  for (auto [name, ref] : {std::pair{"lodBtn", &lodBtn}, {"gameStartBtn", &gameStartBtn}, {"loadBtn", &loadBtn},
                           {"shopBtn", &shopBtn}, {"upgStatsBtn", &upgStatsBtn}, {"guideBtn", &guideBtn},
                           {"achievementsBtn", &achievementsBtn}, {"optionBtn", &optionBtn}, {"exitBtn", &exitBtn},
                           {"soundActiveBtn", &soundActiveBtn}, {"buildCanvasBtn", &buildCanvasBtn},
                           {"upgradeCanvasBtn", &upgradeCanvasBtn}, {"startWaveBtn", &startWaveBtn},
                           {"pauseBtn", &pauseBtn}, {"fastModeBtn", &fastModeBtn}, {"saveBtn", &saveBtn},
                           {"giveUpBtn", &giveUpBtn}, {"continueBtn", &continueBtn}})
    v.Ref(name, *ref);
  for (auto [name, ref] :
       {std::pair{"lodChangePanel", &lodChangePanel}, {"titleTextImg", &titleTextImg}, {"optionPanel", &optionPanel},
        {"guidePanel", &guidePanel}, {"achievementsPanel", &achievementsPanel}, {"shopPanel", &shopPanel},
        {"upgStatsPanel", &upgStatsPanel}, {"newLoadCanvas", &newLoadCanvas}, {"gemObj", &gemObj},
        {"missionCheckText", &missionCheckText}, {"beforeStartCanvas", &beforeStartCanvas},
        {"mainCanvas", &mainCanvas}, {"pauseCanvas", &pauseCanvas}, {"failCanvas", &failCanvas},
        {"clearCanvas", &clearCanvas}, {"loadingBarCanvas", &loadingBarCanvas}, {"enemyCanvas", &enemyCanvas},
        {"upgradeCanvas", &upgradeCanvas}, {"turretCanvas", &turretCanvas}, {"buildingCanvas", &buildingCanvas},
        {"blackMarketCanvas", &blackMarketCanvas}, {"buildCanvas", &buildCanvas}, {"moveCanvas", &moveCanvas},
        {"resChangeCanvas", &resChangeCanvas}, {"zoomInAndOut", &zoomInAndOut}, {"selectedNoti", &selectedNoti},
        {"cyrText", &cyrText}})
    v.Ref(name, *ref);
  // One of each per level and per special round.
  v.Ref("lodBtns", lodBtns, static_cast<int>(s_lod.size()));
  // With the default names the size passed is 3 for the level lists and 2 for the special ones.
  // Adding a name to s_lod or s_bonus raises it for the matching lists.
  v.Ref("needText", needText, static_cast<int>(s_lod.size()));
  v.Ref("checkImgs", checkImgs, static_cast<int>(s_lod.size()));
  v.Ref("specialLodBtns", specialLodBtns, static_cast<int>(s_bonus.size()));
  v.Ref("specialCheckImgs", specialCheckImgs, static_cast<int>(s_bonus.size()));
  v.Ref("playTimeText", playTimeText);
  // From here on the links are found or set at run time, so they are reported by name only.
  RefField(v, "preObj", preObj);
  RefField(v, "selectedObject", selectedObject);
  RefField(v, "activeCheckImg", activeCheckImg);
  RefField(v, "RCC", RCC);
  RefField(v, "UC", UC);
  RefField(v, "EC", EC);
  RefField(v, "sf", sf);
  // upgTypeTurret starts out empty, so a visit before its groups exist would index past the end
  // without the size checks. A group that does not exist yet is reported as an empty list.
  RefList(v, "upgTypeTurret0", upgTypeTurret.size() > 0 ? upgTypeTurret[0] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret1", upgTypeTurret.size() > 1 ? upgTypeTurret[1] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret2", upgTypeTurret.size() > 2 ? upgTypeTurret[2] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret3", upgTypeTurret.size() > 3 ? upgTypeTurret[3] : std::vector<Ref<Turret>>{});
  RefList(v, "overHeatTurret", overHeatTurret);
  RefList(v, "overHeatEffect", overHeatEffect);
  RefList(v, "peneTurret", peneTurret);
  RefList(v, "goldIncBuilding", goldIncBuilding);
  RefList(v, "randResourseBuilding", randResourseBuilding);
  RefList(v, "hospitalBuilding", hospitalBuilding);
}
