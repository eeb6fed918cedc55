// The shipped board content, assembled as "MainGame" assembles it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/make_pre_type.h"
#include "board/pre_road.h"
#include "board/pre_road_obj.h"
#include "board/road.h"
#include "board/start_road.h"
#include "buildings/building.h"
#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/text.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "pools/object_pooler.h"
#include "presentation/cam_move.h"
#include "presentation/make_noise.h"
#include "platform/render/mesh_filter.h"
#include "scene/scene_parts.h"

namespace {
// Without TD_SOURCE_DIR the path is relative, so the tests must then be started from the directory
// that holds content/.
std::string ContentDir() {
  const char* src = std::getenv("TD_SOURCE_DIR");
  return std::string(src ? src : ".") + "/content";
}

// Road tiles (shapes 1 to 6) and whether one opens towards a side cell.
bool IsTile(const PreRoad* p) { return p->objectType == 0 && p->roadIndex >= 1 && p->roadIndex <= 6; }
// The step (dx, dz) goes from the tile towards its neighbour. Anything that is not a tile answers
// false, and because IsTile is asked first, water (index 7) never reaches the table, which ends at
// row 6.
bool Opens(const PreRoad* p, int dx, int dz) {
  // Rows are indexed by roadIndex; row 0 is empty because shapes start at 1. Shapes 1 and 2 are
  // the straights along Z and X, 3 to 6 the corners. Shape 3, for example, opens to (0, -1) and
  // (1, 0).
  static const std::set<std::pair<int, int>> exits[7] = {
      {}, {{0, 1}, {0, -1}}, {{1, 0}, {-1, 0}}, {{0, -1}, {1, 0}}, {{0, -1}, {-1, 0}}, {{0, 1}, {-1, 0}}, {{0, 1}, {1, 0}}};
  return IsTile(p) && exits[p->roadIndex].count({dx, dz}) > 0;
}

// Each test gets its own engine and its own parsed copy of the content. The engine must be
// declared before the scene, which is a reference into it.
struct BoardContentTest : ::testing::Test {
  // The catalogue test searches the log for "missing", so messages from earlier tests must be
  // gone.
  BoardContentTest() { Log::Clear(); }
  Engine engine;
  Scene& scene = engine.GetScene();
  nlohmann::json content = LoadBoardContent();

  // Only the board's files (and the turret list, when there is one).
  static nlohmann::json LoadBoardContent() {
    nlohmann::json all = nlohmann::json::object();
    for (const char* stem : {"board", "roads", "buildings", "catalogue", "prices", "turrets"}) {
      std::ifstream in(ContentDir() + "/" + stem + ".json");
      // A file that cannot be opened leaves its key out, which is how the turret list stays
      // optional. Malformed JSON throws from parse and fails the test instead of being skipped.
      if (in) all[stem] = nlohmann::json::parse(in);
    }
    return all;
  }

  // Builds the board's objects under stand-ins for the panels content/ui.json authors.
  void Assemble(const nlohmann::json& c) {
    // The last two members start empty: the names are filled in here for AddBoardObjects to look
    // up, while the templates are filled by that call.
    SceneContext ctx{scene, c, {}, {}};
    scene.BeginBuild();
    ctx.named["GameManager"] = scene.CreateObject("GameManager");
    ctx.named["GameManager"]->AddComponent<GameManager>();
    SceneObject* pool = scene.CreateObject("ObjectPooler");
    auto* pooler = pool->AddComponent<ObjectPooler>();
    ctx.named["buildCanvas"] = scene.CreateObject("buildCanvas");
    ctx.named["moveCanvas"] = scene.CreateObject("moveCanvas");
    AddBoardObjects(ctx);
    // The pools need the templates made by AddBoardObjects, so they can only be filled after it. A
    // tag it did not supply makes at() throw.
    for (const char* tag : {"Ground", "BuildTBEffect", "BuildWEffect"})
      pooler->pools.push_back({tag, ctx.templates.at(tag), 4});
    scene.EndBuild();
    // One frame runs before a test looks at the board, so the checks see it after its first
    // update.
    engine.Step();
  }
};
}  // namespace

