#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/field_visitor.h"
#include "scene/content/content_view.h"

class Component;

// Fills a component's registered fields from the members of one content
// object with the same names (`"startHealth": 20` sets `startHealth`). A
// member of the wrong kind fails with its file and JSON path; a field the
// object does not name keeps its default. `CheckAllUsed` then rejects
// members no field took, so a misspelt key cannot pass unnoticed.
//
//   ContentFill::Apply(*gm, levels.At("gameManager"));
//   ContentFill::Apply(*enemy, kind, {"letter", "model"});  // keys the builder reads itself
class ContentFill : public FieldVisitor {
 public:
  explicit ContentFill(ContentView entry) : entry_(std::move(entry)) {}

  // Fills `component` and checks that every member but `others` was taken.
  static void Apply(Component& component, const ContentView& entry, const std::vector<std::string>& others = {});

  void Field(const char* name, bool& v) override;
  void Field(const char* name, int& v) override;
  void Field(const char* name, float& v) override;
  void Field(const char* name, std::string& v) override;
  void Field(const char* name, glm::vec2& v) override;
  void Field(const char* name, glm::vec3& v) override;
  void Field(const char* name, glm::vec4& v) override;
  void Field(const char* name, std::vector<int>& v) override;
  void Field(const char* name, std::vector<float>& v) override;
  void Field(const char* name, std::vector<std::string>& v) override;

  void CheckAllUsed(const std::vector<std::string>& others) const;

 private:
  bool Take(const char* name);

  ContentView entry_;
  std::set<std::string> used_;
};
