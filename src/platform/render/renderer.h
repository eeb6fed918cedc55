#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"
#include "platform/render/model_library.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"

class Scene;

// The picture of a frame on a GL ES 3 / WebGL2 context: the 3D scene through
// the main camera, then the UI on top. Shared by the web and desktop
// backends; create it once the context is current.
class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int uiVertices = 0;
    int triangles = 0;  // world and UI
  };

  // Compiles the shaders, loads the models of `models` (a models.json
  // document) and takes the game's sprites; false if the GL side failed.
  bool Init(const nlohmann::json& models, SpriteSheet sprites);
  void LoadContent(const nlohmann::json& models, SpriteSheet sprites);
  // A lost context: every GPU object is deleted and nothing is drawn until
  // RestoreGpu, on the context the browser gave back, builds the shaders,
  // buffers and textures again (models, icons and glyphs are uploaded anew
  // from what the renderer keeps on the CPU). False if the GL side failed.
  void ReleaseGpu();
  bool RestoreGpu();
  // Draws `scene` into the default framebuffer of `width` x `height` pixels.
  void Render(Scene& scene, int width, int height);

  ModelLibrary& Models() { return models_; }
  Stats LastStats() const;

 private:
  bool BuildGpu();
  UiRenderer::SpriteLook Look(const std::string& name, bool allowModels);
  UiRenderer::SpriteLook FindLook(const std::string& name, bool allowModels);
  const SpriteAtlas::Slot* ModelIcon(const std::string& key, const std::vector<SpriteSheet::Piece>& pieces);

  ModelLibrary models_;
  SpriteSheet sheet_;
  std::set<std::string> warned_;
  // The UI's looks that cannot change until the content or the atlas does:
  // no sprite, a banner, an atlas slot (found before anything else once made).
  std::unordered_map<std::string, UiRenderer::SpriteLook> settledLooks_;
  FontAtlas font_;
  SpriteLibrary sprites_;
  SpriteAtlas atlas_;
  DrawList draws_;
  WorldRenderer world_;
  UiRenderer ui_;
  bool ready_ = false;
};
