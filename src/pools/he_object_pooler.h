#pragma once
#include "pools/pooler.h"

// The hit-effect pool.
class HEObjectPooler : public Pooler<HEObjectPooler> {
 public:
  TD_COMPONENT(HEObjectPooler)
};
