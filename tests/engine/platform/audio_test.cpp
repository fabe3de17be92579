/*
 * Plays generated one-second tones and the packaged sounds through the engine's mixer and checks
 * what comes out, either by measuring rendered samples or by asking voices for their state. The
 * fixture mounts the tones as a, b and c, and BuildSounds puts a listener, two sound groups and a
 * playlist on one object. Tests that measure loudness choose the Buffer output, because Hear pulls
 * samples from the mixer itself. The others let engine time pass with Seconds and compare it with
 * the one-second length of the clips.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/playlist_controller.h"
#include "engine/audio/saved_audio_settings.h"
#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "platform_test.h"

#include <unistd.h>

#include <cstdio>

namespace engine {
namespace {

// At this rate a 441 Hz tone repeats after exactly 100 samples, which is why Tone can use i % 100
// as its phase.
constexpr int RATE = 44100;

/// A mono WAV file of a 441 Hz tone at half of full scale.
std::string Tone(float seconds) {
    // The type of the argument decides the width of the field: int16_t gives two bytes and int
    // gives four. A changed type would shift all that follows it in the header.
    const auto bytesOf = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    std::string samples;
    for (int i = 0; i < int(seconds * RATE); ++i)
        samples += bytesOf(int16_t(16384 * std::sin(2 * PI * float(i % 100) / 100)));
    // These fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the length that is written after
    // "fmt ".
    const std::string format = bytesOf(int16_t{1}) + bytesOf(int16_t{1}) + bytesOf(RATE) + bytesOf(RATE * 2) +
                               bytesOf(int16_t{2}) + bytesOf(int16_t{16});
    const std::string body = "WAVEfmt " + bytesOf(16) + format + "data" + bytesOf(int(samples.size())) + samples;
    return "RIFF" + bytesOf(int(body.size())) + body;
}

class AudioTest : public PlatformTest {
public:
    AudioTest() {
        // The sounds are addressed without the extension, so these become a, b and c. Their
        // one-letter names also let the test of the game's effects skip them.
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            AssetLibrary::MountFile(name, Tone(1));
    }

    // The hit group has three clips and room for three voices, while hum loops one clip and keeps
    // its full level up to a distance of 5. The numbers expected in the tests follow from these
    // attributes.
    void BuildSounds(AudioOutput output) {
        Settings().audioOutput = output;
        sounds = Build(R"(<object name="Music"><AudioListener/>
            <SoundGroupCreator>
              <groups name="hit" clips="a b c" bus="SFX" voiceLimit="3"/>
              <groups name="hum" clips="a" bus="Ambient" loop="true"><rollOff minDistance="5"/></groups>
            </SoundGroupCreator>
            <PlaylistController crossFadeTime="0.5"><playlists name="Songs" clips="a b"/></PlaylistController>
          </object>)");
    }

    /// The loudness of the left and the right ear, once a change has had time to take effect.
    Vector2 Hear() {
        // The frame passes on changes made by the test, and the first 2048 rendered are thrown
        // away so that a volume ramp does not enter the measurement.
        Frame();
        Mixer().Render(2048);
        const std::vector<float> samples = Mixer().Render(2000);
        Vector2 power{};
        // Left and right samples alternate, so even indexes add to x and odd ones to y. The result
        // is a root mean square, which makes the ratio of two calls equal to the ratio of the
        // volumes.
        for (size_t i = 0; i < samples.size(); ++i)
            power[int(i % 2)] += samples[i] * samples[i] / 2000;
        return glm::sqrt(power);
    }

    static AudioMixer& Mixer() { return Service<AudioMixer>(); }

    Ref<SceneObject> sounds;
};

TEST_F(AudioTest, IsHeardAtTheBusVolumeAndNotWhenMutedOrPaused) {
    BuildSounds(AudioOutput::Buffer);
    Mixer().PlayGroup("hum");
    const float full = Hear().x;
    // Guards the divisions below: with a silent baseline the ratios would mean nothing.
    ASSERT_GT(full, 0.1f);

    // The hum plays on Ambient, so silencing SFX must not change what is heard.
    Mixer().Bus("SFX").SetVolume(0);
    Mixer().Bus("Ambient").SetVolume(0.25f);
    EXPECT_NEAR(Hear().x / full, 0.25f, 0.005f);
    Mixer().Bus("Ambient").SetMuted(true);
    EXPECT_LT(Hear().x, 1e-6f);
    Mixer().Bus("Ambient").SetMuted(false);
    Mixer().Pause({.bus = "Ambient"});
    EXPECT_LT(Hear().x, 1e-4f);
    Mixer().Resume();
    Mixer().Master().SetVolume(0.5f);
    // The bus still has its 0.25 from before the mute and the pause, and the master halves it:
    // 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(Hear().x / full, 0.125f, 0.005f);
}

TEST_F(AudioTest, FollowsItsEmitterRoundTheListenerUntilThatDies) {
    BuildSounds(AudioOutput::Buffer);
    const Ref<Transform> emitter = SceneObject::Create("Emitter")->GetTransform();
    // Five to the right is exactly the minDistance of the hum, so this is the undiminished level.
    emitter->SetPosition({5, 0, 0});
    const Shared<Voice> hum = Mixer().PlayGroup("hum", {.place = SoundPlace::Following(*emitter)});
    const Vector2 nearRight = Hear();
    EXPECT_GT(nearRight.y, nearRight.x * 2);
    emitter->SetPosition({-20, 0, 0});
    // At four times the minimum distance the level is 5 / 20 = 0.25. The emitter has changed
    // sides, so the left ear is compared with the earlier right one.
    EXPECT_NEAR(Hear().x / nearRight.y, 0.25f, 0.01f);

    const Shared<Voice> hit = Mixer().PlayGroup("hit", {.place = SoundPlace::Following(*emitter)});
    Destroy(emitter->GetSceneObject());
    // The looping hum must end with its emitter, while the hit, a clip of one second, plays on.
    Frames(2);
    EXPECT_TRUE(hum->HasEnded());
    EXPECT_TRUE(hit->IsPlaying());
}

TEST_F(AudioTest, ThePackagedMusicIsHeardAtThePlaylistLevels) {
    BuildSounds(AudioOutput::Buffer);
    Content::MountPackaged();
    PlaylistController& music = *Instantiate("MusicController")->GetComponent<PlaylistController>();
    // Seeking to the same place before both measurements compares the same passage, so the music's
    // own changes in loudness do not count.
    const auto hearFromTheMiddle = [&] {
        music.CurrentVoice()->Seek(5);
        return Hear().x;
    };
    ASSERT_TRUE(music.StartPlaylist("Title"));
    const float full = hearFromTheMiddle();
    ASSERT_GT(full, 0.005f);
    music.SetVolume(0.5f);
    Mixer().Music().SetVolume(0.5f);
    EXPECT_NEAR(hearFromTheMiddle() / full, 0.25f, 0.01f);
}

TEST_F(AudioTest, EveryEffectOfTheGameHasAGroupThatIsHeard) {
    Settings().audioOutput = AudioOutput::Buffer;
    AssetLibrary::MountFolder(AssetsDir() / "packaged/sounds");
    AssetLibrary::MountFolder(AssetsDir() / "content/sounds");
    Instantiate("SoundGroups_UI");
    Instantiate("SoundGroups_Game");
    // An effect is played by its own address, so a clip added to these folders needs a group of
    // the same name.
    for (const std::string& address : AssetLibrary::Addresses()) {
        if (address.size() == 1 || address.starts_with("music_") || !AssetLibrary::TryLoad<AudioClip>(address))
            continue;
        // Stopping and rendering once clears the previous effect, whose tail could otherwise pass
        // for the next one.
        Mixer().Stop();
        Hear();
        ASSERT_TRUE(Mixer().PlayGroup(address)) << address;
        Frame();
        EXPECT_GT(std::ranges::max(Mixer().Render(RATE / 2)), 0.005f) << address;
    }
}

TEST_F(AudioTest, VoicesEndOnTimeWhetherOrNotThereAreSpeakers) {
    BuildSounds(AudioOutput::Speakers);
    Mixer().Master().SetMuted(true);
    Mixer().Bus("SFX").SetPitch(2);
    // At pitch 2 the clip lasts 0.5 seconds, so with the delay it ends after 0.75 seconds of
    // unpaused time. The checks fall at 0.5 + 0.2 = 0.7 and at 0.85, and the two paused seconds do
    // not count.
    const Shared<Voice> voice = Mixer().PlayGroup("hit", {.delay = 0.25f});
    int endCount = 0;
    voice->EventEnded.Add(&listener, [&] { ++endCount; });
    Seconds(0.5);
    voice->Pause();
    Seconds(2);
    voice->Resume();
    Seconds(0.2);
    EXPECT_TRUE(voice->IsPlaying());
    Seconds(0.15);
    EXPECT_EQ(endCount, 1);

    // A voice that has ended can be neither revived nor made to report its end again.
    voice->Stop();
    voice->Resume();
    Frame();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(endCount, 1);
}

// A machine without a sound card hears of it once, from the game, and not from the libraries below it.
TEST_F(AudioTest, WithoutSpeakersTheTerminalGetsOneLineOfTheGamesOwn) {
    std::fflush(stderr);
    const int terminal = dup(STDERR_FILENO);
    FILE* const captured = std::tmpfile();
    // Replacing the descriptor itself also catches libraries that write to it without going
    // through stderr. The flushes on both sides keep buffered text from landing in the wrong
    // place.
    dup2(fileno(captured), STDERR_FILENO);
    BuildSounds(AudioOutput::Speakers);
    Frame();
    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    std::rewind(captured);
    std::string printed;
    for (int c; (c = std::fgetc(captured)) != EOF;)
        printed += char(c);
    std::fclose(captured);

    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
    // With a sound device there is no such line to count, but the checks for library output above
    // have already run.
    if (CountLogged("No sound device was found") == 0)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(CountLogged("No sound device was found"), 1);
    EXPECT_TRUE(Mixer().PlayGroup("hit")) << "the game goes on without sound";
}

TEST_F(AudioTest, AGroupPlaysEachVariationKeepsItsLimitAndGoesWithItsCreator) {
    BuildSounds(AudioOutput::None);
    Set<std::string> heard;
    for (int i = 0; i < 3; ++i)
        heard.insert(Mixer().PlayGroup("hit")->Clip()->Address());
    EXPECT_EQ(heard.size(), 3u);
    // The three voices still play, so a fourth finds no room until the fade has ended them.
    EXPECT_FALSE(Mixer().PlayGroup("hit"));
    Mixer().FadeOut({.group = "hit"}, 0.1f);
    Seconds(0.15);
    EXPECT_EQ(Mixer().PlayGroup("hit", {.variation = "b"})->Clip()->Address(), "b");

    DestroyImmediate(sounds);
    EXPECT_FALSE(Mixer().IsPlaying({}));
    EXPECT_FALSE(Mixer().PlayGroup("hit"));
}

TEST_F(AudioTest, APlaylistLoopsCrossFadesAdvancesAndFadesWithACallback) {
    BuildSounds(AudioOutput::None);
    PlaylistController& music = *Mixer().FindPlaylistController("Music");
    ASSERT_TRUE(music.StartPlaylist("Songs", "b"));
    const Shared<Voice> first = music.CurrentVoice();
    Seconds(2.2);
    // The clip c is mounted but not in the playlist, so the request fails and leaves b looping.
    EXPECT_FALSE(music.TriggerClip("c"));
    EXPECT_TRUE(first->IsPlaying());

    ASSERT_TRUE(music.TriggerClip("a"));
    Seconds(0.25);
    // Halfway through the cross-fade of 0.5 seconds both voices stand at half volume.
    EXPECT_NEAR(first->Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(music.CurrentVoice()->Volume(), 0.5f, 0.02f);
    music.SetAutoAdvance(true);
    // By now a has played 1.25 seconds, longer than its length, so the playlist has moved on to b.
    Seconds(1);
    EXPECT_TRUE(first->HasEnded());
    EXPECT_EQ(music.CurrentVoice()->Clip()->Address(), "b");

    music.FadeTo(0.5f, 0.1f, [] { ADD_FAILURE() << "A replaced fade called back"; });
    // Replaces the fade above, whose callback must then never run. Stop is called at 0.3 seconds,
    // between the checks at 0.25 and 0.35.
    music.FadeTo(0, 0.3f, Bind(&music, &PlaylistController::Stop));
    Seconds(0.25);
    EXPECT_TRUE(music.CurrentVoice());
    Seconds(0.1);
    EXPECT_FALSE(music.CurrentVoice());
}

TEST_F(AudioTest, ASourcePlaysWhileEnabled) {
    const Ref<SceneObject> object =
        Build(R"(<object><AudioSource clip="a" loop="true" playOnEnable="true"/></object>)");
    // Longer than the clip, so a source that did not loop would be silent by now.
    Seconds(1.5);
    EXPECT_TRUE(object->GetComponent<AudioSource>()->IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(Mixer().IsPlaying({}));
}

TEST_F(AudioTest, SavedLevelsApplyNowAndInTheNextRun) {
    SavedAudioSettings::SetBusVolume("SFX", 0.75f);
    SavedAudioSettings::SetMusicMuted(true);
    // The first pass checks the levels right after they are set, the second after a restart has
    // had to read them back.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Mixer().Bus("SFX").Volume(), 0.75f);
        EXPECT_TRUE(Mixer().Music().IsMuted());
        EXPECT_FALSE(SavedAudioSettings::BusVolume("VoiceOver"));
        Restart();
    }
}

} // namespace
} // namespace engine
