/*
 * Schedules a single fade to MainGame from Start; if sf is empty when the wait ends, the scene
 * does not change.
 */
#include "presentation/before_main.h"

#include "platform/scene_object.h"
#include "presentation/scene_fader.h"

void BeforeMain::Start() { Invoke([this] { GoMainScene(); }, waitSeconds); }

void BeforeMain::GoMainScene() {
  if (SceneFader* fader = sf.Get()) fader->FadeTo("MainGame");
}

void BeforeMain::VisitFields(FieldVisitor& v) {
  v.Field("waitSeconds", waitSeconds);
  v.Reference("sf", sf ? sf->gameObject()->name : std::string());
}
