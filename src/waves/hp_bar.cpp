/*
 * Moves health bars to the projected screen points of their enemies once per frame while a wave
 * runs. An enemy and its bar share an index in two lists: AddHPBar appends to both, and
 * RemoveHPBar has to be given an enemy together with its own bar to keep the later pairs matched.
 * A third list caches each bar's rect by the same index.
 */
#include "waves/hp_bar.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "waves/enemy_move.h"

void HPBar::LateUpdate() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm || !gm->waveIsStart || gm->gamePaused || gm->gameOver) return;
  Camera* cam = uiCam ? uiCam.Get() : Camera::Main();
  if (!cam) return;
  // Placing bars does not move the camera: it is read once for them all.
  const Camera::Axes& view = cam->CurrentAxes();
  // The shorter length bounds the loop, so an index is valid in both lists even if their sizes
  // differ.
  size_t n = std::min(enemyList.size(), hpBarList.size());
  for (size_t i = 0; i < n; ++i) {
    EnemyMove* e = enemyList[i].Get();
    SceneObject* bar = hpBarList[i].Get();
    if (!e || !bar) continue;
    glm::vec3 screen = view.Project(e->EnemyObjPos());
    if (RectTransform* rect = BarRect(i, bar))
      rect->anchoredPosition = glm::vec2(screen.x, screen.y);
    else
      bar->transform.SetPosition(glm::vec3(screen.x, screen.y, 0));
  }
}

RectTransform* HPBar::BarRect(size_t index, SceneObject* bar) {
  if (barRects_.size() <= index) barRects_.resize(index + 1);
  RectTransform* rect = barRects_[index].Get();
  // A slot can hold a rect from an earlier bar, since NewWaveClearHpBar leaves this cache filled.
  // Comparing the owner catches that and looks the rect up again.
  if (!rect || rect->gameObject() != bar) {
    rect = bar->GetComponent<RectTransform>();
    barRects_[index] = rect;
  }
  return rect;
}

SceneObject* HPBar::AddHPBar(SceneObject* e) {
  if (!hpBar || !e) return nullptr;
  enemyList.push_back(e->GetComponent<EnemyMove>());
  SceneObject* bar = GetScene().Instantiate(*hpBar, e->transform.Position(), glm::quat(1, 0, 0, 0), gameObject());
  hpBarList.push_back(bar);
  return bar;
}

void HPBar::RemoveHPBar(SceneObject* e, SceneObject* bar) {
  EnemyMove* move = e ? e->GetComponent<EnemyMove>() : nullptr;
  auto ei = std::find_if(enemyList.begin(), enemyList.end(), [&](const Ref<EnemyMove>& r) { return r.Get() == move; });
  if (move && ei != enemyList.end()) enemyList.erase(ei);
  auto bi = std::find_if(hpBarList.begin(), hpBarList.end(), [&](const Ref<SceneObject>& r) { return r.Get() == bar; });
  if (bar && bi != hpBarList.end()) {
    // The cached rects follow their bars down the list.
    size_t index = static_cast<size_t>(bi - hpBarList.begin());
    if (index < barRects_.size()) barRects_.erase(barRects_.begin() + static_cast<std::ptrdiff_t>(index));
    hpBarList.erase(bi);
  }
  if (bar) GetScene().Destroy(bar);
}

void HPBar::HPBarClear() {
  // Bars are only hidden here and stay listed; NewWaveClearHpBar is what empties the lists.
  for (const auto& r : hpBarList)
    if (SceneObject* bar = r.Get()) bar->SetActive(false);
}

void HPBar::NewWaveClearHpBar() {
  enemyList.clear();
  hpBarList.clear();
}

void HPBar::VisitFields(FieldVisitor& v) {
  int bars = static_cast<int>(hpBarList.size());
  v.Field("barCount", bars);
}
