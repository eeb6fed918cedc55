#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl.h"

// One RGBA texture holding every UI sprite and model icon, packed in rows.
// Model icons are drawn straight into their slot through the atlas's
// framebuffer.
class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;
  struct Slot {
    int x = 0, y = 0, w = 0, h = 0;
    bool bottomUp = false;  // rendered (GL rows), not uploaded (image rows)
    glm::vec2 uvTopLeft, uvBottomRight;
  };

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  void Init();
  // Deletes the texture and forgets every slot; Init starts an empty atlas
  // again, whose sprites are added back as they are drawn (a lost context).
  void Release();
  const Slot* Find(const std::string& name) const;
  // Copies an image (rows top first) into a new slot; nullptr when full.
  const Slot* Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba);
  // A new empty slot to render into; nullptr when full.
  const Slot* Reserve(const std::string& name, int w, int h);
  // Binds the atlas as the render target with the viewport on `slot`.
  void BeginRenderInto(const Slot& slot);
  GLuint Texture() const { return texture_; }

 private:
  Slot* Allocate(const std::string& name, int w, int h, bool bottomUp);

  GLuint texture_ = 0, framebuffer_ = 0, depth_ = 0;
  std::map<std::string, Slot> slots_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  bool fullWarned_ = false;
};
