/*
 * Copies the members of one JSON object into a component's fields by matching names, then rejects
 * leftovers. `Apply` hands a `ContentFill` to `VisitFields`, and each `Field` overload goes
 * through `Take` before reading its value. The final check depends on the names gathered during
 * that visit, so it has to come last.
 */
#include "scene/content/content_fill.h"

#include <algorithm>

#include "platform/component.h"

void ContentFill::Apply(Component& component, const ContentView& entry, const std::vector<std::string>& others) {
  ContentFill fill(entry);
  component.VisitFields(fill);
  fill.CheckAllUsed(others);
}

bool ContentFill::Take(const char* name) {
  // Recorded even when the entry lacks the key, so `used_` holds every field name visited, not
  // just those filled.
  used_.insert(name);
  return entry_.Has(name);
}

void ContentFill::Field(const char* name, bool& v) {
  if (Take(name)) v = entry_.Bool(name);
}
void ContentFill::Field(const char* name, int& v) {
  if (Take(name)) v = entry_.Int(name);
}
void ContentFill::Field(const char* name, float& v) {
  if (Take(name)) v = entry_.Float(name);
}
void ContentFill::Field(const char* name, std::string& v) {
  if (Take(name)) v = entry_.String(name);
}
void ContentFill::Field(const char* name, glm::vec2& v) {
  if (Take(name)) v = entry_.Vec2(name);
}
void ContentFill::Field(const char* name, glm::vec3& v) {
  if (Take(name)) v = entry_.Vec3(name);
}
void ContentFill::Field(const char* name, glm::vec4& v) {
  if (Take(name)) v = entry_.Vec4(name);
}
void ContentFill::Field(const char* name, std::vector<int>& v) {
  if (Take(name)) v = entry_.IntArray(name);
}
void ContentFill::Field(const char* name, std::vector<float>& v) {
  if (Take(name)) v = entry_.FloatArray(name);
}
void ContentFill::Field(const char* name, std::vector<std::string>& v) {
  if (Take(name)) v = entry_.StringArray(name);
}

void ContentFill::CheckAllUsed(const std::vector<std::string>& others) const {
  for (const auto& [key, value] : entry_.Members()) {
    // Keys in `others` pass without being read here; with none listed, a component that has
    // `startHealth` but no `startHelth` fails on the latter.
    bool known = used_.count(key) > 0 || std::find(others.begin(), others.end(), key) != others.end();
    if (!known) value.Fail("no field of that name to fill");
  }
}
