#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class SceneObject;
class Text;

// The title's permanent stat upgrades: eight stats bought level by level
// with gems, on two pages of four. Levels live in the store under "StatUp"
// + stat number; a run reads them when it starts.
class StatsUpgrade : public Component {
 public:
  TD_COMPONENT(StatsUpgrade)
  static constexpr int kPageSize = 4;
  static constexpr int kPageCount = 2;

  int statsUpLength = 5;
  std::vector<Ref<SceneObject>> upgradeBtns;
  std::vector<Ref<Text>> costTexts;
  std::vector<Ref<Text>> resTexts;
  std::vector<Ref<Text>> nextTexts;  // what the next level adds, e.g. "+2%"
  std::vector<int> startCost;
  std::vector<int> statsIndex;
  std::vector<int> upgCost;
  int activePageIndex = 0;
  std::string sl = " / ";
  char perc = '%';

  void Start() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void StatsUpgradeBtn(int index);
  void NextBtn();
  void PrevBtn();

 private:
  void ValueAndTextSetting(int index);
  void SettingText(int index);
  std::string NextStep(int index) const;
  void ShowPage(int page);
  // Fades the prices the gems in hand do not cover.
  void DimPrices();
  // The number of stats that have a level, a price and both texts.
  int Handled() const;
};
