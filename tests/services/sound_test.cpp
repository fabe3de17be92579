/*
 * Follows sounds from the game data through loading, playing and release, using the data-driven
 * manager, the mixer and the widgets and scene components that ask for sounds. Loads complete over
 * later frames and are counted by usage, so tests run frames before they play and compare the
 * loaded count once the users are gone. Music is requested for a state and heard through a
 * playlist controller, while effects are checked by the mixer group they play in. Saved volumes
 * are checked across a relaunch.
 */
#include "engine/audio/playlist_controller.h"
#include "engine/core/service.h"
#include "engine/ui/toggle.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/sound_data.h"
#include "game/services/assets/load_handle.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/game_ui_sound_event_player.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/services/sound/sound_scene_components.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

namespace Menu = SoundConfigKeys::BGM::MainMenu;
namespace Buttons = SoundConfigKeys::UISFX::Button;

const std::string CLICK = Buttons::GENERIC_BUTTON_CLICK_SFX_SOUND_ID;

struct LobbyState : Object {};
// UnloadStateBGM is later given the text ShopState, so renaming this type would break that test.
struct ShopState : Object {};

/// A toggle that clicks when switched on, and has a sound of its own for off.
struct SoundingToggle : Toggle, ISoundEvent {
    std::string SoundEventType() const override { return GameUISoundEventPlayer::SOUND_EVENT_TYPE; }
    std::optional<std::string> TryGetSoundIdToPlay() const override { return CLICK; }
    // Switching on returns an output with no entry, which leaves the sound to TryGetSoundIdToPlay.
    // Switching off names the back sound under toggleSound. The input must hold a bool under isOn,
    // as a missing key or another type throws.
    std::optional<CustomSoundOutput> TryGetCustomSoundToPlay(const CustomSoundInput& input) const override {
        CustomSoundOutput output;
        if (!std::any_cast<bool>(input.Inputs.at("isOn")))
            output.Outputs["toggleSound"] = TryGetAllCustomSound().front();
        return output;
    }
    // TryGetCustomSoundToPlay takes the first entry, so this list must not be empty.
    std::vector<std::string> TryGetAllCustomSound() const override { return {Buttons::BACK_BUTTON_CLICK_SFX_SOUND_ID}; }
    void Register() override { Require<BaseSoundEventManager>().RegisterSoundEvent(this); }
    void Unregister() override { Require<BaseSoundEventManager>().UnregisterSoundEvent(this); }
};

class Sounds : public BackendTest {
protected:
    void SetUp() override { LoadGameData(); }

    GameDataSoundManager& Manager() { return Require<GameDataSoundManager>(); }
    MixerSoundManager& Mixer() { return Require<MixerSoundManager>(); }
    AudioBus& Bus(const std::string& name) { return Service<AudioMixer>().Bus(name); }
    /// The clip of the music that can be heard.
    std::string Music() {
        const PlaylistController* const controller = Service<AudioMixer>().FindPlaylistController("MusicController");
        // A track at zero gain counts as no music, so a fade that has finished gives an empty
        // string even if its voice is still there.
        const bool isHeard = controller && controller->CurrentVoice() && controller->Gain() > 0;
        return isHeard ? controller->CurrentVoice()->Clip()->Address() : "";
    }

    LobbyState lobby;
    ShopState shop;
};

TEST_F(Sounds, UsagesShareTheirAssetsAndTheLastReleasesThem) {
    int reports = 0;
    const Callback<> report = Bind(&listener, [&] { ++reports; });
    const Guid older = Manager().LoadSoundId(CLICK, report, "key");
    Manager().LoadSoundId(CLICK, report, "key");
    Manager().LoadSoundId(Set<std::string>(), report);
    // Unloaded before its report is due, so this load must stay silent. The two keyed loads and
    // the empty set above make the 3 reports expected below.
    Manager().UnloadSoundId(Manager().LoadSoundId(Set<std::string>(), report));
    LoadHandle closing;
    // The handle releases itself inside its own completion callback, so the load has to cope with
    // losing a user while it is reporting.
    closing.Load(LoadSource::Sounds({CLICK}), Bind(&listener, [&] { closing.Release(); }));
    // Even a load of nothing reports later and not during the call, so callers can finish their
    // own setup first.
    EXPECT_EQ(reports, 0);
    Frames(4);
    EXPECT_EQ(reports, 3);

    // One of the two keyed usages goes. The other still holds the assets, so the click below can
    // play.
    Manager().UnloadSoundId(older);
    EXPECT_TRUE(Manager().StartPlay(CLICK).value().IsPlaying());
    Manager().StopPlayWithFade(CLICK);
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("ui_click"));

    // This gives up the last usage, after which neither a loaded sound nor its mixer group may
    // remain.
    EXPECT_TRUE(Manager().TryUnloadSoundWithMemorizedKey("key"));
    Frame();
    EXPECT_EQ(Manager().LoadedSoundCount(), 0);
    EXPECT_FALSE(Mixer().SoundGroupExists("ui_click"));
}

