/*
 * Draws the whole UI in one draw call. Render walks the canvas trees, and AddTree lays out
 * elements and sends their images and labels through the Add methods, which append triangles to
 * vertices_ in device pixels. Depth testing is off, so append order is paint order: what comes
 * later covers what came before. The `shape` attribute tells the fragment shader how to treat a
 * triangle, which is how sprites, text and rounded boxes share one buffer. scale_, origin_ and
 * dimmed_ are state that the Add methods read, so they must be set first.
 */
#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"
#include "platform/render/text_layout.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
void main() {
  vUV = aUV;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vShape.x picks the branch: 0 samples the atlas, 1 is text, 2 a rounded box. Text thresholds the
// font texture at 0.627, with a soft edge as wide as the value changes per pixel. For a box, vUV
// is the pixel offset from the centre, vShape.y the radius and vShape.zw the half size; d is the
// signed distance to the outline. With half size (50, 20) and radius 10, the point (50, 0) gives q
// = (10, -10), d = 0 and half coverage.
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  if (vShape.x < 0.5) {
    fragColor = vColor * texture(uAtlas, vUV);
  } else if (vShape.x < 1.5) {
    float d = texture(uFont, vUV).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.627 - w, 0.627 + w, d));
  } else {
    vec2 q = abs(vUV) - vShape.zw + vShape.y;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.y;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
  }
  if (fragColor.a < 0.002) discard;
}
)";

constexpr float kText = 1, kRounded = 2;
// In a 1024-texel atlas this is texel position 1.024, between the centres of the first two texels,
// so linear filtering blends only white ones.
const glm::vec2 kWhiteUV(0.001f, 0.001f);

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The largest rectangle of `aspect` centred in `q`, for icons that must not stretch.
void FitAspect(glm::vec2& min, glm::vec2& max, float aspect) {
  glm::vec2 size = max - min, centre = (min + max) * 0.5f;
  // A 200 x 100 area with aspect 1 becomes 100 x 100. The lower bound on the height avoids a
  // division by zero.
  if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
  else size.y = size.x / aspect;
  min = centre - size * 0.5f;
  max = centre + size * 0.5f;
}

}  // namespace

bool UiRenderer::Init(SpriteAtlas& atlas, FontAtlas& font, SpriteResolver sprites) {
  // Only the addresses are kept, so the atlas and the font must outlive their use here.
  atlas_ = &atlas;
  font_ = &font;
  sprites_ = std::move(sprites);
  if (!shader_.Build("ui", kUiVertex, kUiFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at the time, so this has to come before the
  // attribute setup.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized, so bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
  glBindVertexArray(0);

  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The new texture has no defined content yet; this forces a full upload before the first draw.
  font_->dirty = true;
  return true;
}

void UiRenderer::ReleaseGpu() {
  shader_.Release();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  // Cleared names let this run twice, and Init can create everything anew.
  vbo_ = vao_ = fontTexture_ = 0;
}

// Canvas units become pixels, shifted to the lower left corner of the safe area.
glm::vec2 UiRenderer::ToDevice(const glm::vec2& canvas) const { return origin_ + canvas * scale_; }

glm::vec4 UiRenderer::Shade(const glm::vec4& color, const glm::vec4& shape) const {
  if (!dimmed_) return color;
  // A button that cannot be pressed now: its face goes grey and darker, its
  // label fades, so it no longer looks like something to tap.
  if (shape.x == kText) return glm::vec4(glm::vec3(color), color.a * 0.5f);
  // Pure red has grey 0.299, so it turns into about (0.36, 0.15, 0.15); alpha is kept.
  float grey = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f));
  return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(grey), 0.7f) * 0.7f, color.a);
}

