/*
 * Fills the catalogue of placeable offers from named template lists. Each shop index maps to list
 * names, and each list becomes one entry spread over the parallel vectors types, activeSprite,
 * typeNums and typeListNames. Start builds the sets that are provided or stored as active, and a
 * purchase appends to the end, so existing entry numbers stay valid.
 */
#include "board/make_pre_type.h"

#include "core/stored_keys.h"
#include "platform/engine.h"
#include "platform/log.h"

void MakePreType::Awake() { Inst.Claim(this); }

void MakePreType::OnDestroy() { Inst.Release(this); }

void MakePreType::Start() { BuildCatalogue(); }

void MakePreType::BuildCatalogue() {
  if (built_) return;
  built_ = true;
  for (int i = 0; i < allTypeLength; ++i)
    if (i < baseProvideCount || stored::TypeActive.Int(std::to_string(i)) == 1) MakeBuildManagerTypes(i);
}

std::vector<std::string> MakePreType::ListNames(int index) {
  if (index == 0) return {"type0", "type0_1", "type0_2"};
  if (index == 1) return {"type1", "type1_1", "type1_2"};
  if (index == 2) return {"type2", "type2_1"};
  if (index == 3) return {"type3"};
  if (index < 4 || index > 50) return {};
  std::string base = "type" + std::to_string(index);
  return {base, base + "_1", base + "_2", base + "_3", base + "_4"};
}

// The four vectors must grow together, since one entry number addresses them all. That is why a
// bad list returns before the first push.
void MakePreType::AppendEntry(const std::string& listName, int spriteNumber, int shopIndex) {
  auto it = typeLists.find(listName);
  if (it == typeLists.end() || it->second.empty()) {
    // A missing list would leave an entry that cannot be placed; skip it.
    Log::Error("Catalogue list " + listName + " is missing or empty.");
    return;
  }
  types.push_back(it->second);
  // A sprite number out of range still pushes an empty name to keep the vectors aligned.
  activeSprite.push_back(spriteNumber >= 0 && spriteNumber < static_cast<int>(objSprite.size()) ? objSprite[spriteNumber]
                                                                                               : std::string());
  typeNums.push_back(shopIndex);
  typeListNames.push_back(listName);
}

void MakePreType::MakeBuildManagerTypes(int index) {
  std::vector<std::string> names = ListNames(index);
  if (names.empty()) return;
  if (index == 3) {
    // The same list is entered groundExpNum times, each as an entry of its own.
    for (int k = 0; k < groundExpNum; ++k) AppendEntry(names[0], 8, index);
    return;
  }
  // The whole set of five repeats: with supplyMultipleNum 2 that makes ten entries, using sprites
  // 9 to 13 twice.
  if (index == 4) {
    for (int k = 0; k < supplyMultipleNum; ++k)
      for (int j = 0; j < 5; ++j) AppendEntry(names[j], 9 + j, index);
    return;
  }
  // Index 2 starts at sprite 6; 8 to 13 belong to the two cases above; index 5 starts at 14 and
  // index 6 at 19.
  int firstSprite = index < 3 ? index * 3 : 14 + 5 * (index - 5);
  for (size_t j = 0; j < names.size(); ++j) AppendEntry(names[j], firstSprite + static_cast<int>(j), index);
}

void MakePreType::BuyNewTurretOrBuilding(int index) { MakeBuildManagerTypes(index); }

void MakePreType::VisitFields(FieldVisitor& v) {
  v.Field("baseProvideCount", baseProvideCount);
  v.Field("allTypeLength", allTypeLength);
  v.Field("groundExpNum", groundExpNum);
  v.Field("supplyMultipleNum", supplyMultipleNum);
  v.Field("buyCost", buyCost);
  v.Field("objSprite", objSprite);
  v.Field("activeSprite", activeSprite);
  v.Field("typeNums", typeNums);
}
