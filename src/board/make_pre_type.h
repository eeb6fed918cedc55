#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/single_instance.h"

// Builds the build catalogue from the authored preview lists, grouped by shop
// index, and grows it when the shop sells a set.
class MakePreType : public Component {
 public:
  TD_COMPONENT(MakePreType)
  static inline SingleInstance<MakePreType> Inst;

  int baseProvideCount = 19;
  int allTypeLength = 32;
  int groundExpNum = 10;
  int supplyMultipleNum = 2;
  // The authored preview lists by name: "type0", "type0_1", ..., "type50_4".
  std::map<std::string, std::vector<TemplateRef>> typeLists;
  std::vector<int> buyCost;                // gem price per shop index
  std::vector<std::string> objSprite;      // icon per sprite number
  std::vector<std::string> activeSprite;   // icon per catalogue entry
  std::vector<int> typeNums;               // shop index per catalogue entry
  std::vector<std::string> typeListNames;  // catalogue list per entry (for the offer card)
  std::vector<std::vector<TemplateRef>> types;  // the catalogue

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  // Builds the catalogue once; BuildManager calls it too if it starts first.
  void BuildCatalogue();
  void MakeBuildManagerTypes(int index);
  void BuyNewTurretOrBuilding(int index);
  std::vector<std::vector<TemplateRef>>& GiveTypes() { return types; }
  std::vector<std::string>& GiveSprite() { return activeSprite; }
  std::vector<int>& GiveTypeNums() { return typeNums; }

  // The names of the template lists of one shop index, in order.
  static std::vector<std::string> ListNames(int index);

 private:
  void AppendEntry(const std::string& listName, int spriteNumber, int shopIndex);
  bool built_ = false;
};
