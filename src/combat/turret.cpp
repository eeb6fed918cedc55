/*
 * Runs one turret from placement to removal. Start reads the neighbours, works out the stats and
 * begins a repeating refresh, which stores what it finds in target and the list of the turret's
 * mode. Update runs fireCountdown down, turns the gun and starts a shot, and the shot methods read
 * those stored targets instead of searching again. Damage and fire rate are derived values, so a
 * change to an upgrade, a neighbour or overheat has to go through the Adjust methods to take
 * effect.
 */
#include "combat/turret.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/build_manager.h"
#include "board/road.h"
#include "combat/bullet.h"
#include "core/instances.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "pools/object_pooler.h"
#include "presentation/sound_manager.h"

namespace {
constexpr float kRefreshPeriod = 0.1f;  // target refresh, game seconds
constexpr float kTurnWindow = 0.2f;     // the gun turns only this close to a shot
const char* kRefreshKey = "UpdateTarget";
}  // namespace

// ------------------------------------------------------------ lifecycle ----

void Turret::Start() {
  GameManager* gm = GM();
  if (gm) gm->SupplyTextChange(1);
  glm::vec3 p = transform().Position();
  int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
  BuildManager* bm = BuildManager::Inst;
  // Both counts must be in place before TurretObjectChange, which picks the model from them.
  // Without a board they are 0 and the normal model shows.
  labCount = bm ? bm->CheckTowelSideLab(this, x, z) : 0;
  AdjustDamageUpg();
  armoryCount = bm ? bm->CheckTowelSideArmory(this, x, z) : 0;
  AdjustFireRateUpg();
  TurretObjectChange();
  // An auto turret fires once per muzzle, so the configured cycle count gives way to the number of
  // fire points.
  if (isAuto) oneCycleCount = static_cast<int>(firePoint.size());
  // The first refresh comes one period after Start, not at once. The callback captures this, so
  // Unregister must cancel it by its key before the turret goes.
  InvokeRepeating([this] { UpdateTarget(); }, kRefreshPeriod, kRefreshPeriod, kRefreshKey);
  if (Road* road = gameObject()->GetComponent<Road>()) turretIndex = road->roadIndex;
  if (gm) gm->AddUpgTypeTurret(upgradeType, this);
  // Set last, so that a turret disabled before it ever started gives back nothing.
  registered_ = true;
}

// A turret may be disabled and then destroyed; registered_ turns the second call into a no-op, so
// the supply is not returned twice.
void Turret::OnDisable() { Unregister(); }
void Turret::OnDestroy() { Unregister(); }

// Gives back what Start took, once, whichever way the turret goes.
void Turret::Unregister() {
  if (!registered_) return;
  registered_ = false;
  // Cancelled ahead of the manager test, so the refresh ends even when no manager is left.
  CancelInvoke(kRefreshKey);
  GameManager* gm = GM();
  if (!gm) return;
  gm->RemoveUpgTypeTurret(upgradeType, this);
  gm->SupplyTextChange(-1);
  if (needTurn) {
    auto& list = gm->peneTurret;
    // The list holds scene objects, not turrets, so the match is on the object. Finding none is
    // fine: Start does not add the turret here.
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<SceneObject>& r) { return r.Get() == gameObject(); });
    if (it != list.end()) list.erase(it);
  }
}

// -------------------------------------------------------- damage / rate ----

float Turret::MakeDamageUpgIndexToRate() const {
  // Gives a share to add to the increase rate, not a factor of its own: upgradeRate 0.1 at level 3
  // yields 0.3. Without a manager the level counts as 0.
  return upgradeRate * static_cast<float>(GM() ? GM()->GiveDamageUpgradeIndex(upgradeType) : 0);
}

float Turret::MakeFireRateUpgIndexToRate() const {
  return upgradeRate * static_cast<float>(GM() ? GM()->GiveFireRateUpgradeIndex(upgradeType) : 0);
}

// Works from startDamage, never from the current damage, so repeated calls do not compound. The
// cast drops the fraction: startDamage 15 with rate 1 and upgrade share 0.3 gives 19.5, stored as
// 19.
void Turret::AdjustDamageUpg() {
  float factor = damageIncRate + MakeDamageUpgIndexToRate();
  damage = static_cast<int>(factor * static_cast<float>(startDamage));
}

