#pragma once
#include "pools/pooler.h"

// The general pool: ground, projectiles, build, spawn, overheat and muzzle effects.
class ObjectPooler : public Pooler<ObjectPooler> {
 public:
  TD_COMPONENT(ObjectPooler)
};
