#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// Enemies on a line shot's path. The turret refills it and every line shot
// of that turret in flight removes what it hits, so the list is shared.
using PenetrationList = std::vector<Ref<SceneObject>>;

// A turret on the board: finds enemies in its check boxes, turns its gun,
// counts down and fires in one of five modes (single, line, auto burst,
// multi-target, all targets). Damage and fire rate combine the base stats,
// the group upgrade level, neighbouring labs / armories and overheat.
class Turret : public Component {
 public:
  TD_COMPONENT(Turret)

  std::string bulletTag;
  std::string fireEffectTag;
  glm::vec3 fireEffectPos{0};
  bool isLv3 = false;
  Ref<SceneObject> normalState;
  Ref<SceneObject> damageUpState;
  Ref<SceneObject> fireRateUpState;
  Ref<SceneObject> bothUpState;
  Ref<SceneObject> rangeObject;
  std::string enemyTag = "Enemy";
  int upgradeType = 0;
  float upgradeRate = 0.1f;
  bool overHeat = false;
  bool ignoreArmor = false;
  bool percentDamage = false;
  int percentDamageRate = 5;
  Ref<SceneObject> target;
  float fireCountdown = 0;
  bool needTurn = false;
  bool isCannon = false;
  bool isIce = false;
  bool isAuto = false;
  int oneCycleCount = 5;
  bool isMulty = false;
  int oneShotCount = 3;
  std::vector<Ref<SceneObject>> multyTarget;
  bool isPenetration = false;
  Ref<SceneObject> bulletEndTrans;
  std::shared_ptr<PenetrationList> penetrationTarget = std::make_shared<PenetrationList>();
  bool isBlocked = false;
  bool isAllTarget = false;
  std::vector<Ref<SceneObject>> allTargetList;
  bool isStun = false;
  bool isPoison = false;
  int startDamage = 0;
  int damage = 0;
  float startFireRate = 0;
  float fireRate = 0;
  float turnSpeed = 0;
  float explosionRadius = 0;
  float characterTime = 0.5f;
  std::vector<Ref<SceneObject>> caTrans;
  glm::vec3 boxSize{1, 1, 1};
  Ref<SceneObject> partToRotate;
  std::vector<Ref<SceneObject>> firePoint;
  bool inLabState = false;
  int labCount = 0;
  float damageIncRate = 1;
  bool inArmoryState = false;
  int armoryCount = 0;
  float fireRateIncRate = 1;
  Ref<SceneObject> activeObject;
  int turretIndex = 0;
  // What this turret's shots achieved, for the balance report: health taken
  // from enemies, the enemies it finished and the gold their drops paid, and
  // the share of other turrets' damage its slow or stun bought.
  long damageDealt = 0;
  double heldDamage = 0;
  int kills = 0;
  int killGold = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  int GetUpgradeType() const { return upgradeType; }
  float MakeDamageUpgIndexToRate() const;
  float MakeFireRateUpgIndexToRate() const;
  void AdjustDamageUpg();
  void AdjustFireRateUpg();
  bool GetOverHeat() const { return overHeat; }
  void SetOverHeat(bool overHeat);
  bool isPercentDamage() const { return percentDamage; }
  int SetTypeToInt() const;
  bool GetLabState() const { return inLabState; }
  bool GetArmoryState() const { return inArmoryState; }
  void LabCountChange(bool active, float incRate);
  void ArmoryCountChange(bool active, float incRate);
  void TurretObjectChange();
  void RangeObjectActive(bool active);
  void StateCheck();

  void VisitFields(FieldVisitor& v) override;

 private:
  void UpdateTarget();
  void Shoot();
  void AutoShoot(SceneObject* point);
  void MultyShoot();
  void AllTargetShoot();
  TimedRoutine AutoShootCo();
  void TurnToTarget();
  SceneObject* SpawnBullet(SceneObject* origin);
  void SetUpBullet(SceneObject* bullet, SceneObject* aim);
  void SpawnFireEffect(SceneObject* origin);
  void Unregister();

  bool registered_ = false;
};
