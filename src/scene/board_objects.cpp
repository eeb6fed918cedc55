// The board's part of "MainGame": the board surface, the catalogue, the
// board controller with its templates, the build hand and placement
// controls, and the camera rig, built from BoardContent (content/board.json,
// roads.json, buildings.json, catalogue.json and prices.json). Authored
// values named after a component's fields are filled into it by name, and
// the controls reach their holders through the field wiring.
#include <sstream>
#include <stdexcept>

#include "board/build_btn.h"
#include "board/build_manager.h"
#include "board/ground.h"
#include "board/make_pre_type.h"
#include "board/offer_info.h"
#include "board/placement_marks.h"
#include "board/pre_road.h"
#include "board/pre_road_obj.h"
#include "board/road.h"
#include "board/start_road.h"
#include "buildings/building.h"
#include "combat/spawn_effect.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_world.h"
#include "platform/plane_collider.h"
#include "platform/rect_transform.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "presentation/cam_move.h"
#include "presentation/cam_shake.h"
#include "presentation/get_resourse.h"
#include "presentation/water_plane_gen.h"
#include "scene/content/board_content.h"
#include "scene/content/content_fill.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"

namespace {

using UiBox = BoardContent::UiBox;

// ---------------------------------------------------------------- helpers

SceneObject* Visual(SceneObject& parent, const std::string& name, const std::string& model, bool active) {
  // Callers that add several looks to one object pass false for each, so none of them shows until
  // a component switches one on.
  SceneObject* o = parent.GetScene().CreateObject(name, &parent);
  o->AddComponent<MeshRenderer>()->model = model;
  o->SetActive(active);
  return o;
}

// A UI element placed by its entry in board.json's "ui" section.
SceneObject* UiElement(Scene& scene, SceneObject* parent, const std::string& name, const UiBox& e) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = e.size;
  rt->anchoredPosition = e.pos;
  auto* img = o->AddComponent<Image>();
  img->sprite = e.sprite;
  // Colour, text, text colour and font size are optional in the content. Whatever is left out
  // keeps the component's own default, and an entry without a text gets no Text component at all.
  if (e.color) img->color = *e.color;
  if (e.text) {
    auto* t = o->AddComponent<Text>();
    t->text = *e.text;
    if (e.textColor) t->color = *e.textColor;
    if (e.fontSize) t->fontSize = *e.fontSize;
  }
  return o;
}

Button* UiButton(Scene& scene, SceneObject* parent, const std::string& name, const UiBox& e,
                 std::function<void()> onClick) {
  auto* b = UiElement(scene, parent, name, e)->AddComponent<Button>();
  b->AddListener(std::move(onClick));
  return b;
}

// Takes just the size and position from its entry and adds no image. The text stays empty here;
// AddBoardObjects has the costs written once the board controller is wired to these objects.
Text* UiText(Scene& scene, SceneObject* parent, const std::string& name, const UiBox& e) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = e.size;
  rt->anchoredPosition = e.pos;
  return o->AddComponent<Text>();
}

// Calls a BuildManager operation if the controller still exists.
std::function<void()> OnBoard(void (BuildManager::*op)()) {
  // The controller is looked up at each click instead of being captured, so a button that outlives
  // it does nothing. It fits operations without arguments, such as RotPlus.
  return [op] {
    if (BuildManager::Inst) (BuildManager::Inst->*op)();
  };
}

// ---------------------------------------------------------------- templates

