/*
 * Builds a board scene in code, so a test can drive the real managers with small, known templates.
 * The constructor prepares the preview lists, Boot() wires the scene and runs one frame, and
 * StartRun() lays a level's start layout and sets the game going. After that a test places pieces,
 * advances frames, and reads the manager's grids through the small query helpers at the end.
 */
#pragma once
// A small board for the board and building suites: a game controller, the
// general pool with ground cells, a catalogue of tiny entries, road, turret
// and building templates, a hand of three buttons and a camera over the
// centre of the board.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/ground.h"
#include "board/make_pre_type.h"
#include "board/pre_road.h"
#include "board/pre_road_obj.h"
#include "board/road.h"
#include "board/start_road.h"
#include "buildings/building.h"
#include "combat/turret.h"
#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/plane_collider.h"
#include "platform/random.h"
#include "platform/text.h"
#include "pools/just_return_to_pool.h"
#include "pools/object_pooler.h"
#include "waves/wave_spawner.h"

namespace boardtest {

// A piece of a fixture preview: kind 0 road-kind, 1 turret, 2 building.
struct Piece {
  int index;
  int kind = 0;
  bool groundExp = false;
};

// The first piece stays at the root and each later one is shifted by elseX and elseZ. With elseX
// 1, piece1 sits one cell along x, and a third piece would share that cell. The pieces are
// captured by value, so the builder does not depend on the caller's vector.
inline TemplateRef PreviewTemplate(std::vector<Piece> pieces, int elseX = 0, int elseZ = 0) {
  return MakeTemplate("Preview", [pieces, elseX, elseZ](SceneObject& root) {
    auto* obj = root.AddComponent<PreRoadObj>();
    obj->elsePosX = elseX;
    obj->elsePosZ = elseZ;
    obj->mesh = root.AddComponent<MeshRenderer>();
    for (size_t i = 0; i < pieces.size(); ++i) {
      SceneObject* p = root.GetScene().CreateObject("piece" + std::to_string(i), &root);
      if (i > 0) p->transform.SetLocalPosition(glm::vec3(elseX, 0, elseZ));
      auto* pr = p->AddComponent<PreRoad>();
      pr->roadIndex = pieces[i].index;
      pr->objectType = pieces[i].kind;
      pr->groundExp = pieces[i].groundExp;
      obj->roads.push_back(p);
    }
  });
}

// Named building kinds of the fixture, by building index.
enum FixtureBuilding { kGroundExp, kSupply, kArmory, kLab, kRandRes, kHospital, kArmory2 };

// Until Boot() has run, the pointers are null and the hand is empty. The objects they point to
// belong to the scene, so they must not be used once that scene's objects are gone.
struct BoardFixture : public ::testing::Test {
  Engine engine;
  // Taken from engine, which must therefore stay declared above it.
  Scene& scene = engine.GetScene();
  GameManager* gm = nullptr;
  BuildManager* bm = nullptr;
  MakePreType* mpt = nullptr;
  WaveSpawner* ws = nullptr;
  ObjectPooler* pooler = nullptr;
  Camera* camera = nullptr;
  std::vector<BuildBtn*> hand;
  // Catalogue lists by name; tests may replace them before Boot().
  std::map<std::string, std::vector<TemplateRef>> lists;

  BoardFixture() {
    // Messages left by an earlier test could otherwise satisfy this one's log checks. The fixed
    // seed makes random draws repeat from run to run.
    Log::Clear();
    Random::InitState(7);
    // Every base list holds one single-piece variant: a straight road.
    for (int i = 0; i < 19; ++i)
      for (const std::string& name : MakePreType::ListNames(i)) lists[name] = {PreviewTemplate({{1}})};
  }

  static TemplateRef GroundTemplate() {
    return MakeTemplate("Ground", [](SceneObject& root) {
      auto* g = root.AddComponent<Ground>();
      Scene& s = root.GetScene();
      auto child = [&](const char* name) {
        SceneObject* o = s.CreateObject(name, &root);
        // Parts start hidden, so a rim that is showing was switched on after the template was
        // built.
        o->SetActive(false);
        return Ref<SceneObject>(o);
      };
      g->normalGroundObj = child("normal");
      g->specialGroundObj = child("special");
      g->side_Empty = child("rim");
      g->special_Side_Empty = child("specialRim");
      g->dusts = {child("dust0"), child("dust1")};
      g->specialModeDusts = {child("specialDust")};
    });
  }

