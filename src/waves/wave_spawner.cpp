/*
 * Grows each road's waypoint list tile by tile and turns a wave's string into enemies that enter
 * at the far end of those lists. MakeWayPoints has to create the lists before SetWayPoints can
 * start a walk, and the walk's cursor and direction persist, so a later call carries on where the
 * last one stopped. TestEnemySpawn picks the next string and WaveCo spends it letter by letter
 * through MakeEnemy. RemoveEnemyList takes enemies out again, and CheckWaveEnd tells the
 * GameManager once the list is empty and spawning is done.
 */
#include "waves/wave_spawner.h"

#include <algorithm>
#include <exception>

#include "board/build_manager.h"
#include "board/road.h"
#include "core/instances.h"
#include "core/stored_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "pools/enemy_object_pooler.h"
#include "pools/object_pooler.h"
#include "presentation/get_resourse.h"
#include "presentation/sound_manager.h"
#include "waves/enemy_move.h"
#include "waves/hp_bar.h"
#include "waves/way_line.h"

namespace {
constexpr float kSpawnTick = 0.05f;  // the spawn timer's tick, in game seconds


// First step away from the start tile per road: +Z, -Z, -X, +X.
constexpr int kFirstStepX[4] = {0, 0, -1, 1};
constexpr int kFirstStepZ[4] = {1, -1, 0, 0};
}  // namespace

void WaveSpawner::Awake() { Inst.Claim(this); }

void WaveSpawner::Start() {
  // All roads share the middle cell as their start. A map size of 100, also used when there is no
  // BuildManager, gives cell 50.
  int mid = (BuildManager::Inst ? BuildManager::Inst->mapSize : 100) / 2;
  std::fill(startX.begin(), startX.end(), mid);
  std::fill(startZ.begin(), startZ.end(), mid);
  if (GameManager* gm = GM()) gm->RoundTextChange(currentWave);
}

void WaveSpawner::OnDestroy() { Inst.Release(this); }

// ---------------------------------------------------------------- paths ----

void WaveSpawner::MakeWayPoints() {
  lodIndex = GM() ? GM()->GetLodIndex() : 0;
  // Index 0, 1 and 2 open one, two and four roads; another index opens none, and the walks and
  // spawns then have nothing to work on.
  int roads = lodIndex == 0 ? 1 : lodIndex == 1 ? 2 : lodIndex == 2 ? 4 : 0;
  for (int r = 0; r < roads; ++r) {
    wayPoints.emplace_back();
    if (r < static_cast<int>(waveStartObj.size()))
      if (SceneObject* marker = waveStartObj[r].Get()) marker->SetActive(true);
  }
}

void WaveSpawner::SetWayPoints(int roadNum) {
  // The limit of 4 matches the cursor vectors and first-step tables, which hold four entries and
  // are indexed by road without further checks.
  if (roadNum < 0 || roadNum >= GetWayPointsCount() || roadNum >= 4) return;
  StartRoutine(SetWayCo(roadNum));
}

int WaveSpawner::GetWayPointsCount() const { return static_cast<int>(wayPoints.size()); }

int WaveSpawner::GetWayPointsRoadNumCount(int roadNum) const {
  if (roadNum < 0 || roadNum >= GetWayPointsCount()) return 0;
  return static_cast<int>(wayPoints[roadNum].size());
}

Transform* WaveSpawner::GetTarget(int raodNum, int targetNum) const {
  // The count is 0 for a road that does not exist, so this one test guards both indexes used
  // below.
  if (targetNum < 0 || targetNum >= GetWayPointsRoadNumCount(raodNum)) return nullptr;
  SceneObject* o = wayPoints[raodNum][targetNum].Get();
  return o ? &o->transform : nullptr;
}

void WaveSpawner::WayLineActive(int raodNum, bool active) {
  if (raodNum < 0 || raodNum >= static_cast<int>(wayLine.size())) return;
  // Showing a hidden line also runs WayLine::OnEnable, which reloads its points.
  if (WayLine* l = wayLine[raodNum].Get()) l->gameObject()->SetActive(active);
}

void WaveSpawner::AddWayPoint(int roadNum, SceneObject* tile) {
  if (roadNum >= 0 && roadNum < GetWayPointsCount()) wayPoints[roadNum].push_back(tile);
}

void WaveSpawner::WayLineSetting(int roadNum) {
  if (roadNum < 0 || roadNum >= static_cast<int>(wayLine.size())) return;
  if (WayLine* l = wayLine[roadNum].Get()) l->LineSetting();
}

