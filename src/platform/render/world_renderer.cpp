/*
 * Draws one frame of the 3D scene through two shaders: a lit one for models and meshes, a flat one
 * for lines and sprites. Render clears the screen, then GatherMeshes sorts every renderer into
 * opaque batches or a see-through list. Opaque batches go through the instance arena, one draw for
 * each, while see-through items are drawn singly from far to near. Lines and sprites take turns
 * filling the same vertex list, which DrawFlat uploads, draws and empties. Init has to succeed
 * before anything is drawn, and again after ReleaseGpu.
 */
#include "platform/render/world_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/model_library.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace {

// A vertex attribute holds at most four floats, so the instance matrix arrives as four columns in
// locations 3 to 6, with the tint after it. This order has to match the fields of Instance.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Models carry their own correct normals; objects are scaled (nearly)
  // uniformly, so the model matrix turns normals well enough and saves an
  // inverse per vertex.
  vNormal = mat3(model) * aNormal;
  vColor = aColor * iTint;
  vDistance = length(world.xyz - uEye);
  gl_Position = uViewProj * world;
}
)";

// Fog is linear in distance: with start 10 and end 30, a surface at distance 25 gives f = (30 -
// 25) / 20 = 0.25 and keeps a quarter of its own colour. The 0.001 floor prevents a division by
// zero when start equals end. uLightDir points away from the light, hence the minus sign, and is
// not normalised here, so it has to arrive with unit length.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uFog;       // start, end, enabled
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uLightDir), 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 lit = vColor.rgb * (ambient + uLightColor * sun);
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - vDistance) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    lit = mix(uFogColor, lit, f);
  }
  fragColor = vec4(lit, vColor.a);
}
)";

// Positions are already in world space, because BuildLines and BuildSprites compute the corners on
// the CPU; there is no model matrix.
const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
  vUV = aUV;
  vColor = aColor;
  vDistance = length(aPosition - uEye);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The texel multiplies the vertex colour, so geometry mapped to white texels keeps its plain
// colour. That lets untextured lines share this shader with sprites. Fog changes the colour but
// leaves alpha alone.
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform sampler2D uAtlas;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uAtlas, vUV);
  if (c.a < 0.01) discard;
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - vDistance) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

constexpr float kLineLift = 0.07f;

// Inside the white texels at the atlas origin.
const glm::vec2 kWhiteUV(0.001f, 0.001f);

// Clamps before converting, since a float outside the range of uint8_t has no defined conversion.
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Keeps pointers to the library and the atlas, so both must outlive their use here. Call
// ReleaseGpu before a second Init, because the new GL names overwrite the old ones.
bool WorldRenderer::Init(ModelLibrary& models, SpriteAtlas& atlas, SpriteResolver sprites) {
  models_ = &models;
  atlas_ = &atlas;
  sprites_ = std::move(sprites);
  // Shaders come first, so a failed build returns before any vertex array or buffer is created.
  if (!lit_.Build("lit", kLitVertex, kLitFragment) || !flatShader_.Build("flat", kFlatVertex, kFlatFragment))
    return false;
  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  glBindVertexArray(flatVao_);
  // glVertexAttribPointer records the buffer bound at that moment into the vertex array, so this
  // binding has to precede the attribute setup.
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  const GLsizei stride = sizeof(FlatVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);
  return true;
}

void WorldRenderer::ReleaseGpu() {
  lit_.Release();
  flatShader_.Release();
  if (flatVbo_) glDeleteBuffers(1, &flatVbo_);
  if (flatVao_) glDeleteVertexArrays(1, &flatVao_);
  flatVbo_ = flatVao_ = 0;
  // The batch list points into the two maps cleared next, so it goes before them.
  opaque_.clear();
  gpuModels_.clear();
  meshes_.clear();
  arena_.ReleaseGpu();
}