  static TemplateRef RoadTemplate(int shape) {
    return MakeTemplate("Road" + std::to_string(shape), [shape](SceneObject& root) {
      auto* r = root.AddComponent<Road>();
      r->roadIndex = shape;
      // Shape 0 is the start piece, which gets a StartRoad but no road flag; 1 to 6 are roads and
      // 7 is water.
      r->isRoad = shape >= 1 && shape <= 6;
      r->isWater = shape == 7;
      if (shape == 0) root.AddComponent<StartRoad>();
    });
  }

  static TemplateRef TurretTemplate(int index, bool needTurn) {
    return MakeTemplate("Turret" + std::to_string(index), [index, needTurn](SceneObject& root) {
      root.AddComponent<Road>()->roadIndex = index;
      root.AddComponent<Turret>()->needTurn = needTurn;
    });
  }

  static TemplateRef BuildingTemplate(int index) {
    return MakeTemplate("Building" + std::to_string(index), [index](SceneObject& root) {
      root.AddComponent<Road>()->roadIndex = index;
      auto* b = root.AddComponent<Building>();
      b->groundExp = index == kGroundExp;
      b->supply = index == kSupply;
      b->armory = index == kArmory || index == kArmory2;
      // kArmory keeps the default incFireRate, so the two armories differ in their bonus.
      if (index == kArmory2) b->incFireRate = 2.0f;
      b->lab = index == kLab;
      b->randResourse = index == kRandRes;
      b->hospital = index == kHospital;
    });
  }

  // Creates the scene objects and runs the first frame (every Start).
  void Boot(int mapSize = 100) {
    // Fields are filled in after AddComponent, and no frame is stepped until the end of Boot(), so
    // the Start methods find the wiring complete.
    scene.BeginBuild();
    SceneObject* gmObj = scene.CreateObject("GameManager");
    gm = gmObj->AddComponent<GameManager>();
    SceneObject* poolObj = scene.CreateObject("ObjectPooler");
    pooler = poolObj->AddComponent<ObjectPooler>();
    auto effect = MakeTemplate("Effect", [](SceneObject& root) { root.AddComponent<JustReturnToPool>(); });
    pooler->pools = {{"Ground", GroundTemplate(), 8}, {"BuildTBEffect", effect, 1}, {"BuildWEffect", effect, 1}};

    SceneObject* boardPlane = scene.CreateObject("Board");
    boardPlane->tag = "Board";
    // Integer division keeps the centre on a whole cell: 100 gives 50, and 7 gives 3.
    boardPlane->transform.SetPosition(glm::vec3(mapSize / 2, 0, mapSize / 2));
    // The plane reaches well past the grid, so a ray that lands just outside the cells still meets
    // the board.
    boardPlane->AddComponent<PlaneCollider>()->size = glm::vec2(mapSize * 3);

    SceneObject* rig = scene.CreateObject("CamRig");
    SceneObject* camObj = scene.CreateObject("Main Camera", rig);
    camera = camObj->AddComponent<Camera>();
    AimCameraAt(mapSize / 2, mapSize / 2);

    SceneObject* mptObj = scene.CreateObject("MakePreType");
    mpt = mptObj->AddComponent<MakePreType>();
    // Copied at this point, so changing the fixture's lists later does not reach this component.
    mpt->typeLists = lists;
    for (int i = 0; i < 244; ++i) mpt->objSprite.push_back("icon" + std::to_string(i));

    SceneObject* wsObj = scene.CreateObject("WaveSpawner");
    ws = wsObj->AddComponent<WaveSpawner>();

    SceneObject* bmObj = scene.CreateObject("BuildManager");
    bm = bmObj->AddComponent<BuildManager>();
    bm->mapSize = mapSize;
    // A template's position in its vector is its index, so the order matters: roads[7] is the
    // water piece and buildings[kLab] the lab.
    for (int s = 0; s < 8; ++s) bm->roads.push_back(RoadTemplate(s));
    bm->towels = {TurretTemplate(0, false), TurretTemplate(1, true)};
    for (int b = 0; b <= kArmory2; ++b) bm->buildings.push_back(BuildingTemplate(b));
    bm->roadSprite = "badgeRoad";
    for (int i = 0; i < 9; ++i) bm->b_TypeSprite.push_back("badgeB" + std::to_string(i));
    for (int i = 0; i < 4; ++i) bm->t_TypeSprite.push_back("badgeT" + std::to_string(i));
    // The rig is the camera's parent, so moving it carries the camera along without touching the
    // camera's local position.
    bm->camTargetTrans = rig;
    bm->rerollCostText = scene.CreateObject("rerollCostText")->AddComponent<Text>();
    bm->bcbcCostText = scene.CreateObject("bcbcCostText")->AddComponent<Text>();
    bm->mObj = scene.CreateObject("mObj");
    bm->gObj = scene.CreateObject("gObj");
    bm->needMText = scene.CreateObject("needMText", bm->mObj.Get())->AddComponent<Text>();
    bm->needGText = scene.CreateObject("needGText", bm->gObj.Get())->AddComponent<Text>();
    for (int i = 0; i < 3; ++i) {
      SceneObject* b = scene.CreateObject("roadAndTurretBtns" + std::to_string(i));
      bm->roadAndTurretBtns.push_back(b->AddComponent<Button>());
      auto* btn = b->AddComponent<BuildBtn>();
      btn->btnIndex = i;
      btn->thisImg = b->AddComponent<Image>();
      btn->typeImg = scene.CreateObject("typeImg", b)->AddComponent<Image>();
      btn->lockImg = scene.CreateObject("lockImg", b);
      btn->lockImg->SetActive(false);
      btn->lockBtnImg = scene.CreateObject("lockBtn", b)->AddComponent<Image>();
      btn->lockSprite = "lock";
      btn->unlockSprite = "unlock";
      // Filled in the same pass as roadAndTurretBtns, so entry i of both is the same object.
      // Nothing here empties the hand, so a test that boots again must clear it first or the old
      // pointers stay in front.
      hand.push_back(btn);
    }
    scene.EndBuild();
    engine.Step();
  }

