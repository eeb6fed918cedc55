/*
 * Checks how queued pointer events reach buttons, colliders and code that polls the input. Tests
 * queue Down, Move, Up, Tap or Cancel, then call Frame, whose engine step carries the queue out.
 * Recorders and button callbacks write what they receive into one shared list, in order, and Take
 * hands that list over and empties it. Because the order and the absence of entries both count,
 * most checks compare the whole list.
 */
#include "platform/input.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/pointer_event_data.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"

namespace {
using Events = std::vector<std::string>;

// Writes every pointer handler call of its object into a shared list.
class PointerRecorder : public Component {
 public:
  TD_COMPONENT(PointerRecorder)
  PointerRecorder(std::string label, Events* events) : label(std::move(label)), events(events) {}
  std::string label;
  Events* events;
  // A copy of the latest event, so a test can look at its hit, delta and press position after the
  // frame is over.
  PointerEventData last;
  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerDrag(const PointerEventData& e) override { Add("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }

 private:
  void Add(const char* what, const PointerEventData& e) {
    // An entry is the label, a dot and the kind of event, such as "box.down"; the expected lists
    // are spelled the same way.
    events->push_back(label + "." + what);
    last = e;
  }
};

class Thrower : public Component {
 public:
  TD_COMPONENT(Thrower)
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

// A camera straight above the ground (screen right is world +X, screen up is
// world +Z), a box in the middle of the view, a box `behind` the button in
// the bottom-left corner of the canvas.
class InputTest : public ::testing::Test {
 public:
  static constexpr glm::vec2 kButton{200, 200};
  static constexpr glm::vec2 kCentre{540, 960};

  void SetUp() override {
    Screen::Reset();
    // Log messages are static state too. Cleared here, a message found by a test must come from
    // that test.
    Log::Clear();
    SceneObject* cam = scene().CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform.SetPosition({0, 20, 0});
    cam->transform.SetEulerAngles({90, 0, 0});
    box = MakeBox("box", {0, 0, 0});
    other = MakeBox("other", {4, 0, 0});
    // The camera has to exist by now, because GroundUnder casts its ray through Camera::Main().
    // The box ends up exactly under the button, so a tap the UI lets through has something to hit.
    behind = MakeBox("behind", GroundUnder(kButton));

    canvas = scene().CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    button = MakeButton("btn", kButton);
  }
  void TearDown() override { Screen::Reset(); }

  glm::vec3 GroundUnder(glm::vec2 screen) {
    Ray r = Camera::Main()->ScreenPointToRay(screen);
    // Solves origin.y + t * direction.y = 0 for t. From a height of 20 with a direction.y of -0.8,
    // t is 25. The ray must not run level, or this divides by zero.
    return r.origin + r.direction * (-r.origin.y / r.direction.y);
  }
  glm::vec2 ScreenOf(const SceneObject* o) {
    glm::vec3 s = Camera::Main()->WorldToScreenPoint(o->transform.Position());
    return {s.x, s.y};
  }
  SceneObject* MakeBox(const std::string& name, glm::vec3 position) {
    SceneObject* o = scene().CreateObject(name);
    o->transform.SetPosition(position);
    // With an edge of 2 around y = 0, the top face lies at y = 1, which the hit point check relies
    // on.
    o->AddComponent<BoxCollider>()->size = glm::vec3(2);
    o->AddComponent<PointerRecorder>(name, &events);
    return o;
  }
  SceneObject* UiImage(const std::string& name, SceneObject* parent, glm::vec2 center, glm::vec2 size) {
    SceneObject* o = scene().CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    // Both anchors sit in the parent's bottom-left corner, so `center` is measured from there:
    // (100, 100) inside a 200 by 200 button is its middle.
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  Button* MakeButton(const std::string& name, glm::vec2 center) {
    // At 200 by 200 around (200, 200) the button covers 100 to 300 both ways, clear of the boxes
    // in the middle of the view.
    auto* b = UiImage(name, canvas, center, {200, 200})->AddComponent<Button>();
    b->AddListener([this, name] { events.push_back(name + ".onClick"); });
    b->onPress.push_back([this, name] { events.push_back(name + ".onPress"); });
    b->onRelease.push_back([this, name] { events.push_back(name + ".onRelease"); });
    return b;
  }

  Input& input() { return engine.GetInput(); }
  Scene& scene() { return engine.GetScene(); }
  void Frame() { engine.Step(); }
  // Returns the entries since the last call and leaves the list empty, so each check sees only its
  // own frames.
  Events Take() { return std::exchange(events, {}); }

  // Members are destroyed in reverse order, so this list, declared first, is still there while the
  // engine takes down the recorders that point to it.
  Events events;  // outlives the engine
  Engine engine;
  SceneObject* box = nullptr;
  SceneObject* other = nullptr;
  SceneObject* behind = nullptr;
  SceneObject* canvas = nullptr;
  Button* button = nullptr;
};

TEST_F(InputTest, TapOnAButtonPressesReleasesAndClicksIt) {
  // The recorder is added after the Button, yet at each stage its entry comes before the button's
  // callback: the object's handlers run first. The whole tap, down and up, fits in one frame.
  button->gameObject()->AddComponent<PointerRecorder>("btnObject", &events);
  input().Tap(kButton);
  Frame();
  EXPECT_EQ(Take(), (Events{"btnObject.down", "btn.onPress", "btnObject.up", "btn.onRelease", "btnObject.click",
                            "btn.onClick"}));
}

// One way of changing the scene and what a tap on the button must then cause. The name becomes
// part of the test's name, so it has to be unique and made of letters and digits.
struct BlockCase {
  const char* name;
  std::function<void(InputTest&)> arrange;
  Events expected;
};

class InputBlockTest : public InputTest, public ::testing::WithParamInterface<BlockCase> {};

// An empty expected list means the tap was swallowed: neither the button nor the box behind it
// heard of it.
TEST_P(InputBlockTest, TheTopmostShownTargetTakesTheTap) {
  GetParam().arrange(*this);
  input().Tap(kButton);
  Frame();
  EXPECT_EQ(Take(), GetParam().expected);
}

const Events kClicked{"btn.onPress", "btn.onRelease", "btn.onClick"};
const Events kWorld{"behind.down", "behind.up", "behind.click"};

// The cases end in one of three ways: something in the UI takes the tap without effect, the button
// is clicked, or the world gets it. Disabling the button only stops its reaction, while hiding its
// object, or switching off the canvas, opens the way to the box behind.
INSTANTIATE_TEST_SUITE_P(
    Tap, InputBlockTest,
    ::testing::Values(
        BlockCase{"NonInteractableButtonSwallowsTheTap", [](InputTest& t) { t.button->interactable = false; }, {}},
        BlockCase{"DisabledButtonSwallowsTheTap", [](InputTest& t) { t.button->SetEnabled(false); }, {}},
        BlockCase{"ImageAboveTheButtonBlocksIt",
                  [](InputTest& t) {
                    // Created later under the same canvas, the cover lies above the button. It is
                    // smaller, but it covers the tapped point, and that is what counts.
                    t.UiImage("cover", t.canvas, InputTest::kButton, {50, 50});
                  },
                  {}},
        BlockCase{"ChildImagePressesItsButton",
                  [](InputTest& t) {
                    // The position is relative to the button, so the label sits on its middle. It
                    // has no button of its own, and the press goes to the one above it in the
                    // hierarchy.
                    t.UiImage("label", t.button->gameObject(), {100, 100}, {50, 50});
                  },
                  kClicked},
        BlockCase{
            "NonTargetImageIsSeeThrough",
            [](InputTest& t) {
              t.UiImage("glass", t.canvas, InputTest::kButton, {50, 50})->GetComponent<Image>()->raycastTarget = false;
            },
            kClicked},
        BlockCase{"HiddenButtonLetsTheWorldHaveIt", [](InputTest& t) { t.button->gameObject()->SetActive(false); },
                  kWorld},
        BlockCase{"DisabledCanvasLetsTheWorldHaveIt",
                  [](InputTest& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); }, kWorld},
        BlockCase{"InactiveCanvasLetsTheWorldHaveIt", [](InputTest& t) { t.canvas->SetActive(false); }, kWorld}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameButton) {
  // This button covers 400 to 600 across, so it does not touch the first one, which ends at 300.
  Button* second = MakeButton("btn2", {500, 200});
  SceneObject* label = UiImage("label", second->gameObject(), {150, 150}, {50, 50});

  input().Down(kButton);
  Frame();
  input().Move({500, 200});
  // The release lands on the second button. The first still gets its onRelease, so it does not
  // stay pressed, and neither one is clicked.
  input().Up({500, 200});
  Frame();
  EXPECT_EQ(Take(), (Events{"btn.onPress", "btn.onRelease"}));

  // Off and back on again, or from a button's background to its label: a click.
  input().Down({500, 200});
  input().Move({900, 900});
  Frame();
  // The label's middle is at (550, 250) on the canvas: 150 each way from the button's corner at
  // (400, 100). What counts is the button that the release leads to, not the image that was hit.
  input().Up(label->GetComponent<RectTransform>()->CanvasRect().Center());
  Frame();
  EXPECT_EQ(Take(), (Events{"btn2.onPress", "btn2.onRelease", "btn2.onClick"}));

  // A press that began on the world never clicks a button.
  input().Down(kCentre);
  input().Up(kButton);
  Frame();
  // The box that took the press also gets the up, wherever the pointer is released, but no click.
  EXPECT_EQ(Take(), (Events{"box.down", "box.up"}));
}

TEST_F(InputTest, ColliderHandlersGetDownDragUpAndClick) {
  auto* recorder = box->GetComponent<PointerRecorder>();
  input().Down(kCentre);
  Frame();
  EXPECT_EQ(Take(), Events{"box.down"});
  EXPECT_TRUE(recorder->last.hasHit);
  EXPECT_NEAR(recorder->last.hit.point.y, 1, 1e-4f);  // the top face
  EXPECT_EQ(recorder->last.pressed, box);

  input().Move(kCentre + glm::vec2(5, 0));
  // Two moves queued in one frame become a single drag whose delta covers the whole way, 10 and
  // not 5.
  input().Move(kCentre + glm::vec2(10, 0));
  Frame();
  Frame();  // held still: no drag
  EXPECT_EQ(Take(), Events{"box.drag"});
  EXPECT_EQ(recorder->last.delta, glm::vec2(10, 0));
  EXPECT_EQ(recorder->last.pressPosition, kCentre);

  // Dragged over the other box: the pressed one keeps the events, and a
  // release away from it is no click.
  input().Move(ScreenOf(other));
  input().Up(ScreenOf(other));
  Frame();
  EXPECT_EQ(Take(), (Events{"box.drag", "box.up"}));
  // The hit follows what is under the pointer now, while the events still go to the object that
  // was pressed.
  EXPECT_EQ(recorder->last.hit.collider, other->GetComponent<BoxCollider>());

  input().Tap(kCentre);
  Frame();
  EXPECT_EQ(Take(), (Events{"box.down", "box.up", "box.click"}));

  // Nothing under the pointer: no handler, the press still counts.
  input().Down({1000, 1800});
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, FrameStateAndPointerOverUI) {
  struct Step {
    std::function<void()> queue;
    bool down, held, up, overUI;
  };
  // The steps run in order, and each starts from the state the last one left. A press that began
  // on the UI stays the UI's after sliding off, and a press from the board counts as over the UI
  // once it reaches a button. In the last step no press is left, so overUI is false although the
  // pointer still rests on the button.
  const Step steps[] = {
      {[&] { input().Down(kButton); }, true, true, false, true},
      {[] {}, false, true, false, true},
      {[&] { input().Move(kCentre); }, false, true, false, true},  // slid onto the board: still the UI's press
      {[&] { input().Up(kCentre); }, false, false, true, true},
      {[&] { input().Down(kCentre); }, true, true, false, false},
      {[&] { input().Move(kButton); }, false, true, false, true},  // a board press slid over a button
      {[&] { input().Up(kButton); }, false, false, true, true},
      {[] {}, false, false, false, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "step " << i++);
    // This only queues the event; the state read below changes in the frame that follows.
    s.queue();
    Frame();
    EXPECT_EQ(Input::GetPointerDown(), s.down);
    EXPECT_EQ(Input::GetPointer(), s.held);
    EXPECT_EQ(Input::GetPointerUp(), s.up);
    EXPECT_EQ(Input::IsPointerOverUI(), s.overUI);
  }
  EXPECT_EQ(Input::PointerPosition(), kButton);
}

TEST_F(InputTest, SecondFingerIsTrackedForPinchOnly) {
  // The last argument tells the fingers apart. TouchPosition counts by order of arrival instead,
  // so finger 7 is 0 and finger 8 is 1.
  input().Down(kCentre, 7);
  input().Down({100, 1700}, 8);
  input().Down({900, 1700}, 9);  // a third finger is ignored
  Frame();
  EXPECT_EQ(Input::PointerCount(), 2);
  input().Move({150, 1650}, 8);
  input().Up({900, 1700}, 9);
  Frame();
  EXPECT_EQ(Input::TouchPosition(0), kCentre);
  EXPECT_EQ(Input::TouchPosition(1), glm::vec2(150, 1650));
  // The delta belongs to the first finger alone, so finger 8 moving by (50, -50) leaves it at
  // zero.
  EXPECT_EQ(Input::PointerDelta(), glm::vec2(0));
  input().Up({150, 1650}, 8);
  Frame();
  EXPECT_EQ(Input::PointerCount(), 1);
  // Lifting the second finger is no pointer-up, because the first one still holds the press.
  EXPECT_FALSE(Input::GetPointerUp());
  input().Up(kCentre, 7);
  Frame();
  EXPECT_EQ(Take(), (Events{"box.down", "box.up", "box.click"}));
}

// A touch the system took back (touchcancel) ends the press but is no release:
// no click, no last drag, no pointer-up for code that polls.
TEST_F(InputTest, CancelledPressEndsWithoutClickOrDrag) {
  button->gameObject()->AddComponent<PointerRecorder>("btnObject", &events);
  input().Down(kButton);
  Frame();
  input().Cancel(kButton);
  Frame();
  // Handlers still get their up and onRelease, so that nothing stays pressed, while the polled
  // state checked below reports no release.
  EXPECT_EQ(Take(), (Events{"btnObject.down", "btn.onPress", "btnObject.up", "btn.onRelease"}));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_FALSE(Input::IsPointerOverUI());

  input().Down(kCentre, 3);
  Frame();
  // The move shares a frame with the cancel, so it would have been this press's last drag; the
  // expected list shows that it is dropped.
  input().Move(kCentre + glm::vec2(10, 0), 3);
  input().Cancel(kCentre + glm::vec2(10, 0), 3);
  Frame();
  EXPECT_EQ(Take(), (Events{"box.down", "box.up"}));
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerUp());
  input().Up(kCentre, 3);  // the system's late end of that touch changes nothing
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Input::GetPointerUp());

  // A cancelled second finger only stops the pinch; the pointer's tap goes on.
  input().Down(kCentre, 1);
  input().Down({100, 1700}, 2);
  Frame();
  input().Cancel({100, 1700}, 2);
  Frame();
  EXPECT_EQ(Input::PointerCount(), 1);
  input().Up(kCentre, 1);
  Frame();
  EXPECT_EQ(Take(), (Events{"box.down", "box.up", "box.click"}));
}

TEST_F(InputTest, FailingHandlerIsLoggedAndTheOthersStillRun) {
  // The thrower sits between the box's first recorder and the second one added below, so
  // "second.down" can only appear if the error did not stop the round of handlers.
  box->AddComponent<Thrower>();
  box->AddComponent<PointerRecorder>("second", &events);
  input().Down(kCentre);
  Frame();
  EXPECT_EQ(Take(), (Events{"box.down", "second.down"}));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "handler failed"));
  // The log has to name both the handler and the object, so that the failing component can be
  // found.
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "OnPointerDown of box"));
}
}  // namespace
