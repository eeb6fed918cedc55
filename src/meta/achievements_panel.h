#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Button;
class Text;

// The achievements panel of the title screen: targets and rewards per
// achievement, the progress texts and the claim buttons. The counters live in
// GameManager; the panel works on that very array.
class AchievementsPanel : public Component {
 public:
  TD_COMPONENT(AchievementsPanel)
  std::vector<int> achiveValues;
  std::vector<int> achiveRewards;
  // GameManager.achievementValues itself, taken each time the panel is shown.
  std::vector<int>* curValues = nullptr;
  std::vector<Ref<Text>> rateTexts;
  std::vector<Ref<Button>> getBtns;
  char open = '(', close = ')';
  std::string sl = " / ";

  int GetAVLength() const { return static_cast<int>(achiveValues.size()); }
  int GetAchiveValue(int index) const;
  // Claims the reward of achievement `index` once, if its counter has reached the target.
  void GetBtn(int index);
  // "(counter / target)" of achievement `index`.
  std::string RateText(int index) const;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool Reached(int index) const;
  void ShowRate(int index);
};
