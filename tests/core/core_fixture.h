/*
 * Builds a small MainGame scene from JSON made in code and gives tests the helpers to drive it.
 * FixtureContent joins the UI, sound, level and text tables; SetUp stores them in `content`, where
 * a test may still change them, and Boot parses them, registers the scene and runs one frame. From
 * then on the helpers look things up in the engine's current scene, so they need Boot first. The
 * engine belongs to the test object, so saved keys carry over from one scene load to the next.
 */
#pragma once
// A headless "MainGame" of the core alone (no board or waves), built from
// small fixture content, for the core's suites. Tests read like play:
// press a button by name, step time, look at fields, texts and store keys.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/time.h"
#include "scene/main_game_builder.h"
#include "scene/content/scene_content.h"

namespace core_test {

using nlohmann::json;

// An empty child list leaves the "children" key out, so a leaf carries just name, type and active.
// Callers set further keys, such as "interactable" or "stretch", on the returned object.
inline json Node(const std::string& name, const std::string& type, json children = json::array(),
                 bool active = true) {
  json n{{"name", name}, {"type", type}, {"active", active}};
  if (!children.empty()) n["children"] = children;
  return n;
}
inline json Texts(std::initializer_list<const char*> names) {
  json a = json::array();
  for (const char* n : names) a.push_back(Node(n, "text"));
  return a;
}

// The smallest UI the core wires: every element it names, nothing more.
inline json FixtureUi() {
  json title = Texts({"lodText"});
  for (const char* b : {"gameStartBtn", "loadBtn", "lodBtn", "shopBtn", "upgStatsBtn", "achievementsBtn", "guideBtn",
                        "optionBtn", "exitBtn", "soundActiveBtn"})
    title.push_back(Node(b, "button"));
  title.push_back(Node("titleTextImg", "image"));
  title.push_back(Node("missionCheckText", "text", json::array(), false));
  title.push_back(Node("gemObj", "panel", Texts({"gemText"}), false));
  // Pairs each panel with its own close button inside it. The panels start hidden, so a close
  // button can't be pressed until its panel has been opened.
  for (auto [panel, exit] : {std::pair{"optionPanel", "optionExitBtn"}, {"guidePanel", "guideExitBtn"},
                             {"achievementsPanel", "achievementsExitBtn"}, {"shopPanel", "shopExitBtn"},
                             {"upgStatsPanel", "upgStatsExitBtn"}, {"newLoadCanvas", "loadExitBtn"}})
    title.push_back(Node(panel, "panel", json::array({Node(exit, "button")}), false));
  json lod = json::array({Node("lodExitBtn", "button"), Node("playTimeText0", "text"), Node("playTimeText1", "text")});
  // The flags match a store without clears: i = 0 gives a usable lodBtns0 and a hidden needText0,
  // while i = 1 and 2 give a greyed button and a visible needText.
  for (int i = 0; i < 3; ++i) {
    json b = Node("lodBtns" + std::to_string(i), "button");
    b["interactable"] = i == 0;
    lod.push_back(b);
    lod.push_back(Node("needText" + std::to_string(i), "text", json::array(), i > 0));
    lod.push_back(Node("checkImgs" + std::to_string(i), "image", json::array(), false));
  }
  for (int i = 0; i < 2; ++i) {
    json b = Node("specialLodBtns" + std::to_string(i), "button");
    b["interactable"] = false;
    lod.push_back(b);
    lod.push_back(Node("specialCheckImgs" + std::to_string(i), "image", json::array(), false));
  }
  title.push_back(Node("lodChangePanel", "panel", lod, false));

  json hud = Texts({"healthText", "goldText", "mineralText", "gasText", "supplyText", "roundText", "totalRoundText",
                    "inGameLodText"});
  json res = json::array();
  for (int i = 0; i < 9; ++i) res.push_back(Node("resText" + std::to_string(i), "text", json::array(), false));
  for (const char* b : {"startWaveBtn", "buildCanvasBtn", "upgradeCanvasBtn", "enemyCanvasBtn", "pauseBtn",
                        "fastModeBtn"})
    hud.push_back(Node(b, "button"));
  hud.push_back(Node("zoomInAndOut", "panel"));
  hud.push_back(Node("buildCanvas", "panel", Texts({"buildCountText"}), false));
  for (const char* p : {"moveCanvas", "enemyCanvas", "upgradeCanvas", "turretCanvas", "buildingCanvas"})
    hud.push_back(Node(p, "panel", json::array(), false));
  hud.push_back(Node("blackMarketCanvas", "panel", json::array({Node("blackMarketDoneBtn", "button")}), false));

  json pause = json::array({Node("resumeBtn", "button"), Node("saveBtn", "button"), Node("pauseMenuBtn", "button"),
                            Node("waveTextNoti", "panel", Texts({"curText", "bestText", "tipText"}))});
  // Starts greyed, so Press on it does nothing until the game makes it interactable.
  json giveUp = Node("giveUpBtn", "button");
  giveUp["interactable"] = false;
  pause.push_back(giveUp);

  // Shared shape of the two result panels. With `fail` false the panel gets six texts, the reward
  // and the menu button; with `fail` true curText and bestText come on top. Names such as gemText
  // and goldText also occur elsewhere in the tree, so a lookup meant for one of these panels
  // should give a longer path.
  auto result = [](const char* name, const char* menu, bool fail) {
    json c = Texts({"gemText", "killText", "buildText", "goldText", "mineralText", "gasText"});
    if (fail) {
      c.push_back(Node("curText", "text"));
      c.push_back(Node("bestText", "text"));
    }
    c.push_back(Node("extraReward", "panel", json::array({Node("extraImg", "image"), Node("extraValueText", "text")})));
    c.push_back(Node(menu, "button"));
    return Node(name, "panel", c, false);
  };

  // The title canvas is active and the HUD starts hidden, so the scene opens on the title.
  json root = json::array({Node("beforeStartCanvas", "panel", title), Node("mainCanvas", "panel", hud, false),
                           // Beside the HUD, not in it: pausing hides the HUD, and a gain text
                           // must only stand still then, not lose its rise.
                           Node("resChangeCanvas", "panel", res),
                           Node("pauseCanvas", "panel", pause, false), result("clearCanvas", "clearMenuBtn", false),
                           result("failCanvas", "failMenuBtn", true),
                           Node("loadingBarCanvas", "panel", Texts({"inProcessingText"}), false),
                           Node("cyrText", "text", json::array(), false)});
  // One fader node serves both scenes; each canvas gets its own copy of the JSON.
  json fader = Node("SceneFader", "image");
  fader["stretch"] = true;
  return {{"mainGame", json::array({Node("MainUI", "canvas", root), Node("FaderCanvas", "canvas", {fader})})},
          {"beforeMain", json::array({Node("OpeningUI", "canvas", json::array({fader}))})},
          {"sprites",
           {{"play1xSprite", "x1"}, {"play2xSprite", "x2"}, {"play4xSprite", "x4"}, {"soundActiveSprite", "on"},
            {"soundDeactiveSprite", "off"}, {"openPanel", "open"}, {"closePanel", "close"},
            {"openUpgradePanel", "uopen"}, {"closeUpgradePanel", "uclose"}, {"gemSprite", "gem"},
            {"watchSprite", "watch"}}},
          {"resourceSprites", {"m", "g", "h", "gold", "s", "gem"}},
          {"fader", {{"openingSeconds", 2}, {"curve", {{0, 0}, {1, 1}}}}}};
}

inline json FixtureSounds() {
  json clips = json::object();
  json sources = json::object();
  // The names come from SceneContent's own field lists, so a sound field added there gets a clip
  // and a source here without an edit. A clip has the same name as its field, which is why Plays
  // can be asked with a field name.
  for (const std::string& f : SceneContent::SingleSourceFields()) {
    clips[f] = {{"wave", "sine"}, {"freqStart", 440}, {"freqEnd", 440}, {"duration", 0.5}, {"volume", 0.5}};
    sources[f] = {{"clip", f}};
  }
  for (const std::string& f : SceneContent::SourceSetFields()) {
    clips[f] = {{"wave", "square"}, {"freqStart", 300}, {"freqEnd", 200}, {"duration", 0.5}, {"volume", 0.5}};
    sources[f] = {{"clip", f}, {"count", 3}};
  }
  // Comes after the loops because they assign whole source entries; a loop flag set earlier would
  // be lost when its entry is written.
  sources["backgroundSound"]["loop"] = true;
  return {{"clips", clips}, {"sources", sources}};
}

// Small round numbers keep expected values easy to work out. Mineral and gas start at their cap of
// 10, while gold starts at 10 of 20 and has room to grow. The lists under "levels" go by level
// index: index 2 is "Hard" with 50 waves. The two achievement lists also run in parallel, seven
// entries each.
inline json FixtureContent() {
  return {{"levels",
           {{"gameManager",
             {{"startHealth", 10}, {"startGold", 10}, {"maxGold", 20}, {"startMineral", 10}, {"maxMineral", 10},
              {"startGas", 10}, {"maxGas", 10}, {"incGold", 1}, {"maxSupply", 10}, {"rerollBuildCountRate", 2},
              {"addGoldRate", 4}, {"delayTime", 0.1}, {"blackMarketOpenCount", 4}, {"upgradeStartGold", 2}}},
            {"finalWaveNum", {30, 40, 50}},
            {"s_lod", {"Easy", "Normal", "Hard"}},
            {"s_bonus", {"Bonus1", "Bonus2"}}}},
          {"texts",
           {{"labels", json::object()},
            {"tips", {"tip zero", "tip one", "tip two"}},
            {"firstTip", "first tip"},
            {"notEnough", "Not enough!"}}},
          {"sounds", FixtureSounds()},
          {"pools", {{"ObjectPooler", json::array()}, {"EnemyObjectPooler", json::array()}, {"HEObjectPooler", json::array()}}},
          {"achievements", {{"achiveValues", {5, 5, 5, 5, 50, 50, 5}}, {"achiveRewards", {1, 1, 1, 1, 1, 1, 1}}}},
          {"ui", FixtureUi()}};
}

// GoogleTest makes a new object for each test, so the engine, store and content start fresh. The
// order inside a test is SetUp, changes to `content` or the store, Boot, then the helpers.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is reached through static calls and so outlives a single test; clearing it keeps
    // messages of an earlier test out of this one.
    Log::Clear();
    Log::SetEcho(false);
    content = FixtureContent();
  }

  // Builds and enters "MainGame" (core only) and runs its first frame, so
  // every Start has run. `extra` adds test objects to the scene.
  void Boot(std::function<void(Scene&)> extra = {}) {
    // Parsing waits until Boot so that changes a test made to `content` after SetUp are taken in.
    // Changes made later reach the builder at the next load, but not this parsed copy.
    sceneContent = std::make_shared<SceneContent>(SceneContent::Parse(content));
    for (const auto& [name, clip] : sceneContent->clips) engine.Audio().RegisterClip(name, clip.duration);
    // The callback can run again on a reload, after Boot has returned, so `extra` is captured by
    // value. `content` and `sceneContent` are read through `this` at load time.
    engine.RegisterScene("MainGame", [this, extra](Scene& s) {
      MainGameBuilder(s, content, *sceneContent, false).Build();
      // Runs after Build, so added test objects can find the core's objects in the scene.
      if (extra) extra(s);
    });
    engine.LoadSceneNow("MainGame");
    engine.Step();
  }

  // The menu button's way back: fade out, reload, first frame of the new scene.
  void ReloadNow() {
    // Loads directly, without stepping through a fade. The store and the play counts stay with the
    // engine, but references taken from GM() or Obj() before the call belong to the previous scene
    // and must be fetched again.
    engine.LoadSceneNow("MainGame");
    engine.Step();
  }

  GameManager& GM() { return *GameManager::Inst.Get(); }
  // A missing path is recorded as a test failure that names the path, and null goes back to the
  // caller.
  SceneObject* Obj(const std::string& path) {
    SceneObject* o = engine.GetScene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Also needs the parents to be active, while ShownSelf reads just the object's own flag. As
  // built, healthText is active inside the hidden mainCanvas: ShownSelf gives true, Shown gives
  // false.
  bool Shown(const std::string& path) { return Obj(path)->ActiveInHierarchy(); }
  bool ShownSelf(const std::string& path) { return Obj(path)->ActiveSelf(); }
  Text& TextOf(const std::string& path) { return *Obj(path)->GetComponent<Text>(); }
  Button& ButtonOf(const std::string& path) { return *Obj(path)->GetComponent<Button>(); }
  std::string SpriteOf(const std::string& path) { return Obj(path)->GetComponent<Image>()->sprite; }
  // As a tap: nothing happens on a hidden or unusable button.
  void Press(const std::string& path) { ButtonOf(path).Click(); }
  int Plays(const std::string& clip) { return engine.Audio().PlayCount(clip); }
  // Written before Boot, it plays the part of an earlier session's save.
  KeyValueStore& Store() { return engine.Store(); }

  // Steps whole frames, so it may run past the goal by part of a frame. The 1e-9 absorbs rounding:
  // ten frames of 0.1 s add up to 0.9999999999999999, which without the slack would cost an
  // eleventh frame for a wait of 1 s. The loop ends only if game time moves on; use
  // StepRealSeconds while it stands still.
  void StepGameSeconds(double seconds) {
    double end = engine.GetTime().gameTime + seconds - 1e-9;
    while (engine.GetTime().gameTime < end) engine.Step();
  }
  void StepRealSeconds(double seconds) {
    double end = engine.GetTime().realTime + seconds - 1e-9;
    while (engine.GetTime().realTime < end) engine.Step();
  }

  Engine engine;
  json content;
  // Empty until Boot fills it. The registered scene callback dereferences it, so it has to stay
  // set for as long as scenes are loaded.
  std::shared_ptr<SceneContent> sceneContent;
};

}  // namespace core_test
