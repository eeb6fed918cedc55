/*
 * Tests layout, pointer picking and buttons in canvas units, with the origin at the bottom left
 * and y pointing up. RectTransform works out an element's canvas rectangle from its anchors,
 * pivot, size and parents, and UiRaycaster picks the topmost target at a canvas point. Screen
 * converts between canvas units and device pixels, where y runs down. Screen's size is shared
 * static state, so the fixture resets it before and after each test; until a test sets a size, the
 * canvas is 1080 x 1920.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui_raycaster.h"

namespace {
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    Log::Clear();
  }
  void TearDown() override { Screen::Reset(); }

  SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    SceneObject* o = scene().CreateObject(name);
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    return o;
  }
  // A raycast-target image, `size` big, centred at `center` of its parent.
  SceneObject* MakeImage(const std::string& name, SceneObject* parent, glm::vec2 center, glm::vec2 size) {
    SceneObject* o = scene().CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    // With both anchors on the parent's bottom-left corner, anchoredPosition counts from there and
    // sizeDelta is the plain size. The pivot keeps its default, the middle, so `center` is the
    // centre.
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  SceneObject* Hit(glm::vec2 p) { return UiRaycaster::Topmost(scene(), p); }
  Scene& scene() { return engine.GetScene(); }

  Engine engine;
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotSizeAndParents) {
  SceneObject* canvas = MakeCanvas("canvas");
  // The canvas's own fields do not move it: it always covers the canvas.
  canvas->AddComponent<RectTransform>()->anchorMax = glm::vec2(1);
  SceneObject* panel = scene().CreateObject("panel", canvas);
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->anchorMin = {0, 0.5f};
  panelRect->anchorMax = {1, 1};
  // sizeDelta is added to the span between the anchors, here the full width and the upper half:
  // 1080 - 80 = 1000 wide and 960 - 60 = 900 high.
  panelRect->sizeDelta = {-80, -60};  // 40 in from the sides, 30 from top and bottom

  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec2 min, max;
  };
  // Panel: (40, 990) to (1040, 1890), 1000 x 900.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 1390}, {640, 1490}},
      {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {10, 20}, {50, 1010}, {100, 1070}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {930, 1780}, {1030, 1880}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {50, 1000}, {1030, 1880}},
      {"stretched across, fixed height at the bottom",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 120},
       {0, 0},
       {40, 990},
       {1040, 1110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* o = scene().CreateObject(c.what, panel);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->sizeDelta = c.sizeDelta;
    rect->anchoredPosition = c.anchoredPosition;
    // Traced for the top-right case: the anchor is the panel's corner (1040, 1890), the offset of
    // -10 puts the pivot at (1030, 1880), and the 100 x 100 element hangs left and down from it to
    // (930, 1780).
    ExpectRect(rect->CanvasRect(), c.min, c.max);
  }
  ExpectRect(canvas->GetComponent<RectTransform>()->CanvasRect(), {0, 0}, {1080, 1920});
}

TEST_F(UiTest, ScaleShrinksAnElementAndItsChildrenAboutThePivot) {
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* bar = MakeImage("bar", canvas, {500, 500}, {200, 40});
  bar->transform.SetLocalScale({2, 2, 1});  // a boss's bar
  // 200 x 40 doubled is 400 x 80, and the pivot stays at (500, 500), so the bar reaches 200 to
  // either side and 40 up and down.
  ExpectRect(bar->GetComponent<RectTransform>()->CanvasRect(), {300, 460}, {700, 540});
  SceneObject* fill = MakeImage("fill", bar, {50, 20}, {100, 40});  // left half, in the bar's own units
  // The offset is scaled along with the size: the centre is (300 + 50 * 2, 460 + 20 * 2) = (400,
  // 500), and 100 x 40 becomes 200 x 80.
  ExpectRect(fill->GetComponent<RectTransform>()->CanvasRect(), {300, 460}, {500, 540});

  // Placing by a screen point lands the pivot there whatever the parents do.
  fill->GetComponent<RectTransform>()->SetCanvasPosition({100, 100});
  // The pivot is the middle of the element, so the centre is the point that was asked for.
  EXPECT_EQ(fill->GetComponent<RectTransform>()->CanvasRect().Center(), glm::vec2(100, 100));
}

TEST_F(UiTest, CanvasGrowsOnTheSpareAxisAndKeepsEdgesInTheSafeArea) {
  struct Case {
    const char* what;
    int width, height;
    Screen::Insets insets;
    glm::vec2 canvas;
    float scale;
  };
  const Case cases[] = {
      {"reference", 1080, 1920, {}, {1080, 1920}, 1},
      {"tall phone with a notch", 1170, 2532, {0, 0, 141, 102}, {1080, 2112.92f}, 1170.0f / 1080},
      {"landscape desktop", 1920, 1080, {}, {3413.33f, 1920}, 0.5625f},
      {"small portrait window", 540, 960, {}, {1080, 1920}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeArea(c.insets);
    // The scale is the smaller of safe width / 1080 and safe height / 1920, and the other axis
    // gets the spare room. For the tall phone, 2532 - 141 - 102 = 2289 pixels are left in height;
    // 1170 / 1080 = 1.083 is below 2289 / 1920 = 1.192, and 2289 / 1.083 gives 2112.92 units. In
    // landscape the height decides: 1080 / 1920 = 0.5625.
    EXPECT_NEAR(Screen::Scale(), c.scale, 1e-4f);
    glm::vec2 size = Screen::CanvasSize();
    EXPECT_NEAR(size.x, c.canvas.x, 0.05f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.05f);
    // The canvas corners are the safe area's corners on the device.
    glm::vec2 bottomLeft = Screen::CanvasToDevice({0, 0}), topRight = Screen::CanvasToDevice(size);
    EXPECT_NEAR(bottomLeft.x, c.insets.left, 1e-2f);
    // Device y counts down from the top, so the canvas's bottom edge lies at the height less the
    // bottom inset, and its top edge at the top inset.
    EXPECT_NEAR(bottomLeft.y, c.height - c.insets.bottom, 1e-2f);
    EXPECT_NEAR(topRight.x, c.width - c.insets.right, 1e-2f);
    EXPECT_NEAR(topRight.y, c.insets.top, 1e-2f);
    // The two conversions must undo each other, at a point inside the canvas as well as at its
    // corners.
    glm::vec2 back = Screen::DeviceToCanvas(Screen::CanvasToDevice({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-2f);
    EXPECT_NEAR(back.y, 456, 1e-2f);
  }
  // A button anchored to the top-right corner stays in that corner.
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* corner = scene().CreateObject("corner", canvas);
  auto* rect = corner->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(1);
  // The pivot is the element's own top-right corner, so that corner sits on the anchor whatever
  // the size. The screen is still that of the last case.
  EXPECT_EQ(rect->CanvasRect().max, Screen::CanvasSize());
}

TEST_F(UiTest, TopmostShownTargetWins) {
  SceneObject* low = MakeCanvas("low", 0);
  SceneObject* high = MakeCanvas("high", 5);
  // Made first but sorted above: sortOrder beats creation order.
  SceneObject* popup = MakeImage("popup", high, {500, 500}, {100, 100});
  SceneObject* back = MakeImage("back", low, {500, 500}, {400, 400});
  SceneObject* front = MakeImage("front", low, {300, 500}, {100, 100});  // later sibling: above back
  SceneObject* child = MakeImage("child", back, {50, 50}, {100, 100});   // children above their parent
  SceneObject* label = MakeImage("label", low, {650, 500}, {100, 100});
  label->GetComponent<Image>()->raycastTarget = false;
  label->AddComponent<Text>();  // a Text does not catch the pointer by default

  EXPECT_EQ(Hit({500, 500}), popup);
  EXPECT_EQ(Hit({300, 500}), front);
  // back spans 300 to 700 on both axes, and child is placed 50 in from its bottom-left corner,
  // which centres it on (350, 350).
  EXPECT_EQ(Hit({350, 350}), child);
  EXPECT_EQ(Hit({650, 500}), back);  // through the label
  // The list runs from the top down. front, child and label don't reach this point.
  EXPECT_EQ(UiRaycaster::RaycastAll(scene(), {500, 500}), (std::vector<SceneObject*>{popup, back}));
  EXPECT_EQ(Hit({900, 1500}), nullptr);

  popup->SetActive(false);
  EXPECT_EQ(Hit({500, 500}), back);
  // The parent is back. child stays active itself but can't be hit under an inactive parent.
  child->transform.Parent()->SetActive(false);  // hides back and its child
  EXPECT_EQ(Hit({350, 350}), nullptr);
  low->SetActive(false);
  EXPECT_EQ(Hit({300, 500}), nullptr);
  low->SetActive(true);
  // Disabling the Canvas component takes its elements out of picking just as deactivating its
  // object does.
  low->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Hit({300, 500}), nullptr);
  // Needed for the next check: with low left disabled, cover would win without the tie between
  // equal sort orders being tested.
  low->GetComponent<Canvas>()->SetEnabled(true);
  // Equal sortOrder: the canvas made later is on top.
  SceneObject* later = MakeCanvas("later", 0);
  SceneObject* cover = MakeImage("cover", later, {300, 500}, {100, 100});
  EXPECT_EQ(Hit({300, 500}), cover);
  // Elements outside every canvas are not UI.
  SceneObject* loose = MakeImage("loose", nullptr, {900, 1500}, {100, 100});
  EXPECT_EQ(Hit({900, 1500}), nullptr);
  (void)loose;
}

TEST_F(UiTest, ClickRunsOnlyOnAUsableButtonAndSurvivesAFailingListener) {
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* o = MakeImage("btn", canvas, {500, 500}, {100, 100});
  auto* button = o->AddComponent<Button>();
  std::vector<std::string> calls;
  button->AddListener([&] { throw std::runtime_error("bad listener"); });
  button->AddListener([&] { calls.push_back("second"); });

  // Click catches what a listener throws, logs it and goes on to the next, so one failing listener
  // doesn't silence those after it.
  button->Click();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "bad listener"));

  calls.clear();
  button->interactable = false;
  button->Click();
  // Made usable again before the object is hidden, so that the next Click is stopped by the
  // inactive object alone.
  button->interactable = true;
  o->SetActive(false);
  button->Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, AHeldButtonIsReleasedOnceWhenHidden) {
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* o = MakeImage("zoomIn", canvas, {500, 500}, {100, 100});
  auto* button = o->AddComponent<Button>();
  int presses = 0, releases = 0;
  button->onPress.push_back([&] { ++presses; });
  button->onRelease.push_back([&] { ++releases; });
  button->Press();
  // A Press on a button that is already held is ignored, so onPress ran once.
  button->Press();
  EXPECT_EQ(presses, 1);
  // Hiding the object ends the hold and runs onRelease right here, so whatever a press started
  // also gets its end when no pointer release follows.
  o->SetActive(false);
  EXPECT_FALSE(button->IsHeld());
  // Nothing is held any more, so this late Release must not run onRelease a second time.
  button->Release();
  EXPECT_EQ(releases, 1);
}
}  // namespace
