/*
 * Each CombatWorld builds its whole scene in the constructor: pools are filled from template
 * builders, the controllers are wired to one another, and one engine step then runs their
 * start-up. A test then usually lays tiles with Road, calls StartPaths so that the waypoints
 * exist, spawns enemies, and advances time with Frames or Seconds. The helpers share the one
 * engine and scene and work directly on the controllers' public fields, so what a test changes on
 * bm, ws or gm is what the next helper sees.
 */
#pragma once
// A small headless board for wave and combat tests: the real controllers
// (GameManager, BuildManager, WaveSpawner, the three pools, the bar layer)
// with fixture templates, road tiles written straight into the board grid
// and helpers to run frames and seconds.
#include <functional>
#include <map>
#include <string>

#include "board/build_manager.h"
#include "board/road.h"
#include "combat/bullet.h"
#include "combat/hit_effect.h"
#include "combat/spawn_effect.h"
#include "combat/turret.h"
#include "core/game_manager.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "pools/enemy_object_pooler.h"
#include "pools/he_object_pooler.h"
#include "pools/just_return_to_pool.h"
#include "pools/object_pooler.h"
#include "waves/enemy_move.h"
#include "waves/health_slider.h"
#include "waves/hp_bar.h"
#include "waves/wave_spawner.h"
#include "waves/way_line.h"

// The defaults describe a plain enemy with 10 health, no armor and no immunities, so a test names
// only the values it is about.
struct EnemyStats {
  int startHealth = 10;
  int armor = 0;
  int healthRecovery = 0;
  float startMoveSpeed = 1;
  bool isBossMob = false;
  bool easyFinalBoss = false, normalFinalBoss = false, hardFinalBoss = false;
  bool immune_Slow = false, immune_Stun = false, immune_Poison = false;
};

// The letter becomes part of the template name, "A" giving "EnemyA". The stats are captured by
// value, so the builder does not depend on the caller's struct still existing when it runs.
inline TemplateRef EnemyTemplate(const std::string& letter, EnemyStats s) {
  return MakeTemplate("Enemy" + letter, [s](SceneObject& root) {
    root.tag = "Enemy";
    auto* col = root.AddComponent<BoxCollider>();
    col->size = glm::vec3(0.4f);
    SceneObject* normal = root.GetScene().CreateObject("normal", &root);
    SceneObject* special = root.GetScene().CreateObject("special", &root);
    normal->SetActive(false);
    special->SetActive(false);
    auto* e = root.AddComponent<EnemyMove>();
    e->normalRoundObj = normal;
    e->specialRoundObj = special;
    e->startHealth = s.startHealth;
    e->armor = s.armor;
    e->healthRecovery = s.healthRecovery;
    e->startMoveSpeed = s.startMoveSpeed;
    e->isBossMob = s.isBossMob;
    e->easyFinalBoss = s.easyFinalBoss;
    e->normalFinalBoss = s.normalFinalBoss;
    e->hardFinalBoss = s.hardFinalBoss;
    e->immune_Slow = s.immune_Slow;
    e->immune_Stun = s.immune_Stun;
    e->immune_Poison = s.immune_Poison;
  });
}

// The flag picks the component: true gives a HitEffect, as for "HEA", and false gives a
// SpawnEffect.
inline TemplateRef EffectTemplate(const std::string& name, bool hit) {
  return MakeTemplate(name, [hit](SceneObject& root) {
    if (hit)
      root.AddComponent<HitEffect>();
    else
      root.AddComponent<SpawnEffect>();
  });
}

// With every flag off this is a plain bullet. The flags are independent and are copied one by one,
// so a test may combine several.
struct BulletKind {
  bool isCurve = false, isAuto = false, isIce = false, isPenetration = false, isStun = false, isPoison = false;
  float moveSpeed = 20;
  float startMoveSpeed = 1;
  float slowRate = 0.5f;
};

inline TemplateRef BulletTemplate(const std::string& name, BulletKind k) {
  return MakeTemplate(name, [k](SceneObject& root) {
    auto* b = root.AddComponent<Bullet>();
    b->isCurve = k.isCurve;
    b->isAuto = k.isAuto;
    b->isIce = k.isIce;
    b->isPenetration = k.isPenetration;
    b->isStun = k.isStun;
    b->isPoison = k.isPoison;
    b->moveSpeed = k.moveSpeed;
    b->startMoveSpeed = k.startMoveSpeed;
    b->slowRate = k.slowRate;
  });
}

// Member order matters here: scene is a reference taken from engine, so engine has to be declared,
// and thus constructed, first.
class CombatWorld {
 public:
  Engine engine;
  Scene& scene = engine.GetScene();
  GameManager* gm = nullptr;
  BuildManager* bm = nullptr;
  WaveSpawner* ws = nullptr;
  HPBar* hp = nullptr;
  ObjectPooler* op = nullptr;
  EnemyObjectPooler* ep = nullptr;
  HEObjectPooler* hep = nullptr;
  int mid = 50;

