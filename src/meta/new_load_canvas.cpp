#include "meta/new_load_canvas.h"

#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/engine.h"

namespace {
std::string Slot(const char* key, size_t i) { return key + std::to_string(i); }

template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
}  // namespace

void NewLoadCanvas::OnEnable() {
  if (!listed_) SlotListSetting();
}

void NewLoadCanvas::SlotListSetting() {
  listed_ = true;
  for (size_t i = 0; i < roundTexts.size(); ++i) {
    if (Store().GetInt(Slot("HaveSaveFile", i), 0) == 1)
      SlotRow(i);
    else
      EmptyRow(i);
  }
}

void NewLoadCanvas::EmptyRow(size_t i) {
  ui::SetInteractable(At(loadBtns, i), false);
  ui::SetText(At(roundTexts, i), noFile);
  std::string none = dot + dash;
  for (auto* column : {&hpTexts, &goldTexts, &mineralTexts, &gasTexts}) ui::SetText(At(*column, i), none);
  ui::SetText(At(lodTexts, i), std::string(1, dash));
}

void NewLoadCanvas::SlotRow(size_t i) {
  ui::SetInteractable(At(loadBtns, i), true);
  auto value = [i](const char* key) { return std::to_string(Store().GetInt(Slot(key, i), 0)); };
  ui::SetText(At(roundTexts, i), s_Cw + value("CW"));
  ui::SetText(At(hpTexts, i), dot + value("HP"));
  ui::SetText(At(goldTexts, i), dot + value("Gold"));
  ui::SetText(At(mineralTexts, i), dot + value("Mineral"));
  ui::SetText(At(gasTexts, i), dot + value("Gas"));
  const std::vector<std::string>& names = Store().GetInt(Slot("Special", i), 0) == 1 ? s_bonus : s_lod;
  int lod = Store().GetInt(Slot("LOD", i), 0);
  // A level this game does not have shows as unknown rather than out of range.
  bool known = lod >= 0 && lod < static_cast<int>(names.size());
  ui::SetText(At(lodTexts, i), known ? names[lod] : std::string(1, dash));
}

void NewLoadCanvas::LoadBtn(int index) {
  if (index < 0 || index >= GameManager::kSaveSlots || Store().GetInt(Slot("HaveSaveFile", index), 0) != 1) return;
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  gm->NewLoadCanvasActive();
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
