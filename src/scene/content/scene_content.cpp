/*
 * Parses the core content sections into one `SceneContent`, throwing at the first fault. Each
 * section has its own method that reads through `ContentView`; some store what they read, while
 * others only check values and keep nothing. References between entries are resolved on the way:
 * sound sources must name a parsed clip, and UI texts must name a parsed label, so the referenced
 * part is always read first. Names the code does not know are rejected for sources and poolers.
 */
#include "scene/content/scene_content.h"

#include <algorithm>
#include <set>

#include "scene/content/content_view.h"
#include "scene/content/wave_content.h"

namespace {
// Names in these three sets match exactly, so "Sine" is an unknown waveform.
const std::set<std::string> kWaves{"sine", "square", "triangle", "saw", "noise"};
const std::set<std::string> kNodeTypes{"canvas", "panel", "image", "text", "button"};
const std::set<std::string> kAligns{"left", "center", "right"};

// `have` is the length already read by the caller. The fault is placed at the array's own path,
// not at the enclosing object.
void RequireLength(const ContentView& v, const std::string& key, size_t n, size_t have) {
  if (have != n) v.At(key).Fail("expected " + std::to_string(n) + " entries, found " + std::to_string(have));
}

}  // namespace

// Each name here must appear under /sources and gets exactly one source. The names double as the
// JSON keys and as the keys of `sources`.
const std::vector<std::string>& SceneContent::SingleSourceFields() {
  static const std::vector<std::string> f{"backgroundSound", "shopSound",   "upgradeSound", "btnSound1",
                                          "btnSound2",       "lackSound",   "buildSound",   "rerollSound",
                                          "bmChangeSound",   "clearSound",  "failSound"};
  return f;
}

// Each name here must also appear under /sources, but with a required `count` of 1 to 32.
const std::vector<std::string>& SceneContent::SourceSetFields() {
  static const std::vector<std::string> f{
      "breakHpSound", "spawnSound",    "getGoldSound", "moveSound",   "arrowSound",    "arrowLv3Sound",
      "autoSound",    "autoLv3Sound",  "multySound",   "multyLv3Sound", "allSound",    "allLv3Sound",
      "cannonSound",  "cannonLv3Sound", "iceSound",    "iceLv3Sound", "poisonSound",   "poisonLv3Sound",
      "peneSound",    "peneLv3Sound"};
  return f;
}

// The pools section must have precisely these keys: a missing one fails as a required member, and
// any other is rejected by `ParsePools`.
const std::vector<std::string>& SceneContent::PoolerNames() {
  static const std::vector<std::string> f{"ObjectPooler", "EnemyObjectPooler", "HEObjectPooler"};
  return f;
}

SceneContent SceneContent::Parse(const nlohmann::json& content) {
  SceneContent c;
  // Texts first: the UI resolves its text keys against them.
  c.ParseTexts(ContentView::Section(content, "texts"));
  // The sections from here to the achievements do not use each other's results, so their order
  // decides only which fault is reported first.
  c.ParseLevels(ContentView::Section(content, "levels"));
  c.ParseSounds(ContentView::Section(content, "sounds"));
  c.ParsePools(ContentView::Section(content, "pools"));
  c.ParseAchievements(ContentView::Section(content, "achievements"));
  c.ParseUi(ContentView::Section(content, "ui"));
  return c;
}

// Checks the level settings without storing them: a return without an exception is the whole
// result.
void SceneContent::ParseLevels(const ContentView& v) {
  struct Range {
    const char* field;
    int min, max;
  };
  ContentView g = v.At("gameManager");
  // Only the first entry spells out `Range`: it fixes the element type of the list, and the plain
  // braces after it convert to that type.
  for (const Range& r : {Range{"startHealth", 1, 1000}, {"startGold", 0, 100000}, {"maxGold", 0, 100000},
                         {"startMineral", 0, 100000}, {"maxMineral", 0, 100000}, {"startGas", 0, 100000},
                         {"maxGas", 0, 100000}, {"incGold", 0, 100000}, {"maxSupply", 0, 100000},
                         {"rerollBuildCountRate", 0, 100}, {"addGoldRate", 0, 100}, {"blackMarketOpenCount", 1, 1000},
                         {"upgradeStartGold", 0, 100000}})
    g.Int(r.field, r.min, r.max);
  g.Float("delayTime", 0, 10);

  std::vector<int> finalWaveNum = v.IntArray("finalWaveNum", 1, WaveContent::kMaxFinalWave);
  // The range check above covers each number, and this one the count: [10, 20] has valid entries
  // at best but fails for having two instead of three.
  RequireLength(v, "finalWaveNum", 3, finalWaveNum.size());
  RequireLength(v, "s_lod", 3, v.StringArray("s_lod").size());
  RequireLength(v, "s_bonus", 2, v.StringArray("s_bonus").size());
}

