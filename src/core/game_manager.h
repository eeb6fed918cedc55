#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/single_instance.h"

class Button;
class Image;
class Text;
class Turret;
class Building;
class ResChangeCanvas;
class UpgradeCanvas;
class EnemyCanvas;
class TurretCanvas;
class BuildingCanvas;
class BlackMarketCanvas;
class AchievementsPanel;
class SceneFader;

// The run's single controller: resources and their HUD texts, the wave
// cycle and the end of a run, difficulty levels, save slots and the
// switching of title and in-run panels. Every other subsystem reaches it
// through GameManager::Inst. The source is one file per concern:
// game_manager.cpp (lifecycle, tools) and game_manager_resources, _waves,
// _levels, _saves, _menus, _turret_groups, _selection and _buildings.
class GameManager : public Component {
 public:
  TD_COMPONENT(GameManager)
  static inline SingleInstance<GameManager> Inst;

  // ---- flags -------------------------------------------------------------
  bool gameStart = false;
  bool waveIsStart = false;
  bool gamePaused = false;
  bool gameOver = false;
  bool gameFail = false;
  bool isGoMenu = false;
  bool isLoaded = false;
  bool waveStartBtn = false;
  bool enemyCanvasOpen = false;
  bool upgradeCanvasOpen = false;
  bool blackMarketCanvasOpen = false;
  bool missionCheck = false;

  // ---- resources ---------------------------------------------------------
  int health = 10, maxHealth = 0, startHealth = 10;
  int gold = 10, maxGold = 20, startGold = 10;
  int mineral = 10, maxMineral = 10, startMineral = 10;
  int gas = 10, maxGas = 10, startGas = 10;
  int incGold = 1;
  // Gold the cap swallowed this run (income and drops paid while full); the
  // HUD shows it as it happens.
  int goldLostAtCap = 0;
  int supply = 0;
  int maxSupply = 10;
  int canBuildCount = 1;
  int gem = 0;

  // ---- rates fed by the permanent stat upgrades ----------------------------
  int rerollBuildCountRate = 2;
  int addGoldRate = 4;
  float delayTime = 0.1f;
  int freeRerollRate = 0;
  int freeBuildCountRate = 0;
  int addGetGoldRate = 0;
  int makeEnemyDelayIndex = 0;

  // ---- run statistics ----------------------------------------------------
  int killCount = 0;
  int buildTCount = 0;
  int buildBCount = 0;
  int useGold = 0;
  int useMineral = 0;
  int useGas = 0;
  int rewardGem = 0;
  int extraGem = 0;
  int thisRoundPlayTime = 0;

  // ---- lasting counters --------------------------------------------------
  int playTime = 0;
  std::vector<int> achievementValues;
  // Play-time units the last AddExtraReward moved into playTime (the result
  // panel's extra box shows them after thisRoundPlayTime was reset).
  int lastAddedPlayTime = 0;

  Ref<SceneObject> preObj;
  // Save slots are numbered 0 to kSaveSlots - 1; kSaveSlots means the run
  // has no slot yet.
  static constexpr int kSaveSlots = 5;
  int indexOfSaveAndLoad = kSaveSlots;

  // ---- HUD texts ---------------------------------------------------------
  Ref<Text> healthText, goldText, mineralText, gasText, supplyText, roundText, buildCountText, gemText;
  char sl = '/', open = '(', close = ')', plus = '+';

  // Components found at scene start.
  Ref<SceneObject> resChangeCanvas;
  Ref<ResChangeCanvas> RCC;
  Ref<UpgradeCanvas> UC;
  Ref<EnemyCanvas> EC;
  Ref<SceneFader> sf;

  // ---- wave flow and outcome ---------------------------------------------
  float playSpeed = 1;
  int gameSpeedIndex = 0;
  std::string play1xSprite, play2xSprite, play4xSprite;