TEST_F(Sounds, AStatesMusicStartsOnItsFirstVisitAndAgainAfterARestart) {
    // The second pass shows that ForceStopAndUnloadAll also clears what is remembered about
    // visited states; otherwise the lobby's music would not start again.
    for (int run = 0; run < 2; ++run) {
        Manager().PlayBGMByState(&shop, Menu::SHOP_BGM_SOUND_ID);
        // Both requests are made before either track has loaded, and the later one must win
        // whatever order the loads finish in.
        Manager().PlayBGMByState(&lobby, Menu::LOBBY_BGM_SOUND_ID);
        Frames(4);
        EXPECT_EQ(Music(), "music_lobby");
        Manager().ForceStopAndUnloadAll();
        Frame();
        EXPECT_EQ(Music(), "");
    }

    Manager().PlayBGMByState(&shop, Menu::SHOP_BGM_SOUND_ID);
    // The state is unloaded while its track is still loading, so the finished load must not start
    // the music.
    Manager().UnloadStateBGM({"ShopState"});
    Frames(4);
    EXPECT_EQ(Manager().CurrentBGMId(), "");
}

TEST_F(Sounds, MusicStopsAfterItsFadeAndTheNextIsHeard) {
    Manager().PlayBGMByState(&lobby, Menu::LOBBY_BGM_SOUND_ID);
    Frames(4);
    Manager().SkipBGMToTime(Menu::LOBBY_BGM_SOUND_ID, 3);
    // Asking again for the track that is already playing must not restart it: the position stays
    // at 3 seconds or later.
    Manager().PlayBGMByState(&lobby, Menu::LOBBY_BGM_SOUND_ID);
    EXPECT_GE(Manager().TryGetPlaylistController(Menu::LOBBY_BGM_SOUND_ID)->CurrentVoice()->Time(), 3);

    Manager().StopCurrentBGM();
    Seconds(1);
    // The fade is still audible after 1 second and is over by 2.2, when the current ID is empty as
    // well.
    EXPECT_EQ(Music(), "music_lobby");
    Seconds(1.2);
    EXPECT_EQ(Manager().CurrentBGMId(), "");
    Manager().PlayBGMByState(&shop, Menu::SHOP_BGM_SOUND_ID);
    // Heard in the same frame. Music needs a gain above zero, so the silence left by the last fade
    // must not carry over to the next track.
    EXPECT_EQ(Music(), "music_menu");
}

TEST_F(Sounds, AllPlaylistsPauseAndResumeTogetherAndTheAmbienceFadesOutAndIn) {
    Manager().PlayBGMByState(&lobby, Menu::LOBBY_BGM_SOUND_ID);
    Frames(4);
    const PlaylistController* const controller = Manager().TryGetPlaylistController(Menu::LOBBY_BGM_SOUND_ID);
    ASSERT_TRUE(controller && controller->CurrentVoice());
    Mixer().PauseAllPlaylist();
    EXPECT_TRUE(controller->CurrentVoice()->IsPaused());
    Mixer().UnpauseAllPlaylist();
    EXPECT_TRUE(controller->CurrentVoice()->IsPlaying());

    Manager().FadeOutAmbientSound();
    Seconds(1.5);
    // The two ambience buses have to move together, so one of them can stand for both in the
    // checks that follow.
    EXPECT_FLOAT_EQ(Bus("2DAmbient").Volume(), Bus("3DAmbient").Volume());
    const float faded = Bus("2DAmbient").Volume();
    Manager().FadeInAmbientSound();
    Seconds(1.5);
    EXPECT_LT(faded, Bus("2DAmbient").Volume());
    // The faded level is compared with a floor of 0.0001 and not with exactly zero.
    EXPECT_LE(faded, 0.0001f);
}

