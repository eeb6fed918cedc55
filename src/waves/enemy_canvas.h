#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class EnemyMove;
class Image;
class Text;

// The next-wave panel: which kinds come, how many letters of each, and each
// kind's stats at the current difficulty.
class EnemyCanvas : public Component {
 public:
  TD_COMPONENT(EnemyCanvas)
  int totalEnemyTypeCount = 10;
  std::vector<int> enemyTypeCount;
  std::string enemy;
  char x = 'x';
  std::vector<std::string> normals;
  std::vector<std::string> specials;
  std::vector<Ref<Image>> enemyImg;
  std::vector<Ref<Text>> enemyCountText;
  std::vector<Ref<Text>> enemyHealthText;
  std::vector<Ref<Text>> enemyArmorText;
  std::vector<Ref<Text>> enemyRecoveryText;
  std::vector<Ref<Text>> enemySpeedText;
  std::vector<Ref<Image>> slowImg;
  std::vector<Ref<Image>> stunImg;
  std::vector<Ref<Image>> poisonImg;
  std::vector<Ref<EnemyMove>> e;  // one template instance per kind
  std::string checkSprite;
  std::string notSprite;
  Ref<Text> spawnTimeText;

  void OnEnable() override;
  void OnDisable() override;
  void StartSetting();
  void EnemyImgSpriteSetting(bool isSpecial);
  void EnemyTextSetting();
  void VisitFields(FieldVisitor& v) override;
};
