// The board's part of "MainGame": the board surface, the catalogue, the
// board controller with its templates, the build hand and placement
// controls, and the camera rig. Everything authored comes from
// content/board.json, roads.json, buildings.json, catalogue.json and
// prices.json; a broken file fails with its file, JSON path and problem.
#include <set>
#include <stdexcept>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/ground.h"
#include "board/make_pre_type.h"
#include "board/pre_road.h"
#include "board/pre_road_obj.h"
#include "board/road.h"
#include "board/start_road.h"
#include "buildings/building.h"
#include "combat/spawn_effect.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/plane_collider.h"
#include "platform/rect_transform.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "presentation/cam_move.h"
#include "presentation/cam_shake.h"
#include "presentation/get_resourse.h"
#include "presentation/water_plane_gen.h"
#include "scene/content/content_view.h"
#include "scene/scene_parts.h"

namespace {

// ---------------------------------------------------------------- helpers

SceneObject* Visual(SceneObject& parent, const std::string& name, const std::string& model, bool active) {
  SceneObject* o = parent.GetScene().CreateObject(name, &parent);
  o->AddComponent<MeshRenderer>()->model = model;
  o->SetActive(active);
  return o;
}

// A UI element placed by its entry in board.json's "ui" section.
SceneObject* UiElement(Scene& scene, SceneObject* parent, const std::string& name, const ContentView& ui,
                       const std::string& entry, glm::vec2 shift = glm::vec2(0)) {
  ContentView e = ui.At(entry);
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = e.Vec2("size");
  rt->anchoredPosition = (e.Has("pos") ? e.Vec2("pos") : glm::vec2(0)) + shift;
  auto* img = o->AddComponent<Image>();
  img->sprite = e.StringOr("sprite", "");
  if (e.Has("color")) img->color = e.Vec4("color");
  if (e.Has("text")) {
    auto* t = o->AddComponent<Text>();
    t->text = e.String("text");
    if (e.Has("textColor")) t->color = e.Vec4("textColor");
    t->fontSize = e.FloatOr("fontSize", t->fontSize);
  }
  return o;
}

Button* UiButton(Scene& scene, SceneObject* parent, const std::string& name, const ContentView& ui,
                 const std::string& entry, std::function<void()> onClick, glm::vec2 shift = glm::vec2(0)) {
  auto* b = UiElement(scene, parent, name, ui, entry, shift)->AddComponent<Button>();
  b->AddListener(std::move(onClick));
  return b;
}

Text* UiText(Scene& scene, SceneObject* parent, const std::string& name, const ContentView& ui) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = ui.At(name).Vec2("size");
  rt->anchoredPosition = ui.At(name).Vec2("pos");
  return o->AddComponent<Text>();
}

// Calls a BuildManager operation if the controller still exists.
std::function<void()> OnBoard(void (BuildManager::*op)()) {
  return [op] {
    if (BuildManager::Inst) (BuildManager::Inst->*op)();
  };
}

// ---------------------------------------------------------------- templates

TemplateRef GroundTemplate(const ContentView& g) {
  std::string model = g.String("model"), special = g.String("specialModel");
  std::string rim = g.String("rimModel"), specialRim = g.String("specialRimModel");
  std::vector<std::string> dusts = g.StringArray("dusts"), specialDusts = g.StringArray("specialDusts");
  if (dusts.empty() || specialDusts.empty()) g.Fail("each dust list needs at least one model");
  return MakeTemplate("Ground", [=](SceneObject& root) {
    auto* ground = root.AddComponent<Ground>();
    ground->normalGroundObj = Visual(root, "normalGroundObj", model, false);
    ground->specialGroundObj = Visual(root, "specialGroundObj", special, false);
    ground->side_Empty = Visual(root, "side_Empty", rim, false);
    ground->special_Side_Empty = Visual(root, "special_Side_Empty", specialRim, false);
    for (size_t i = 0; i < dusts.size(); ++i)
      ground->dusts.push_back(Visual(root, "dusts" + std::to_string(i), dusts[i], false));
    for (size_t i = 0; i < specialDusts.size(); ++i)
      ground->specialModeDusts.push_back(Visual(root, "specialModeDusts" + std::to_string(i), specialDusts[i], false));
  });
}

TemplateRef EffectTemplate(const std::string& tag, const ContentView& e) {
  std::string model = e.String("model");
  float existTime = e.Float("existTime", 0.01f, 60);
  return MakeTemplate(tag, [=](SceneObject& root) {
    root.AddComponent<MeshRenderer>()->model = model;
    root.AddComponent<SpawnEffect>()->existTime = existTime;
  });
}

