#pragma once
#include "platform/haptics.h"

// Haptics through the browser's navigator.vibrate, where the browser has it
// (phones; desktop browsers and iOS quietly do nothing).
class WebHaptics : public Haptics {
 protected:
  void Buzz(int milliseconds) override;
};
