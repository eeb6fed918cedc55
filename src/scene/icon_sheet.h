#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/sprite_sheet.h"

// The game's sprites for the renderer, from its content:
//   models.json "sprites": {"check_mark": "check", "turret_type_0": "crosshair", ...}
//       a sprite name drawn as another sprite (a painted icon or "model:NAME")
//   models.json "banners": {"title_logo": {"text": "...", "face": "#..", "edge": "#..", "textColor": "#.."}}
//       a sprite drawn as a rounded banner with its text
//   "build_icon_N"   the catalogue entry with icon number N, its first variant's pieces
//   a turret's "sprite"         the turret's base and head
//   an enemy kind's "icon" / "specialIcon"   its model / special model
// and the painted icons of GameIcons. So a new set needs no drawing.
class IconSheet {
 public:
  // `content` holds every content document by file stem ("models", "catalogue", ...).
  // Missing or malformed parts are skipped: those sprites then draw as placeholders.
  static SpriteSheet Build(const nlohmann::json& content);

  // The icon number of a catalogue list ("type0" -> 0, "type5_2" -> 16), or -1.
  static int IconNumber(const std::string& listName);

 private:
  static void AddCatalogue(const nlohmann::json& content, SpriteSheet& sheet);
};
