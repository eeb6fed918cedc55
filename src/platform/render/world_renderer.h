#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gpu_model.h"
#include "platform/render/instance_arena.h"
#include "platform/render/shader_program.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_sheet.h"

class Camera;
class ModelLibrary;
struct DrawList;
struct Mesh;

// Draws the 3D scene as the main camera sees it: every MeshRenderer (models
// instanced, one draw per model; run-time meshes from their MeshFilter), the
// LineRenderers as camera-facing ribbons, and SpriteRenderers as billboards.
// One directional light, hemisphere ambient and the camera's linear fog.
class WorldRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
  };

  // Finds (or makes) the atlas slot of a sprite name; nullptr draws it plain.
  using SpriteResolver = std::function<const SpriteAtlas::Slot*(const std::string&)>;

  bool Init(ModelLibrary& models, SpriteAtlas& atlas, SpriteResolver sprites);
  // Deletes every GPU object (shaders, buffers, uploaded models and meshes);
  // Init makes them again and models upload anew as they are drawn.
  void ReleaseGpu();
  void Render(const DrawList& draws, int width, int height);
  // Draws models (with their offsets) into an atlas slot, framed to fit (pictures of models).
  void RenderIcon(const std::vector<SpriteSheet::Piece>& pieces, int slotWidth, int slotHeight);
  // Models uploaded again after the library changed.
  void ModelsChanged() { gpuModels_.clear(); }
  const Stats& LastStats() const { return stats_; }

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
  };
  static_assert(sizeof(Instance) == GpuModel::kInstanceBytes);
  struct Transparent {
    float distance;
    GpuModel* gpu;
    Instance instance;
  };
  // The opaque instances of one model (or run-time mesh) this frame and
  // their place in the arena; the list keeps its storage across frames.
  struct Batch {
    std::vector<Instance> instances;
    InstanceArena::Region region;
  };
  struct ModelEntry {
    std::unique_ptr<GpuModel> gpu;
    bool transparent = false;
    Batch batch;
  };
  struct MeshEntry {
    std::weak_ptr<Mesh> mesh;
    uint64_t version = 0;
    std::unique_ptr<GpuModel> gpu;
    Batch batch;
  };
  struct UsedBatch {
    GpuModel* gpu;
    Batch* batch;
  };
  struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint8_t color[4];
  };

  ModelEntry& ModelFor(const std::string& name);
  MeshEntry& MeshFor(const std::shared_ptr<Mesh>& mesh);
  void SetLitUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const Camera* camera);
  // The models to draw, opaque ones grouped by model and see-through ones
  // with their distance from the eye.
  void GatherMeshes(const DrawList& draws, const glm::vec3& eye);
  void DrawOpaque();
  // Gives every batch of the frame its room in the arena.
  void PlaceBatches();
  void DrawTransparent();
  void BuildLines(const DrawList& draws, const glm::vec3& eye);
  void BuildSprites(const DrawList& draws, const glm::mat4& view);
  void DrawFlat(const glm::mat4& viewProj, const glm::vec3& eye, const Camera* camera);

  ModelLibrary* models_ = nullptr;
  SpriteAtlas* atlas_ = nullptr;
  SpriteResolver sprites_;
  ShaderProgram lit_, flatShader_;
  GLuint flatVao_ = 0, flatVbo_ = 0;
  std::unordered_map<std::string, ModelEntry> gpuModels_;
  std::map<const Mesh*, MeshEntry> meshes_;
  // The batches with instances this frame, drawn in the order of their
  // models' addresses; kept across frames so that their buffers are reused.
  std::vector<UsedBatch> opaque_;
  InstanceArena arena_{sizeof(Instance)};
  std::vector<Transparent> transparent_;
  std::vector<FlatVertex> flat_;
  Stats stats_;
};