TimedRoutine WaveSpawner::SetWayCo(int roadNum) {
  co_await WaitForSeconds(0.05);
  BuildManager* bm = BuildManager::Inst;
  if (!bm) co_return;
  // Only a road's first walk comes through here: it lists the start tile without the road checks
  // of StepWalk and puts the cursor one cell out. For road 0 starting at (50, 50) the cursor
  // becomes (50, 51) with direction (0, 1). Later walks keep the stored cursor.
  if (wayPoints[roadNum].empty()) {
    int x = startX[roadNum], z = startZ[roadNum];
    if (bm->InGrid(x, z)) AddWayPoint(roadNum, bm->roadObjs[x][z].Get());
    startX[roadNum] += kFirstStepX[roadNum];
    startZ[roadNum] += kFirstStepZ[roadNum];
    prevGoX[roadNum] = kFirstStepX[roadNum];
    prevGoZ[roadNum] = kFirstStepZ[roadNum];
  }
  StartRoutine(CheckNextRoadCo(roadNum));
}

TimedRoutine WaveSpawner::CheckNextRoadCo(int roadNum) {
  // The walk takes at most one tile per frame, and the line and marker are updated only after its
  // last step.
  co_await NextFrame();
  while (StepWalk(roadNum)) co_await NextFrame();
  EndWalk(roadNum);
}

// Examines the cell under the cursor; appends and steps past it while it is a
// road tile this road may use. The walk never leaves the grid, never steps
// back onto the start tile and never takes a tile twice, so a badly laid
// board cannot make it loop.
bool WaveSpawner::StepWalk(int r) {
  BuildManager* bm = BuildManager::Inst;
  if (!bm) return false;
  int x = startX[r], z = startZ[r];
  if (!bm->InGrid(x, z) || !bm->isRoad[x][z]) return false;
  int num = bm->roadNums[x][z];
  // Tile numbers are road index plus one, because 0 means unclaimed. Road 1 may thus take tiles
  // numbered 0 or 2, and a tile numbered 1 ends its walk.
  if (num > 0 && num != r + 1) return false;
  SceneObject* tile = bm->roadObjs[x][z].Get();
  Road* road = tile ? tile->GetComponent<Road>() : nullptr;
  if (!road || road->roadIndex < 1 || road->roadIndex > 6) return false;
  // A straight tile lying across the walking direction leaves the cursor where it is; the next
  // step then finds the tile already listed and the walk ends.
  for (const auto& w : wayPoints[r])
    if (w.Get() == tile) return false;

  AddWayPoint(r, tile);
  // Claiming the tile keeps the other roads from walking over it later.
  if (num == 0) bm->roadNums[x][z] = r + 1;
  int& gx = prevGoX[r];
  int& gz = prevGoZ[r];
  // Index 1 and 2 are straight pieces along Z and X that keep the direction. Index 3 to 6 are
  // bends: the incoming direction tells which of the two open sides was entered, and the walk
  // leaves by the other.
  switch (road->roadIndex) {
    case 1: startZ[r] += gz; break;
    case 2: startX[r] += gx; break;
    case 3:  // -Z and +X
      // Walking +Z onto a bend at (50, 52) means entry from its -Z side, so the cursor goes to
      // (51, 52) with direction (1, 0). Walking -X onto it leads to (50, 51) with direction (0,
      // -1) instead.
      if (gz == 1) startX[r] += 1, gx = 1, gz = 0;
      else startZ[r] -= 1, gz = -1, gx = 0;
      break;
    case 4:  // -Z and -X
      if (gz == 1) startX[r] -= 1, gx = -1, gz = 0;
      else startZ[r] -= 1, gz = -1, gx = 0;
      break;
    case 5:  // +Z and -X
      if (gz == -1) startX[r] -= 1, gx = -1, gz = 0;
      else startZ[r] += 1, gz = 1, gx = 0;
      break;
    case 6:  // +Z and +X
      if (gz == -1) startX[r] += 1, gx = 1, gz = 0;
      else startZ[r] += 1, gz = 1, gx = 0;
      break;
  }
  return true;
}

// The road ends on the tile before the cursor: the marker goes there.
void WaveSpawner::EndWalk(int r) {
  // Taking the last step back from the cursor gives the road's last tile: cursor (50, 53) with
  // direction (0, 1) puts the marker at x 50, z 52. Cell indexes serve directly as world
  // coordinates.
  if (r < static_cast<int>(waveStartObj.size()))
    if (SceneObject* marker = waveStartObj[r].Get())
      marker->transform.SetPosition(glm::vec3(startX[r] - prevGoX[r], 0, startZ[r] - prevGoZ[r]));
  WayLineSetting(r);
}

// ---------------------------------------------------------------- waves ----

