#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured, optionally sprited rectangle of the UI.
class Image final : public Component {
 public:
  TD_COMPONENT(Image)
  std::string sprite;  // empty: a plain rectangle
  glm::vec4 color{1};
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;  // shown to tools as 0, 1, 2
  bool raycastTarget = true;                       // blocks the pointer and can be hit

  void VisitFields(FieldVisitor& v) override;
};
