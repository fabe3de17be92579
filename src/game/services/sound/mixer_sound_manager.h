/*
 * Gives game code one component for volumes, sound groups, buses and playlists. Three layers of
 * volume meet here: the player's saved values, the master kept in this class, and the levels in
 * the mixer. Most one-line methods build a voice filter from a group, bus or transform and pass it
 * to the mixer, so their effect covers whatever voices match at that moment. Volume settings are
 * applied when the component starts, and later changes need the matching `Set` or `Apply` call.
 */
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/playlist_controller.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/services/sound/mixer_persistent_settings.h"

namespace pellinor {

/// The game's way to the audio mixer. It applies the player's volumes relative to the master volume, ties the pitch of
/// battle sounds to the game speed, and holds the instances that carry sound groups and playlist controllers.
class MixerSoundManager : public Component {
public:
    static constexpr auto UI_SFX = "UISFX";
    static constexpr auto PLAYER_GAMEPLAY_SFX = "PlayerGameplaySFX";
    static constexpr auto ENEMY_GAMEPLAY_SFX = "EnemyGameplaySFX";
    static constexpr auto GENERIC_GAMEPLAY_SFX = "GenericGameplaySFX";
    static constexpr auto GAMEPLAY_CUTSCENE_SFX_BUS_NAME = "GameplayCutsceneSFX";
    static constexpr auto AMBIENT_3D_BUS_NAME = "3DAmbient";
    static constexpr auto AMBIENT_2D_BUS_NAME = "2DAmbient";
    // The buses that share the effects volume and mute. The array is also part of the names that
    // `TryGetBusByName` accepts.
    static constexpr const char* SFX_CHILD_BUS_NAME[] = {UI_SFX, PLAYER_GAMEPLAY_SFX, ENEMY_GAMEPLAY_SFX,
                                                         GENERIC_GAMEPLAY_SFX, GAMEPLAY_CUTSCENE_SFX_BUS_NAME};
    // These follow the music volume through `FadeAmbientToVolume`; the `Apply` methods do not
    // touch them.
    static constexpr const char* BGM_CHILD_BUS_NAME[] = {AMBIENT_3D_BUS_NAME, AMBIENT_2D_BUS_NAME};
    // In seconds, as the fade time of a bus.
    static constexpr float AMBIENT_FADE_TIME = 0.2f;

    MixerPersistentSettings PersistentSettings;

    // Settings. `Set` takes effect and `Save` keeps; a change of the master is heard once the others are applied again.

    void UpdateVolumeSettings();

    // The value held in memory, which can differ from the saved one until `SaveMasterVolume` is
    // called with it.
    float GetMasterVolume() const { return masterVolume; }
    void SetMasterVolume(float value);
    // Leaves `masterVolume` as it is; a change that should be heard and kept needs
    // `SetMasterVolume` as well, then the `Apply` calls.
    void SaveMasterVolume(float value) { PersistentSettings.SetMasterVolume(value); }
    /// Only logs: the master acts through the relative volumes.
    void SetAudioMixerMasterVolume(float value) const;
    // Answers the saved flag, not `isMasterVolumeMuted`. The relative volumes rely on it, so
    // `SetMasterVolumeMuteStatus` alone does not change them.
    bool GetMasterVolumeMuteStatus() const { return PersistentSettings.GetMasterMuteStatus(); }
    void SetMasterVolumeMuteStatus(bool isMuted);
    void SaveMasterVolumeMuteStatus(bool isMuted);

    // The player's own value, before the master is applied; the bus itself holds the product.
    float GetSFXVolume() const { return PersistentSettings.GetSFXVolume(); }
    void SetSFXVolume(float volume);
    void SaveSFXVolume(float volume);
    // Computes the bus levels anew from the saved volume; call it after the master volume or its
    // saved mute has changed.
    void ApplySFXVolume() { SetSFXVolume(GetSFXVolume()); }
    // Asks the mixer, so it reflects a mute that was set but not saved. The saved flag is in
    // `PersistentSettings`. The voice and playlist queries work the same way.
    bool GetSFXMuteStatus() const { return Mixer().Bus(SFX_BUS_NAME).IsMuted(); }
    void SetSFXMuteStatus(bool isMuted);
    void SaveSFXMuteStatus(bool isMuted);
    void MuteSFXBus() { SetSFXMuteStatus(true); }
    void SetupCutsceneSFXVolume();
    void FadeSFXToVolume(float volume, float fadeTime);

