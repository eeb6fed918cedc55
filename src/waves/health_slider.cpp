/*
 * Fills, tints and resizes a bar through refs that may be empty; a missing image or rect just
 * skips its part.
 */
#include "waves/health_slider.h"

#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

void HealthSlider::StartSet(bool largeMob) {
  if (Image* img = hp.Get()) img->fillAmount = 1;
  // The size is multiplied in place, so a second call for a large mob doubles it again.
  if (RectTransform* r = rect.Get(); r && largeMob) r->sizeDelta *= 2.0f;
}

void HealthSlider::ChangeHp(float hpRate) {
  if (Image* img = hp.Get()) img->fillAmount = hpRate;
}

void HealthSlider::ChangeColor(bool poison) {
  if (Image* img = hp.Get()) img->color = poison ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
}

void HealthSlider::VisitFields(FieldVisitor& v) {
  if (Image* img = hp.Get()) {
    v.Field("fill", img->fillAmount);
    v.Field("color", img->color);
  }
  if (RectTransform* r = rect.Get()) v.Field("size", r->sizeDelta);
}
