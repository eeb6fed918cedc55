#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class HealthSlider;

// One enemy: stats from its template and the difficulty, the walk back along
// its road's waypoints, damage, regeneration and the slow / stun / poison
// effects. Pooled: every spawn runs EnemyAwakeSetting, which resets a life.
class EnemyMove : public Component {
 public:
  TD_COMPONENT(EnemyMove)

  // --- template values ---
  Ref<SceneObject> normalRoundObj;
  Ref<SceneObject> specialRoundObj;
  bool isBossMob = false;
  bool easyFinalBoss = false;
  bool normalFinalBoss = false;
  bool hardFinalBoss = false;
  bool jumpObj = false;
  bool immune_Slow = false;
  bool immune_Stun = false;
  bool immune_Poison = false;
  int startHealth = 10;
  int armor = 0;
  int healthRecovery = 0;
  float startMoveSpeed = 0;
  float enemyHeight = 0.45f;
  float jumpSpeed = 1;
  float jumpHeight = 0.3f;
  float objHeight = 0.15f;
  glm::vec3 sliderHeight{0, 1, 0};

  // --- per-life state ---
  bool isGameStarted = false;
  bool isDead = false;
  bool isSlow = false;
  bool isStun = false;
  bool isPoison = false;
  bool isSpecialMode = false;
  bool startImmuneStunTrue = false;
  float slowTime = 0.5f;
  float stunTime = 0.5f;
  float poisonTime = 0.5f;
  int poisonDamage = 0;
  int adjustLodMaxHealth = 0;
  int health = 0;
  int inGameArmor = 0;
  int inGameHR = 0;
  float moveSpeed = 0;
  int roadNum = 0;
  Ref<SceneObject> target;
  glm::vec3 targetPos{0};
  int targetNum = 0;
  glm::vec3 dir{0};
  Ref<SceneObject> enemyObject;
  Ref<SceneObject> stunEffect;
  Ref<SceneObject> healthSlider;
  Ref<HealthSlider> hs;
  Ref<SceneObject> lastHitBy;  // the turret whose shot hit last: credited with damage and the kill
  // The turrets whose slow, stun and poison were laid last: a poison tick is
  // its poisoner's, and a hold earns a share of what others deal meanwhile.
  Ref<SceneObject> slowedBy, stunnedBy, poisonedBy;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void EnemyAwakeSetting(int roadNum);
  void GetTarget(Transform* target, int targetNum);
  void SetNextTarget(int targetNum);
  void SetSlider(SceneObject* hpBar);
  void TakeDamage(int damage, int type, int type2Rate);
  void TakeSlow(float slowTime, float slowRate);
  void TakeStun(float stunTime);
  void TakePoison(float poisonTime);
  void SetStunEffect(SceneObject* se);
  void HideStunEffect();
  glm::vec3 EnemyObjPos() const;
  void Die();
  void StopRoutines();

  bool GetImmuneSlow() const { return immune_Slow; }
  bool GetImmuneStun() const { return immune_Stun; }
  bool GetImmunePoison() const { return immune_Poison; }
  float GetStartMoveSpeed() const { return startMoveSpeed; }
  int GetALMHealth() const;
  int GetArmor() const;
  int GetRecovery() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  void CreditHit(int healthBefore, int goldBefore, const Ref<SceneObject>& by);
  TimedRoutine JumpCo();
  TimedRoutine HealthCo();
  TimedRoutine SlowCo();
  TimedRoutine StunCo();
  TimedRoutine PoisonCo();
  void ReachStart();
  void UpdateBar();
  float PlaySpeed() const;
};
