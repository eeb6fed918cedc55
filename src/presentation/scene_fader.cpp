/*
 * Runs the black overlay's opacity along a curve, from 1 down to 0 on entry and from 0 up to 1
 * before a scene loads.
 */
#include "presentation/scene_fader.h"

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/time.h"

void SceneFader::Start() {
  if (needFadeIn) StartRoutine(FadeIn());
}

void SceneFader::FadeTo(const std::string& scene) {
  // The fade counts scaled time, so with the scale left at 0 it would not advance and the scene
  // would not load.
  Time::SetTimeScale(1);
  StartRoutine(FadeOut(scene));
}

void SceneFader::RetryActiveScene() { StartRoutine(FadeOut(Engine::Current().ActiveSceneName())); }

void SceneFader::SetOpacity(float t) {
  if (Image* i = img.Get()) i->color = glm::vec4(0, 0, 0, curve.Evaluate(t));
}

TimedRoutine SceneFader::FadeIn() {
  float t = 1;
  do {
    t -= Time::DeltaTime();
    SetOpacity(t);
    co_await NextFrame();
  } while (t > 0);
}

// The name is taken by value because the routine outlives the call that started it.
TimedRoutine SceneFader::FadeOut(std::string scene) {
  float t = 0;
  do {
    t += Time::DeltaTime();
    SetOpacity(t);
    co_await NextFrame();
  } while (t < 1);
  Engine::Current().LoadScene(scene);
}

void SceneFader::VisitFields(FieldVisitor& v) {
  v.Field("needFadeIn", needFadeIn);
  std::vector<float> keys;
  for (const auto& k : curve.Keys()) keys.push_back(k.value);
  v.Field("curveValues", keys);
}
