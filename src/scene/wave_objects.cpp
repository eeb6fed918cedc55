// Waves, enemies and combat in "MainGame": the spawner with its markers,
// path lines and bar layer, the enemy, projectile and effect templates with
// their pools, the turret templates of the board, and the contents of the
// enemy, upgrade and turret panels. Every value comes from content/
// enemies.json, waves.json, effects.json, turrets.json and projectiles.json.
#include <stdexcept>
#include <string>

#include "board/build_manager.h"
#include "board/offer_info.h"
#include "board/placement_marks.h"
#include "board/road.h"
#include "combat/bullet.h"
#include "scene/content/combat_content.h"
#include "combat/hit_effect.h"
#include "combat/spawn_effect.h"
#include "combat/turret.h"
#include "combat/turret_canvas.h"
#include "combat/upgrade_canvas.h"
#include "core/game_manager.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "pools/just_return_to_pool.h"
#include "pools/object_pooler.h"
#include "presentation/get_resourse.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"
#include "waves/enemy_canvas.h"
#include "waves/enemy_move.h"
#include "waves/health_slider.h"
#include "waves/hp_bar.h"
#include "scene/content/wave_content.h"
#include "waves/wave_spawner.h"
#include "waves/way_line.h"

namespace {

using Spec = CombatContent::TurretSpec;
const glm::vec4 kLabel{0.85f, 0.9f, 1, 1};
const glm::vec4 kButton{0.18f, 0.32f, 0.52f, 1};

// Tries the shared name table first and then the scene itself, which also finds objects that were
// never entered in the table. It throws rather than return null, so callers can use the result
// directly.
SceneObject* NeedNamed(const SceneContext& ctx, const std::string& name) {
  SceneObject* o = ctx.Named(name);
  if (!o) o = ctx.scene.Find(name);
  if (!o) throw std::runtime_error("MainGame: no object named \"" + name + "\" for the wave objects");
  return o;
}

// The panels' texts and marks are named after the fields that hold them.
FieldWiring Wiring(const SceneContext& ctx) { return FieldWiring(ctx.scene, "MainGame: the wave objects"); }

// Makes an object with a mesh on it. Callers set position and scale on the result, and the tint is
// white unless they give one.
SceneObject* Model(Scene& scene, const std::string& name, SceneObject* parent, const std::string& model,
                   glm::vec4 tint = glm::vec4(1)) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->model = model;
  mr->color = tint;
  return o;
}

// ------------------------------------------------------------------- UI ----

SceneObject* Elem(Scene& scene, const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
                  glm::vec2 size) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  // Anchor and pivot are the same point, so pos runs from a point of the parent to the same point
  // of the element. With anchor (0, 1) and pos (40, -40), the element's top left corner lies 40
  // right of and 40 below the parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

// Images let taps through unless blocks is set; MakeButton sets it, so icons and marks don't get
// in the way of buttons.
Image* AddImage(SceneObject* o, const std::string& sprite, glm::vec4 color = glm::vec4(1), bool blocks = false) {
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = blocks;
  return img;
}

Text* AddText(SceneObject* o, const std::string& s, float size, TextAlign align = TextAlign::Center,
              glm::vec4 color = glm::vec4(1)) {
  auto* t = o->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  return t;
}

Text* Label(Scene& scene, const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
            glm::vec2 size, const std::string& s, float fontSize, TextAlign align = TextAlign::Center) {
  return AddText(Elem(scene, name, parent, anchor, pos, size), s, fontSize, align, kLabel);
}

Button* MakeButton(Scene& scene, const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, std::function<void(GameManager&)> action, Ref<GameManager> gm) {
  SceneObject* o = Elem(scene, name, parent, anchor, pos, size);
  AddImage(o, "", kButton, true);
  auto* b = o->AddComponent<Button>();
  // The listener holds a Ref to the GameManager and checks it at each press, so a press does
  // nothing when the Ref gives null.
  b->AddListener([gm, action] {
    if (GameManager* g = gm.Get()) action(*g);
  });
  return b;
}

// -------------------------------------------------------------- enemies ----

