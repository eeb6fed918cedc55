#include <gtest/gtest.h>

#include "app/automation.h"
#include "app/demo_scene.h"
#include "app/game_host.h"
#include "platform/engine.h"
#include "platform/memory_store.h"

namespace {
class AutomationTest : public ::testing::Test {
 protected:
  AutomationTest() { RegisterDemoScene(host.GetEngine()); }

  GameHost host{GameHost::Options{"", 1}, std::make_unique<MemoryStore>()};
  Automation automation{host.GetEngine()};

  void Run(const std::string& line) {
    Automation::Result r = automation.Execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.error;
  }
  std::string Error(const std::string& line) {
    Automation::Result r = automation.Execute(line);
    EXPECT_FALSE(r.ok) << line;
    return r.error;
  }
};

TEST_F(AutomationTest, PressInspectSetAndExpect) {
  Run("scene Demo");
  Run("press demoBtn");
  Run("inspect DemoController");
  Run("expect /DemoController/clicks 1");
  Run("inspect counterText");
  Run("expect /Text/text \"Taps: 1\"");
  Run("set DemoController spinSpeed 12.5");
  Run("inspect DemoController   # comments are ignored");
  Run("expect /DemoController/spinSpeed 12.5");
  EXPECT_NE(Error("expect /DemoController/clicks 2").find("wanted 2, got 1"), std::string::npos);
}

TEST_F(AutomationTest, HiddenOrDisabledButtonsIgnoreTaps) {
  Run("scene Demo");
  SceneObject* button = host.GetEngine().GetScene().Find("demoBtn");
  button->SetActive(false);
  Run("press demoBtn");
  button->SetActive(true);
  Run("set demoBtn interactable false");
  Run("press demoBtn");
  Run("inspect DemoController");
  Run("expect /DemoController/clicks 0");
}

TEST_F(AutomationTest, StepAndStoreAndState) {
  Run("scene Demo");
  Run("step 2.5");
  Run("inspect DemoController");
  Run("expect /DemoController/ticks 2");
  Run("press demoBtn");
  Run("frames 1");  // the write is committed at the frame end
  Run("store get DemoBest");
  Run("expect /value 1");
  Run("store set Volume 0.5");
  Run("store get Volume");
  Run("expect /value 0.5");
  Run("state");
  Run("expect /scene \"Demo\"");
  Run("expect /shown/demoBtn true");
}

TEST_F(AutomationTest, PointerTapReachesTheColliderUnderTheCell) {
  Run("scene Demo");
  Run("tapcell 0 0");
  Run("inspect DemoController");
  Run("expect /DemoController/cubeTaps 1");
  Run("tap 540 150");  // the button at the bottom swallows the tap
  Run("inspect DemoController");
  Run("expect /DemoController/cubeTaps 1");
  Run("expect /DemoController/clicks 1");
}

TEST_F(AutomationTest, BadCommandsSayWhy) {
  Run("scene Demo");
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 3", "unknown command"},
      {"frames many", "bad number"},
      {"press nobody", "no object named nobody"},
      {"set DemoController nothing 1", "has no field nothing"},
      {"set DemoController clicks 1.5", "cannot take"},
      {"scene Nowhere", "not registered"},
      {"inspect", "takes 1 argument"},
  };
  for (const Case& c : cases) EXPECT_NE(Error(c.line).find(c.message), std::string::npos) << c.line;
}
}  // namespace