// The moving see-through surface over a water tile's pond.
struct WaterSurface {
  float size = 1, power = 0, height = 0;
  int gridSize = 1;
  glm::vec4 tint{1};
};

struct RoadLook {
  std::string model, specialModel;
  std::vector<std::string> levels, specialLevels;
  bool water = false;
  WaterSurface surface;
};

WaterSurface ReadWaterSurface(const ContentView& e) {
  WaterSurface w;
  w.size = e.Float("size", 0.01f, 10);
  w.gridSize = e.Int("gridSize", 1, 64);
  w.power = e.Float("power", 0, 10);
  w.height = e.Float("height", -10, 10);
  w.tint = e.Vec4("tint");
  return w;
}

std::vector<RoadLook> ReadRoads(const ContentView& roads) {
  std::vector<ContentView> list = roads.Array("roads");
  if (list.size() != 8) roads.At("roads").Fail("expected the eight road shapes 0 to 7, found " + std::to_string(list.size()));
  std::vector<RoadLook> out;
  for (size_t s = 0; s < list.size(); ++s) {
    const ContentView& r = list[s];
    RoadLook look;
    look.model = r.String("model");
    look.specialModel = r.StringOr("specialModel", look.model);
    look.water = r.BoolOr("water", false);
    if (s == 0) {
      look.levels = r.StringArray("levelModels");
      look.specialLevels = r.StringArray("specialLevelModels");
    }
    if (look.water != (s == 7)) r.Fail(s == 7 ? "shape 7 must be the water tile" : "only shape 7 is water");
    if (look.water) look.surface = ReadWaterSurface(r.At("surface"));
    out.push_back(look);
  }
  return out;
}

TemplateRef RoadTemplate(int shape, const RoadLook& look) {
  return MakeTemplate(shape == 0 ? "StartRoad" : "Road" + std::to_string(shape), [=](SceneObject& root) {
    auto* road = root.AddComponent<Road>();
    road->roadIndex = shape;
    road->isWater = look.water;
    road->isRoad = shape >= 1 && shape <= 6;
    if (shape == 0) {
      root.AddComponent<MeshRenderer>()->model = look.model;
      auto* start = root.AddComponent<StartRoad>();
      for (size_t i = 0; i < look.levels.size(); ++i)
        start->startRoadObjs.push_back(Visual(root, "startRoadObjs" + std::to_string(i), look.levels[i], false));
      for (size_t i = 0; i < look.specialLevels.size(); ++i)
        start->startRoadSpecialObjs.push_back(
            Visual(root, "startRoadSpecialObjs" + std::to_string(i), look.specialLevels[i], false));
    } else if (road->isRoad) {
      road->normalRoad = Visual(root, "normalRoad", look.model, false);
      road->specialRoad = Visual(root, "specialRoad", look.specialModel, false);
    } else {
      root.AddComponent<MeshRenderer>()->model = look.model;
      if (look.water) {
        const WaterSurface& w = look.surface;
        WaterPlaneGen::AddSurface(root, w.size, w.gridSize, w.power, w.tint, w.height);
      }
    }
  });
}

TemplateRef PopupTemplate(const ContentView& p) {
  std::vector<std::string> sprites = p.StringArray("sprites");
  float existTime = p.Float("existTime", 0.01f, 30), moveSpeed = p.Float("moveSpeed");
  float size = p.Float("size", 0.01f, 10);
  return MakeTemplate("GetResourse", [=](SceneObject& root) {
    auto* sr = root.AddComponent<SpriteRenderer>();
    sr->size = glm::vec2(size);
    auto* g = root.AddComponent<GetResourse>();
    g->sr = sr;
    g->res = sprites;
    g->existTime = existTime;
    g->moveSpeed = moveSpeed;
  });
}

struct BuildingSpec {
  std::string model;
  bool groundExp;
};

// Writes the authored values of a building entry into a Building's public
// fields by name; keys it does not know are an error, so typos cannot pass.
class AuthoredFields : public FieldVisitor {
 public:
  explicit AuthoredFields(ContentView entry) : entry_(std::move(entry)) {}
  void Field(const char* name, bool& v) override { v = Take(name) ? entry_.Bool(name) : v; }
  void Field(const char* name, int& v) override { v = Take(name) ? entry_.Int(name) : v; }
  void Field(const char* name, float& v) override { v = Take(name) ? entry_.Float(name) : v; }
  void CheckAllUsed(std::initializer_list<const char*> extra) const {
    for (const auto& [key, value] : entry_.Members()) {
      bool known = used_.count(key) > 0;
      for (const char* e : extra) known = known || key == e;
      if (!known) entry_.At(key).Fail("not a building value");
    }
  }

