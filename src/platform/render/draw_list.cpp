#include "platform/render/draw_list.h"

#include "platform/canvas.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

void DrawList::Gather(const Scene& scene) {
  meshes.clear();
  lines.clear();
  sprites.clear();
  canvases.clear();
  for (Component* c : scene.FindObjectsOfType<Component>()) {
    if (auto* canvas = ComponentAs<Canvas>(c)) canvases.push_back(canvas);
    if (!c->enabled()) continue;
    if (auto* mesh = ComponentAs<MeshRenderer>(c)) meshes.push_back(mesh);
    else if (auto* line = ComponentAs<LineRenderer>(c)) lines.push_back(line);
    else if (auto* sprite = ComponentAs<SpriteRenderer>(c)) sprites.push_back(sprite);
  }
}
