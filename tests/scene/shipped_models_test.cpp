// The shipped content names models and sprites in many files; every one of
// them must exist, or the board shows magenta boxes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/model_library.h"
#include "platform/render/sprite_library.h"
#include "scene/icon_sheet.h"

namespace {
using nlohmann::json;

// A file that cannot be opened reads as empty input, which parse rejects with an exception, so a
// missing file cannot pass as empty content.
json Load(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Every string under a key that names models ("model", "baseModel",
// "levelModels", "dusts", ...) or sprites ("sprite", "icon", "badge", ...).
void Collect(const json& j, const std::string& path, std::set<std::string>& models,
             std::map<std::string, std::string>& sprites) {
  // Objects and arrays are walked to any depth; a plain value ends the recursion. The path grows
  // on the way down so that a failure can say where a sprite was named.
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      std::string key;
      // Lower case lets "baseModel" and "model" match the same search. The cast is needed because
      // tolower is undefined for negative char values.
      for (char c : k) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      bool model = key.find("model") != std::string::npos || key.find("dust") != std::string::npos;
      bool sprite = key.find("sprite") != std::string::npos || key.find("icon") != std::string::npos ||
                    key.find("badge") != std::string::npos;
      // A single value is wrapped in an array so that one loop handles both forms.
      for (const json& s : v.is_array() ? v : json::array({v})) {
        // An empty string names nothing. Nested objects are passed over here and reached by the
        // recursive call below.
        if (!s.is_string() || s.get<std::string>().empty()) continue;
        // A key that matches both groups counts as a model. iconPrefix is excluded because it
        // holds only the beginning of names. For a sprite named in several places, the last one
        // seen is kept.
        if (model) models.insert(s.get<std::string>());
        else if (sprite && key != "iconprefix") sprites[s.get<std::string>()] = path + "/" + k;
      }
      Collect(v, path + "/" + k, models, sprites);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) Collect(j[i], path + "/" + std::to_string(i), models, sprites);
  }
}

TEST(ShippedContent, EveryModelAndSpriteItNamesIsDrawn) {
  const char* root = std::getenv("TD_SOURCE_DIR");
  // Has to stop the test, since a path cannot be built from a null pointer.
  ASSERT_NE(root, nullptr) << "TD_SOURCE_DIR names the source tree";
  std::filesystem::path dir = std::filesystem::path(root) / "content";
  json content = json::object();
  // Keyed by stem, the form in which IconSheet::Build looks up its sections.
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().extension() == ".json") content[f.path().stem().string()] = Load(f.path());

  Log::Clear();
  ModelLibrary models;
  EXPECT_TRUE(models.Load(content["models"]).empty());
  const SpriteSheet icons = IconSheet::Build(content);
  SpriteLibrary sprites;
  sprites.SetIcons(icons.icons);

  std::set<std::string> usedModels;
  std::map<std::string, std::string> usedSprites;
  // models.json supplies the models that the names are checked against, so it is not searched for
  // uses.
  for (const auto& [stem, doc] : content.items())
    if (stem != "models") Collect(doc, stem + ".json", usedModels, usedSprites);
  for (const std::string& m : usedModels) EXPECT_TRUE(models.Has(m)) << "model " << m;
  for (const auto& [s, where] : usedSprites) {
    // Renames are applied first, because the new name may itself point to a model: "model:Box"
    // would be checked as "Box", with the six characters of the prefix cut off.
    std::string name = icons.Resolve(s);
    if (name.rfind("model:", 0) == 0) {  // a model drawn as an icon must exist
      EXPECT_TRUE(models.Has(name.substr(6))) << "sprite " << s << " (" << where << ")";
      continue;
    }
    // Any one source is enough: a banner, a picture made of models, or a name the sprite library
    // can classify.
    bool drawn =
        icons.FindBanner(name) || icons.Pieces(name) || (sprites.Classify(name) != SpriteLibrary::Kind::Unknown);
    EXPECT_TRUE(drawn) << "sprite " << s << " (" << where << ")";
  }
  // The catalogue's icons all come from models.
  for (int i = 0; i < 19; ++i) EXPECT_NE(icons.Pieces("build_icon_" + std::to_string(i)), nullptr) << i;
}

}  // namespace
