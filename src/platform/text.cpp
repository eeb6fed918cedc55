/*
 * Passes a label's fields to a visitor, with alignment as an int clamped to 0..2, so 7 becomes
 * Right.
 */
#include "platform/text.h"

#include <algorithm>

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("color", color);
  v.Field("fontSize", fontSize);
  int align = static_cast<int>(alignment);
  v.Field("alignment", align);
  alignment = static_cast<TextAlign>(std::clamp(align, 0, static_cast<int>(TextAlign::Right)));
  v.Field("raycastTarget", raycastTarget);
}