void SceneContent::ParseSounds(const ContentView& v) {
  for (const auto& [name, c] : v.At("clips").Members()) {
    Clip clip;
    clip.name = name;
    clip.wave = c.String("wave");
    if (!kWaves.count(clip.wave)) c.At("wave").Fail("unknown waveform \"" + clip.wave + "\"");
    clip.duration = c.Float("duration", 0.01f, 60);
    clip.volume = c.Float("volume", 0, 1);
    // The clip's duration is the upper limit, so it has to be read first: at a duration of 0.5, an
    // attack of 0.6 fails. When the key is absent, the default of `Clip` stays.
    clip.attack = c.Has("attack") ? c.Float("attack", 0, clip.duration) : clip.attack;
    clip.release = c.Has("release") ? c.Float("release", 0, clip.duration) : clip.release;
    // A clip is either a melody or a sweep. With `notes` present, `noteSeconds` is required and
    // the two frequencies are not read; without it, both frequencies are required.
    if (c.Has("notes")) {
      clip.notes = c.FloatArray("notes");
      if (clip.notes.empty()) c.At("notes").Fail("a melody needs at least one note");
      // Walks by index so that the message points at the offending note, such as
      // "/clips/name/notes/2".
      for (size_t i = 0; i < clip.notes.size(); ++i)
        if (clip.notes[i] < 20 || clip.notes[i] > 20000) c.At("notes").Item(i).Fail("frequency outside 20..20000 Hz");
      clip.noteSeconds = c.Float("noteSeconds", 0.01f, 10);
    } else {
      clip.freqStart = c.Float("freqStart", 20, 20000);
      clip.freqEnd = c.Float("freqEnd", 20, 20000);
    }
    clips[name] = clip;
  }
  ContentView src = v.At("sources");
  // Reads one source entry; `set` tells which of the two lists the field came from. It runs after
  // the clip loop because it looks the clip name up in `clips`.
  auto read = [&](const std::string& field, bool set) {
    ContentView s = src.At(field);
    SourceSpec spec;
    spec.clip = s.String("clip");
    if (!clips.count(spec.clip)) s.At("clip").Fail("no clip named \"" + spec.clip + "\" in /clips");
    spec.count = set ? s.Int("count", 1, 32) : 1;
    // A count on a single sound is an error instead of being ignored, so nobody expects it to have
    // an effect.
    if (!set && s.Has("count")) s.At("count").Fail("this sound has a single source");
    spec.volume = s.Has("volume") ? s.Float("volume", 0, 1) : 1;
    spec.loop = s.BoolOr("loop", false);
    sources[field] = spec;
  };
  for (const std::string& f : SingleSourceFields()) read(f, false);
  for (const std::string& f : SourceSetFields()) read(f, true);
  // By now `sources` holds each name from both lists, so a member not found there is one the code
  // has no field for.
  for (const auto& [name, s] : src.Members())
    if (!sources.count(name)) s.Fail("SoundManager has no sound named \"" + name + "\"");
}

void SceneContent::ParseTexts(const ContentView& v) {
  // `ParseNode` later looks up its text keys in this map, so it must be filled before the UI is
  // parsed.
  for (const auto& [key, t] : v.At("labels").Members()) labels[key] = t.AsString();
  tips = v.StringArray("tips");
  if (tips.empty()) v.At("tips").Fail("at least one tip is needed");
  firstTip = v.String("firstTip");
  notEnough = v.String("notEnough");
}

void SceneContent::ParsePools(const ContentView& v) {
  for (const std::string& pooler : PoolerNames()) {
    // Declared inside the loop, so a tag must be unique within its pooler but may occur again in
    // another one.
    std::set<std::string> tags;
    for (const ContentView& e : v.Array(pooler)) {
      PoolEntry entry;
      entry.tag = e.String("tag");
      if (entry.tag.empty()) e.At("tag").Fail("a pool tag cannot be empty");
      // `insert` returns false in `second` when the tag is already in the set, so the second of
      // two equal tags is the one reported.
      if (!tags.insert(entry.tag).second) e.At("tag").Fail("the tag \"" + entry.tag + "\" is listed twice");
      entry.templ = e.String("template");
      entry.size = e.Int("size", 0, 100000);
      pools[pooler].push_back(entry);
    }
  }
  // The loop above visits only the known names, so a misspelt extra key would go unnoticed without
  // this second pass.
  for (const auto& [name, p] : v.Members())
    if (std::find(PoolerNames().begin(), PoolerNames().end(), name) == PoolerNames().end())
      p.Fail("there is no pooler named \"" + name + "\"");
}

