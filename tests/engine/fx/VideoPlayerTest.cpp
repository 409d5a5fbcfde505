/*
 * Plays clips on a headless engine that moves four frames per second, and loads clip files without
 * a player. The fixture puts the player on a fresh object; a test then gives it a clip and moves
 * time either by stepping the engine or by calling Advance. Progress is read back through the
 * player's time, its current texture and the callbacks raised at the loop point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(CUBE_SOURCE_DIR) / "tests/engine/fx/data" / name;
}

class VideoPlayerTest : public ::testing::Test {
  protected:
    VideoPlayerTest() { player = GameObject::Create("Video")->AddComponent<VideoPlayer>(); }

    // One step is 0.25 s, so the 0.75 s clip of three frames shows the next frame at each step.
    // The constructor body runs after the members are initialised, so the engine is up before the
    // object is made.
    testing::HeadlessEngine engine{{.framesPerSecond = 4.0}};
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, FrameSequenceShowsItsFramesAndRaisesTheLoopPointEachPassOnUnscaledTime) {
    std::string error;
    auto clip = VideoClip::LoadFile(Fixture("Spin.video"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.75);

    std::vector<double> loops;
    player->AddLoopPointReached([&](VideoPlayer& p) { loops.push_back(p.Time()); });
    player->SetClip(clip);
    player->Play();
    Time::SetTimeScale(0.0f);  // a paused game still plays its videos
    EXPECT_EQ(player->CurrentTexture()->GetPixel(0, 0).r, 1.0f);
    engine.Step();
    EXPECT_EQ(player->CurrentTexture()->GetPixel(0, 0).b, 1.0f);
    // One step is already done; two more reach 0.75 s, the clip's length, which ends the first
    // pass.
    engine.Step(2);
    EXPECT_EQ(loops.size(), 1u);
    EXPECT_TRUE(player->IsPlaying());
    engine.Step(3);
    EXPECT_EQ(loops.size(), 2u);

    // Not looping: the end raises the event once and stops; Play starts over.
    player->SetLooping(false);
    // The third pass ends after three of these steps. The other two must raise nothing more and
    // leave the time at the end.
    engine.Step(5);
    EXPECT_EQ(loops.size(), 3u);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Time(), 0.75);
    player->Play();
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, HandlersMayUnsubscribeOrStopTheVideoWhileItIsRaised) {
    player->SetClip(std::make_shared<VideoClip>(1.0));
    int first = 0, second = 0, added = 0;
    VideoPlayer::HandlerId firstId = 0;
    firstId = player->AddLoopPointReached([&](VideoPlayer& p) {
        ++first;
        // The id is captured by reference because it is known only once the outer
        // AddLoopPointReached has returned.
        p.RemoveLoopPointReached(firstId);
        p.AddLoopPointReached([&](VideoPlayer&) { ++added; });
    });
    player->AddLoopPointReached([&](VideoPlayer& p) {
        ++second;
        if (second == 2) p.Stop();
    });
    player->Play();
    player->Advance(1.0);
    // A handler added during a raise waits for the next one, so added is still 0 here and becomes
    // 1 after the second pass.
    EXPECT_EQ(std::vector<int>({first, second, added}), std::vector<int>({1, 1, 0}));
    player->Advance(1.0);
    EXPECT_EQ(std::vector<int>({first, second, added}), std::vector<int>({1, 2, 1}));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    EXPECT_EQ(player->CurrentTexture(), nullptr);  // a clip that only takes time

    player->SetClip(nullptr);
    ScopedLogCapture log;
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
}

TEST(VideoClip, LoadsADurationClipAndRefusesBadFiles) {
    std::string error;
    auto wait = VideoClip::LoadFile(Fixture("Wait.video"), error);
    ASSERT_TRUE(wait) << error;
    EXPECT_EQ(wait->Name(), "Wait");
    EXPECT_DOUBLE_EQ(wait->Length(), 1.5);

    ScopedLogCapture log;
    for (const char* name : {"Broken.video", "Escape.video", "Missing.video", "BadRate.video"}) {
        // Cleared so that the text left by the previous file cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(VideoClip::LoadFile(Fixture(name), error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
