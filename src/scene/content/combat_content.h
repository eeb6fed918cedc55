#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// The authored turret and projectile values, read and checked from
// content/turrets.json and content/projectiles.json. Parsing throws with the
// file, JSON path and problem of the first fault found.
class CombatContent {
 public:
  // A projectile; `values` holds its Bullet fields by name (every member but
  // the keys of BulletKeys).
  struct BulletSpec {
    std::string tag, model, trailModel;
    float scale = 1;
    int poolSize = 8;
    nlohmann::json values;
    std::string path;  // of the entry in content/projectiles.json
  };
  struct MuzzleSpec {
    std::string tag, model;
    float existTime = 0.2f, scale = 1;
    int poolSize = 8;
  };
  // A turret; `values` holds its Turret fields by name (every member but the
  // keys of TurretKeys).
  struct TurretSpec {
    int index = 0;
    std::string name, property, sprite;
    std::string baseModel, headModel, rangeModel;
    std::string bulletTag;
    std::vector<glm::ivec2> cells;       // check boxes, cell offsets from the turret
    std::vector<glm::vec3> firePoints;   // local positions on the gun
    nlohmann::json values;
    std::string path;  // of the entry in content/turrets.json
  };

  std::vector<BulletSpec> bullets;
  std::vector<MuzzleSpec> muzzles;
  std::vector<TurretSpec> turrets;  // index = turret index
  std::vector<std::string> typeSprites;  // four category icons
  std::vector<glm::vec4> stateTints;     // normal, lab, armory, both
  std::string labBadge, armoryBadge;

  static CombatContent Parse(const nlohmann::json& content);
  // The members of a bullet and of a turret entry that are not fields of the component.
  static const std::vector<std::string>& BulletKeys();
  static const std::vector<std::string>& TurretKeys();

 private:
  void ParseProjectiles(const class ContentView& v);
  void ParseTurrets(const ContentView& v);
  TurretSpec ParseTurret(const ContentView& v, int index) const;
};
