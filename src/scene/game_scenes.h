#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Engine;

// Registers the opening scene "BeforeMain" and the game scene "MainGame",
// built from `content` (which must outlive the engine). Checks the core
// content files first and throws with the file, path and problem if one is
// broken. Load "BeforeMain" to start the game.
void RegisterGameScenes(Engine& engine, const nlohmann::json& content);