// Instantiates every variant of every entry and checks its pieces against the lists they index.
// Totals are taken from the first variant only, so an entry with several rotations counts once.
TEST_F(BoardContentTest, ShippedCatalogueIsCompleteAndConsistent) {
  Assemble(content);
  MakePreType* mpt = MakePreType::Inst;
  BuildManager* bm = BuildManager::Inst;
  ASSERT_TRUE(mpt && bm);
  ASSERT_EQ(mpt->types.size(), 98u);
  EXPECT_FALSE(Log::Contains(LogLevel::Error, "missing"));
  int groundExp = 0, supply = 0;
  std::set<int> shapes;
  int turrets = 0;
  // Without a turret list the count stays 0, and that switches off the range check on turret
  // pieces further down.
  if (content.contains("turrets") && content["turrets"].contains("turrets"))
    turrets = static_cast<int>(content["turrets"]["turrets"].size());
  for (size_t e = 0; e < mpt->types.size(); ++e) {
    for (const TemplateRef& t : mpt->types[e]) {
      SceneObject* o = scene.Instantiate(*t);
      auto* pre = o->GetComponent<PreRoadObj>();
      ASSERT_TRUE(pre) << t->name;
      ASSERT_FALSE(pre->roads.empty()) << t->name;
      if (pre->roads.size() == 2) {
        // A road tile of a pair joins a road partner and never runs into any other.
        auto* a = pre->roads[0]->GetComponent<PreRoad>();
        auto* b = pre->roads[1]->GetComponent<PreRoad>();
        // The step from piece 0 to piece 1, so piece 1 sees its partner at the negated step. With
        // (1, 0), a shape 2 tile opens to (1, 0) and its road partner must open to (-1, 0). When
        // only one piece is a tile, its exit must not face the other; the other piece always
        // answers false.
        int dx = pre->elsePosX, dz = pre->elsePosZ;
        if (IsTile(a) && IsTile(b))
          EXPECT_TRUE(Opens(a, dx, dz) && Opens(b, -dx, -dz)) << t->name;
        else
          EXPECT_FALSE(Opens(a, dx, dz) || Opens(b, -dx, -dz)) << t->name;
      }
      for (const auto& piece : pre->roads) {
        auto* p = piece->GetComponent<PreRoad>();
        if (p->objectType == 0) {
          // Index 0 is excluded because that slot of the road list holds the start tile; 7 is
          // water, which is a road piece but has no exits.
          EXPECT_TRUE(p->roadIndex >= 1 && p->roadIndex <= 7) << t->name;
          shapes.insert(p->roadIndex);
        } else if (p->objectType == 2) {
          // An assertion that stops the test, since the next line indexes the building list with
          // this value.
          ASSERT_LT(p->roadIndex, static_cast<int>(bm->buildings.size())) << t->name;
          SceneObject* b = scene.Instantiate(*bm->buildings[p->roadIndex]);
          // The preview piece and the building template each carry groundExp, so the two must
          // agree or the preview would promise something else than the building gives.
          EXPECT_EQ(b->GetComponent<Building>()->groundExp, p->groundExp) << t->name;
          scene.Destroy(b);
        } else if (turrets > 0) {
          EXPECT_LT(p->roadIndex, turrets) << t->name;
        }
      }
      scene.Destroy(o);
    }
    SceneObject* first = scene.Instantiate(*mpt->types[e][0]);
    auto* p0 = first->GetComponent<PreRoadObj>()->roads[0]->GetComponent<PreRoad>();
    // The comparison adds 0 or 1, counting entries whose first piece is building 0. The next line
    // does the same for entries of shop index 4.
    groundExp += p0->objectType == 2 && p0->roadIndex == 0;
    supply += mpt->typeNums[e] == 4;
    scene.Destroy(first);
    engine.Step();
  }
  EXPECT_EQ(groundExp, 10);
  EXPECT_EQ(supply, 10);
  EXPECT_EQ(shapes, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));  // every straight and corner, and water
  // Every building template is its own kind of piece.
  std::set<std::string> kinds;
  for (const TemplateRef& b : bm->buildings) kinds.insert(b->name);
  // A set drops repeated names, so equal sizes mean that no two templates share one.
  EXPECT_EQ(kinds.size(), bm->buildings.size());
  EXPECT_GE(bm->buildings.size(), 9u);
}