TEST_F(Sounds, EverySoundOfTheTablesIsInTheGameData) {
    // Collects the IDs of the button, popup and music tables, so an ID added to one of them
    // without a record in the game data fails here, with the ID in the message.
    std::vector<std::string> ids = Buttons::GameButtonSFXSoundIdMap().Values();
    AppendAll(ids, SoundConfigKeys::UISFX::Popup::GamePopupSFXSoundIdMap().Values());
    for (const BGMSoundIdMap* map : {&Menu::MenuPageBGMSoundIdMap(), &Menu::Operation::OperationPageBGMSoundIdMap()})
        AppendAll(ids, Select(map->Values(), [](const BGMSoundIdModel& music) { return music.SoundId; }));
    for (const std::string& id : ids)
        EXPECT_TRUE(Manager().TryGetSoundData(id, false)) << id;
}

TEST_F(Sounds, VolumesAreRelativeToTheMasterAndSurviveARelaunch) {
    EXPECT_FLOAT_EQ(Bus("UISFX").Volume(), 0.75f);
    Mixer().SaveMasterVolume(0.5f);
    Mixer().SavePlaylistMasterVolume(0.5f);
    Mixer().SaveSFXVolume(0);
    Mixer().MuteBus("UISFX");
    Mixer().SaveSFXMuteStatus(true);
    EXPECT_TRUE(Bus("UISFX").IsMuted());

    Relaunch();
    LoadGameData();
    Mixer().FadeAmbientToVolume(1);
    Seconds(0.3);
    // The saved music level of 0.5 times the master's 0.5 gives 0.25. The ambience, faded to 1,
    // comes out as 1 times 0.5.
    EXPECT_FLOAT_EQ(Service<AudioMixer>().Music().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Bus("2DAmbient").Volume(), 0.5f);
    // A saved volume of 0 reads back as the floor of 0.0001.
    EXPECT_FLOAT_EQ(Mixer().GetSFXVolume(), 0.0001f);
    // The saved effects mute reaches this bus too, although only UISFX was muted by name before
    // the relaunch.
    EXPECT_TRUE(Bus("EnemyGameplaySFX").IsMuted());

    Mixer().SaveMasterVolumeMuteStatus(true);
    EXPECT_FLOAT_EQ(Mixer().GetVolumeComparedToMasterVolume(1), 0.0001f);
    // Muting brings the effective volume down to the floor but leaves the stored master level at
    // 0.5, so unmuting has a level to return to.
    EXPECT_FLOAT_EQ(Mixer().GetMasterVolume(), 0.5f);
}

TEST_F(Sounds, AToggleSoundsOnlyWhileItAndItsPlayerAreRegistered) {
    // Created before the toggle registers, because Register looks the manager up.
    BaseSoundEventManager& events = *SceneObject::Create("Sound events")->AddComponent<PellinorSoundEventManager>();
    const Ref<SoundingToggle> toggle = SceneObject::Create<RectTransform>("Toggle")->AddComponent<SoundingToggle>();
    toggle->Register();
    // Registering starts the loading of the toggle's sounds, which needs a few frames before they
    // can play.
    Frames(3);
    toggle->SetIsOn(true);
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("ui_click"));
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("ui_back"));
    toggle->SetIsOn(false);
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("ui_back"));

    toggle->Unregister();
    // Silences what the earlier switches left playing, so the next check can only hear a new
    // click.
    Mixer().StopMixer();
    toggle->SetIsOn(true);
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("ui_click"));
    // Unregistering also gives up the sounds that were loaded for the toggle.
    EXPECT_EQ(Manager().LoadedSoundCount(), 0);

    ExpectError("has already been registered");
    // A player for this event type is already there, so registering a second one logs the expected
    // error.
    const Shared<GameUISoundEventPlayer> replacement = MakeShared<GameUISoundEventPlayer>();
    events.RegisterEventPlayer(replacement);
    // After this call the event type has no player left, so the toggle's next registration logs an
    // error, loads nothing and leaves it silent.
    events.UnregisterEventPlayer(replacement.Get());
    ExpectError("because there is no event player");
    toggle->Register();
    Frames(3);
    toggle->SetIsOn(false);
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("ui_back"));
    EXPECT_EQ(Manager().LoadedSoundCount(), 0);
    replacement->Dispose();
}

