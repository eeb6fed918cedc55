/*
 * Shows and changes the camera speeds and the vibration switch. OnEnable takes the speeds from the
 * live camera, or from the store when there is none, and draws the bars and label. The speed
 * handlers step a value, store it if it changed, pass it to the camera and redraw the bar. The
 * vibration handler flips its stored value and relabels the switch.
 */
#include "meta/option_panel.h"

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "presentation/cam_move.h"
#include "presentation/sound_manager.h"

void OptionPanel::OnEnable() {
  // Without a camera (a title built alone) the stored choice is what shows.
  CamMove* cam = camMove.Get();
  curMoveSpeed = cam ? cam->maxMoveSpeed : stored::MoveSpeed.Float();
  curZoomSpeed = cam ? cam->startZoomSpeed : stored::ZoomSpeed.Float();
  // The minimum flags must be worked out before Fill, which uses them to decide whether to add the
  // sliver.
  moveSpeedMin = curMoveSpeed <= minMoveSpeed;
  zoomSpeedMin = curZoomSpeed <= minZoomSpeed;
  Fill(camMoveSpeedImg.Get(), curMoveSpeed, minMoveSpeed, maxMoveSpeed, moveSpeedMin);
  Fill(camZoomSpeedImg.Get(), curZoomSpeed, minZoomSpeed, maxZoomSpeed, zoomSpeedMin);
  ui::SetText(hapticsActiveText, stored::HapticsActive.Int() == 0 ? hapticsOnText : hapticsOffText);
}

void OptionPanel::HapticsActiveBtn() {
  bool on = stored::HapticsActive.Int() != 0;  // it was off: now on
  // The stored value is inverted: 0 means vibration is on and 1 means it is off.
  Store().SetInt(stored::HapticsActive.Key(), on ? 0 : 1);
  if (SoundManager* s = SoundManager::Inst.Get()) s->ButtonSound2Play();
  ui::SetText(hapticsActiveText, on ? hapticsOnText : hapticsOffText);
}

// Tests the limit before moving and leaves the value alone once it is reached. With the default
// move range, 35 plus a step of 5 gives 40 and returns true; another plus returns false.
bool OptionPanel::Step(float& value, bool plus, float min, float max, float step) {
  if (plus && value < max) {
    value += step;
    return true;
  }
  if (!plus && value > min) {
    value -= step;
    return true;
  }
  return false;
}

void OptionPanel::Fill(Image* bar, float value, float min, float max, bool atMin) {
  if (!bar) return;
  // An empty or reversed range would divide by zero or turn the bar round, so it counts as full.
  // In the range 20 to 40, a speed of 25 fills 0.25, and 20 fills 0 + 0.1.
  float f = max > min ? (value - min) / (max - min) : 1.0f;
  // The bar never looks empty: the lowest step still shows a sliver.
  bar->fillAmount = atMin ? f + 0.1f : f;
}

void OptionPanel::MoveSpeedPlus(bool plus) {
  // A press at the limit writes nothing to the store, though the click still sounds and the bar is
  // redrawn.
  if (Step(curMoveSpeed, plus, minMoveSpeed, maxMoveSpeed, moveSpeedChangeValue))
    Store().SetFloat("MoveSpeed", curMoveSpeed);
  if (SoundManager* s = SoundManager::Inst.Get()) s->ButtonSound2Play();
  // The live camera takes the new speed at once, without waiting for a scene start to read the
  // store.
  if (CamMove* cam = camMove.Get()) cam->maxMoveSpeed = curMoveSpeed;
  moveSpeedMin = curMoveSpeed <= minMoveSpeed;
  Fill(camMoveSpeedImg.Get(), curMoveSpeed, minMoveSpeed, maxMoveSpeed, moveSpeedMin);
}

void OptionPanel::ZoomSpeedPlus(bool plus) {
  if (Step(curZoomSpeed, plus, minZoomSpeed, maxZoomSpeed, zoomSpeedChangeValue))
    Store().SetFloat("ZoomSpeed", curZoomSpeed);
  if (SoundManager* s = SoundManager::Inst.Get()) s->ButtonSound2Play();
  if (CamMove* cam = camMove.Get()) cam->startZoomSpeed = curZoomSpeed;
  // Refreshed after the step so the bar gains or loses its sliver on the same press.
  zoomSpeedMin = curZoomSpeed <= minZoomSpeed;
  Fill(camZoomSpeedImg.Get(), curZoomSpeed, minZoomSpeed, maxZoomSpeed, zoomSpeedMin);
}

void OptionPanel::VisitFields(FieldVisitor& v) {
  v.Field("minMoveSpeed", minMoveSpeed);
  v.Field("maxMoveSpeed", maxMoveSpeed);
  v.Field("moveSpeedChangeValue", moveSpeedChangeValue);
  v.Field("minZoomSpeed", minZoomSpeed);
  v.Field("maxZoomSpeed", maxZoomSpeed);
  v.Field("zoomSpeedChangeValue", zoomSpeedChangeValue);
  v.Field("curMoveSpeed", curMoveSpeed);
  v.Field("curZoomSpeed", curZoomSpeed);
  v.Field("moveSpeedMin", moveSpeedMin);
  v.Field("zoomSpeedMin", zoomSpeedMin);
  // The camera is passed on by its name, unlike the images and text, which go through Ref.
  v.Reference("camMove", ui::NameOf(camMove));
  v.Ref("camMoveSpeedImg", camMoveSpeedImg);
  v.Ref("camZoomSpeedImg", camZoomSpeedImg);
  v.Field("hapticsOnText", hapticsOnText);
  v.Field("hapticsOffText", hapticsOffText);
  v.Ref("hapticsActiveText", hapticsActiveText);
}
