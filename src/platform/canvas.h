#pragma once
#include "platform/component.h"
#include "platform/rect_transform.h"

// Root of a screen-space UI tree. Higher sortOrder draws (and hit-tests) on
// top; inside a canvas, later siblings are on top of earlier ones.
class Canvas : public Component {
 public:
  TD_COMPONENT(Canvas)
  int sortOrder = 0;
  // The reference rectangle the tree is laid out in.
  static Rect ReferenceRect();
};