// Uploads a model on first use and keeps it until ModelsChanged or ReleaseGpu. The returned
// reference survives later insertions, since unordered_map never moves its elements; GatherMeshes
// relies on this when it stores batch pointers.
WorldRenderer::ModelEntry& WorldRenderer::ModelFor(const std::string& name) {
  auto it = gpuModels_.find(name);
  if (it != gpuModels_.end()) return it->second;
  ModelEntry entry{std::make_unique<GpuModel>(), false, {}};
  entry.gpu->Upload(models_->Get(name));
  const ModelData* data = models_->Find(name);
  entry.transparent = data && data->transparent;
  return gpuModels_[name] = std::move(entry);
}

WorldRenderer::MeshEntry& WorldRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  MeshEntry& entry = meshes_[mesh.get()];
  // The key is a bare address, which a new mesh might reuse after the old one died. The expired
  // check catches that case even if the version numbers happen to agree.
  if (entry.gpu && entry.version == mesh->version && !entry.mesh.expired()) return entry;
  // Flat faces: every triangle gets its own normal, the look of the models.
  ModelData data;
  const auto& v = mesh->vertices;
  const auto& t = mesh->triangles;
  // Written as i + 2 < size so that short lists don't underflow and leftover indices are ignored:
  // seven indices give two triangles.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    int a = t[i], b = t[i + 1], c = t[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= (int)v.size() || b >= (int)v.size() || c >= (int)v.size()) continue;
    glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    float len = glm::length(n);
    // A triangle without area has no direction to normalise; it gets an upward normal instead of
    // NaN.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    if (n.y < 0) n = -n;  // a surface seen from above; either winding lights the same
    // White vertices let the instance tint through unchanged.
    for (int k : {a, b, c}) data.vertices.push_back({v[k], n, {255, 255, 255, 255}});
  }
  if (!entry.gpu) entry.gpu = std::make_unique<GpuModel>();
  entry.gpu->Upload(data);
  entry.mesh = mesh;
  entry.version = mesh->version;
  return entry;
}

void WorldRenderer::SetLitUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const Camera* camera) {
  const LightSettings& light = models_->Lighting();
  // glUniform calls write to the program in use, so this comes first. The program also stays
  // current for the draws that follow.
  lit_.Use();
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(lit_.Uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(lit_.Uniform("uLightDir"), 1, glm::value_ptr(light.direction));
  glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(light.color));
  glUniform3fv(lit_.Uniform("uSky"), 1, glm::value_ptr(light.skyAmbient));
  glUniform3fv(lit_.Uniform("uGround"), 1, glm::value_ptr(light.groundAmbient));
  // Without a camera, as in RenderIcon, fog is off and the shader ignores the start and end
  // values.
  bool fog = camera && camera->fog;
  glUniform4f(lit_.Uniform("uFog"), camera ? camera->fogStart : 0, camera ? camera->fogEnd : 1, fog ? 1.0f : 0.0f, 0);
  glm::vec3 fogColor = camera ? glm::vec3(camera->fogColor) : glm::vec3(0);
  glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
}

void WorldRenderer::DrawOpaque() {
  std::sort(opaque_.begin(), opaque_.end(), [](const UsedBatch& a, const UsedBatch& b) { return a.gpu < b.gpu; });
  // All batches are placed before the first write, because placing may restart the arena and move
  // regions already handed out.
  PlaceBatches();
  for (const UsedBatch& used : opaque_)
    arena_.Write(used.batch->region, used.batch->instances.data(), used.batch->instances.size());
  arena_.Upload();
  for (const UsedBatch& used : opaque_) {
    std::vector<Instance>& list = used.batch->instances;
    int count = static_cast<int>(list.size());
    used.gpu->DrawFrom(arena_.Buffer(), arena_.ByteOffset(used.batch->region), count);
    ++stats_.drawCalls;
    stats_.triangles += used.gpu->VertexCount() / 3 * count;
    stats_.instances += count;
    // Must be emptied here: GatherMeshes takes an empty list as the sign that a batch is not yet
    // in opaque_.
    list.clear();
  }
  opaque_.clear();
}