  // ---- difficulty levels -------------------------------------------------
  int lodIndex = 0;
  bool isSpecialMode = false;
  int lodClearIndex = 0;
  int lastSelectLodIndex = 0;
  std::vector<int> finalWaveNum{30, 40, 50};
  std::vector<std::string> s_lod{"Easy", "Normal", "Hard"};
  std::vector<std::string> s_bonus{"Bonus1", "Bonus2"};
  std::string slPlusSixty = " / 60";
  Ref<Image> activeCheckImg;
  Ref<Button> lodBtn;
  Ref<SceneObject> lodChangePanel;
  std::vector<Ref<Button>> lodBtns;
  std::vector<Ref<SceneObject>> needText;
  std::vector<Ref<Image>> checkImgs;
  std::vector<Ref<Button>> specialLodBtns;
  std::vector<Ref<Image>> specialCheckImgs;
  std::vector<Ref<Text>> playTimeText;
  Ref<Text> lodText, inGameLodText, totalRoundText;

  // ---- title screen ------------------------------------------------------
  Ref<SceneObject> titleTextImg;
  // continueBtn: the title's shortcut to the newest saved run, shown while one is kept.
  Ref<Button> continueBtn;
  Ref<Button> gameStartBtn, loadBtn, shopBtn, upgStatsBtn, guideBtn, achievementsBtn, optionBtn, exitBtn,
      soundActiveBtn;
  Ref<SceneObject> optionPanel, guidePanel, achievementsPanel, shopPanel, upgStatsPanel, newLoadCanvas;
  Ref<SceneObject> gemObj;
  Ref<SceneObject> missionCheckText;
  std::string soundActiveSprite, soundDeactiveSprite;

  // ---- in-run panels and buttons -----------------------------------------
  Ref<SceneObject> beforeStartCanvas, mainCanvas, pauseCanvas, failCanvas, clearCanvas, loadingBarCanvas;
  Ref<SceneObject> enemyCanvas, upgradeCanvas, turretCanvas, buildingCanvas, blackMarketCanvas;
  Ref<SceneObject> buildCanvas, moveCanvas;
  Ref<Button> buildCanvasBtn, upgradeCanvasBtn, startWaveBtn, pauseBtn, fastModeBtn, saveBtn, giveUpBtn;
  Ref<SceneObject> zoomInAndOut;
  std::string openPanel, closePanel, openUpgradePanel, closeUpgradePanel;
  Ref<SceneObject> selectedNoti;
  Ref<SceneObject> selectedObject;
  Ref<SceneObject> cyrText;

  // ---- turret groups, overheat, line shots --------------------------------
  static constexpr size_t kTurretGroups = 4;
  std::vector<int> damageUpgradeIndex{0, 0, 0, 0};
  std::vector<int> fireRateUpgradeIndex{0, 0, 0, 0};
  std::vector<std::vector<Ref<Turret>>> upgTypeTurret;
  int upgradeStartGold = 2;
  std::vector<Ref<Turret>> overHeatTurret;
  std::vector<Ref<SceneObject>> overHeatEffect;
  std::vector<Ref<SceneObject>> peneTurret;

  // ---- production buildings and the black market --------------------------
  std::vector<Ref<SceneObject>> goldIncBuilding, randResourseBuilding, hospitalBuilding;
  int getHp = 0, getMineral = 0, getGas = 0;
  bool haveBlackMarket = false;
  int blackMarketObjectCount = 0;
  int blackMarketCount = 0;
  int blackMarketOpenCount = 4;
  int lv2BlackMarket = 0;
  bool blackMarketLv3 = false;
  int lv3BlackMarket = 0;

  // ---- lifecycle ---------------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  // ---- resource changes ----------------------------------------------------
  void HealthTextChange(int value);
  void GoldTextChange(int value);
  void MineralTextChange(int value);
  void GasTextChange(int value);
  void SupplyTextChange(int value);
  void MaxSupplyChange(int value);
  void BM_MaxSupplyChange(int value);
  bool MaxSupplyCheck() const;
  void RoundTextChange(int value);
  void BuildCountTextChange();
  void GemTextChange();
  void AddExtraGem(int value);
  void AddAchieveValue(int index);

