/*
 * Rewrites the text every 0.2 real seconds, from each enabling on.
 */
#include "presentation/in_processing_text.h"

#include "core/ui_refs.h"
#include "platform/scene_object.h"
#include "platform/text.h"

void InProcessingText::OnEnable() {
  thisText = gameObject()->GetComponent<Text>();
  StartRoutine(DotsCo());
}

TimedRoutine InProcessingText::DotsCo() {
  int index = 0;
  while (true) {
    co_await WaitForSecondsRealtime(0.2);
    // Rebuilt from ip each time, so dots do not pile up; index 0, 1, 2 gives one, two, three dots.
    if (Text* t = thisText.Get()) t->text = ip + std::string(static_cast<size_t>(index + 1), dot);
    index = index >= 2 ? 0 : index + 1;
  }
}

void InProcessingText::VisitFields(FieldVisitor& v) {
  v.Field("ip", ip);
  ui::CharField(v, "dot", dot);
  v.Reference("thisText", ui::NameOf(thisText));
}
