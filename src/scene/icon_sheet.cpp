/*
 * Turns the content documents into one SpriteSheet that maps sprite names to aliases, banners or
 * lists of model pieces. Build starts from the painted icons, adds the aliases and banners, then
 * the turret and enemy pictures, and leaves the build icons to AddCatalogue. The small readers
 * Doc, Str and Arr replace a missing or wrongly typed part with an empty value, so the loops over
 * it simply do nothing. IconNumber ties a catalogue list's name to the number in its icon's name.
 */
#include "scene/icon_sheet.h"

#include <cstdlib>

#include "platform/render/model_library.h"
#include "scene/game_icons.h"

using nlohmann::json;

namespace {
// The result is a reference, so the fallback has to be static: a local empty object would be gone
// on return. The contains test must come before content[stem], because a const json may not be
// indexed with an absent key.
const json& Doc(const json& content, const char* stem) {
  static const json empty = json::object();
  return content.is_object() && content.contains(stem) && content[stem].is_object() ? content[stem] : empty;
}

std::string Str(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

const json& Arr(const json& j, const char* key) {
  static const json empty = json::array();
  return j.is_object() && j.contains(key) && j[key].is_array() ? j[key] : empty;
}
}  // namespace

// Accepts "typeN" or "typeN_K" with nothing after the numbers; a missing K counts as 0. "type2_1"
// gives 6 + 1 = 7, and "type2_2" gives -1 because list 2 has only two entries.
int IconSheet::IconNumber(const std::string& name) {
  if (name.rfind("type", 0) != 0) return -1;
  char* end = nullptr;
  long n = std::strtol(name.c_str() + 4, &end, 10);
  if (end == name.c_str() + 4) return -1;
  long k = 0;
  if (*end == '_') {
    char* kend = nullptr;
    k = std::strtol(end + 1, &kend, 10);
    if (kend == end + 1 || *kend) return -1;
  } else if (*end) {
    return -1;
  }
  // Shop indices 0 to 4 have their own numbering; from 5 on, five lists each.
  static const int first[] = {0, 3, 6, 8, 9};
  // The two tables must agree: each start is the previous start plus the previous count, and 9 + 5
  // = 14 is where the formula for n >= 5 takes over. "type6_3" gives 14 + 5 + 3 = 22.
  static const int lists[] = {3, 3, 2, 1, 5};
  if (n < 0 || n > 50 || k < 0) return -1;
  if (n < 5) return k < lists[n] ? first[n] + static_cast<int>(k) : -1;
  return k < 5 ? 14 + 5 * static_cast<int>(n - 5) + static_cast<int>(k) : -1;
}

SpriteSheet IconSheet::Build(const json& content) {
  SpriteSheet sheet;
  sheet.icons = GameIcons::Drawings();
  const json& models = Doc(content, "models");
  if (models.contains("sprites") && models["sprites"].is_object())
    for (const auto& [name, to] : models["sprites"].items())
      if (to.is_string()) sheet.aliases[name] = to.get<std::string>();
  if (models.contains("banners") && models["banners"].is_object()) {
    for (const auto& [name, b] : models["banners"].items()) {
      SpriteSheet::Banner banner;
      banner.text = Str(b, "text");
      // A colour is parsed only if its key is present, so a missing one keeps what the new Banner
      // starts with.
      if (b.contains("face")) ModelLibrary::ParseColor(b["face"], banner.face);
      if (b.contains("edge")) ModelLibrary::ParseColor(b["edge"], banner.edge);
      if (b.contains("textColor")) ModelLibrary::ParseColor(b["textColor"], banner.textColor);
      sheet.banners[name] = banner;
    }
  }
  const json& turrets = Arr(Doc(content, "turrets"), "turrets");
  for (const json& t : turrets)
    if (!Str(t, "sprite").empty()) sheet.pictures[Str(t, "sprite")] = {{Str(t, "baseModel")}, {Str(t, "headModel")}};
  for (const json& k : Arr(Doc(content, "enemies"), "kinds")) {
    if (!Str(k, "icon").empty()) sheet.pictures[Str(k, "icon")] = {{Str(k, "model")}};
    if (!Str(k, "specialIcon").empty()) sheet.pictures[Str(k, "specialIcon")] = {{Str(k, "specialModel")}};
  }
  // Runs last, so a build icon replaces any earlier picture of the same name.
  AddCatalogue(content, sheet);
  return sheet;
}

void IconSheet::AddCatalogue(const json& content, SpriteSheet& sheet) {
  const json& catalogue = Doc(content, "catalogue");
  const json& roads = Arr(Doc(content, "roads"), "roads");
  const json& buildings = Arr(Doc(content, "buildings"), "buildings");
  const json& turrets = Arr(Doc(content, "turrets"), "turrets");
  std::string prefix = Str(catalogue, "iconPrefix");
  if (prefix.empty() || !catalogue.contains("lists") || !catalogue["lists"].is_object()) return;
  // Resolves an index from the catalogue to a list entry, or to null if it is not an integer or is
  // out of range.
  auto at = [](const json& list, const json& index) -> const json* {
    if (!index.is_number_integer()) return nullptr;
    int i = index.get<int>();
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
  };
  for (const auto& [listName, variants] : catalogue["lists"].items()) {
    int number = IconNumber(listName);
    if (number < 0 || !variants.is_array() || variants.empty()) continue;
    const json& first = variants[0];
    std::vector<SpriteSheet::Piece> out;
    const json& pieces = Arr(first, "pieces");
    for (size_t p = 0; p < pieces.size(); ++p) {
      glm::vec3 offset(0);
      const json& o = Arr(first, "offset");
      // Only the second piece is shifted, and only by a pair of numbers: [1, -0.5] becomes (1, 0,
      // -0.5), with the height left at 0.
      if (p == 1 && o.size() == 2 && o[0].is_number() && o[1].is_number())
        offset = glm::vec3(o[0].get<float>(), 0, o[1].get<float>());
      const json& piece = pieces[p];
      // The kinds are tried in order: a road index that does not resolve falls through to
      // building, then turret, and a piece that matches none adds nothing.
      if (const json* r = piece.contains("road") ? at(roads, piece["road"]) : nullptr) {
        out.push_back({Str(*r, "model"), offset});
      } else if (const json* b = piece.contains("building") ? at(buildings, piece["building"]) : nullptr) {
        out.push_back({Str(*b, "model"), offset});
      } else if (const json* t = piece.contains("turret") ? at(turrets, piece["turret"]) : nullptr) {
        out.push_back({Str(*t, "baseModel"), offset});
        out.push_back({Str(*t, "headModel"), offset});
      }
    }
    // An entry without usable pieces gets no picture at all, rather than an empty one.
    if (!out.empty()) sheet.pictures[prefix + std::to_string(number)] = std::move(out);
  }
}