  // `extraEnemies` and `bullets` add to the default fixture pools.
  explicit CombatWorld(std::map<std::string, EnemyStats> enemyKinds = {{"A", {}}},
                       std::map<std::string, BulletKind> bullets = {}) {
    // Drops messages left by an earlier test, so that log checks see only this world.
    Log::Clear();
    scene.BeginBuild();
    SceneObject* gmObj = scene.CreateObject("GameManager");
    gm = gmObj->AddComponent<GameManager>();
    bm = scene.CreateObject("BuildManager")->AddComponent<BuildManager>();

    op = scene.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    op->pools.push_back({"SpawnEffect", EffectTemplate("SpawnEffect", false), 2});
    op->pools.push_back({"OverHeatEffect", MakeTemplate("OverHeatEffect", [](SceneObject& r) {
                           r.AddComponent<JustReturnToPool>();
                         }),
                         1});
    for (const auto& [tag, kind] : bullets) op->pools.push_back({tag, BulletTemplate(tag, kind), 2});

    ep = scene.CreateObject("EnemyObjectPooler")->AddComponent<EnemyObjectPooler>();
    // The map is the complete set of enemies. Passing only "B" gives EnemyB and no EnemyA, since
    // the entry for A is just the default argument.
    for (const auto& [letter, stats] : enemyKinds)
      ep->pools.push_back({"Enemy" + letter, EnemyTemplate(letter, stats), 2});

    hep = scene.CreateObject("HEObjectPooler")->AddComponent<HEObjectPooler>();
    for (const char* tag : {"HEA", "HEB", "HEI", "HEP", "HEPo", "HES"})
      hep->pools.push_back({tag, EffectTemplate(tag, true), 2});

    SceneObject* barLayer = scene.CreateObject("hpBar");
    hp = barLayer->AddComponent<HPBar>();
    hp->hpBar = MakeTemplate("bar", [](SceneObject& r) {
      auto* rect = r.AddComponent<RectTransform>();
      rect->sizeDelta = glm::vec2(60, 8);
      auto* img = r.AddComponent<Image>();
      auto* s = r.AddComponent<HealthSlider>();
      s->hp = img;
      s->rect = rect;
    });

    SceneObject* wsObj = scene.CreateObject("WaveSpawner");
    ws = wsObj->AddComponent<WaveSpawner>();
    ws->hpBar = hp;
    // Marker and line are pushed in the same pass, so index r in both lists and roadNum refer to
    // the same road, 0 to 3.
    for (int r = 0; r < 4; ++r) {
      SceneObject* marker = scene.CreateObject("waveStartObj" + std::to_string(r));
      marker->SetActive(false);
      ws->waveStartObj.push_back(marker);
      SceneObject* lineObj = scene.CreateObject("wayLine" + std::to_string(r));
      lineObj->AddComponent<LineRenderer>();
      auto* wl = lineObj->AddComponent<WayLine>();
      wl->roadNum = r;
      ws->wayLine.push_back(wl);
    }
    scene.EndBuild();
    // The pools, hpBar and road lists must be filled before this step, because start-up code reads
    // the components as they stand now.
    engine.Step();  // Start of everything
    mid = bm->mapSize / 2;
    gm->gameStart = true;
  }

  // Writes a road tile straight into the board grid.
  SceneObject* Road(int x, int z, int shape) {
    // x and z index the grid directly, so they must lie within the map. They are also the world
    // position, which lets Cells turn positions back into cells.
    SceneObject* o = scene.CreateObject("road" + std::to_string(x) + "_" + std::to_string(z));
    o->transform.SetPosition(glm::vec3(x, 0, z));
    // The leading :: is needed because inside this class the plain name Road means this method,
    // not the component.
    auto* road = o->AddComponent<::Road>();
    road->roadIndex = shape;
    bm->isRoad[x][z] = true;
    bm->roadObjs[x][z] = o;
    return o;
  }

  // Level, the start tile, MakeWayPoints and one walk per road, run to the end.
  void StartPaths(int lod) {
    gm->lodIndex = lod;
    // A start tile the test has already placed keeps its shape; otherwise one of shape 0 is added.
    if (!bm->isRoad[mid][mid]) Road(mid, mid, 0);
    ws->MakeWayPoints();
    WalkAll();
  }
  void WalkAll() {
    for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->SetWayPoints(r);
    Frames(60);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void Seconds(double s) {
    // Steps whole frames, so it may run past the target by part of a frame. The 1e-9 keeps
    // rounding error from costing an extra frame when s is an exact number of frames. The loop
    // ends only if game time advances.
    double end = Time::GameTimeExact() + s - 1e-9;
    while (Time::GameTimeExact() < end) engine.Step();
  }

  std::vector<glm::ivec2> Cells(int road) const {
    std::vector<glm::ivec2> out;
    for (int i = 0; i < ws->GetWayPointsRoadNumCount(road); ++i) {
      glm::vec3 p = ws->GetTarget(road, i)->Position();
      // Rounding absorbs float error: 49.9999 becomes 50, where a plain cast would give 49. World
      // z lands in the y of the result, so (50, 0, 51) becomes (50, 51).
      out.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
    }
    return out;
  }

  // A single enemy spawned on a road as the spawner does, with the wave
  // flags set so it counts as in play.
  EnemyMove* Spawn(char letter, int road = 0) {
    // The letter must be a key of enemyKinds, as the pools hold only those. The result is read
    // from the back of the list, so it relies on MakeEnemy appending the new enemy there.
    ws->MakeEnemy(road, letter);
    return ws->enemies.back()->GetComponent<EnemyMove>();
  }
};
