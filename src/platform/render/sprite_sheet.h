#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/icon_drawing.h"

// What the game's sprite names stand for, handed to the renderer as data
// (the game builds it from its content). A sprite name is looked up after
// renaming (`aliases`) as a banner, a picture of models, a painted icon, or
// one of the renderer's own kinds (SpriteLibrary).
struct SpriteSheet {
  struct Piece {
    std::string model;
    glm::vec3 offset{0};
  };
  // A rounded banner with its text.
  struct Banner {
    std::string text;
    glm::vec4 face{0.95f, 0.7f, 0.25f, 1}, edge{0.66f, 0.39f, 0.12f, 1}, textColor{1, 1, 1, 1};
  };

  std::map<std::string, std::string> aliases;         // a sprite drawn as another sprite
  std::map<std::string, std::vector<Piece>> pictures;  // a sprite drawn as these models
  std::map<std::string, Banner> banners;
  std::map<std::string, IconDrawing> icons;  // painted icons, by name (see SpriteLibrary::Normalize)

  // The sprite `name` stands for, after renaming (or `name` itself).
  std::string Resolve(const std::string& name) const;
  const std::vector<Piece>* Pieces(const std::string& name) const;
  const Banner* FindBanner(const std::string& name) const;
};
