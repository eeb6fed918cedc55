#pragma once

// A short buzz of the device, where it has one (a phone's browser). This
// base is the backend of targets without one: it only counts the pulses it
// was asked for, so tests can see them.
class Haptics {
 public:
  virtual ~Haptics() = default;
  // One pulse of `milliseconds`.
  void Pulse(int milliseconds) {
    ++pulses_;
    Buzz(milliseconds);
  }
  int Pulses() const { return pulses_; }

 protected:
  virtual void Buzz(int milliseconds) { (void)milliseconds; }

 private:
  int pulses_ = 0;
};
