#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/model_data.h"

// The sun and sky of the 3D scene.
struct LightSettings {
  glm::vec3 direction{-0.35f, -1.0f, 0.45f};  // towards which the light shines
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 skyAmbient{0.52f, 0.58f, 0.68f};
  glm::vec3 groundAmbient{0.32f, 0.28f, 0.22f};
};

// The models of content/models.json, built from simple solids. A model is a
// list of parts; a part is a solid (box, cylinder, cone, sphere, ring) with a
// size, position, rotation and colour, or another model placed like one.
// A broken entry is reported and drawn as the placeholder; the rest load.
class ModelLibrary {
 public:
  ModelLibrary();

  // Replaces the library with the models of `doc`; `source` names the file in
  // messages. Returns the problems found (also written to the log).
  std::vector<std::string> Load(const nlohmann::json& doc, const std::string& source = "models.json");

  bool Has(const std::string& name) const { return models_.count(name) > 0; }
  // The model, or nullptr.
  const ModelData* Find(const std::string& name) const;
  // The model, or the magenta placeholder; an unknown name is warned about once.
  const ModelData& Get(const std::string& name);
  const ModelData& Placeholder() const { return placeholder_; }
  std::vector<std::string> Names() const;
  const LightSettings& Lighting() const { return lighting_; }

  static bool ParseColor(const nlohmann::json& j, glm::vec4& out);

 private:
  bool Build(const std::string& name, std::vector<std::string>& errors, std::set<std::string>& building);
  bool AddPart(ModelData& out, const nlohmann::json& part, const glm::mat4& parent, const std::string& path,
               std::vector<std::string>& errors, std::set<std::string>& building);
  void LoadLighting(const nlohmann::json& j, const std::string& path, std::vector<std::string>& errors);

  nlohmann::json source_;
  std::string sourceName_;
  std::map<std::string, ModelData> models_;
  std::set<std::string> warned_;
  ModelData placeholder_;
  LightSettings lighting_;
};
