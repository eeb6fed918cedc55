#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Reads every content/*.json of `dir` into one object keyed by file stem
// (content["levels"] is levels.json). Throws std::runtime_error naming the
// file when the folder is missing or a file is not valid JSON, and checks the
// core files (levels, sounds, texts, pools, ui) so a broken one fails
// at boot with its file, JSON path and what is wrong. Read sections with
// ContentView (scene/content/content_view.h).
nlohmann::json LoadContent(const std::string& dir);
