#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/single_instance.h"

class HPBar;
class WayLine;

// Owns the enemy paths (one waypoint list per road, walked out from the start
// tile along the road tiles), spawns the waves letter by letter on every road
// and decides when a wave, or the whole run, is over.
class WaveSpawner : public Component {
 public:
  TD_COMPONENT(WaveSpawner)
  static inline SingleInstance<WaveSpawner> Inst;

  // --- paths ---
  // Per road, the road-tile objects from the start tile (index 0) outward.
  std::vector<std::vector<Ref<SceneObject>>> wayPoints;
  // Walk cursor per road: the cell the next walk examines first.
  std::vector<int> startX{50, 50, 50, 50};
  std::vector<int> startZ{50, 50, 50, 50};
  // Direction of the walk's last step per road.
  std::vector<int> prevGoX{0, 0, 0, 0};
  std::vector<int> prevGoZ{0, 0, 0, 0};
  std::vector<Ref<SceneObject>> waveStartObj;  // end-of-road markers
  std::vector<Ref<WayLine>> wayLine;           // one path line per road
  int lodIndex = 0;

  // --- waves ---
  std::vector<std::string> waves;  // waves[n] is wave n; waves[0] is never spawned
  std::string roundWave;
  int currentWave = 0;
  int finalWave = 40;
  bool isMakeState = false;
  bool waveIsEnded = false;
  float betweenWaveTime = 0.1f;
  float inGameBetweenTime = 0.1f;
  float enemyHeight = 0.45f;
  std::vector<Ref<SceneObject>> enemies;
  int getGoldRate = 3;
  Ref<HPBar> hpBar;
  TemplateRef getTemplate;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Paths.
  void MakeWayPoints();
  void SetWayPoints(int roadNum);
  int GetWayPointsCount() const;
  int GetWayPointsRoadNumCount(int roadNum) const;
  Transform* GetTarget(int raodNum, int targetNum) const;
  void WayLineActive(int raodNum, bool active);
  void AddWayPoint(int roadNum, SceneObject* tile);
  void WayLineSetting(int roadNum);

  // Waves.
  void TestEnemySpawn();
  void MakeEnemy(int raodNum, char c);
  void RemoveEnemyList(SceneObject* e, SceneObject* hpBarObj);
  void StopRoutines();
  void EnemyListClear();
  void GetGold(SceneObject* e);
  void GetGem(SceneObject* e);
  void GetGoldRateSetting(int index);
  void SettingInGameBetweenTime(float addTime);
  float GetBetweenWaveTime() const { return betweenWaveTime; }
  float GetInGameBetweenTime() const { return inGameBetweenTime; }
  std::string GiveEnemyWave() const;
  int GiveCurrentWave() const { return currentWave; }
  void SetFinalWave(int index) { finalWave = index; }
  void LodIndexSetting(int index) { lodIndex = index; }
  void SaveCurrentWave(int index);
  void LoadCurrentWave(int index);
  void HpBarCanvasActive(bool active);

  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine SetWayCo(int roadNum);
  TimedRoutine CheckNextRoadCo(int roadNum);
  TimedRoutine WaveCo();
  // One step of a road's walk; false once the road has ended.
  bool StepWalk(int roadNum);
  void EndWalk(int roadNum);
  // Ends the wave (or the run) once nothing is left to spawn or to fight.
  void CheckWaveEnd();
  void DropPickup(SceneObject* e, int spriteIndex);
};
