/*
 * Fills a table of save slots from the store and starts the game from a chosen one. Each index of
 * roundTexts is a slot number, and that number as text is also the suffix for the stored values. A
 * slot whose HaveSaveFile value is 1 gets its figures and a usable button; the others get dashes
 * and a disabled one. LoadBtn reads the store again before it hands the slot to GameManager.
 */
#include "meta/new_load_canvas.h"

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/engine.h"

namespace {

// The column lists may be shorter than roundTexts; a missing entry becomes an empty Ref instead of
// an index past the end.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
}  // namespace

void NewLoadCanvas::OnEnable() {
  if (!listed_) SlotListSetting();
}

// Calling this directly refills the rows whatever listed_ says; the flag only holds back OnEnable.
void NewLoadCanvas::SlotListSetting() {
  listed_ = true;
  for (size_t i = 0; i < roundTexts.size(); ++i) {
    if (stored::HaveSaveFile.Int(std::to_string(i)) == 1)
      SlotRow(i);
    else
      EmptyRow(i);
  }
}

void NewLoadCanvas::EmptyRow(size_t i) {
  ui::SetInteractable(At(loadBtns, i), false);
  ui::SetText(At(roundTexts, i), noFile);
  // With the default strings this gives ": -", so an empty column lines up with the filled ones.
  std::string none = dot + dash;
  for (auto* column : {&hpTexts, &goldTexts, &mineralTexts, &gasTexts}) ui::SetText(At(*column, i), none);
  ui::SetText(At(lodTexts, i), std::string(1, dash));
}

void NewLoadCanvas::SlotRow(size_t i) {
  ui::SetInteractable(At(loadBtns, i), true);
  std::string slot = std::to_string(i);
  // Reads one stored number for this slot, with 0 as the fallback.
  auto value = [&slot](const StoredRange& key) { return std::to_string(key.Int(slot, 0)); };
  ui::SetText(At(roundTexts, i), s_Cw + value(stored::CW));
  ui::SetText(At(hpTexts, i), dot + value(stored::HP));
  ui::SetText(At(goldTexts, i), dot + value(stored::Gold));
  ui::SetText(At(mineralTexts, i), dot + value(stored::Mineral));
  ui::SetText(At(gasTexts, i), dot + value(stored::Gas));
  // The Special value picks the name list, and the list's length sets the accepted range: three
  // names allow levels 0 to 2, two names allow 0 and 1.
  const std::vector<std::string>& names = stored::Special.Int(slot) == 1 ? s_bonus : s_lod;
  // A level this game does not have shows as unknown rather than out of range.
  std::optional<int> lod = stored::LOD.IntWithin(slot, 0, static_cast<int>(names.size()) - 1);
  ui::SetText(At(lodTexts, i), lod ? names[*lod] : std::string(1, dash));
}

void NewLoadCanvas::LoadBtn(int index) {
  // The range test comes first, so the store is asked only about real slots.
  if (index < 0 || index >= GameManager::kSaveSlots || stored::HaveSaveFile.Int(std::to_string(index)) != 1) return;
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  gm->NewLoadCanvasActive();
  // The chosen slot is recorded in the manager before the load starts with the same index.
  gm->indexOfSaveAndLoad = index;
  gm->LoadAndStartBtn(index);
}

void NewLoadCanvas::VisitFields(FieldVisitor& v) {
  v.Field("s_Cw", s_Cw);
  v.Field("dot", dot);
  ui::CharField(v, "dash", dash);
  v.Field("s_lod", s_lod);
  v.Field("s_bonus", s_bonus);
  v.Field("noFile", noFile);
  v.Ref("loadBtns", loadBtns);
  v.Ref("roundTexts", roundTexts);
  v.Ref("hpTexts", hpTexts);
  v.Ref("goldTexts", goldTexts);
  v.Ref("mineralTexts", mineralTexts);
  v.Ref("gasTexts", gasTexts);
  v.Ref("lodTexts", lodTexts);
}
