#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Image;
class Text;

// The card that tells what an offer of the build hand is: its picture, the
// names of its pieces, what each does, and what placing it takes. A long
// press on an offer opens it; its close button or the next press shuts it.
class OfferInfo : public Component {
 public:
  TD_COMPONENT(OfferInfo)
  Ref<Image> offerInfoIcon;
  Ref<Text> offerInfoName;
  Ref<Text> offerInfoText;
  Ref<Text> offerInfoCost;
  Ref<SceneObject> handPanel;  // the card goes with the hand it explains
  float longPressSeconds = 0.45f;
  // Names and descriptions by piece: road shapes 1..6 share one, water its own.
  std::string roadName, roadInfo, waterName, waterInfo;
  std::vector<std::string> turretNames, turretInfos, buildingNames, buildingInfos;
  // The cost lines; {left}, {used} and {max} are filled in when shown.
  std::string buildCostLine, supplyCostLine;
  // The pieces (x = kind 0 road, 1 turret, 2 building; y = index) of each
  // catalogue list's first variant, by list name.
  std::map<std::string, std::vector<glm::ivec2>> listPieces;

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

  // Opens the card for catalogue entry `entry`, showing `sprite`.
  void ShowOffer(int entry, const std::string& sprite);
  void CloseBtn();
  // The text for one piece, "Name: what it does".
  std::string PieceLine(const glm::ivec2& piece) const;
  std::string CostLine(const std::vector<glm::ivec2>& pieces) const;
};
