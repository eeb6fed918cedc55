#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"

class Text;

// One HUD gain text: rises and fades over one second, then hides and goes
// back to where it started.
class ResIncText : public Component {
 public:
  TD_COMPONENT(ResIncText)
  float moveSpeed = 30;
  glm::vec3 startPos{0};
  Ref<Text> thisText;

  void Awake() override;
  void StartMoveUpCo();
  // The rise itself. The gain canvas runs it as its own routine, so hiding
  // the text when one rise ends does not cut short a second rise that began
  // within the same second.
  TimedRoutine MoveUpCo();
  void VisitFields(FieldVisitor& v) override;

 private:
  glm::vec3 LocalPos() const;
  void SetLocalPos(const glm::vec3& p);
};
