// The one field registration serves the scene: reference fields are wired to
// the objects named after them, authored values are filled by name.
#include <functional>

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "scene/content/content_fill.h"
#include "scene/field_wiring.h"

namespace {

// Has a field for each form the registration takes: a single reference, an open list, a list of
// fixed length, and plain values. The same VisitFields serves both users, FieldWiring for the
// references and ContentFill for the values.
class Holder : public Component {
 public:
  TD_COMPONENT(Holder)
  Ref<SceneObject> panel;
  Ref<Text> label;
  std::vector<Ref<Button>> btns;
  std::vector<Ref<Image>> pair;
  int count = 0;
  float speed = 1;
  // The fill test relies on this default to show that a field the content leaves out is not
  // touched.
  std::string sprite = "none";
  glm::vec3 at{0};
  std::vector<int> costs;

  // The strings are what lookups, content keys and messages go by, so renaming a member without
  // its string changes nothing for them, while changing a string breaks the match with scene and
  // content.
  void VisitFields(FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("sprite", sprite);
    v.Field("at", at);
    v.Field("costs", costs);
    v.Ref("panel", panel);
    v.Ref("label", label);
    v.Ref("btns", btns);
    // The 2 demands pair0 and pair1, and a missing one is an error. btns has no count and takes as
    // many numbered objects as exist.
    v.Ref("pair", pair, 2);
  }
};

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// The scene is built so that one name, "label", has two candidates, while the other names have
// one. The tests then rename or remove objects to steer which candidate is left.
class FieldWiringTest : public ::testing::Test {
 protected:
  // A holder with its own "label", a second "label" elsewhere, and everything else once.
  void SetUp() override {
    holderObj = scene.CreateObject("Holder");
    holder = holderObj->AddComponent<Holder>();
    // Kept so that a test can tell this label from the one of the same name below "elsewhere".
    ownLabel = Make<Text>("label", holderObj);
    Make<Text>("label", scene.CreateObject("elsewhere"));
    scene.CreateObject("panel");
    Make<Button>("btns0");
    Make<Button>("btns1");
    Make<Image>("pair0");
    Make<Image>("pair1");
  }

  template <class T>
  T* Make(const std::string& name, SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<T>();
  }

  // The order of these members matters: scene refers into engine and wiring is built on scene, and
  // members are initialized in the order of declaration.
  Engine engine;
  Scene& scene = engine.GetScene();
  FieldWiring wiring{scene, "content/ui.json: /mainGame"};
  SceneObject* holderObj = nullptr;
  Holder* holder = nullptr;
  Text* ownLabel = nullptr;
};

TEST_F(FieldWiringTest, EachReferenceGetsTheObjectOfItsName) {
  wiring.Wire(*holder);
  EXPECT_EQ(holder->panel.Get(), scene.Find("panel"));
  EXPECT_EQ(holder->label.Get(), ownLabel);  // its own child before the one elsewhere
  ASSERT_EQ(holder->btns.size(), 2u);        // as many as exist
  EXPECT_EQ(holder->btns[1]->gameObject()->name, "btns1");
  ASSERT_EQ(holder->pair.size(), 2u);
  EXPECT_EQ(holder->pair[0]->gameObject()->name, "pair0");

  // Wiring again gives the same objects, not a longer list.
  wiring.Wire(*holder);
  EXPECT_EQ(holder->btns.size(), 2u);
}

TEST_F(FieldWiringTest, ScopesComeBeforeTheSceneAndOptionalFieldsMayStayEmpty) {
  // With the holder's own label gone, the lookup has to go beyond the holder. The Step runs a
  // frame before the wiring looks at the scene.
  scene.Destroy(ownLabel->gameObject());
  engine.Step();
  SceneObject* elsewhere = scene.Find("elsewhere");
  // The first list holds extra objects to search below, the second the names of fields that may
  // stay empty.
  wiring.Wire(*holder, {{elsewhere}, {}});
  EXPECT_EQ(holder->label->gameObject()->transform.Parent(), elsewhere);

  // An optional field is looked up below the holder and its scopes only.
  holder->label.Reset();
  // A label still exists below "elsewhere", but that object is no longer a scope here, so the
  // optional field must stay empty. The Reset before it keeps the earlier result from being
  // mistaken for a new one.
  wiring.Wire(*holder, {{}, {"label"}});
  EXPECT_FALSE(holder->label);
}

TEST_F(FieldWiringTest, AMissingOrWrongObjectStopsTheBuildWithThePathAndTheField) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::string message;
  };
  // Renaming takes an object out of the lookup without destroying it. For "wrong type" both labels
  // are renamed and a bare object takes the name, so the name is found but has no Text. For
  // "ambiguous" the holder's own label is out of the way and two others remain, with nothing to
  // prefer one over the other.
  const std::vector<Case> cases = {
      {"missing", [&] { scene.Find("panel")->name = "board"; },
       "content/ui.json: /mainGame: no UI element named \"panel\" for Holder.panel"},
      {"wrong type", [&] { scene.Find("Holder/label")->name = "spare"; scene.Find("elsewhere/label")->name = "x";
                           scene.CreateObject("label"); },
       "content/ui.json: /mainGame: \"label\" has no Text for Holder.label"},
      {"short list", [&] { scene.Find("pair1")->name = "pairs1"; },
       "content/ui.json: /mainGame: no UI element named \"pair1\" for Holder.pair"},
      {"ambiguous", [&] { scene.Find("Holder/label")->name = "spare"; Make<Text>("label"); },
       "more than one object is named \"label\" (elsewhere/label, label) for Holder.label"},
  };
  for (const Case& c : cases) {
    // SetUp runs by itself only once per test, so the scene is emptied and rebuilt by hand for
    // each case. Until SetUp assigns them again, holder and ownLabel point at objects of the
    // cleared scene.
    scene.Clear();
    SetUp();
    c.breakIt();
    std::string error = ErrorOf([&] { wiring.Wire(*holder); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ContentFillTest, FillsFieldsOfTheSameNameAndNamesFileAndPathOnFaults) {
  Engine engine;
  Holder* h = engine.GetScene().CreateObject("Holder")->AddComponent<Holder>();
  nlohmann::json doc = nlohmann::json::parse(R"({"e": {"count": 3, "speed": 2.5, "at": [1, 2, 3], "costs": [4, 5],
                                                      "model": "Box"}})");
  ContentView entry = ContentView(doc, "content/t.json").At("e");
  // The list names keys to pass over. Holder registers no "model" field, so without it this entry
  // would fail just as the misspelled "cuont" does below.
  ContentFill::Apply(*h, entry, {"model"});
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->at, glm::vec3(1, 2, 3));
  EXPECT_EQ(h->costs, (std::vector<int>{4, 5}));
  EXPECT_EQ(h->sprite, "none");  // not named: keeps its default

  struct Case {
    const char* json;
    std::string message;
  } cases[] = {
      {R"({"count": 1.5})", "content/t.json: /count: expected an integer"},
      {R"({"at": [1, 2]})", "content/t.json: /at: expected an array of 3 numbers"},
      {R"({"sprite": 7})", "content/t.json: /sprite: expected a string"},
      {R"({"cuont": 1})", "content/t.json: /cuont: no field of that name to fill"},
  };
  // The same holder takes every faulty entry, as only the message is checked. These views start at
  // the document root, so the paths have no /e in front.
  for (const Case& c : cases) {
    nlohmann::json bad = nlohmann::json::parse(c.json);
    std::string error = ErrorOf([&] { ContentFill::Apply(*h, ContentView(bad, "content/t.json")); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << ": " << error;
  }
}

}  // namespace
