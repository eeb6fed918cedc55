#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"

// A tappable control. A click is a press and release on the same button;
// hold buttons (zoom) listen to press and release.
class Button : public Component {
 public:
  TD_COMPONENT(Button)
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs the click listeners, as a tap would.
  void Click();
  void Press();
  void Release();
  bool IsHeld() const { return held_; }

  void VisitFields(FieldVisitor& v) override;

 private:
  bool held_ = false;
};