TemplateRef EnemyTemplate(const WaveContent::EnemyKind& k) {
  // The kind is captured by value: the parsed content is a local of AddWaveObjects, while the
  // template may be built from after that call has returned.
  return MakeTemplate("Enemy" + std::string(1, k.letter), [k](SceneObject& root) {
    Scene& scene = root.GetScene();
    root.tag = "Enemy";
    auto* col = root.AddComponent<BoxCollider>();
    col->size = glm::vec3(k.size);
    // Puts the bottom of the box at -objHeight, level with the models below. With size 0.5 and
    // objHeight 0.2 the centre is at 0.05 and the box runs from -0.2 to 0.3.
    col->center = glm::vec3(0, k.size * 0.5f - k.objHeight, 0);
    SceneObject* normal = Model(scene, "normalRoundObj", &root, k.model);
    SceneObject* special = Model(scene, "specialRoundObj", &root, k.specialModel);
    for (SceneObject* v : {normal, special}) {
      // Scale 1 stands for an enemy of size 0.5, so a size of 1 doubles the model. The model files
      // must be made to that measure for looks and collider to agree.
      v->transform.SetLocalScale(glm::vec3(k.size / 0.5f));
      v->transform.SetLocalPosition(glm::vec3(0, -k.objHeight, 0));
      // Both looks start hidden; EnemyMove is handed the two objects below.
      v->SetActive(false);
    }
    auto* e = root.AddComponent<EnemyMove>();
    e->normalRoundObj = normal;
    e->specialRoundObj = special;
    ContentFill::Apply(*e, ContentView(k.values, "content/enemies.json", k.path), WaveContent::KindKeys());
  });
}

// Makes two kinds of effect with the same look. A hit effect gets no duration from here, so
// fx.existTime counts only when hit is false.
TemplateRef EffectTemplate(const WaveContent::Effect& fx, bool hit) {
  return MakeTemplate(fx.tag, [fx, hit](SceneObject& root) {
    Model(root.GetScene(), "look", &root, fx.model)->transform.SetLocalScale(glm::vec3(fx.scale));
    if (hit) {
      root.AddComponent<HitEffect>();
    } else {
      root.AddComponent<SpawnEffect>()->existTime = fx.existTime;
    }
  });
}

// The rising gold or gem icon of a kill drop.
TemplateRef PickupTemplate(const std::vector<std::string>& icons) {
  // The icon list is copied into the template, so it doesn't depend on the caller's vector.
  return MakeTemplate("GetResourse", [icons](SceneObject& root) {
    auto* sr = root.AddComponent<SpriteRenderer>();
    sr->size = glm::vec2(0.5f);
    auto* res = root.AddComponent<GetResourse>();
    res->sr = sr;
    res->res = icons;
  });
}

// Files the templates under the names that the pool list refers to. It must run before
// FillEnemyPanel, which fetches the enemy templates from the same map; a name that is already
// there is replaced.
void RegisterWaveTemplates(SceneContext& ctx, const WaveContent& wc) {
  for (const auto& k : wc.kinds) ctx.templates["Enemy" + std::string(1, k.letter)] = EnemyTemplate(k);
  for (const auto& fx : wc.hitEffects) ctx.templates[fx.tag] = EffectTemplate(fx, true);
  ctx.templates["SpawnEffect"] = EffectTemplate(wc.spawnEffect, false);
  // A local copy lets the builder capture this one effect by value, instead of a reference to the
  // parsed content.
  const WaveContent::Effect heat = wc.overHeatEffect;
  ctx.templates["OverHeatEffect"] = MakeTemplate("OverHeatEffect", [heat](SceneObject& root) {
    Model(root.GetScene(), "look", &root, heat.model)->transform.SetLocalScale(glm::vec3(heat.scale));
    root.AddComponent<JustReturnToPool>();
  });
}

// ------------------------------------------------------------- spawner ----

