/*
 * Turns the enemies, waves and effects sections of the content JSON into one WaveContent, checking
 * ranges and cross-references on the way. The three parsers fill the same object in turn, and the
 * enemy kinds have to come first because the wave strings are checked against them. Some reads
 * drop their result: they only check a value that is later filled in by name.
 */
#include "scene/content/wave_content.h"

#include <set>

#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"
#include "waves/enemy_move.h"

namespace {
// The tag comes from the caller, not from the JSON. existTime and scale may be left out and then
// count as 1; their ranges apply only when the key is present.
WaveContent::Effect ParseEffect(const ContentView& v, const std::string& tag) {
  WaveContent::Effect e;
  e.tag = tag;
  e.model = v.String("model");
  e.existTime = v.Has("existTime") ? v.Float("existTime", 0.01f, 60) : 1.0f;
  e.scale = v.Has("scale") ? v.Float("scale", 0.01f, 20) : 1.0f;
  return e;
}
}  // namespace

const std::vector<std::string>& WaveContent::KindKeys() {
  static const std::vector<std::string> keys{"letter", "name", "size", "model", "specialModel", "icon", "specialIcon"};
  return keys;
}

// ParseEffects walks this list, so its order is also the order of hitEffects.
const std::vector<std::string>& WaveContent::HitEffectTags() {
  static const std::vector<std::string> tags{"HEA", "HEB", "HEI", "HEP", "HEPo", "HES"};
  return tags;
}

WaveContent WaveContent::Parse(const nlohmann::json& content) {
  WaveContent c;
  c.ParseEnemies(ContentView::Section(content, "enemies"));
  c.ParseWaves(ContentView::Section(content, "waves"));
  c.ParseEffects(ContentView::Section(content, "effects"));
  return c;
}

void WaveContent::ParseEnemies(const ContentView& v) {
  spawnHeight = v.Float("spawnHeight", 0, 5);
  std::vector<ContentView> list = v.Array("kinds");
  if (list.empty() || list.size() > 26) v.At("kinds").Fail("expected 1 to 26 enemy kinds");
  bool finals[3] = {false, false, false};
  for (size_t i = 0; i < list.size(); ++i) {
    const ContentView& k = list[i];
    EnemyKind e;
    // Entry 2 gets the letter C, and the JSON has to state the same letter, so a reordered list is
    // rejected instead of silently changing what the wave strings mean.
    e.letter = static_cast<char>('A' + i);
    std::string letter = k.String("letter");
    if (letter != std::string(1, e.letter))
      k.At("letter").Fail("kind " + std::to_string(i) + " must have the letter " + std::string(1, e.letter));
    e.name = k.String("name");
    // The EnemyMove values: checked here, filled by name into every enemy of the kind.
    EnemyMove proto;
    // Has to run before the final boss flags are read from proto below. proto serves only this
    // check and is dropped at the end of the pass.
    ContentFill::Apply(proto, k, KindKeys());
    k.Int("startHealth", 1, 10000000);
    k.Int("armor", 0, 1000);
    k.Int("healthRecovery", 0, 1000000);
    k.Float("startMoveSpeed", 0.01f, 50);
    bool lastBoss[3] = {proto.easyFinalBoss, proto.normalFinalBoss, proto.hardFinalBoss};
    if ((lastBoss[0] || lastBoss[1] || lastBoss[2]) && !proto.isBossMob) k.Fail("a final boss must be a boss (isBossMob)");
    // One kind may carry several flags and several kinds the same one, but after the loop each of
    // the three flags must have turned up at least once.
    for (int lod = 0; lod < 3; ++lod) finals[lod] |= lastBoss[lod];
    if (k.Has("enemyHeight")) k.Float("enemyHeight", 0, 5);
    if (k.Has("jumpSpeed")) k.Float("jumpSpeed", 0, 20);
    if (k.Has("jumpHeight")) k.Float("jumpHeight", 0, 5);
    if (k.Has("objHeight")) e.objHeight = k.Float("objHeight", -5, 5);
    e.size = k.Float("size", 0.05f, 3);
    e.model = k.String("model");
    e.specialModel = k.String("specialModel");
    e.icon = k.String("icon");
    e.specialIcon = k.String("specialIcon");
    e.values = k.Json();
    e.path = k.Path();
    kinds.push_back(e);
  }
  const char* flag[3] = {"easyFinalBoss", "normalFinalBoss", "hardFinalBoss"};
  for (int lod = 0; lod < 3; ++lod)
    if (!finals[lod]) v.At("kinds").Fail(std::string("no kind is the ") + flag[lod]);

  ContentView p = v.At("panel");
  panel.rowHeight = p.Float("rowHeight", 10, 400);
  panel.top = p.Float("top", -2000, 0);
  panel.iconSize = p.Float("iconSize", 10, 400);
  panel.fontSize = p.Float("fontSize", 4, 200);
  panel.checkSprite = p.String("checkSprite");
  panel.notSprite = p.String("notSprite");
  panel.slowIcon = p.String("slowIcon");
  panel.stunIcon = p.String("stunIcon");
  panel.poisonIcon = p.String("poisonIcon");
  ContentView bar = v.At("hpBar");
  barSize = bar.Vec2("size");
  barBack = bar.Vec4("back");
}

void WaveContent::ParseWaves(const ContentView& v) {
  v.Float("betweenWaveTime", 0.01f, 10);
  v.Int("getGoldRate", 0, 100);
  waves = v.StringArray("waves");
  // With kMaxFinalWave at 50 this asks for 51 entries.
  if (static_cast<int>(waves.size()) < kMaxFinalWave + 1)
    v.At("waves").Fail("expected at least " + std::to_string(kMaxFinalWave + 1) +
                       " entries (entry 0 is never spawned), found " + std::to_string(waves.size()));
  ContentView list = v.At("waves");
  for (size_t n = 1; n < waves.size(); ++n) {
    if (waves[n].empty()) list.Item(n).Fail("wave " + std::to_string(n) + " has no enemies");
    // With three kinds the letters A to C pass and D fails, so each letter of a checked wave
    // stands for an existing kind.
    for (char c : waves[n])
      if (c < 'A' || c >= 'A' + static_cast<int>(kinds.size()))
        list.Item(n).Fail(std::string("'") + c + "' is not an enemy letter of content/enemies.json");
  }
}

void WaveContent::ParseEffects(const ContentView& v) {
  ContentView hits = v.At("hitEffects");
  for (const std::string& tag : HitEffectTags()) hitEffects.push_back(ParseEffect(hits.At(tag), tag));
  spawnEffect = ParseEffect(v.At("spawnEffect"), "SpawnEffect");
  overHeatEffect = ParseEffect(v.At("overHeatEffect"), "OverHeatEffect");
  explosion = ParseEffect(v.At("explosion"), "Explosion");
  markerModel = v.String("markerModel");
  ContentView line = v.At("wayLine");
  lineWidth = line.Float("width", 0.01f, 2);
  lineColor = line.Vec4("color");
}
