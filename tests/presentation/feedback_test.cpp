// Sound sets, the not-enough notice, gain texts, tips, the busy text, the
// resource pop-up, fades and the single surviving object.
#include "fixtures/game_fixture.h"
#include "platform/audio_source.h"
#include "platform/rect_transform.h"
#include "platform/sprite_renderer.h"
#include "presentation/dont_destroy.h"
#include "presentation/get_resourse.h"
#include "presentation/scene_fader.h"
#include "presentation/sound_manager.h"
#include "presentation/wave_text_noti.h"

namespace fixture {
namespace {

class FeedbackTest : public GameFixture {
 protected:
  // Reads the instance anew at each call, so no test holds on to a manager that a reload has
  // replaced.
  SoundManager& Sound() { return *SoundManager::Inst.Get(); }
};

TEST_F(FeedbackTest, ASetOfSourcesCapsSimultaneousCopies) {
  Boot();
  for (int i = 0; i < 4; ++i) Sound().ArrowSoundPlay(false);
  Sound().ArrowSoundPlay(true);
  // Four calls give three plays: the fourth finds the whole set busy and is dropped. The call with
  // true uses a different set, so the full one does not block it.
  EXPECT_EQ(Plays("arrowSound"), 3);
  EXPECT_EQ(Plays("arrowLv3Sound"), 1);
  StepRealSeconds(0.6);  // the copies have ended: the set plays again
  Sound().ArrowSoundPlay(false);
  EXPECT_EQ(Plays("arrowSound"), 4);
}

TEST_F(FeedbackTest, ASingleSourceRestarts) {
  Boot();
  // Clears what was played during Boot, so the count below starts from zero.
  engine.Audio().ClearPlayed();
  Sound().BuildSoundPlay();
  Sound().BuildSoundPlay();
  // Unlike a set, a single source does not drop a call while it is playing: the second call starts
  // it again and counts as a play.
  EXPECT_EQ(Plays("buildSound"), 2);
  EXPECT_TRUE(Sound().buildSound->IsPlaying());
}

TEST_F(FeedbackTest, RefusalsShowTheNoticeOnceForOneSecondEvenWithSoundOff) {
  Boot();
  Sound().SetSoundActive(false);
  engine.Audio().ClearPlayed();
  Sound().LackSoundPlay();
  EXPECT_TRUE(ShownSelf("cyrText"));
  EXPECT_EQ(TextOf("cyrText").text, "Not enough!");
  // The notice does not depend on the sound switch: the text is up although nothing was played.
  EXPECT_EQ(Plays("lackSound"), 0);
  StepGameSeconds(0.5);
  Sound().LackSoundPlay();
  // Repeats at 0.5 seconds must not extend the notice. If they did, it would last until 1.5 and
  // still be up at the check at 1.05.
  Sound().LackSoundPlay();
  StepGameSeconds(0.55);  // one second after the first refusal
  EXPECT_FALSE(ShownSelf("cyrText"));
  Sound().SetSoundActive(true);
  Sound().LackSoundPlay();
  EXPECT_EQ(Plays("lackSound"), 1);
}

TEST_F(FeedbackTest, GainTextRisesFadesAndReturnsToItsPlace) {
  Boot();
  Press("gameStartBtn");
  StepGameSeconds(2);  // the start layout's own gains have risen and gone
  auto* rt = Obj("resText4")->GetComponent<RectTransform>();
  // The resting place has to be read while no rise is running, or the comparisons below would
  // start from a shifted position.
  glm::vec2 rest = rt->anchoredPosition;
  GM().SupplyTextChange(1);
  StepGameSeconds(0.5);
  EXPECT_TRUE(ShownSelf("resText4"));
  EXPECT_NEAR(rt->anchoredPosition.y - rest.y, 15, 1.5);  // 30 units per second
  // Opacity falls from 1 to 0 over the second, so half is left at 0.5. The tolerance allows for
  // whole frames.
  EXPECT_NEAR(TextOf("resText4").color.a, 0.5f, 0.05f);

  Press("pauseBtn");  // frame time stands still: so does the text
  glm::vec2 paused = rt->anchoredPosition;
  StepRealSeconds(2);
  EXPECT_EQ(rt->anchoredPosition, paused);
  Press("resumeBtn");
  StepGameSeconds(0.6);
  // 0.5 seconds before the pause and 0.6 after it make 1.1 of game time, past the end of the rise.
  // The paused two seconds do not count.
  EXPECT_FALSE(ShownSelf("resText4"));
  EXPECT_EQ(rt->anchoredPosition, rest);
}

TEST_F(FeedbackTest, ASecondGainWithinTheSecondRunsItsOwnFullSecond) {
  Boot();
  Press("gameStartBtn");
  StepGameSeconds(2);  // the start layout's own gains have risen and gone
  auto* rt = Obj("resText4")->GetComponent<RectTransform>();
  glm::vec2 rest = rt->anchoredPosition;
  GM().SupplyTextChange(1);
  StepGameSeconds(0.5);
  GM().SupplyTextChange(1);
  StepGameSeconds(0.6);  // the first rise has ended: hidden and put back
  EXPECT_FALSE(ShownSelf("resText4"));
  // The first rise ends at 1.0 and puts the text back at rest. The second, begun at 0.5, goes on
  // from there: 0.1 seconds at 30 units per second gives 3. The text is already hidden by then.
  EXPECT_NEAR(rt->anchoredPosition.y - rest.y, 3, 1.5);  // the second still moves it
  StepGameSeconds(0.5);
  // At 1.6 seconds the second rise, which ended at 1.5, has put the text back as well.
  EXPECT_EQ(rt->anchoredPosition, rest);
}

TEST_F(FeedbackTest, ProductionGainTextsSkipEmptySlotsButAlwaysShowIncome) {
  Boot();
  Press("gameStartBtn");
  GameManager& gm = GM();
  gm.incGold = 0;
  gm.WaveFinish();
  EXPECT_TRUE(ShownSelf("resText1"));
  // Income is shown even when it is zero, while the other production slots stay hidden when they
  // have nothing to report.
  EXPECT_EQ(TextOf("resText1").text, "+0");
  for (const char* slot : {"resText0", "resText2", "resText3"}) EXPECT_FALSE(ShownSelf(slot)) << slot;
  // The three amounts go to resText5, resText6 and resText7 in turn; the zero leaves the last one
  // hidden.
  gm.StorageGetOrLose(5, 2, 0);
  EXPECT_EQ(TextOf("resText5").text, "+5");
  EXPECT_EQ(TextOf("resText6").text, "+2");
  EXPECT_FALSE(ShownSelf("resText7"));
  EXPECT_EQ(gm.maxGold, 25);
}

TEST_F(FeedbackTest, TipsRotateEachTimeThePanelIsShown) {
  Boot();
  Press("gameStartBtn");
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Press("pauseBtn");
    seen.push_back(TextOf("MainUI/pauseCanvas/waveTextNoti/tipText").text);
    // Real time, because game time stands still during pause. One second is too short for a tip to
    // change by itself, so each change comes from opening the panel again.
    StepRealSeconds(1);
    Press("resumeBtn");
  }
  // The first opening keeps the text the scene came with. After that the index runs 1, 2, 0, 1, so
  // tip zero comes third and the list wraps round.
  EXPECT_EQ(seen, (std::vector<std::string>{"first tip", "Tip : tip one", "Tip : tip two", "Tip : tip zero",
                                            "Tip : tip one"}));
}

TEST_F(FeedbackTest, ATipFadesDuringItsFifthSecondThenChanges) {
  // Stored before Boot, so that the game finds it when it loads and bestText can show it.
  Store().SetInt("BestWave", 7);
  Boot();
  Press("gameStartBtn");
  Press("pauseBtn");  // the tips run on real time, so during pause too
  Text& tip = TextOf("MainUI/pauseCanvas/waveTextNoti/tipText");
  EXPECT_EQ(TextOf("MainUI/pauseCanvas/waveTextNoti/bestText").text, "7");
  // The fade runs from 4 to 5 seconds: at 3.9 the tip is still opaque, at 4.5 about half faded,
  // and at 5.1 the next tip stands there at full opacity.
  StepRealSeconds(3.9);
  EXPECT_EQ(tip.color.a, 1);
  StepRealSeconds(0.6);
  EXPECT_LT(tip.color.a, 0.6f);
  EXPECT_EQ(tip.text, "first tip");
  StepRealSeconds(0.6);
  EXPECT_EQ(tip.text, "Tip : tip one");
  EXPECT_EQ(tip.color.a, 1);
}

TEST_F(FeedbackTest, BusyTextCyclesItsDotsOnRealTime) {
  Boot();
  Time::SetTimeScale(0);
  Obj("loadingBarCanvas")->SetActive(true);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // Each wait moves the text on by one step; after three dots it begins again with one. With the
    // time scale at 0, a cycle on game time would never move.
    StepRealSeconds(0.21);
    seen.push_back(TextOf("inProcessingText").text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"In Processing.", "In Processing..", "In Processing...",
                                            "In Processing."}));
}

