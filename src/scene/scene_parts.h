#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/object_template.h"
#include "platform/scene.h"

// What the subsystems share while "MainGame" is assembled: the scene, the
// loaded content (one JSON document per content file, keyed by file stem:
// content["enemies"] is content/enemies.json) and the authored objects that
// several subsystems hang things under, by name (canvases, poolers, ...).
//
// Pools: register every template a pool clones in `templates` under its name;
// content/pools.json lists each pool entry as {tag, template, size} with that
// name. The poolers are filled after both hooks have run, and start (making
// their objects) when the scene build ends. A hook may also append Pool
// entries to a pooler's `pools` itself (objects "ObjectPooler",
// "EnemyObjectPooler", "HEObjectPooler" in `named`). "GameManager" and
// "SoundManager" are in `named` too.
// UI: every node of content/ui.json is in `named` under its name, so the
// hooks add their components and children to the panels content/ui.json authors
// ("buildCanvas", "moveCanvas", "enemyCanvas", "upgradeCanvas",
// "turretCanvas", "buildingCanvas", "blackMarketCanvas", "mainCanvas", ...).
struct SceneContext {
  Scene& scene;
  const nlohmann::json& content;
  std::map<std::string, SceneObject*> named;
  std::map<std::string, TemplateRef> templates;

  SceneObject* Named(const std::string& name) const {
    auto it = named.find(name);
    return it == named.end() ? nullptr : it->second;
  }
};

// Board and construction: grids, catalogue, build hand, preview, their panels.
void AddBoardObjects(SceneContext& ctx);
// Waves, enemies and combat: spawner, enemy/turret/projectile templates and pools, their panels.
void AddWaveObjects(SceneContext& ctx);
