/*
 * Checks what the player sees of enemies: the panel that previews the next wave, and the health
 * bars drawn over enemies on the board. The panel tests fill the wave list and enemy stats, show
 * or refresh the panel, and read its texts, sprites and active rows. Showing the panel counts the
 * letters of the coming wave, and hiding it clears the rows and counts again. The bar tests need a
 * camera, since a bar's place is its enemy's position projected to the screen.
 */
#include <gtest/gtest.h>

#include "fixtures/combat_world.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "waves/enemy_canvas.h"

namespace {

// The enemy panel as the scene builds it: a row per fixture kind, "yes" and
// "no" marks, icons "n<i>" and "s<i>".
struct PanelBoard : CombatWorld {
  EnemyCanvas* ec = nullptr;

  explicit PanelBoard(std::map<std::string, EnemyStats> k) : CombatWorld(k) {
    ec = Controller<EnemyCanvas>("enemyCanvas");
    Obj("mainCanvas")->SetActive(true);  // the panel sits in the HUD of a run
  }
  // Row i belongs to the letter 'A' + i, so J is 9. Only the row's own active flag is read.
  std::vector<int> ShownKinds() const {
    std::vector<int> out;
    for (size_t i = 0; i < ec->enemyImg.size(); ++i)
      if (ec->enemyImg[i]->gameObject()->ActiveSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST(EnemyPanel, CountsTheLettersOfTheNextWave) {
  PanelBoard w({{"A", EnemyStats{}}});
  // Entry 0 is a placeholder: with currentWave at 0 the panel reads entry 1. Letters without
  // fixture stats, such as B, C and J, are still counted.
  w.ws->waves = {"", "AABAC", "J"};
  w.ec->gameObject()->SetActive(true);
  EXPECT_EQ(w.ShownKinds(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(w.ec->enemyCountText[0]->text, "x3");
  EXPECT_EQ(w.ec->enemyCountText[1]->text, "x1");
  EXPECT_EQ(w.ec->enemyCountText[2]->text, "x1");
  w.ec->gameObject()->SetActive(false);
  EXPECT_TRUE(w.ShownKinds().empty());
  EXPECT_TRUE(w.ec->enemyTypeCount.empty());
  w.ws->currentWave = 1;  // the panel always previews the next wave
  w.ec->gameObject()->SetActive(true);
  EXPECT_EQ(w.ShownKinds(), (std::vector<int>{9}));
  EXPECT_EQ(w.ec->enemyCountText[9]->text, "x1");
}

TEST(EnemyPanel, StatsAtTheCurrentLevelAndImmunityMarks) {
  EnemyStats a;
  a.startHealth = 10;
  a.armor = 5;
  a.startMoveSpeed = 1.5f;
  a.immune_Stun = true;
  EnemyStats b;
  b.startHealth = 7;
  b.immune_Slow = b.immune_Poison = true;
  PanelBoard w({{"A", a}, {"B", b}});
  // The level must be set before StartSetting, which fills the texts from it. At level 2, health 7
  // becomes 10.5 and shows as 10, armour 5 becomes 25, and speed stays unscaled.
  w.gm->lodIndex = 2;
  w.ec->StartSetting();
  EXPECT_EQ(w.ec->enemyHealthText[0]->text, "15");
  EXPECT_EQ(w.ec->enemyArmorText[0]->text, "25");
  EXPECT_EQ(w.ec->enemyRecoveryText[0]->text, "20");
  EXPECT_EQ(w.ec->enemySpeedText[0]->text, "1.5");
  EXPECT_EQ(w.ec->enemyHealthText[1]->text, "10");
  EXPECT_EQ(w.ec->stunImg[0]->sprite, "yes");
  EXPECT_EQ(w.ec->slowImg[0]->sprite, "no");
  EXPECT_EQ(w.ec->slowImg[1]->sprite, "yes");
  EXPECT_EQ(w.ec->poisonImg[1]->sprite, "yes");
  w.ec->EnemyImgSpriteSetting(true);
  EXPECT_EQ(w.ec->enemyImg[3]->sprite, "s3");
  EXPECT_EQ(w.ec->spawnTimeText->text, "0.1s");
  // The given time is added to a base of 0.1, so 0.3 shows as 0.4s. The text follows at the next
  // EnemyImgSpriteSetting call, which also picks the "s" or "n" icons.
  w.ws->SettingInGameBetweenTime(0.3f);
  w.ec->EnemyImgSpriteSetting(false);
  EXPECT_EQ(w.ec->enemyImg[3]->sprite, "n3");
  EXPECT_EQ(w.ec->spawnTimeText->text, "0.4s");
}

TEST(EnemyPanel, PanelButtonDoesNothingDuringAWave) {
  PanelBoard w({{"A", EnemyStats{}}});
  w.ws->waves = {"", "A"};
  // A running wave blocks the button, so the panel stays hidden until waveIsStart is false again.
  w.gm->waveIsStart = true;
  w.gm->EnemyCanvasActiveChange();
  EXPECT_FALSE(w.ec->gameObject()->ActiveSelf());
  w.gm->waveIsStart = false;
  w.gm->EnemyCanvasActiveChange();
  EXPECT_TRUE(w.ec->gameObject()->ActiveSelf());
  EXPECT_TRUE(w.gm->GetEnemyCanvasOpen());
}

struct BarBoard : CombatWorld {
  explicit BarBoard(std::map<std::string, EnemyStats> k) : CombatWorld(k) {
    SceneObject* cam = scene.CreateObject("camera");
    cam->AddComponent<Camera>();
    cam->transform.SetPosition({50, 12, 44});
    cam->transform.LookAt({50, 0, 52});
    for (int z = 1; z <= 10; ++z) Road(mid, mid + z, 1);
    StartPaths(0);
    gm->waveIsStart = true;
    // Spawning counts as still going on, so killing the only enemy does not end the wave in the
    // middle of a test.
    ws->isMakeState = true;
  }
  // Bars are listed in spawn order, so `i` is the position of the enemy among those spawned and
  // still alive.
  glm::vec2 BarAt(int i) const {
    return hp->hpBarList[i]->GetComponent<RectTransform>()->anchoredPosition;
  }
};

TEST(EnemyBars, BossBarIsTwiceAsLarge) {
  EnemyStats boss;
  boss.isBossMob = true;
  BarBoard w({{"A", EnemyStats{}}, {"B", boss}});
  w.Spawn('A');
  w.Spawn('B');
  glm::vec2 normal = w.hp->hpBarList[0]->GetComponent<RectTransform>()->sizeDelta;
  glm::vec2 large = w.hp->hpBarList[1]->GetComponent<RectTransform>()->sizeDelta;
  EXPECT_EQ(large, normal * 2.0f);
}

TEST(EnemyBars, BarsFollowEnemiesButNotWhilePaused) {
  BarBoard w({{"A", EnemyStats{}}});
  EnemyMove* e = w.Spawn('A');
  w.Frames(2);
  glm::vec2 a = w.BarAt(0);
  w.Frames(10);
  glm::vec2 b = w.BarAt(0);
  EXPECT_GT(glm::distance(a, b), 1.0f);
  w.gm->gamePaused = true;
  // The enemy is moved by hand because it may not walk while paused; without a real change of
  // place, an unmoved bar would prove nothing.
  e->transform().Translate({0, 0, -1}, true);
  w.Frames(10);
  EXPECT_EQ(w.BarAt(0), b);
  w.gm->gamePaused = false;
  w.Frames(1);
  EXPECT_NE(w.BarAt(0), b);
  // A dead enemy's bar goes with it.
  Ref<SceneObject> bar(w.hp->hpBarList[0].Get());
  e->TakeDamage(100, 1, 0);
  w.Frames(1);
  // The bar object is destroyed, not just hidden, so the reference taken before the kill now tests
  // false.
  EXPECT_FALSE(bar);
  EXPECT_TRUE(w.hp->hpBarList.empty());
}

}  // namespace