TEST_F(BoardContentTest, AssemblyWiresTheHandControlsAndCamera) {
  Assemble(content);
  BuildManager* bm = BuildManager::Inst;
  ASSERT_GE(bm->roadAndTurretBtns.size(), 3u);
  // List position and object name must agree: button 0 in the manager's list has to be the object
  // whose name ends in 0.
  EXPECT_EQ(scene.Find("buildCanvas/roadAndTurretBtns0"), bm->roadAndTurretBtns[0]->gameObject());
  EXPECT_TRUE(scene.Find("buildCanvas/rerollBtn"));
  EXPECT_TRUE(scene.Find("moveCanvas/fixRoadBtn"));
  EXPECT_EQ(bm->rerollCostText->text, "-1g");
  EXPECT_EQ(bm->lodPrice, (std::vector<int>{1, 2, 1}));
  EXPECT_TRUE(scene.Find("CamShake/CamMove")->GetComponent<CamMove>());
  EXPECT_EQ(Camera::Main()->fogColor, Camera::Main()->backgroundColor);  // far tiles fade into the sky
  // The camera looks at the centre of the board.
  glm::vec3 s = Camera::Main()->WorldToScreenPoint(glm::vec3(bm->mapSize / 2, 0, bm->mapSize / 2));
  // The middle of a 1080 by 1920 screen, with one pixel allowed for rounding.
  EXPECT_NEAR(s.x, 540, 1);
  EXPECT_NEAR(s.y, 960, 1);
  // A build button opens its offer as a preview.
  scene.Find("buildCanvas/roadAndTurretBtns0")->GetComponent<Button>()->Click();
  EXPECT_TRUE(bm->pre);
}