    float GetVoiceVolume() const { return PersistentSettings.GetVoiceVolume(); }
    void SetVoiceVolume(float volume);
    void SaveVoiceVolume(float volume);
    void ApplyVoiceVolume() { SetVoiceVolume(GetVoiceVolume()); }
    bool GetVoiceMuteStatus() const { return Mixer().Bus(VOICE_BUS_NAME).IsMuted(); }
    void SetVoiceMuteStatus(bool isMuted) { Mixer().Bus(VOICE_BUS_NAME).SetMuted(isMuted); }
    void SaveVoiceMuteStatus(bool isMuted);

    float GetPlaylistMasterVolume() const { return PersistentSettings.GetMusicVolume(); }
    void SetPlaylistMasterVolume(float volume);
    // Keeps the player's value without scaling it; `ApplyPlaylistVolume` is what multiplies it by
    // the master and hands it to the mixer.
    void SavePlaylistMasterVolume(float volume) { PersistentSettings.SaveMusicVolume(volume); }
    void ApplyPlaylistVolume() { SetPlaylistMasterVolume(GetPlaylistMasterVolume()); }
    bool GetPlaylistMuteStatus() const { return Mixer().Music().IsMuted(); }
    /// It also holds for controllers that are loaded later.
    void SetPlaylistMuteStatus(bool isMuted) { Mixer().Music().SetMuted(isMuted); }
    // Goes to the mixer's saved settings, while the voice and effects flags go to the preferences.
    void SavePlaylistMuteStatus(bool isMuted) { PersistentSettings.SetMusicMuteStatus(isMuted); }

    void FadeAmbientToVolume(float volume);
    // The level of the mixer's own master, separate from `masterVolume`, which is a factor in the
    // bus volumes. Both can lower the same sound.
    float GetMixerVolume() const { return Mixer().Master().Volume(); }
    void SetMixerVolume(float volume) { Mixer().Master().SetVolume(volume); }

    // The result stays between 0.0001 and 1, so it can go straight to a bus.
    float GetVolumeComparedToMasterVolume(float volume) const;
    /// The master volume is no factor of it.
    float GetVolumeComparedToBgmVolume(float volume) const;
    // Only computes the level and changes no bus.
    float GetCutsceneVolumeComparedToMasterAndSFXVolume() const;

    void SetGameplaySFXPitchByGameSpeed(float speed);
    void SetGameplayCutsceneSFXPitchByCombatSpeed(float speed);

    // Sound groups. The options give volume, pitch, delay and variation. A play that is refused warns and gives no
    // voice.

    Shared<Voice> PlaySound(const std::string& soundGroupName, PlayOptions options = {});
    // Plays at a fixed point. The `AtTransform` form gives a transform as the place instead, and
    // the `Follow` form keeps the sound with it as it moves.
    Shared<Voice> PlaySound3DAtVector3(const std::string& soundGroupName, Vector3 sourceVector,
                                       PlayOptions options = {});
    Shared<Voice> PlaySound3DAtTransform(const std::string& soundGroupName, Transform* sourceTransform,
                                         PlayOptions options = {});
    // A null transform is accepted and makes the sound flat.
    Shared<Voice> PlaySound3DFollowTransform(const std::string& soundGroupName, Transform* targetTransform,
                                             PlayOptions options = {});
    bool PlaySoundAndForget(const std::string& soundGroupName, PlayOptions options = {});
    bool PlaySound3DAtVector3AndForget(const std::string& soundGroupName, Vector3 sourceVector,
                                       PlayOptions options = {});
    bool PlaySound3DAtTransformAndForget(const std::string& soundGroupName, Transform* sourceTransform,
                                         PlayOptions options = {});
    bool PlaySound3DFollowTransformAndForget(const std::string& soundGroupName, Transform* targetTransform,
                                             PlayOptions options = {});
    // The callback also runs when the play is refused, so it means that nothing is left to wait
    // for, not that the sound was heard.
    Routine PlaySoundAndWaitUntilFinished(std::string soundGroupName, PlayOptions options = {},
                                          Callback<> callback = {});
    Routine PlaySound3DAtTransformAndWaitUntilFinished(std::string soundGroupName, Ref<Transform> sourceTransform,
                                                       PlayOptions options = {}, Callback<> callback = {});
    Routine PlaySound3DFollowTransformAndWaitUntilFinished(std::string soundGroupName, Ref<Transform> targetTransform,
                                                           PlayOptions options = {}, Callback<> callback = {});

