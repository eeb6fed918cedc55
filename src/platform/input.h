#pragma once
class Engine;
// Pointer input and UI routing (placeholder until the input system lands).
class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  void ProcessFrame() {}
 private:
  Engine& engine_;
};
