// Content loading: every failure names the file, the JSON path and the
// problem; the core files are checked at load time.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "fixtures/game_fixture.h"
#include "scene/content/content_loader.h"
#include "scene/content/content_view.h"
#include "scene/content/market_content.h"
#include "scene/content/scene_content.h"

namespace fixture {
namespace {

// Gives back the message of whatever standard exception f throws. A call that throws nothing
// yields "no error", which matches no expected message, so a missing failure shows up as an
// ordinary mismatch.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// Each message is built from the file name given to the view, the path walked so far, and the
// problem. Reading "s" as an integer through the view at /a therefore reports content/t.json, then
// /a/s, then the value found.
TEST(ContentViewTest, AccessorsNameFilePathAndProblem) {
  json doc = json::parse(R"({"a": {"n": 3, "s": "x", "list": [1, "two"], "f": 1.5}})");
  ContentView v(doc, "content/t.json");
  ContentView a = v.At("a");
  EXPECT_EQ(a.Int("n"), 3);
  // Exact comparison works here because 1.5 has an exact binary form; a value such as 0.1 would
  // need a tolerance.
  EXPECT_EQ(a.Float("f"), 1.5f);
  // The fallback is for an absent member only. In the table below, StringOr on "n" still fails,
  // because the member exists and holds a number.
  EXPECT_EQ(a.IntOr("missing", 7), 7);
  // The lambdas capture the views by reference and run only in the loop below, while doc and a are
  // still alive. The range case reads a valid integer, 3, and fails only because of the bounds
  // 5..9. The last case names content/nope.json because Section treats the top-level keys of the
  // document as file stems.
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { a.Int("missing"); }, "content/t.json: /a: missing required member \"missing\""},
      {[&] { a.Int("s"); }, "content/t.json: /a/s: expected an integer, found \"x\""},
      {[&] { a.Int("n", 5, 9); }, "content/t.json: /a/n: value 3 is outside 5..9"},
      {[&] { a.IntArray("list"); }, "content/t.json: /a/list/1: expected an integer, found \"two\""},
      {[&] { a.Vec3("list"); }, "content/t.json: /a/list: expected an array of 3 numbers, found [1,\"two\"]"},
      {[&] { a.StringOr("n", ""); }, "content/t.json: /a/n: expected a string, found 3"},
      {[&] { ContentView::Section(doc, "nope"); }, "content/nope.json: the file is missing from the content folder"},
  };
  // The whole text is compared, so a change to the wording of a message must be made here as well.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message);
}

// Gives each test a real folder holding the fixture content, one file per top-level key, which the
// test may then add to, damage or delete from.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh folder of its own, so runs side by side never share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "td_content_XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so it needs writable storage,
    // and dir may only be taken from pattern afterwards. A failed assertion here also keeps the
    // test body from running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
    dir = pattern;
    // The content needs a name of its own: items() refers to the object it is called on, and a
    // temporary could be gone before the loop reads it.
    json parts = Content();
    for (auto& [stem, doc] : parts.items()) Write(stem + ".json", doc.dump());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // An existing file is replaced, which is how tests damage one. The temporary stream closes at
  // the end of the statement, so the text is on disk before a load follows.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  std::filesystem::path dir;
};

TEST_F(ContentFolderTest, LoadsEveryFileByStem) {
  Write("extra.json", R"({"k": 1})");
  // This text is not valid JSON, so the load would fail if the loader tried to parse files with
  // other extensions.
  Write("notes.txt", "ignored");
  json c = LoadContent(dir.string());
  EXPECT_EQ(c["extra"]["k"], 1);
  EXPECT_TRUE(c.contains("levels"));
  // Absence is tested with contains, since indexing a non-const json object with an unknown key
  // would insert it.
  EXPECT_FALSE(c.contains("notes"));
}

TEST_F(ContentFolderTest, BrokenFilesFailWithTheirName) {
  EXPECT_EQ(ErrorOf([] { LoadContent("/no/such/folder"); }), "content folder '/no/such/folder' does not exist");
  Write("roads.json", "{ \"a\": ");
  // Only a part is looked for, which leaves the parser's own details free. The "no error" text
  // does not contain it, so an accepted file fails here too.
  EXPECT_NE(ErrorOf([&] { LoadContent(dir.string()); }).find("content/roads.json: invalid JSON"), std::string::npos);
  // The damaged file has to go first, or its invalid JSON could be reported instead of the missing
  // sounds.json.
  std::filesystem::remove(dir / "roads.json");
  std::filesystem::remove(dir / "sounds.json");
  EXPECT_EQ(ErrorOf([&] { LoadContent(dir.string()); }), "content/sounds.json: the file is missing from the content folder");
}

