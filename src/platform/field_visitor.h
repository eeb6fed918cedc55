#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Components list their public fields through this visitor so tools can read
// and write them by name (automation `inspect` / `set`, the snapshot).
// Every overload has a do-nothing default so a visitor handles only the kinds
// it cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& v) { (void)name, (void)v; }
  virtual void Field(const char* name, int& v) { (void)name, (void)v; }
  virtual void Field(const char* name, float& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::string& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec2& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec3& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec4& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<int>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<float>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<bool>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<std::string>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<glm::vec3>& v) { (void)name, (void)v; }
  // A reference to another object, shown by name; read-only.
  virtual void Reference(const char* name, const std::string& targetName) { (void)name, (void)targetName; }
};
