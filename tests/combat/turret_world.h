#pragma once
// Turrets and still-standing enemies on the fixture board of the wave tests.
#include <functional>

#include "pools/pooler.h"
#include "waves/combat_world.h"

struct TurretSpec {
  int x = 50, z = 50;
  std::vector<glm::vec3> checkPoints{{0, 0, 1}};  // local offsets of the check boxes
  int firePoints = 1;
  std::string bulletTag = "arrow";
  int startDamage = 10;
  float startFireRate = 1;
  std::function<void(Turret&)> tune;
};

// An enemy that stands still, with plenty of health by default.
inline EnemyStats StillEnemy(int health = 1000) {
  EnemyStats s;
  s.startMoveSpeed = 0;
  s.startHealth = health;
  return s;
}

class TurretWorld : public CombatWorld {
 public:
  explicit TurretWorld(std::map<std::string, BulletKind> bullets = {{"arrow", {}}},
                       std::map<std::string, EnemyStats> kinds = {{"A", StillEnemy()}})
      : CombatWorld(std::move(kinds), std::move(bullets)) {
    gm->waveIsStart = true;
  }

  static EnemyStats Still(int health = 1000) { return StillEnemy(health); }

  // Places a turret as the board would, then lets it start.
  Turret* PlaceTurret(const TurretSpec& spec) {
    auto recipe = MakeTemplate("turret", [spec](SceneObject& root) {
      Scene& sc = root.GetScene();
      auto* road = root.AddComponent<::Road>();
      road->roadIndex = 3;
      auto* t = root.AddComponent<Turret>();
      t->bulletTag = spec.bulletTag;
      t->startDamage = spec.startDamage;
      t->startFireRate = spec.startFireRate;
      for (size_t i = 0; i < spec.checkPoints.size(); ++i) {
        SceneObject* cp = sc.CreateObject("ca" + std::to_string(i), &root);
        cp->transform.SetLocalPosition(spec.checkPoints[i]);
        t->caTrans.push_back(cp);
      }
      for (int i = 0; i < spec.firePoints; ++i) {
        SceneObject* fp = sc.CreateObject("fp" + std::to_string(i), &root);
        fp->transform.SetLocalPosition(glm::vec3(0.2f * static_cast<float>(i), 0.5f, 0));
        t->firePoint.push_back(fp);
      }
      t->bulletEndTrans = sc.CreateObject("end", &root);
      for (auto* slot : {&t->normalState, &t->damageUpState, &t->fireRateUpState, &t->bothUpState, &t->rangeObject}) {
        SceneObject* v = sc.CreateObject("look", &root);
        v->SetActive(false);
        *slot = v;
      }
      if (spec.tune) spec.tune(*t);
    });
    SceneObject* o = scene.Instantiate(*recipe, glm::vec3(spec.x, 0, spec.z));
    bm->isTowel[spec.x][spec.z] = true;
    bm->towelObjs[spec.x][spec.z] = o;
    Frames(20);  // Start, and the drop-in of placed pieces settles
    return o->GetComponent<Turret>();
  }

  // An enemy from the pool, standing at a point.
  EnemyMove* PlaceEnemy(const glm::vec3& at, char letter = 'A') {
    SceneObject* o = EnemyObjectPooler::SpawnFromPool(std::string("Enemy") + letter, at);
    auto* e = o->GetComponent<EnemyMove>();
    e->EnemyAwakeSetting(0);
    // Far above, so a still enemy never arrives anywhere.
    e->dir = glm::vec3(0);
    e->targetPos = at + glm::vec3(0, 1000, 0);
    e->targetNum = 1000;
    return e;
  }

  template <class Pool>
  static int ActiveOf(const std::string& tag) {
    int n = 0;
    for (SceneObject* o : Pool::GetAllPools(tag)) n += o->ActiveSelf();
    return n;
  }
  int Bullets(const std::string& tag = "arrow") const { return ActiveOf<ObjectPooler>(tag); }
};
