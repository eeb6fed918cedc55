#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Button;

// The notes beside the bonus levels of the level panel: a greyed bonus
// button says what opens it (a clear of the level below and 60 play-time
// units). Each note shows exactly while its button cannot be pressed, read
// when the panel opens, after GameManager has set the buttons.
class BonusLevelNotes : public Component {
 public:
  TD_COMPONENT(BonusLevelNotes)
  std::vector<Ref<Button>> specialLodBtns;
  std::vector<Ref<SceneObject>> specialNeedText;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};
