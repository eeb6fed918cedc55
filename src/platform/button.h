#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"

// A tappable control. A click is a press and release on the same button;
// hold buttons (zoom) listen to press and release. The pointer reaches a
// button through any raycast-target Image or Text on its object or below it.
class Button final : public Component {
 public:
  TD_COMPONENT(Button)
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs the click listeners, as a tap would: only while the button is
  // usable (interactable, enabled, shown). Each listener runs inside the
  // exception boundary, so one failing listener does not stop the others.
  void Click();
  // Press runs only on a usable button; Release runs once per press, even if
  // the button was disabled or hidden meanwhile, so a hold always ends.
  void Press();
  void Release();
  bool IsHeld() const { return held_; }
  bool IsUsable() const { return interactable && IsActiveAndEnabled(); }

  // Hiding a held button releases it.
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Run(const std::vector<std::function<void()>>& listeners, const char* what) const;
  bool held_ = false;
};