  int GetFreeRerollRate() const { return freeRerollRate; }
  int GetFreeBuildCountRate() const { return freeBuildCountRate; }
  int GetRBCRate() const { return rerollBuildCountRate; }
  int GetAddGoldRate() const { return addGoldRate; }
  float GetDelayTime() const { return delayTime; }
  int GetThisRoundPlayTime() const { return thisRoundPlayTime; }
  int GetExtraGem() const { return extraGem; }
  std::vector<int>& GetAchievementsArray() { return achievementValues; }
  int GetBmMaxSupply() const { return bmMaxSupply; }
  SceneObject* GetPreObj() const { return preObj.Get(); }
  void SetPreObj(SceneObject* obj) { preObj = obj; }

  // ---- wave flow and outcome ---------------------------------------------
  void WaveStart();
  void WaveFinish();
  void ClearAllRound();
  void RoundFail();
  void GameSpeedChange();
  void PauseBtn();
  void GoMenuBtn();
  void ExitBtn();
  float GetPlaySpeed() const { return playSpeed; }
  bool GetGameFail() const { return gameFail; }
  bool GetIsGoMenu() const { return isGoMenu; }
  bool GetWaveStartBtn() const { return waveStartBtn; }

  // ---- difficulty levels -------------------------------------------------
  void LodPanelActiveBtn();
  void LodPanelExitBtn();
  void LODChangeBtn(int index);
  void SpecialRoundSelectBtn(int index);
  void LastSelectLodIndex(int index);
  int GetLodIndex() const { return lodIndex; }
  bool GetIsSpecialMode() const { return isSpecialMode; }
  // Enemy scaling by level: percent of the template health, and the amount
  // added to armour and to regeneration.
  int GetLodHPRate() const { return lodIndex == 1 ? 120 : lodIndex == 2 ? 150 : 100; }
  int GetLodArmorAndRecovery() const { return lodIndex == 1 ? 10 : lodIndex == 2 ? 20 : 0; }

  // ---- save slots and run starts -------------------------------------------
  void NewSaveInfo();
  // The player is leaving (the page is hidden, and a phone may end it): a
  // run between waves is saved as the pause panel's Save does. True when a
  // save began; nothing is saved during a wave, a load or the way back to the
  // title.
  bool SaveOnHide();
  void SaveInfo(int index);
  void LoadAndStartBtn(int index);
  // Resumes the newest saved run (the title's Continue).
  void ContinueBtn();
  // The taken slot saved or loaded most recently (the lowest age; the lower
  // slot on a tie), -1 when every slot is free.
  int NewestSaveSlot() const;
  void LoadGameStart();
  void GameStartBtn();
  void SetIndexOfSL(int index) { indexOfSaveAndLoad = index; }
  void LoadingBarCanvasActive(bool active);

  // ---- menus and panel switching -------------------------------------------
  void OptionBtn();
  void OptionExitBtn();
  void GuideBtn();
  void GuideExitBtn();
  void AchievementsBtn();
  void AchievementsExitBtn();
  void ShopBtn();
  void ShopExitBtn();
  void UpgStatsBtn();
  void UpgStatsExitBtn();
  void NewLoadCanvasActive();
  void SoundActiveBtn();
  void BuildCanvasActive();
  void BuildManagerCanvasChange();
  void BCBControl(bool active);
  void ButtonActiveCtrl(bool active);
  void MakeBuildBtnImgChange(bool open);
  void MakeUpgradeBtnImgChange(bool open);
  bool GetBuildPanelOpen() const { return buildPanelOpen; }
  bool CamCanMoveCheck() const;

  // ---- HUD feedback --------------------------------------------------------
  void CYRActive();

  // ---- turret groups (upgrades) ------------------------------------------
  void MakeUpgTypeTurretList();
  void AddUpgTypeTurret(int type, Turret* t);
  void RemoveUpgTypeTurret(int type, Turret* t);
  int GetUpgTypeTurretCount(int index) const;
  int GiveDamageUpgradeIndex(int index) const;
  int GiveFireRateUpgradeIndex(int index) const;
  int GetUSG() const { return upgradeStartGold; }
  void DamageUpgrade(int type);
  void FireRateUpgrade(int type);
  void UpgradeCanvasActive();
  bool GetUpgradeCanvasOpne() const { return upgradeCanvasOpen; }

