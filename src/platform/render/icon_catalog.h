#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// Which sprites are pictures of models, and what the content renames.
//
// From models.json:
//   "sprites": {"check_mark": "check", "turret_type_0": "crosshair", ...}
//       a sprite name drawn as another sprite (a painted icon or "model:NAME")
//   "banners": {"title_logo": {"text": "...", "face": "#..", "edge": "#..", "textColor": "#.."}}
//       a sprite drawn as a rounded banner with its text
// From the game's content, so a new set needs no drawing:
//   "build_icon_N"   the catalogue entry with icon number N, its first variant's pieces
//   a turret's "sprite"         the turret's base and head
//   an enemy kind's "icon" / "specialIcon"   its model / special model
//   "model:NAME"     the model NAME
class IconCatalog {
 public:
  struct Piece {
    std::string model;
    glm::vec3 offset{0};
  };
  struct Banner {
    std::string text;
    glm::vec4 face{0.95f, 0.7f, 0.25f, 1}, edge{0.66f, 0.39f, 0.12f, 1}, textColor{1, 1, 1, 1};
  };

  // `content` holds every content document by file stem ("models", "catalogue", ...).
  // Missing or malformed parts are skipped: those sprites then draw as placeholders.
  void Load(const nlohmann::json& content);

  // The sprite `name` stands for, after renaming (or `name` itself).
  std::string Resolve(const std::string& name) const;
  const std::vector<Piece>* Pieces(const std::string& name) const;
  const Banner* FindBanner(const std::string& name) const;

  // The icon number of a catalogue list ("type0" -> 0, "type5_2" -> 16), or -1.
  static int IconNumber(const std::string& listName);

 private:
  void LoadCatalogue(const nlohmann::json& content);

  std::map<std::string, std::string> aliases_;
  std::map<std::string, std::vector<Piece>> pieces_;
  std::map<std::string, Banner> banners_;
};
