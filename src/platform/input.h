#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/ref.h"

class Button;
class Component;
class Engine;
class SceneObject;
struct PointerEventData;

// Pointer input and its routing to the UI and to the world.
//
// Backends and tools queue pointer events (positions in canvas units, see
// Screen; touch and mouse are one pointer). ProcessFrame, run by the engine at
// the start of each frame, applies the queue in order:
//   - The first pointer down is the pointer; a second finger down meanwhile is
//     only tracked (pinch); further fingers are ignored.
//   - On down the UI is hit-tested (UiRaycaster). The topmost element takes the
//     whole press and the world sees none of it; the nearest Button on it or
//     above it is pressed if usable, released on up, and clicked when the up is
//     over the same button. A non-usable button still swallows the press.
//   - Otherwise a ray from Camera::Main() through the pointer picks the nearest
//     collider; its object's components get OnPointerDown, OnPointerDrag (once
//     per frame in which the pointer moved while held), OnPointerUp, and
//     OnPointerClick when the release ray hits the same object.
//   - UI elements that take a press get the same four handlers.
//   - A cancelled press (the system took the touch: a gesture, a call) ends
//     without being a release: the pressed object gets OnPointerUp and a held
//     button is released, but nothing is clicked, the drag not yet delivered
//     is dropped and GetPointerUp stays false, so no code takes it for a tap.
// Every handler runs inside the exception boundary.
class Input {
 public:
  explicit Input(Engine& engine);
  ~Input();

  // Queued; applied at the start of the next frame.
  void Down(const glm::vec2& position, int pointerId = 0);
  void Move(const glm::vec2& position, int pointerId = 0);
  void Up(const glm::vec2& position, int pointerId = 0);
  void Cancel(const glm::vec2& position, int pointerId = 0);
  // Down and up at one point, both applied in the same frame.
  void Tap(const glm::vec2& position, int pointerId = 0);

  void ProcessFrame();

  // The frame's pointer state, for game code (current engine).
  static bool GetPointerDown();  // went down this frame
  static bool GetPointer();      // held at the end of this frame
  static bool GetPointerUp();    // went up this frame
  static glm::vec2 PointerPosition();
  static glm::vec2 PointerDelta();  // movement of the held pointer this frame
  // Pointers held: 0, 1, or 2 while a second finger is down too.
  static int PointerCount();
  // 0: the pointer, 1: the second finger (pinch zoom).
  static glm::vec2 TouchPosition(int index);
  // The pointer is held (or went up this frame) and either its press began on
  // the UI or it is over a raycast-target UI element now.
  static bool IsPointerOverUI();

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    glm::vec2 position;
    int pointerId;
  };
  using Handler = void (*)(Component&, const PointerEventData&);

  static const Input* Current();
  void Apply(const Event& e);
  void PointerDown(const glm::vec2& position);
  void PointerUp(const glm::vec2& position);
  void PointerCancel();
  void FlushDrag();
  PointerEventData EventData(SceneObject* pressed, bool castRay) const;
  SceneObject* WorldHit(PointerEventData& data) const;
  void Send(SceneObject* target, Handler handler, const PointerEventData& data, const char* what) const;

  Engine& engine_;
  std::vector<Event> queue_;

  // The pointer.
  bool held_ = false;
  int pointerId_ = 0;
  glm::vec2 position_{0};
  glm::vec2 pressPosition_{0};
  glm::vec2 frameDelta_{0};
  glm::vec2 lastDragPosition_{0};
  bool dragPending_ = false;
  // The second finger.
  bool secondHeld_ = false;
  int secondId_ = 0;
  glm::vec2 secondPosition_{0};

  // This frame.
  bool down_ = false;
  bool up_ = false;
  bool overUI_ = false;

  // The current press.
  bool pressOnUI_ = false;
  Ref<SceneObject> pressed_;
  Ref<Button> button_;
};
