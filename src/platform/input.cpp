/*
 * Queues pointer events as they arrive and turns them into handler calls and button clicks once a
 * frame. ProcessFrame hands each event to Apply, which follows one main pointer through press,
 * drag and release and merely tracks a second. The press fixes the target: later drags and the
 * release go to the object first hit, wherever the pointer is by then. The static getters read the
 * state the last ProcessFrame left in the current engine's input.
 */
#include "platform/input.h"

#include <string>

#include "platform/button.h"
#include "platform/callback_guard.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/pointer_event_data.h"
#include "platform/ui_raycaster.h"

namespace {
void CallDown(Component& c, const PointerEventData& d) { c.OnPointerDown(d); }
void CallDrag(Component& c, const PointerEventData& d) { c.OnPointerDrag(d); }
void CallUp(Component& c, const PointerEventData& d) { c.OnPointerUp(d); }
void CallClick(Component& c, const PointerEventData& d) { c.OnPointerClick(d); }
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}
Input::~Input() = default;

void Input::Down(const glm::vec2& position, int pointerId) { queue_.push_back({Kind::Down, position, pointerId}); }
void Input::Move(const glm::vec2& position, int pointerId) { queue_.push_back({Kind::Move, position, pointerId}); }
void Input::Up(const glm::vec2& position, int pointerId) { queue_.push_back({Kind::Up, position, pointerId}); }
void Input::Cancel(const glm::vec2& position, int pointerId) {
  queue_.push_back({Kind::Cancel, position, pointerId});
}

void Input::Tap(const glm::vec2& position, int pointerId) {
  Down(position, pointerId);
  Up(position, pointerId);
}