 private:
  bool Take(const char* name) {
    used_.insert(name);
    return entry_.Has(name);
  }
  ContentView entry_;
  std::set<std::string> used_;
};

std::vector<TemplateRef> ReadBuildings(const ContentView& doc, std::vector<BuildingSpec>& specs) {
  TemplateRef popup = PopupTemplate(doc.At("popup"));
  std::vector<TemplateRef> out;
  std::vector<ContentView> list = doc.Array("buildings");
  for (size_t i = 0; i < list.size(); ++i) {
    const ContentView& e = list[i];
    if (e.Has("buildingIndex") || e.Has("getRate") || e.Has("getHpRate"))
      e.Fail("buildingIndex, getRate and getHpRate are set by the game, not authored");
    AuthoredFields check(e);
    Building proto;  // validates the entry once, at load
    proto.VisitFields(check);
    check.CheckAllUsed({"name", "model"});
    std::string model = e.String("model"), name = e.String("name");
    specs.push_back({model, proto.groundExp});
    int index = static_cast<int>(i);
    nlohmann::json values = e.Json();
    std::string file = e.File(), path = e.Path();
    out.push_back(MakeTemplate(name, [=](SceneObject& root) {
      root.AddComponent<Road>()->roadIndex = index;
      root.AddComponent<MeshRenderer>()->model = model;
      auto* b = root.AddComponent<Building>();
      AuthoredFields fill(ContentView(values, file, path));
      b->VisitFields(fill);
      b->getRate = b->startGetRate;
      b->getHpRate = b->startGetHpRate;
      b->getTemplate = popup;
    }));
  }
  return out;
}

// What a preview piece shows and places.
struct PieceSpec {
  int roadIndex, objectType;
  bool groundExp;
  std::string model, specialModel;
};

struct PreviewLooks {
  float preHeight, rotSpeed, colliderHeight;
  std::string plateModel, turretModel;
};

TemplateRef PreviewTemplate(const std::string& name, std::vector<PieceSpec> pieces, glm::ivec2 offset,
                            const PreviewLooks& looks) {
  return MakeTemplate(name, [=](SceneObject& root) {
    auto* pre = root.AddComponent<PreRoadObj>();
    pre->elsePosX = offset.x;
    pre->elsePosZ = offset.y;
    pre->preHeight = looks.preHeight;
    pre->rotSpeed = looks.rotSpeed;
    auto* plate = root.AddComponent<MeshRenderer>();
    plate->model = looks.plateModel;
    pre->mesh = plate;
    // The press handler needs something to hit: both cells of the preview.
    auto* box = root.AddComponent<BoxCollider>();
    box->size = glm::vec3(1 + std::abs(offset.x), looks.colliderHeight, 1 + std::abs(offset.y));
    box->center = glm::vec3(offset.x * 0.5f, 0, offset.y * 0.5f);
    for (size_t i = 0; i < pieces.size(); ++i) {
      const PieceSpec& p = pieces[i];
      SceneObject* obj = root.GetScene().CreateObject("roads" + std::to_string(i), &root);
      if (i > 0) obj->transform.SetLocalPosition(glm::vec3(offset.x, 0, offset.y));
      auto* piece = obj->AddComponent<PreRoad>();
      piece->roadIndex = p.roadIndex;
      piece->objectType = p.objectType;
      piece->groundExp = p.groundExp;
      const glm::vec4 seeThrough(1, 1, 1, 0.6f);
      if (p.objectType == 0) {
        SceneObject* normal = Visual(*obj, "normalObj", p.model, false);
        SceneObject* special = Visual(*obj, "specialObj", p.specialModel, false);
        normal->GetComponent<MeshRenderer>()->color = special->GetComponent<MeshRenderer>()->color = seeThrough;
        piece->normalObj = normal;
        piece->specialObj = special;
      } else {
        auto* mr = obj->AddComponent<MeshRenderer>();
        mr->model = p.model;
        mr->color = seeThrough;
      }
      pre->roads.push_back(obj);
    }
  });
}

