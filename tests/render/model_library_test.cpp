/*
 * Feeds small JSON documents to ModelLibrary and checks the triangles, bounds, colours and errors
 * that come out. Load takes a whole document and returns its errors, while sound models in the
 * same document stay usable. Find gives null for a model that is not there, whereas Get gives a
 * placeholder, so the tests use Find where absence matters. Colour parsing is also tested alone,
 * through the static ParseColor.
 */
#include "platform/render/model_library.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace {
using nlohmann::json;

TEST(ModelLibrary, BuildsSolidsWithOutwardNormalsAndBounds) {
  ModelLibrary lib;
  auto errors = lib.Load(json::parse(R"({"models": {
    "crate": [{"shape": "box", "size": [2, 1, 1], "at": [0, 0.5, 0], "color": "#ff8000"}],
    "post": [{"shape": "cylinder", "segments": 6, "size": [1, 2, 1]}],
    "hat": [{"shape": "cone", "segments": 5}],
    "ball": [{"shape": "sphere", "segments": 8}]
  }})"));
  EXPECT_TRUE(errors.empty());
  const ModelData* crate = lib.Find("crate");
  ASSERT_NE(crate, nullptr);
  // Vertices are not shared: 6 faces * 2 triangles * 3 corners = 36.
  EXPECT_EQ(crate->vertices.size(), 36u);
  // The box is centred on "at": a height of 1 around y = 0.5 runs from 0 to 1.
  EXPECT_EQ(crate->boundsMin, glm::vec3(-1, 0, -0.5f));
  EXPECT_EQ(crate->boundsMax, glm::vec3(1, 1, 0.5f));
  EXPECT_EQ(crate->vertices[0].color[0], 255);
  // Hex 80 is 128, so the green byte comes through unchanged.
  EXPECT_EQ(crate->vertices[0].color[1], 128);
  // Every face of a convex solid centred on the origin faces away from it.
  for (const char* name : {"post", "hat", "ball"}) {
    const ModelData* m = lib.Find(name);
    ASSERT_NE(m, nullptr) << name;
    for (size_t i = 0; i < m->vertices.size(); i += 3) {
      glm::vec3 centre = (m->vertices[i].position + m->vertices[i + 1].position + m->vertices[i + 2].position) / 3.0f;
      // With the origin inside the solid, a face points outward when its normal and its centre lie
      // on the same side, which makes the product positive.
      EXPECT_GT(glm::dot(m->vertices[i].normal, centre), 0) << name << " face " << i / 3;
    }
  }
  // A cone has no top cap; its pole rows lose no side.
  EXPECT_EQ(lib.Find("hat")->vertices.size(), 5u * 3 * 2);
}

TEST(ModelLibrary, IncludedModelsArePlacedAndTinted) {
  ModelLibrary lib;
  lib.Load(json::parse(R"({"models": {
    "cube": [{"shape": "box"}],
    "pair": [{"model": "cube", "at": [2, 0, 0]}, {"model": "cube", "at": [-2, 0, 0], "color": "#808080"}],
    "ghost": [{"model": "cube", "color": [1, 1, 1, 0.5]}]
  }})"));
  const ModelData* pair = lib.Find("pair");
  ASSERT_NE(pair, nullptr);
  // A unit cube at -2 reaches half a unit further, to -2.5.
  EXPECT_EQ(pair->boundsMin.x, -2.5f);
  EXPECT_EQ(pair->boundsMax.x, 2.5f);
  // The last vertex belongs to the second cube, the tinted one. Its grey shows that a colour on
  // the include reaches the included faces.
  EXPECT_EQ(pair->vertices.back().color[0], 128);
  EXPECT_FALSE(pair->transparent);
  EXPECT_TRUE(lib.Find("ghost")->transparent);
}

TEST(ModelLibrary, BrokenEntriesAreReportedAndTheRestLoads) {
  Log::Clear();
  ModelLibrary lib;
  auto errors = lib.Load(json::parse(R"({"models": {
    "good": [{"shape": "box"}],
    "badShape": [{"shape": "teapot"}],
    "badColour": [{"shape": "box", "color": "#12345"}],
    "loop": [{"model": "loop"}],
    "missing": [{"model": "nowhere"}],
    "empty": []
  }})"));
  EXPECT_TRUE(lib.Has("good"));
  // A model with an empty list counts as broken too and is not stored.
  for (const char* bad : {"badShape", "badColour", "loop", "missing", "empty"}) EXPECT_FALSE(lib.Has(bad)) << bad;
  ASSERT_EQ(errors.size(), 5u);
  // The JSON library keeps object keys sorted, so badColour comes before badShape although it is
  // written after it.
  EXPECT_NE(errors[0].find("models.json: /models/badColour/0/color"), std::string::npos) << errors[0];
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown shape \"teapot\""));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "includes itself"));
}

TEST(ModelLibrary, UnknownNameGivesThePlaceholderAndOneWarning) {
  Log::Clear();
  ModelLibrary lib;
  lib.Load(json::parse(R"({"models": {}})"));
  const ModelData& a = lib.Get("Nope");
  const ModelData& b = lib.Get("Nope");
  EXPECT_EQ(&a, &lib.Placeholder());
  EXPECT_EQ(&b, &lib.Placeholder());
  EXPECT_EQ(a.vertices[0].color[0], 255);
  EXPECT_EQ(a.vertices[0].color[1], 0);
  // The second lookup of the same name must stay silent, or a model missing in every frame would
  // flood the log.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

TEST(ModelLibrary, ParsesColourForms) {
  struct Case {
    const char* text;
    bool ok;
    glm::vec4 colour;
  } cases[] = {
      {R"("#fff")", true, {1, 1, 1, 1}},
      {R"("#00ff0080")", true, {0, 1, 0, 128 / 255.0f}},
      {R"([0.5, 0.25, 1])", true, {0.5f, 0.25f, 1, 1}},
      {R"("red")", false, {}},
      {R"("#gg0000")", false, {}},
      {R"([1, 2])", false, {}},
  };
  for (const Case& c : cases) {
    // Starts from a value that no case expects, so a parse that reports success without writing
    // the colour fails.
    glm::vec4 out(-1);
    EXPECT_EQ(ModelLibrary::ParseColor(json::parse(c.text), out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.colour) << c.text;
    }
  }
}

}  // namespace
