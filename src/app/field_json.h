#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Component;
class SceneObject;

// Reads and writes the public fields components list in VisitFields.
class FieldJson {
 public:
  // {"Field": value, ...} of one component.
  static nlohmann::json Read(Component& component);
  // {"name", "active", "activeSelf", "position", "rotation", "quaternion",
  //  "<Type>": {fields}, "<Type>#1": {fields}...} of one object. "active" is
  // active in the hierarchy; "rotation" is world Euler degrees, "quaternion"
  // the world rotation as [x, y, z, w].
  static nlohmann::json ReadObject(SceneObject& object);
  // A float as JSON: the shortest decimal that reads back as the same float.
  static nlohmann::json Number(float value);
  // Writes `value` (text as typed in a command) into the first component of
  // `object` with a field `field` ("Type.field" picks the component,
  // "Type#1.field" the second of that type).
  // Returns an empty string, or a message saying why nothing was written.
  static std::string Write(SceneObject& object, const std::string& field, const std::string& value);
};
