/*
 * Sorts the scene's drawn components into the lists a frame is drawn from. Gather empties the
 * lists, cuts the components into runs that share an object, and passes each run of a live, active
 * object to AddObject. The lists hold plain pointers, so they are good only while those components
 * exist.
 */
#include "platform/render/draw_list.h"

#include "platform/canvas.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/sprite_renderer.h"

void DrawList::Gather(const Scene& scene) {
  meshes.clear();
  lines.clear();
  sprites.clear();
  canvases.clear();
  const std::vector<Scene::Drawn>& drawn = scene.DrawnComponents();
  // An object's drawn components sit together: the object is looked at once.
  for (size_t begin = 0; begin < drawn.size();) {
    const SceneObject* object = drawn[begin].object;
    size_t end = begin + 1;
    while (end < drawn.size() && drawn[end].object == object) ++end;
    if (!object->IsDestroyed() && object->ActiveInHierarchy()) AddObject(drawn, begin, end);
    begin = end;
  }
}

void DrawList::AddObject(const std::vector<Scene::Drawn>& drawn, size_t begin, size_t end) {
  MeshFilter* filter = nullptr;
  // Found before any renderer is listed, since the filter may come after its MeshRenderer in the
  // run.
  for (size_t i = begin; i < end && !filter; ++i) filter = ComponentAs<MeshFilter>(drawn[i].component);
  for (size_t i = begin; i < end; ++i) {
    Component* c = drawn[i].component;
    // Has to stay ahead of the enabled test, or disabled canvases would drop out.
    if (auto* canvas = ComponentAs<Canvas>(c)) canvases.push_back(canvas);
    if (!c->enabled()) continue;
    if (auto* mesh = ComponentAs<MeshRenderer>(c)) meshes.push_back({mesh, filter});
    else if (auto* line = ComponentAs<LineRenderer>(c)) lines.push_back(line);
    else if (auto* sprite = ComponentAs<SpriteRenderer>(c)) sprites.push_back(sprite);
  }
}
