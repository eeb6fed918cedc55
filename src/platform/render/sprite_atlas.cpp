/*
 * Packs images into one square GL texture and hands out the pixel position and texture coordinates
 * of each. Init must run first; then Add uploads pixels into a new slot, while Reserve leaves the
 * slot empty for BeginRenderInto to draw into. Both go through Allocate, which moves a pen along
 * rows and does not reuse space. Slots live in a std::map, so pointers to them stay valid until
 * Release clears it.
 */
#include "platform/render/sprite_atlas.h"

#include "platform/log.h"

SpriteAtlas::~SpriteAtlas() { Release(); }

void SpriteAtlas::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (texture_) glDeleteTextures(1, &texture_);
  // Zeroed names make a second Release harmless, as when the destructor follows an explicit call,
  // and let BeginRenderInto build its framebuffer again.
  framebuffer_ = depth_ = texture_ = 0;
  slots_.clear();
  penX_ = penY_ = rowHeight_ = 0;
  fullWarned_ = false;
}

void SpriteAtlas::Init() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Starting from transparent black keeps the gaps between slots invisible.
  std::vector<uint8_t> clear(kSize * kSize * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  // The texture has no mipmaps, and GL's default minifying filter would need them to sample it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A plain white texel at the origin for untextured quads.
  const uint8_t white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The pen starts to the right of the white texels so that the first sprite does not overwrite
  // them.
  penX_ = 4;
}

SpriteAtlas::Slot* SpriteAtlas::Allocate(const std::string& name, int w, int h, bool bottomUp) {
  // A one-texel gap keeps neighbours from bleeding under linear filtering.
  if (penX_ + w + 1 > kSize) penX_ = 0, penY_ += rowHeight_ + 1, rowHeight_ = 0;
  if (penY_ + h + 1 > kSize) {
    if (!fullWarned_) Log::Warning("Sprite atlas is full; \"" + name + "\" and later sprites are drawn plain");
    fullWarned_ = true;
    return nullptr;
  }
  Slot& s = slots_[name];
  // The slot starts one texel past the pen. With the pen at 4, a sprite 96 wide covers columns 5
  // to 100, the pen moves to 102 and the next sprite starts at 103.
  s.x = penX_ + 1, s.y = penY_ + 1, s.w = w, s.h = h, s.bottomUp = bottomUp;
  penX_ += w + 2;
  if (h + 1 > rowHeight_) rowHeight_ = h + 1;
  float inv = 1.0f / kSize;
  // Half a texel in, so filtering never reaches the neighbour.
  float x0 = (s.x + 0.5f) * inv, x1 = (s.x + w - 0.5f) * inv;
  float top = (s.y + 0.5f) * inv, bottom = (s.y + h - 0.5f) * inv;
  // Uploaded images have their top row at the lowest v, while GL rendering puts the top at the
  // highest, so the two ends trade places.
  if (bottomUp) std::swap(top, bottom);
  s.uvTopLeft = {x0, top};
  s.uvBottomRight = {x1, bottom};
  return &s;
}

const SpriteAtlas::Slot* SpriteAtlas::Find(const std::string& name) const {
  auto it = slots_.find(name);
  return it == slots_.end() ? nullptr : &it->second;
}

const SpriteAtlas::Slot* SpriteAtlas::Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
  Slot* s = Allocate(name, w, h, false);
  if (!s) return nullptr;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, s->x, s->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return s;
}

const SpriteAtlas::Slot* SpriteAtlas::Reserve(const std::string& name, int w, int h) {
  return Allocate(name, w, h, true);
}

void SpriteAtlas::BeginRenderInto(const Slot& slot) {
  // Built on first use, so an atlas that holds only uploaded images has no depth buffer. One
  // framebuffer serves all slots.
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kSize, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("Sprite atlas framebuffer is incomplete; model icons will be empty");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(slot.x, slot.y, slot.w, slot.h);
  // glClear ignores the viewport; without the scissor it would wipe the other sprites too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(slot.x, slot.y, slot.w, slot.h);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The atlas stays bound as the render target; the caller has to bind the screen again, as
  // UiRenderer::Render does.
  glDisable(GL_SCISSOR_TEST);
}