void ReadCatalogue(const ContentView& doc, const std::vector<RoadLook>& roads,
                   const std::vector<BuildingSpec>& buildings, const std::vector<std::string>& turretModels,
                   const PreviewLooks& looks, MakePreType& mpt) {
  mpt.baseProvideCount = doc.Int("baseProvideCount", 0, 51);
  mpt.allTypeLength = doc.Int("allTypeLength", 0, 51);
  mpt.groundExpNum = doc.Int("groundExpNum", 0, 100);
  mpt.supplyMultipleNum = doc.Int("supplyMultipleNum", 0, 100);
  std::string prefix = doc.String("iconPrefix");
  int icons = doc.Int("iconCount", 244, 10000);
  for (int i = 0; i < icons; ++i) mpt.objSprite.push_back(prefix + std::to_string(i));
  for (const auto& [listName, variants] : doc.At("lists").Members()) {
    std::vector<TemplateRef>& list = mpt.typeLists[listName];
    std::vector<ContentView> vs = variants.AsArray();
    if (vs.empty()) variants.Fail("a catalogue list needs at least one variant");
    for (size_t k = 0; k < vs.size(); ++k) {
      std::vector<ContentView> ps = vs[k].Array("pieces");
      if (ps.empty() || ps.size() > 2) vs[k].At("pieces").Fail("a preview has one or two pieces");
      glm::ivec2 offset(0);
      if (ps.size() == 2) {
        glm::vec2 o = vs[k].Vec2("offset");
        offset = glm::ivec2(o);
        if (std::abs(offset.x) + std::abs(offset.y) != 1) vs[k].At("offset").Fail("the second piece must stand beside the first");
      }
      std::vector<PieceSpec> pieces;
      for (const ContentView& p : ps) {
        if (p.Has("road")) {
          int s = p.Int("road", 1, 7);
          pieces.push_back({s, 0, false, roads[s].model, roads[s].specialModel});
        } else if (p.Has("building")) {
          int b = p.Int("building", 0, static_cast<int>(buildings.size()) - 1);
          pieces.push_back({b, 2, buildings[b].groundExp, buildings[b].model, buildings[b].model});
        } else {
          int t = p.Int("turret", 0, 1000);
          std::string model = t < static_cast<int>(turretModels.size()) && !turretModels[t].empty() ? turretModels[t]
                                                                                       : looks.turretModel;
          pieces.push_back({t, 1, false, model, model});
        }
      }
      list.push_back(PreviewTemplate(listName + "_" + std::to_string(k), pieces, offset, looks));
    }
  }
}

// The look of each turret for its preview pieces, where the turret list
// names one; the turret templates themselves belong to the wave objects.
std::vector<std::string> TurretModels(const nlohmann::json& content) {
  std::vector<std::string> out;
  if (!content.contains("turrets") || !content["turrets"].contains("turrets")) return out;
  for (const nlohmann::json& t : content["turrets"]["turrets"])
    out.push_back(t.contains("baseModel") && t["baseModel"].is_string() ? t["baseModel"].get<std::string>() : "");
  return out;
}

// ---------------------------------------------------------------- UI

void BuildHand(Scene& scene, SceneObject* panel, const ContentView& board, BuildManager& bm) {
  ContentView ui = board.At("ui");
  ContentView hand = board.At("hand");
  int count = hand.Int("buttons", 1, 8);
  ContentView slot = ui.At("handButton");
  glm::vec2 first = slot.Vec2("first"), step = slot.Vec2("step"), size = slot.Vec2("size");
  for (int i = 0; i < count; ++i) {
    SceneObject* obj = scene.CreateObject("roadAndTurretBtns" + std::to_string(i), panel);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = first + step * static_cast<float>(i);
    auto* icon = obj->AddComponent<Image>();
    if (slot.Has("color")) icon->color = slot.Vec4("color");
    auto* button = obj->AddComponent<Button>();
    auto* btn = obj->AddComponent<BuildBtn>();
    btn->btnIndex = i;
    btn->thisImg = icon;
    btn->typeImg = UiElement(scene, obj, "typeImg", ui, "typeImg")->GetComponent<Image>();
    btn->lockImg = UiElement(scene, obj, "lockImg", ui, "lockImg");
    btn->lockImg->SetActive(false);
    btn->lockSprite = hand.String("lockSprite");
    btn->unlockSprite = hand.String("unlockSprite");
    Ref<BuildBtn> ref(btn);
    auto* lock = UiButton(scene, obj, "lockBtnImg", ui, "lockBtn", [ref] {
      if (ref) ref->HoldBtn();
    });
    btn->lockBtnImg = lock->gameObject()->GetComponent<Image>();
    btn->lockBtnImg->sprite = btn->lockSprite;
    button->AddListener([ref] {
      if (ref) ref->ButtonInput();
    });
    bm.roadAndTurretBtns.push_back(button);
  }
  UiButton(scene, panel, "rerollBtn", ui, "rerollBtn", [] {
    if (BuildManager::Inst) BuildManager::Inst->RerollBtn(true);
  });
  bm.rerollCostText = UiText(scene, panel, "rerollCostText", ui);
  UiButton(scene, panel, "bcbcBtn", ui, "bcbcBtn", OnBoard(&BuildManager::BuyCanBuildCount));
  bm.bcbcCostText = UiText(scene, panel, "bcbcCostText", ui);
  bm.SetCostText(bm.rerollCostText.Get(), bm.rerollCost, false);
  bm.SetCostText(bm.bcbcCostText.Get(), bm.bcbcCost, false);
}

