#pragma once

// The buzzes that go with what a player feels in the hand: a piece fixed on
// the board, an enemy that got through, a refusal. Each is one pulse of the
// engine's haptics, unless the player switched vibration off in Options
// ("HapticsActive" 1).
class HapticFeedback {
 public:
  static void Placed();
  static void Leaked();
  static void Refused();

 private:
  static void Pulse(int milliseconds);
};
