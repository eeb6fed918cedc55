#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene.h"

class Canvas;
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class SpriteRenderer;

// What a frame draws: the enabled renderers and the canvases of the scene's
// active objects, each list in the scene's order. Gathered in one walk over
// the scene's drawn components (Scene::DrawnComponents) for both passes; the
// lists keep their storage between frames.
struct DrawList {
  struct MeshItem {
    MeshRenderer* renderer;
    MeshFilter* filter;  // the object's first MeshFilter (GetComponent's), or nullptr
  };
  std::vector<MeshItem> meshes;
  std::vector<LineRenderer*> lines;
  std::vector<SpriteRenderer*> sprites;
  std::vector<Canvas*> canvases;  // enabled or not, as Canvas::InDrawOrder takes them

  void Gather(const Scene& scene);

 private:
  // The drawn components [begin, end) of one active object.
  void AddObject(const std::vector<Scene::Drawn>& drawn, size_t begin, size_t end);
};
