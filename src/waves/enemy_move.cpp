#include "waves/enemy_move.h"

void EnemyMove::Update() {}
void EnemyMove::OnDisable() {}
void EnemyMove::EnemyAwakeSetting(int road) { roadNum = road; }
void EnemyMove::GetTarget(Transform* t, int num) { (void)t, (void)num; }
void EnemyMove::SetNextTarget(int num) { (void)num; }
void EnemyMove::SetSlider(SceneObject* bar) { healthSlider = bar; }
void EnemyMove::TakeDamage(int dmg, int type, int type2Rate) { (void)dmg, (void)type, (void)type2Rate; }
void EnemyMove::TakeSlow(float t, float rate) { (void)t, (void)rate; }
void EnemyMove::TakeStun(float t) { (void)t; }
void EnemyMove::TakePoison(float t) { (void)t; }
void EnemyMove::SetStunEffect(SceneObject* se) { stunEffect = se; }
glm::vec3 EnemyMove::EnemyObjPos() const { return transform().Position() + sliderHeight; }
void EnemyMove::Die() { isDead = true; }
void EnemyMove::StopRoutines() { Component::StopRoutines(); }
int EnemyMove::GetALMHealth() const { return startHealth; }
int EnemyMove::GetArmor() const { return armor; }
int EnemyMove::GetRecovery() const { return healthRecovery; }
void EnemyMove::VisitFields(FieldVisitor& v) { v.Field("health", health); }
TimedRoutine EnemyMove::JumpCo() { co_return; }
TimedRoutine EnemyMove::HealthCo() { co_return; }
TimedRoutine EnemyMove::SlowCo() { co_return; }
TimedRoutine EnemyMove::StunCo() { co_return; }
TimedRoutine EnemyMove::PoisonCo() { co_return; }
void EnemyMove::ReachStart() {}
void EnemyMove::UpdateBar() {}
float EnemyMove::PlaySpeed() const { return 1; }
