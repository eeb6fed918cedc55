/*
 * Walks canvases and their elements backwards through draw order, so what is drawn last, and lies
 * on top, is tested first. Both queries share Collect: RaycastAll gathers each hit, while Topmost
 * stops at the first and spares testing what lies beneath.
 */
#include "platform/ui_raycaster.h"

#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace {
// An object without a RectTransform cannot be hit; that check comes first because the later terms
// use rect.
bool HitAt(const SceneObject& object, const glm::vec2& point) {
  RectTransform* rect = object.GetComponent<RectTransform>();
  return rect && rect->enabled() && UiRaycaster::IsTarget(object) && rect->CanvasRect().Contains(point);
}
}  // namespace

bool UiRaycaster::IsTarget(const SceneObject& object) {
  for (Image* image : object.GetComponents<Image>())
    if (image->raycastTarget && image->enabled()) return true;
  for (Text* text : object.GetComponents<Text>())
    if (text->raycastTarget && text->enabled()) return true;
  return false;
}

void UiRaycaster::Collect(const Scene& scene, const glm::vec2& point, bool firstOnly, std::vector<SceneObject*>& hits) {
  std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    std::vector<SceneObject*> elements = (*canvas)->ElementsInDrawOrder();
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      if (!HitAt(**e, point)) continue;
      hits.push_back(*e);
      if (firstOnly) return;
    }
  }
}

std::vector<SceneObject*> UiRaycaster::RaycastAll(const Scene& scene, const glm::vec2& point) {
  std::vector<SceneObject*> hits;
  Collect(scene, point, false, hits);
  return hits;
}

SceneObject* UiRaycaster::Topmost(const Scene& scene, const glm::vec2& point) {
  std::vector<SceneObject*> hits;
  Collect(scene, point, true, hits);
  // No hit leaves the list empty, and the caller gets null.
  return hits.empty() ? nullptr : hits.front();
}
