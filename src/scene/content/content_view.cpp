/*
 * Wraps a JSON value together with its file label and path, and turns each typed read into either
 * a checked value or a located exception. Keyed accessors step down with `At`, which extends the
 * path, and then use the matching `As...` conversion on the child. Array and vector readers repeat
 * this per element, so a fault names the exact index. All failures end in `Fail`, which throws, so
 * the code after a check can rely on it.
 */
#include "scene/content/content_view.h"

#include <cmath>
#include <stdexcept>

namespace {
// Shortens the JSON text for messages: a dump of 50 characters becomes its first 37 plus "...", 40
// in all, so a large object cannot flood the error.
std::string Describe(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// JSON pointer escaping of a member name.
std::string Escape(const std::string& key) {
  std::string out;
  for (char c : key) {
    // One pass over the source characters, so a '~' produced by an escape is not escaped again:
    // "a/b~" becomes "a~1b~0".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}
}  // namespace

// Only the address of `json` is kept, so a temporary must not be passed. A pointer instead of a
// reference keeps views assignable.
ContentView::ContentView(const nlohmann::json& json, std::string file, std::string path)
    : json_(&json), file_(std::move(file)), path_(std::move(path)) {}

ContentView ContentView::Section(const nlohmann::json& content, const std::string& stem) {
  std::string file = "content/" + stem + ".json";
  // Tested before `at`, so an absent file gives a message naming it instead of the JSON library's
  // own exception.
  if (!content.is_object() || !content.contains(stem))
    throw std::runtime_error(file + ": the file is missing from the content folder");
  return ContentView(content.at(stem), file);
}

// The root has an empty path, shown as "/" so that the message still has a location.
std::string ContentView::Where() const { return file_ + ": " + (path_.empty() ? "/" : path_); }

void ContentView::Fail(const std::string& what) const { throw std::runtime_error(Where() + ": " + what); }

// False for a value that is not an object, without throwing. A member that is present but null
// counts as there.
bool ContentView::Has(const std::string& key) const { return json_->is_object() && json_->contains(key); }

ContentView ContentView::At(const std::string& key) const {
  if (!json_->is_object()) Fail("expected an object, found " + Describe(*json_));
  auto it = json_->find(key);
  // Reported at the parent's path, since the missing child has none: "/gameManager: missing
  // required member "startGold"".
  if (it == json_->end()) Fail("missing required member \"" + key + "\"");
  return ContentView(*it, file_, path_ + "/" + Escape(key));
}

ContentView ContentView::Item(size_t index) const {
  if (!json_->is_array()) Fail("expected an array, found " + Describe(*json_));
  // Checked first because `operator[]` on a const JSON array does no bounds check of its own.
  if (index >= json_->size()) Fail("missing entry " + std::to_string(index));
  return ContentView((*json_)[index], file_, path_ + "/" + std::to_string(index));
}

// Counts the elements of an array or the members of an object; a scalar or null fails instead of
// giving 1 or 0.
size_t ContentView::Size() const {
  if (!json_->is_array() && !json_->is_object()) Fail("expected an array, found " + Describe(*json_));
  return json_->size();
}

int ContentView::AsInt() const {
  // Judged by the JSON number's kind, not its value: 20 passes, while 20.0 is a floating-point
  // number and fails.
  if (!json_->is_number_integer()) Fail("expected an integer, found " + Describe(*json_));
  // Read in a wider type first, so that 3000000000 is reported as out of range instead of being
  // narrowed to some other int.
  auto v = json_->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range: " + Describe(*json_));
  return static_cast<int>(v);
}

float ContentView::AsFloat() const {
  // Integers are accepted too, so content may write 4 where a float is wanted.
  if (!json_->is_number()) Fail("expected a number, found " + Describe(*json_));
  double v = json_->get<double>();
  if (!std::isfinite(v)) Fail("expected a finite number");
  return static_cast<float>(v);
}

bool ContentView::AsBool() const {
  if (!json_->is_boolean()) Fail("expected true or false, found " + Describe(*json_));
  return json_->get<bool>();
}

std::string ContentView::AsString() const {
  if (!json_->is_string()) Fail("expected a string, found " + Describe(*json_));
  return json_->get<std::string>();
}

std::vector<ContentView> ContentView::AsArray() const {
  if (!json_->is_array()) Fail("expected an array, found " + Describe(*json_));
  // The views are built through `Item`, so each carries its own index in the path. An empty array
  // gives an empty vector, and callers that need entries have to check for that.
  std::vector<ContentView> out;
  for (size_t i = 0; i < json_->size(); ++i) out.push_back(Item(i));
  return out;
}

std::vector<std::pair<std::string, ContentView>> ContentView::Members() const {
  if (!json_->is_object()) Fail("expected an object, found " + Describe(*json_));
  std::vector<std::pair<std::string, ContentView>> out;
  for (auto it = json_->begin(); it != json_->end(); ++it)
    out.emplace_back(it.key(), ContentView(it.value(), file_, path_ + "/" + Escape(it.key())));
  return out;
}

int ContentView::Int(const std::string& key) const { return At(key).AsInt(); }

int ContentView::AsInt(int min, int max) const {
  int i = AsInt();
  // Both bounds are inclusive: with 1..100, 100 passes and 101 fails as "value 101 is outside
  // 1..100".
  if (i < min || i > max)
    Fail("value " + std::to_string(i) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return i;
}

int ContentView::Int(const std::string& key, int min, int max) const { return At(key).AsInt(min, max); }

float ContentView::Float(const std::string& key) const { return At(key).AsFloat(); }

float ContentView::Float(const std::string& key, float min, float max) const {
  // The child view is kept so that a range fault is reported at the member's path, not the
  // parent's.
  ContentView v = At(key);
  float f = v.AsFloat();
  if (f < min || f > max)
    v.Fail("value " + Describe(v.Json()) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return f;
}

bool ContentView::Bool(const std::string& key) const { return At(key).AsBool(); }
std::string ContentView::String(const std::string& key) const { return At(key).AsString(); }
std::vector<ContentView> ContentView::Array(const std::string& key) const { return At(key).AsArray(); }

std::vector<int> ContentView::IntArray(const std::string& key) const {
  std::vector<int> out;
  for (const ContentView& v : Array(key)) out.push_back(v.AsInt());
  return out;
}

std::vector<int> ContentView::IntArray(const std::string& key, int min, int max) const {
  std::vector<int> out;
  // The range applies to each element; the length of the array is left to the caller.
  for (const ContentView& v : Array(key)) out.push_back(v.AsInt(min, max));
  return out;
}

std::vector<float> ContentView::FloatArray(const std::string& key) const {
  std::vector<float> out;
  for (const ContentView& v : Array(key)) out.push_back(v.AsFloat());
  return out;
}

std::vector<std::string> ContentView::StringArray(const std::string& key) const {
  std::vector<std::string> out;
  for (const ContentView& v : Array(key)) out.push_back(v.AsString());
  return out;
}

// The exact length is checked before any element is read, which is what lets the `Vec` readers
// index the result without further tests. Both a short and a long array fail.
std::vector<float> ContentView::Floats(size_t count) const {
  if (!json_->is_array() || json_->size() != count)
    Fail("expected an array of " + std::to_string(count) + " numbers, found " + Describe(*json_));
  std::vector<float> out;
  for (const ContentView& v : AsArray()) out.push_back(v.AsFloat());
  return out;
}

glm::vec2 ContentView::Vec2(const std::string& key) const {
  auto f = At(key).Floats(2);
  return {f[0], f[1]};
}

glm::vec3 ContentView::Vec3(const std::string& key) const {
  auto f = At(key).Floats(3);
  return {f[0], f[1], f[2]};
}

glm::vec4 ContentView::Vec4(const std::string& key) const {
  auto f = At(key).Floats(4);
  return {f[0], f[1], f[2], f[3]};
}

glm::ivec2 ContentView::IVec2(const std::string& key, int min, int max) const {
  ContentView v = At(key);
  // Does not go through `Floats`, because the elements must pass `AsInt`: [1, 2.5] fails at "/1"
  // below the key instead of being truncated to [1, 2].
  if (!v.Json().is_array() || v.Json().size() != 2)
    v.Fail("expected an array of 2 integers, found " + Describe(v.Json()));
  return {v.Item(0).AsInt(min, max), v.Item(1).AsInt(min, max)};
}

// As `Has` is also false on a value that is not an object, the `...Or` readers give the fallback
// there too. A null member is present, so it fails in the typed read.
int ContentView::IntOr(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }
float ContentView::FloatOr(const std::string& key, float fallback) const {
  return Has(key) ? Float(key) : fallback;
}
bool ContentView::BoolOr(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
std::string ContentView::StringOr(const std::string& key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}