    // At the end of the fade the stop comes first, then the reset, then the callback. A reset
    // restores the volume held when the fade was requested, which lets a group be faded out and
    // played again at its usual level.
    void FadeSoundGroupToVolume(const std::string& soundGroupName, float newVolume, float fadeTime,
                                Callback<> completionCallback = {}, bool willStopAfterFade = false,
                                bool willResetVolumeAfterFade = false);
    void FadeBusToVolume(const std::string& busName, float newVolume, float fadeTime,
                         Callback<> completionCallback = {}, bool willStopAfterFade = false,
                         bool willResetVolumeAfterFade = false);
    // Acts on the voices that match both transform and group, so the same group played from
    // elsewhere keeps its volume. `FadeSoundGroupToVolume` changes the level of the whole group
    // instead.
    void FadeSoundGroupOfTransformToVolume(Transform& source, const std::string& group, float fadeTime,
                                           float targetVolume) {
        Mixer().FadeTo(Of(source, group), targetVolume, fadeTime);
    }
    void FadeOutSoundGroupOfTransform(Transform& source, const std::string& group, float fadeTime) {
        Mixer().FadeOut(Of(source, group), fadeTime);
    }
    // Fades the group's voices and not its level, so the volume of the group needs no reset
    // afterwards.
    void FadeOutAllOfSound(const std::string& group, float fadeTime) { Mixer().FadeOut(InGroup(group), fadeTime); }
    void FadeOutAllSoundsOfTransform(Transform& source, float fadeTime) { Mixer().FadeOut(Of(source), fadeTime); }

    void StopAllOfSound(const std::string& group) { Mixer().Stop(InGroup(group)); }
    void StopAllSoundsOfTransform(Transform& source) { Mixer().Stop(Of(source)); }
    void StopSoundGroupOfTransform(Transform& source, const std::string& group) { Mixer().Stop(Of(source, group)); }
    void StopBus(const std::string& bus) { Mixer().Stop(OnBus(bus)); }
    // Written out in full because `Of` has no place for a bus: the group stays empty, then come
    // the bus and the source.
    void StopBusOfTransform(Transform& source, const std::string& bus) { Mixer().Stop({{}, bus, &source}); }
    // Passes no filter, so it is not limited to a group, bus or transform.
    void StopMixer() { Mixer().Stop(); }
    void StopEverything() { Mixer().StopEverything(); }

    void PauseAllSoundsOfTransform(Transform& source) { Mixer().Pause(Of(source)); }
    void UnpauseAllSoundsOfTransform(Transform& source) { Mixer().Resume(Of(source)); }
    void PauseSoundGroupOfTransform(Transform& source, const std::string& group) { Mixer().Pause(Of(source, group)); }
    void UnpauseSoundGroupOfTransform(Transform& source, const std::string& group) {
        Mixer().Resume(Of(source, group));
    }
    void PauseSoundGroup(const std::string& group) { Mixer().Pause(InGroup(group)); }
    void UnpauseSoundGroup(const std::string& group) { Mixer().Resume(InGroup(group)); }
    void PauseBus(const std::string& bus) { Mixer().Pause(OnBus(bus)); }
    void UnpauseBus(const std::string& bus) { Mixer().Resume(OnBus(bus)); }
    void PauseMixer() { Mixer().Pause(); }
    void UnpauseMixer() { Mixer().Resume(); }
    void PauseEverything() { Mixer().PauseEverything(); }
    void UnpauseEverything() { Mixer().ResumeEverything(); }

    // Mutes the mixer's master directly. The saved master mute and `isMasterVolumeMuted` are
    // unchanged, so neither shows this mute.
    void MuteEverything() { Mixer().Master().SetMuted(true); }
    void UnmuteEverything() { Mixer().Master().SetMuted(false); }
    // Affects the named bus alone; `MuteSFXBus` also covers the children of the effects bus. The
    // mute is not saved.
    void MuteBus(const std::string& bus) { Mixer().Bus(bus).SetMuted(true); }
    void UnmuteBus(const std::string& bus) { Mixer().Bus(bus).SetMuted(false); }
    // Flips what the mixer reports now, so two calls in a row restore the first state.
    void ToggleMuteBus(const std::string& bus) { Mixer().Bus(bus).SetMuted(!Mixer().Bus(bus).IsMuted()); }
    void MuteGroup(const std::string& group) { Mixer().GroupLevel(group).SetMuted(true); }
    void UnmuteGroup(const std::string& group) { Mixer().GroupLevel(group).SetMuted(false); }
    void MuteAllPlaylists() { SetPlaylistMuteStatus(true); }
    void UnmuteAllPlaylists() { SetPlaylistMuteStatus(false); }

    bool IsSoundGroupPlaying(const std::string& group) const { return Mixer().IsPlaying(InGroup(group)); }
    bool SoundGroupExists(const std::string& group) const { return Mixer().HasGroup(group); }
    void RefillSoundGroupPool(const std::string& group) { Mixer().RefillVariations(group); }
    /// Null for a name that is not one of the game's buses.
    [[nodiscard]] AudioBus* TryGetBusByName(const std::string& busName) const;