void SceneContent::ParseAchievements(const ContentView& v) {
  // Checked here, filled by name into AchievementsPanel.
  std::vector<int> achiveValues = v.IntArray("achiveValues", 1, 1000000000);
  std::vector<int> achiveRewards = v.IntArray("achiveRewards");
  // Seven is a minimum, not a fixed size, but the rewards must match the values one for one: nine
  // values with eight rewards fail.
  if (achiveValues.size() < 7) v.At("achiveValues").Fail("at least 7 achievements are needed");
  RequireLength(v, "achiveRewards", achiveValues.size(), achiveRewards.size());
}

// Builds one UI element and, by recursion, everything below it. Only `name` and `type` are
// required; the other members fall back to defaults. `labels` must already be filled.
SceneContent::UiNode SceneContent::ParseNode(const ContentView& v) const {
  UiNode n;
  n.name = v.String("name");
  if (n.name.empty() || n.name.find('/') != std::string::npos) v.At("name").Fail("a UI name must be non-empty, without '/'");
  n.type = v.String("type");
  if (!kNodeTypes.count(n.type)) v.At("type").Fail("unknown UI element type \"" + n.type + "\"");
  if (v.Has("anchor")) n.anchor = v.Vec2("anchor");
  // Follows the anchor just read, so the anchor comes first: an entry with anchor [0, 1] and no
  // pivot gets pivot [0, 1].
  n.pivot = v.Has("pivot") ? v.Vec2("pivot") : n.anchor;
  if (v.Has("pos")) n.pos = v.Vec2("pos");
  if (v.Has("size")) n.size = v.Vec2("size");
  // Canvases stretch unless the entry says otherwise; other types do so only on request.
  n.stretch = v.BoolOr("stretch", n.type == "canvas");
  if (v.Has("color")) n.color = v.Vec4("color");
  if (v.Has("back")) n.back = v.Vec4("back");
  n.sprite = v.StringOr("sprite", "");
  if (v.Has("text")) {
    // The member is a label key, not the words to show. The node stores the label's text, so a
    // literal string that is no key fails.
    std::string key = v.String("text");
    auto it = labels.find(key);
    if (it == labels.end()) v.At("text").Fail("no label \"" + key + "\" in content/texts.json /labels");
    n.text = it->second;
  }
  if (v.Has("fontSize")) n.fontSize = v.Float("fontSize", 4, 400);
  n.align = v.StringOr("align", "center");
  if (!kAligns.count(n.align)) v.At("align").Fail("alignment must be left, center or right");
  n.active = v.BoolOr("active", true);
  n.interactable = v.BoolOr("interactable", true);
  n.sortOrder = v.Has("sortOrder") ? v.Int("sortOrder", -1000, 1000) : 0;
  // Children keep their order in the file. Their views extend this node's path, so a fault deep
  // down reads like "/mainGame/0/children/2/type".
  if (v.Has("children"))
    for (const ContentView& c : v.Array("children")) n.children.push_back(ParseNode(c));
  return n;
}

void SceneContent::ParseUi(const ContentView& v) {
  for (const ContentView& n : v.Array("beforeMain")) beforeMainUi.push_back(ParseNode(n));
  for (const ContentView& n : v.Array("mainGame")) mainGameUi.push_back(ParseNode(n));
  // These sprite names are only tested for being present and strings; the values are not stored.
  ContentView sprites = v.At("sprites");
  for (const char* field : {"play1xSprite", "play2xSprite", "play4xSprite", "soundActiveSprite", "soundDeactiveSprite",
                            "openPanel", "closePanel", "openUpgradePanel", "closeUpgradePanel", "gemSprite",
                            "watchSprite"})
    sprites.String(field);
  // Unlike the names above, this list is kept, and it sits at the top level of the section, not
  // under `sprites`.
  resourceSprites = v.StringArray("resourceSprites");
  RequireLength(v, "resourceSprites", 6, resourceSprites.size());
  ContentView fader = v.At("fader");
  // Errors from the curve parser know nothing of the file, so they are caught and thrown again
  // with "/fader/curve" in front. If the member itself is missing, the `At` in the handler throws
  // that plain message once more.
  try {
    fadeCurve = AnimationCurve::FromJson(fader.At("curve").Json());
  } catch (const std::exception& e) {
    fader.At("curve").Fail(e.what());
  }
  // A curve can parse without error and still have no keys, so this is tested separately.
  if (fadeCurve.Keys().empty()) fader.At("curve").Fail("the fade curve needs keys");
  openingSeconds = fader.Float("openingSeconds", 0, 60);
}