// A track that names no controller plays on the default one, from the clip that it names.
TEST_F(Sounds, ATrackWithoutAControllerStartsOnItsClipOfTheDefaultController) {
    Build(R"(<object><PlaylistController isDefault="true"><playlists name="Night" clips="music_lobby music_menu"/>
             </PlaylistController></object>)");
    const Shared<SoundData> menu = Require<GameDataManager>().TryGetSoundData(Menu::SHOP_BGM_SOUND_ID);
    // The record is shared with the game data, so clearing its controller here changes what
    // StartPlay reads.
    menu->PlaylistControllerName.clear();
    menu->PlaylistName = "Night";
    EXPECT_TRUE(Manager().StartPlay(Menu::SHOP_BGM_SOUND_ID, false));
    const PlaylistController* const controller = Service<AudioMixer>().DefaultPlaylistController();
    ASSERT_TRUE(controller && controller->CurrentVoice());
    // The clip is the second in the playlist, so this fails if the playlist simply starts from its
    // beginning.
    EXPECT_EQ(controller->CurrentVoice()->Clip()->Address(), "music_menu");
}

TEST_F(Sounds, TheUIRootCanPlayAClickThatNobodyLoaded) {
    Instantiate("UIRoot");
    // Nothing here loads the click and no frame is run, so creating the root has to be enough to
    // make it playable at once.
    EXPECT_TRUE(Manager().StartPlay(CLICK, false));
}

// The game's own widgets sound through the sound event player: a button its click, a dropdown its opening and the
// choice of an option. A button without a sound type and a muted one play nothing, and widgets that are gone hold no
// sound.
TEST_F(Sounds, TheGamesWidgetsPlayTheirOwnSoundsUntilTheyAreGone) {
    Instantiate("UIRoot");
    // Taken after the root is created, since the root may hold sounds of its own; the end of the
    // test returns to this count and not to zero.
    const int loadedBefore = Manager().LoadedSoundCount();
    const Ref<SceneObject> page = Build(R"(<canvas>
        <button id="back" anchor="top-left" size="200 100" clickedSoundSFXType="BackButtonClick"/>
        <button id="silent" anchor="top-right" size="200 100" clickedSoundSFXType="None"/>
        <button id="muted" anchor="bottom-left" size="200 100" clickedSoundSFXType="ConfirmButtonClick" mute="true"/>
        <dropdown id="sort" anchor="bottom-right" size="300 80" options="First;Second"/></canvas>)");
    Seconds(1);
    EXPECT_GT(Manager().LoadedSoundCount(), loadedBefore);
    // Lists the groups now playing in a fixed order, then stops the mixer so that the next call
    // reports only newer sounds. A click and a back sound together would give "ui_click;ui_back;".
    const auto heard = [&] {
        std::string groups;
        for (const char* group : {"ui_click", "ui_back", "ui_confirm", "ui_soft"})
            groups += Mixer().IsSoundGroupPlaying(group) ? std::string(group) + ";" : "";
        Mixer().StopMixer();
        return groups;
    };

    Tap("back");
    EXPECT_EQ(heard(), "ui_back;");
    Tap("silent");
    // Both silent buttons are tapped before one check, as neither may add a group.
    Tap("muted");
    EXPECT_EQ(heard(), "");
    Tap("sort");
    EXPECT_EQ(heard(), "ui_click;") << "opening the dropdown";
    Tap("text=Second");
    EXPECT_EQ(heard(), "ui_soft;") << "choosing an option";

    Destroy(page);
    Frames(2);
    EXPECT_EQ(Manager().LoadedSoundCount(), loadedBefore);
}