// Each case puts one fault into otherwise valid content and expects Parse to report that one. The
// values 0 and 51 sit just outside the range 1..50 on either side.
TEST(SceneContentTest, FaultsOfTheSceneFilesAreFoundAtLoad) {
  // In the edits, a braced list such as {30, 40} becomes a JSON array, while a list made up of
  // pairs that start with a string becomes an object. The ObjectPooler case is thus an array of
  // two objects sharing the tag "A", and the error points at index 1, the repeat.
  struct Case {
    std::function<void(json&)> breakIt;
    const char* message;
  } cases[] = {
      {[](json& c) { c["levels"]["finalWaveNum"] = {30, 40}; },
       "content/levels.json: /finalWaveNum: expected 3 entries, found 2"},
      {[](json& c) { c["levels"]["finalWaveNum"][1] = 0; },
       "content/levels.json: /finalWaveNum/1: value 0 is outside 1..50"},
      {[](json& c) { c["levels"]["gameManager"]["startHealth"] = 0; },
       "content/levels.json: /gameManager/startHealth: value 0 is outside 1..1000"},
      {[](json& c) { c["sounds"]["sources"].erase("lackSound"); },
       "content/sounds.json: /sources: missing required member \"lackSound\""},
      {[](json& c) { c["sounds"]["sources"]["btnSound1"]["clip"] = "missing"; },
       "content/sounds.json: /sources/btnSound1/clip: no clip named \"missing\" in /clips"},
      {[](json& c) { c["sounds"]["sources"]["arrowSound"]["count"] = 0; },
       "content/sounds.json: /sources/arrowSound/count: value 0 is outside 1..32"},
      {[](json& c) { c["sounds"]["clips"]["btnSound1"]["wave"] = "bell"; },
       "content/sounds.json: /clips/btnSound1/wave: unknown waveform \"bell\""},
      {[](json& c) { c["pools"]["ObjectPooler"] = {{{"tag", "A"}, {"template", "t"}, {"size", 1}},
                                                  {{"tag", "A"}, {"template", "u"}, {"size", 1}}}; },
       "content/pools.json: /ObjectPooler/1/tag: the tag \"A\" is listed twice"},
      {[](json& c) { c["pools"]["BulletPooler"] = json::array(); },
       "content/pools.json: /BulletPooler: there is no pooler named \"BulletPooler\""},
      {[](json& c) { c["ui"]["mainGame"][0]["children"][0]["text"] = "noSuchLabel"; },
       "content/ui.json: /mainGame/0/children/0/text: no label \"noSuchLabel\" in content/texts.json /labels"},
      {[](json& c) { c["ui"]["sprites"].erase("play2xSprite"); },
       "content/ui.json: /sprites: missing required member \"play2xSprite\""},
      {[](json& c) { c["levels"]["finalWaveNum"][2] = 51; },
       "content/levels.json: /finalWaveNum/2: value 51 is outside 1..50"},
      {[](json& c) { c["achievements"]["achiveValues"][0] = 0; },
       "content/achievements.json: /achiveValues/0: value 0 is outside 1..1000000000"},
      {[](json& c) { c["achievements"]["achiveRewards"].erase(0); },
       "content/achievements.json: /achiveRewards: expected 7 entries, found 6"},
  };
  for (const Case& c : cases) {
    // Every case starts from its own copy; otherwise the fault of an earlier case would still be
    // there and be reported first.
    json content = Content();
    c.breakIt(content);
    EXPECT_EQ(ErrorOf([&] { SceneContent::Parse(content); }), c.message);
  }
}

// The panel draws until it finds a trade not yet shown: a half shorter than
// btnCount would freeze the game at the market's opening.
TEST(MarketContentTest, TradesThatCouldNeverFillThePanelAreRefused) {
  // Each list holds two equal halves. Erasing index 0 twice removes the first two trades, because
  // the rest move down, and leaves one per half against a btnCount of 2. Raising btnCount to 3
  // makes the two per half in lv0Btns too few. One more trade in lv4Btns gives five, which cannot
  // be split evenly.
  struct Case {
    std::function<void(json&)> breakIt;
    std::string message;
  } cases[] = {
      {[](json& m) { m["lv2Btns"].erase(0), m["lv2Btns"].erase(0); },
       "content/buildings.json: /market/lv2Btns: holds 1 trades per half, fewer than btnCount (2): the market could "
       "never fill its slots"},
      {[](json& m) { m["btnCount"] = 3; },
       "content/buildings.json: /market/lv0Btns: holds 2 trades per half, fewer than btnCount (3): the market could "
       "never fill its slots"},
      {[](json& m) { m["lv4Btns"].push_back({{"returnGold", 1}}); },
       "content/buildings.json: /market/lv4Btns: holds 5 trades: the ordinary trades and the level-3 trades must be "
       "as many"},
      {[](json& m) { m.erase("lv3Btns"); }, "content/buildings.json: /market: missing required member \"lv3Btns\""},
      {[](json& m) { m["lv1Btns"][2]["returnGems"] = 1; },
       "content/buildings.json: /market/lv1Btns/2/returnGems: no field of that name to fill"},
      {[](json& m) { m["lv1Btns"][0]["useGold"] = -3; },
       "content/buildings.json: /market/lv1Btns/0/useGold: value -3 is outside 0..999"},
  };
  for (const Case& c : cases) {
    json content = Content();
    // The market object is passed by reference, so the edit lands inside the content that Parse
    // reads next.
    c.breakIt(content["buildings"]["market"]);
    EXPECT_EQ(ErrorOf([&] { MarketContent::Parse(content); }), c.message);
  }
  // The scene build stops on it too, with the message.
  fixture::Game game;
  // The edit must come before BootError, which runs the build on this content.
  game.content["buildings"]["market"]["btnCount"] = 3;
  // rfind with position 0 can match only at the start, so this is a "starts with" test and the
  // rest of the message may vary.
  EXPECT_EQ(game.BootError().rfind("content/buildings.json: /market/lv0Btns: holds 2 trades per half", 0), 0u);
}

}  // namespace
}  // namespace fixture