// Also restarts the wait for the next shot at a full interval. With startFireRate 2, rate 1 and
// upgrade share 0.2 the result is 2.4 shots per second, 4.8 under overheat, so the wait becomes
// about 0.21. startFireRate must be above zero because the interval is its reciprocal.
void Turret::AdjustFireRateUpg() {
  fireRate = startFireRate * (fireRateIncRate + MakeFireRateUpgIndexToRate());
  if (overHeat) fireRate *= 2;
  fireCountdown = 1.0f / fireRate;
}

void Turret::SetOverHeat(bool value) {
  overHeat = value;
  AdjustFireRateUpg();
}

// ignoreArmor wins when both flags are set; 0 is a plain shot.
int Turret::SetTypeToInt() const { return ignoreArmor ? 1 : percentDamage ? 2 : 0; }

void Turret::LabCountChange(bool active, float incRate) {
  labCount += active ? 1 : -1;
  TurretObjectChange();
  // Rates of several labs do not add up; the highest one offered counts. With 1.2 in force, a lab
  // offering 1.1 changes nothing and one offering 1.5 takes over. Damage is recomputed afterwards
  // because it depends on this rate.
  if (labCount != 0 && incRate > damageIncRate) damageIncRate = incRate;
  AdjustDamageUpg();
}

void Turret::ArmoryCountChange(bool active, float incRate) {
  armoryCount += active ? 1 : -1;
  TurretObjectChange();
  // The same highest-wins rule as for labs, applied to fire rate. The recompute that follows also
  // restarts the countdown.
  if (armoryCount != 0 && incRate > fireRateIncRate) fireRateIncRate = incRate;
  AdjustFireRateUpg();
}

// Chooses one of four models by whether each count is zero; how many labs or armories there are
// makes no difference.
void Turret::TurretObjectChange() {
  Ref<SceneObject> chosen;
  if (labCount == 0 && armoryCount == 0) {
    chosen = normalState, inLabState = false, inArmoryState = false;
  } else if (labCount == 0) {
    chosen = fireRateUpState, inLabState = false, inArmoryState = true;
  } else if (armoryCount == 0) {
    chosen = damageUpState, inLabState = true, inArmoryState = false;
  } else {
    chosen = bothUpState, inLabState = true, inArmoryState = true;
  }
  if (SceneObject* c = chosen.Get()) c->SetActive(true);
  // When the choice has not changed, the model is left on. An unset choice still switches the old
  // one off and leaves activeObject empty.
  if (SceneObject* old = activeObject.Get(); old && old != chosen.Get()) old->SetActive(false);
  activeObject = chosen;
}

void Turret::RangeObjectActive(bool active) {
  if (SceneObject* r = rangeObject.Get()) r->SetActive(active);
}

// Line shots stop at the first occupied cell; the turret's own first cell
// being occupied blocks it for the whole wave.
void Turret::StateCheck() {
  if (!isPenetration) return;
  BuildManager* bm = BuildManager::Inst;
  int k = 0;
  // Relies on caTrans running outward from the turret, since the index serves as the distance.
  // Cells with no object or outside the grid count as free.
  for (; k < static_cast<int>(caTrans.size()); ++k) {
    SceneObject* cp = caTrans[k].Get();
    if (!cp || !bm) continue;
    glm::vec3 p = cp->transform.Position();
    int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
    if (!bm->InGrid(x, z) || !bm->isTowel[x][z]) continue;
    if (k == 0) {
      isBlocked = true;
      return;
    }
    break;
  }
  isBlocked = false;
  // k is the number of free cells before the obstacle, or all of them if none is occupied. With
  // the third cell occupied k is 2, so the end marker sits at local z 2.
  if (SceneObject* end = bulletEndTrans.Get()) end->transform.SetLocalPosition(glm::vec3(0, 0.45f, static_cast<float>(k)));
}

// ------------------------------------------------------------ targeting ----