TEST_F(FeedbackTest, ResourcePopUpRisesSlowsAndVanishes) {
  Boot();
  SceneObject* pop = engine.GetScene().Instantiate(ObjectTemplate{"pop", [](SceneObject& o) {
                                                     auto* g = o.AddComponent<GetResourse>();
                                                     g->sr = o.AddComponent<SpriteRenderer>();
                                                     g->res = {"m", "g", "h", "gold", "s", "gem"};
                                                   }},
                                                   {2, 1, 3});
  // A Ref turns false once its object is destroyed. The raw pointer would dangle, so the checks at
  // the end go through the Ref.
  Ref<SceneObject> ref(pop);
  // Picks entry 3 of res, counted from 0, which is "gold".
  pop->GetComponent<GetResourse>()->SetSprite(3);
  EXPECT_EQ(pop->GetComponent<SpriteRenderer>()->sprite, "gold");
  StepGameSeconds(0.9);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(pop->transform.Position().y - 1, 0.5f, 0.06f);  // about half a unit, slowing down
  // 1.1 seconds in all: the pop-up has destroyed itself after about one.
  StepGameSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(FeedbackTest, FadeToWorksEvenWhilePausedAndTakesOneSecond) {
  Boot();
  auto* fader = engine.GetScene().FindObjectOfType<SceneFader>();
  Image& overlay = *fader->img;
  StepGameSeconds(1.1);
  EXPECT_EQ(overlay.color.a, 0);  // faded in
  // Watches the present scene's manager. It turns false when the scene is replaced, which is how
  // the test sees that the load has happened.
  Ref<GameManager> before(&GM());
  Time::SetTimeScale(0);
  fader->FadeTo("MainGame");
  // FadeTo has to set the scale back to 1, since the fade runs on game time and would otherwise
  // never end.
  EXPECT_EQ(Time::TimeScale(), 1);
  StepGameSeconds(0.5);
  EXPECT_NEAR(overlay.color.a, 0.5f, 0.05f);
  EXPECT_TRUE(before);
  StepGameSeconds(0.6);
  EXPECT_FALSE(before);
}

TEST_F(FeedbackTest, WithoutFadeInTheSceneStartsClear) {
  // The content is read by Boot, so the overlay's colour must be changed before it.
  content["ui"]["mainGame"][1]["children"][0]["color"] = {0, 0, 0, 0};
  Boot([](Scene& s) { s.FindObjectOfType<SceneFader>()->needFadeIn = false; });
  StepGameSeconds(0.3);
  // Had a fade-in run, about 0.7 of the overlay would still be left after 0.3 seconds.
  EXPECT_EQ(engine.GetScene().FindObjectOfType<SceneFader>()->img->color.a, 0);
}

TEST_F(FeedbackTest, ExactlyOneSurvivorAfterReloads) {
  Boot();
  for (int i = 0; i < 3; ++i) ReloadNow();
  auto survivors = engine.GetScene().FindObjectsOfType<DontDestroy>(true);
  // Boot and three reloads have each built the scene, yet the copies must not pile up.
  ASSERT_EQ(survivors.size(), 1u);
  EXPECT_TRUE(engine.GetScene().IsKeptOnLoad(survivors[0]->gameObject()));
}

}  // namespace
TEST_F(FeedbackTest, ACapTagShowsExactlyWhileItsResourceIsFull) {
  Boot();
  Obj("mainCanvas")->SetActive(true);  // the HUD of a run
  gm->gold = gm->maxGold;
  gm->mineral = gm->maxMineral - 1;
  gm->gas = gm->maxGas + 2;  // a cap lowered under the amount still counts as full
  // The tags follow the amounts once per frame, so a frame must pass before they are read.
  Frames(1);
  EXPECT_TRUE(ShownSelf("goldFullTag"));
  EXPECT_FALSE(ShownSelf("mineralFullTag"));
  EXPECT_TRUE(ShownSelf("gasFullTag"));
  // Mineral had room for one, so five fill it to the cap. Spending one gold then takes gold just
  // below its own cap.
  gm->MineralTextChange(5);
  gm->GoldTextChange(-1);
  Frames(1);
  EXPECT_FALSE(ShownSelf("goldFullTag"));
  EXPECT_TRUE(ShownSelf("mineralFullTag"));
}