TemplateRef GroundTemplate(const BoardContent::Ground& g) {
  // The builder captures a copy of the content. The parsed BoardContent is a local of
  // AddBoardObjects, so a reference to it would dangle if the template were built after that
  // function returns. The other templates copy their values for the same reason.
  return MakeTemplate("Ground", [g](SceneObject& root) {
    auto* ground = root.AddComponent<Ground>();
    ground->normalGroundObj = Visual(root, "normalGroundObj", g.model, false);
    ground->specialGroundObj = Visual(root, "specialGroundObj", g.specialModel, false);
    ground->side_Empty = Visual(root, "side_Empty", g.rimModel, false);
    ground->special_Side_Empty = Visual(root, "special_Side_Empty", g.specialRimModel, false);
    // The number of dust pieces comes from the content, and the two lists may differ in length.
    // Each piece is named after its field and its index.
    for (size_t i = 0; i < g.dusts.size(); ++i)
      ground->dusts.push_back(Visual(root, "dusts" + std::to_string(i), g.dusts[i], false));
    for (size_t i = 0; i < g.specialDusts.size(); ++i)
      ground->specialModeDusts.push_back(Visual(root, "specialModeDusts" + std::to_string(i), g.specialDusts[i], false));
  });
}

TemplateRef EffectTemplate(const BoardContent::Effect& e) {
  return MakeTemplate(e.tag, [e](SceneObject& root) {
    root.AddComponent<MeshRenderer>()->model = e.model;
    root.AddComponent<SpawnEffect>()->existTime = e.existTime;
  });
}

// Shape 0 is the start road, 1 to 6 are roads with a normal and a special look, and any other
// shape is a plain tile that may carry water. Each kind gets its own set of components below, but
// all have a Road with the shape as its index.
TemplateRef RoadTemplate(int shape, const BoardContent::RoadLook& look) {
  return MakeTemplate(shape == 0 ? "StartRoad" : "Road" + std::to_string(shape), [=](SceneObject& root) {
    auto* road = root.AddComponent<Road>();
    road->roadIndex = shape;
    road->isWater = look.water;
    road->isRoad = shape >= 1 && shape <= 6;
    // The start road shows its base model at once. Its level pieces, normal and special, are extra
    // children that start hidden.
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
      // These tiles have a single look, so the model sits on the root itself and nothing has to be
      // switched on. A water tile also gets the moving surface as a child.
      root.AddComponent<MeshRenderer>()->model = look.model;
      if (look.water) {
        const BoardContent::WaterSurface& w = look.surface;
        WaterPlaneGen::AddSurface(root, w.size, w.gridSize, w.power, w.tint, w.height);
      }
    }
  });
}

TemplateRef PopupTemplate(const BoardContent::Popup& p) {
  return MakeTemplate("GetResourse", [p](SceneObject& root) {
    auto* sr = root.AddComponent<SpriteRenderer>();
    // One number gives both sides, so the popup is square.
    sr->size = glm::vec2(p.size);
    auto* g = root.AddComponent<GetResourse>();
    g->sr = sr;
    g->res = p.sprites;
    g->existTime = p.existTime;
    g->moveSpeed = p.moveSpeed;
  });
}

std::vector<TemplateRef> BuildingTemplates(const BoardContent& board) {
  // One popup template is made up front and shared by every building, rather than one for each
  // kind.
  TemplateRef popup = PopupTemplate(board.popup);
  std::vector<TemplateRef> out;
  for (size_t i = 0; i < board.buildings.size(); ++i) {
    const BoardContent::Building& spec = board.buildings[i];
    // A building's position in the content becomes its roadIndex, so reordering the buildings
    // changes the index each one gets. The names in texts.json follow the same order.
    int index = static_cast<int>(i);
    out.push_back(MakeTemplate(spec.name, [spec, index, popup](SceneObject& root) {
      root.AddComponent<Road>()->roadIndex = index;
      root.AddComponent<MeshRenderer>()->model = spec.model;
      auto* b = root.AddComponent<Building>();
      ContentFill::Apply(*b, ContentView(spec.values, spec.file, spec.path), {"name", "model", "badge"});
      // The two working rates begin at the authored starting rates. This has to come after the
      // fill, or they would copy the class defaults instead.
      b->getRate = b->startGetRate;
      b->getHpRate = b->startGetHpRate;
      b->getTemplate = popup;
    }));
  }
  return out;
}

