#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rect_transform.h"
#include "platform/render/gl.h"
#include "platform/render/shader_program.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text_layout_cache.h"

class FontAtlas;
class Image;
class Button;
class SceneObject;
struct DrawList;
class Text;
enum class TextAlign;

// Draws the screen-space UI: every active Canvas tree in draw order, its
// Images (colour, sprite, fill amount) and Texts, laid out on the canvas of
// Screen and mapped to device pixels inside the safe area.
class UiRenderer {
 public:
  // How a sprite name is drawn.
  struct SpriteLook {
    enum class Kind { Plain, Rounded, Atlas, Banner } kind = Kind::Plain;
    const SpriteAtlas::Slot* slot = nullptr;      // Atlas
    float corner = 0.2f;                          // Rounded: radius as a share of the shorter side
    const SpriteSheet::Banner* banner = nullptr;  // Banner
  };
  using SpriteResolver = std::function<SpriteLook(const std::string&)>;

  bool Init(SpriteAtlas& atlas, FontAtlas& font, SpriteResolver sprites);
  // Deletes the shader, buffers and font texture; Init makes them again and
  // uploads the glyphs baked so far.
  void ReleaseGpu();
  void Render(const DrawList& draws, int width, int height);
  int LastVertexCount() const { return lastVertices_; }
  // What a plain button left at the default white is drawn in.
  glm::vec4 buttonColor{0.2f, 0.42f, 0.68f, 1};

 private:
  struct Vertex {
    glm::vec2 position;  // device pixels, GL orientation
    glm::vec2 uv;        // atlas, or the pixel offset from the centre for rounded shapes
    uint8_t color[4];
    glm::vec4 shape;  // mode, corner radius, half width, half height
  };
  struct Quad {
    glm::vec2 min, max, uvMin, uvMax;  // uvMin at min (bottom-left)
  };

  // Draws `element` and its active descendants, bottom first. `parentFrame`:
  // the frame of the nearest ancestor with a RectTransform (nullptr: none);
  // `owner`: the nearest button above.
  void AddTree(const SceneObject& element, const RectTransform::Frame* parentFrame, const Button* owner);
  // Buttons without a sprite are drawn as raised rounded buttons.
  void AddImage(const Image& image, const Rect& canvasRect, bool isButton);
  void AddRounded(const Image& image, const Quad& q, float radius, const glm::vec4& color);
  void AddBanner(const SpriteSheet::Banner& banner, const Quad& q, const Rect& canvasRect);
  void AddTextBlock(const std::string& text, float fontSize, const Rect& canvasRect, TextAlign align,
                    const glm::vec4& color);
  void AddText(const Text& text, const Rect& canvasRect);
  void AddQuad(const Quad& q, const glm::vec4& tint, const glm::vec4& shape);
  // The colour actually drawn: `color` as it looks on the current element.
  glm::vec4 Shade(const glm::vec4& color, const glm::vec4& shape) const;
  void AddFilled(const Image& image, Quad q, const glm::vec4& color, const glm::vec4& shape);
  void AddRadial(const Quad& q, float fill, const glm::vec4& tint, const glm::vec4& shape);
  glm::vec2 ToDevice(const glm::vec2& canvas) const;
  void UploadFont();

  SpriteAtlas* atlas_ = nullptr;
  FontAtlas* font_ = nullptr;
  SpriteResolver sprites_;
  ShaderProgram shader_;
  GLuint vao_ = 0, vbo_ = 0, fontTexture_ = 0;
  std::vector<Vertex> vertices_;
  TextLayoutCache texts_;
  float scale_ = 1;
  glm::vec2 origin_{0};
  int lastVertices_ = 0;
  bool dimmed_ = false;  // the element being drawn sits on a button that is not interactable
};