void WaveSpawner::TestEnemySpawn() {
  enemies.clear();
  if (HPBar* bar = hpBar.Get()) bar->NewWaveClearHpBar();
  // The string is chosen before WaveCo raises currentWave, hence the + 1: with currentWave 4 this
  // loads waves[5], and WaveCo then counts wave 5.
  size_t next = static_cast<size_t>(currentWave + 1);
  if (next < waves.size()) {
    roundWave = waves[next];
  } else {
    Log::Error("Wave " + std::to_string(next) + " has no description; it spawns nothing.");
    roundWave.clear();
  }
  StartRoutine(WaveCo());
}

TimedRoutine WaveSpawner::WaveCo() {
  // While this is set CheckWaveEnd does nothing, so killing the first enemies before the rest have
  // spawned cannot finish the wave.
  isMakeState = true;
  size_t step = 0;
  currentWave += 1;
  if (stored::BestWave.Int() < currentWave) Store().SetInt("BestWave", currentWave);
  if (GameManager* gm = GM()) gm->RoundTextChange(currentWave);
  float timer = 0;
  // A wave with nothing to spawn still ends on a later tick, never inside
  // the WaveStart call that began it (which would then hide the buttons the
  // wave's end has just shown).
  if (roundWave.empty()) co_await WaitForSeconds(kSpawnTick);
  while (step < roundWave.size()) {
    co_await WaitForSeconds(kSpawnTick);
    // Play speed scales the time credited per tick. With an interval of 0.1 a letter is due after
    // two ticks at speed 1 and after one tick at speed 2.
    timer += kSpawnTick * (GM() ? GM()->GetPlaySpeed() : 1.0f);
    if (timer < inGameBetweenTime) continue;
    // One letter spawns on each road at the same time: "AB" on two built roads makes four enemies,
    // both A before both B.
    for (int r = 0; r < GetWayPointsCount(); ++r) {
      // A letter without a pool is reported and skipped; the wave goes on.
      try {
        MakeEnemy(r, roundWave[step]);
      } catch (const std::exception& ex) {
        Log::Error(ex.what());
      }
    }
    step += 1;
    timer = 0;
  }
  // Both flags must be settled before CheckWaveEnd below: isMakeState would block it, and
  // waveIsEnded decides between finishing the wave and clearing the run.
  isMakeState = false;
  if (currentWave >= finalWave) waveIsEnded = true;
  // A wave that spawned nothing would otherwise never end.
  if (enemies.empty()) CheckWaveEnd();
}

void WaveSpawner::MakeEnemy(int raodNum, char c) {
  int count = GetWayPointsRoadNumCount(raodNum);
  if (count == 0) return;
  Transform* last = GetTarget(raodNum, count - 1);
  // Enemies start on the outermost waypoint and first head for the one before it. With five
  // waypoints they spawn at index 4 and target index 3; with a single waypoint both are index 0.
  int prevIndex = std::max(count - 2, 0);
  Transform* prev = GetTarget(raodNum, prevIndex);
  if (!last || !prev) return;
  glm::vec3 at = last->Position();
  SceneObject* enemy =
      EnemyObjectPooler::SpawnFromPool(std::string("Enemy") + c, at + glm::vec3(0, enemyHeight, 0));
  EnemyMove* move = enemy->GetComponent<EnemyMove>();
  // A spawned object that cannot walk is hidden before the throw, so it does not stay on the board
  // unlisted. WaveCo logs the error and goes on.
  if (!move) {
    enemy->SetActive(false);
    throw std::runtime_error(std::string("Enemy") + c + " has no EnemyMove");
  }
  move->EnemyAwakeSetting(raodNum);
  move->GetTarget(prev, prevIndex);
  if (HPBar* bar = hpBar.Get()) move->SetSlider(bar->AddHPBar(enemy));
  enemies.push_back(enemy);
  ObjectPooler::SpawnFromPool("SpawnEffect", at);
  if (SoundManager* sm = SoundManager::Inst.Get()) sm->SpawnSoundPlay();
}

void WaveSpawner::RemoveEnemyList(SceneObject* e, SceneObject* hpBarObj) {
  auto it = std::find_if(enemies.begin(), enemies.end(), [&](const Ref<SceneObject>& r) { return r.Get() == e; });
  bool wasListed = it != enemies.end();
  if (wasListed) enemies.erase(it);
  // The bar is removed even when the enemy was no longer listed.
  if (HPBar* bar = hpBar.Get()) bar->RemoveHPBar(e, hpBarObj);
  // An enemy that was not listed (already removed) must not end a wave twice.
  if (wasListed) CheckWaveEnd();
}

void WaveSpawner::CheckWaveEnd() {
  GameManager* gm = GM();
  // With no health left the run is lost, so an emptied list must not count as a finished wave.
  if (!enemies.empty() || isMakeState || !gm || gm->health <= 0) return;
  if (waveIsEnded)
    gm->ClearAllRound();
  else
    gm->WaveFinish();
}

