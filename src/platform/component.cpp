/*
 * Forwards a component's calls to its scene object, the scene and the engine's routine and timer
 * services, passing the component as owner so all it started can be ended together. Most calls
 * need an attached object; SetEnabled, IsActiveAndEnabled and StartRoutine also cope without one.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

Transform& Component::transform() const { return object_->transform; }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so on an inactive or not yet live object only the flag changes and
  // the scene is not told.
  if (!object_ || !object_->IsLive() || !object_->ActiveInHierarchy()) return;
  if (enabled)
    GetScene().EnableComponent(this);
  else
    GetScene().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(TimedRoutine routine) {
  if (!object_ || !object_->ActiveInHierarchy()) {
    Log::Warning("Routine not started: " + (object_ ? object_->Path() : std::string("?")) + " is inactive");
    // 0 is the id a caller gets when nothing was started.
    return 0;
  }
  return GetScene().GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene().GetEngine().Routines().Stop(id); }
void Component::StopRoutines() { GetScene().GetEngine().Routines().StopAll(this); }

void Component::Invoke(std::function<void()> fn, float delay, const std::string& key) {
  // Period 0 means one shot; InvokeRepeating refuses it, so the two kinds cannot be confused.
  GetScene().GetEngine().Timers().Add(this, std::move(fn), delay, 0, key);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float period, const std::string& key) {
  if (period <= 0) {
    Log::Error("InvokeRepeating needs a period above 0");
    return;
  }
  GetScene().GetEngine().Timers().Add(this, std::move(fn), delay, period, key);
}

void Component::CancelInvoke() { GetScene().GetEngine().Timers().Cancel(this); }
void Component::CancelInvoke(const std::string& key) { GetScene().GetEngine().Timers().Cancel(this, key); }
bool Component::IsInvoking(const std::string& key) const {
  // The key goes by pointer so that null can mean any timer of this component, while an empty
  // string is still a key.
  return GetScene().GetEngine().Timers().Has(this, &key);
}
bool Component::IsInvoking() const { return GetScene().GetEngine().Timers().Has(this, nullptr); }
