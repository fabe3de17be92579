/*
 * Exercises the mixer's controls and checks them on the voices it hands back or on the AudioMixer
 * beneath. SetUp loads the click's sound and waits for its group, because the tests play that
 * group by name as soon as they start. Stops, pauses, fades and mutes are then aimed at the same
 * clip by group, bus, emitter or as a whole, with a second voice kept alive where a test must show
 * what a call leaves alone. Fades and end callbacks need time to pass, so those tests advance it
 * before they check.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/core/service.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_persistent_settings.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

const std::string CLICK = SoundConfigKeys::UISFX::Button::GENERIC_BUTTON_CLICK_SFX_SOUND_ID;
constexpr auto GROUP = "ui_click";
constexpr auto BUS = "UISFX";

/// The click's group loaded, and the mixer's controls worked by group, bus, emitter and as a whole.
class MixerControls : public BackendTest {
protected:
    // LoadSoundId gets an empty callback here, so the fixture polls for the group instead. The
    // fatal assertion keeps a test body from running without it.
    void SetUp() override {
        LoadGameData();
        Require<GameDataSoundManager>().LoadSoundId(CLICK, {});
        ASSERT_TRUE(RunUntil([&] { return Mixer().SoundGroupExists(GROUP); }));
    }

    MixerSoundManager& Mixer() { return Require<MixerSoundManager>(); }
    AudioMixer& Engine() { return Service<AudioMixer>(); }
    bool Playing() { return Mixer().IsSoundGroupPlaying(GROUP); }
    Ref<Transform> Emitter(const char* name) { return SceneObject::Create(name)->GetTransform(); }
};

TEST_F(MixerControls, PlaysThatForgetTheirVoiceStillSoundAndStopByBusOrEmitter) {
    EXPECT_TRUE(Mixer().PlaySoundAndForget(GROUP));
    EXPECT_TRUE(Playing());
    Mixer().StopBus(BUS);
    EXPECT_FALSE(Playing());

    const Ref<Transform> left = Emitter("Left");
    const Ref<Transform> right = Emitter("Right");
    // Three voices of one group differ only in placement: one at a point, one on left and one on
    // right. The forgetting forms return just a bool, so only the third can be checked through its
    // own handle.
    EXPECT_TRUE(Mixer().PlaySound3DAtVector3AndForget(GROUP, Vector3(1, 0, 0)));
    EXPECT_TRUE(Mixer().PlaySound3DFollowTransformAndForget(GROUP, left.Get()));
    const Shared<Voice> atRight = Mixer().PlaySound3DFollowTransform(GROUP, right.Get());
    ASSERT_TRUE(atRight);
    Mixer().StopAllSoundsOfTransform(*left);
    // The play on left gave back no voice, so it is looked up in the engine by its emitter.
    EXPECT_FALSE(Engine().IsPlaying({.emitter = left.Get()}));
    EXPECT_TRUE(atRight->IsPlaying());
    Mixer().StopSoundGroupOfTransform(*right, GROUP);
    EXPECT_FALSE(atRight->IsPlaying());
    // The voice on right has already been stopped, so this call has nothing to end. The voice at
    // the point shares the bus and has to survive it.
    Mixer().StopBusOfTransform(*right, BUS);
    EXPECT_TRUE(Playing()) << "the one at a point has no emitter";

    EXPECT_FALSE(Mixer().PlaySoundAndForget("no_such_group"));
    EXPECT_FALSE(Mixer().PlaySound3DAtVector3AndForget("no_such_group", {}));
}

TEST_F(MixerControls, PausingByEmitterGroupBusAndMixerHoldsTheVoiceUntilItIsResumed) {
    const Ref<Transform> source = Emitter("Source");
    const Shared<Voice> voice = Mixer().PlaySound3DFollowTransform(GROUP, source.Get());
    ASSERT_TRUE(voice);
    // Each entry holds a pause and the resume that undoes it. They run in turn on one voice, so a
    // resume that left it held would fail its own check before the next entry starts.
    const std::pair<std::function<void()>, std::function<void()>> pairs[] = {
        {[&] { Mixer().PauseAllSoundsOfTransform(*source); }, [&] { Mixer().UnpauseAllSoundsOfTransform(*source); }},
        {[&] { Mixer().PauseSoundGroupOfTransform(*source, GROUP); },
         [&] { Mixer().UnpauseSoundGroupOfTransform(*source, GROUP); }},
        {[&] { Mixer().PauseBus(BUS); }, [&] { Mixer().UnpauseBus(BUS); }},
        {[&] { Mixer().PauseMixer(); }, [&] { Mixer().UnpauseMixer(); }},
        {[&] { Mixer().PauseEverything(); }, [&] { Mixer().UnpauseEverything(); }},
    };
    for (size_t i = 0; i < std::size(pairs); ++i) {
        // The index names the failing pair, since every pair goes through the same two
        // expectations.
        SCOPED_TRACE(i);
        pairs[i].first();
        EXPECT_TRUE(voice->IsPaused());
        pairs[i].second();
        EXPECT_TRUE(voice->IsPlaying());
    }
    Mixer().PauseBus("Music");
    EXPECT_TRUE(voice->IsPlaying()) << "another bus leaves it alone";
    Mixer().UnpauseBus("Music");
}

TEST_F(MixerControls, FadesEndTheVoicesTheyNameAndAWaitedPlayCallsBackWhenItEnds) {
    const Ref<Transform> source = Emitter("Source");
    // Both voices belong to one group but only the second has an emitter, which lets the test tell
    // a fade by emitter from a fade of the whole group.
    const Shared<Voice> kept = Mixer().PlaySound(GROUP);
    const Shared<Voice> faded = Mixer().PlaySound3DFollowTransform(GROUP, source.Get());
    ASSERT_TRUE(kept && faded);
    // Looping keeps both voices going past the length of the clip, so an end seen below comes from
    // a fade and not from the clip running out.
    kept->SetLooping(true);
    faded->SetLooping(true);
    Mixer().FadeSoundGroupOfTransformToVolume(*source, GROUP, 0.1f, 0.5f);
    // Waiting 0.2 seconds is twice the fade of 0.1, so the volume has settled at its target of
    // 0.5.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(faded->Volume(), 0.5f);
    Mixer().FadeOutSoundGroupOfTransform(*source, GROUP, 0.1f);
    Seconds(0.2);
    EXPECT_TRUE(faded->HasEnded());
    EXPECT_FALSE(kept->HasEnded());
    Mixer().FadeOutAllSoundsOfTransform(*source, 0.1f);
    // The voice still looping has no emitter, so the fade by transform above passes it by and this
    // one ends it.
    Mixer().FadeOutAllOfSound(GROUP, 0.1f);
    Seconds(0.2);
    EXPECT_FALSE(Playing());

    bool finished = false;
    // StartRoutine begins the play at once: the group is heard before a single frame has run,
    // while the callback waits for the end.
    Mixer().StartRoutine(Mixer().PlaySoundAndWaitUntilFinished(GROUP, {}, Bind(&listener, [&] { finished = true; })));
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(RunUntil([&] { return finished; }));
    EXPECT_FALSE(Playing());

    // Both callbacks raise one counter, so it reaches 2 only when each of the plays has reported
    // its end.
    int ended = 0;
    Mixer().StartRoutine(
        Mixer().PlaySound3DAtTransformAndWaitUntilFinished(GROUP, source, {}, Bind(&listener, [&] { ++ended; })));
    Mixer().StartRoutine(
        Mixer().PlaySound3DFollowTransformAndWaitUntilFinished(GROUP, source, {}, Bind(&listener, [&] { ++ended; })));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(RunUntil([&] { return ended == 2; })) << "both placed plays call back when they end";

    // Cleared because the earlier play left it true, which would let the wait below succeed at
    // once.
    finished = false;
    Mixer().FadeSoundGroupToVolume(GROUP, 0, 0.1f, Bind(&listener, [&] { finished = true; }));
    EXPECT_TRUE(RunUntil([&] { return finished; })) << "a fade with nothing playing still completes";
}

TEST_F(MixerControls, APlayRefusedAtTheVoiceLimitWarnsUnderTheNameOfTheFormThatAskedForIt) {
    // This group is added straight to the engine and reuses the loaded click's clip. With a limit
    // of one voice, the first play fills it and each later one is refused while that voice sounds.
    Engine().AddGroup({.name = "drum", .clips = {AssetLibrary::Load<AudioClip>(GROUP)}, .bus = BUS, .voiceLimit = 1});
    const Ref<Transform> source = Emitter("Drum");
    // Only the operation varies in the expected text. The colon after it keeps a search for
    // PlaySound from also counting the warning of PlaySoundAndWaitUntilFinished.
    const auto warned = [&](std::string_view operation) {
        return CountLogged(fmt::format("MixerSoundManager: {}: Can not play sound group: drum, this might occur when "
                                       "the sound is currently at polyphony limit",
                                       operation));
    };
    EXPECT_TRUE(Mixer().PlaySound3DAtTransformAndForget("drum", source.Get()));
    EXPECT_EQ(CountLogged("Can not play sound group"), 0);

    EXPECT_FALSE(Mixer().PlaySound3DAtTransformAndForget("drum", source.Get()));
    EXPECT_EQ(warned("PlaySound3DAtTransformAndForget"), 1);
    EXPECT_FALSE(Mixer().PlaySound("drum"));
    EXPECT_EQ(warned("PlaySound"), 1);
    bool calledBack = false;
    Mixer().StartRoutine(
        Mixer().PlaySoundAndWaitUntilFinished("drum", {}, Bind(&listener, [&] { calledBack = true; })));
    // Checked without running a frame: a refused play calls back within StartRoutine, so a caller
    // that waits for the end is not left hanging.
    EXPECT_TRUE(calledBack) << "nothing to wait for";
    EXPECT_EQ(warned("PlaySoundAndWaitUntilFinished"), 1);
    // The shorter text matches the warning of any form, so the total of 3 is one for each refused
    // play and shows that none was logged twice.
    EXPECT_EQ(CountLogged("Can not play sound group"), 3);
}

TEST_F(MixerControls, MutesAndVolumesReachTheLevelTheyName) {
    Mixer().MuteEverything();
    EXPECT_TRUE(Engine().Master().IsMuted());
    Mixer().UnmuteEverything();
    EXPECT_FALSE(Engine().Master().IsMuted());

    Mixer().ToggleMuteBus(BUS);
    EXPECT_TRUE(Engine().Bus(BUS).IsMuted());
    // The second toggle brings the bus back to unmuted, so the explicit mute and unmute below
    // start from a known state.
    Mixer().ToggleMuteBus(BUS);
    EXPECT_FALSE(Engine().Bus(BUS).IsMuted());
    Mixer().MuteBus(BUS);
    Mixer().UnmuteBus(BUS);
    EXPECT_FALSE(Engine().Bus(BUS).IsMuted());

    Mixer().MuteGroup(GROUP);
    EXPECT_TRUE(Engine().GroupLevel(GROUP).IsMuted());
    Mixer().UnmuteGroup(GROUP);
    EXPECT_FALSE(Engine().GroupLevel(GROUP).IsMuted());

    Mixer().MuteAllPlaylists();
    EXPECT_TRUE(Mixer().GetPlaylistMuteStatus());
    Mixer().UnmuteAllPlaylists();
    EXPECT_FALSE(Mixer().GetPlaylistMuteStatus());

    Mixer().SetMixerVolume(0.25f);
    EXPECT_FLOAT_EQ(Mixer().GetMixerVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Engine().Master().Volume(), 0.25f);

    // Addresses are compared, so the lookup has to return the engine's own bus and not a copy. An
    // unknown name gives null.
    EXPECT_EQ(Mixer().TryGetBusByName(BUS), &Engine().Bus(BUS));
    EXPECT_EQ(Mixer().TryGetBusByName("VoiceOver"), &Engine().Bus("VoiceOver"));
    EXPECT_EQ(Mixer().TryGetBusByName("NoSuchBus"), nullptr);
    Mixer().RefillSoundGroupPool(GROUP);
    EXPECT_TRUE(Mixer().PlaySoundAndForget(GROUP)) << "a refilled group still draws a variation";
}

TEST_F(MixerControls, TheSavedMasterAndGroupLevelsAreAbsentUntilSetAndThenKept) {
    MixerPersistentSettings settings;
    // An empty optional tells a level that was never saved from a saved volume of 0 or a saved
    // mute of false.
    EXPECT_EQ(settings.GetMixerVolume(), std::nullopt);
    EXPECT_EQ(settings.GetMixerMuteStatus(), std::nullopt);
    EXPECT_EQ(settings.GetGroupVolume(GROUP), std::nullopt);

    settings.SetMixerVolume(0.4f);
    settings.SetMixerMuteStatus(true);
    settings.SetGroupVolume(GROUP, 0.7f);
    // A second object reads what the first one wrote, so the values live outside the instance that
    // set them.
    const MixerPersistentSettings later;
    EXPECT_EQ(later.GetMixerVolume(), 0.4f);
    EXPECT_EQ(later.GetMixerMuteStatus(), true);
    EXPECT_EQ(later.GetGroupVolume(GROUP), 0.7f);
    EXPECT_EQ(later.GetGroupVolume("ui_back"), std::nullopt);
    settings.SetMixerMuteStatus(false);
    // The object called later was built before this change and has already read true, so it must
    // look the value up again on each call rather than keep a copy.
    EXPECT_EQ(later.GetMixerMuteStatus(), false);
}

} // namespace
} // namespace pellinor