void BuildPlacementControls(Scene& scene, SceneObject* panel, const ContentView& ui, BuildManager& bm) {
  UiButton(scene, panel, "rotMinusBtn", ui, "rotMinusBtn", OnBoard(&BuildManager::RotMinus));
  UiButton(scene, panel, "rotPlusBtn", ui, "rotPlusBtn", OnBoard(&BuildManager::RotPlus));
  UiButton(scene, panel, "fixRoadBtn", ui, "fixRoadBtn", OnBoard(&BuildManager::FixRoad));
  UiButton(scene, panel, "cancelPreRoadBtn", ui, "cancelPreRoadBtn", OnBoard(&BuildManager::CancelPreRoad));
  auto display = [&](const char* name, const char* textName) {
    SceneObject* o = UiElement(scene, panel, name, ui, name);
    SceneObject* t = scene.CreateObject(textName, o);
    ContentView e = ui.At(name);
    auto* rt = t->AddComponent<RectTransform>();
    rt->sizeDelta = e.Has("textSize") ? e.Vec2("textSize") : e.Vec2("size");
    rt->anchoredPosition = e.Has("textPos") ? e.Vec2("textPos") : glm::vec2(0);
    auto* text = t->AddComponent<Text>();
    if (e.StringOr("align", "") == "left") text->alignment = TextAlign::Left;
    o->SetActive(false);
    return std::pair{o, text};
  };
  auto [m, mt] = display("mObj", "needMText");
  auto [g, gt] = display("gObj", "needGText");
  bm.mObj = m;
  bm.needMText = mt;
  bm.gObj = g;
  bm.needGText = gt;
}

// ---------------------------------------------------------------- camera

void BuildCamera(SceneContext& ctx, const ContentView& board, BuildManager& bm) {
  ContentView c = board.At("camera");
  SceneObject* rig = ctx.scene.CreateObject("CamShake");
  auto* shake = rig->AddComponent<CamShake>();
  shake->shakeCount = board.At("shake").Int("shakeCount", 1, 100);
  SceneObject* camObj = ctx.scene.CreateObject("CamMove", rig);
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = c.Float("fieldOfView", 10, 120);
  cam->fog = c.Bool("fog");
  // Far tiles fade into the background rather than into a pale haze.
  cam->backgroundColor = c.Vec4("backgroundColor");
  cam->fogColor = cam->backgroundColor;
  camObj->transform.SetPosition(c.Vec3("position"));
  camObj->transform.LookAt(c.Vec3("lookAt"));
  float y = camObj->transform.Position().y;
  cam->fogStart = y + 3;
  cam->fogEnd = y + 14;
  auto* move = camObj->AddComponent<CamMove>();
  move->maxMoveSpeed = c.Float("maxMoveSpeed", 0, 1000);
  move->moveSpeed = c.Float("moveSpeed", 0, 1000);
  move->brakeSpeed = c.Float("brakeSpeed", 0, 1000);
  move->zoomMinY = c.Float("zoomMinY", 1, 1000);
  move->zoomMaxY = c.Float("zoomMaxY", move->zoomMinY, 1000);
  move->startZoomSpeed = c.Float("startZoomSpeed", 0, 1000);
  bm.camTargetTrans = rig;
  ctx.named["CamShake"] = rig;
  ctx.named["CamMove"] = camObj;

  // The zoom buttons are held, not clicked.
  Ref<CamMove> ref(move);
  auto bindHold = [&](const char* name, void (CamMove::*press)()) {
    SceneObject* o = ctx.Named(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return;
    b->onPress.push_back([ref, press] {
      if (ref) (ref.Get()->*press)();
    });
    b->onRelease.push_back([ref] {
      if (ref) ref->ZoomExit();
    });
  };
  bindHold("zoomInBtn", &CamMove::ZoomIn);
  bindHold("zoomOutBtn", &CamMove::ZoomOut);
}

}  // namespace

