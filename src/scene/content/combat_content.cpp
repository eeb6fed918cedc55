/*
 * Reads bullets, muzzle effects and turrets into checked specs. Projectiles come first because
 * each turret names its bullet, and optionally a muzzle, by tag, and ParseTurret looks those up in
 * the lists already built. Bullet and turret entries are also filled into a throwaway component,
 * which checks the component's own values at load, and their JSON is kept in the spec for filling
 * the real ones.
 */
#include "scene/content/combat_content.h"

#include <set>

#include "combat/bullet.h"
#include "combat/turret.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"

namespace {
// How far from its own cell a turret may watch.
constexpr int kCellReach = 10;

// An array value of `n` numbers.
std::vector<float> Numbers(const ContentView& v, size_t n) {
  // The count is checked before the loop, so Item(i) is not called past the end and the callers
  // can index the result by fixed positions.
  if (v.Size() != n) v.Fail("expected " + std::to_string(n) + " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < n; ++i) out.push_back(v.Item(i).AsFloat());
  return out;
}
glm::vec3 AsVec3(const ContentView& v) {
  auto f = Numbers(v, 3);
  return {f[0], f[1], f[2]};
}
glm::vec4 AsVec4(const ContentView& v) {
  auto f = Numbers(v, 4);
  return {f[0], f[1], f[2], f[3]};
}
}  // namespace

// Keys the parser reads into BulletSpec itself, named apart from those that belong to the Bullet
// component. The static list is built on the first call, and the returned reference stays valid
// afterwards.
const std::vector<std::string>& CombatContent::BulletKeys() {
  static const std::vector<std::string> keys{"tag", "model", "trailModel", "scale", "poolSize"};
  return keys;
}

// bulletTag and fireEffectTag do not appear here: the parser checks them, yet they also count
// among the values filled into the Turret by name.
const std::vector<std::string>& CombatContent::TurretKeys() {
  static const std::vector<std::string> keys{"index",     "name",      "property",   "sprite", "baseModel",
                                             "headModel", "rangeModel", "cells",     "firePoints"};
  return keys;
}

CombatContent CombatContent::Parse(const nlohmann::json& content) {
  CombatContent c;
  c.ParseProjectiles(ContentView::Section(content, "projectiles"));
  c.ParseTurrets(ContentView::Section(content, "turrets"));
  return c;
}

void CombatContent::ParseProjectiles(const ContentView& v) {
  // One set serves both loops, so a muzzle can't reuse a bullet's tag either.
  std::set<std::string> tags;
  for (const ContentView& b : v.Array("bullets")) {
    BulletSpec s;
    s.tag = b.String("tag");
    if (s.tag.empty() || !tags.insert(s.tag).second) b.At("tag").Fail("bullet tags must be unique and non-empty");
    s.model = b.String("model");
    s.trailModel = b.StringOr("trailModel", "");
    // The Bullet values: checked here, filled by name into every shot of the pool.
    Bullet proto;
    // Has to run before the speed checks, which read isCurve from the proto and so also see its
    // default when the entry omits it.
    ContentFill::Apply(proto, b, BulletKeys());
    // A curved shot flies by its start speed, a straight one by its speed.
    const char* speed = proto.isCurve ? "startMoveSpeed" : "moveSpeed";
    const char* unused = proto.isCurve ? "moveSpeed" : "startMoveSpeed";
    // A curved shot with startMoveSpeed 8 passes; adding moveSpeed to it fails below, so an entry
    // can't carry a speed that its kind of shot doesn't use.
    proto.isCurve ? b.Float(speed, 0.05f, 50) : b.Float(speed, 0.1f, 200);
    if (b.Has(unused)) b.At(unused).Fail(std::string("a ") + (proto.isCurve ? "curved" : "straight") + " shot takes " + speed);
    if (b.Has("slowRate")) b.Float("slowRate", 0, 1);
    s.scale = b.Has("scale") ? b.Float("scale", 0.01f, 20) : 1.0f;
    s.poolSize = b.Int("poolSize", 1, 1000);
    s.values = b.Json();
    s.path = b.Path();
    bullets.push_back(s);
  }
  for (const ContentView& m : v.Array("muzzles")) {
    MuzzleSpec s;
    s.tag = m.String("tag");
    if (s.tag.empty() || !tags.insert(s.tag).second) m.At("tag").Fail("muzzle tags must be unique and non-empty");
    s.model = m.String("model");
    s.existTime = m.Float("existTime", 0.01f, 10);
    s.scale = m.Has("scale") ? m.Float("scale", 0.01f, 20) : 1.0f;
    s.poolSize = m.Int("poolSize", 1, 1000);
    muzzles.push_back(s);
  }
}

void CombatContent::ParseTurrets(const ContentView& v) {
  typeSprites = v.StringArray("typeSprites");
  if (typeSprites.size() != 4) v.At("typeSprites").Fail("expected the four category icons");
  for (const ContentView& t : v.Array("stateTints")) stateTints.push_back(AsVec4(t));
  if (stateTints.size() != 4) v.At("stateTints").Fail("expected four tints: normal, lab, armory, both");
  labBadge = v.String("labBadge");
  armoryBadge = v.String("armoryBadge");
  std::vector<ContentView> list = v.Array("turrets");
  if (list.empty()) v.At("turrets").Fail("expected at least one turret");
  for (size_t i = 0; i < list.size(); ++i) turrets.push_back(ParseTurret(list[i], static_cast<int>(i)));
}

CombatContent::TurretSpec CombatContent::ParseTurret(const ContentView& t, int index) const {
  TurretSpec s;
  s.index = index;
  // The authored index has to match the position in the list: the third entry must say 2. This
  // keeps a turret's number usable as its position in turrets.
  if (t.Int("index") != index) t.At("index").Fail("turret " + std::to_string(index) + " must have index " + std::to_string(index));
  s.name = t.String("name");
  s.property = t.String("property");
  s.sprite = t.String("sprite");
  s.baseModel = t.String("baseModel");
  s.headModel = t.String("headModel");
  s.rangeModel = t.String("rangeModel");
  s.bulletTag = t.String("bulletTag");
  bool known = false;
  for (const BulletSpec& b : bullets) known |= b.tag == s.bulletTag;
  if (!known) t.At("bulletTag").Fail("no bullet \"" + s.bulletTag + "\" in content/projectiles.json");
  std::string muzzle = t.StringOr("fireEffectTag", "");
  // An empty tag means no muzzle effect and counts as known; otherwise the scan below must find a
  // match.
  known = muzzle.empty();
  for (const MuzzleSpec& m : muzzles) known |= m.tag == muzzle;
  if (!known) t.At("fireEffectTag").Fail("no muzzle \"" + muzzle + "\" in content/projectiles.json");
  // The Turret values: checked here, filled by name into the turret template.
  Turret proto;
  ContentFill::Apply(proto, t, TurretKeys());
  // Keys guarded by Has may be left out and keep the default of Turret; the others are read
  // without such a guard.
  t.Int("upgradeType", 0, 3);
  if (t.Has("percentDamageRate")) t.Int("percentDamageRate", 0, 100);
  if (t.Has("oneShotCount")) t.Int("oneShotCount", 1, 100);
  t.Int("startDamage", 0, 1000000);
  t.Float("startFireRate", 0.01f, 100);
  t.Float("turnSpeed", 0, 1000);
  if (t.Has("explosionRadius")) t.Float("explosionRadius", 0, 20);
  if (t.Has("characterTime")) t.Float("characterTime", 0, 60);
  if (t.Has("upgradeRate")) t.Float("upgradeRate", 0, 10);
  s.values = t.Json();
  s.path = t.Path();
  ContentView cells = t.At("cells");
  for (size_t i = 0; i < cells.Size(); ++i) {
    ContentView c = cells.Item(i);
    if (c.Size() != 2) c.Fail("a check cell is [dx, dz]");
    // Both coordinates are bounded by kCellReach, so [10, -10] passes and [11, 0] fails; [0, 0] is
    // within range and is caught by the next line.
    glm::ivec2 cell(c.Item(0).AsInt(-kCellReach, kCellReach), c.Item(1).AsInt(-kCellReach, kCellReach));
    if (cell == glm::ivec2(0)) c.Fail("the turret's own cell is never a check cell");
    s.cells.push_back(cell);
  }
  if (s.cells.empty()) t.At("cells").Fail("a turret needs at least one check cell");
  for (const ContentView& p : t.Array("firePoints")) s.firePoints.push_back(AsVec3(p));
  if (s.firePoints.empty()) t.At("firePoints").Fail("a turret needs at least one fire point");
  return s;
}
