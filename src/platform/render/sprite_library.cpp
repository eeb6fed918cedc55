/*
 * Sorts sprite names into kinds and paints icons on demand. Names pass through Normalize on the
 * way in, both when drawings are stored and when they are looked up, so different spellings meet
 * at one key. Icon paints a drawing once and serves it from the cache afterwards.
 */
#include "platform/render/sprite_library.h"

#include <cctype>

#include "platform/render/icon_painter.h"

std::string SpriteLibrary::Normalize(const std::string& name) {
  if (name.rfind("model:", 0) == 0) return name;  // model names keep their spelling
  std::string out;
  // "Arrow-Left" becomes "arrow_left". The unsigned cast matters because tolower is undefined for
  // negative char values.
  for (char c : name)
    out += c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

SpriteLibrary::Kind SpriteLibrary::Classify(const std::string& raw) const {
  std::string name = Normalize(raw);
  if (name.empty()) return Kind::None;
  if (name.rfind("model:", 0) == 0) return Kind::Model;
  // Tested before the drawings, so an icon stored under one of these names is classified as
  // Rounded.
  if (name == "rounded" || name == "panel" || name == "button" || name == "pill") return Kind::Rounded;
  return drawings_.count(name) ? Kind::Icon : Kind::Unknown;
}

void SpriteLibrary::SetIcons(const std::map<std::string, IconDrawing>& icons) {
  drawings_.clear();
  // Pictures painted from the old drawings must go too; pointers returned by Icon end here.
  cache_.clear();
  for (const auto& [name, drawing] : icons) drawings_[Normalize(name)] = drawing;
}

float SpriteLibrary::CornerShare(const std::string& raw) {
  std::string name = Normalize(raw);
  if (name == "pill") return 0.5f;
  if (name == "panel") return 0.08f;
  return 0.2f;
}

const SpriteLibrary::Image* SpriteLibrary::Icon(const std::string& raw) {
  std::string name = Normalize(raw);
  auto cached = cache_.find(name);
  if (cached != cache_.end()) return &cached->second;
  auto it = drawings_.find(name);
  if (it == drawings_.end()) return nullptr;
  IconPainter painter(kIconSize);
  painter.Draw(it->second);
  Image& img = cache_[name];
  img.width = img.height = kIconSize;
  img.rgba = painter.TakePixels();
  return &img;
}

std::vector<std::string> SpriteLibrary::IconNames() const {
  std::vector<std::string> out;
  for (const auto& [name, drawing] : drawings_) out.push_back(name);
  return out;
}
