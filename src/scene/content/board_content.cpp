/*
 * Turns the board, roads, buildings, catalogue and prices sections into checked values, stopping
 * at the first entry that breaks a rule. The constructor takes the views that are later filled by
 * name, then runs the section parsers in sequence. Catalogue pieces point by index into the roads
 * and buildings and borrow the board's fallback turret model, so ParseCatalogue has to run after
 * the parsers of those three. Where a read discards its result, the call is made for its range or
 * type check, and the value itself stays in the view.
 */
#include "scene/content/board_content.h"

#include <cstdlib>

#include "buildings/building.h"
#include "scene/content/content_fill.h"

namespace {

BoardContent::WaterSurface ParseWaterSurface(const ContentView& e) {
  BoardContent::WaterSurface w;
  w.size = e.Float("size", 0.01f, 10);
  w.gridSize = e.Int("gridSize", 1, 64);
  w.power = e.Float("power", 0, 10);
  w.height = e.Float("height", -10, 10);
  w.tint = e.Vec4("tint");
  return w;
}

// Absent optional keys leave the UiBox defaults in place. Text colour and font size are looked at
// only when there is text, and the text area falls back to the whole box: a size of 80 by 20
// without textSize gives a textSize of 80 by 20.
BoardContent::UiBox ParseUiBox(const ContentView& e) {
  BoardContent::UiBox b;
  b.size = e.Vec2("size");
  if (e.Has("pos")) b.pos = e.Vec2("pos");
  b.sprite = e.StringOr("sprite", "");
  if (e.Has("color")) b.color = e.Vec4("color");
  if (e.Has("text")) {
    b.text = e.String("text");
    if (e.Has("textColor")) b.textColor = e.Vec4("textColor");
    if (e.Has("fontSize")) b.fontSize = e.Float("fontSize");
  }
  b.textSize = e.Has("textSize") ? e.Vec2("textSize") : b.size;
  if (e.Has("textPos")) b.textPos = e.Vec2("textPos");
  b.leftAligned = e.StringOr("align", "") == "left";
  return b;
}

// The look of each turret for its preview pieces, where the turret list
// names one; the turret templates themselves belong to the wave objects.
std::vector<std::string> TurretModels(const nlohmann::json& content) {
  std::vector<std::string> out;
  if (!content.contains("turrets") || !content["turrets"].contains("turrets")) return out;
  // An entry without a usable baseModel still adds an empty string, so position in the result
  // equals position in the turret list. ParseCatalogue depends on that when it indexes by turret
  // number.
  for (const nlohmann::json& t : content["turrets"]["turrets"])
    out.push_back(t.contains("baseModel") && t["baseModel"].is_string() ? t["baseModel"].get<std::string>() : "");
  return out;
}

// The numbers a building entry may set, each with its range, so no count,
// rate or amount reaches the game's arithmetic out of range.
void CheckBuildingRanges(const ContentView& e) {
  struct IntRange {
    const char* key;
    int min, max;
  };
  // Only keys that are present get checked, since an absent one keeps the default of Building. The
  // returned numbers are dropped here; the entry's JSON carries them onward.
  for (const IntRange& r : {IntRange{"maxIncValue", 0, 100}, {"goldIncValue", 0, 100000}, {"startGetRate", 0, 100},
                            {"perWaterRate", 0, 100}, {"addMaxGold", 0, 100000}, {"addMaxMineral", 0, 100000},
                            {"addMaxGas", 0, 100000}, {"startGetHpRate", 0, 100}, {"perRoadRate", 0, 100}})
    if (e.Has(r.key)) e.Int(r.key, r.min, r.max);
  for (const char* rate : {"incFireRate", "incLabRate"})
    if (e.Has(rate)) e.Float(rate, 0, 10);
}

}  // namespace

BoardContent BoardContent::Parse(const nlohmann::json& content) { return BoardContent(content); }

BoardContent::BoardContent(const nlohmann::json& content)
    : camera(ContentView::Section(content, "board").At("camera")),
      shake(ContentView::Section(content, "board").At("shake")),
      hand(ContentView::Section(content, "board").At("hand")),
      badges(ContentView::Section(content, "board").At("badges")),
      catalogueValues(ContentView::Section(content, "catalogue")) {
  ContentView board = ContentView::Section(content, "board");
  mapSize = board.Int("mapSize", 8, 1000);
  ParseBoard(board);
  ParseRoads(ContentView::Section(content, "roads"));
  ParseBuildings(ContentView::Section(content, "buildings"));
  ParseCatalogue(catalogueValues, TurretModels(content));
  ParsePrices(ContentView::Section(content, "prices"));
}

