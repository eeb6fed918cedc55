#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/physics_world.h"
#include "platform/ref.h"
#include "platform/single_instance.h"

class Button;
class BuildBtn;
class Image;
class Text;
class Turret;
class Building;
class SceneObject;

// The board controller: the cell grids, the ground, the build hand, the
// placement preview and every placement on the board. The source is one file
// per concern: build_manager.cpp (lifecycle, grid and ground, tools) and
// build_manager_hand, _preview, _placing and _neighbours.
class BuildManager : public Component {
 public:
  TD_COMPONENT(BuildManager)
  static inline SingleInstance<BuildManager> Inst;

  using ObjGrid = std::vector<std::vector<Ref<SceneObject>>>;
  using BoolGrid = std::vector<std::vector<bool>>;
  using IntGrid = std::vector<std::vector<int>>;
  using Catalogue = std::vector<std::vector<TemplateRef>>;

  // --- grid (indexed [x][z]) ---
  int mapSize = 100;
  BoolGrid haveGround;
  ObjGrid grounds;
  BoolGrid canBuild;
  // Road shapes that may not be laid on a cell; only membership matters.
  std::vector<std::vector<std::vector<int>>> cantBuildIndex;
  BoolGrid isRoad;
  ObjGrid roadObjs;
  BoolGrid isWater;
  ObjGrid waterObjs;
  BoolGrid isTowel;
  ObjGrid towelObjs;
  IntGrid roadNums;

  std::vector<Ref<SceneObject>> activeGorund;
  int minX = 50, maxX = 50, minZ = 50, maxZ = 50;
  int addArrayLength = 4;
  std::vector<int> addXArray{0, 0, 1, -1};
  std::vector<int> addZArray{1, -1, 0, 0};
  int wsPosX = 50, wsPosZ = 50;

  // --- templates ---
  std::vector<TemplateRef> roads;      // index = road shape 0..7
  std::vector<TemplateRef> towels;     // index = turret index
  std::vector<TemplateRef> buildings;  // index = building index
  Ref<SceneObject> beforeStartObj;

  // --- catalogue (shared with MakePreType, never copied) ---
  Catalogue* types = nullptr;
  std::vector<std::string>* objSprite = nullptr;
  std::vector<int>* typeNums = nullptr;
  std::string roadSprite;
  std::vector<std::string> b_TypeSprite;
  std::vector<std::string> t_TypeSprite;

  // --- build hand ---
  std::vector<Ref<Button>> roadAndTurretBtns;
  Ref<Button> selectBtn;
  int rerollCost = 1;
  int bcbcCost = 1;
  bool costChange = false;
  // Prices per difficulty level; a level past the end takes the last entry.
  std::vector<int> lodPrice{1, 2, 1};
  std::vector<bool> lodCostChange{false, false, true};
  bool freeRerollState = false;
  bool freeBuildCountState = false;
  Ref<Text> rerollCostText;
  Ref<Text> bcbcCostText;
  char minus = '-';
  char g = 'g';

  // --- placement preview ---
  Ref<SceneObject> pre;
  bool preCanBuild = false;
  std::vector<TemplateRef> preList;
  int cur = 0;
  int needMineral = 0;
  int needGas = 0;
  Ref<SceneObject> mObj;
  Ref<SceneObject> gObj;
  Ref<Text> needMText;
  Ref<Text> needGText;

  // Read-only views of the hand for tools, refreshed whenever they are read.
  std::vector<int> handTurretNum;
  std::vector<bool> handShown, handLock, handInteractable;

  // --- camera shake and loading bar ---
  bool inShake = false;
  Ref<SceneObject> camTargetTrans;
  Ref<Image> loadingBarImg;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  // Board grid and ground.
  void CreateGrids();
  bool InGrid(int x, int z) const;
  void LayGround(int x, int z, bool setCanBuild);
  void MakeStartGround(int posX, int posZ);
  void MakeGround(int posX, int posZ);
  void CheckGroundInvoke();
  void CheckAllGroundSide();
  void CheckGroundSide(int posX, int posZ);
  void ActiveGroundDeactive();
  void WidenBox(int x0, int x1, int z0, int z1);

  // Build hand.
  void SelectButtonCheck(int index);
  int MakeRand();
  std::string TypeIntValue(int turretIndex);
  void RoundFinishReroll();
  void RerollBtn(bool needGold);
  void CheckBtnActive();
  void BuyCanBuildCount();
  void LODChangeSetText(int lodIndex);
  void InCostChangeSetValueOne();
  void SetCostText(Text* label, int price, bool free) const;
  std::string PriceLabel(int price) const;

  // Placement preview.
  void MakePreRoad(int index);
  void RotPlus();
  void RotMinus();
  void FixRoad();
  void CancelPreRoad();
  void NeedResourseText(int m, int g);
  void MakeNewWSPos();
  void MakePreArray(int index);
  void MakePreRot(int index);
  SceneObject* GivePre() const { return pre.Get(); }

  // Placing pieces and the start layout.
  void MakeRoad(int roadIndex, int objectType, int addX, int addZ, int roadNum, bool load);
  int RoadNumsCheck(int posX, int posZ, int roadIndex) const;
  int MakeRoadNum(int roadNum1, int roadNum2) const;
  void GroundStateChange(int posX, int posZ, int roadIndex);
  void StartSetting();
  void LoadStartSetting();
  void PlaceFreeTurret(int x, int z);

  // Neighbourhood rules.
  void CheckArmorySideTowel(bool active, float incRate, int posX, int posZ);
  void CheckLabSideTowel(bool active, float incRate, int posX, int posZ);
  int CheckTowelSideArmory(Turret* t, int posX, int posZ);
  int CheckTowelSideLab(Turret* t, int posX, int posZ);
  int CheckWaterCount(int posX, int posZ);
  int CheckHospitalCount(int posX, int posZ);
  int CheckHospitalCountWithSide(int posX, int posZ);
  void CheckRandResBuilding(int posX, int posZ);

  // Saving and loading the board into a save slot (BoardSave does the work).
  void SaveInfo(int index);
  void SaveBtnInfo(int index);
  void LoadInfo(int index);
  void LoadBtnInfo(int index);
  void SaveRerollAndBcbcCost(int index);
  void LoadRerollAndBcbcCost(int index);

  // Camera shake when an enemy reaches the base.
  void CamShake();

  // Tag of the flat collider under the whole board that pointer and camera
  // rays are cast against.
  std::string boardTag = "Board";

  // The pointer's position on the reference screen, and the board point
  // under a screen point.
  static glm::vec2 PointerScreen();
  static bool PointerBoardHit(const glm::vec2& screen, RaycastHit& hit);

  // Cell of a board point: nearest integer, halves to even.
  static glm::ivec2 RoundToCell(const glm::vec3& p);
  // Cell of a placed object: its world x and z truncated.
  static glm::ivec2 CellOf(const SceneObject* o);

 private:
  TimedRoutine GroundDeactiveCo();
  void WalkAllRoads();
  void DrawButton(BuildBtn* btn);
  void StartLine(int roadBefore, int roadAfter);
  Turret* TurretAt(int x, int z) const;
  Building* BuildingAt(int x, int z) const;
  int CheckSideBoost(Turret* t, int posX, int posZ, bool Building::*kind, float Building::*boost, float Turret::*rate);
};
