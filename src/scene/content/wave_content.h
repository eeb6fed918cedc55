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
  struct EnemyKind {
    char letter = 'A';
    std::string name;
    int startHealth = 10, armor = 0, healthRecovery = 0;
    float startMoveSpeed = 0;
    bool isBossMob = false, easyFinalBoss = false, normalFinalBoss = false, hardFinalBoss = false;
    bool jumpObj = false, immune_Slow = false, immune_Stun = false, immune_Poison = false;
    float enemyHeight = 0.45f, jumpSpeed = 1, jumpHeight = 0.3f, objHeight = 0.15f;
    glm::vec3 sliderHeight{0, 1, 0};
    float size = 0.5f;  // collider edge and visual scale
    std::string model, specialModel, icon, specialIcon;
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
  float betweenWaveTime = 0.1f;
  int getGoldRate = 3;
  std::vector<std::string> waves;  // waves[n] is wave n; waves[0] is never spawned

  std::vector<Effect> hitEffects;  // HEA, HEB, HEI, HEP, HEPo, HES
  Effect spawnEffect, overHeatEffect, explosion;
  std::string markerModel;
  float lineWidth = 0.12f;
  glm::vec4 lineColor{1};
  glm::vec2 barSize{60, 9};
  glm::vec4 barBack{0, 0, 0, 0.6f};
  EnemyPanel panel;

  static WaveContent Parse(const nlohmann::json& content);
  // The tags the hit-effect pool must hold.
  static const std::vector<std::string>& HitEffectTags();
  // Highest final wave of any level: waves needs one more entry.
  static constexpr int kMaxFinalWave = 50;

 private:
  void ParseEnemies(const class ContentView& v);
  void ParseWaves(const ContentView& v);
  void ParseEffects(const ContentView& v);
};
