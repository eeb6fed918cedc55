/*
 * Looks sprite names up in the sheet's maps by exact spelling. Resolve follows a single alias, not
 * a chain; the other two return nullptr for unknown names.
 */
#include "platform/render/sprite_sheet.h"

std::string SpriteSheet::Resolve(const std::string& name) const {
  auto it = aliases.find(name);
  return it == aliases.end() ? name : it->second;
}

const std::vector<SpriteSheet::Piece>* SpriteSheet::Pieces(const std::string& name) const {
  auto it = pictures.find(name);
  return it == pictures.end() ? nullptr : &it->second;
}

const SpriteSheet::Banner* SpriteSheet::FindBanner(const std::string& name) const {
  auto it = banners.find(name);
  return it == banners.end() ? nullptr : &it->second;
}
