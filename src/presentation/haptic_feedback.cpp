#include "presentation/haptic_feedback.h"

#include "core/stored_keys.h"
#include "platform/engine.h"

// Short for a fixed piece, longer for a leak, a double-length tick for a refusal.
void HapticFeedback::Placed() { Pulse(20); }
void HapticFeedback::Leaked() { Pulse(80); }
void HapticFeedback::Refused() { Pulse(40); }

void HapticFeedback::Pulse(int milliseconds) {
  if (stored::HapticsActive.Int() != 0) return;
  Engine::Current().GetHaptics().Pulse(milliseconds);
}
