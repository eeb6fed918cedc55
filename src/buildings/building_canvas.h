#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Image;
class Text;

// The building panel: a snapshot of the selected building with its
// production chance or the black market's countdown; closes itself after a
// few real seconds.
class BuildingCanvas : public Component {
 public:
  TD_COMPONENT(BuildingCanvas)
  Ref<Image> buildingImg;
  Ref<Text> rateText, marketText, card4thOpenText, freeCostCardText;
  std::string rate = "Rate : ";
  char pc = '%';
  std::string marketOpen = "Market Open ";
  std::string after = "After ";
  std::string wave = "Wave";
  std::vector<std::string> type_Sprite;
  Ref<Image> typeImg;
  std::vector<std::string> building_sprite;
  float activeTime = 3;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  void ImgAndTextSetting(int buildingIndex, int rate);
  void SetActiveTime() { activeTime = 3; }

 private:
  TimedRoutine ActiveTimeCo();
};
