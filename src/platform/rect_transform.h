#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"

struct Rect {
  glm::vec2 min{0};  // bottom-left, in reference canvas units
  glm::vec2 max{0};
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
};

// Placement of a UI element inside its parent's rectangle. Units are pixels
// of the 1080 x 1920 portrait reference canvas, y up, origin bottom-left.
//
// The anchors pick a sub-rectangle of the parent's rectangle (fractions of
// it); the element is that plus sizeDelta, and its pivot sits at the anchors'
// pivot point plus anchoredPosition. The object's Transform scale (x, y)
// scales the element and its children about the pivot; its position and
// rotation are not used. The parent is the nearest ancestor with a
// RectTransform; without one (a top-level element, or the canvas object
// itself) the element sits in the canvas rectangle, and a canvas object's own
// rectangle is always the whole canvas.
class RectTransform final : public Component {
 public:
  TD_COMPONENT(RectTransform)
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0};

  // Canvas point = offset + scale * local point.
  struct Mapping {
    glm::vec2 scale{1};
    glm::vec2 offset{0};
    glm::vec2 Apply(const glm::vec2& p) const { return offset + scale * p; }
  };
  // An element's rectangle in its own (unscaled) space and the mapping of
  // that space to the canvas: what its children are laid out in.
  struct Frame {
    Rect rect;
    Mapping toCanvas;
    // The rectangle on the reference canvas.
    Rect OnCanvas() const;
  };

  // The element's rectangle on the reference canvas (parents applied).
  Rect CanvasRect() const;
  Frame Layout() const;
  // Layout() given the frame of the nearest ancestor with a RectTransform
  // (nullptr: there is none), for a walk down a UI tree that lays each
  // element out once instead of climbing its ancestors again.
  Frame LayoutIn(const Frame* parent) const;
  // Moves the element so its pivot lands on a canvas point (for example a
  // world position turned into a screen point), whatever its anchors.
  void SetCanvasPosition(const glm::vec2& canvasPoint);
  void VisitFields(FieldVisitor& v) override;
  // The RectTransform of the object's nearest ancestor that has one, or null.
  static RectTransform* NearestAncestorRect(const SceneObject& object);

 private:
  static Frame ParentFrame(const SceneObject& object);
};
