/*
 * Turns a JSON document into flat triangle lists, one per model. Load walks the entries and calls
 * Build, Build calls AddPart for each part, and AddPart either emits a solid through ShapeBuilder
 * or calls Build again for a model it includes, so models may be listed in any order. Problems are
 * collected as messages with the path of the faulty entry, and a model is stored only when all its
 * parts succeed. The document is held in source_ just for the length of Load.
 */
#include "platform/render/model_library.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log.h"
#include "platform/render/shape_builder.h"
#include "platform/transform.h"

using nlohmann::json;

namespace {

// A lone number fills all three axes, so 2 reads as (2, 2, 2). On failure `out` may already hold
// the first components, so callers must drop it.
bool ReadVec3(const json& j, glm::vec3& out) {
  if (j.is_number()) {
    out = glm::vec3(j.get<float>());
    return true;
  }
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ModelLibrary::ModelLibrary() {
  // Built here and not in Load, so Get has something to return before any document is loaded.
  ShapeBuilder(placeholder_, glm::scale(glm::mat4(1), glm::vec3(0.8f)), glm::vec4(1, 0, 1, 1)).Box();
  placeholder_.UpdateBounds();
}

// Writes `out` only on success, so a caller's default survives a bad value. Alpha stays 1 when the
// text or array leaves it out.
bool ModelLibrary::ParseColor(const json& j, glm::vec4& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '#') return false;
    s = s.substr(1);
    // Short form: each digit is doubled, so "f80" becomes "ff8800".
    if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
    if (s.size() != 6 && s.size() != 8) return false;
    glm::vec4 c(1);
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two hex digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
      c[i] = (hi * 16 + lo) / 255.0f;
    }
    out = c;
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    glm::vec4 c(1);
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      c[i] = j[i].get<float>();
    }
    out = c;
    return true;
  }
  return false;
}

std::vector<std::string> ModelLibrary::Load(const json& doc, const std::string& source) {
  std::vector<std::string> errors;
  models_.clear();
  // A new document starts with a clean slate, so names it lacks are warned about again.
  warned_.clear();
  lighting_ = LightSettings{};
  source_ = doc;
  sourceName_ = source;
  if (!doc.is_object() || !doc.contains("models") || !doc["models"].is_object()) {
    errors.push_back(source + ": /models: expected an object of models");
  } else {
    if (doc.contains("lighting")) LoadLighting(doc["lighting"], "/lighting", errors);
    for (const auto& [name, entry] : doc["models"].items()) {
      std::set<std::string> building;
      // A model may already be there because an earlier one included it.
      if (!models_.count(name)) Build(name, errors, building);
    }
  }
  for (const auto& e : errors) Log::Error(e);
  source_ = json();
  return errors;
}

void ModelLibrary::LoadLighting(const json& j, const std::string& path, std::vector<std::string>& errors) {
  auto colour = [&](const char* key, glm::vec3& out) {
    if (!j.contains(key)) return;
    glm::vec4 c;
    if (ParseColor(j[key], c)) out = glm::vec3(c);
    else errors.push_back(sourceName_ + ": " + path + "/" + key + ": expected a colour like \"#rrggbb\"");
  };
  if (j.contains("direction")) {
    glm::vec3 d;
    // The length test keeps a zero vector away from normalize, which would divide by zero. On an
    // error the default direction stays.
    if (ReadVec3(j["direction"], d) && glm::length(d) > 0) lighting_.direction = glm::normalize(d);
    else errors.push_back(sourceName_ + ": " + path + "/direction: expected a non-zero [x, y, z]");
  }
  colour("color", lighting_.color);
  colour("sky", lighting_.skyAmbient);
  colour("ground", lighting_.groundAmbient);
}

// An entry is either a bare list of parts or an object with the list under "parts". `building`
// holds the names on the current chain of includes, not all models built so far, so two parts may
// include the same model.
bool ModelLibrary::Build(const std::string& name, std::vector<std::string>& errors, std::set<std::string>& building) {
  const json& entry = source_["models"][name];
  std::string path = "/models/" + name;
  const json* parts = &entry;
  if (entry.is_object()) {
    if (!entry.contains("parts")) {
      errors.push_back(sourceName_ + ": " + path + ": a model needs \"parts\"");
      return false;
    }
    parts = &entry["parts"];
    path += "/parts";
  }
  if (!parts->is_array() || parts->empty()) {
    errors.push_back(sourceName_ + ": " + path + ": expected a non-empty list of parts");
    return false;
  }
  building.insert(name);
  ModelData model;
  bool ok = true;
  for (size_t i = 0; i < parts->size(); ++i)
    ok = AddPart(model, (*parts)[i], glm::mat4(1), path + "/" + std::to_string(i), errors, building) && ok;
  building.erase(name);
  if (!ok) return false;
  model.UpdateBounds();
  models_[name] = std::move(model);
  return true;
}