void Input::ProcessFrame() {
  // These two last one frame. A tap handled in a single frame leaves both true while held_ is
  // already false.
  down_ = up_ = false;
  frameDelta_ = glm::vec2(0);
  // Events queued by handlers wait for the next frame.
  std::vector<Event> events = std::move(queue_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  queue_.clear();
  for (const Event& e : events) Apply(e);
  // Sends the movement of a pointer that is still down; a release has already flushed its own.
  FlushDrag();
  // A press that began on the UI stays the UI's even once it slides off it.
  overUI_ = (held_ || up_) && (pressOnUI_ || UiRaycaster::Topmost(engine_.GetScene(), position_) != nullptr);
}

void Input::Apply(const Event& e) {
  // Both tests need the pointer to be held, so an id left over from an earlier press matches
  // nothing.
  bool isPointer = held_ && e.pointerId == pointerId_;
  bool isSecond = secondHeld_ && e.pointerId == secondId_;
  switch (e.kind) {
    case Kind::Down:
      if (isPointer || isSecond) return;  // a repeated down changes nothing
      if (held_) {
        // A third pointer is ignored until one of the two slots is free.
        if (secondHeld_) return;
        secondHeld_ = true;
        secondId_ = e.pointerId;
        secondPosition_ = e.position;
        return;
      }
      pointerId_ = e.pointerId;
      PointerDown(e.position);
      return;
    case Kind::Move:
      if (isPointer) {
        // Moves only add up here; the handler call waits for FlushDrag. From x = 0, moves to 10
        // and 25 give one drag with a delta of 25.
        frameDelta_ += e.position - position_;
        position_ = e.position;
        dragPending_ = true;
      } else if (isSecond) {
        secondPosition_ = e.position;
      } else if (!held_) {
        position_ = e.position;  // a hovering mouse
      }
      return;
    case Kind::Up:
      if (isPointer) {
        // The last moves must reach the handlers as a drag before the release does.
        FlushDrag();
        PointerUp(e.position);
      } else if (isSecond) {
        // Lifting the second pointer calls no handler. Nor does it take over when the main one
        // lifts: the next new pointer down becomes the main one.
        secondHeld_ = false;
      }
      return;
    case Kind::Cancel:
      if (isPointer) PointerCancel();
      else if (isSecond) secondHeld_ = false;
      return;
  }
}

void Input::PointerDown(const glm::vec2& position) {
  held_ = down_ = true;
  // All three start equal, so the first drag is measured from the press point.
  position_ = pressPosition_ = lastDragPosition_ = position;
  dragPending_ = false;
  // Forgets the button of an earlier press, as this one may land elsewhere.
  button_.Reset();
  // The UI is asked first, and an element there keeps the press from reaching colliders behind it.
  SceneObject* element = UiRaycaster::Topmost(engine_.GetScene(), position);
  pressOnUI_ = element != nullptr;
  if (element) {
    pressed_ = element;
    Send(element, CallDown, EventData(element, false), "OnPointerDown");
    // The nearest button decides; a disabled one swallows the press.
    Button* button = element->GetComponentInParent<Button>();
    if (button && button->IsUsable()) {
      button_ = button;
      button->Press();
    }
    return;
  }
  PointerEventData data = EventData(nullptr, true);
  SceneObject* hit = WorldHit(data);
  pressed_ = hit;
  if (hit) {
    data.pressed = hit;
    Send(hit, CallDown, data, "OnPointerDown");
  }
}

void Input::FlushDrag() {
  if (!dragPending_) return;
  // Cleared before the checks, so a move with no living target is dropped instead of being retried
  // later.
  dragPending_ = false;
  SceneObject* pressed = pressed_.Get();
  // Moves that cancel out within the frame, such as 0 to 5 and back to 0, send no drag.
  if (!pressed || position_ == lastDragPosition_) return;
  PointerEventData data = EventData(pressed, !pressOnUI_);
  data.delta = position_ - lastDragPosition_;
  // Updated before sending, so the next delta starts here and successive deltas do not overlap.
  lastDragPosition_ = position_;
  Send(pressed, CallDrag, data, "OnPointerDrag");
}

void Input::PointerUp(const glm::vec2& position) {
  held_ = false;
  up_ = true;
  position_ = position;
  SceneObject* pressed = pressed_.Get();
  pressed_.Reset();
  PointerEventData data = EventData(pressed, false);
  // Apply has just flushed the drag, so this is only the jump from the last move to the release
  // point.
  data.delta = position - lastDragPosition_;
  if (pressOnUI_) {
    // Looked up before any handler runs, so a handler that hides or moves elements cannot change
    // what counts as clicked.
    SceneObject* over = UiRaycaster::Topmost(engine_.GetScene(), position);
    Button* button = button_.Get();
    button_.Reset();
    if (pressed) Send(pressed, CallUp, data, "OnPointerUp");
    // The button is released even when the pointer has left it; Click below needs more.
    if (button) button->Release();
    if (pressed && over == pressed) Send(pressed, CallClick, data, "OnPointerClick");
    // Compares buttons, not elements: pressing a button's label and releasing on its icon clicks
    // the button, though the label gets no OnPointerClick.
    if (button && over && over->GetComponentInParent<Button>() == button) button->Click();
    return;
  }
  if (!pressed) return;
  // Also fills data with the ray and hit at the release point, so both handlers below see them.
  SceneObject* over = WorldHit(data);
  Send(pressed, CallUp, data, "OnPointerUp");
  if (over == pressed) Send(pressed, CallClick, data, "OnPointerClick");
}

// Ends the press with an up but no click. up_ stays false, so GetPointerUp does not report it, and
// the pending drag is dropped.
void Input::PointerCancel() {
  held_ = false;
  dragPending_ = false;
  SceneObject* pressed = pressed_.Get();
  pressed_.Reset();
  Button* button = button_.Get();
  button_.Reset();
  if (pressed) Send(pressed, CallUp, EventData(pressed, false), "OnPointerUp");
  // Without this the button would miss the Release that pairs with its Press.
  if (button) button->Release();
}

PointerEventData Input::EventData(SceneObject* pressed, bool castRay) const {
  PointerEventData data;
  data.pointerId = pointerId_;
  data.position = position_;
  data.pressPosition = pressPosition_;
  data.pressed = pressed;
  // Called for what it writes into data; the object it returns is not needed here.
  if (castRay) WorldHit(data);
  return data;
}

SceneObject* Input::WorldHit(PointerEventData& data) const {
  Camera* camera = Camera::Main();
  // With no main camera there is no ray, so world objects cannot be hit.
  if (!camera) return nullptr;
  data.ray = camera->ScreenPointToRay(data.position);
  data.hasHit = engine_.Physics().Raycast(data.ray, data.hit);
  return data.hasHit ? data.hit.collider->gameObject() : nullptr;
}

void Input::Send(SceneObject* target, Handler handler, const PointerEventData& data, const char* what) const {
  // Collected first: a handler may add components to its object.
  std::vector<Component*> receivers;
  // Holds plain pointers, so the loop below does not depend on the object's component list staying
  // as it was.
  for (const auto& c : target->Components()) receivers.push_back(c.get());
  std::string where = std::string(what) + " of " + target->Path();
  // The active check comes right before each call: if one handler deactivates the object, the
  // remaining components are skipped.
  for (Component* c : receivers)
    if (c->IsActiveAndEnabled()) Guarded(where.c_str(), [&] { handler(*c, data); });
}

// Null when no engine exists; the getters then answer false, zero or no pointers.
const Input* Input::Current() { return Engine::HasCurrent() ? &Engine::Current().GetInput() : nullptr; }

bool Input::GetPointerDown() { return Current() && Current()->down_; }
bool Input::GetPointer() { return Current() && Current()->held_; }
bool Input::GetPointerUp() { return Current() && Current()->up_; }
glm::vec2 Input::PointerPosition() { return Current() ? Current()->position_ : glm::vec2(0); }
glm::vec2 Input::PointerDelta() { return Current() ? Current()->frameDelta_ : glm::vec2(0); }
// Counts held pointers, so it ranges from 0 to 2.
int Input::PointerCount() { return Current() ? int(Current()->held_) + int(Current()->secondHeld_) : 0; }
bool Input::IsPointerOverUI() { return Current() && Current()->overUI_; }

glm::vec2 Input::TouchPosition(int index) {
  const Input* in = Current();
  if (!in) return glm::vec2(0);
  // Any index but 0 gives the second pointer's last known position, even after it lifted; check
  // PointerCount first.
  return index == 0 ? in->position_ : in->secondPosition_;
}
