#pragma once
#include <string>

#include "platform/component.h"
#include "platform/ref.h"

class Image;
class Text;

// The extra-reward box of a result panel: the gems collected in special
// mode, or the play-time units this run earned in normal mode. A caption
// beside the number says which it is (and that a unit is 30 s of play).
class ExtraReward : public Component {
 public:
  TD_COMPONENT(ExtraReward)
  Ref<Image> extraImg;
  Ref<Text> extraValueText;
  Ref<Text> extraCaptionText;  // optional
  std::string timeCaption, gemCaption;
  std::string gemSprite, watchSprite;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};
