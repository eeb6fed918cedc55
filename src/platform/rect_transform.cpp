/*
 * Works out where an element lies by recursion: Layout climbs to the topmost RectTransform, then
 * each level passes its frame down to LayoutIn. Nothing is cached, so a result follows the current
 * fields and scales, and its cost grows with depth. SetCanvasPosition runs the parent's mapping
 * backwards to adjust anchoredPosition.
 */
#include "platform/rect_transform.h"

#include "platform/canvas.h"
#include "platform/scene_object.h"

RectTransform* RectTransform::NearestAncestorRect(const SceneObject& object) {
  for (SceneObject* o = object.transform.Parent(); o; o = o->transform.Parent())
    if (RectTransform* parent = o->GetComponent<RectTransform>()) return parent;
  return nullptr;
}

RectTransform::Frame RectTransform::ParentFrame(const SceneObject& object) {
  if (RectTransform* parent = NearestAncestorRect(object)) return parent->Layout();
  return {Canvas::ReferenceRect(), {}};
}

RectTransform::Frame RectTransform::Layout() const {
  RectTransform* parent = NearestAncestorRect(*gameObject());
  if (!parent) return LayoutIn(nullptr);
  Frame frame = parent->Layout();
  return LayoutIn(&frame);
}

RectTransform::Frame RectTransform::LayoutIn(const Frame* parentFrame) const {
  const SceneObject& self = *gameObject();
  // A canvas with no laid-out ancestor covers the canvas, whatever its fields.
  if (!parentFrame && self.GetComponent<Canvas>()) return {Canvas::ReferenceRect(), {}};
  Frame parent = parentFrame ? *parentFrame : Frame{Canvas::ReferenceRect(), {}};

  glm::vec2 parentSize = parent.rect.Size();
  glm::vec2 anchorLow = parent.rect.min + parentSize * anchorMin;
  glm::vec2 anchorHigh = parent.rect.min + parentSize * anchorMax;
  // With a parent spanning 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is
  // 180, the pivot lands on 100 and the rectangle spans 10 to 190.
  glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
  glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  Rect rect{pivotPoint - size * pivot, pivotPoint - size * pivot + size};

  // Scale about the pivot, in the parent's space, then the parent's mapping.
  glm::vec2 s(self.transform.LocalScale());
  // This offset keeps the pivot in place: with scale 2 and pivot 100 it is -100, so 100 maps to
  // 100 and 150 to 200.
  Mapping local{s, pivotPoint - s * pivotPoint};
  Mapping toCanvas{parent.toCanvas.scale * local.scale, parent.toCanvas.Apply(local.offset)};
  return {rect, toCanvas};
}

Rect RectTransform::Frame::OnCanvas() const {
  glm::vec2 a = toCanvas.Apply(rect.min), b = toCanvas.Apply(rect.max);
  // A negative scale swaps the corners, so they are sorted again.
  return {glm::min(a, b), glm::max(a, b)};
}

Rect RectTransform::CanvasRect() const { return Layout().OnCanvas(); }

void RectTransform::SetCanvasPosition(const glm::vec2& canvasPoint) {
  Frame parent = ParentFrame(*gameObject());
  Frame self = Layout();
  glm::vec2 pivotInParent = self.rect.min + self.rect.Size() * pivot;
  // The element's own scale leaves its pivot fixed, so the parent's mapping alone places it.
  glm::vec2 current = parent.toCanvas.Apply(pivotInParent);
  glm::vec2 scale = parent.toCanvas.scale;
  if (scale.x == 0 || scale.y == 0) return;  // a collapsed parent has no inverse
  // The gap is in canvas units, anchoredPosition in the parent's: 30 units under scale 2 become
  // 15.
  anchoredPosition += (canvasPoint - current) / scale;
}

void RectTransform::VisitFields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("sizeDelta", sizeDelta);
  v.Field("anchoredPosition", anchoredPosition);
}
