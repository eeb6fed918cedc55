/*
 * Takes the click count from the store at start and writes it back after each click, so counting
 * resumes from the stored total. Cube taps and ticks stay out of the store.
 */
#include "app/demo_controller.h"

#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/text.h"

void DemoController::Start() {
  clicks = Engine::Current().Store().GetInt("DemoBest", 0);
  Redraw();
  StartRoutine(TickCo());
}

void DemoController::Update() {
  if (cube) cube->transform.Rotate(glm::vec3(0, spinSpeed * Time::DeltaTime(), 0));
}

void DemoController::OnClick() {
  ++clicks;
  Engine::Current().Store().SetInt("DemoBest", clicks);
  Redraw();
}

TimedRoutine DemoController::TickCo() {
  while (true) {
    // Waiting before counting means the first tick comes after a full second.
    co_await WaitForSeconds(1);
    ++ticks;
  }
}

void DemoController::Redraw() {
  if (counterText) counterText->text = "Taps: " + std::to_string(clicks);
}

void DemoController::VisitFields(FieldVisitor& v) {
  v.Field("clicks", clicks);
  v.Field("cubeTaps", cubeTaps);
  v.Field("ticks", ticks);
  v.Field("spinSpeed", spinSpeed);
}
