#pragma once
#include "pools/pooler.h"

// The enemy pool ("Enemy" followed by the enemy letter).
class EnemyObjectPooler : public Pooler<EnemyObjectPooler> {
 public:
  TD_COMPONENT(EnemyObjectPooler)
};