void BoardContent::ParseBoard(const ContentView& board) {
  boardTag = board.String("boardTag");
  ContentView g = board.At("ground");
  ground = {g.String("model"), g.String("specialModel"), g.String("rimModel"), g.String("specialRimModel"),
            g.StringArray("dusts"), g.StringArray("specialDusts")};
  if (ground.dusts.empty() || ground.specialDusts.empty()) g.Fail("each dust list needs at least one model");
  ContentView fx = board.At("effects");
  for (const char* tag : {"BuildTBEffect", "BuildWEffect"}) {
    ContentView e = fx.At(tag);
    effects.push_back({tag, e.String("model"), e.Float("existTime", 0.01f, 60)});
  }
  ContentView p = board.At("preview");
  // Values are matched to PreviewLooks by position, so the three floats must follow its
  // declaration order; a swap would still compile. The mark models are assigned by name
  // afterwards.
  preview = {p.Float("preHeight", 0, 5), p.Float("rotSpeed", 0, 10000), p.Float("colliderHeight", 0.01f, 5),
             p.String("plateModel"), p.String("turretModel")};
  ContentView marks = p.At("marks");
  preview.joinModel = marks.String("join");
  preview.blockedModel = marks.String("blocked");
  preview.rangeModel = marks.String("range");
  preview.rangeRoadModel = marks.String("rangeRoad");
  preview.markHeight = marks.Float("height", 0, 5);

  // Checked here, filled by name into the camera rig, the hand and the board controller.
  cameraPosition = camera.Vec3("position");
  cameraLookAt = camera.Vec3("lookAt");
  camera.Float("fieldOfView", 10, 120);
  camera.Bool("fog");
  camera.Vec4("backgroundColor");
  for (const char* speed : {"maxMoveSpeed", "moveSpeed", "brakeSpeed", "startZoomSpeed"}) camera.Float(speed, 0, 1000);
  // The inner call checks zoomMinY and its result becomes the lower bound for zoomMaxY: with
  // zoomMinY 5, zoomMaxY must lie from 5 to 1000, so the zoom range can't be inverted.
  camera.Float("zoomMaxY", camera.Float("zoomMinY", 1, 1000), 1000);
  shake.Int("shakeCount", 1, 100);
  handButtons = hand.Int("buttons", 1, 8);
  hand.String("lockSprite");
  hand.String("unlockSprite");
  badges.String("roadSprite");
  if (badges.StringArray("b_TypeSprite").size() != 9 || badges.StringArray("t_TypeSprite").size() != 4)
    badges.Fail("expected nine building badges and four turret badges");
  beforeStartModel = board.String("beforeStartModel");

  ContentView u = board.At("ui");
  ContentView slot = u.At("handButton");
  handSlot = {slot.Vec2("first"), slot.Vec2("step"), slot.Vec2("size"), std::nullopt};
  if (slot.Has("color")) handSlot.color = slot.Vec4("color");
  for (const char* name : {"typeImg", "lockImg", "lockBtn", "rerollBtn", "bcbcBtn", "rotMinusBtn", "rotPlusBtn",
                           "fixRoadBtn", "fixBlockedImg", "cancelPreRoadBtn", "mObj", "gObj"})
    ui[name] = ParseUiBox(u.At(name));
  for (const char* name : {"rerollCostText", "bcbcCostText"}) {
    u.At(name).Vec2("pos");  // a cost text is always placed
    ui[name] = ParseUiBox(u.At(name));
  }
}

void BoardContent::ParseRoads(const ContentView& doc) {
  std::vector<ContentView> list = doc.Array("roads");
  // An exact count makes the position in the list the shape number, and lets ParseCatalogue index
  // roads with 1 to 7 without a further check.
  if (list.size() != 8) doc.At("roads").Fail("expected the eight road shapes 0 to 7, found " + std::to_string(list.size()));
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
    // Works in both directions: entry 7 without water fails, and so does entry 3 with it. The
    // surface is therefore read for shape 7 alone.
    if (look.water != (s == 7)) r.Fail(s == 7 ? "shape 7 must be the water tile" : "only shape 7 is water");
    if (look.water) look.surface = ParseWaterSurface(r.At("surface"));
    roads.push_back(look);
  }
}