void MakeBarLayer(SceneContext& ctx, const WaveContent& wc) {
  Scene& scene = ctx.scene;
  SceneObject* layer = scene.CreateObject("hpBar");
  // A negative order draws the bars below canvases whose order is 0 or more, so panels cover them.
  layer->AddComponent<Canvas>()->sortOrder = -1;
  auto* rt = layer->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the layer as large as its parent area.
  rt->anchorMin = glm::vec2(0);
  rt->anchorMax = glm::vec2(1);
  rt->sizeDelta = glm::vec2(0);
  auto* bars = layer->AddComponent<HPBar>();
  // Only these two values are needed by the bar's builder, so they are copied out and captured by
  // value.
  glm::vec2 size = wc.barSize;
  glm::vec4 back = wc.barBack;
  bars->hpBar = MakeTemplate("HealthSlider", [size, back](SceneObject& root) {
    auto* r = root.AddComponent<RectTransform>();
    // Both anchors sit in the lower left corner of the layer, so a bar's position is counted from
    // there.
    r->anchorMin = r->anchorMax = glm::vec2(0);
    r->sizeDelta = size;
    AddImage(&root, "", back);
    SceneObject* fill = root.GetScene().CreateObject("hp", &root);
    auto* fr = fill->AddComponent<RectTransform>();
    // The red fill is stretched over the whole bar, so a new bar looks full until its HealthSlider
    // changes it.
    fr->anchorMin = glm::vec2(0);
    fr->anchorMax = glm::vec2(1);
    fr->sizeDelta = glm::vec2(0);
    Image* img = AddImage(fill, "", glm::vec4(1, 0, 0, 1));
    auto* s = root.AddComponent<HealthSlider>();
    s->hp = img;
    s->rect = r;
  });
}

// Creates the spawner together with a start marker and a path line for each of the four roads,
// then wires its fields by name.
WaveSpawner* MakeSpawner(SceneContext& ctx, const WaveContent& wc) {
  Scene& scene = ctx.scene;
  SceneObject* obj = scene.CreateObject("WaveSpawner");
  auto* ws = obj->AddComponent<WaveSpawner>();
  ContentFill::Apply(*ws, ContentView::Section(ctx.content, "waves"));
  // Copies the value just filled in from the waves content, so it has to follow Apply.
  ws->inGameBetweenTime = ws->betweenWaveTime;
  ws->enemyHeight = wc.spawnHeight;
  // The pickup template is handed straight to the spawner and isn't entered in ctx.templates, so
  // the pool list can't refer to it by name.
  ws->getTemplate = PickupTemplate(ContentView::Section(ctx.content, "ui").StringArray("resourceSprites"));
  for (int r = 0; r < 4; ++r) {
    // The road number ends the names of marker and line, so road 2 gets waveStartObj2 and
    // wayLine2.
    std::string n = std::to_string(r);
    SceneObject* marker = Model(scene, "waveStartObj" + n, nullptr, wc.markerModel);
    // Markers start hidden.
    marker->SetActive(false);
    SceneObject* lineObj = scene.CreateObject("wayLine" + n);
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->width = wc.lineWidth;
    line->color = wc.lineColor;
    auto* wl = lineObj->AddComponent<WayLine>();
    wl->roadNum = r;
    wl->line = line;
  }
  // Must follow the loop, since the wiring looks for objects that already exist.
  Wiring(ctx).Wire(*ws);
  // Entered in the table so that later code can get the spawner through ctx.Named.
  ctx.named["WaveSpawner"] = obj;
  return ws;
}

// -------------------------------------------------------- projectiles ----

TemplateRef BulletTemplate(const CombatContent::BulletSpec& b, TemplateRef explosion) {
  // Captures its spec and the explosion template by value, as the pool may build its objects after
  // the parsed content is gone.
  return MakeTemplate(b.tag, [b, explosion](SceneObject& root) {
    Scene& scene = root.GetScene();
    Model(scene, "look", &root, b.model)->transform.SetLocalScale(glm::vec3(b.scale));
    auto* bullet = root.AddComponent<Bullet>();
    // The trail is optional: without a model no object is made and trailEffect is left unset. With
    // one, the trail starts hidden.
    if (!b.trailModel.empty()) {
      SceneObject* trail = Model(scene, "trailEffect", &root, b.trailModel);
      trail->SetActive(false);
      bullet->trailEffect = trail;
    }
    // All projectiles receive the same explosion template, whether or not their flight ends in
    // one.
    bullet->curveDestroyEffect = explosion;
    ContentFill::Apply(*bullet, ContentView(b.values, "content/projectiles.json", b.path), CombatContent::BulletKeys());
  });
}

