/*
 * Fills the black-market panel with a fresh random set of trades on each enable and hides them
 * again on disable. Fill walks the slots, picks a level for each, and lets BtnActive choose a free
 * trade that Show then places and records in activeBtns. Hiding on disable matters to the next
 * draw, because a trade left showing counts as taken.
 */
#include "buildings/black_market_canvas.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

std::vector<Ref<Button>>& BlackMarketCanvas::LevelBtns(int level) {
  switch (std::clamp(level, 0, kLevels - 1)) {
    case 0: return lv0Btns;
    case 1: return lv1Btns;
    case 2: return lv2Btns;
    case 3: return lv3Btns;
    default: return lv4Btns;
  }
}

void BlackMarketCanvas::OnEnable() { Fill(); }

void BlackMarketCanvas::OnDisable() {
  for (const Ref<SceneObject>& o : activeBtns) ui::SetShown(o, false);
}

void BlackMarketCanvas::Fill() {
  // Sized up front because Show writes by slot index; a negative btnCount gives an empty list, and
  // the loop below then does not run.
  activeBtns.assign(std::max(btnCount, 0), Ref<SceneObject>());
  GameManager* gm = GameManager::Inst.Get();
  int markets = gm ? gm->blackMarketObjectCount : 0;
  bool lv3 = gm && gm->GetBlackMarketLv3();
  for (int s = 0; s < btnCount; ++s) {
    if (s == btnCount - 1 && isLocked) {
      Show(ui::ObjectOf(lockBtn), s);
      break;
    }
    // More markets reach the higher levels; the fifth and beyond all count as level 4.
    int r = markets > 0 ? Random::Range(0, markets) : 0;
    // With 7 markets r runs from 0 to 6, and 4, 5 and 6 all draw from level 4.
    BtnActive(LevelBtns(std::min(r, kLevels - 1)), s, lv3);
  }
}

void BlackMarketCanvas::BtnActive(const std::vector<Ref<Button>>& btns, int slot, bool lv3) {
  int h = static_cast<int>(btns.size()) / 2;
  auto free = [&](int i) {
    SceneObject* o = ui::ObjectOf(btns[i]);
    // A trade already showing is taken, which keeps one opening from drawing it twice.
    return o && !o->ActiveSelf();
  };
  // The content loader keeps every half at least btnCount long; should a
  // panel still run out, the slot stays empty rather than drawing forever.
  int reachable = 0;
  for (int i = 0; i < (lv3 ? 2 * h : h); ++i) reachable += free(i) ? 1 : 0;
  if (reachable == 0) {
    Log::Error("BlackMarketCanvas: no trade left to draw for slot " + std::to_string(slot));
    return;
  }
  // Redraws until it meets a free trade; this ends because the count above covered the same
  // indices and found at least one.
  while (true) {
    int a = Random::Range(0, h);
    // With h = 4, half of the draws move from indices 0-3 to 4-7, the level-3 half.
    if (lv3 && Random::Range(0, 2) == 0) a += h;
    if (!free(a)) continue;
    Show(ui::ObjectOf(btns[a]), slot);
    return;
  }
}

void BlackMarketCanvas::Show(SceneObject* obj, int slot) {
  if (!obj) return;
  if (auto* rt = obj->GetComponent<RectTransform>()) rt->anchoredPosition = slotPos + slotStep * static_cast<float>(slot);
  obj->SetActive(true);
  activeBtns[slot] = obj;
}

void BlackMarketCanvas::VisitFields(FieldVisitor& v) {
  v.Field("btnCount", btnCount);
  for (int level = 0; level < kLevels; ++level) {
    static const char* names[kLevels] = {"lv0Btns", "lv1Btns", "lv2Btns", "lv3Btns", "lv4Btns"};
    v.Ref(names[level], LevelBtns(level));
  }
  v.Ref("lockBtn", lockBtn);
  std::string shown;
  for (const Ref<SceneObject>& o : activeBtns) shown += (shown.empty() ? "" : ",") + ui::NameOf(o);
  v.Reference("activeBtns", shown);
  v.Field("isLocked", isLocked);
  v.Field("slotPos", slotPos);
  v.Field("slotStep", slotStep);
}
