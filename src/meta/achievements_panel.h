#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Button;
class Text;

// The achievements panel of the title screen: targets and rewards per
// achievement. The counters themselves live in GameManager.
class AchievementsPanel : public Component {
 public:
  TD_COMPONENT(AchievementsPanel)
  std::vector<int> achiveValues;
  std::vector<int> achiveRewards;
  std::vector<Ref<Text>> rateTexts;
  std::vector<Ref<Button>> getBtns;
  char open = '(', close = ')';
  std::string sl = " / ";

  int GetAVLength() const { return static_cast<int>(achiveValues.size()); }
  int GetAchiveValue(int index) const;
  void VisitFields(FieldVisitor& v) override;
};