TemplateRef MuzzleTemplate(const CombatContent::MuzzleSpec& m) {
  // A muzzle flash uses the same SpawnEffect component as the spawn effect, with a duration of its
  // own.
  return MakeTemplate(m.tag, [m](SceneObject& root) {
    Model(root.GetScene(), "look", &root, m.model)->transform.SetLocalScale(glm::vec3(m.scale));
    root.AddComponent<SpawnEffect>()->existTime = m.existTime;
  });
}

// Projectile and muzzle pools are named by the turrets, so they live with
// the turret content rather than in the shared pool list.
void AddCombatPools(SceneContext& ctx, const CombatContent& cc, const WaveContent& wc) {
  // The entries are appended to the pools already listed. They have to be in place before the
  // pooler starts, at the end of the scene build.
  auto* pooler = NeedNamed(ctx, "ObjectPooler")->GetComponent<ObjectPooler>();
  const WaveContent::Effect blast = wc.explosion;
  // The explosion is a bare model with no component to end it. It gets no pool entry here and
  // reaches the game through the projectiles' curveDestroyEffect.
  TemplateRef explosion = MakeTemplate("Explosion", [blast](SceneObject& root) {
    Model(root.GetScene(), "look", &root, blast.model)->transform.SetLocalScale(glm::vec3(blast.scale));
  });
  // The tag serves both as the pool's key and as the template's name, so a turret's content must
  // use exactly this tag to reach it.
  for (const auto& b : cc.bullets) pooler->pools.push_back({b.tag, BulletTemplate(b, explosion), b.poolSize});
  for (const auto& m : cc.muzzles) pooler->pools.push_back({m.tag, MuzzleTemplate(m), m.poolSize});
}

// -------------------------------------------------------------- turrets ----

TemplateRef TurretTemplate(const Spec& s, const std::vector<glm::vec4>& tints) {
  // Spec and tints are captured by value so that the template outlives the parsed content. The
  // index gives the template its name and also becomes the Road's roadIndex.
  return MakeTemplate("Turret" + std::to_string(s.index), [s, tints](SceneObject& root) {
    Scene& scene = root.GetScene();
    root.AddComponent<Road>()->roadIndex = s.index;
    auto* t = root.AddComponent<Turret>();
    ContentFill::Apply(*t, ContentView(s.values, "content/turrets.json", s.path), CombatContent::TurretKeys());
    // A line shot turns to its target unless the turret says otherwise.
    if (!s.values.contains("needTurn")) t->needTurn = t->isPenetration;
    // These two arrays and the tints run in the same order: normal, damage up, fire rate up, both
    // up. The tints are indexed without a check, so at least four must be supplied.
    Ref<SceneObject>* looks[4] = {&t->normalState, &t->damageUpState, &t->fireRateUpState, &t->bothUpState};
    const char* names[4] = {"normalState", "damageUpState", "fireRateUpState", "bothUpState"};
    for (int i = 0; i < 4; ++i) {
      // The four states share one base model and differ in tint alone. All start hidden.
      SceneObject* v = Model(scene, names[i], &root, s.baseModel, tints[i]);
      v->SetActive(false);
      *looks[i] = v;
    }
    SceneObject* gun = Model(scene, "partToRotate", &root, s.headModel);
    t->partToRotate = gun;
    // Fire points are children of the gun, so they turn with it, and their positions are relative
    // to the gun rather than to the turret.
    for (size_t i = 0; i < s.firePoints.size(); ++i) {
      SceneObject* fp = scene.CreateObject("firePoint" + std::to_string(i), gun);
      fp->transform.SetLocalPosition(s.firePoints[i]);
      t->firePoint.push_back(fp);
    }
    // The visible cells hang under this object, while the caTrans points hang under the root.
    // Hiding the range therefore leaves the attack points active.
    SceneObject* range = scene.CreateObject("rangeObject", &root);
    for (size_t i = 0; i < s.cells.size(); ++i) {
      // A cell's second number becomes z, as the board lies flat: cell (1, 2) is placed at (1, 0,
      // 2).
      glm::vec3 at(s.cells[i].x, 0, s.cells[i].y);
      SceneObject* cp = scene.CreateObject("caTrans" + std::to_string(i), &root);
      cp->transform.SetLocalPosition(at);
      t->caTrans.push_back(cp);
      Model(scene, "cell" + std::to_string(i), range, s.rangeModel)->transform.SetLocalPosition(at);
    }
    // The range starts hidden.
    range->SetActive(false);
    t->rangeObject = range;
    SceneObject* end = scene.CreateObject("bulletEndTrans", &root);
    // The end point lies straight ahead, as many units away as there are cells: three cells give z
    // = 3. It depends on their number and not on where they lie.
    end->transform.SetLocalPosition(glm::vec3(0, 0.45f, static_cast<float>(s.cells.size())));
    t->bulletEndTrans = end;
  });
}

