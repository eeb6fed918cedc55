#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class Text;

// Counts button presses and taps on the spinning cube, keeps the best count
// in the store, and spins the cube on game time.
class DemoController : public Component {
 public:
  TD_COMPONENT(DemoController)
  int clicks = 0;
  int cubeTaps = 0;
  int ticks = 0;
  float spinSpeed = 90;
  Ref<Text> counterText;
  Ref<SceneObject> cube;

  void Start() override;
  void Update() override;
  void OnClick();
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine TickCo();
  void Redraw();
};
