#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "combat/turret.h"
#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// A projectile from the general pool: homes straight at its target, flies an
// arc to a fixed landing point and explodes, or passes along a line hitting
// every enemy on it. Hands damage and status effects to the enemies it hits.
class Bullet : public Component {
 public:
  TD_COMPONENT(Bullet)

  Ref<SceneObject> target;
  Ref<SceneObject> shooter;  // the turret that fired it, credited with its hits
  glm::vec3 dir{0};
  Ref<SceneObject> trailEffect;
  TemplateRef curveDestroyEffect;
  int damageType = 0;
  int type2DamageRate = 5;
  bool isCurve = false;
  bool isAuto = false;
  bool isIce = false;
  bool isPenetration = false;
  bool isStun = false;
  bool isPoison = false;
  bool multyCurve = false;
  int damage = 0;
  float moveSpeed = 0;
  float explosionRadius = 0;
  float slowRate = 0.5f;
  float characterTime = 0.5f;
  float startMoveSpeed = 0;
  glm::vec3 targetPos{0};
  float startDis = 0;
  float currentDis = 0;
  float startStartAngle = 1.8f;
  float startAngle = 1.8f;
  float startChangeValue = 4.2f;
  float changeValue = 4.2f;
  float maxChangeAngle = 0;
  std::shared_ptr<PenetrationList> penetrationE;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void SetTypeAndRate(int type, int rate);
  void Seek(Transform* target, float explosionRadius, float ct);
  void PenetrationSeek(Transform* endTrans, std::shared_ptr<PenetrationList> enemies);

  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine TrailCo();
  TimedRoutine CurveCo();
  void HitTarget();
  void PassLine(float step);
  void Explode();
  void StunWithEffect(class EnemyMove* enemy);
  static glm::vec3 DirTo(const glm::vec3& from, const glm::vec3& to);
};