void Turret::UpdateTarget() {
  GameManager* gm = GM();
  // Between waves nothing is refreshed, so target and the lists keep their last contents.
  if (!gm || !gm->waveIsStart) return;
  // Every range cell's check box in one query; an enemy touching two cells
  // is a candidate twice, cell by cell, as the shots expect. The buffers
  // are kept between refreshes.
  static std::vector<glm::vec3> centers;
  // Static means shared by all turrets. Each search clears what it uses, and these raw pointers
  // must not be relied on after the call.
  static std::vector<Collider*> hits;
  static std::vector<SceneObject*> candidates;
  centers.clear();
  for (const auto& cp : caTrans)
    if (SceneObject* c = cp.Get()) centers.push_back(c->transform.Position());
  bool nearest = !isMulty && !isPenetration && !isAllTarget;
  // An untagged single-target turret cannot take this short cut, because its hits need the tag
  // filter below; it reaches the manual distance search in the last branch.
  if (nearest && !enemyTag.empty()) {
    // Only the nearest matters: the query tests enemies nearest first.
    Collider* best = Physics::NearestInBoxes(centers, boxSize * 0.45f, enemyTag, transform().Position());
    target = best ? best->gameObject() : nullptr;
    return;
  }
  hits.clear();
  candidates.clear();
  // A multi shot needs only its first few, and one at least for the target;
  // with no tag the list is filtered below, so it is taken whole.
  size_t most = isMulty && !enemyTag.empty() ? static_cast<size_t>(std::max(oneShotCount, 1))
                                             : std::numeric_limits<size_t>::max();
  Physics::OverlapBoxes(centers, boxSize * 0.45f, enemyTag, hits, most);
  // The query has kept only enemyTag; an empty one there means any tag.
  for (Collider* col : hits)
    if (!enemyTag.empty() || col->gameObject()->tag.empty()) candidates.push_back(col->gameObject());

  if (isMulty) {
    multyTarget.clear();
    if (candidates.empty()) {
      target = nullptr;
      return;
    }
    // The inner max keeps a negative oneShotCount from turning into a huge size_t. With
    // oneShotCount 3 and two candidates n is 2; an enemy found in two cells takes up two places.
    size_t n = std::min(static_cast<size_t>(std::max(oneShotCount, 0)), candidates.size());
    for (size_t i = 0; i < n; ++i) multyTarget.push_back(candidates[i]);
    target = candidates.front();
  } else if (isPenetration) {
    if (candidates.empty()) {
      target = nullptr;
      return;
    }
    // Refilled in place, not replaced, because line shots are given this same list. When no
    // candidate is found only target is cleared and the list stays as it was.
    penetrationTarget->clear();
    for (SceneObject* c : candidates) penetrationTarget->push_back(c);
    target = candidates.front();
  } else if (isAllTarget) {
    allTargetList.clear();
    if (candidates.empty()) {
      target = nullptr;
      return;
    }
    // No limit here: every candidate is kept, including an enemy listed once per cell it touches.
    for (SceneObject* c : candidates) allTargetList.push_back(c);
    target = candidates.front();
  } else {
    glm::vec3 at = transform().Position();
    SceneObject* best = nullptr;
    float bestDist = 0;
    for (SceneObject* c : candidates) {
      float d = glm::distance(at, c->transform.Position());
      // The strict comparison keeps the earlier candidate when two are equally far.
      if (!best || d < bestDist) best = c, bestDist = d;
    }
    target = best;
  }
}

// ---------------------------------------------------------------- firing ----

void Turret::Update() {
  GameManager* gm = GM();
  if (!gm || !gm->waveIsStart || gm->isGoMenu || isBlocked) return;
  // Runs down even without a target, so a turret that has waited long enough fires as soon as one
  // appears. It stops once at or below zero, and the overshoot is not carried into the next
  // interval.
  if (fireCountdown > 0) fireCountdown -= Time::DeltaTime() * gm->GetPlaySpeed();
  if (!target) return;
  // The window is measured on the countdown, so it shrinks in real time at higher play speed.
  // Outside it the gun holds its last direction.
  if (partToRotate && fireCountdown <= kTurnWindow) TurnToTarget();
  if (fireCountdown > 0) return;
  // The order decides when several mode flags are set: auto comes before multi, multi before
  // all-target. Line shots have no branch of their own and go through Shoot.
  if (isAuto)
    StartRoutine(AutoShootCo());
  else if (isMulty)
    MultyShoot();
  else if (isAllTarget)
    AllTargetShoot();
  else
    Shoot();
  // Must follow the start of the burst, whose first wait reads the old, spent countdown.
  fireCountdown = 1.0f / fireRate;
}

