#include "app/field_json.h"

#include <sstream>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {
using nlohmann::json;

json Vec(const float* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

class JsonReader : public FieldVisitor {
 public:
  json out = json::object();
  void Field(const char* n, bool& v) override { out[n] = v; }
  void Field(const char* n, int& v) override { out[n] = v; }
  void Field(const char* n, float& v) override { out[n] = v; }
  void Field(const char* n, std::string& v) override { out[n] = v; }
  void Field(const char* n, glm::vec2& v) override { out[n] = Vec(&v.x, 2); }
  void Field(const char* n, glm::vec3& v) override { out[n] = Vec(&v.x, 3); }
  void Field(const char* n, glm::vec4& v) override { out[n] = Vec(&v.x, 4); }
  void Field(const char* n, std::vector<int>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<float>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<bool>& v) override {
    json a = json::array();
    for (bool b : v) a.push_back(b);
    out[n] = a;
  }
  void Field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<glm::vec3>& v) override {
    json a = json::array();
    for (glm::vec3& p : v) a.push_back(Vec(&p.x, 3));
    out[n] = a;
  }
  void Reference(const char* n, const std::string& target) override { out[n] = target; }
  // An authored reference reads as its target's name; a list as the names joined by commas.
  void Reference(const char* n, RefSlot& slot) override {
    std::string names;
    for (SceneObject* o : slot.Objects()) names += (names.empty() ? "" : ",") + (o ? o->name : std::string());
    out[n] = names;
  }
};

// Parses a command value into the field's type; anything unparsable is an error.
class JsonWriter : public FieldVisitor {
 public:
  JsonWriter(std::string field, const json& value, Scene& scene)
      : field_(std::move(field)), value_(value), scene_(scene) {}
  bool found = false;
  std::string error;

  void Field(const char* n, bool& v) override { Assign(n, v); }
  void Field(const char* n, int& v) override { Assign(n, v); }
  void Field(const char* n, float& v) override { Assign(n, v); }
  void Field(const char* n, std::string& v) override {
    if (!Match(n)) return;
    v = value_.is_string() ? value_.get<std::string>() : value_.dump();
  }
  void Field(const char* n, glm::vec2& v) override { AssignVec(n, &v.x, 2); }
  void Field(const char* n, glm::vec3& v) override { AssignVec(n, &v.x, 3); }
  void Field(const char* n, glm::vec4& v) override { AssignVec(n, &v.x, 4); }
  void Field(const char* n, std::vector<int>& v) override { Assign(n, v); }
  void Field(const char* n, std::vector<float>& v) override { Assign(n, v); }
  void Field(const char* n, std::vector<std::string>& v) override { Assign(n, v); }
  // A reference takes an object's name (or path); a list the names joined by commas; "" empties it.
  void Reference(const char* n, RefSlot& slot) override {
    if (!Match(n)) return;
    if (!value_.is_string()) {
      error = std::string("field ") + n + " takes an object name";
      return;
    }
    std::vector<std::string> names;
    std::stringstream list(value_.get<std::string>());
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    if (!slot.IsList() && names.size() > 1) {
      error = std::string("field ") + n + " holds one object";
      return;
    }
    slot.Clear();
    for (const std::string& name : names) {
      if (name.empty()) continue;
      SceneObject* o = scene_.Find(name);
      if (!o || !slot.Add(o)) error = std::string("field ") + n + " cannot hold " + name + ": needs a " + slot.TargetType();
    }
  }

 private:
  bool Match(const char* n) {
    if (found || field_ != n) return false;
    found = true;
    return true;
  }
  template <class T>
  void Assign(const char* n, T& v) {
    if (!Match(n)) return;
    try {
      if constexpr (std::is_same_v<T, bool>) {
        v = value_.is_boolean() ? value_.get<bool>() : value_.get<double>() != 0;
      } else if constexpr (std::is_same_v<T, int>) {
        if (!value_.is_number_integer()) throw std::runtime_error("an integer");
        v = value_.get<int>();
      } else {
        v = value_.get<T>();
      }
    } catch (const std::exception&) {
      error = std::string("field ") + n + " cannot take " + value_.dump();
    }
  }
  void AssignVec(const char* n, float* v, int count) {
    if (!Match(n)) return;
    if (!value_.is_array() || static_cast<int>(value_.size()) != count || !value_[0].is_number()) {
      error = std::string("field ") + n + " needs an array of " + std::to_string(count) + " numbers";
      return;
    }
    for (int i = 0; i < count; ++i) v[i] = value_[i].get<float>();
  }
  std::string field_;
  const json& value_;
  Scene& scene_;
};

json ParseValue(const std::string& text) {
  json parsed = json::parse(text, nullptr, false);
  return parsed.is_discarded() ? json(text) : parsed;
}
}  // namespace

json FieldJson::Read(Component& component) {
  JsonReader reader;
  component.VisitFields(reader);
  return reader.out;
}

json FieldJson::ReadObject(SceneObject& object) {
  glm::vec3 p = object.transform.Position();
  json out = {{"name", object.name}, {"active", object.ActiveInHierarchy()}, {"position", Vec(&p.x, 3)}};
  for (const auto& c : object.Components()) {
    json fields = Read(*c);
    std::string type = c->TypeName();
    if (out.contains(type)) continue;  // the first component of a type speaks for it
    out[type] = fields;
  }
  return out;
}

std::string FieldJson::Write(SceneObject& object, const std::string& field, const std::string& value) {
  std::string type, name = field;
  if (size_t dot = field.find('.'); dot != std::string::npos) {
    type = field.substr(0, dot);
    name = field.substr(dot + 1);
  }
  json parsed = ParseValue(value);
  for (const auto& c : object.Components()) {
    if (!type.empty() && type != c->TypeName()) continue;
    JsonWriter writer(name, parsed, object.GetScene());
    c->VisitFields(writer);
    if (writer.found) return writer.error;
  }
  return "object " + object.name + " has no field " + field;
}
