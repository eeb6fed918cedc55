#pragma once
#include <vector>

class Canvas;
class LineRenderer;
class MeshRenderer;
class Scene;
class SpriteRenderer;

// What a frame draws: the enabled renderers and the canvases of the scene's
// active objects, each list in the scene's order. Gathered in one walk over
// the scene for both passes; the lists keep their storage between frames.
struct DrawList {
  std::vector<MeshRenderer*> meshes;
  std::vector<LineRenderer*> lines;
  std::vector<SpriteRenderer*> sprites;
  std::vector<Canvas*> canvases;  // enabled or not, as Canvas::InDrawOrder takes them

  void Gather(const Scene& scene);
};
