#pragma once
#include "platform/component.h"

// Keeps its object across scene loads; a copy made by a later load of the
// same scene removes itself, so exactly one survives.
class DontDestroy : public Component {
 public:
  TD_COMPONENT(DontDestroy)
  void Awake() override;
};