void Turret::TurnToTarget() {
  SceneObject* part = partToRotate.Get();
  SceneObject* aim = target.Get();
  if (!part || !aim) return;
  glm::vec3 d = aim->transform.Position() - transform().Position();
  float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  // A target at the turret's own position gives no direction to turn to.
  if (horizontal < 1e-6f && std::abs(d.y) < 1e-6f) return;
  glm::quat look = Transform::Euler(
      glm::vec3(-glm::degrees(std::atan2(d.y, horizontal)), glm::degrees(std::atan2(d.x, d.z)), 0));
  // The clamp stops a long frame from turning past the target. With turnSpeed 10, play speed 2 and
  // a frame of 0.016 s, t is 0.32, about a third of the remaining turn. GM() has already been
  // checked by Update.
  float t = std::clamp(turnSpeed * GM()->GetPlaySpeed() * Time::DeltaTime(), 0.0f, 1.0f);
  glm::quat q = glm::slerp(part->transform.Rotation(), look, t);
  float yaw = Transform::ToEuler(q).y;
  // Pitch and roll are dropped after the blend, so the gun stays level whatever the target's
  // height. An offset of (1, 0, 1) leads to a yaw of 45 degrees.
  part->transform.SetRotation(Transform::Euler(glm::vec3(0, yaw, 0)));
}

// bulletTag must name a pool whose objects carry a Bullet, as the result is used at once.
SceneObject* Turret::SpawnBullet(SceneObject* origin) {
  return ObjectPooler::SpawnFromPool<Bullet>(bulletTag, origin->transform.Position(), origin->transform.Rotation())
      ->gameObject();
}

// Pooled bullets are reused, so each shot writes its damage, shooter and type afresh. Damage is
// taken at the moment of firing; a later upgrade does not reach bullets already in flight.
void Turret::SetUpBullet(SceneObject* bulletObj, SceneObject* aim) {
  Bullet* b = bulletObj->GetComponent<Bullet>();
  b->damage = damage;
  b->shooter = gameObject();
  b->SetTypeAndRate(SetTypeToInt(), percentDamageRate);
  if (isPenetration) {
    SceneObject* end = bulletEndTrans.Get();
    // A line shot heads for the end marker placed by StateCheck and ignores aim.
    b->PenetrationSeek(end ? &end->transform : nullptr, penetrationTarget);
  } else {
    b->Seek(aim ? &aim->transform : nullptr, explosionRadius, characterTime);
  }
}

void Turret::SpawnFireEffect(SceneObject* origin) {
  if (fireEffectTag.empty()) return;
  // fireEffectPos is added along world axes; it does not turn with the muzzle.
  ObjectPooler::SpawnFromPool(fireEffectTag, origin->transform.Position() + fireEffectPos,
                              origin->transform.Rotation());
}

// The muzzle of single, multi and all-target shots; the turret itself when
// a template has none.
static SceneObject* MainFirePoint(const std::vector<Ref<SceneObject>>& points, SceneObject* self) {
  SceneObject* p = points.empty() ? nullptr : points.front().Get();
  return p ? p : self;
}

void Turret::Shoot() {
  SceneObject* origin = MainFirePoint(firePoint, gameObject());
  SceneObject* b = SpawnBullet(origin);
  SpawnFireEffect(origin);
  if (SoundManager* sm = Sound()) {
    // The first matching flag picks the sound, so a turret with both isStun and isPoison sounds
    // like ice.
    if (isCannon) sm->CannonSoundPlay(isLv3);
    else if (isIce || isStun) sm->IceSoundPlay(isLv3);
    else if (isPenetration) sm->PeneSoundPlay(isLv3);
    else if (isPoison) sm->PoisonSoundPlay(isLv3);
    else sm->ArrowSoundPlay(isLv3);
  }
  SetUpBullet(b, target.Get());
}

// Reads target anew for each shot of a burst, so a refresh in between can redirect the remaining
// shots.
void Turret::AutoShoot(SceneObject* point) {
  SceneObject* origin = point ? point : gameObject();
  SetUpBullet(SpawnBullet(origin), target.Get());
  SpawnFireEffect(origin);
  if (SoundManager* sm = Sound()) sm->AutoSoundPlay(isLv3);
}

