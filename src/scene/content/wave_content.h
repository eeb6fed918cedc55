#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// The authored values of the waves subsystem, read and checked from
// content/enemies.json, waves.json and effects.json. Parsing throws with the
// file, JSON path and problem of the first fault found.
class WaveContent {
 public:
  // An enemy kind; `values` holds its EnemyMove fields by name (every member
  // but the keys of KindKeys), filled into each enemy the pool makes.
  struct EnemyKind {
    char letter = 'A';
    std::string name;
    float size = 0.5f;        // collider edge and visual scale
    float objHeight = 0.15f;  // EnemyMove.objHeight, which also seats the collider and the look
    std::string model, specialModel, icon, specialIcon;
    nlohmann::json values;
    std::string path;  // of the entry in content/enemies.json
  };
  struct Effect {
    std::string tag;
    std::string model;
    float existTime = 1;
    float scale = 1;
  };
  struct EnemyPanel {
    float rowHeight = 130, top = -170, iconSize = 100, fontSize = 30;
    std::string checkSprite, notSprite, slowIcon, stunIcon, poisonIcon;
  };

  std::vector<EnemyKind> kinds;  // letters A, B, ... in order
  float spawnHeight = 0.45f;     // WaveSpawner.enemyHeight
  // waves[n] is wave n; waves[0] is never spawned. With betweenWaveTime and
  // getGoldRate, filled by name into WaveSpawner.
  std::vector<std::string> waves;

  std::vector<Effect> hitEffects;  // HEA, HEB, HEI, HEP, HEPo, HES
  Effect spawnEffect, overHeatEffect, explosion;
  std::string markerModel;
  float lineWidth = 0.12f;
  glm::vec4 lineColor{1};
  glm::vec2 barSize{60, 9};
  glm::vec4 barBack{0, 0, 0, 0.6f};
  EnemyPanel panel;

  static WaveContent Parse(const nlohmann::json& content);
  // The members of an enemy kind that are not EnemyMove fields.
  static const std::vector<std::string>& KindKeys();
  // The tags the hit-effect pool must hold.
  static const std::vector<std::string>& HitEffectTags();
  // Highest final wave of any level: waves needs one more entry.
  static constexpr int kMaxFinalWave = 50;

 private:
  void ParseEnemies(const class ContentView& v);
  void ParseWaves(const ContentView& v);
  void ParseEffects(const ContentView& v);
};
