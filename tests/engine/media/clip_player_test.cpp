/*
 * Checks clip playback at two levels. PictureAt is asked directly for the pan, zoom and alpha of a
 * hand-built document at given times. A ClipPlayer component is then driven through real files:
 * each clip is written to a temporary folder, its path is set as the URL, and engine frames are
 * run before the results are read. The fixture's callbacks count the ends and collect the error
 * messages, so a test can tell one report from several.
 */
#include "engine/media/clip_player.h"
#include "engine/os/files.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

constexpr char SQUARE[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)";

TEST(ClipPicture, EachShotPansZoomsAndFadesOverItsOwnSeconds) {
    ClipDocument clip;
    clip.shots = {{.art = "a", .seconds = 2, .fromX = 0, .fromZoom = 1, .toX = 100, .toZoom = 2, .fadeIn = 1},
                  {.art = "b", .seconds = 1, .fadeOut = 0.5f}};
    struct Case {
        double time;
        float x, zoom, alpha;
    };
    // Time 0.5 is a quarter of the first shot's 2 seconds, so x is 25 and zoom 1.25, while the
    // fade runs on its own 1 second and gives alpha 0.5. Time 2 already belongs to the second
    // shot. At 2.75 that shot has 0.25 of its 0.5 fade-out seconds left, hence alpha 0.5.
    for (const Case& expected : {Case{0, 0, 1, 0}, Case{0.5, 25, 1.25f, 0.5f}, Case{1, 50, 1.5f, 1}, Case{2, 0, 1, 1},
                                 Case{2.75, 0, 1, 0.5f}}) {
        const std::optional<ClipPicture> picture = PictureAt(clip, {nullptr, nullptr}, expected.time);
        ASSERT_TRUE(picture) << expected.time;
        EXPECT_FLOAT_EQ(picture->pan.x, expected.x) << expected.time;
        EXPECT_FLOAT_EQ(picture->zoom, expected.zoom) << expected.time;
        EXPECT_FLOAT_EQ(picture->alpha, expected.alpha) << expected.time;
    }
    EXPECT_FALSE(PictureAt(clip, {nullptr, nullptr}, 3)) << "nothing past the end";
    EXPECT_DOUBLE_EQ(clip.Length(), 3);
}

class ClipPlayerTest : public EngineTest {
protected:
    ClipPlayerTest() {
        // Clips name this picture "Art/square", without the atlas suffix or the file extension.
        AssetLibrary::MountFile("Art.atlas/square.svg", SQUARE);
        // mkdtemp replaces the six X's in place, so the path has to be a writable string.
        std::string path = (std::filesystem::temp_directory_path() / "pellinor-clip-XXXXXX").string();
        folder = mkdtemp(path.data());
        player = Build("<object><ClipPlayer/></object>")->GetComponent<ClipPlayer>();
        player->EventLoopPointReached.Add(&listener, [this](ClipPlayer&) { ++ends; });
        player->EventErrorReceived.Add(&listener,
                                       [this](ClipPlayer&, const std::string& message) { errors.push_back(message); });
    }
    ~ClipPlayerTest() override { std::filesystem::remove_all(folder); }

    // Returns void because ASSERT_TRUE can only be used in a function that does.
    void Write(const std::string& text) {
        ASSERT_TRUE(TryWriteFile(folder / "clip.clip", text));
        player->SetUrl(folder / "clip.clip");
    }

    std::filesystem::path folder;
    Ref<ClipPlayer> player;
    Object listener;
    int ends = 0;
    std::vector<std::string> errors;
};

TEST_F(ClipPlayerTest, APreparedClipCountsItsFramesShowsItsArtAndReportsItsEndOnce) {
    Write(R"({"fps": 10, "shots": [{"art": "Art/square", "seconds": 1}, {"art": "Art/square", "seconds": 0.5}]})");
    player->Prepare();
    EXPECT_FALSE(player->IsPrepared()) << "a clip is prepared in a later frame";
    Frames(2);
    ASSERT_TRUE(player->IsPrepared()) << testing::PrintToString(errors);
    // 1.5 seconds at 10 frames a second are 15 frames, numbered 0 to 14; the frame stays -1 until
    // Play.
    EXPECT_EQ(player->FrameCount(), 15);
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_FALSE(player->Picture());

    player->Play();
    EXPECT_EQ(player->Frame(), 0);
    ASSERT_TRUE(player->Picture());
    EXPECT_TRUE(player->Picture()->sprite);
    Seconds(0.5);
    EXPECT_GE(player->Frame(), 4);
    EXPECT_TRUE(player->IsPlaying());
    // Runs to about 2 seconds, past the clip's 1.5, so a second end report would have time to
    // show.
    Seconds(1.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 14) << "the last frame stays on show";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClipPlayerTest, AFrameSetByCodeHoldsInsideTheClipAndAPauseStopsTheClock) {
    Write(R"({"fps": 10, "shots": [{"art": "Art/square", "seconds": 2}]})");
    player->Prepare();
    Frame();
    player->Play();
    // Two seconds at 10 a second end at frame 19, so 500 is clamped to that.
    player->SetFrame(500);
    EXPECT_EQ(player->Frame(), 19);
    player->SetFrame(5);
    player->Pause();
    // A running clock would go on about ten frames from 5 in this second.
    Seconds(1);
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_EQ(ends, 0);
}

TEST_F(ClipPlayerTest, AMissingFileABrokenFileAndMissingArtAreReportedAndNothingIsPrepared) {
    for (const std::string& text : {std::string(), std::string("{not json"), std::string(R"({"fps": 10, "shots": []})"),
                                    std::string(R"({"fps": 10, "shots": [{"art": "Art/none", "seconds": 1}]})")}) {
        // One player serves all the cases, so the errors are cleared to count each case alone.
        errors.clear();
        if (text.empty())
            player->SetUrl(folder / "absent.clip");
        else
            Write(text);
        // Prepare is not called here: Play alone must start the loading that reports the error.
        player->Play();
        Frame();
        EXPECT_FALSE(player->IsPrepared()) << text;
        EXPECT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(player->Frame(), -1);
    }
}

TEST_F(ClipPlayerTest, TheSoundTrackFollowsItsVolumeAndMute) {
    player->SetDirectAudioVolume(0, 0.4f);
    player->SetDirectAudioMute(0, true);
    // Set last, so that a player which ignored the track number would read back 0.9.
    player->SetDirectAudioVolume(1, 0.9f);
    EXPECT_FLOAT_EQ(player->DirectAudioVolume(), 0.4f) << "the clip has only track 0";
    EXPECT_TRUE(player->IsDirectAudioMuted());
}

} // namespace
} // namespace engine
