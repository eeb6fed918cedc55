#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "scene/content/content_view.h"

// The black market's trades, read and checked from the "market" section of
// content/buildings.json:
//   "market": {"btnCount": 3, "slotPos": [0, 360], "slotStep": [0, -250],
//              "looks": {"size": [900, 200], "fontSize": 40, "color": [...], "lv3Color": [...]},
//              "lv0Btns": [{"useGold": 4, "returnMineral": 2}, ...], ... "lv4Btns": [...]}
// Each level lists its ordinary trades, then as many trades for the level-3
// market. The panel draws a trade until it finds one not yet shown, so every
// half must hold at least btnCount trades; the check here keeps a broken file
// from freezing the game at the market's first opening.
class MarketContent {
 public:
  static constexpr int kLevels = 5;

  // How a trade button looks; the level-3 trades have their own colour.
  struct Looks {
    glm::vec2 size{0};
    float fontSize = 0;
    glm::vec4 color{1}, lv3Color{1};
  };

  // btnCount, slotPos and slotStep: filled into BlackMarketCanvas by name.
  ContentView panel;
  Looks looks;
  // Per level, each trade's amounts: filled into its BlackMarketBtn by name.
  std::array<std::vector<ContentView>, kLevels> levels;

  static MarketContent Parse(const nlohmann::json& content);
  static const char* LevelName(int level);

 private:
  explicit MarketContent(ContentView market);
};
