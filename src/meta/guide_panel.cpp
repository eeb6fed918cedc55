/*
 * Shows one guide image at a time and turns pages with wrap-around. The first enable puts
 * curActiveNum in range, shows that page alone and writes both number labels. From then on both
 * arrows go through Turn, which swaps just the old and new images, so it relies on one page being
 * visible already.
 */
#include "meta/guide_panel.h"

#include "core/ui_refs.h"
#include "presentation/sound_manager.h"

void GuidePanel::OnEnable() {
  // Later enables change nothing, so the panel reopens on the page it was left at.
  if (shownOnce_) return;
  shownOnce_ = true;
  int pages = static_cast<int>(guideImgs.size());
  if (curActiveNum < 0 || curActiveNum >= pages) curActiveNum = 0;
  ShowOnly(curActiveNum);
  ui::SetText(totalImgText, sl + std::to_string(pages));
  ui::SetText(curImgText, std::to_string(curActiveNum + 1));
}

void GuidePanel::ShowOnly(int page) {
  for (int i = 0; i < static_cast<int>(guideImgs.size()); ++i) ui::SetShown(guideImgs[i], i == page);
}

void GuidePanel::NextPageBtn() { Turn(1); }
void GuidePanel::PrevPageBtn() { Turn(-1); }

void GuidePanel::Turn(int by) {
  if (SoundManager* s = SoundManager::Inst.Get()) s->ButtonSound2Play();
  int pages = static_cast<int>(guideImgs.size());
  if (pages == 0) return;
  // The index must be in range before it is used to hide the current image.
  if (curActiveNum < 0 || curActiveNum >= pages) curActiveNum = 0;
  ui::SetShown(guideImgs[curActiveNum], false);
  // Adding pages keeps the sum from going negative: with 3 pages, going back from page 0 gives (0
  // - 1 + 3) % 3 = 2.
  curActiveNum = (curActiveNum + by + pages) % pages;
  ui::SetShown(guideImgs[curActiveNum], true);
  ui::SetText(curImgText, std::to_string(curActiveNum + 1));
}

void GuidePanel::VisitFields(FieldVisitor& v) {
  v.Field("curActiveNum", curActiveNum);
  v.Field("sl", sl);
  v.Ref("guideImgs", guideImgs);
  v.Ref("curImgText", curImgText);
  v.Ref("totalImgText", totalImgText);
}