void Turret::MultyShoot() {
  SceneObject* origin = MainFirePoint(firePoint, gameObject());
  // Entries whose object is gone are skipped, and an enemy listed twice receives two bullets.
  for (const auto& t : multyTarget)
    if (SceneObject* aim = t.Get()) SetUpBullet(SpawnBullet(origin), aim);
  // One effect and one sound per volley, however many bullets left the muzzle.
  SpawnFireEffect(origin);
  if (SoundManager* sm = Sound()) {
    if (isIce || isStun) sm->IceSoundPlay(isLv3);
    else if (isPoison) sm->PoisonSoundPlay(isLv3);
    else sm->MultySoundPlay(isLv3);
  }
}

// The same volley as MultyShoot, taken over allTargetList and so not limited by oneShotCount.
void Turret::AllTargetShoot() {
  SceneObject* origin = MainFirePoint(firePoint, gameObject());
  for (const auto& t : allTargetList)
    if (SceneObject* aim = t.Get()) SetUpBullet(SpawnBullet(origin), aim);
  SpawnFireEffect(origin);
  if (SoundManager* sm = Sound()) {
    if (isIce || isStun) sm->IceSoundPlay(isLv3);
    else if (isPoison) sm->PoisonSoundPlay(isLv3);
    else sm->AllSoundPlay(isLv3);
  }
}

// One shot from each fire point in turn, crowded into the first fifth of
// the interval. The first wait reads the spent countdown, so it ends at the
// next frame.
TimedRoutine Turret::AutoShootCo() {
  int counter = 0;
  int count = oneCycleCount;
  while (counter < count && counter < static_cast<int>(firePoint.size())) {
    // Reads the countdown again on every pass while Update lowers it. At one shot per second with
    // four fire points, the second wait is about 1 / 20 = 0.05 s and later ones are slightly
    // shorter. A count of 0 never enters the loop, so there is no division by zero.
    co_await WaitForSeconds(fireCountdown / static_cast<float>(count * 5));
    // Losing the target ends the burst early; the muzzles left over do not fire.
    if (!target) co_return;
    AutoShoot(firePoint[counter].Get());
    counter += 1;
  }
}

// ----------------------------------------------------------------- tools ----

void Turret::VisitFields(FieldVisitor& v) {
  v.Field("bulletTag", bulletTag);
  v.Field("fireEffectTag", fireEffectTag);
  v.Field("fireEffectPos", fireEffectPos);
  v.Field("isLv3", isLv3);
  v.Field("enemyTag", enemyTag);
  v.Field("upgradeType", upgradeType);
  v.Field("upgradeRate", upgradeRate);
  v.Field("overHeat", overHeat);
  v.Field("ignoreArmor", ignoreArmor);
  v.Field("percentDamage", percentDamage);
  v.Field("percentDamageRate", percentDamageRate);
  // The target is reported by name, with an empty string for none.
  v.Reference("target", target ? target->name : "");
  v.Field("fireCountdown", fireCountdown);
  v.Field("needTurn", needTurn);
  v.Field("isCannon", isCannon);
  v.Field("isIce", isIce);
  v.Field("isAuto", isAuto);
  v.Field("oneCycleCount", oneCycleCount);
  v.Field("isMulty", isMulty);
  v.Field("oneShotCount", oneShotCount);
  // Lists are reported by size through local copies, so a value written back by a visitor would
  // not change the list.
  int multy = static_cast<int>(multyTarget.size());
  v.Field("multyTargetCount", multy);
  v.Field("isPenetration", isPenetration);
  int pene = static_cast<int>(penetrationTarget->size());
  v.Field("penetrationTargetCount", pene);
  v.Field("isBlocked", isBlocked);
  v.Field("isAllTarget", isAllTarget);
  int all = static_cast<int>(allTargetList.size());
  v.Field("allTargetCount", all);
  v.Field("isStun", isStun);
  v.Field("isPoison", isPoison);
  v.Field("startDamage", startDamage);
  v.Field("damage", damage);
  v.Field("startFireRate", startFireRate);
  v.Field("fireRate", fireRate);
  v.Field("turnSpeed", turnSpeed);
  v.Field("explosionRadius", explosionRadius);
  v.Field("characterTime", characterTime);
  v.Field("boxSize", boxSize);
  v.Field("inLabState", inLabState);
  v.Field("labCount", labCount);
  v.Field("damageIncRate", damageIncRate);
  v.Field("inArmoryState", inArmoryState);
  v.Field("armoryCount", armoryCount);
  v.Field("fireRateIncRate", fireRateIncRate);
  v.Field("turretIndex", turretIndex);
}