void BoardContent::ParseBuildings(const ContentView& doc) {
  ContentView p = doc.At("popup");
  popup = {p.StringArray("sprites"), p.Float("existTime", 0.01f, 30), p.Float("moveSpeed"), p.Float("size", 0.01f, 10)};
  for (const ContentView& e : doc.Array("buildings")) {
    if (e.Has("buildingIndex") || e.Has("getRate") || e.Has("getHpRate"))
      e.Fail("buildingIndex, getRate and getHpRate are set by the game, not authored");
    ::Building proto;  // checks the entry's values once, at load
    ContentFill::Apply(proto, e, {"name", "model", "badge"});
    e.String("badge");  // the building panel's type icon
    CheckBuildingRanges(e);
    // groundExp comes from the filled proto rather than from the entry, so the default of Building
    // applies when the key is absent. File and path are stored beside the raw JSON to keep track
    // of where it came from.
    buildings.push_back({e.String("name"), e.String("model"), proto.groundExp, e.Json(), e.File(), e.Path()});
  }
}

void BoardContent::ParseCatalogue(const ContentView& doc, const std::vector<std::string>& turretModels) {
  // Checked here, filled by name into MakePreType.
  doc.Int("baseProvideCount", 0, 51);
  doc.Int("allTypeLength", 0, 51);
  doc.Int("groundExpNum", 0, 100);
  doc.Int("supplyMultipleNum", 0, 100);
  std::string prefix = doc.String("iconPrefix");
  int icons = doc.Int("iconCount", 244, 10000);
  // Names run from 0 to icons - 1: a prefix "icon_" with 244 icons ends at "icon_243".
  for (int i = 0; i < icons; ++i) objSprite.push_back(prefix + std::to_string(i));
  for (const auto& [listName, variants] : doc.At("lists").Members()) {
    std::vector<Preview>& list = catalogue[listName];
    std::vector<ContentView> vs = variants.AsArray();
    if (vs.empty()) variants.Fail("a catalogue list needs at least one variant");
    for (const ContentView& v : vs) {
      std::vector<ContentView> ps = v.Array("pieces");
      if (ps.empty() || ps.size() > 2) v.At("pieces").Fail("a preview has one or two pieces");
      Preview variant;
      if (ps.size() == 2) {
        variant.offset = v.IVec2("offset", -1, 1);
        // The absolute values must add up to 1, which leaves the four direct neighbours: (0, -1)
        // passes, while (1, 1) sums to 2 and (0, 0) to 0, and both fail. A single piece skips this
        // and keeps offset (0, 0).
        if (std::abs(variant.offset.x) + std::abs(variant.offset.y) != 1)
          v.At("offset").Fail("the second piece must stand beside the first");
      }
      for (const ContentView& p : ps) {
        if (p.Has("road")) {
          // Shape 0 is refused here although it exists in roads. The second number in each Piece
          // is its objectType: 0 for a road, 1 for a turret, 2 for a building.
          int s = p.Int("road", 1, 7);
          variant.pieces.push_back({s, 0, false, roads[s].model, roads[s].specialModel});
        } else if (p.Has("building")) {
          // The upper bound follows the parsed list, so five buildings allow 0 to 4 and the
          // lookups below stay in range.
          int b = p.Int("building", 0, static_cast<int>(buildings.size()) - 1);
          variant.pieces.push_back({b, 2, buildings[b].groundExp, buildings[b].model, buildings[b].model});
        } else {
          int t = p.Int("turret", 0, 1000);
          // A turret number past the end of the list is accepted and takes the shared preview
          // model, as does one whose entry is empty. With three known turrets, number 5 falls
          // back. The size test has to come first to keep the index in range.
          bool own = t < static_cast<int>(turretModels.size()) && !turretModels[t].empty();
          std::string model = own ? turretModels[t] : preview.turretModel;
          variant.pieces.push_back({t, 1, false, model, model});
        }
      }
      list.push_back(variant);
    }
  }
}

void BoardContent::ParsePrices(const ContentView& doc) {
  buyCost = doc.IntArray("buyCost");
  for (const ContentView& level : doc.Array("levels")) {
    // Both lists get one element per level, so an index describes the same level in each.
    lodPrice.push_back(level.Int("price", 0, 1000));
    lodCostChange.push_back(level.Bool("costChange"));
  }
  if (lodPrice.empty()) doc.At("levels").Fail("at least one level is needed");
}