TEST_F(BoardContentTest, BrokenBoardContentFailsWithFileAndPath) {
  // Each case overwrites one value and names the part of the message that must appear. Matching a
  // part leaves the remaining wording free to change.
  struct Case {
    std::string file, pointer;
    nlohmann::json value;
    std::string message;
  } cases[] = {
      {"roads", "/roads/7/water", false, "content/roads.json: /roads/7"},
      {"roads", "/roads/7/surface/gridSize", 0, "content/roads.json: /roads/7/surface/gridSize"},
      {"catalogue", "/lists/type0/0/pieces/0/road", 9, "content/catalogue.json: /lists/type0/0/pieces/0/road"},
      {"buildings", "/buildings/2/armoury", true, "content/buildings.json: /buildings/2/armoury"},
      {"board", "/mapSize", "big", "content/board.json: /mapSize"},
      {"catalogue", "/lists/type1/0/offset", nlohmann::json::array({1, 1}), "beside"},
      // Offsets are whole cells: no float or huge value is cast to int.
      {"catalogue", "/lists/type1/0/offset", nlohmann::json::array({2147483648.0, 0}),
       "content/catalogue.json: /lists/type1/0/offset/0: expected an integer"},
      {"catalogue", "/lists/type1/0/offset", nlohmann::json::array({0, 4294967296}),
       "content/catalogue.json: /lists/type1/0/offset/1: integer out of range"},
      {"catalogue", "/lists/type1/0/offset", nlohmann::json::array({0, -2}),
       "content/catalogue.json: /lists/type1/0/offset/1: value -2 is outside -1..1"},
      {"buildings", "/buildings/3/incLabRate", 1e30, "content/buildings.json: /buildings/3/incLabRate: value"},
      {"buildings", "/buildings/1/maxIncValue", 2147483647, "content/buildings.json: /buildings/1/maxIncValue: value"},
  };
  for (const Case& c : cases) {
    // A copy for each case, so that one broken value cannot hide behind the one before it.
    nlohmann::json broken = content;
    // On a non-const value this operator creates missing members, so a pointer can add a key as
    // well as replace one.
    broken[c.file][nlohmann::json::json_pointer(c.pointer)] = c.value;
    // The load is expected to throw partway and leave a half-built scene, so every case gets its
    // own engine. Pools and EndBuild are left out because assembly should not get that far.
    Engine fresh;
    SceneContext ctx{fresh.GetScene(), broken, {}, {}};
    ctx.named["buildCanvas"] = fresh.GetScene().CreateObject("buildCanvas");
    ctx.named["moveCanvas"] = fresh.GetScene().CreateObject("moveCanvas");
    try {
      AddBoardObjects(ctx);
      // Reached only if nothing was thrown. It records the failure and lets the loop go on to the
      // remaining cases.
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(BoardContentTest, TilesShowTheLookOfTheModeAndLevel) {
  Assemble(content);
  BuildManager* bm = BuildManager::Inst;
  GameManager* gm = GameManager::Inst.Get();
  // Mode and level are set before the tiles are created and no frame runs in between, so the right
  // look must be there as soon as Instantiate returns.
  gm->isSpecialMode = true;
  gm->lodIndex = 1;
  SceneObject* road = scene.Instantiate(*bm->roads[2]);
  auto* r = road->GetComponent<Road>();
  EXPECT_TRUE(r->specialRoad->ActiveSelf());
  EXPECT_FALSE(r->normalRoad->ActiveSelf());
  SceneObject* start = scene.Instantiate(*bm->roads[0]);
  auto* s = start->GetComponent<StartRoad>();
  // Level 1 selects element 1 of the special list. The other level's object and the same element
  // of the normal list must both stay hidden.
  EXPECT_TRUE(s->startRoadSpecialObjs[1]->ActiveSelf());
  EXPECT_FALSE(s->startRoadSpecialObjs[0]->ActiveSelf());
  EXPECT_FALSE(s->startRoadObjs[1]->ActiveSelf());
  gm->isSpecialMode = false;
  SceneObject* plain = scene.Instantiate(*bm->roads[5]);
  EXPECT_TRUE(plain->GetComponent<Road>()->normalRoad->ActiveSelf());
}

TEST_F(BoardContentTest, WaterTilesRippleJustOverTheTile) {
  Assemble(content);
  SceneObject* tile = scene.Instantiate(*BuildManager::Inst->roads[7]);
  // The bounds below are measured from this spot: a tile one cell wide centred on (40, 40) reaches
  // 0.5 to each side.
  tile->transform.SetPosition(glm::vec3(40, 0, 40));
  SceneObject* water = tile->transform.Find("water");
  ASSERT_TRUE(water);
  ASSERT_TRUE(water->GetComponent<MakeNoise>());
  GameManager::Inst->gameStart = true;
  for (int i = 0; i < 600; ++i) engine.Step();  // ten seconds of waves
  auto mesh = water->GetComponent<MeshFilter>()->mesh;
  ASSERT_TRUE(mesh);
  // Starting at opposite extremes lets the first vertex replace both. An empty mesh would leave
  // them unchanged and fail the last check, as would a perfectly flat surface, because lo and hi
  // come from the same frame.
  float lo = 1e9f, hi = -1e9f;
  for (const glm::vec3& v : mesh->vertices) {
    // Mesh vertices are local, so they are taken to world space first; that way the placement and
    // scale of the water object count too.
    glm::vec3 w = water->transform.TransformPoint(v);
    // Over the tile and no wider than it.
    EXPECT_LE(std::abs(w.x - 40), 0.5f);
    EXPECT_LE(std::abs(w.z - 40), 0.5f);
    lo = std::min(lo, w.y);
    hi = std::max(hi, w.y);
  }
  // A thin film just over the tile's top (y 0), not waves towering over the board.
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 0.1f);
  EXPECT_GT(hi, lo);  // it moves
}