bool ModelLibrary::AddPart(ModelData& out, const json& part, const glm::mat4& parent, const std::string& path,
                           std::vector<std::string>& errors, std::set<std::string>& building) {
  auto fail = [&](const std::string& what) {
    errors.push_back(sourceName_ + ": " + path + what);
    return false;
  };
  if (!part.is_object()) return fail(": expected a part object");
  // A part that names a "model" needs no "shape".
  std::string shape = part.value("shape", part.contains("model") ? "model" : "");
  glm::vec3 size(1), at(0), rot(0);
  if (part.contains("size") && !ReadVec3(part["size"], size)) return fail("/size: expected a number or [x, y, z]");
  if (part.contains("at") && !ReadVec3(part["at"], at)) return fail("/at: expected [x, y, z]");
  if (part.contains("rot") && !ReadVec3(part["rot"], rot)) return fail("/rot: expected [x, y, z] in degrees");
  // Size is multiplied in last, further down, so it acts first on a vertex: scale, then rotate,
  // then move. `at` is therefore not scaled by the part's own size.
  glm::mat4 placed = glm::translate(parent, at) * glm::mat4_cast(Transform::Euler(rot));

  if (shape == "model") {
    if (!part.contains("model") || !part["model"].is_string()) return fail("/model: expected a model name");
    std::string other = part["model"].get<std::string>();
    // If A includes B and B includes A, `building` holds both when A comes up again; without this
    // test the two would recurse without end.
    if (building.count(other)) return fail("/model: \"" + other + "\" includes itself");
    if (!models_.count(other)) {
      // Tested before Build so that a misspelt name gets a message of its own.
      if (!source_["models"].contains(other)) return fail("/model: no model named \"" + other + "\"");
      if (!Build(other, errors, building)) return fail("/model: \"" + other + "\" is broken");
    }
    glm::mat4 m = glm::scale(placed, size);
    glm::vec4 tint(1);
    if (part.contains("color") && !ParseColor(part["color"], tint)) return fail("/color: expected \"#rrggbb\"");
    // The loop works on copies: the included model's triangles are baked into `out`, and the
    // library's own entry stays as it is.
    for (ModelVertex v : models_.at(other).vertices) {
      v.position = glm::vec3(m * glm::vec4(v.position, 1));
      // The inverse transpose keeps normals at right angles to their faces when size differs per
      // axis.
      v.normal = glm::normalize(glm::mat3(glm::transpose(glm::inverse(m))) * v.normal);
      // Adding 0.5 before the cast rounds to the nearest value: 201 * 0.5 + 0.5 = 101.
      for (int c = 0; c < 4; ++c) v.color[c] = static_cast<uint8_t>(v.color[c] * tint[c] + 0.5f);
      out.vertices.push_back(v);
    }
    if (models_.at(other).transparent || tint.a < 0.999f) out.transparent = true;
    return true;
  }

  glm::vec4 color(1);
  if (part.contains("color") && !ParseColor(part["color"], color))
    return fail("/color: expected a colour like \"#rrggbb\" or [r, g, b, a]");
  int segments = part.value("segments", shape == "sphere" ? 10 : 12);
  // A cone is a cylinder whose top defaults to 0, so both share one call and a cone given a "top"
  // ends blunt.
  float top = part.value("top", shape == "cone" ? 0.0f : 1.0f);
  ShapeBuilder b(out, glm::scale(placed, size), color);
  if (shape == "box") b.Box(top);
  else if (shape == "cylinder" || shape == "cone") b.Cylinder(segments, top);
  else if (shape == "sphere") b.Sphere(segments);
  else if (shape == "ring") b.Ring(segments, part.value("inner", 0.8f));
  else return fail("/shape: unknown shape \"" + shape + "\" (box, cylinder, cone, sphere, ring, model)");
  return true;
}

const ModelData* ModelLibrary::Find(const std::string& name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

const ModelData& ModelLibrary::Get(const std::string& name) {
  if (const ModelData* m = Find(name)) return *m;
  // insert reports true just the first time a name goes in, which limits the warning to one per
  // name and load.
  if (warned_.insert(name).second) Log::Warning("No model named \"" + name + "\"; drawing the placeholder");
  return placeholder_;
}

std::vector<std::string> ModelLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, m] : models_) out.push_back(name);
  return out;
}