// The placing marks show a turret piece's attack cells before it stands.
void FillPlacementRange(SceneContext& ctx, const CombatContent& cc) {
  // The marks are optional, so this asks ctx.Named and leaves quietly when the object or its
  // component is absent, unlike NeedNamed.
  SceneObject* obj = ctx.Named("PlacementMarks");
  PlacementMarks* marks = obj ? obj->GetComponent<PlacementMarks>() : nullptr;
  if (!marks) return;
  size_t most = 0;
  for (const Spec& s : cc.turrets) {
    std::vector<int> flat;
    // Cells are stored as a flat run of pairs: (0, 1) and (0, 2) become 0, 1, 0, 2. Readers must
    // step through it by two.
    for (const glm::ivec2& c : s.cells) flat.insert(flat.end(), {c.x, c.y});
    marks->turretCells.push_back(flat);
    // Follows the rule in TurretTemplate: needTurn wins when given, otherwise isPenetration
    // decides. Change both together, or the preview will turn differently from the turret that is
    // built.
    marks->turretTurns.push_back(s.values.value("needTurn", s.values.value("isPenetration", false)));
    most = std::max(most, s.cells.size());
  }
  // Two turret pieces at most in one preview.
  for (size_t i = marks->rangeMarks.size(); i < 2 * most; ++i) {
    // Numbering goes on from the marks already there. If the largest range has 3 cells and 2 marks
    // exist, rangeMarks2 to rangeMarks5 are added, which makes 6.
    SceneObject* m = ctx.scene.CreateObject("rangeMarks" + std::to_string(i), obj);
    m->AddComponent<MeshRenderer>()->model = marks->rangeModel;
    m->SetActive(false);
    marks->rangeMarks.push_back(m);
  }
}

void FillTurretTemplates(SceneContext& ctx, const CombatContent& cc) {
  auto* bm = NeedNamed(ctx, "BuildManager")->GetComponent<BuildManager>();
  if (!bm) throw std::runtime_error("MainGame: the BuildManager object has no BuildManager");
  // Emptied first so that position i in towels is the i-th turret of the content. turretCells,
  // turretTurns and the name lists follow the same order, so a turret must be added or moved in
  // the content and not in one list.
  bm->towels.clear();
  for (const Spec& s : cc.turrets) bm->towels.push_back(TurretTemplate(s, cc.stateTints));
  FillPlacementRange(ctx, cc);
  if (SceneObject* card = ctx.Named("offerInfoCard"))
    if (OfferInfo* info = card->GetComponent<OfferInfo>())
      for (const Spec& s : cc.turrets) {
        // Names and texts are appended in pairs, so one index serves both lists. The card itself
        // is optional.
        info->turretNames.push_back(s.name);
        info->turretInfos.push_back(s.property);
      }
}

// --------------------------------------------------------------- panels ----

