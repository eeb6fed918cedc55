#include "platform/render/renderer.h"

#include "platform/log.h"
#include "platform/render/embedded_font.h"

namespace {
constexpr int kModelIconSize = 128;
}

bool Renderer::Init(const nlohmann::json& models) {
  if (!font_.Init(kEmbeddedFont, kEmbeddedFontSize)) Log::Error("The embedded UI font could not be read");
  atlas_.Init();
  bool ok = world_.Init(models_, atlas_, [this](const std::string& n) { return ResolveSprite(n, false); });
  ok = ui_.Init(atlas_, font_, [this](const std::string& n) { return ResolveSprite(n, true); }) && ok;
  LoadModels(models);
  ready_ = ok;
  return ok;
}

void Renderer::LoadModels(const nlohmann::json& models) {
  models_.Load(models);
  world_.ModelsChanged();
}

const SpriteAtlas::Slot* Renderer::ResolveSprite(const std::string& raw, bool allowModels) {
  std::string name = SpriteLibrary::Normalize(raw);
  if (const SpriteAtlas::Slot* slot = atlas_.Find(name)) return slot;
  switch (SpriteLibrary::Classify(name)) {
    case SpriteLibrary::Kind::Icon: {
      const SpriteLibrary::Image* image = sprites_.Icon(name);
      return image ? atlas_.Add(name, image->width, image->height, image->rgba) : nullptr;
    }
    case SpriteLibrary::Kind::Model: {
      // Drawing into the atlas switches the render target, which only the UI pass allows.
      if (!allowModels) return nullptr;
      const SpriteAtlas::Slot* slot = atlas_.Reserve(name, kModelIconSize, kModelIconSize);
      if (!slot) return nullptr;
      atlas_.BeginRenderInto(*slot);
      world_.RenderIcon(name.substr(6), slot->w, slot->h);
      return slot;
    }
    default:
      return nullptr;
  }
}

void Renderer::Render(Scene& scene, int width, int height) {
  if (!ready_) return;
  world_.Render(scene, width, height);
  ui_.Render(scene, width, height);
}

Renderer::Stats Renderer::LastStats() const {
  return {world_.LastStats().drawCalls + 1, world_.LastStats().instances, ui_.LastVertexCount()};
}
