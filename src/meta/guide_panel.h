#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Image;
class Text;

// The title's guide: help pages shown one at a time, paged with wrapping
// arrows; the page stays where it was left while the scene lives.
class GuidePanel : public Component {
 public:
  TD_COMPONENT(GuidePanel)
  std::vector<Ref<Image>> guideImgs;
  int curActiveNum = 0;
  Ref<Text> curImgText, totalImgText;
  std::string sl = "/ ";

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void NextPageBtn();
  void PrevPageBtn();

 private:
  void Turn(int by);
  void ShowOnly(int page);
  bool shownOnce_ = false;
};
