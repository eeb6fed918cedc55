/*
 * Owns the shared resources and runs the two passes of a frame: Render gathers the scene into the
 * draw list, then hands it to the world pass and the UI pass. Both passes call back into Look,
 * which turns a sprite name into a banner, an atlas slot or a plain shape and fills the atlas on
 * first use. Looks point into the atlas and the sheet, so the settled ones are dropped when either
 * is replaced.
 */
#include "platform/render/renderer.h"

#include "platform/log.h"
#include "platform/render/embedded_font.h"

namespace {
constexpr int kModelIconSize = 128;
}

bool Renderer::Init(const nlohmann::json& models, SpriteSheet sprites) {
  if (!font_.Init(kEmbeddedFont, kEmbeddedFontSize)) Log::Error("The embedded UI font could not be read");
  bool ok = BuildGpu();
  // Runs even when the GL side failed, so the models are still loaded and can be queried.
  LoadContent(models, std::move(sprites));
  ready_ = ok;
  return ok;
}

bool Renderer::BuildGpu() {
  atlas_.Init();
  bool ok = world_.Init(models_, atlas_, [this](const std::string& n) { return Look(n, false).slot; });
  // The UI is set up first and `ok` tested after, so a failed world pass does not skip it.
  return ui_.Init(atlas_, font_, [this](const std::string& n) { return Look(n, true); }) && ok;
}

void Renderer::ReleaseGpu() {
  ready_ = false;
  settledLooks_.clear();
  world_.ReleaseGpu();
  ui_.ReleaseGpu();
  atlas_.Release();
}

bool Renderer::RestoreGpu() {
  ReleaseGpu();  // whatever is left belongs to the lost context
  ready_ = BuildGpu();
  return ready_;
}

void Renderer::LoadContent(const nlohmann::json& models, SpriteSheet sprites) {
  static const nlohmann::json empty = nlohmann::json::object();
  // Anything but an object is treated as {}: Load reports the lack of models, and the theme lookup
  // below finds nothing.
  const nlohmann::json& doc = models.is_object() ? models : empty;
  models_.Load(doc);
  sprites_.SetIcons(sprites.icons);
  // FindLook takes icons from sprites_, so the sheet is kept without them.
  sprites.icons.clear();
  sheet_ = std::move(sprites);
  settledLooks_.clear();
  world_.ModelsChanged();
  if (doc.contains("theme") && doc["theme"].contains("button"))
    ModelLibrary::ParseColor(doc["theme"]["button"], ui_.buttonColor);
}

const SpriteAtlas::Slot* Renderer::ModelIcon(const std::string& key, const std::vector<SpriteSheet::Piece>& pieces) {
  const SpriteAtlas::Slot* slot = atlas_.Reserve(key, kModelIconSize, kModelIconSize);
  if (!slot) return nullptr;
  atlas_.BeginRenderInto(*slot);
  world_.RenderIcon(pieces, slot->w, slot->h);
  return slot;
}

UiRenderer::SpriteLook Renderer::Look(const std::string& raw, bool allowModels) {
  using Kind = UiRenderer::SpriteLook::Kind;
  // Not cached: without models an icon yet to be drawn comes back plain, and storing that would
  // hide it from the UI.
  if (!allowModels) return FindLook(raw, false);
  auto it = settledLooks_.find(raw);
  if (it != settledLooks_.end()) return it->second;
  UiRenderer::SpriteLook look = FindLook(raw, true);
  // A plain look for a name that does resolve means no image or atlas slot was to be had, so it is
  // tried again next time.
  bool settled = look.kind == Kind::Banner || look.kind == Kind::Atlas ||
                 (look.kind == Kind::Plain && sheet_.Resolve(raw).empty());
  if (settled) settledLooks_.emplace(raw, look);
  return look;
}

UiRenderer::SpriteLook Renderer::FindLook(const std::string& raw, bool allowModels) {
  using Kind = UiRenderer::SpriteLook::Kind;
  UiRenderer::SpriteLook look;
  std::string name = sheet_.Resolve(raw);
  if (name.empty()) return look;
  if (const SpriteSheet::Banner* banner = sheet_.FindBanner(name)) return {Kind::Banner, nullptr, 0, banner};
  std::string key = SpriteLibrary::Normalize(name);
  // Comes before the model case, so an icon the UI has drawn also serves the world pass.
  if (const SpriteAtlas::Slot* slot = atlas_.Find(key)) return {Kind::Atlas, slot, 0, nullptr};
  SpriteLibrary::Kind kind = sprites_.Classify(name);
  if (kind == SpriteLibrary::Kind::Rounded) return {Kind::Rounded, nullptr, SpriteLibrary::CornerShare(name), nullptr};
  // Drawing a model icon switches the render target, which only the UI pass allows.
  const std::vector<SpriteSheet::Piece>* pieces = sheet_.Pieces(name);
  std::vector<SpriteSheet::Piece> single;
  // Drops the six characters of "model:", so "model:Turret0" becomes one piece, "Turret0".
  // `single` is declared outside the branch because `pieces` points at it.
  if (kind == SpriteLibrary::Kind::Model) pieces = &(single = {{name.substr(6)}});
  if (pieces) {
    const SpriteAtlas::Slot* slot = allowModels ? ModelIcon(key, *pieces) : nullptr;
    return slot ? UiRenderer::SpriteLook{Kind::Atlas, slot, 0, nullptr} : look;
  }
  if (kind == SpriteLibrary::Kind::Icon) {
    const SpriteLibrary::Image* image = sprites_.Icon(name);
    if (const SpriteAtlas::Slot* slot = image ? atlas_.Add(key, image->width, image->height, image->rgba) : nullptr)
      return {Kind::Atlas, slot, 0, nullptr};
    return look;
  }
  if (warned_.insert(raw).second) Log::Warning("No sprite named \"" + raw + "\"; drawing a rounded rectangle");
  return {Kind::Rounded, nullptr, 0.2f, nullptr};
}

void Renderer::Render(Scene& scene, int width, int height) {
  if (!ready_) return;
  draws_.Gather(scene);
  world_.Render(draws_, width, height);
  ui_.Render(draws_, width, height);
}

Renderer::Stats Renderer::LastStats() const {
  const WorldRenderer::Stats& world = world_.LastStats();
  int ui = ui_.LastVertexCount();
  // The UI counts as one draw call, and its vertices as separate triangles: 600 of them add 200.
  return {world.drawCalls + 1, world.instances, ui, world.triangles + ui / 3};
}
