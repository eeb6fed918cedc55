/*
 * Waits for SetSprite, which picks the icon and starts the rise that ends in destruction.
 */
#include "presentation/get_resourse.h"

#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

void GetResourse::SetSprite(int type) {
  // An out-of-range type keeps the current sprite, and the icon still rises.
  if (SpriteRenderer* s = sr.Get())
    if (type >= 0 && type < static_cast<int>(res.size())) s->sprite = res[type];
  StartRoutine(RiseCo());
}

TimedRoutine GetResourse::RiseCo() {
  while (true) {
    co_await NextFrame();
    float dt = Time::DeltaTime();
    existTime -= dt;
    // With both defaults at 1, the icon slows to about zero as its time ends, after rising roughly
    // 0.5.
    moveSpeed -= dt;
    transform().Translate(glm::vec3(0, moveSpeed * dt, 0), true);
    if (existTime <= 0) {
      GetScene().Destroy(gameObject());
      co_return;
    }
  }
}

void GetResourse::VisitFields(FieldVisitor& v) {
  v.Field("existTime", existTime);
  v.Field("moveSpeed", moveSpeed);
  v.Field("res", res);
}
