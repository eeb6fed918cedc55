/*
 * Drives the Automation command language against a hosted engine and checks both its effects and
 * its error texts. Commands such as inspect, state and store get leave a JSON result, and the
 * expect lines that follow read paths in that result, so a change shows up only after a new query.
 * Most tests use the demo scene; two register a small probe scene of their own for number formats,
 * nested grids, repeated names and repeated components.
 */
#include <gtest/gtest.h>

#include "app/automation.h"
#include "app/demo_scene.h"
#include "app/game_host.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/memory_store.h"

namespace {
// A component with one field of each kind the harness prints specially.
class Probe : public Component {
 public:
  TD_COMPONENT(Probe)
  float ratio = 0.6f;
  std::vector<float> steps{0.1f, 2.5f};
  std::vector<std::vector<bool>> flags{{false, true}, {true, false}};
  std::vector<std::vector<int>> numbers{{3, 4}, {5, 6}};
  // Empty inner lists sit beside filled ones, so the printed nesting has to keep the empty places
  // for the indexes to hold.
  std::vector<std::vector<std::vector<int>>> sets{{{}, {1, 2}}, {{7}, {}}};
  // Counts activations, which lets a test tell a real SetActive from a flag that was merely
  // written.
  int enables = 0;
  void OnEnable() override { ++enables; }
  void VisitFields(FieldVisitor& v) override {
    v.Field("ratio", ratio);
    v.Field("steps", steps);
    v.Field("flags", flags);
    v.Field("numbers", numbers);
    v.Field("sets", sets);
    v.Field("enables", enables);
  }
};

// Three pooled-style objects under one parent (same name), a turned probe
// and a sound source.
void BuildProbeScene(Scene& scene) {
  SceneObject* pool = scene.CreateObject("Pool");
  // The x position equals the creation index, so a position check reveals which of the three
  // equally named objects was found.
  for (int i = 0; i < 3; ++i) scene.CreateObject("Shot", pool)->transform.SetPosition(glm::vec3(i, 0, 0));
  SceneObject* probe = scene.CreateObject("probe");
  probe->AddComponent<Probe>();
  // Two sources on one object make the plain component name ambiguous; the differing clips tell
  // them apart.
  probe->AddComponent<AudioSource>()->clip = "beep";
  probe->AddComponent<AudioSource>()->clip = "hum";
  probe->transform.SetEulerAngles(glm::vec3(0, 90, 0));
}

class AutomationTest : public ::testing::Test {
 protected:
  AutomationTest() { RegisterDemoScene(host.GetEngine()); }

  // The host must be declared before the automation, which is built from the host's engine. Each
  // test gets a new fixture and with it a new memory store, so stored values do not carry over.
  GameHost host{GameHost::Options{"", 1}, std::make_unique<MemoryStore>()};
  Automation automation{host.GetEngine()};

