#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene.h"

// What the subsystems share while "MainGame" is assembled: the scene, the
// loaded content (one JSON document per content file, keyed by file stem:
// content["enemies"] is content/enemies.json) and the authored objects that
// several subsystems hang things under, by name (canvases, poolers, ...).
struct SceneContext {
  Scene& scene;
  const nlohmann::json& content;
  std::map<std::string, SceneObject*> named;

  SceneObject* Named(const std::string& name) const {
    auto it = named.find(name);
    return it == named.end() ? nullptr : it->second;
  }
};

// Board and construction: grids, catalogue, build hand, preview, their panels.
void AddBoardObjects(SceneContext& ctx);
// Waves, enemies and combat: spawner, enemy/turret/projectile templates and pools, their panels.
void AddWaveObjects(SceneContext& ctx);