// Enemies run routines of their own, which the base call does not reach, so the listed ones are
// stopped one by one.
void WaveSpawner::StopRoutines() {
  Component::StopRoutines();
  for (const auto& r : enemies)
    if (SceneObject* o = r.Get())
      if (EnemyMove* m = o->GetComponent<EnemyMove>()) m->StopRoutines();
}

void WaveSpawner::EnemyListClear() {
  // Objects are only hidden; the list itself keeps them until TestEnemySpawn clears it for the
  // next wave.
  for (const auto& r : enemies)
    if (SceneObject* o = r.Get()) o->SetActive(false);
  if (HPBar* bar = hpBar.Get()) bar->HPBarClear();
}

void WaveSpawner::GetGold(SceneObject* e) {
  // The rate is a percentage: at 33 a roll of 32 drops gold and a roll of 33 does not.
  if (Random::Range(0, 100) >= getGoldRate) return;
  DropPickup(e, 3);
  if (GameManager* gm = GM()) gm->GoldTextChange(1);
  if (SoundManager* sm = SoundManager::Inst.Get()) sm->GetGoldSoundPlay();
}

void WaveSpawner::GetGem(SceneObject* e) {
  if (Random::Range(0, 100) >= 30) return;
  DropPickup(e, 5);
  if (GameManager* gm = GM()) gm->AddExtraGem(1);
  if (SoundManager* sm = SoundManager::Inst.Get()) sm->GetGoldSoundPlay();
}

void WaveSpawner::DropPickup(SceneObject* e, int spriteIndex) {
  if (!getTemplate || !e) return;
  SceneObject* pickup = GetScene().Instantiate(*getTemplate, e->transform.Position());
  if (GetResourse* res = pickup->GetComponent<GetResourse>()) res->SetSprite(spriteIndex);
}

void WaveSpawner::GetGoldRateSetting(int index) { getGoldRate = 30 + index; }

// The sum starts from betweenWaveTime rather than the current interval, so repeated calls replace
// the extra time instead of piling it up.
void WaveSpawner::SettingInGameBetweenTime(float addTime) { inGameBetweenTime = betweenWaveTime + addTime; }

// Previews the string that TestEnemySpawn would load next, or an empty one past the last described
// wave.
std::string WaveSpawner::GiveEnemyWave() const {
  size_t next = static_cast<size_t>(currentWave + 1);
  return next < waves.size() ? waves[next] : std::string();
}

void WaveSpawner::SaveCurrentWave(int index) { Store().SetInt("CW" + std::to_string(index), currentWave); }

void WaveSpawner::LoadCurrentWave(int index) {
  // A saved run is between waves before its last one.
  std::string slot = std::to_string(index);
  // With finalWave 40 the accepted range is 0 to 39; the max keeps the upper bound from falling
  // below 0. Without a usable value the run starts at wave 0.
  currentWave = stored::CW.IntWithin(slot, 0, std::max(finalWave - 1, 0)).value_or(0);
  if (GameManager* gm = GM()) gm->RoundTextChange(currentWave);
}

void WaveSpawner::HpBarCanvasActive(bool active) {
  if (HPBar* bar = hpBar.Get()) bar->gameObject()->SetActive(active);
}

void WaveSpawner::VisitFields(FieldVisitor& v) {
  static const char* kRoadNames[4] = {"wayPoints0", "wayPoints1", "wayPoints2", "wayPoints3"};
  v.Field("currentWave", currentWave);
  v.Field("finalWave", finalWave);
  v.Field("roundWave", roundWave);
  v.Field("isMakeState", isMakeState);
  v.Field("waveIsEnded", waveIsEnded);
  v.Field("betweenWaveTime", betweenWaveTime);
  v.Field("inGameBetweenTime", inGameBetweenTime);
  v.Field("enemyHeight", enemyHeight);
  v.Field("getGoldRate", getGoldRate);
  v.Field("lodIndex", lodIndex);
  v.Field("startX", startX);
  v.Field("startZ", startZ);
  v.Field("prevGoX", prevGoX);
  v.Field("prevGoZ", prevGoZ);
  v.Field("waves", waves);
  v.Ref("waveStartObj", waveStartObj);
  v.Ref("wayLine", wayLine);
  v.Ref("hpBar", hpBar);
  int live = static_cast<int>(enemies.size());
  v.Field("enemyCount", live);
  int roads = GetWayPointsCount();
  v.Field("roadCount", roads);
  // The name table has four entries, so roads beyond that are counted but not listed.
  for (int r = 0; r < roads && r < 4; ++r) {
    std::vector<glm::vec3> cells;
    for (const auto& w : wayPoints[r])
      if (SceneObject* o = w.Get()) cells.push_back(o->transform.Position());
    v.Field(kRoadNames[r], cells);
  }
}