  // ---- overheat and line shots ---------------------------------------------
  void SelectedTurretOverHeat();
  void MakeOverHeatEffect(const glm::vec3& position);
  void OverHeatTurretInit();
  void PeneStateCheck();

  // ---- board selection -----------------------------------------------------
  void CheckTAndBCanvas(int posX, int posZ);
  void TurretCanvasActive(bool active, int turretIndex, int damage, float rate, int type, bool overHeat, bool lab,
                          bool armory, bool percentDamage);
  void TurretCanvasDeActive();
  void BuildingCanvasActive(bool active, int buildingIndex, int rate);
  void BuildingCanvasDeActive();
  void EnemyCanvasActiveChange();
  bool GetEnemyCanvasOpen() const { return enemyCanvasOpen; }

  // ---- production buildings and the black market --------------------------
  void GoldIncBuildingCheck();
  void RandResourseBuildingCheck();
  void HospitalBuildingCheck();
  void GetResTurnChange();
  void StorageGetOrLose(int addMaxGold, int addMaxM, int addMaxGas);
  void BlackMarketActive();
  void BlackMarketDestroyed();
  void BlackMarketCanvasLastBtnUnlock();
  void BlackMarketCanvasLastBtnLock();
  void FreeBlackMarketOpen();
  void FreeBlackMarketClose();
  bool GetBlackMarketLv3() const { return blackMarketLv3; }
  int GetBlackMarketOpenCount() const { return blackMarketOpenCount - blackMarketCount; }
  void BlackMarketDoneBtn();

 private:
  void StartRun(bool resumed);
  void StartResSetting();
  void LoadResSetting();
  void StartTextChange();
  void TextColorChange(Text* text, int maxValue, int value);
  void ApplyRates();
  void RedrawGold();
  void RedrawMineral();
  void RedrawGas();
  void RedrawSupply();
  static int ClampedAdd(int current, int value, int cap);
  void AddAchieveValueBy(int index, int amount);

  TimedRoutine PlayTimeCo();
  TimedRoutine AddMissionTimeCo();
  TimedRoutine WaveStartBtnCo();
  TimedRoutine BuildPanelActiveFalseDelayCo();
  TimedRoutine UpgradeCanvasFalseDelayCo();

  void EndRun(bool clear);
  void SettingRewardGem(bool clear);
  void AddExtraReward();
  void FillResultPanel(SceneObject* panel);
  void FreeRunSlot();
  void RestorePlaySpeed();
  void ShowWayLines(bool active);

  const std::vector<std::string>& LevelNames() const;
  bool IsLevelIndex(int index) const;
  void ApplyLevel(int index);
  void ChooseLevel(int index);
  void RefreshPrices();
  void SpecialRoundLodChange(int index);
  void SetLodClearIndex(int lodIndex);
  void GetLodClearIndex();
  void LodCCSet();
  void CheckImgActive(int lodIndex);
  void CheckImgDeactive();
  void ReadAchievements();
  void FindPanelComponents();
  void ShowGain(int slot, int value);
  void CloseUpgradePanelNow();
  void CloseBuildPanelNow();
  void ShowWaveControls(bool active);
  void CloseEnemyPanel();

  void ButtonsActiveChange(bool active);
  void TitlePanel(const Ref<SceneObject>& panel, bool show, int frameRate, bool withGems = false);
  void ApplyPlaySpeed(int index);
  void StopWaves();
  bool BuyUpgrade(std::vector<int>& levels, int type);
  void HideRange(SceneObject* obj);
  void Select(SceneObject* obj);
  void Deselect();
  int FindOldestFileNum() const;
  void SetFileNum();
  void LoadInfo(int index);
  struct SlotValue;
  std::vector<SlotValue> SlotValues();
  int StatLevel(int k) const;

  bool buildPanelOpen = false;
  int bmMaxSupply = 0;
  bool registered_ = false;
};