void AddBoardObjects(SceneContext& ctx) {
  Scene& scene = ctx.scene;
  ContentView board = ContentView::Section(ctx.content, "board");
  ContentView prices = ContentView::Section(ctx.content, "prices");
  int mapSize = board.Int("mapSize", 8, 1000);

  // Board surface: every pointer and camera ray lands on it.
  SceneObject* surface = scene.CreateObject("Board");
  surface->tag = board.String("boardTag");
  surface->transform.SetPosition(glm::vec3((mapSize - 1) * 0.5f, 0, (mapSize - 1) * 0.5f));
  surface->AddComponent<PlaneCollider>()->size = glm::vec2(mapSize * 3);

  // Pooled pieces of the board.
  ctx.templates["Ground"] = GroundTemplate(board.At("ground"));
  ContentView effects = board.At("effects");
  for (const char* tag : {"BuildTBEffect", "BuildWEffect"}) ctx.templates[tag] = EffectTemplate(tag, effects.At(tag));

  ContentView p = board.At("preview");
  PreviewLooks looks{p.Float("preHeight", 0, 5), p.Float("rotSpeed", 0, 10000), p.Float("colliderHeight", 0.01f, 5),
                     p.String("plateModel"), p.String("turretModel")};
  std::vector<RoadLook> roadLooks = ReadRoads(ContentView::Section(ctx.content, "roads"));
  std::vector<BuildingSpec> buildingSpecs;
  std::vector<TemplateRef> buildings = ReadBuildings(ContentView::Section(ctx.content, "buildings"), buildingSpecs);

  // The catalogue comes first: the board deals its first hand from it.
  SceneObject* mptObj = scene.CreateObject("MakePreType");
  auto* mpt = mptObj->AddComponent<MakePreType>();
  ReadCatalogue(ContentView::Section(ctx.content, "catalogue"), roadLooks, buildingSpecs, TurretModels(ctx.content),
                looks, *mpt);
  mpt->buyCost = prices.IntArray("buyCost");
  ctx.named["MakePreType"] = mptObj;

  SceneObject* bmObj = scene.CreateObject("BuildManager");
  auto* bm = bmObj->AddComponent<BuildManager>();
  bm->mapSize = mapSize;
  bm->boardTag = surface->tag;
  for (int s = 0; s < 8; ++s) bm->roads.push_back(RoadTemplate(s, roadLooks[s]));
  bm->buildings = buildings;
  // bm->towels is filled by the wave objects, which own the turret templates.
  ContentView badges = board.At("badges");
  bm->roadSprite = badges.String("roadSprite");
  bm->b_TypeSprite = badges.StringArray("b_TypeSprite");
  bm->t_TypeSprite = badges.StringArray("t_TypeSprite");
  if (bm->b_TypeSprite.size() != 9 || bm->t_TypeSprite.size() != 4)
    badges.Fail("expected nine building badges and four turret badges");
  bm->lodPrice.clear();
  bm->lodCostChange.clear();
  for (const ContentView& level : prices.Array("levels")) {
    bm->lodPrice.push_back(level.Int("price", 0, 1000));
    bm->lodCostChange.push_back(level.Bool("costChange"));
  }
  if (bm->lodPrice.empty()) prices.At("levels").Fail("at least one level is needed");
  ctx.named["BuildManager"] = bmObj;

  SceneObject* before = scene.CreateObject("beforeStartObj");
  before->transform.SetPosition(glm::vec3(mapSize / 2, 0, mapSize / 2));
  before->AddComponent<MeshRenderer>()->model = board.String("beforeStartModel");
  bm->beforeStartObj = before;

  SceneObject* buildPanel = ctx.Named("buildCanvas");
  SceneObject* movePanel = ctx.Named("moveCanvas");
  if (!buildPanel || !movePanel) throw std::runtime_error("content/ui.json: /mainGame: the board needs \"buildCanvas\" and \"moveCanvas\"");
  BuildHand(scene, buildPanel, board, *bm);
  BuildPlacementControls(scene, movePanel, board.At("ui"), *bm);
  if (SceneObject* bar = ctx.Named("loadingBarImg")) bm->loadingBarImg = bar->GetComponent<Image>();

  BuildCamera(ctx, board, *bm);
}
