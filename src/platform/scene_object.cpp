/*
 * Implements the parts of a scene object that need its Scene: state changes and new components are
 * passed on to it, while activity and path are worked out by walking up the parents.
 */
#include "platform/scene_object.h"

#include "platform/scene.h"

SceneObject::SceneObject(Scene* scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->transform.Parent())
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

void SceneObject::SetActive(bool active) { scene_->SetActive(this, active); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  // Stored before the scene is told, so callbacks run by ComponentAdded already find the component
  // on its object.
  components_.push_back(std::move(component));
  scene_->ComponentAdded(c);
}

std::string SceneObject::Path() const {
  std::string path = name;
  for (const SceneObject* p = transform.Parent(); p; p = p->transform.Parent()) path = p->name + "/" + path;
  return path;
}
