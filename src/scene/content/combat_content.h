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
  struct BulletSpec {
    std::string tag, model, trailModel;
    bool isCurve = false, isAuto = false, isIce = false, isPenetration = false, isStun = false, isPoison = false;
    bool multyCurve = false;
    float moveSpeed = 0, startMoveSpeed = 0, slowRate = 0.5f, scale = 1;
    int poolSize = 8;
  };
  struct MuzzleSpec {
    std::string tag, model;
    float existTime = 0.2f, scale = 1;
    int poolSize = 8;
  };
  struct TurretSpec {
    int index = 0;
    std::string name, property, sprite;
    std::string baseModel, headModel, rangeModel;
    std::string bulletTag, fireEffectTag;
    glm::vec3 fireEffectPos{0};
    bool isLv3 = false, isCannon = false, isIce = false, isStun = false, isPoison = false;
    bool isAuto = false, isMulty = false, isPenetration = false, isAllTarget = false, needTurn = false;
    bool ignoreArmor = false, percentDamage = false;
    int upgradeType = 0, percentDamageRate = 5, oneShotCount = 3;
    int startDamage = 0;
    float startFireRate = 0, turnSpeed = 0, explosionRadius = 0, characterTime = 0.5f, upgradeRate = 0.1f;
    std::vector<glm::ivec2> cells;       // check boxes, cell offsets from the turret
    std::vector<glm::vec3> firePoints;   // local positions on the gun
    glm::vec3 boxSize{1, 1, 1};
  };

  std::vector<BulletSpec> bullets;
  std::vector<MuzzleSpec> muzzles;
  std::vector<TurretSpec> turrets;  // index = turret index
  std::vector<std::string> typeSprites;  // four category icons
  std::vector<glm::vec4> stateTints;     // normal, lab, armory, both
  std::string labBadge, armoryBadge;

  static CombatContent Parse(const nlohmann::json& content);

 private:
  void ParseProjectiles(const class ContentView& v);
  void ParseTurrets(const ContentView& v);
  TurretSpec ParseTurret(const ContentView& v, int index) const;
};