void UiRenderer::AddQuad(const Quad& q, const glm::vec4& tint, const glm::vec4& shape) {
  const glm::vec4 color = Shade(tint, shape);
  uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // uvMin belongs to the lower left corner and uvMax to the upper right, so callers pass the v of
  // the picture's bottom edge in uvMin. All vertices carry the same shape, which interpolation
  // therefore leaves unchanged.
  Vertex bl{q.min, q.uvMin, {c[0], c[1], c[2], c[3]}, shape};
  Vertex br{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, {c[0], c[1], c[2], c[3]}, shape};
  Vertex tr{q.max, q.uvMax, {c[0], c[1], c[2], c[3]}, shape};
  Vertex tl{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, {c[0], c[1], c[2], c[3]}, shape};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void UiRenderer::AddRadial(const Quad& q, float fill, const glm::vec4& tint, const glm::vec4& shape) {
  const glm::vec4 color = Shade(tint, shape);
  // A fan from the centre, clockwise from twelve o'clock, clipped to the rectangle.
  glm::vec2 centre = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
  // Maps a point to its uv linearly, so the picture, or a rounded box's centre offsets, stay in
  // place while the fan uncovers them. It divides by the size, which must not be zero.
  auto uvAt = [&](glm::vec2 p) { return q.uvMin + (p - q.min) / (q.max - q.min) * (q.uvMax - q.uvMin); };
  auto edge = [&](float angle) {
    // Sine for x and cosine for y put angle 0 at the top and make it grow clockwise.
    glm::vec2 d(std::sin(angle), std::cos(angle));
    // The nearer side ends the ray. With half size (50, 20) at 45 degrees, t is about min(70.7,
    // 28.3), which lands on (20, 20) from the centre. The huge value stands for a side the ray
    // runs parallel to.
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return centre + d * t;
  };
  uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // A full circle would take 48 steps; a quarter takes 12 of 7.5 degrees.
  const int steps = std::max(1, static_cast<int>(std::ceil(48 * fill)));
  const float sweep = 6.2831853f * fill;
  for (int i = 0; i < steps; ++i) {
    glm::vec2 a = edge(sweep * i / steps), b = edge(sweep * (i + 1) / steps);
    for (glm::vec2 p : {centre, a, b}) vertices_.push_back({p, uvAt(p), {c[0], c[1], c[2], c[3]}, shape});
  }
}

void UiRenderer::AddFilled(const Image& image, Quad q, const glm::vec4& color, const glm::vec4& shape) {
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (fill >= 1) return AddQuad(q, color, shape);
  if (image.fillMethod == FillMethod::Radial360) return AddRadial(q, fill, color, shape);
  int axis = image.fillMethod == FillMethod::Vertical ? 1 : 0;
  // Position and uv are cut by the same share, so the picture is cropped rather than squeezed. At
  // a quarter, a box from x = 0 to 200 with uv -100 to 100 ends at x = 50 and uv -50.
  q.max[axis] = q.min[axis] + (q.max[axis] - q.min[axis]) * fill;
  q.uvMax[axis] = q.uvMin[axis] + (q.uvMax[axis] - q.uvMin[axis]) * fill;
  AddQuad(q, color, shape);
}

void UiRenderer::AddRounded(const Image& image, const Quad& q, float radius, const glm::vec4& color) {
  glm::vec2 size = q.max - q.min;
  // uv carries the offset from the centre; the fragment shader cuts the corners.
  Quad r{q.min, q.max, -size * 0.5f, size * 0.5f};
  // The half size stays that of the whole box even when the fill cuts the quad, so the cut edge is
  // straight and the remaining corners stay round. The uv passed in `q` is not used.
  AddFilled(image, r, color, glm::vec4(kRounded, radius, size * 0.5f));
}

void UiRenderer::AddImage(const Image& image, const Rect& canvasRect, bool isButton) {
  if (image.color.a <= 0.001f) return;
  Quad q{ToDevice(canvasRect.min), ToDevice(canvasRect.max), kWhiteUV, kWhiteUV};
  glm::vec2 size = q.max - q.min;
  // An empty or inverted rectangle has nothing to draw and would break the divisions further on.
  if (size.x <= 0 || size.y <= 0) return;
  SpriteLook look = sprites_(image.sprite);
  glm::vec4 color = image.color;
  // `look` is a local copy, so changing it affects this image alone.
  if (look.kind == SpriteLook::Kind::Plain && isButton) {
    look.kind = SpriteLook::Kind::Rounded;
    look.corner = 0.24f;
    // A plain button left at the default white would hide its white label.
    if (color == glm::vec4(1)) color = buttonColor;
  }
  switch (look.kind) {
    case SpriteLook::Kind::Plain: return AddFilled(image, q, image.color, glm::vec4(0));
    case SpriteLook::Kind::Rounded: {
      float radius = std::min(size.x, size.y) * look.corner;
      // Only a full button gets the lip; a partly filled one is drawn as a bare face.
      if (isButton && image.fillAmount >= 1) {
        // A darker lip under the face makes it read as something to press.
        float lip = std::min(size.y * 0.09f, 24.0f * scale_);
        glm::vec4 under(glm::vec3(color) * 0.62f, color.a);
        AddRounded(image, {q.min - glm::vec2(0, lip), q.max - glm::vec2(0, lip), q.uvMin, q.uvMax}, radius, under);
      }
      return AddRounded(image, q, radius, color);
    }
    // A banner brings its own colours; the image's tint and fill amount are not passed on.
    case SpriteLook::Kind::Banner: return AddBanner(*look.banner, q, canvasRect);
    case SpriteLook::Kind::Atlas: {
      const SpriteAtlas::Slot* slot = look.slot;
      if (isButton && image.fillAmount >= 1) {
        // An icon on a button: a round button of the image's colour with the
        // icon on it in its own colours, so a dark tint never hides it.
        float radius = std::min(size.x, size.y) * 0.3f, lip = std::min(size.y * 0.08f, 24.0f * scale_);
        glm::vec4 under(glm::vec3(image.color) * 0.62f, image.color.a);
        AddRounded(image, {q.min - glm::vec2(0, lip), q.max - glm::vec2(0, lip), q.uvMin, q.uvMax}, radius, under);
        AddRounded(image, q, radius, image.color);
        // The margin is taken from the shorter side: a 100 x 100 button leaves 72 x 72 for the
        // icon.
        glm::vec2 inset = glm::vec2(std::min(size.x, size.y) * 0.14f);
        q.min += inset, q.max -= inset;
        FitAspect(q.min, q.max, static_cast<float>(slot->w) / slot->h);
        // Bottom v goes into uvMin and top v into uvMax, as AddQuad expects. The slot has already
        // allowed for rendered or uploaded row order.
        q.uvMin = {slot->uvTopLeft.x, slot->uvBottomRight.y};
        q.uvMax = {slot->uvBottomRight.x, slot->uvTopLeft.y};
        return AddQuad(q, glm::vec4(1, 1, 1, image.color.a), glm::vec4(0));
      }
      FitAspect(q.min, q.max, static_cast<float>(slot->w) / slot->h);
      q.uvMin = {slot->uvTopLeft.x, slot->uvBottomRight.y};
      q.uvMax = {slot->uvBottomRight.x, slot->uvTopLeft.y};
      return AddFilled(image, q, image.color, glm::vec4(0));
    }
  }
}

void UiRenderer::AddBanner(const SpriteSheet::Banner& banner, const Quad& q, const Rect& canvasRect) {
  // Supplies just the fill settings that AddRounded passes on; the colours come from the banner.
  Image face;
  glm::vec2 size = q.max - q.min;
  float radius = std::min(size.x, size.y) * 0.28f, lip = size.y * 0.07f;
  // Painted from back to front: the edge shifted down, the face, a faint white sheen, then the
  // text.
  AddRounded(face, {q.min - glm::vec2(0, lip), q.max - glm::vec2(0, lip), q.uvMin, q.uvMax}, radius, banner.edge);
  AddRounded(face, q, radius, banner.face);
  glm::vec2 inset = size * glm::vec2(0.06f, 0.14f);
  AddRounded(face, {q.min + inset, q.max - inset, q.uvMin, q.uvMax}, radius * 0.7f, glm::vec4(glm::vec3(1), 0.12f));
  int lines = 1;
  for (char c : banner.text) lines += c == '\n';
  // In canvas units, unlike `size`, because AddTextBlock does its own scaling. A banner 100 high
  // with two lines gets size 31.
  float fontSize = canvasRect.Size().y * 0.62f / lines;
  AddTextBlock(banner.text, fontSize, canvasRect, TextAlign::Center, banner.textColor);
}

void UiRenderer::AddTextBlock(const std::string& str, float fontSize, const Rect& canvasRect, TextAlign align,
                              const glm::vec4& color) {
  if (color.a <= 0.001f || str.empty()) return;
  // The quads are in canvas units and belong to the cache; nothing below lays out text again, so
  // the reference holds for both loops.
  const std::vector<TextLayout::Quad>& quads = texts_.Layout(*font_, str, fontSize, canvasRect, align);
  glm::vec4 shape(kText, 0, 0, 0);
  float luminance = glm::dot(glm::vec3(color), glm::vec3(0.299f, 0.587f, 0.114f));
  // Light text gets a soft drop shadow so it reads over the board.
  if (luminance > 0.6f) {
    // Right and down: size 40 at scale 2 moves the shadow by 4 pixels. All shadows go in before
    // the first glyph, so none darkens a neighbouring letter.
    glm::vec2 offset(fontSize * 0.05f * scale_, -fontSize * 0.05f * scale_);
    glm::vec4 shadow(0, 0, 0, color.a * 0.45f);
    for (const auto& g : quads)
      AddQuad({ToDevice(g.min) + offset, ToDevice(g.max) + offset, g.uvMin, g.uvMax}, shadow, shape);
  }
  for (const auto& g : quads) AddQuad({ToDevice(g.min), ToDevice(g.max), g.uvMin, g.uvMax}, color, shape);
}

void UiRenderer::AddText(const Text& text, const Rect& canvasRect) {
  AddTextBlock(text.text, text.fontSize, canvasRect, text.alignment, text.color);
}

void UiRenderer::UploadFont() {
  if (!font_->dirty) return;
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // Pixels are one byte each and rows follow one another without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                  font_->Pixels().data());
  font_->dirty = false;
}

void UiRenderer::AddTree(const SceneObject& element, const RectTransform::Frame* parentFrame, const Button* owner) {
  // Returning here skips the children as well.
  if (!element.ActiveSelf() || element.IsDestroyed()) return;
  RectTransform* rt = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  for (const auto& c : element.Components()) {
    // The first component of each kind counts; further ones are ignored.
    if (!rt) rt = ComponentAs<RectTransform>(c.get());
    if (!image) image = ComponentAs<Image>(c.get());
    if (!text) text = ComponentAs<Text>(c.get());
    if (!button) button = ComponentAs<Button>(c.get());
  }
  // Everything on a button (its face, label and badges) shows whether it can be pressed.
  if (button) owner = button;
  RectTransform::Frame frame;
  if (rt) {
    frame = rt->LayoutIn(parentFrame);
    // Children get a pointer to this local frame, which lives until their recursion has returned.
    // An element without a RectTransform draws nothing and passes its parent's frame on.
    parentFrame = &frame;
    bool showImage = image && image->enabled(), showText = text && text->enabled();
    if (showImage || showText) {
      Rect rect = frame.OnCanvas();
      // Set anew for every drawn element, since the previous one may have belonged to another
      // button. The nearest button above decides.
      dimmed_ = owner && !owner->interactable;
      if (showImage) AddImage(*image, rect, button != nullptr);
      if (showText) AddText(*text, rect);
    }
  }
  // Children follow their parent, so they are painted over it.
  for (SceneObject* child : element.transform.Children()) AddTree(*child, parentFrame, owner);
}

void UiRenderer::Render(const DrawList& draws, int width, int height) {
  // Read every frame and before any tree is walked, because ToDevice and the lip sizes depend on
  // them.
  scale_ = Screen::Scale();
  origin_ = {Screen::SafeArea().left, Screen::SafeArea().bottom};
  vertices_.clear();
  // Each canvas tree is laid out on the way down: an element's frame is
  // worked out once from its parent's, as RectTransform::Layout would climb to.
  for (Canvas* canvas : Canvas::InDrawOrder(draws.canvases)) {
    const SceneObject& root = *canvas->gameObject();
    const SceneObject* parent = root.transform.Parent();
    RectTransform* above = RectTransform::NearestAncestorRect(root);
    RectTransform::Frame aboveFrame;
    // A canvas may sit below other elements, so its layout starts from the nearest rectangle above
    // it, and a button further up still dims it.
    if (above) aboveFrame = above->Layout();
    AddTree(root, above ? &aboveFrame : nullptr, parent ? parent->GetComponentInParent<Button>() : nullptr);
  }
  dimmed_ = false;
  // Comes before the early return, so unused layouts age even in frames that draw nothing.
  texts_.EndFrame();
  lastVertices_ = static_cast<int>(vertices_.size());
  // Model icons may have been drawn into the atlas meanwhile: back to the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (vertices_.empty()) return;
  // Must follow the tree walk, so that glyph pixels added during layout are in the texture before
  // drawing.
  UploadFont();
  shader_.Use();
  // One unit is one pixel, with the origin at the lower left, matching ToDevice and the
  // rounded-box distances.
  glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  glUniformMatrix4fv(shader_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(shader_.Uniform("uAtlas"), 0);
  glUniform1i(shader_.Uniform("uFont"), 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_->Texture());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: half-transparent over opaque gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The buffer is replaced in full each time, so its size follows the vertex count.
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_BLEND);
}
