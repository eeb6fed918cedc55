#pragma once
#include "platform/component.h"

// Return hook for pooled effects that have no component of their own.
class JustReturnToPool : public Component {
 public:
  TD_COMPONENT(JustReturnToPool)
  void OnDisable() override;
};
