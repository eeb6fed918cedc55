#pragma once
#include <string>

#include "platform/component.h"
#include "platform/ref.h"

class Text;

// The busy text: "In Processing" followed by one to three dots, cycling on
// real time so it moves during pause as well.
class InProcessingText : public Component {
 public:
  TD_COMPONENT(InProcessingText)
  Ref<Text> thisText;
  std::string ip = "In Processing";
  char dot = '.';

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine DotsCo();
};
