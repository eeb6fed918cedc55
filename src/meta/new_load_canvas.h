#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Button;
class Text;

// The title's load screen: one row per save slot with its wave, resources
// and level, and a button that resumes the slot.
class NewLoadCanvas : public Component {
 public:
  TD_COMPONENT(NewLoadCanvas)
  std::vector<Ref<Button>> loadBtns;
  std::vector<Ref<Text>> roundTexts, hpTexts, goldTexts, mineralTexts, gasTexts, lodTexts;
  std::string s_Cw = "Round : ";
  std::string dot = ": ";
  char dash = '-';
  std::vector<std::string> s_lod{"Easy", "Normal", "Hard"};
  std::vector<std::string> s_bonus{"Bonus1", "Bonus2"};
  std::string noFile = "No File.";

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void LoadBtn(int index);
  // Fills the rows from the store (once per scene: the scene reloads after
  // every run, so the list is current whenever the title is).
  void SlotListSetting();

 private:
  void EmptyRow(size_t i);
  void SlotRow(size_t i);
  bool listed_ = false;
};
