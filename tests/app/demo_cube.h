#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class DemoController;

// Reports taps on the demo cube to its controller.
class DemoCube : public Component {
 public:
  TD_COMPONENT(DemoCube)
  Ref<DemoController> controller;
  void OnPointerClick(const PointerEventData& e) override;
};
