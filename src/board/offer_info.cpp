/*
 * Fills and opens the card that explains one catalogue offer. The entry number leads through
 * MakePreType's typeListNames to a list name, and that name to the pieces in listPieces, from
 * which names, descriptions and cost are put together. The card closes by its button or when the
 * hand panel is no longer active.
 */
#include "board/offer_info.h"

#include "board/make_pre_type.h"
#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {
// Replaces every occurrence of the mark. The search resumes where the number was put in, and as
// digits hold no brace it cannot match its own output.
std::string Fill(std::string s, const std::string& key, int value) {
  const std::string mark = "{" + key + "}";
  for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at))
    s.replace(at, mark.size(), std::to_string(value));
  return s;
}

// An index out of range and an empty text both give the fallback, so gaps in the authored lists
// still read sensibly.
std::string At(const std::vector<std::string>& list, int i, const std::string& fallback) {
  return i >= 0 && i < static_cast<int>(list.size()) && !list[i].empty() ? list[i] : fallback;
}
}  // namespace

void OfferInfo::ShowOffer(int entry, const std::string& sprite) {
  MakePreType* mpt = MakePreType::Inst;
  if (!mpt || entry < 0 || entry >= static_cast<int>(mpt->typeListNames.size())) return;
  auto it = listPieces.find(mpt->typeListNames[entry]);
  // An unknown entry or list returns before any field is written, leaving the card as it was.
  if (it == listPieces.end()) return;
  std::string names, infos;
  for (const glm::ivec2& p : it->second) {
    // Water is no kind of its own: it is kind 0 with index 7.
    std::string name = p.x == 1 ? At(turretNames, p.y, "Turret") : p.x == 2 ? At(buildingNames, p.y, "Building")
                                                                          : p.y == 7 ? waterName : roadName;
    // The separator goes in front of every piece but the first, as in "Road + Turret".
    names += (names.empty() ? "" : " + ") + name;
    infos += (infos.empty() ? "" : "\n") + PieceLine(p);
  }
  if (Image* icon = offerInfoIcon.Get()) icon->sprite = sprite;
  if (Text* t = offerInfoName.Get()) t->text = names;
  if (Text* t = offerInfoText.Get()) t->text = infos;
  if (Text* t = offerInfoCost.Get()) t->text = CostLine(it->second);
  // Shown last, after the texts have been filled in.
  gameObject()->SetActive(true);
}

void OfferInfo::CloseBtn() { gameObject()->SetActive(false); }

void OfferInfo::LateUpdate() {
  // A card with no handPanel set stays open until it is closed by hand.
  if (handPanel && !handPanel->ActiveInHierarchy()) CloseBtn();
}

std::string OfferInfo::PieceLine(const glm::ivec2& p) const {
  if (p.x == 1) return At(turretNames, p.y, "Turret") + ": " + At(turretInfos, p.y, "");
  if (p.x == 2) return At(buildingNames, p.y, "Building") + ": " + At(buildingInfos, p.y, "");
  return p.y == 7 ? waterName + ": " + waterInfo : roadName + ": " + roadInfo;
}

// The supply line appears only if the offer holds a turret. Two turrets with supply 8, maxSupply
// 10 and a GetBmMaxSupply of 2 fill in count 2, used 8 and max 12.
std::string OfferInfo::CostLine(const std::vector<glm::ivec2>& pieces) const {
  GameManager* gm = GameManager::Inst.Get();
  // Without a GameManager the count reads 0 and the supply line is left out.
  std::string line = Fill(buildCostLine, "left", gm ? gm->canBuildCount : 0);
  int turrets = 0;
  for (const glm::ivec2& p : pieces) turrets += p.x == 1 ? 1 : 0;
  if (turrets > 0 && gm)
    line += "\n" + Fill(Fill(Fill(supplyCostLine, "count", turrets), "used", gm->supply), "max",
                        gm->maxSupply + gm->GetBmMaxSupply());
  return line;
}

void OfferInfo::VisitFields(FieldVisitor& v) {
  v.Ref("offerInfoIcon", offerInfoIcon);
  v.Ref("offerInfoName", offerInfoName);
  v.Ref("offerInfoText", offerInfoText);
  v.Ref("offerInfoCost", offerInfoCost);
  v.Reference("handPanel", ui::NameOf(handPanel));
  v.Field("longPressSeconds", longPressSeconds);
  v.Field("roadName", roadName);
  v.Field("roadInfo", roadInfo);
  v.Field("waterName", waterName);
  v.Field("waterInfo", waterInfo);
  v.Field("turretNames", turretNames);
  v.Field("turretInfos", turretInfos);
  v.Field("buildingNames", buildingNames);
  v.Field("buildingInfos", buildingInfos);
  v.Field("buildCostLine", buildCostLine);
  v.Field("supplyCostLine", supplyCostLine);
}