void WorldRenderer::PlaceBatches() {
  InstanceRooms& rooms = arena_.Rooms();
  size_t room = 0;
  for (const UsedBatch& used : opaque_) {
    rooms.Place(used.batch->region, used.batch->instances.size());
    // Summed after Place, so it counts the room each batch holds now, which is then weighed
    // against the whole buffer.
    room += used.batch->region.room;
  }
  if (!rooms.Crowded(room)) return;
  // Rooms left behind by models that grew or went unused fill the buffer: pack afresh.
  rooms.Restart();
  for (const UsedBatch& used : opaque_) rooms.Place(used.batch->region, used.batch->instances.size());
}

void WorldRenderer::DrawTransparent() {
  std::vector<Transparent>& items = transparent_;
  if (items.empty()) return;
  // Blending needs whatever lies behind to be drawn already: distances 3, 9, 5 are drawn as 9, 5,
  // 3. Distance is measured to the object's origin, so order is settled per object and not per
  // triangle.
  std::sort(items.begin(), items.end(),
            [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
  // DrawFlat may have switched programs since the opaque pass. The uniforms set for this frame are
  // still stored in the program.
  lit_.Use();
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by opaque ones but don't hide each other.
  glDepthMask(GL_FALSE);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].gpu->Draw(&items[i].instance, 1);
    ++stats_.drawCalls;
    stats_.triangles += items[i].gpu->VertexCount() / 3;
  }
  // Depth writes must come back on, since glClear obeys this mask and the next frame could not
  // clear its depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats_.instances += static_cast<int>(items.size());
  items.clear();
}

void WorldRenderer::BuildLines(const DrawList& draws, const glm::vec3& eye) {
  for (LineRenderer* line : draws.lines) {
    if (line->points.size() < 2 || line->color.a <= 0) continue;
    uint8_t c[4] = {Byte(line->color.r), Byte(line->color.g), Byte(line->color.b), Byte(line->color.a)};
    // A little above its points, so a path traced along the tiles shows on
    // top of their surface instead of inside it.
    std::vector<glm::vec3> p = line->points;
    for (glm::vec3& q : p) q.y += kLineLift;
    float half = std::max(line->width, 0.01f) * 0.5f;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      glm::vec3 along = p[i + 1] - p[i];
      // Repeated points give no direction to normalise.
      if (glm::length(along) < 1e-6f) continue;
      // Widen across the segment as the camera sees it.
      glm::vec3 side = glm::cross(glm::normalize(along), glm::normalize(eye - (p[i] + p[i + 1]) * 0.5f));
      // A segment pointing straight at the eye has no sideways direction, so the x axis stands in.
      if (glm::length(side) < 1e-6f) side = glm::vec3(1, 0, 0);
      side = glm::normalize(side) * half;
      FlatVertex a{p[i] - side, kWhiteUV, {c[0], c[1], c[2], c[3]}}, b{p[i] + side, kWhiteUV, {c[0], c[1], c[2], c[3]}};
      FlatVertex d{p[i + 1] - side, kWhiteUV, {c[0], c[1], c[2], c[3]}},
          e{p[i + 1] + side, kWhiteUV, {c[0], c[1], c[2], c[3]}};
      flat_.insert(flat_.end(), {a, b, e, a, e, d});
      // A round-ish joint: a small square at each inner point hides the gaps.
      if (i + 2 < p.size()) {
        glm::vec3 up = glm::normalize(glm::cross(side, along)) * half;
        FlatVertex j0{p[i + 1] - side - up, kWhiteUV, {c[0], c[1], c[2], c[3]}};
        FlatVertex j1{p[i + 1] + side - up, kWhiteUV, {c[0], c[1], c[2], c[3]}};
        FlatVertex j2{p[i + 1] + side + up, kWhiteUV, {c[0], c[1], c[2], c[3]}};
        FlatVertex j3{p[i + 1] - side + up, kWhiteUV, {c[0], c[1], c[2], c[3]}};
        flat_.insert(flat_.end(), {j0, j1, j2, j0, j2, j3});
      }
    }
  }
}

