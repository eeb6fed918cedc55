// The run's panels that are built in code from board and enemy content (the
// build hand, the placement controls, the enemy, upgrade and turret panels)
// on a 360 x 640 phone: everything stays inside its panel and no button or
// text covers another one beside it.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

namespace {

struct Placed {
  SceneObject* object;
  Rect rect;
};

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* o = b->transform.Parent(); o; o = o->transform.Parent())
    if (o == a) return true;
  return false;
}

// Every element under `o`; template holders that are never shown are skipped.
void Collect(SceneObject* o, std::vector<Placed>& out) {
  for (SceneObject* c : o->transform.Children()) {
    if (c->name == "enemyTemplates") continue;
    if (auto* rt = c->GetComponent<RectTransform>()) out.push_back({c, rt->CanvasRect()});
    Collect(c, out);
  }
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " .. " +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

TEST(PanelLayout, CodeBuiltPanelsKeepTheirControlsInsideAndApart) {
  Log::Clear();
  Log::SetEcho(false);
  Screen::SetSize(1080, 1920);
  Engine engine;
  const char* src = std::getenv("TD_SOURCE_DIR");
  nlohmann::json content = LoadContent(std::string(src ? src : ".") + "/content");
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("MainGame");
  engine.Step();

  for (const char* name : {"buildCanvas", "moveCanvas", "enemyCanvas", "upgradeCanvas", "turretCanvas"}) {
    SceneObject* panel = engine.GetScene().Find(std::string("MainUI/mainCanvas/") + name);
    ASSERT_NE(panel, nullptr) << name;
    Rect box = panel->GetComponent<RectTransform>()->CanvasRect();
    std::vector<Placed> all;
    Collect(panel, all);
    ASSERT_FALSE(all.empty()) << name;
    std::vector<const Placed*> readable;
    for (const Placed& p : all) {
      EXPECT_TRUE(p.rect.min.x >= box.min.x - 0.5f && p.rect.min.y >= box.min.y - 0.5f &&
                  p.rect.max.x <= box.max.x + 0.5f && p.rect.max.y <= box.max.y + 0.5f)
          << name << ": " << p.object->name << " " << Describe(p.rect) << " leaves " << Describe(box);
      if (p.object->GetComponent<Button>() || p.object->GetComponent<Text>()) readable.push_back(&p);
    }
    for (size_t i = 0; i < readable.size(); ++i)
      for (size_t j = i + 1; j < readable.size(); ++j) {
        const Placed& a = *readable[i];
        const Placed& b = *readable[j];
        // A label on its own button belongs to it.
        if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
        glm::vec2 lo = glm::max(a.rect.min, b.rect.min), hi = glm::min(a.rect.max, b.rect.max);
        float overlap = hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0;
        EXPECT_LE(overlap, 1.0f) << name << ": " << a.object->name << " " << Describe(a.rect) << " and "
                                 << b.object->name << " " << Describe(b.rect) << " overlap";
      }
  }
  // The hold pins sit under the offers: 132 reference units are 44 CSS px
  // on a 360 px wide phone, the least a thumb should have to hit.
  for (int i = 0; i < 4; ++i) {
    SceneObject* pin = engine.GetScene().Find("MainUI/mainCanvas/buildCanvas/roadAndTurretBtns" + std::to_string(i) + "/lockBtnImg");
    ASSERT_NE(pin, nullptr) << i;
    glm::vec2 size = pin->GetComponent<RectTransform>()->CanvasRect().Size();
    EXPECT_GE(size.x, 132) << pin->Path();
    EXPECT_GE(size.y, 132) << pin->Path();
  }
  Screen::Reset();
}

}  // namespace
