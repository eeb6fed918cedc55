#include <gtest/gtest.h>

#include "platform/audio_source.h"
#include "platform/audio_system.h"
#include "platform/engine.h"

namespace {
// 30 frames a second, so a frame is exactly 1/30 s of real time.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : engine(EngineOptions{1, 30}) {
    engine.Audio().RegisterClip("shot", 0.5);
    engine.Audio().RegisterClip("music", 10);
  }
  AudioSource* MakeSource(const std::string& clip, bool playOnAwake = false) {
    ObjectTemplate recipe{"source", [&](SceneObject& o) {
                            auto* s = o.AddComponent<AudioSource>();
                            s->clip = clip;
                            s->playOnAwake = playOnAwake;
                          }};
    return engine.GetScene().Instantiate(recipe)->GetComponent<AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  Engine engine;
};

TEST_F(AudioTest, SourcePlaysForTheClipLengthInRealTime) {
  AudioSource* shot = MakeSource("shot");
  Frames(3);
  shot->Play();
  engine.GetTime().timeScale = 0;  // a paused game does not hold sounds back
  Frames(14);
  EXPECT_TRUE(shot->IsPlaying());  // 14/30 s in
  Frames(1);
  EXPECT_FALSE(shot->IsPlaying());  // 15/30 s: over
  ASSERT_EQ(engine.Audio().Played().size(), 1u);
  EXPECT_EQ(engine.Audio().Played()[0].clip, "shot");
  EXPECT_NEAR(engine.Audio().Played()[0].realTime, 0.1, 1e-9);

  // Playing again starts from the beginning, also while still sounding.
  shot->Play();
  Frames(10);
  shot->Play();
  Frames(10);
  EXPECT_TRUE(shot->IsPlaying());
  EXPECT_EQ(engine.Audio().PlayCount("shot"), 3);
  EXPECT_EQ(engine.Audio().PlayingCount(), 1);
}

TEST_F(AudioTest, StopAndDisableEndTheSound) {
  AudioSource* music = MakeSource("music", true);
  EXPECT_TRUE(music->IsPlaying());  // playOnAwake
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  music->Play();
  music->gameObject()->SetActive(false);
  EXPECT_FALSE(music->IsPlaying());
  music->gameObject()->SetActive(true);
  EXPECT_FALSE(music->IsPlaying());  // it does not come back by itself
  EXPECT_EQ(engine.Audio().PlayCount("music"), 2);
}

TEST_F(AudioTest, LoopsLastUntilStoppedAndPitchShortensTheClip) {
  AudioSource* loop = MakeSource("shot");
  loop->loop = true;
  loop->Play();
  AudioSource* fast = MakeSource("shot");
  fast->pitch = 2;
  fast->Play();
  Frames(8);
  EXPECT_FALSE(fast->IsPlaying());  // 0.25 s at double speed
  Frames(300);
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->IsPlaying());
}
}  // namespace