void WorldRenderer::BuildSprites(const DrawList& draws, const glm::mat4& view) {
  // The rows of the view rotation are the camera's right and up axes in world space; glm indexes
  // columns first.
  glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
  for (SpriteRenderer* sprite : draws.sprites) {
    if (sprite->color.a <= 0) continue;
    const SpriteAtlas::Slot* slot = sprites_ ? sprites_(sprite->sprite) : nullptr;
    // Without a slot, a tiny patch around kWhiteUV makes the sprite a plain coloured rectangle.
    glm::vec2 uv0 = slot ? slot->uvTopLeft : glm::vec2(0.0005f), uv1 = slot ? slot->uvBottomRight : glm::vec2(0.0015f);
    glm::vec3 scale = sprite->transform().LossyScale();
    glm::vec3 centre = sprite->transform().Position();
    // Half extents: size 2 at scale 1.5 reaches 1.5 to each side. The object's own rotation is not
    // used.
    glm::vec3 r = right * (sprite->size.x * scale.x * 0.5f), u = up * (sprite->size.y * scale.y * 0.5f);
    uint8_t c[4] = {Byte(sprite->color.r), Byte(sprite->color.g), Byte(sprite->color.b), Byte(sprite->color.a)};
    FlatVertex tl{centre - r + u, uv0, {c[0], c[1], c[2], c[3]}},
        tr{centre + r + u, {uv1.x, uv0.y}, {c[0], c[1], c[2], c[3]}};
    FlatVertex bl{centre - r - u, {uv0.x, uv1.y}, {c[0], c[1], c[2], c[3]}},
        br{centre + r - u, uv1, {c[0], c[1], c[2], c[3]}};
    flat_.insert(flat_.end(), {bl, br, tr, bl, tr, tl});
  }
}