void FillEnemyPanel(SceneContext& ctx, const WaveContent& wc) {
  // Lays out a table with one row per enemy kind, and keeps a hidden copy of each enemy from which
  // its stats can be read. The wiring at the end joins the texts and marks to EnemyCanvas.
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedNamed(ctx, "enemyCanvas");
  auto* ec = panel->AddComponent<EnemyCanvas>();
  const auto& p = wc.panel;
  ec->totalEnemyTypeCount = static_cast<int>(wc.kinds.size());
  ec->checkSprite = p.checkSprite;
  ec->notSprite = p.notSprite;
  const glm::vec2 top(0.5f, 1);
  // heads and cols share an index: 0 is the picture, 1 the count, 2 to 5 the stats. The first two
  // have no heading, so the heading loop starts at 2.
  const char* heads[] = {"", "", "HP", "Armor", "Regen", "Speed"};
  const float cols[] = {-430, -310, -170, -30, 100, 230};
  const float markX[] = {340, 410, 480}, markSize = 56;
  Label(scene, "enemyTitle", panel, top, {0, -40}, {600, 70}, "Enemies", 48);
  for (int c = 2; c < 6; ++c)
    Label(scene, std::string("enemyHead") + heads[c], panel, top, {cols[c], p.top + p.rowHeight * 0.6f},
          {130, 50}, heads[c], p.fontSize);
  // Slow, stun, poison: markX and markNames use the same order, so a change here must be made in
  // all three.
  const std::string marks[3] = {p.slowIcon, p.stunIcon, p.poisonIcon};
  for (int m = 0; m < 3; ++m)
    AddImage(Elem(scene, "enemyHeadMark" + std::to_string(m), panel, top,
                  {markX[m], p.top + p.rowHeight * 0.6f}, {markSize, markSize}),
             marks[m]);

  // Switched off before any copy is placed under it; doing that after the loop would leave the
  // copies active in the meantime.
  SceneObject* holder = scene.CreateObject("enemyTemplates", panel);
  holder->SetActive(false);  // template copies for their stats only: never live
  for (size_t i = 0; i < wc.kinds.size(); ++i) {
    const auto& k = wc.kinds[i];
    std::string n = std::to_string(i);
    // Rows go down from p.top. With top -200 and rowHeight 90 they lie at -200, -290 and -380, and
    // the headings sit 0.6 of a row above the first, at -146.
    float y = p.top - p.rowHeight * static_cast<float>(i);
    // The picture is also the parent of the row's texts and marks, so showing or hiding it does
    // the same for the whole row.
    SceneObject* row = Elem(scene, "enemyImg" + n, panel, top, {cols[0], y}, {p.iconSize, p.iconSize});
    AddImage(row, k.icon);
    ec->normals.push_back(k.icon);
    ec->specials.push_back(k.specialIcon);
    const char* cells[] = {"enemyCountText", "enemyHealthText", "enemyArmorText", "enemyRecoveryText", "enemySpeedText"};
    for (int col = 1; col < 6; ++col) {
      // Offsets are taken from the picture's centre, hence the subtraction: the count column at
      // -310 lies 120 to the right of the picture at -430.
      SceneObject* t = Elem(scene, cells[col - 1] + n, row, {0.5f, 0.5f}, {cols[col] - cols[0], 0}, {130, p.iconSize});
      AddText(t, "", p.fontSize);
    }
    const char* markNames[3] = {"slowImg", "stunImg", "poisonImg"};
    for (int m = 0; m < 3; ++m) {
      SceneObject* mark = Elem(scene, markNames[m] + n, row, {0.5f, 0.5f}, {markX[m] - cols[0], 0}, {markSize, markSize});
      // Marks start with the "not" sprite.
      AddImage(mark, p.notSprite);
    }
    row->SetActive(false);
    // Uses at(), which throws if RegisterWaveTemplates hasn't entered this kind yet.
    SceneObject* copy = scene.Instantiate(*ctx.templates.at("Enemy" + std::string(1, k.letter)), glm::vec3(0),
                                          glm::quat(1, 0, 0, 0), holder);
    // e, normals and specials each gain one entry per kind, so one index finds the picture, the
    // special picture and the stats.
    ec->e.push_back(copy->GetComponent<EnemyMove>());
  }
  // The time alone ("0.5s") says nothing: a clock and a caption say what it
  // counts, the time between two enemies of a road.
  const glm::vec2 bottom(0.5f, 0);
  AddImage(Elem(scene, "spawnTimeIcon", panel, bottom, {-230, 22}, {56, 56}), "clock", kLabel);
  Label(scene, "spawnTimeLabel", panel, bottom, {-50, 20}, {280, 60}, "Spawns every", p.fontSize, TextAlign::Left);
  AddText(Elem(scene, "spawnTimeText", panel, bottom, {200, 20}, {200, 60}), "", p.fontSize, TextAlign::Left);
  // Last, because the wiring needs all the texts and marks to exist under their field names.
  Wiring(ctx).Wire(*ec);
}

