#include "presentation/res_inc_text.h"

#include "core/ui_refs.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "platform/time.h"

// UI elements are placed by their rect transform; the plain transform is the
// fallback for texts without one.
glm::vec3 ResIncText::LocalPos() const {
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) return glm::vec3(rt->anchoredPosition, 0);
  return transform().LocalPosition();
}

void ResIncText::SetLocalPos(const glm::vec3& p) {
  if (auto* rt = gameObject()->GetComponent<RectTransform>())
    rt->anchoredPosition = glm::vec2(p);
  else
    transform().SetLocalPosition(p);
}

void ResIncText::Awake() {
  startPos = LocalPos();
  thisText = gameObject()->GetComponent<Text>();
}

void ResIncText::StartMoveUpCo() { StartRoutine(MoveUpCo()); }

TimedRoutine ResIncText::MoveUpCo() {
  Ref<ResIncText> self(this);  // the text may go with its scene while a rise runs elsewhere
  float moveTime = 1;
  while (true) {
    co_await NextFrame();
    if (!self) co_return;
    float dt = Time::DeltaTime();
    moveTime -= dt;
    SetLocalPos(LocalPos() + glm::vec3(0, moveSpeed * dt, 0));
    if (Text* t = thisText.Get()) t->color.a = moveTime;
    if (moveTime <= 0) {
      // The first rise to end hides the text and puts it back; a later one
      // keeps moving it until its own second is over.
      gameObject()->SetActive(false);
      SetLocalPos(startPos);
      co_return;
    }
  }
}

void ResIncText::VisitFields(FieldVisitor& v) {
  v.Field("moveSpeed", moveSpeed);
  v.Field("startPos", startPos);
  v.Reference("thisText", ui::NameOf(thisText));
}