void WorldRenderer::DrawFlat(const glm::mat4& viewProj, const glm::vec3& eye, const Camera* camera) {
  if (flat_.empty()) return;
  flatShader_.Use();
  glUniformMatrix4fv(flatShader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(flatShader_.Uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform1i(flatShader_.Uniform("uAtlas"), 0);
  bool fog = camera && camera->fog;
  glUniform4f(flatShader_.Uniform("uFog"), camera ? camera->fogStart : 0, camera ? camera->fogEnd : 1,
              fog ? 1.0f : 0.0f, 0);
  glm::vec3 fogColor = camera ? glm::vec3(camera->fogColor) : glm::vec3(0);
  glUniform3fv(flatShader_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_->Texture());
  glBindVertexArray(flatVao_);
  // The vertex array doesn't restore this binding, and glBufferData needs it.
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, flat_.size() * sizeof(FlatVertex), flat_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat_.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(flat_.size() / 3);
  flat_.clear();
}

void WorldRenderer::Render(const DrawList& draws, int width, int height) {
  stats_ = {};
  Camera* camera = Camera::Main();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glm::vec4 bg = camera ? camera->backgroundColor : glm::vec4(0.1f, 0.12f, 0.16f, 1);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // With no main camera the screen is still cleared, to the default colour.
  if (!camera) return;

  glm::mat4 view = camera->ViewMatrix();
  glm::mat4 viewProj = camera->ProjectionMatrix() * view;
  glm::vec3 eye = camera->transform().Position();

  // Meshes whose objects are gone free their buffers.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.mesh.expired(); });
  GatherMeshes(draws, eye);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  SetLitUniforms(viewProj, eye, camera);
  DrawOpaque();

  // Lines, see-through models and sprites write no depth, so among them this drawing order alone
  // decides what ends up on top.
  flat_.clear();
  BuildLines(draws, eye);
  DrawFlat(viewProj, eye, camera);
  DrawTransparent();
  BuildSprites(draws, view);
  DrawFlat(viewProj, eye, camera);
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::GatherMeshes(const DrawList& draws, const glm::vec3& eye) {
  // Neighbours in the scene mostly show the same model: its entry is looked
  // up again only when the name changes.
  const std::string* lastName = nullptr;
  ModelEntry* lastModel = nullptr;
  for (const DrawList::MeshItem& item : draws.meshes) {
    MeshRenderer* r = item.renderer;
    if (r->color.a <= 0) continue;
    SceneObject* object = r->gameObject();
    GpuModel* gpu = nullptr;
    Batch* batch = nullptr;
    bool seeThrough = r->color.a < 0.999f;
    // A mesh in the filter takes precedence over the model name; if it has no triangles, nothing
    // is drawn.
    if (MeshFilter* filter = item.filter; filter && filter->mesh) {
      if (filter->mesh->triangles.empty()) continue;
      MeshEntry& mesh = MeshFor(filter->mesh);
      gpu = mesh.gpu.get();
      batch = &mesh.batch;
    } else {
      if (!lastName || r->model != *lastName) {
        lastModel = &ModelFor(r->model);
        lastName = &r->model;
      }
      ModelEntry& model = *lastModel;
      gpu = model.gpu.get();
      batch = &model.batch;
      seeThrough = seeThrough || model.transparent;
    }
    if (seeThrough) {
      Instance instance{object->transform.LocalToWorld(), r->color};
      // The fourth column of the matrix is the object's world position.
      glm::vec3 p(instance.model[3]);
      transparent_.push_back({glm::length(p - eye), gpu, instance});
    } else {
      // Only the first instance lists the batch, so three objects sharing a model make one entry
      // with three instances.
      if (batch->instances.empty()) opaque_.push_back({gpu, batch});
      batch->instances.push_back({object->transform.LocalToWorld(), r->color});
    }
  }
}

// Draws into whatever framebuffer and viewport are current and clears neither colour nor depth;
// the caller sets those up.
void WorldRenderer::RenderIcon(const std::vector<SpriteSheet::Piece>& pieces, int slotWidth, int slotHeight) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& piece : pieces) {
    const ModelData& data = models_->Get(piece.model);
    lo = glm::min(lo, data.boundsMin + piece.offset);
    hi = glm::max(hi, data.boundsMax + piece.offset);
  }
  // Seen from the front left and above, like the board camera sees it.
  glm::vec3 centre = (lo + hi) * 0.5f;
  glm::vec3 dir = glm::normalize(glm::vec3(-0.75f, 0.9f, -1.1f));
  glm::mat4 view = glm::lookAt(centre + dir * 10.0f, centre, glm::vec3(0, 1, 0));
  glm::vec3 vlo(1e9f), vhi(-1e9f);
  // Each bit of i picks one side of the box: i = 5 gives hi.x, lo.y, hi.z. All eight corners are
  // needed because the box is turned in view space.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    glm::vec3 v(view * glm::vec4(corner, 1));
    vlo = glm::min(vlo, v), vhi = glm::max(vhi, v);
  }
  glm::vec2 mid((vlo.x + vhi.x) * 0.5f, (vlo.y + vhi.y) * 0.5f);
  float aspect = static_cast<float>(slotWidth) / std::max(slotHeight, 1);
  // Takes the half height that fits both directions. Contents 4 wide and 2 high in a square slot
  // give max(1, 2) * 1.06 + 0.001 = 2.121. The last term keeps the projection valid when the
  // contents have no extent.
  float half = std::max((vhi.y - vlo.y) * 0.5f, (vhi.x - vlo.x) * 0.5f / aspect) * 1.06f + 1e-3f;
  // The eye sits 10 units from the centre, so anything more than 9.9 nearer or 30 farther along
  // the view is clipped.
  glm::mat4 proj = glm::ortho(mid.x - half * aspect, mid.x + half * aspect, mid.y - half, mid.y + half, 0.1f, 40.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  SetLitUniforms(proj * view, centre + dir * 10.0f, nullptr);
  for (const auto& piece : pieces) {
    Instance instance{glm::translate(glm::mat4(1), piece.offset), glm::vec4(1)};
    ModelFor(piece.model).gpu->Draw(&instance, 1);
  }
  glDisable(GL_DEPTH_TEST);
}
