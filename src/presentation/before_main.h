#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class SceneFader;

// The opening scene's controller: after a short wait it fades over to the
// game scene.
class BeforeMain : public Component {
 public:
  TD_COMPONENT(BeforeMain)
  Ref<SceneFader> sf;
  float waitSeconds = 2;

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void GoMainScene();
};
