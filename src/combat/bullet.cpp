#include "combat/bullet.h"

void Bullet::OnEnable() {}
void Bullet::Update() {}
void Bullet::OnDisable() {}
void Bullet::SetTypeAndRate(int type, int rate) {
  damageType = type;
  type2DamageRate = rate;
}
void Bullet::Seek(Transform* t, float radius, float ct) { (void)t, (void)radius, (void)ct; }
void Bullet::PenetrationSeek(Transform* endTrans, std::shared_ptr<PenetrationList> enemies) {
  (void)endTrans;
  penetrationE = std::move(enemies);
}
void Bullet::VisitFields(FieldVisitor& v) { v.Field("damage", damage); }
TimedRoutine Bullet::TrailCo() { co_return; }
TimedRoutine Bullet::CurveCo() { co_return; }
void Bullet::HitTarget() {}
void Bullet::PassLine(float step) { (void)step; }
void Bullet::Explode() {}
void Bullet::StunWithEffect(EnemyMove* enemy) { (void)enemy; }
glm::vec3 Bullet::DirTo(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 d = to - from;
  float len = glm::length(d);
  return len <= 1e-5f ? glm::vec3(0) : d / len;
}