// A scene's handler holds its sound groups while it exists and says one voice line at a time; the benchmark's says
// nothing.
TEST_F(Sounds, ASceneHandlerKeepsItsGroupsAndCutsOffTheLastVoiceLine) {
    const Ref<SceneObject> scene = Build(R"(<object><SoundEventHandler soundGroupCreatorNames="SoundGroups_Game"/>
                                               <object id="quiet"><SoundEventHandler isBenchmark="true"/></object>
                                             </object>)");
    SoundEventHandler& handler = *scene->GetComponent<SoundEventHandler>();
    ASSERT_EQ(handler.SoundGroupCreatorLoadedIds().size(), 1u);
    // The handler's groups arrive some time after the scene is built, and a line played earlier
    // would have no group to sound in.
    WaitUntil([&] { return Mixer().SoundGroupExists("voice_high"); }, "the groups");

    handler.PlayVO("s-vo-high");
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("voice_high"));
    // PlayVO ends the previous line before starting its own, while PlaySound below adds a voice
    // beside the current line.
    handler.PlayVO("s-vo-low");
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("voice_high")) << "the line before is cut off";
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("voice_low"));
    handler.PlaySound("s-vo-mid");
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("voice_low")) << "a sound leaves the voice line alone";
    EXPECT_TRUE(Mixer().IsSoundGroupPlaying("voice_mid"));

    // Clears the lines still playing, so that anything heard from here on would have to come from
    // the benchmark's handler.
    Mixer().StopMixer();
    SoundEventHandler& quiet = *scene->FindById("quiet")->GetComponent<SoundEventHandler>();
    EXPECT_TRUE(quiet.IsBenchmark() && !handler.IsBenchmark());
    quiet.PlayVO("s-vo-high");
    quiet.PlaySound("s-vo-mid");
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("voice_high"));
    EXPECT_FALSE(Mixer().IsSoundGroupPlaying("voice_mid"));

    Destroy(scene.Get());
    // The groups are released over the frames after the handler is destroyed, not within the call
    // to Destroy.
    Frames(2);
    EXPECT_FALSE(Mixer().SoundGroupExists("voice_high")) << "the groups go with the scene";
}

TEST_F(Sounds, TheListenerHearsFromTheTargetFacingTheCameraAndSoundObjectsLoseTheirCloneMark) {
    const Ref<SceneObject> scene = Build(R"(<object>
                                               <object id="listener"><AudioListener/><AudioListenerFollowTarget/></object>
                                               <object id="camera" position="0 8 -10"/>
                                               <object id="hero" position="3 0 4"/>
                                             </object>)");
    Transform& camera = *scene->FindById("camera")->GetTransform();
    Transform& hero = *scene->FindById("hero")->GetTransform();
    // This local hides the fixture's listener, to which the other tests bind their callbacks.
    Transform& listener = *scene->FindById("listener")->GetTransform();
    camera.SetRotation(FromEuler(30, 45, 0));
    scene->FindById("listener")->GetComponent<AudioListenerFollowTarget>()->SetTarget(&camera, &hero);
    // No frame has run yet, so SetTarget itself has to move the listener. Later moves of the hero
    // are picked up in the next frame.
    EXPECT_NEAR(glm::distance(listener.Position(), Vector3(3, 0, 4)), 0, 1e-4f) << "at once";
    hero.SetPosition({-2, 0, 7});
    Frames(1);
    EXPECT_NEAR(glm::distance(listener.Position(), Vector3(-2, 0, 7)), 0, 1e-4f);
    // The dot product of two unit quaternions is 1 when they hold the same rotation, so the
    // listener takes its facing from the camera and only its position from the hero.
    EXPECT_NEAR(glm::dot(listener.Rotation(), camera.Rotation()), 1, 1e-4f);

    // The xml delimiter is needed because the name ends in a parenthesis followed by a quote,
    // which would close a plain raw string early.
    const Ref<SceneObject> voice = Build(R"xml(<object name="Voice(Clone)"><SoundExtraSetting/></object>)xml");
    EXPECT_EQ(voice->Name(), "Voice");
    const Ref<SceneObject> kept =
        Build(R"xml(<object name="Voice(Clone)"><SoundExtraSetting removeCloneWordFromName="false"/></object>)xml");
    EXPECT_EQ(kept->Name(), "Voice(Clone)");
}

} // namespace
} // namespace pellinor
