#include "scene/content/combat_content.h"

#include <set>

#include "scene/content/content_view.h"

namespace {
// An array value of `n` numbers.
std::vector<float> Numbers(const ContentView& v, size_t n) {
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

CombatContent CombatContent::Parse(const nlohmann::json& content) {
  CombatContent c;
  c.ParseProjectiles(ContentView::Section(content, "projectiles"));
  c.ParseTurrets(ContentView::Section(content, "turrets"));
  return c;
}

void CombatContent::ParseProjectiles(const ContentView& v) {
  std::set<std::string> tags;
  for (const ContentView& b : v.Array("bullets")) {
    BulletSpec s;
    s.tag = b.String("tag");
    if (s.tag.empty() || !tags.insert(s.tag).second) b.At("tag").Fail("bullet tags must be unique and non-empty");
    s.model = b.String("model");
    s.trailModel = b.StringOr("trailModel", "");
    s.isCurve = b.BoolOr("isCurve", false);
    s.isAuto = b.BoolOr("isAuto", false);
    s.isIce = b.BoolOr("isIce", false);
    s.isPenetration = b.BoolOr("isPenetration", false);
    s.isStun = b.BoolOr("isStun", false);
    s.isPoison = b.BoolOr("isPoison", false);
    s.multyCurve = b.BoolOr("multyCurve", false);
    if (s.isCurve)
      s.startMoveSpeed = b.Float("startMoveSpeed", 0.05f, 50);
    else
      s.moveSpeed = b.Float("moveSpeed", 0.1f, 200);
    s.slowRate = b.Has("slowRate") ? b.Float("slowRate", 0, 1) : 0.5f;
    s.scale = b.Has("scale") ? b.Float("scale", 0.01f, 20) : 1.0f;
    s.poolSize = b.Int("poolSize", 1, 1000);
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
  s.fireEffectTag = t.StringOr("fireEffectTag", "");
  known = s.fireEffectTag.empty();
  for (const MuzzleSpec& m : muzzles) known |= m.tag == s.fireEffectTag;
  if (!known) t.At("fireEffectTag").Fail("no muzzle \"" + s.fireEffectTag + "\" in content/projectiles.json");
  if (t.Has("fireEffectPos")) s.fireEffectPos = t.Vec3("fireEffectPos");
  s.isLv3 = t.BoolOr("isLv3", false);
  s.isCannon = t.BoolOr("isCannon", false);
  s.isIce = t.BoolOr("isIce", false);
  s.isStun = t.BoolOr("isStun", false);
  s.isPoison = t.BoolOr("isPoison", false);
  s.isAuto = t.BoolOr("isAuto", false);
  s.isMulty = t.BoolOr("isMulty", false);
  s.isPenetration = t.BoolOr("isPenetration", false);
  s.isAllTarget = t.BoolOr("isAllTarget", false);
  s.needTurn = t.BoolOr("needTurn", s.isPenetration);
  s.ignoreArmor = t.BoolOr("ignoreArmor", false);
  s.percentDamage = t.BoolOr("percentDamage", false);
  s.upgradeType = t.Int("upgradeType", 0, 3);
  s.percentDamageRate = t.Has("percentDamageRate") ? t.Int("percentDamageRate", 0, 100) : 5;
  s.oneShotCount = t.Has("oneShotCount") ? t.Int("oneShotCount", 1, 100) : 3;
  s.startDamage = t.Int("startDamage", 0, 1000000);
  s.startFireRate = t.Float("startFireRate", 0.01f, 100);
  s.turnSpeed = t.Float("turnSpeed", 0, 1000);
  s.explosionRadius = t.Has("explosionRadius") ? t.Float("explosionRadius", 0, 20) : 0.0f;
  s.characterTime = t.Has("characterTime") ? t.Float("characterTime", 0, 60) : 0.5f;
  s.upgradeRate = t.Has("upgradeRate") ? t.Float("upgradeRate", 0, 10) : 0.1f;
  if (t.Has("boxSize")) s.boxSize = t.Vec3("boxSize");
  ContentView cells = t.At("cells");
  for (size_t i = 0; i < cells.Size(); ++i) {
    ContentView c = cells.Item(i);
    if (c.Size() != 2) c.Fail("a check cell is [dx, dz]");
    glm::ivec2 cell(c.Item(0).AsInt(), c.Item(1).AsInt());
    if (cell == glm::ivec2(0)) c.Fail("the turret's own cell is never a check cell");
    s.cells.push_back(cell);
  }
  if (s.cells.empty()) t.At("cells").Fail("a turret needs at least one check cell");
  for (const ContentView& p : t.Array("firePoints")) s.firePoints.push_back(AsVec3(p));
  if (s.firePoints.empty()) t.At("firePoints").Fail("a turret needs at least one fire point");
  return s;
}