    // Playlists. An empty controller name means the default controller.

    void StartPlaylist(const std::string& playlistName) { StartPlaylist({}, playlistName); }
    // Two strings given to `StartPlaylist` are read as controller and playlist, so a playlist with
    // a clip on the default controller needs this separate name.
    void StartPlaylistOnClip(const std::string& playlistName, const std::string& clipName) {
        StartPlaylist({}, playlistName, clipName);
    }
    void StartPlaylist(const std::string& playlistControllerName, const std::string& playlistName,
                       const std::string& clipName = {});
    // With a single argument the string is the clip; with two, the first one is the controller.
    bool TriggerPlaylistClip(const std::string& clipName) { return TriggerPlaylistClip({}, clipName); }
    bool TriggerPlaylistClip(const std::string& playlistControllerName, const std::string& clipName);
    // The target goes to the controller as given, without the master or music volume worked in.
    void FadePlaylistToVolume(float targetVolume, float fadeTime) { FadePlaylistToVolume({}, targetVolume, fadeTime); }
    void FadePlaylistToVolume(const std::string& playlistControllerName, float targetVolume, float fadeTime);
    void FadeAllPlaylistsToVolume(float targetVolume, float fadeTime);
    // Same effect as `FadeAllPlaylistsToVolume`, under a second name.
    void FadeAllPlaylistToVolume(float targetVolume, float fadeTime) {
        FadeAllPlaylistsToVolume(targetVolume, fadeTime);
    }
    // Left without a name it reaches the default controller alone; `StopAllPlaylists` reaches each
    // one that the mixer lists.
    void StopPlaylist(const std::string& playlistControllerName = {}) {
        Control(playlistControllerName, &PlaylistController::Stop);
    }
    void PausePlaylist(const std::string& playlistControllerName = {}) {
        Control(playlistControllerName, &PlaylistController::Pause);
    }
    void UnpausePlaylist(const std::string& playlistControllerName = {}) {
        Control(playlistControllerName, &PlaylistController::Resume);
    }
    void StopAllPlaylists() { ControlAll(&PlaylistController::Stop); }
    void PauseAllPlaylist() { ControlAll(&PlaylistController::Pause); }
    void UnpauseAllPlaylist() { ControlAll(&PlaylistController::Resume); }

    // The instances that carry groups and controllers.

    Guid LoadAssetInstance(const std::string& assetName, Callback<> callback = {});
    // Gives one id for the whole set. It belongs with `ReleaseAssetInstanceGroup`, while the id of
    // a single load belongs with `ReleaseAssetInstance`.
    Guid LoadAssetInstanceGroup(std::vector<std::string> assetNames, Callback<> callback = {});
    void ReleaseAssetInstance(Guid id);
    void ReleaseAssetInstanceGroup(Guid id);
    bool IsLoadDone(Guid id) const;
    // Looks the instance up by asset name, not by the id from loading. Null until the instance
    // exists, so check the result even after a load was requested.
    [[nodiscard]] Ref<SoundGroupCreator> TryGetDynamicSoundGroup(const std::string& assetName) const;
    [[nodiscard]] Ref<PlaylistController> TryGetPlaylistController(const std::string& assetName) const;

private:
    using PlaylistAction = void (PlaylistController::*)();

    void OnCreated() override;
    // Until this runs, `masterVolume` holds its default of 0.75 and not the saved value.
    void OnStart() override { UpdateVolumeSettings(); }
    void OnDestroyed() override;

    static AudioMixer& Mixer();
    // The filter's fields are group, bus and source, in that order; those left empty do not narrow
    // the match.
    static VoiceFilter InGroup(const std::string& group) { return {group, {}}; }
    static VoiceFilter OnBus(const std::string& bus) { return {{}, bus}; }
    // Holds the address of the transform, so the source must be alive while the filter is in use.
    // Without a group it matches all sounds of that transform.
    static VoiceFilter Of(Transform& source, const std::string& group = {}) { return {group, {}, &source}; }
    static void Control(const std::string& playlistControllerName, PlaylistAction action);
    static void ControlAll(PlaylistAction action);

    // Null before `OnCreated` and again from the start of `OnDestroyed`.
    Owned<SingleSceneObjectLoader> instanceLoader;
    // Decides whether `SetMasterVolume` passes its value on; the saved flag is what silences the
    // buses.
    bool isMasterVolumeMuted = false;
    // Kept within the clamp range by `SetMasterVolume`, and set to 0 on destruction.
    float masterVolume = MixerPersistentSettings::DEFAULT_MASTER_VOLUME;
};

} // namespace pellinor
