#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Text;

// A panel text block: the current wave, the best wave reached and a tip
// that changes every five real seconds, fading out during its last one.
class WaveTextNoti : public Component {
 public:
  TD_COMPONENT(WaveTextNoti)
  Ref<Text> curText, bestText, tipText;
  int tipIndex = 0;
  std::vector<std::string> tipContents;
  std::string tip = "Tip : ";
  float tipActiveTime = 5;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine TipCo();
  void ChangeTip();
  void SetTipAlpha(float a);
};