// Builds the see-through piece the player moves before placing it. It has one cell at the origin
// and possibly a second at the offset, with a plate and a collider on the root. PreRoadObj on the
// root keeps the list of pieces, and each piece has a PreRoad that says what it stands for.
TemplateRef PreviewTemplate(const std::string& name, const BoardContent::Preview& preview,
                            const BoardContent::PreviewLooks& looks) {
  return MakeTemplate(name, [=](SceneObject& root) {
    glm::ivec2 offset = preview.offset;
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
    // The box grows by the offset and its centre moves half way along it. An offset of (1, 0)
    // gives a box 2 wide in x centred at 0.5, which covers -0.5 to 1.5. A negative offset works
    // too, as the size uses the absolute value while the centre keeps the sign.
    box->size = glm::vec3(1 + std::abs(offset.x), looks.colliderHeight, 1 + std::abs(offset.y));
    box->center = glm::vec3(offset.x * 0.5f, 0, offset.y * 0.5f);
    for (size_t i = 0; i < preview.pieces.size(); ++i) {
      const BoardContent::Piece& p = preview.pieces[i];
      SceneObject* obj = root.GetScene().CreateObject("roads" + std::to_string(i), &root);
      // The first piece stays at the origin. Any later one goes to the offset cell, which the
      // collider above already covers.
      if (i > 0) obj->transform.SetLocalPosition(glm::vec3(offset.x, 0, offset.y));
      auto* piece = obj->AddComponent<PreRoad>();
      piece->roadIndex = p.roadIndex;
      piece->objectType = p.objectType;
      piece->groundExp = p.groundExp;
      const glm::vec4 seeThrough(1, 1, 1, 0.6f);
      // Pieces of type 0 have two looks, both hidden at first and handed to the PreRoad. The other
      // types have one model, placed on the piece itself and visible from the start.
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

// Each named list of the catalogue becomes a list of preview templates, in content order. The
// template name is the list name and the variant number, so the first variant of a list ends in
// "_0".
void FillCatalogue(const BoardContent& board, MakePreType& mpt) {
  ContentFill::Apply(mpt, board.catalogueValues, {"iconPrefix", "iconCount", "lists"});
  mpt.objSprite = board.objSprite;
  mpt.buyCost = board.buyCost;
  for (const auto& [listName, variants] : board.catalogue) {
    std::vector<TemplateRef>& list = mpt.typeLists[listName];
    for (size_t k = 0; k < variants.size(); ++k)
      list.push_back(PreviewTemplate(listName + "_" + std::to_string(k), variants[k], board.preview));
  }
}

// ---------------------------------------------------------------- offer card

// A component's numbers by field name, as a text would show them.
class NumberFields : public FieldVisitor {
 public:
  // Just int and float fields are collected here, so a mark for any other kind of field finds no
  // value and stays in the text as written.
  std::map<std::string, std::string> values;
  void Field(const char* name, int& v) override { values[name] = std::to_string(v); }
  void Field(const char* name, float& v) override {
    // A stream drops needless zeros: 1.5 comes out as "1.5", where std::to_string would give
    // "1.500000".
    std::ostringstream out;
    out << v;
    values[name] = out.str();
  }
};

// Replaces each mark in braces by the value of that name: "+{x} gold" with x at 5 becomes "+5
// gold". The search goes on behind the inserted value, so it is not scanned again for the same
// mark and the loop ends.
std::string FillFields(std::string s, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values) {
    const std::string mark = "{" + key + "}";
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + value.size()))
      s.replace(at, mark.size(), value);
  }
  return s;
}

// What a building does, from its kind's line in texts.json with its own numbers.
std::string BuildingInfo(Building& b, const ContentView& lines) {
  // Pairs each line's key in texts.json with the building's own flag. The order here is the order
  // of the sentences when several flags are set. A building with none set gets an empty text.
  const std::pair<const char*, bool> kinds[] = {
      {"groundExp", b.groundExp}, {"supply", b.supply},   {"armory", b.armory},
      {"lab", b.lab},             {"goldInc", b.goldInc}, {"randResourse", b.randResourse},
      {"blackMarket", b.blackMarket}, {"storage", b.storage}, {"hospital", b.hospital}};
  NumberFields numbers;
  b.VisitFields(numbers);
  std::string out;
  for (auto [kind, on] : kinds)
    if (on) out += (out.empty() ? "" : " ") + FillFields(lines.String(kind), numbers.values);
  return out;
}

// Sets up the card that explains an offer and links the hand's buttons to it. It has to run after
// the hand is built and the controller is wired, because it goes through bm.roadAndTurretBtns at
// the end.
void BuildOfferInfo(SceneContext& ctx, const BoardContent& board, BuildManager& bm) {
  SceneObject* card = ctx.Named("offerInfoCard");
  if (!card) return;  // scenes without the card keep plain offers
  ContentView texts = ContentView::Section(ctx.content, "texts").At("offers");
  auto* info = card->AddComponent<OfferInfo>();
  FieldWiring(ctx.scene, "content/ui.json: /mainGame").Wire(*info, {{card}, {}});
  info->handPanel = ctx.Named("buildCanvas");
  info->longPressSeconds = texts.Float("longPressSeconds", 0.1f, 5);
  info->roadName = texts.At("road").String("name");
  info->roadInfo = texts.At("road").String("info");
  info->waterName = texts.At("water").String("name");
  info->waterInfo = texts.At("water").String("info");
  info->buildCostLine = texts.String("buildCost");
  info->supplyCostLine = texts.String("supplyCost");
  info->buildingNames = texts.StringArray("buildingNames");
  // Names are matched to buildings by position, so a missing one would shift or leave out the
  // names after it. The build stops here with the expected number instead.
  if (info->buildingNames.size() != board.buildings.size())
    texts.At("buildingNames").Fail("needs one name per building of buildings.json (" +
                                   std::to_string(board.buildings.size()) + ")");
  for (const BoardContent::Building& spec : board.buildings) {
    // A temporary Building outside the scene is filled from the same content as the template. The
    // card's numbers therefore come from the values the game uses and need no second copy in the
    // texts.
    Building b;
    ContentFill::Apply(b, ContentView(spec.values, spec.file, spec.path), {"name", "model", "badge"});
    info->buildingInfos.push_back(BuildingInfo(b, texts.At("buildings")));
  }
  for (const auto& [listName, variants] : board.catalogue) {
    std::vector<glm::ivec2>& pieces = info->listPieces[listName];
    // The first variant stands for the whole list, so a list must have at least one. Each entry
    // keeps the object type in x and the road index in y.
    for (const BoardContent::Piece& p : variants.front().pieces) pieces.emplace_back(p.objectType, p.roadIndex);
  }
  if (SceneObject* close = ctx.Named("offerInfoCloseBtn"))
    if (Button* b = close->GetComponent<Button>()) {
      Ref<OfferInfo> ref(info);
      b->AddListener([ref] {
        if (ref) ref->CloseBtn();
      });
    }
  // Empty references and buttons without a BuildBtn are passed over; the rest learn which card to
  // open.
  for (const Ref<Button>& r : bm.roadAndTurretBtns)
    if (BuildBtn* btn = r ? r->gameObject()->GetComponent<BuildBtn>() : nullptr) btn->offerInfo = info;
}

// ---------------------------------------------------------------- UI

void BuildHand(Scene& scene, SceneObject* panel, const BoardContent& board, BuildManager& bm) {
  // Makes the row of offer buttons, then the reroll and build count buttons with their cost texts.
  // The object names match fields of BuildBtn and BuildManager, which is how the wiring finds them
  // later.
  const auto& ui = board.ui;
  const BoardContent::HandSlot& slot = board.handSlot;
  for (int i = 0; i < board.handButtons; ++i) {
    SceneObject* obj = scene.CreateObject("roadAndTurretBtns" + std::to_string(i), panel);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->sizeDelta = slot.size;
    // Slots are evenly spaced from the first: with a step of (120, 0), slot 2 stands 240 to the
    // right of slot 0.
    rt->anchoredPosition = slot.first + slot.step * static_cast<float>(i);
    auto* icon = obj->AddComponent<Image>();
    if (slot.color) icon->color = *slot.color;
    auto* button = obj->AddComponent<Button>();
    auto* btn = obj->AddComponent<BuildBtn>();
    btn->btnIndex = i;
    btn->thisImg = icon;
    UiElement(scene, obj, "typeImg", ui.at("typeImg"));
    UiElement(scene, obj, "lockImg", ui.at("lockImg"))->SetActive(false);
    Ref<BuildBtn> ref(btn);
    UiButton(scene, obj, "lockBtnImg", ui.at("lockBtn"), [ref] {
      if (ref) ref->HoldBtn();
    });
    // The child images must exist by now, since the wiring looks for them by name.
    FieldWiring(scene, "content/board.json: /ui").Wire(*btn);
    ContentFill::Apply(*btn, board.hand, {"buttons"});
    // Needs both steps above: the wiring sets lockBtnImg, and the fill has to come first for an
    // authored lockSprite to be the one shown.
    btn->lockBtnImg->sprite = btn->lockSprite;
    // Letting go after a long press also counts as a click. TakeLongPress reports that case, so
    // the same press does not pick the offer as well.
    button->AddListener([ref] {
      if (ref && !ref->TakeLongPress()) ref->ButtonInput();
    });
    button->onPress.push_back([ref] {
      if (ref) ref->PressStart();
    });
    button->onRelease.push_back([ref] {
      if (ref) ref->PressEnd();
    });
  }
  // This one is written out because RerollBtn takes an argument, which OnBoard cannot pass.
  UiButton(scene, panel, "rerollBtn", ui.at("rerollBtn"), [] {
    if (BuildManager::Inst) BuildManager::Inst->RerollBtn(true);
  });
  UiText(scene, panel, "rerollCostText", ui.at("rerollCostText"));
  UiButton(scene, panel, "bcbcBtn", ui.at("bcbcBtn"), OnBoard(&BuildManager::BuyCanBuildCount));
  UiText(scene, panel, "bcbcCostText", ui.at("bcbcCostText"));
}

// The marks of the placement on the board, and the Build button's look.
SceneObject* BuildPlacementMarks(Scene& scene, const BoardContent& board, SceneObject& fixBtn) {
  const BoardContent::PreviewLooks& looks = board.preview;
  SceneObject* root = scene.CreateObject("PlacementMarks");
  auto* marks = root->AddComponent<PlacementMarks>();
  marks->joinModel = looks.joinModel;
  marks->blockedModel = looks.blockedModel;
  marks->rangeModel = looks.rangeModel;
  marks->rangeRoadModel = looks.rangeRoadModel;
  marks->markHeight = looks.markHeight;
  // Four roads at most; the turret cells are counted in once the turrets are known.
  for (int r = 0; r < 4; ++r)
    marks->joinMarks.push_back(Visual(*root, "joinMarks" + std::to_string(r), looks.joinModel, false));
  marks->fixBtnImg = fixBtn.GetComponent<Image>();
  marks->fixBtnText = fixBtn.GetComponent<Text>();
  // The colours the button was built with are kept as its ready look, so they have to be read
  // before anything tints it. The text is optional, as the button has one only if its entry gives
  // it.
  if (marks->fixBtnImg) marks->fixReadyColor = marks->fixBtnImg->color;
  if (marks->fixBtnText) marks->textReadyColor = marks->fixBtnText->color;
  const UiBox& cross = board.ui.at("fixBlockedImg");
  SceneObject* blocked = UiElement(scene, &fixBtn, "fixBlockedImg", cross);
  // The cross lies on top of the button. Without this it would catch the pointer itself, and
  // presses would not reach the button below.
  blocked->GetComponent<Image>()->raycastTarget = false;
  blocked->SetActive(false);
  marks->fixBlockedImg = blocked;
  return root;
}

SceneObject* BuildPlacementControls(Scene& scene, SceneObject* panel, const BoardContent& board) {
  const auto& ui = board.ui;
  UiButton(scene, panel, "rotMinusBtn", ui.at("rotMinusBtn"), OnBoard(&BuildManager::RotMinus));
  UiButton(scene, panel, "rotPlusBtn", ui.at("rotPlusBtn"), OnBoard(&BuildManager::RotPlus));
  Button* fix = UiButton(scene, panel, "fixRoadBtn", ui.at("fixRoadBtn"), OnBoard(&BuildManager::FixRoad));
  // The marks take over the Build button's image and text, so they are made right after it. They
  // are returned to the caller, which registers them by name.
  SceneObject* marks = BuildPlacementMarks(scene, board, *fix->gameObject());
  UiButton(scene, panel, "cancelPreRoadBtn", ui.at("cancelPreRoadBtn"), OnBoard(&BuildManager::CancelPreRoad));
  // A cost display: a badge with its amount beside it.
  for (auto [name, textName] : {std::pair{"mObj", "needMText"}, {"gObj", "needGText"}}) {
    const UiBox& e = ui.at(name);
    SceneObject* o = UiElement(scene, panel, name, e);
    // The amount is a child of its badge, so hiding the badge hides both, and the text position
    // counts from the badge. Both displays start hidden.
    SceneObject* t = scene.CreateObject(textName, o);
    auto* rt = t->AddComponent<RectTransform>();
    rt->sizeDelta = e.textSize;
    rt->anchoredPosition = e.textPos;
    auto* text = t->AddComponent<Text>();
    if (e.leftAligned) text->alignment = TextAlign::Left;
    o->SetActive(false);
  }
  return marks;
}

// ---------------------------------------------------------------- camera

void BuildCamera(SceneContext& ctx, const BoardContent& board, BuildManager& bm) {
  SceneObject* rig = ctx.scene.CreateObject("CamShake");
  ContentFill::Apply(*rig->AddComponent<CamShake>(), board.shake);
  // The camera is a child of the shaking object, so whatever moves the rig carries the camera
  // along while the camera keeps its own local movement. The board controller is given the rig
  // below, not the camera.
  SceneObject* camObj = ctx.scene.CreateObject("CamMove", rig);
  auto* cam = camObj->AddComponent<Camera>();
  // One camera section sets the Camera and the CamMove on it.
  ContentFill fill(board.camera);
  cam->VisitFields(fill);
  // Far tiles fade into the background rather than into a pale haze.
  cam->fogColor = cam->backgroundColor;
  camObj->transform.SetPosition(board.cameraPosition);
  camObj->transform.LookAt(board.cameraLookAt);
  // Fog distances follow the camera's height, so this is read after the position is set. At a
  // height of 10 the fog runs from 13 to 24, which leaves the board straight below, 10 away,
  // clear.
  float y = camObj->transform.Position().y;
  cam->fogStart = y + 3;
  cam->fogEnd = y + 14;
  auto* move = camObj->AddComponent<CamMove>();
  move->VisitFields(fill);
  // Checked once both components have taken their values, since either one alone would leave the
  // other's keys unused. The two listed keys were applied to the transform above.
  fill.CheckAllUsed({"position", "lookAt"});
  bm.camTargetTrans = rig;
  ctx.named["CamShake"] = rig;
  ctx.named["CamMove"] = camObj;

  // The zoom buttons are held, not clicked.
  Ref<CamMove> ref(move);
  // Links a button's press to the given zoom method and its release to ZoomExit. A scene without
  // the button, or with an element that is not a button, is left as it is.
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

// Builds the whole board part in one pass. It expects the authored panels to be in the context
// already. Objects are created first, wired to the controller by name near the end, and the steps
// that read wired fields come last.
void AddBoardObjects(SceneContext& ctx) {
  Scene& scene = ctx.scene;
  BoardContent board = BoardContent::Parse(ctx.content);
  int mapSize = board.mapSize;

  // Pieces stand at whole coordinates: the physics grid puts its cell edges
  // halfway between them, so a piece or a one-cell check box lies in one
  // grid cell, not four.
  scene.GetEngine().Physics().SetGrid({2.0f, -0.5f});

  // Board surface: every pointer and camera ray lands on it.
  SceneObject* surface = scene.CreateObject("Board");
  // The controller gets this same tag below, so the surface and the controller's boardTag agree.
  surface->tag = board.boardTag;
  // Tiles stand at 0 to mapSize - 1, so the middle is half of the last index: a map of 9 is
  // centred on 4 and a map of 10 on 4.5. The collider is three map lengths on a side, so rays that
  // pass beyond the outer tiles still land.
  surface->transform.SetPosition(glm::vec3((mapSize - 1) * 0.5f, 0, (mapSize - 1) * 0.5f));
  surface->AddComponent<PlaneCollider>()->size = glm::vec2(mapSize * 3);

  // Pooled pieces of the board.
  ctx.templates["Ground"] = GroundTemplate(board.ground);
  for (const BoardContent::Effect& e : board.effects) ctx.templates[e.tag] = EffectTemplate(e);

  // The catalogue comes first: the board deals its first hand from it.
  SceneObject* mptObj = scene.CreateObject("MakePreType");
  FillCatalogue(board, *mptObj->AddComponent<MakePreType>());
  ctx.named["MakePreType"] = mptObj;

  SceneObject* bmObj = scene.CreateObject("BuildManager");
  auto* bm = bmObj->AddComponent<BuildManager>();
  bm->mapSize = mapSize;
  bm->boardTag = surface->tag;
  // The list position is the shape number that RoadTemplate also stores as roadIndex, so the
  // content must give eight looks in that order.
  for (int s = 0; s < 8; ++s) bm->roads.push_back(RoadTemplate(s, board.roads[s]));
  bm->buildings = BuildingTemplates(board);
  // bm->towels is filled by the wave objects, which own the turret templates.
  ContentFill::Apply(*bm, board.badges);
  bm->lodPrice = board.lodPrice;
  bm->lodCostChange = board.lodCostChange;
  ctx.named["BuildManager"] = bmObj;

  SceneObject* before = scene.CreateObject("beforeStartObj");
  // Whole number division keeps this on a tile: a map of 10 gives 5, not the 4.5 used for the
  // surface.
  before->transform.SetPosition(glm::vec3(mapSize / 2, 0, mapSize / 2));
  before->AddComponent<MeshRenderer>()->model = board.beforeStartModel;

  SceneObject* buildPanel = ctx.Named("buildCanvas");
  SceneObject* movePanel = ctx.Named("moveCanvas");
  // Checked before the hand and the controls are made, since those are created inside the two
  // panels.
  if (!buildPanel || !movePanel) throw std::runtime_error("content/ui.json: /mainGame: the board needs \"buildCanvas\" and \"moveCanvas\"");
  BuildHand(scene, buildPanel, board, *bm);
  ctx.named["PlacementMarks"] = BuildPlacementControls(scene, movePanel, board);
  BuildCamera(ctx, board, *bm);

  // The hand and placement controls live in their panels; the loading bar is
  // optional (core-only scenes have none).
  FieldWiring(scene, "content/ui.json: /mainGame")
      .Wire(*bm, {{buildPanel, movePanel, ctx.Named("loadingBarCanvas")}, {"loadingBarImg"}});
  // The cost texts are reached through the controller's own fields, which are empty until the
  // wiring above has run.
  bm->SetCostText(bm->rerollCostText.Get(), bm->rerollCost, false);
  bm->SetCostText(bm->bcbcCostText.Get(), bm->bcbcCost, false);
  BuildOfferInfo(ctx, board, *bm);
}
