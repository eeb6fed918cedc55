#pragma once
#include <string>

#include "platform/animation_curve.h"
#include "platform/component.h"
#include "platform/ref.h"

class Image;

// Fades the scene in from black when it starts and out to black before the
// next scene loads. Both fades take one game second; the curve shapes the
// overlay's opacity over it.
class SceneFader : public Component {
 public:
  TD_COMPONENT(SceneFader)
  bool needFadeIn = true;
  Ref<Image> img;
  AnimationCurve curve;

  void Start() override;
  void FadeTo(const std::string& scene);
  void RetryActiveScene();
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine FadeIn();
  TimedRoutine FadeOut(std::string scene);
  void SetOpacity(float t);
};
