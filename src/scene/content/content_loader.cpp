/*
 * Loads a folder of JSON files into one object and validates it before handing it over. Files go
 * through in sorted path order, and the first unreadable, malformed or invalid one throws, so no
 * partial result is returned.
 */
#include "scene/content/content_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "scene/content/scene_content.h"

namespace fs = std::filesystem;

nlohmann::json LoadContent(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw std::runtime_error("content folder '" + dir + "' does not exist");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration order is unspecified; sorting makes the first reported fault the same on
  // each run.
  std::sort(files.begin(), files.end());

  nlohmann::json content = nlohmann::json::object();
  for (const fs::path& path : files) {
    std::string label = "content/" + path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(label + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
      content[path.stem().string()] = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
      throw std::runtime_error(label + ": invalid JSON: " + e.what());
    }
  }
  // The parsed result is dropped: callers get the raw JSON and parse the sections themselves.
  SceneContent::Parse(content);  // fails early on a broken core file
  return content;
}
