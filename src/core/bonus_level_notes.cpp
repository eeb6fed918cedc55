/*
 * Pairs notes with buttons by index; a note whose button is absent or unset gets hidden, since no
 * button greys it.
 */
#include "core/bonus_level_notes.h"

#include "core/ui_refs.h"

void BonusLevelNotes::OnEnable() {
  for (size_t i = 0; i < specialNeedText.size(); ++i) {
    Button* b = i < specialLodBtns.size() ? specialLodBtns[i].Get() : nullptr;
    ui::SetShown(specialNeedText[i], b && !b->interactable);
  }
}

void BonusLevelNotes::VisitFields(FieldVisitor& v) {
  v.Ref("specialLodBtns", specialLodBtns);
  v.Ref("specialNeedText", specialNeedText);
}
