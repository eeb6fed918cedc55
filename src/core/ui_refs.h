#pragma once
#include <string>

#include "platform/button.h"
#include "platform/field_visitor.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/text.h"

// Small null-safe helpers for the authored UI references the controllers
// hold: a control that was not authored is simply skipped.
namespace ui {

inline SceneObject* ObjectOf(SceneObject* o) { return o; }
inline SceneObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }

template <class T>
SceneObject* ObjectOf(const Ref<T>& r) {
  return ObjectOf(r.Get());
}

template <class T>
void SetShown(const Ref<T>& r, bool shown) {
  if (SceneObject* o = ObjectOf(r)) o->SetActive(shown);
}

template <class T>
bool IsShown(const Ref<T>& r) {
  SceneObject* o = ObjectOf(r);
  return o && o->ActiveSelf();
}

// Flips the shown state and returns the new one.
template <class T>
bool Toggle(const Ref<T>& r) {
  SceneObject* o = ObjectOf(r);
  if (!o) return false;
  o->SetActive(!o->ActiveSelf());
  return o->ActiveSelf();
}

inline void SetText(const Ref<Text>& r, const std::string& s) {
  if (Text* t = r.Get()) t->text = s;
}

inline void SetInteractable(const Ref<Button>& r, bool usable) {
  if (Button* b = r.Get()) b->interactable = usable;
}

// A button's picture is the Image on the button's own object.
inline void SetSprite(const Ref<Button>& r, const std::string& sprite) {
  if (SceneObject* o = ObjectOf(r))
    if (Image* img = o->GetComponent<Image>()) img->sprite = sprite;
}

// A price the player cannot pay yet fades, its gem icon (a child) with it;
// the colours themselves stay as authored.
inline void DimPrice(Text* price, bool dimmed) {
  if (!price) return;
  float alpha = dimmed ? 0.4f : 1.f;
  price->color.a = alpha;
  for (SceneObject* c : price->gameObject()->transform.Children())
    if (Image* icon = c->GetComponent<Image>()) icon->color.a = alpha;
}

inline void DimPrice(const Ref<Text>& price, bool dimmed) { DimPrice(price.Get(), dimmed); }

inline std::string NameOf(SceneObject* o) { return o ? o->name : std::string(); }

template <class T>
std::string NameOf(const Ref<T>& r) {
  return NameOf(ObjectOf(r));
}

// Separator characters are shown to tools as one-letter strings.
inline void CharField(FieldVisitor& v, const char* name, char& c) {
  std::string s(1, c);
  v.Field(name, s);
  if (!s.empty()) c = s[0];
}

}  // namespace ui