// A group is pictured by its first turret, the one a player meets first.
std::string GroupSprite(const CombatContent& cc, int group) {
  // A turret without an upgradeType counts as group 0. The order of the turrets in the content
  // decides which picture stands for a group.
  for (const Spec& s : cc.turrets)
    if (s.values.value("upgradeType", 0) == group) return s.sprite;
  // No turret in the group: the caller takes the empty name as a sign to hide the icon.
  return {};
}

void FillUpgradePanel(SceneContext& ctx, const CombatContent& cc, Ref<GameManager> gm) {
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedNamed(ctx, "upgradeCanvas");
  auto* uc = panel->AddComponent<UpgradeCanvas>();
  // A group is a block of two rows, one per upgrade kind, each as tall as a
  // thumb needs: the group's picture, name and turret count on the left, then
  // the kind's name, its level bar and the button with the price.
  const glm::vec2 top(0.5f, 1);
  // Rows 132 high at a step of 140 leave a gap of 8. Two rows end 272 below the top of a block, so
  // a step of 316 leaves 44 between groups.
  const float rowHeight = 132, rowStep = 140, blockStep = 316;
  for (int g = 0; g < 4; ++g) {
    std::string n = std::to_string(g);
    // The top edge of the group's block: -30, -346, -662 and -978 for groups 0 to 3.
    float y = -30 - blockStep * static_cast<float>(g);
    SceneObject* icon = Elem(scene, "groupImg" + n, panel, top, {-464, y - 30}, {72, 72});
    AddImage(icon, GroupSprite(cc, g));
    icon->SetActive(!GroupSprite(cc, g).empty());  // a group no turret belongs to
    Label(scene, "groupTitle" + n, panel, top, {-310, y - 36}, {220, 60}, "Group " + std::to_string(g + 1), 40);
    Label(scene, "countText" + n, panel, top, {-350, y - rowStep - 38}, {300, 56}, "", 36);
    for (int kind = 0; kind < 2; ++kind) {
      float row = y - rowStep * static_cast<float>(kind);  // the row's top edge
      // The texts, buttons and segments are found by these names later, so the spelling, the group
      // number and their order must match the fields of UpgradeCanvas.
      std::string field = kind == 0 ? "damageUpgBtn" : "rateUpgBtn";
      Label(scene, (kind == 0 ? "damageLabel" : "rateLabel") + n, panel, top, {-95, row - 36}, {170, 60},
            kind == 0 ? "Damage" : "Fire rate", 36, TextAlign::Left);
      // Group and kind are copied into the action, so each of the eight buttons calls its own
      // upgrade. Kind 0 is damage and kind 1 fire rate.
      auto action = [g, kind](GameManager& m) { kind == 0 ? m.DamageUpgrade(g) : m.FireRateUpgrade(g); };
      Button* b = MakeButton(scene, field + n, panel, top, {410, row}, {180, rowHeight}, action, gm);
      AddText(Elem(scene, (kind == 0 ? "damageCostText" : "fireRateCostText") + n, b->gameObject(), {0.5f, 0.5f},
                   {0, 0}, {180, rowHeight}),
              "", 36);
      std::string barName = (kind == 0 ? "damageBar_Type" : "rateBar_Type") + n;
      // The number of segments comes from the component just added, so the drawn bar has as many
      // steps as UpgradeCanvas allows for.
      for (int s = 0; s < uc->maxUpgIndex; ++s) {
        // Segments 54 wide at a step of 62 leave a gap of 8: the first is centred at x 27, the
        // second at 89. The name ends in the group number and then the segment number, and all
        // start hidden.
        SceneObject* seg = Elem(scene, barName + std::to_string(s), panel, top, {27 + 62.0f * s, row - 46}, {54, 40});
        AddImage(seg, "", kind == 0 ? glm::vec4(1, 0.45f, 0.3f, 1) : glm::vec4(0.35f, 0.7f, 1, 1));
        seg->SetActive(false);
      }
    }
  }
  Wiring(ctx).Wire(*uc);
}

