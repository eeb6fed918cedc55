/*
 * Picks the root canvases and lists their objects, both bottom first, by filtering on active state
 * and walking the transform tree. A nested canvas gives no root of its own; its objects come out
 * in the walk of the canvas above.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/screen.h"

namespace {
bool HasCanvasAbove(const SceneObject& object) {
  // Starts at the parent, so a canvas is not its own ancestor. A disabled canvas above is passed
  // over, which lets the one below become a root.
  for (SceneObject* o = object.transform.Parent(); o; o = o->transform.Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return true;
  return false;
}

void CollectActive(SceneObject* object, std::vector<SceneObject*>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!object->ActiveSelf() || object->IsDestroyed()) return;
  out.push_back(object);
  for (SceneObject* child : object->transform.Children()) CollectActive(child, out);
}
}  // namespace

Rect Canvas::ReferenceRect() { return {glm::vec2(0), Screen::CanvasSize()}; }

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) { return InDrawOrder(scene.FindObjectsOfType<Canvas>()); }

std::vector<Canvas*> Canvas::InDrawOrder(const std::vector<Canvas*>& canvases) {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases)
    if (c->IsActiveAndEnabled() && !HasCanvasAbove(*c->gameObject())) roots.push_back(c);
  // Must be stable: sort orders 1, 0, 1 become 0, first 1, second 1, keeping scene order between
  // equals.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

std::vector<SceneObject*> Canvas::ElementsInDrawOrder() const {
  std::vector<SceneObject*> out;
  if (IsActiveAndEnabled()) CollectActive(gameObject(), out);
  return out;
}

void Canvas::VisitFields(FieldVisitor& v) { v.Field("sortOrder", sortOrder); }
