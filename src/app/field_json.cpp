/*
 * Converts component fields to JSON and back by visiting them. Reading lets a JsonReader collect
 * the fields a component reports; writing sends a JsonWriter through the components in order until
 * one has a field of the wanted name. Both directions number repeated component types alike, so a
 * key printed by ReadObject can be used to address a field in Write.
 */
#include "app/field_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {
using nlohmann::json;

// Reads n floats in a row from v, so callers pass the address of a vector's first member and its
// exact length.
json Vec(const float* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(FieldJson::Number(v[i]));
  return a;
}

json Floats(const std::vector<float>& v) {
  json a = json::array();
  for (float f : v) a.push_back(FieldJson::Number(f));
  return a;
}

// A board grid as rows of cells; flags print as 0 / 1 to keep a
// 100 x 100 grid short.
json BoolGrid(const std::vector<std::vector<bool>>& grid) {
  json rows = json::array();
  for (const std::vector<bool>& row : grid) {
    json cells = json::array();
    for (bool b : row) cells.push_back(b ? 1 : 0);
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Stores what it visits under the field's name, so a name reported twice keeps its last value.
// Floats go through FieldJson::Number to print short.
class JsonReader : public FieldVisitor {
 public:
  json out = json::object();
  void Field(const char* n, bool& v) override { out[n] = v; }
  void Field(const char* n, int& v) override { out[n] = v; }
  void Field(const char* n, float& v) override { out[n] = FieldJson::Number(v); }
  void Field(const char* n, std::string& v) override { out[n] = v; }
  void Field(const char* n, glm::vec2& v) override { out[n] = Vec(&v.x, 2); }
  void Field(const char* n, glm::vec3& v) override { out[n] = Vec(&v.x, 3); }
  void Field(const char* n, glm::vec4& v) override { out[n] = Vec(&v.x, 4); }
  void Field(const char* n, std::vector<int>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<float>& v) override { out[n] = Floats(v); }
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
  void Field(const char* n, std::vector<std::vector<bool>>& v) override { out[n] = BoolGrid(v); }
  void Field(const char* n, std::vector<std::vector<int>>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<std::vector<std::vector<int>>>& v) override { out[n] = v; }
  void Reference(const char* n, const std::string& target) override { out[n] = target; }
  // An authored reference reads as its target's name; a list as the names joined by commas.
  void Reference(const char* n, RefSlot& slot) override {
    // An empty slot reads as "", the same text that clears it when written back.
    std::string names;
    for (SceneObject* o : slot.Objects()) names += (names.empty() ? "" : ",") + (o ? o->name : std::string());
    out[n] = names;
  }
};

// Parses a command value into the field's type; anything unparsable is an error.
class JsonWriter : public FieldVisitor {
 public:
  // Keeps references to the value and the scene, so both must outlive the writer. Write makes a
  // new one for each component it tries.
  JsonWriter(std::string field, const json& value, Scene& scene)
      : field_(std::move(field)), value_(value), scene_(scene) {}
  bool found = false;
  std::string error;

  void Field(const char* n, bool& v) override { Assign(n, v); }
  void Field(const char* n, int& v) override { Assign(n, v); }
  void Field(const char* n, float& v) override { Assign(n, v); }
  void Field(const char* n, std::string& v) override {
    if (!Match(n)) return;
    // A value that is not a string is stored as its JSON text, so writing 12 to a text field gives
    // "12".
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
    // Checked before the slot is cleared, so a refused list leaves the old target in place.
    if (!slot.IsList() && names.size() > 1) {
      error = std::string("field ") + n + " holds one object";
      return;
    }
    // The names replace the old targets instead of adding to them.
    slot.Clear();
    for (const std::string& name : names) {
      if (name.empty()) continue;
      SceneObject* o = scene_.Find(name);
      if (!o || !slot.Add(o)) error = std::string("field ") + n + " cannot hold " + name + ": needs a " + slot.TargetType();
    }
  }

 private:
  // Tells whether the visited field is the wanted one and accepts only the first match. The
  // visiting methods must return at once when it is false, or they would overwrite other fields.
  bool Match(const char* n) {
    if (found || field_ != n) return false;
    found = true;
    return true;
  }
  // Converts to the field's type and leaves the field as it was when that fails, since the
  // conversion throws before the assignment. The reason goes to error in place of the exception.
  template <class T>
  void Assign(const char* n, T& v) {
    if (!Match(n)) return;
    try {
      if constexpr (std::is_same_v<T, bool>) {
        // A number also sets a flag: 0 is false and anything else is true.
        v = value_.is_boolean() ? value_.get<bool>() : value_.get<double>() != 0;
      } else if constexpr (std::is_same_v<T, int>) {
        // The JSON library would cut 2.7 down to 2, so a number with a fraction is refused first.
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
    // The length must match exactly: a three-part field takes [1, 2, 3] but not [1, 2].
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

// Text that is not JSON becomes a string: 12 is a number, true a flag and hello plain text.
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

json FieldJson::Number(float value) {
  // Infinity and NaN have no digits to shorten, and the JSON library prints them as null.
  if (!std::isfinite(value)) return value;
  value += 0.0f;  // -0 prints as 0
  // The fewest digits that read back as this float, widened from that text:
  // 0.6f prints 0.6, not 0.6000000238418579.
  char text[32];
  // Nine significant digits are enough to bring back any float, so the loop ends with a matching
  // text. For 0.25 one digit gives 0.2, which does not match, and two digits give 0.25.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return std::strtod(text, nullptr);
}

json FieldJson::ReadObject(SceneObject& object) {
  const Transform& t = object.transform;
  glm::vec3 p = t.Position();
  glm::vec3 euler = t.EulerAngles();
  glm::quat q = t.Rotation();
  // Copied by name to fix the printed order as x, y, z, w, whatever order the quaternion has in
  // memory.
  float quat[4] = {q.x, q.y, q.z, q.w};
  json out = {{"name", object.name},         {"active", object.ActiveInHierarchy()},
              {"activeSelf", object.ActiveSelf()}, {"position", Vec(&p.x, 3)},
              {"rotation", Vec(&euler.x, 3)}, {"quaternion", Vec(quat, 4)}};
  std::map<std::string, int> seen;
  for (const auto& c : object.Components()) {
    std::string type = c->TypeName();
    // The first component of a type speaks for it; later ones are Type#1, Type#2...
    int index = seen[type]++;
    out[index == 0 ? type : type + "#" + std::to_string(index)] = Read(*c);
  }
  return out;
}

std::string FieldJson::Write(SceneObject& object, const std::string& field, const std::string& value) {
  std::string type, name = field;
  // Splits at the first dot: "Text#1.size" gives the type "Text#1" and the name "size". Without a
  // dot the type stays empty and components of every type are tried.
  if (size_t dot = field.find('.'); dot != std::string::npos) {
    type = field.substr(0, dot);
    name = field.substr(dot + 1);
  }
  json parsed = ParseValue(value);
  std::map<std::string, int> seen;
  for (const auto& c : object.Components()) {
    std::string own = c->TypeName();
    // Counted before the filter, so components that are skipped still take their number.
    int index = seen[own]++;
    if (!type.empty() && type != own && type != own + "#" + std::to_string(index)) continue;
    JsonWriter writer(name, parsed, object.GetScene());
    c->VisitFields(writer);
    // An empty error means success. A found field ends the search even when the value was refused,
    // so no later component is changed instead.
    if (writer.found) return writer.error;
  }
  return "object " + object.name + " has no field " + field;
}