// Fills the panel for a selected turret: per-turret lists first, then the pictures, texts and
// buttons that the wiring joins to TurretCanvas.
void FillTurretPanel(SceneContext& ctx, const CombatContent& cc, Ref<GameManager> gm) {
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedNamed(ctx, "turretCanvas");
  auto* tc = panel->AddComponent<TurretCanvas>();
  for (const Spec& s : cc.turrets) {
    // The three lists grow together in content order, so one turret index serves all of them.
    tc->property.push_back(s.property);
    tc->turretNames.push_back(s.name);
    tc->turret_sprite.push_back(s.sprite);
  }
  tc->type_sprite = cc.typeSprites;
  const glm::vec2 left(0, 1);
  AddImage(Elem(scene, "turretImg", panel, left, {40, -40}, {200, 200}), "");
  AddImage(Elem(scene, "typeImg", panel, left, {250, -40}, {80, 80}), "");
  SceneObject* lab = Elem(scene, "labImg", panel, left, {250, -140}, {70, 70});
  AddImage(lab, cc.labBadge);
  SceneObject* armory = Elem(scene, "armoryImg", panel, left, {330, -140}, {70, 70});
  AddImage(armory, cc.armoryBadge);
  // Both badges start hidden.
  lab->SetActive(false);
  armory->SetActive(false);
  // Each stat is a line of three texts: caption at x 430, value at 640 and upgrade at 820. The
  // second line lies 80 lower.
  Label(scene, "damageLabel", panel, left, {430, -40}, {200, 60}, "Damage", 36, TextAlign::Left);
  Label(scene, "damageText", panel, left, {640, -40}, {160, 60}, "", 38, TextAlign::Left);
  Label(scene, "damageUpgText", panel, left, {820, -40}, {120, 60}, "", 36, TextAlign::Left);
  Label(scene, "fireRateLabel", panel, left, {430, -120}, {200, 60}, "Fire rate", 36, TextAlign::Left);
  Label(scene, "fireRateText", panel, left, {640, -120}, {160, 60}, "", 38, TextAlign::Left);
  Label(scene, "fireRateUpgText", panel, left, {820, -120}, {120, 60}, "", 36, TextAlign::Left);
  Label(scene, "propertyText", panel, left, {40, -200}, {920, 140}, "", 36, TextAlign::Left);
  Button* heat = MakeButton(scene, "overHeatBtn", panel, {1, 0}, {-40, 40}, {300, 132},
                            [](GameManager& m) { m.SelectedTurretOverHeat(); }, gm);
  // The caption is fixed, so it goes on the button itself and needs no named object for the
  // wiring.
  AddText(heat->gameObject(), "Overheat 1g", 36);
  // The turret's name, and a way to close the panel before it closes itself.
  Label(scene, "nameText", panel, {0, 0}, {40, 40}, {460, 120}, "", 44, TextAlign::Left);
  // Anchored to the lower right corner like the overheat button, which covers 40 to 340 from the
  // right edge. This one starts at 360, leaving a gap of 20.
  Button* close = MakeButton(scene, "turretCloseBtn", panel, {1, 0}, {-360, 40}, {132, 132},
                             [](GameManager& m) { m.TurretCanvasDeActive(); }, gm);
  AddImage(Elem(scene, "turretCloseImg", close->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90}), "close");
  Wiring(ctx).Wire(*tc);
}

}  // namespace

// Builds everything for waves and combat in one pass. The templates come first because the enemy
// panel makes copies from them; the panels come last and share one Ref to the GameManager for
// their buttons.
void AddWaveObjects(SceneContext& ctx) {
  // Both documents are parsed before any object is made, so an exception from either leaves
  // nothing half built. They live only until this function returns, which is why the template
  // builders take copies.
  WaveContent wc = WaveContent::Parse(ctx.content);
  CombatContent cc = CombatContent::Parse(ctx.content);
  Ref<GameManager> gm(NeedNamed(ctx, "GameManager")->GetComponent<GameManager>());

  RegisterWaveTemplates(ctx, wc);
  AddCombatPools(ctx, cc, wc);
  MakeBarLayer(ctx, wc);
  MakeSpawner(ctx, wc);
  FillTurretTemplates(ctx, cc);
  FillEnemyPanel(ctx, wc);
  FillUpgradePanel(ctx, cc, gm);
  FillTurretPanel(ctx, cc, gm);
}
