#include "combat/turret.h"

void Turret::Start() {}
void Turret::Update() {}
void Turret::OnDisable() {}
void Turret::OnDestroy() {}
float Turret::MakeDamageUpgIndexToRate() const { return 0; }
float Turret::MakeFireRateUpgIndexToRate() const { return 0; }
void Turret::AdjustDamageUpg() {
  damage = static_cast<int>((damageIncRate + MakeDamageUpgIndexToRate()) * static_cast<float>(startDamage));
}
void Turret::AdjustFireRateUpg() {
  fireRate = startFireRate * (fireRateIncRate + MakeFireRateUpgIndexToRate());
  if (overHeat) fireRate *= 2;
  fireCountdown = 1.0f / fireRate;
}
void Turret::SetOverHeat(bool value) {
  overHeat = value;
  AdjustFireRateUpg();
}
int Turret::SetTypeToInt() const { return ignoreArmor ? 1 : (percentDamage ? 2 : 0); }
void Turret::LabCountChange(bool active, float incRate) { (void)active, (void)incRate; }
void Turret::ArmoryCountChange(bool active, float incRate) { (void)active, (void)incRate; }
void Turret::TurretObjectChange() {}
void Turret::RangeObjectActive(bool active) { (void)active; }
void Turret::StateCheck() {}
void Turret::VisitFields(FieldVisitor& v) { v.Field("damage", damage); }
void Turret::UpdateTarget() {}
void Turret::Shoot() {}
void Turret::AutoShoot(SceneObject* point) { (void)point; }
void Turret::MultyShoot() {}
void Turret::AllTargetShoot() {}
TimedRoutine Turret::AutoShootCo() { co_return; }
void Turret::TurnToTarget() {}
SceneObject* Turret::SpawnBullet(SceneObject* origin) { (void)origin; return nullptr; }
void Turret::SetUpBullet(SceneObject* bullet, SceneObject* aim) { (void)bullet, (void)aim; }
void Turret::SpawnFireEffect(SceneObject* origin) { (void)origin; }
void Turret::Unregister() {}