  void Run(const std::string& line) {
    Automation::Result r = automation.Execute(line);
    // A fatal assertion leaves only this helper, not the calling test, so the commands after a
    // failed one still run. The printed line tells which command it was.
    ASSERT_TRUE(r.ok) << line << ": " << r.error;
  }
  // Expects the command to fail and hands back its message for the caller to search.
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
  // The last result still holds one click, so a wrong expectation has to report both the wanted
  // and the found value.
  EXPECT_NE(Error("expect /DemoController/clicks 2").find("wanted 2, got 1"), std::string::npos);
}

TEST_F(AutomationTest, HiddenOrDisabledButtonsIgnoreTaps) {
  Run("scene Demo");
  SceneObject* button = host.GetEngine().GetScene().Find("demoBtn");
  // The two obstacles are tested apart: first a hidden button, then a visible one that is not
  // interactable. Both presses succeed as commands and yet leave the click count at 0.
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
  // Stored values can be set and read back by command alone, without the game writing them.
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
  // The count has to be read again after the second tap: cubeTaps staying at 1 while clicks rises
  // to 1 shows that the tap went to the button and not through it.
  Run("inspect DemoController");
  Run("expect /DemoController/cubeTaps 1");
  Run("expect /DemoController/clicks 1");
}

TEST_F(AutomationTest, BadCommandsSayWhy) {
  Run("scene Demo");
  // Each line fails for a different reason, and only a telling part of the message is compared, so
  // the rest of the wording may change.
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
TEST_F(AutomationTest, InspectShowsFloatsGridsRotationAndSound) {
  host.GetEngine().RegisterScene("Probe", BuildProbeScene);
  host.GetEngine().Audio().RegisterClip("beep", 1);
  Run("scene Probe");
  Run("inspect probe");
  const nlohmann::json& out = automation.LastJson();
  // The shortest text of the float, both ways of writing it matching.
  EXPECT_EQ(out["Probe"]["ratio"].dump(), "0.6");
  // The float 0.1f widened to double would print as 0.10000000149011612; the harness is expected
  // to print 0.1.
  EXPECT_EQ(out["Probe"]["steps"].dump(), "[0.1,2.5]");
  Run("expect /Probe/ratio 0.6");
  // This long number is 0.6f widened to double, so it names the same float as 0.6, whereas 0.61
  // below is a different one and must fail.
  Run("expect /Probe/ratio 0.6000000238418579");
  Error("expect /Probe/ratio 0.61");
  // Grids index [x][z]; flags print as 0 / 1 and match true / false.
  EXPECT_EQ(out["Probe"]["flags"].dump(), "[[0,1],[1,0]]");
  Run("expect /Probe/flags/0/1 true");
  Run("expect /Probe/flags/1/1 0");
  Run("expect /Probe/numbers/1/0 5");
  // The first index picks the outer list and the second its inner one: sets[0] is an empty list
  // followed by [1,2].
  Run("expect /Probe/sets/0/1 [1,2]");
  Run("expect /rotation/1 90");
  // A turn of 90 degrees about Y has w = cos(45 degrees) = 0.70710677, and index 3 holds w, after
  // x, y and z.
  Run("expect /quaternion/3 0.70710677");
  Run("expect /AudioSource/isPlaying false");
  Run("expect /AudioSource/playCount 0");

  SceneObject* probe = host.GetEngine().GetScene().Find("probe");
  // Element 0 is the source with the beep clip, the one the path without a number refers to.
  probe->GetComponents<AudioSource>()[0]->Play();
  Run("inspect probe");
  Run("expect /AudioSource/isPlaying true");
  Run("expect /AudioSource/playCount 1");
  Run("expect /AudioSource#1/clip \"hum\"");  // a second source of the object
  Run("set probe AudioSource#1.volume 0.25");
  Run("inspect probe");
  Run("expect /AudioSource#1/volume 0.25");
  // The first source keeps its volume of 1, which proves that the numbered set reached the second
  // one alone.
  Run("expect /AudioSource/volume 1");
}

TEST_F(AutomationTest, NumberedNamesActiveAndRelations) {
  host.GetEngine().RegisterScene("Probe", BuildProbeScene);
  Run("scene Probe");
  // Three objects share this name, so a bare name is refused rather than resolved to the first
  // match.
  EXPECT_NE(Error("inspect Shot").find("more than one"), std::string::npos);
  // Numbers count from 0: Shot#2 is the third object, at x = 2, and Shot#3 is already out of
  // range.
  Run("inspect Shot#2");
  Run("expect /position [2,0,0]");
  Run("inspect Pool/Shot#1");
  Run("expect /position [1,0,0]");
  EXPECT_NE(Error("inspect Shot#3").find("there are 3"), std::string::npos);

  // Hiding and showing goes through SetActive: OnEnable runs again.
  Run("set probe active false");
  Run("inspect probe");
  Run("expect /active false");
  Run("set probe active true");
  Run("inspect probe   # a comment after a space");
  Run("expect /active true");
  // One enable comes from building the scene and one from showing the probe again.
  Run("expect /Probe/enables 2");
  Error("set probe active maybe");

  // Relations, also against a kept value.
  Run("keep before /Probe/enables");
  Run("expect /Probe/enables >= $before");
  Run("expect /Probe/enables < 3");
  Run("expect /Probe/ratio != 0.5");
  EXPECT_NE(Error("expect /Probe/enables > $before").find("wanted > 2, got 2"), std::string::npos);
  // The name is text, and ordering relations accept only numbers.
  EXPECT_NE(Error("expect /name > 1").find("compares numbers"), std::string::npos);
  EXPECT_NE(Error("expect /Probe/enables == $nothing").find("nothing kept"), std::string::npos);
  Run("inspect probe");
  Run("keep who /name");
  Run("expect /name \"$who\"");
  Run("expect /name \"${who}\"");
  Run("keep count /Probe/enables");
  Error("expect /Probe/enables \"$count\"");  // the text "2" is not the number 2
  Run("keep ratio /Probe/ratio");
  // Overwriting the ratio first makes sure that the later match comes from writing the kept value
  // back, not from a field left untouched.
  Run("set probe ratio 0.25");
  Run("set probe ratio $ratio");  // a kept value written back
  Run("inspect probe");
  Run("expect /Probe/ratio $ratio");
  Run("expect /Probe/ratio != 0.25");
  EXPECT_NE(Error("set probe ratio $never").find("nothing kept"), std::string::npos);
  // Inside a quoted text known names are filled in and an unknown one stays as written, giving
  // probe-2-$never. An unquoted unknown name is an error instead.
  EXPECT_NE(Error("expect /name \"${who}-$count-$never\"").find("wanted \"probe-2-$never\""), std::string::npos);
  Run("store set Volume 0.6");
  Run("store get Volume");
  EXPECT_EQ(automation.LastJson()["value"].dump(), "0.6");
  Run("state");
  Run("expect /targetFrameRate 60");
}

TEST_F(AutomationTest, NumbersNotFiniteOrOutOfRangeAreBadAndRunNothing) {
  Run("scene Demo");
  const char* lines[] = {
      "step nan",          "step inf",         "step -inf",          "step 1e9",          "step -1",
      "frames 99999999999", "frames -1",       "frames 1e3",         "tap nan 100",       "down 100 inf",
      "move 1e30 0",       "up 0 -1e30",       "tapcell 0 nan",      "dragcell 0 0 inf 0", "tapcell 1e300 0",
      "store set K nan",   "store set K 1e39.5", "store set K 1e39", "store set K 99999999999", "store set K -inf.",
  };
  // Taken after the scene has loaded, so an equal count at the end shows that no rejected line
  // advanced a frame, not even the step and frames commands.
  const int frame = host.GetEngine().GetTime().frameCount;
  for (const char* line : lines) EXPECT_NE(Error(line).find("bad number"), std::string::npos) << line;
  EXPECT_EQ(host.GetEngine().GetTime().frameCount, frame);
  // None of the refused store commands may leave a value behind under the key.
  EXPECT_FALSE(host.GetEngine().Store().Get("K").has_value());
  // The edges of the ranges still run.
  Run("step 0");
  Run("frames 0");
  // This is the largest 32-bit signed integer; 99999999999 in the list above lies beyond it.
  Run("store set K 2147483647");
  // Just inside the float range, which ends near 3.4028e38, while 1e39 above is outside.
  Run("store set K -3.4e38");
  Run("tap -1e6 1e6");
}
}  // namespace
