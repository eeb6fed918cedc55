/*
 * Registers a scene whose builder fills it in two independent halves: BuildBoard places a camera,
 * a tiled board, water, a line and a sprite in world coordinates, and BuildUi hangs a tree of
 * rectangles under one canvas. The small helpers create an object or add a component and return
 * it, so callers can go on setting fields or hang children below it. Models and sprites are given
 * by name only, and the renderer looks them up when it draws.
 */
#include "platform/render/render_demo_scene.h"

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "platform/time.h"
#include "presentation/make_noise.h"
#include "presentation/turn_obj.h"
#include "presentation/water_plane_gen.h"

namespace {

SceneObject* Model(Scene& s, const char* name, const char* model, glm::vec3 at, float yaw = 0) {
  SceneObject* o = s.CreateObject(name);
  o->transform.SetPosition(at);
  o->transform.SetEulerAngles({0, yaw, 0});
  o->AddComponent<MeshRenderer>()->model = model;
  return o;
}

// Both anchors get the same value, so an element hangs from one point of its parent; `pos` is the
// offset from there and `size` its extent.
SceneObject* Ui(Scene& s, SceneObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  SceneObject* o = s.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

Image* Img(SceneObject* o, const char* sprite, glm::vec4 color) {
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  return img;
}

Text* Label(SceneObject* o, const char* text, float size, glm::vec4 color = glm::vec4(1)) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  return t;
}

void BuildBoard(Scene& s) {
  SceneObject* cam = s.CreateObject("Main Camera");
  cam->transform.SetPosition({50, 17, 38});
  // From height 17, tilted down by 52 degrees, the view meets the ground about 17 / tan 52 = 13
  // units ahead, near z 51, the middle of the board.
  cam->transform.SetEulerAngles({52, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.55f, 0.75f, 0.9f, 1};
  camera->fog = true;
  camera->fogStart = 20;
  camera->fogEnd = 40;
  // Fog in the background's colour lets far tiles fade into it without a visible edge.
  camera->fogColor = camera->backgroundColor;

  // 11 by 13 tiles, 143 objects that share one name and one model, which gives instancing
  // something to work on.
  for (int x = 45; x <= 55; ++x)
    for (int z = 45; z <= 57; ++z) Model(s, "Ground", "Ground", {x, 0, z});
  Model(s, "StartRoad", "StartRoad", {50, 0, 50});
  // Tiles z 51 to 55 join the start tile at 50 to the last one at 56, so the road has no gap.
  for (int z = 51; z <= 55; ++z) Model(s, "Road", "Road1", {50, 0, z});
  Model(s, "Road", "Road3", {50, 0, 56});
  Model(s, "Turret", "Turret0", {49, 0, 52});
  Model(s, "Turret", "Turret1", {51, 0, 54}, 30);
  Model(s, "Building", "Building0", {52, 0, 51});
  Model(s, "Enemy", "EnemyA", {50, 0.3f, 53.5f});
  // Alpha 0.55 makes this a see-through, green-tinted model among the solid ones.
  Model(s, "Preview", "Turret2", {48, 0, 55})->GetComponent<MeshRenderer>()->color = {0.3f, 1, 0.4f, 0.55f};
  // For a name the library lacks, ModelLibrary::Get returns the placeholder.
  Model(s, "Mystery", "NoSuchModel", {53, 0.5f, 55});
  Model(s, "Windmill", "Decoration0", {46, 0, 56})->AddComponent<TurnObj>();

  SceneObject* water = s.CreateObject("Water");
  water->transform.SetPosition({47, 0.05f, 50});
  water->transform.SetLocalScale({3, 0.1f, 3});
  // No mesh is assigned here; the filter's pointer is still null at this point, and the renderer's
  // colour below will tint the mesh once there is one.
  water->AddComponent<MeshFilter>();
  water->AddComponent<MeshRenderer>()->color = {0.25f, 0.6f, 0.95f, 0.85f};
  water->AddComponent<WaterPlaneGen>();

  auto* line = s.CreateObject("WayLine")->AddComponent<LineRenderer>();
  // Follows the road from z 50 to its end at 56, then turns towards x 53. Height 0.15 keeps it
  // above tiles placed at 0.
  line->points = {{50, 0.15f, 50}, {50, 0.15f, 56}, {53, 0.15f, 56}};
  line->color = {1, 0.9f, 0.3f, 0.9f};
  line->width = 0.12f;

  SceneObject* pop = s.CreateObject("GetResourse");
  // The same x and z as the building above, raised by 1.6 to float over it.
  pop->transform.SetPosition({52, 1.6f, 51});
  auto* sr = pop->AddComponent<SpriteRenderer>();
  sr->sprite = "gold";
  sr->size = {0.7f, 0.7f};
}

void BuildUi(Scene& s) {
  SceneObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  const glm::vec4 panel(0.1f, 0.13f, 0.2f, 0.82f);
  SceneObject* top = Ui(s, canvas, "topBar", {0.5f, 1}, {0, -80}, {1040, 130});
  Img(top, "panel", panel);
  const char* icons[] = {"gold", "mineral", "gas", "health", "supply"};
  const char* values[] = {"120", "35", "18", "20", "3/10"};
  for (int i = 0; i < 5; ++i) {
    // Steps of 200 put the icons at x 60, 260, 460, 660 and 860, with each value 90 to the right
    // of its icon. The icon's name serves as object name and sprite name alike.
    SceneObject* icon = Ui(s, top, icons[i], {0, 0.5f}, {60.0f + i * 200, 0}, {70, 70});
    Img(icon, icons[i], glm::vec4(1));
    Label(Ui(s, top, "value", {0, 0.5f}, {150.0f + i * 200, 0}, {110, 70}), values[i], 44)->alignment = TextAlign::Left;
  }
  SceneObject* title = Ui(s, canvas, "title", {0.5f, 0.5f}, {0, 420}, {900, 200});
  Label(title, "Tower Defence", 120, {1, 0.95f, 0.8f, 1});
  SceneObject* start = Ui(s, canvas, "gameStartBtn", {0.5f, 0}, {0, 260}, {560, 150});
  Img(start, "button", {0.25f, 0.7f, 0.35f, 1});
  Label(start, "Start Wave", 64);
  const char* side[] = {"zoom_in", "zoom_out", "pause", "sound_on"};
  for (int i = 0; i < 4; ++i) {
    // The offsets run 300, 140, -20, -180: buttons 130 high with 30 between them.
    SceneObject* b = Ui(s, canvas, side[i], {1, 0.5f}, {-90, 300.0f - i * 160}, {130, 130});
    Img(b, "circle", panel);
    Img(Ui(s, b, "icon", {0.5f, 0.5f}, {0, 0}, {80, 80}), side[i], glm::vec4(1));
  }
  SceneObject* hand = Ui(s, canvas, "hand", {0.5f, 0}, {0, 470}, {1000, 220});
  Img(hand, "panel", panel);
  // The "model:" prefix asks the renderer for a picture of a library model instead of a drawn
  // icon.
  const char* offers[] = {"model:Turret0", "model:Road1", "model:Building0", "model:Turret1"};
  for (int i = 0; i < 4; ++i) {
    SceneObject* b = Ui(s, hand, "roadAndTurretBtns", {0, 0.5f}, {130.0f + i * 245, 0}, {200, 190});
    Img(b, "button", {0.92f, 0.92f, 0.95f, 1});
    Img(Ui(s, b, "icon", {0.5f, 0.5f}, {0, 10}, {160, 160}), offers[i], glm::vec4(1));
  }
  SceneObject* cooldown = Ui(s, canvas, "cooldown", {0, 0.5f}, {110, 0}, {140, 140});
  Img(cooldown, "circle", {0, 0, 0, 0.4f});
  Image* ring = Img(Ui(s, cooldown, "fill", {0.5f, 0.5f}, {0, 0}, {140, 140}), "circle", {1, 0.8f, 0.2f, 0.9f});
  // The fill lies over a dark circle of the same size, so the part left out at 0.65 shows the dark
  // one.
  ring->fillMethod = FillMethod::Radial360;
  ring->fillAmount = 0.65f;
  Image* hp = Img(Ui(s, canvas, "hpBar", {0.5f, 1}, {0, -190}, {700, 30}), "", {0.9f, 0.25f, 0.25f, 1});
  hp->fillAmount = 0.7f;
}

}  // namespace

void RegisterRenderDemoScene(Engine& engine) {
  // Nothing is created at registration; the objects appear when the engine runs this builder on a
  // scene.
  engine.RegisterScene("RenderDemo", [](Scene& s) {
    BuildBoard(s);
    BuildUi(s);
  });
}
