/*
 * Runs listeners for clicks and holds, with held_ pairing each release with a press.
 */
#include "platform/button.h"

#include <string>

#include "platform/callback_guard.h"
#include "platform/scene_object.h"

void Button::Run(const std::vector<std::function<void()>>& listeners, const char* what) const {
  std::string where = std::string(what) + " of " + gameObject()->Path();
  // A copy: a listener may add or clear listeners of this button.
  std::vector<std::function<void()>> calls = listeners;
  for (auto& call : calls)
    if (call) Guarded(where.c_str(), call);
}

void Button::Click() {
  if (IsUsable()) Run(onClick, "click");
}

void Button::Press() {
  if (!IsUsable() || held_) return;
  // Set before the listeners run, so a nested Press() returns at once.
  held_ = true;
  Run(onPress, "press");
}

void Button::Release() {
  if (!held_) return;
  // Cleared first: a listener that disables the button comes back here through OnDisable() and
  // must find nothing held.
  held_ = false;
  Run(onRelease, "release");
}

void Button::OnDisable() { Release(); }

void Button::VisitFields(FieldVisitor& v) { v.Field("interactable", interactable); }
