#pragma once
#include <set>
#include <string>
#include <vector>

class Component;
class Scene;
class SceneObject;

// Gives every authored reference a component registers (`v.Ref(...)` in its
// VisitFields) the object named after the field; a list field takes
// name0, name1, ... (as many as exist, or the count it declares). A name is
// looked up, in order:
//   1. in the component's own object and everything below it,
//   2. below each object of `Scope::within`, in order,
//   3. in the whole scene, where the name must then be unique.
// So a panel's texts find their own children first (clearCanvas and
// failCanvas both hold a `gemText`), and a controller names the panels its
// repeated names live in. A missing or ambiguous object stops the build with
// the content path, e.g.
//   content/ui.json: /mainGame: no UI element named "pauseCanvas" for GameManager.pauseCanvas
class FieldWiring {
 public:
  struct Scope {
    std::vector<SceneObject*> within;
    // Fields this object may lack: looked up in steps 1 and 2 only, left empty when not found.
    std::set<std::string> optional;
  };

  // `source` says where the named objects are authored ("content/ui.json: /mainGame").
  FieldWiring(Scene& scene, std::string source) : scene_(scene), source_(std::move(source)) {}

  void Wire(Component& component, const Scope& scope = {}) const;

  // The object `name` as `Wire` finds it for a component on `self`; null when there is none.
  // `field` names the asking field in messages; `sceneWide` enables step 3.
  SceneObject* Find(SceneObject* self, const std::string& name, const Scope& scope, const std::string& field,
                    bool sceneWide = true) const;
  // The first object named `name` in `root`'s tree (root first, then depth first); null when none is.
  static SceneObject* FindBelow(SceneObject* root, const std::string& name);

 private:
  Scene& scene_;
  std::string source_;
};
