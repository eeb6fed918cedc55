#pragma once
#include <map>
#include <string>

#include "platform/render/icon_drawing.h"

// The game's painted icons: resources, the toolbar's buttons, the build
// kinds, effects. Named as the UI's sprites name them (lower case, '_' for
// spaces); Image.color tints them.
//   "circle", "ring", "gold", "mineral", "gas", "health", "supply", "gem",
//   "pause", "play", "fast", "sound_on", "sound_off", "zoom_in", "zoom_out",
//   "close", "check", "lock", "star", "arrow_up", "arrow_down", "arrow_left",
//   "arrow_right", "reroll", "hold", "gear", "shop", "trophy", "turret",
//   "building", "road", "wave", "enemy", "skull", "info", "plus", "minus",
//   "save", "load", "home", "snowflake", "lightning", "clock", "fast3", "upgrade",
//   "crosshair", "burst", "drop", "flask", "hammer", "tree", "pin_open"
class GameIcons {
 public:
  static std::map<std::string, IconDrawing> Drawings();
};
