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
  // {"name", "active", "position", "<Type>": {fields}...} of one object.
  static nlohmann::json ReadObject(SceneObject& object);
  // Writes `value` (text as typed in a command) into the first component of
  // `object` with a field `field` ("Type.field" picks the component).
  // Returns an empty string, or a message saying why nothing was written.
  static std::string Write(SceneObject& object, const std::string& field, const std::string& value);
};
