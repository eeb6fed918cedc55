#include "waves/wave_spawner.h"

#include "platform/scene.h"

WaveSpawner* WaveSpawner::Inst = nullptr;

void WaveSpawner::Awake() {
  if (Inst && Inst != this) {
    GetScene().Destroy(gameObject());
    return;
  }
  Inst = this;
}

void WaveSpawner::Start() {}
void WaveSpawner::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void WaveSpawner::MakeWayPoints() {}
void WaveSpawner::SetWayPoints(int roadNum) { (void)roadNum; }
int WaveSpawner::GetWayPointsCount() const { return static_cast<int>(wayPoints.size()); }
int WaveSpawner::GetWayPointsRoadNumCount(int roadNum) const {
  if (roadNum < 0 || roadNum >= GetWayPointsCount()) return 0;
  return static_cast<int>(wayPoints[roadNum].size());
}
Transform* WaveSpawner::GetTarget(int raodNum, int targetNum) const {
  if (targetNum < 0 || targetNum >= GetWayPointsRoadNumCount(raodNum)) return nullptr;
  SceneObject* o = wayPoints[raodNum][targetNum].Get();
  return o ? &o->transform : nullptr;
}
void WaveSpawner::WayLineActive(int raodNum, bool active) { (void)raodNum, (void)active; }
void WaveSpawner::AddWayPoint(int roadNum, SceneObject* tile) {
  if (roadNum >= 0 && roadNum < GetWayPointsCount()) wayPoints[roadNum].push_back(tile);
}
void WaveSpawner::WayLineSetting(int roadNum) { (void)roadNum; }
void WaveSpawner::TestEnemySpawn() {}
void WaveSpawner::MakeEnemy(int raodNum, char c) { (void)raodNum, (void)c; }
void WaveSpawner::RemoveEnemyList(SceneObject* e, SceneObject* hpBarObj) { (void)e, (void)hpBarObj; }
void WaveSpawner::StopRoutines() { Component::StopRoutines(); }
void WaveSpawner::EnemyListClear() {}
void WaveSpawner::GetGold(SceneObject* e) { (void)e; }
void WaveSpawner::GetGem(SceneObject* e) { (void)e; }
void WaveSpawner::GetGoldRateSetting(int index) { getGoldRate = 30 + index; }
void WaveSpawner::SettingInGameBetweenTime(float addTime) { inGameBetweenTime = betweenWaveTime + addTime; }
std::string WaveSpawner::GiveEnemyWave() const {
  size_t next = static_cast<size_t>(currentWave + 1);
  return next < waves.size() ? waves[next] : std::string();
}
void WaveSpawner::SaveCurrentWave(int index) { (void)index; }
void WaveSpawner::LoadCurrentWave(int index) { (void)index; }
void WaveSpawner::HpBarCanvasActive(bool active) { (void)active; }
void WaveSpawner::VisitFields(FieldVisitor& v) {
  v.Field("currentWave", currentWave);
  v.Field("finalWave", finalWave);
}
TimedRoutine WaveSpawner::SetWayCo(int roadNum) { co_return; }
TimedRoutine WaveSpawner::CheckNextRoadCo(int roadNum) { co_return; }
TimedRoutine WaveSpawner::WaveCo() { co_return; }
bool WaveSpawner::StepWalk(int roadNum) { return false; }
void WaveSpawner::EndWalk(int roadNum) {}
void WaveSpawner::DropPickup(SceneObject* e, int spriteIndex) {}
