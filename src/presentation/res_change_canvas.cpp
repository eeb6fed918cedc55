/*
 * Puts a gained amount into one slot's text, shows that text and starts its rise, using the
 * ResIncText that Start paired with it.
 */
#include "presentation/res_change_canvas.h"

#include <string>

#include "core/ui_refs.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "presentation/res_inc_text.h"

void ResChangeCanvas::Start() {
  rit.clear();
  // A text without a ResIncText still gets an empty entry, so an index means the same slot in both
  // lists.
  for (const Ref<Text>& t : resText)
    rit.push_back(t ? Ref<ResIncText>(t->gameObject()->GetComponent<ResIncText>()) : Ref<ResIncText>());
}

void ResChangeCanvas::TextCoActive(int index, int value) {
  if (index < 0 || index >= static_cast<int>(resText.size())) return;
  Text* t = resText[index].Get();
  if (!t) return;
  t->text = plus + std::to_string(value);
  t->gameObject()->SetActive(true);
  if (index < static_cast<int>(rit.size()))
    if (ResIncText* r = rit[index].Get()) StartRoutine(r->MoveUpCo());
}

void ResChangeCanvas::VisitFields(FieldVisitor& v) {
  std::vector<std::string> texts;
  for (const Ref<Text>& t : resText) texts.push_back(t ? t->text : std::string());
  v.Field("resText", texts);
  ui::CharField(v, "plus", plus);
}
