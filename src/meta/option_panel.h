#pragma once
#include <string>

#include "platform/component.h"
#include "platform/ref.h"

class CamMove;
class Image;
class Text;

// The title's options: the camera's move and zoom speeds in fixed steps,
// kept in the store for the camera to read when a scene starts.
class OptionPanel : public Component {
 public:
  TD_COMPONENT(OptionPanel)
  Ref<CamMove> camMove;
  Ref<Image> camMoveSpeedImg, camZoomSpeedImg;
  float minMoveSpeed = 20, maxMoveSpeed = 40, moveSpeedChangeValue = 5;
  float minZoomSpeed = 3, maxZoomSpeed = 7, zoomSpeedChangeValue = 1;
  float curMoveSpeed = 30, curZoomSpeed = 5;
  bool moveSpeedMin = false, zoomSpeedMin = false;
  // The vibration switch ("HapticsActive", 0 on) and its label.
  Ref<Text> hapticsActiveText;
  std::string hapticsOnText = "Vibration: On", hapticsOffText = "Vibration: Off";

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void MoveSpeedPlus(bool plus);
  void ZoomSpeedPlus(bool plus);
  void HapticsActiveBtn();

 private:
  // One step of a speed within its range; true when the value changed.
  static bool Step(float& value, bool plus, float min, float max, float step);
  static void Fill(Image* bar, float value, float min, float max, bool atMin);
  void Apply();
};
