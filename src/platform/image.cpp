/*
 * Exposes an image's fields to visitors, passing the fill method as an int.
 */
#include "platform/image.h"

#include <algorithm>

void Image::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("fillAmount", fillAmount);
  int method = static_cast<int>(fillMethod);
  v.Field("fillMethod", method);
  // Clamped because a visitor may write any int: 7 becomes Radial360.
  fillMethod = static_cast<FillMethod>(std::clamp(method, 0, static_cast<int>(FillMethod::Radial360)));
  v.Field("raycastTarget", raycastTarget);
}
