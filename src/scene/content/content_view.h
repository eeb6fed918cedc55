#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// Read access to one part of the loaded content that knows where it came
// from, so every failure names the file, the JSON path and what is wrong:
//   content/levels.json: /finalWaveNum/2: expected an integer, found "x"
// Required accessors throw std::runtime_error with such a message; nothing
// is silently defaulted. A view refers into the content, which must outlive it.
//
//   ContentView levels = ContentView::Section(content, "levels");
//   int waves = levels.Int("finalWave", 1, 100);
//   for (const ContentView& e : levels.Array("entries")) e.String("name");
class ContentView {
 public:
  ContentView(const nlohmann::json& json, std::string file, std::string path = "");

  // The document of content/<stem>.json; throws if that file was not loaded.
  static ContentView Section(const nlohmann::json& content, const std::string& stem);

  const nlohmann::json& Json() const { return *json_; }
  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  bool Has(const std::string& key) const;

  // Members of an object, required.
  ContentView At(const std::string& key) const;
  int Int(const std::string& key) const;
  int Int(const std::string& key, int min, int max) const;
  float Float(const std::string& key) const;
  float Float(const std::string& key, float min, float max) const;
  bool Bool(const std::string& key) const;
  std::string String(const std::string& key) const;
  std::vector<ContentView> Array(const std::string& key) const;
  std::vector<int> IntArray(const std::string& key) const;
  std::vector<int> IntArray(const std::string& key, int min, int max) const;
  std::vector<float> FloatArray(const std::string& key) const;
  std::vector<std::string> StringArray(const std::string& key) const;
  glm::vec2 Vec2(const std::string& key) const;
  glm::vec3 Vec3(const std::string& key) const;
  glm::vec4 Vec4(const std::string& key) const;
  // Two integers, each inside min..max (cell offsets: never a float cast to int).
  glm::ivec2 IVec2(const std::string& key, int min, int max) const;

  // Optional members: the fallback only when the key is absent; a present
  // key of the wrong kind still fails.
  int IntOr(const std::string& key, int fallback) const;
  float FloatOr(const std::string& key, float fallback) const;
  bool BoolOr(const std::string& key, bool fallback) const;
  std::string StringOr(const std::string& key, const std::string& fallback) const;

  // This value itself.
  int AsInt() const;
  int AsInt(int min, int max) const;
  float AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;
  std::vector<ContentView> AsArray() const;
  // Members of an object in document order (keys sorted by nlohmann).
  std::vector<std::pair<std::string, ContentView>> Members() const;
  size_t Size() const;
  ContentView Item(size_t index) const;

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::string Where() const;
  std::vector<float> Floats(size_t count) const;

  const nlohmann::json* json_;
  std::string file_;
  std::string path_;
};
