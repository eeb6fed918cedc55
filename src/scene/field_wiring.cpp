/*
 * Fills a component's reference fields with scene objects found by name. Wire hands the component
 * a Wirer, the component calls it back for each field it visits, and the Wirer asks Find for the
 * object and adds it to the slot. Failures travel as runtime_error and get the content source put
 * in front in Wire.
 */
#include "scene/field_wiring.h"

#include <stdexcept>

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

// Climbs from the object to its root and puts each parent in front, giving for example
// "root/panel/label".
std::string PathOf(const SceneObject* o) {
  std::string path = o->name;
  for (const SceneObject* p = o->transform.Parent(); p; p = p->transform.Parent()) path = p->name + "/" + path;
  return path;
}

// Walks one component's reference fields and points each at its object.
class Wirer : public FieldVisitor {
 public:
  Wirer(const FieldWiring& wiring, Component& c, const FieldWiring::Scope& scope)
      : wiring_(wiring), self_(c.gameObject()), type_(c.TypeName()), scope_(scope) {}

  // An optional field is never looked up scene-wide, so it can't pick up a namesake from an
  // unrelated panel.
  void Reference(const char* name, RefSlot& slot) override {
    std::string field = type_ + "." + name;
    bool optional = scope_.optional.count(name) > 0;
    if (!slot.IsList()) {
      SceneObject* o = wiring_.Find(self_, name, scope_, field, !optional);
      if (!o && optional) return;
      Point(slot, o, name, field);
      return;
    }
    slot.Clear();
    for (int i = 0; slot.Count() < 0 || i < slot.Count(); ++i) {
      std::string entry = name + std::to_string(i);
      SceneObject* o = wiring_.Find(self_, entry, scope_, field, !optional);
      // A list without a declared count ends at the first gap: with name0, name1 and name3
      // present, name3 is not reached. A required list with a count goes on to Point, which throws
      // for the missing entry.
      if (!o && (slot.Count() < 0 || optional)) return;
      Point(slot, o, entry, field);
    }
  }

 private:
  void Point(RefSlot& slot, SceneObject* o, const std::string& name, const std::string& field) {
    if (!o) throw Missing("no UI element named \"" + name + "\"", field);
    // An object that is found but does not fit the slot is an error even for an optional field.
    if (!slot.Add(o)) throw Missing("\"" + PathOf(o) + "\" has no " + slot.TargetType(), field);
  }
  std::runtime_error Missing(const std::string& what, const std::string& field) const {
    return std::runtime_error(what + " for " + field);
  }

  const FieldWiring& wiring_;
  SceneObject* self_;
  std::string type_;
  const FieldWiring::Scope& scope_;
};

}  // namespace

void FieldWiring::Wire(Component& component, const Scope& scope) const {
  Wirer wirer(*this, component, scope);
  try {
    component.VisitFields(wirer);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(source_ + ": " + e.what());
  }
}

SceneObject* FieldWiring::Find(SceneObject* self, const std::string& name, const Scope& scope,
                               const std::string& field, bool sceneWide) const {
  if (SceneObject* o = FindBelow(self, name)) return o;
  // Steps 1 and 2 take the first match and ignore further ones; only the scene-wide step checks
  // for duplicates.
  for (SceneObject* root : scope.within)
    if (SceneObject* o = FindBelow(root, name)) return o;
  if (!sceneWide) return nullptr;
  std::vector<SceneObject*> all = scene_.FindAll(name);
  if (all.size() > 1) {
    std::string paths;
    for (SceneObject* o : all) paths += (paths.empty() ? "" : ", ") + PathOf(o);
    throw std::runtime_error("more than one object is named \"" + name + "\" (" + paths + ") for " + field);
  }
  return all.empty() ? nullptr : all.front();
}

SceneObject* FieldWiring::FindBelow(SceneObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (SceneObject* c : root->transform.Children())
    if (SceneObject* f = FindBelow(c, name)) return f;
  return nullptr;
}
