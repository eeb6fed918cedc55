#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class Text;

// The texts of a result panel (clear or fail): reward, kills, builds,
// resources spent, the wave reached and the best.
class ClearFailCanvas : public Component {
 public:
  TD_COMPONENT(ClearFailCanvas)
  Ref<Text> gemText, killText, buildText, goldText, mineralText, gasText;
  Ref<Text> curText, bestText;  // optional: older layouts lack them on the clear panel

  void SetTexts(int gem, int kill, int buildT, int buildB, int gold, int min, int gas);
  void VisitFields(FieldVisitor& v) override;
};
