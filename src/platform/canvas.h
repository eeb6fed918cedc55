#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/rect_transform.h"

// Root of a screen-space UI tree. Higher sortOrder draws (and hit-tests) on
// top; canvases of equal sortOrder stack in creation order; inside a canvas,
// a parent is under its children and later siblings are on top of earlier
// ones. A canvas below another canvas's object is part of that tree (its own
// sortOrder is not used).
class Canvas final : public Component {
 public:
  TD_COMPONENT(Canvas)
  int sortOrder = 0;
  // The reference rectangle the tree is laid out in: origin bottom-left, the
  // size of Screen::CanvasSize().
  static Rect ReferenceRect();

  // The active root canvases of a scene, bottom first.
  static std::vector<Canvas*> InDrawOrder(const Scene& scene);
  // The same, from the canvases of the scene's active objects in scene order
  // (what Scene::FindObjectsOfType<Canvas>() gives), for a caller that walked
  // the scene already.
  static std::vector<Canvas*> InDrawOrder(const std::vector<Canvas*>& canvases);
  // This canvas's active objects, bottom first (the canvas object first).
  std::vector<SceneObject*> ElementsInDrawOrder() const;

  void VisitFields(FieldVisitor& v) override;
};
