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
class RectTransform : public Component {
 public:
  TD_COMPONENT(RectTransform)
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 anchoredPosition{0};

  // The element's rectangle on the reference canvas (parents applied).
  Rect CanvasRect() const;
  void VisitFields(FieldVisitor& v) override;
};