  void AimCameraAt(int x, int z) {
    Transform& t = camera->transform();
    // The camera stands 20 up and 12 back along z, tilted down at the cell: for (50, 50) it is at
    // (50, 20, 38).
    t.SetPosition(glm::vec3(x, 20, z - 12));
    t.LookAt(glm::vec3(x, 0, z));
  }

  // A run at a level: the start layout laid, the game running.
  void StartRun(int level) {
    // The level is set before StartSetting() lays the board, and gameStart only afterwards, so
    // none of the frames stepped here sees a running game without its layout.
    gm->lodIndex = level;
    bm->LODChangeSetText(level);
    bm->StartSetting();
    gm->gameStart = true;
    Frames(20);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Rounds to the nearest whole frame: at a target of 60 per second, 0.33 s is 19.8 and runs 20
  // frames.
  void Seconds(double s) { Frames(static_cast<int>(s * engine.GetTime().targetFrameRate + 0.5)); }

  // Places one piece at a cell as a player's fixed placement would.
  void Place(int x, int z, int index, int kind = 0, int roadNum = 0) {
    // The cell goes in through the manager's own position rather than as arguments, so each call
    // also moves wsPosX and wsPosZ.
    bm->wsPosX = x;
    bm->wsPosZ = z;
    bm->MakeRoad(index, kind, 0, 0, roadNum, false);
  }

  // Both coordinates must lie inside the grid, since they index it directly.
  bool Banned(int x, int z, int shape) const {
    const auto& l = bm->cantBuildIndex[x][z];
    return std::find(l.begin(), l.end(), shape) != l.end();
  }
  int GroundCount() const {
    int n = 0;
    // Scans the whole map instead of the span from minX to maxX, so ground outside those bounds is
    // counted too.
    for (int x = 0; x < bm->mapSize; ++x)
      for (int z = 0; z < bm->mapSize; ++z) n += bm->haveGround[x][z] ? 1 : 0;
    return n;
  }
  // False can mean an empty cell, an object without a Ground, or a hidden rim, so a test that
  // needs ground there has to check haveGround as well.
  bool RimShown(int x, int z) const {
    SceneObject* g = bm->grounds[x][z].Get();
    Ground* ground = g ? g->GetComponent<Ground>() : nullptr;
    return ground && ground->side_Empty->ActiveSelf();
  }
};

}  // namespace boardtest