// Gold paid while the cap is near or reached: what the cap swallowed shows
// beside the gold tag, losses close together summed, then goes.
TEST_F(FeedbackTest, GoldTheCapSwallowsShowsForAMoment) {
  Boot();
  Obj("mainCanvas")->SetActive(true);
  Frames(1);
  EXPECT_FALSE(ShownSelf("goldLostText"));
  gm->gold = gm->maxGold - 2;
  gm->GoldTextChange(5);  // 2 fit, 3 are lost
  Frames(1);
  EXPECT_EQ(gm->goldLostAtCap, 3);
  EXPECT_TRUE(ShownSelf("goldLostText"));
  EXPECT_EQ(TextOf("goldLostText").text, "-3 lost");
  StepGameSeconds(1);
  // Gold is at its cap, so this one is lost whole and joins the 3 still on show.
  gm->GoldTextChange(1);
  Frames(1);
  EXPECT_EQ(TextOf("goldLostText").text, "-4 lost");
  StepGameSeconds(2.1);
  EXPECT_FALSE(ShownSelf("goldLostText"));
  gm->GoldTextChange(-5);
  gm->GoldTextChange(2);  // room for it: nothing lost
  StepGameSeconds(0.1);
  // Hiding the text does not clear the sum. Five were spent and two paid, so gold stays three
  // below the cap and the loss remains 4.
  EXPECT_EQ(gm->goldLostAtCap, 4);
  EXPECT_FALSE(ShownSelf("goldLostText"));
}

}  // namespace fixture
