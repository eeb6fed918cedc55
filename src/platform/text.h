#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"

enum class TextAlign { Left, Center, Right };

// A label of the UI.
class Text final : public Component {
 public:
  TD_COMPONENT(Text)
  std::string text;
  glm::vec4 color{1};
  float fontSize = 40;
  TextAlign alignment = TextAlign::Center;  // shown to tools as 0, 1, 2
  bool raycastTarget = false;

  void VisitFields(FieldVisitor& v) override;
};
