#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "scene/content/content_view.h"

// The authored board, read and checked from content/board.json, roads.json,
// buildings.json, catalogue.json and prices.json (and the turret looks of
// turrets.json, when present). Parsing throws with the file, JSON path and
// problem of the first fault found. Sections whose members are named after a
// component's fields stay content views: the scene fills them into the
// component by name (ContentFill); they are range-checked here.
class BoardContent {
 public:
  struct Ground {
    std::string model, specialModel, rimModel, specialRimModel;
    std::vector<std::string> dusts, specialDusts;
  };
  struct Effect {
    std::string tag, model;
    float existTime = 1;
  };
  // The moving see-through surface over a water tile's pond.
  struct WaterSurface {
    float size = 1, power = 0, height = 0;
    int gridSize = 1;
    glm::vec4 tint{1};
  };
  struct RoadLook {
    std::string model, specialModel;
    std::vector<std::string> levels, specialLevels;
    bool water = false;
    WaterSurface surface;
  };
  // The rising icon a building shows when it yields.
  struct Popup {
    std::vector<std::string> sprites;
    float existTime = 1, moveSpeed = 1, size = 1;
  };
  // A building entry; `values` holds its Building fields by name.
  struct Building {
    std::string name, model;
    bool groundExp = false;
    nlohmann::json values;
    std::string file, path;
  };
  // What a preview piece shows and places.
  struct Piece {
    int roadIndex, objectType;
    bool groundExp;
    std::string model, specialModel;
  };
  struct Preview {
    std::vector<Piece> pieces;
    glm::ivec2 offset{0};
  };
  struct PreviewLooks {
    float preHeight, rotSpeed, colliderHeight;
    std::string plateModel, turretModel;
    // The marks shown on the board while placing.
    std::string joinModel{}, blockedModel{}, rangeModel{}, rangeRoadModel{};
    float markHeight = 0;
  };
  // A code-made control of board.json's "ui" section.
  struct UiBox {
    glm::vec2 size{0}, pos{0};
    std::string sprite;
    std::optional<glm::vec4> color;
    std::optional<std::string> text;
    std::optional<glm::vec4> textColor;
    std::optional<float> fontSize;
    // The text child of a display (mObj, gObj).
    glm::vec2 textSize{0}, textPos{0};
    bool leftAligned = false;
  };
  struct HandSlot {
    glm::vec2 first, step, size;
    std::optional<glm::vec4> color;
  };

  int mapSize = 0;
  std::string boardTag;
  std::string beforeStartModel;
  Ground ground;
  std::vector<Effect> effects;  // BuildTBEffect, BuildWEffect
  PreviewLooks preview;
  std::vector<RoadLook> roads;  // shapes 0 to 7
  Popup popup;
  std::vector<Building> buildings;
  std::map<std::string, std::vector<Preview>> catalogue;  // by list name, its rotation variants
  std::vector<std::string> objSprite;                      // catalogue icons
  std::vector<int> buyCost;
  std::vector<int> lodPrice;
  std::vector<bool> lodCostChange;
  int handButtons = 0;
  HandSlot handSlot;
  std::map<std::string, UiBox> ui;
  glm::vec3 cameraPosition{0}, cameraLookAt{0};

  // Filled by name: Camera and CamMove (but position, lookAt), CamShake,
  // BuildBtn (but buttons), BuildManager, MakePreType (but iconPrefix,
  // iconCount, lists).
  ContentView camera, shake, hand, badges, catalogueValues;

  static BoardContent Parse(const nlohmann::json& content);

 private:
  explicit BoardContent(const nlohmann::json& content);
  void ParseBoard(const ContentView& board);
  void ParseRoads(const ContentView& doc);
  void ParseBuildings(const ContentView& doc);
  void ParseCatalogue(const ContentView& doc, const std::vector<std::string>& turretModels);
  void ParsePrices(const ContentView& doc);
};
