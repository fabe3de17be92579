/*
 * Turns saved settings and play requests into calls on the audio mixer. Effects, voice and music
 * volumes are multiplied by the master volume before they reach a bus, so a new master value is
 * heard only when they are applied again. Plays go through one helper that sets the place and
 * warns when no voice comes back, and group and bus fades share another that orders the steps at
 * their end. Playlist calls first resolve a controller by name. The asset loader exists from
 * `OnCreated` to `OnDestroyed`, and the loading calls depend on it.
 */
#include "game/services/sound/mixer_sound_manager.h"

#include "engine/core/service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("MixerSoundManager");

/// The effects bus and those that follow it.
std::vector<std::string> EffectBuses() {
    // Volume, mute and fades of the effects all walk this list, so a name added to
    // `SFX_CHILD_BUS_NAME` is covered by them without further changes.
    std::vector<std::string> buses{SFX_BUS_NAME};
    for (const char* child : MixerSoundManager::SFX_CHILD_BUS_NAME)
        buses.emplace_back(child);
    return buses;
}

// The place given here replaces any that the caller put into the options. An empty place plays
// flat. A refusal by the mixer is logged under the name of the public method, which each caller
// hands in as `__func__`, and comes back as a null voice.
Shared<Voice> Play(const std::string& group, SoundPlace place, PlayOptions options, std::string_view operation) {
    options.place = std::move(place);
    Shared<Voice> voice = Service<AudioMixer>().PlayGroup(group, options);
    if (!voice)
        LOG.Warning("{}: Can not play sound group: {}, this might occur when the sound is currently at polyphony limit",
                    operation, group);
    return voice;
}

// A sound whose transform has gone is heard flat.

SoundPlace At(Transform* transform) {
    return transform ? SoundPlace::At(*transform) : SoundPlace();
}

SoundPlace Following(Transform* transform) {
    return transform ? SoundPlace::Following(*transform) : SoundPlace();
}

// Voice and callback are taken by value because they must live in the coroutine while it is
// suspended. With a null voice there is nothing to wait for, so the callback runs at once and a
// refused play does not leave the caller waiting.
Routine WaitUntilFinished(Shared<Voice> voice, Callback<> callback) {
    if (voice)
        co_await WaitUntil([&] { return voice->HasEnded(); });
    callback();
}

// The starting volume is captured while the completion lambda is built, before the fade begins, so
// a reset returns to the level from before the fade. The filter is captured by value, since the
// caller's one is gone by the time the fade ends.
void FadeLevel(AudioLevel& level, VoiceFilter voices, float volume, float seconds, Callback<> onFaded, bool willStop,
               bool willReset) {
    // The level keeps the callback, so it is there whenever that runs.
    level.FadeTo(volume, seconds, Unguarded([=, &level, startVolume = level.Volume()] {
                     // Stopping comes before the reset; the other way round, voices faded to
                     // silence would be heard again at the old volume. For a level of 0.8 faded to
                     // 0 with both flags, the voices stop at 0 and the level then returns to 0.8
                     // for the next play.
                     if (willStop)
                         Service<AudioMixer>().Stop(voices);
                     if (willReset)
                         level.SetVolume(startVolume);
                     // Runs last, so the caller's code sees the voices stopped and the level
                     // restored.
                     onFaded();
                 }));
}

// An empty name picks the mixer's default controller. Null comes back after a warning, and the
// callers then do nothing, so a playlist call may come before its controller is loaded.
PlaylistController* FindController(const std::string& name) {
    const AudioMixer& mixer = Service<AudioMixer>();
    PlaylistController* const controller =
        name.empty() ? mixer.DefaultPlaylistController() : mixer.FindPlaylistController(name);
    if (!controller)
        LOG.Warning("There is no playlist controller {}", name.empty() ? "to use by default" : name);
    return controller;
}

// Null without a log while the loader is gone or the instance is not there, which is normal before
// loading is done. An instance that lacks the component is logged as an error, since that asset
// can't serve the request.
template <class T>
Ref<T> FindOnInstance(const Owned<SingleSceneObjectLoader>& loader, const std::string& assetName) {
    const Ref<SceneObject> instance = loader ? loader->TryGetInstanceByName(assetName) : nullptr;
    if (!instance)
        return nullptr;
    const Ref<T> component = instance->GetComponent<T>();
    if (!component)
        LOG.Error("The instance {} of {} has no {}", instance->Name(), assetName, TypeName<T>());
    return component;
}

} // namespace

REGISTER_COMPONENT(MixerSoundManager);

AudioMixer& MixerSoundManager::Mixer() {
    return Service<AudioMixer>();
}

void MixerSoundManager::OnCreated() {
    SharedContext::Add(this);
    instanceLoader = MakeOwned<SingleSceneObjectLoader>();
    instanceLoader->Init(GetTransform());
}

void MixerSoundManager::OnDestroyed() {
    // The member is null before `Dispose` runs, so a release that arrives during or after the
    // disposal is ignored by the null checks in the release methods.
    std::exchange(instanceLoader, nullptr)->Dispose();
    isMasterVolumeMuted = false;
    masterVolume = 0;
    SharedContext::Remove(this);
}

// The master must come first, because the volumes applied after it are products of it. Mutes are
// only switched on here: where a saved flag is off, the bus keeps the mute state it has.
void MixerSoundManager::UpdateVolumeSettings() {
    // Set ahead of `SetMasterVolume`, which reads it to decide whether the value is passed on.
    isMasterVolumeMuted = PersistentSettings.GetMasterMuteStatus();
    SetMasterVolume(PersistentSettings.GetMasterVolume());
    SetMasterVolumeMuteStatus(isMasterVolumeMuted);

    ApplyPlaylistVolume();
    if (PersistentSettings.GetMusicMuteStatus())
        MuteAllPlaylists();
    ApplyVoiceVolume();
    if (PersistentSettings.GetVoiceMuteStatus())
        MuteBus(VOICE_BUS_NAME);
    ApplySFXVolume();
    if (PersistentSettings.GetSFXMuteStatus())
        MuteSFXBus();
    // Comes after the effects volume, which sets the mixer's cutscene bus but writes no saved
    // level that this check could find.
    SetupCutsceneSFXVolume();
}

// The value is remembered even while muted, so unmuting brings back the latest one.
void MixerSoundManager::SetMasterVolume(float value) {
    masterVolume = ClampVolume(value);
    if (!isMasterVolumeMuted)
        SetAudioMixerMasterVolume(masterVolume);
}

// Needs a value above zero for the logarithm. The callers here stay between 0.0001 and 1, which
// gives -80 to 0 dB; 0.75 is about -2.5 dB.
void MixerSoundManager::SetAudioMixerMasterVolume(float value) const {
    LOG.Info("SetAudioMixerMasterVolume, Value:{}, dB:{}", value, 20 * std::log10(value));
}

// Muting leaves `masterVolume` untouched. The flag is changed first because `SetMasterVolume`
// would otherwise still see the mute and pass nothing on.
void MixerSoundManager::SetMasterVolumeMuteStatus(bool isMuted) {
    isMasterVolumeMuted = isMuted;
    if (isMuted)
        SetAudioMixerMasterVolume(MIN_MASTER_VOLUME);
    else
        SetMasterVolume(masterVolume);
}

// The saved flag is the one that the relative volumes look at, so buses take the new state when
// their volumes are next applied.
void MixerSoundManager::SaveMasterVolumeMuteStatus(bool isMuted) {
    SetMasterVolumeMuteStatus(isMuted);
    PersistentSettings.SetMasterMuteStatus(isMuted);
}

void MixerSoundManager::SetSFXVolume(float volume) {
    for (const std::string& bus : EffectBuses())
        Mixer().Bus(bus).SetVolume(GetVolumeComparedToMasterVolume(volume));
}

// The player's own value and the level after the master are kept apart, so a later change of the
// master can start from the player's value. With a master of 0.75, a volume of 0.8 saves 0.8 in
// the preferences and 0.6 for the buses. While the master is muted the buses get the minimum, but
// the preference still keeps 0.8.
void MixerSoundManager::SaveSFXVolume(float volume) {
    const float clamped = ClampVolume(volume);
    const float relative = GetVolumeComparedToMasterVolume(clamped);
    PersistentSettings.SetSFXVolume(clamped, relative);
    // `SetSFXVolume` has written the parent bus already; this covers its children, the cutscene
    // bus among them.
    for (const char* bus : SFX_CHILD_BUS_NAME)
        PersistentSettings.SetBusVolume(bus, relative);
}

void MixerSoundManager::SetSFXMuteStatus(bool isMuted) {
    for (const std::string& bus : EffectBuses())
        Mixer().Bus(bus).SetMuted(isMuted);
}

// Saves a flag for each effects bus, though the settings update at start reads the one of the
// parent and applies it to them all.
void MixerSoundManager::SaveSFXMuteStatus(bool isMuted) {
    SetSFXMuteStatus(isMuted);
    for (const std::string& bus : EffectBuses())
        PersistentSettings.SetBusMuteStatus(bus, isMuted);
}

// Writes 0.75 only when no level is saved, so an existing choice is kept.
void MixerSoundManager::SetupCutsceneSFXVolume() {
    if (!PersistentSettings.GetBusVolume(GAMEPLAY_CUTSCENE_SFX_BUS_NAME))
        PersistentSettings.SetBusVolume(GAMEPLAY_CUTSCENE_SFX_BUS_NAME, MixerPersistentSettings::DEFAULT_MASTER_VOLUME);
}

// The target is made relative to the master once per bus, and each bus fades from its own current
// level.
void MixerSoundManager::FadeSFXToVolume(float volume, float fadeTime) {
    for (const std::string& bus : EffectBuses())
        FadeBusToVolume(bus, GetVolumeComparedToMasterVolume(volume), fadeTime);
}

void MixerSoundManager::SetVoiceVolume(float volume) {
    Mixer().Bus(VOICE_BUS_NAME).SetVolume(GetVolumeComparedToMasterVolume(volume));
}

// The raw volume goes to the preferences, which clamp it; the relative one is already clamped.
void MixerSoundManager::SaveVoiceVolume(float volume) {
    PersistentSettings.SetVoiceVolume(volume, GetVolumeComparedToMasterVolume(volume));
}

void MixerSoundManager::SaveVoiceMuteStatus(bool isMuted) {
    SetVoiceMuteStatus(isMuted);
    PersistentSettings.SetBusMuteStatus(VOICE_BUS_NAME, isMuted);
}

void MixerSoundManager::SetPlaylistMasterVolume(float volume) {
    Mixer().Music().SetVolume(GetVolumeComparedToMasterVolume(volume));
}

// Fades the ambient buses in proportion to the music volume, over a fixed 0.2 seconds.
void MixerSoundManager::FadeAmbientToVolume(float volume) {
    for (const char* bus : BGM_CHILD_BUS_NAME)
        FadeBusToVolume(bus, GetVolumeComparedToBgmVolume(volume), AMBIENT_FADE_TIME);
}

// A master of 0.75 and a volume of 0.5 give 0.375. A muted master gives the minimum whatever the
// volume, and a volume of 0 also ends there, not at 0.
float MixerSoundManager::GetVolumeComparedToMasterVolume(float volume) const {
    return GetMasterVolumeMuteStatus() ? MIN_MASTER_VOLUME : ClampVolume(masterVolume * volume);
}

// A music volume of 0.5 and a request for 0.8 give 0.4. Muting either the master or the playlists
// gives the minimum.
float MixerSoundManager::GetVolumeComparedToBgmVolume(float volume) const {
    if (GetMasterVolumeMuteStatus() || GetPlaylistMuteStatus())
        return MIN_MASTER_VOLUME;
    return ClampVolume(GetPlaylistMasterVolume() * volume);
}

// Three factors: a master of 0.75, effects at 1 and a cutscene level of 0.75 give 0.5625. With no
// saved cutscene level the product is 0, which the clamp raises to the minimum.
float MixerSoundManager::GetCutsceneVolumeComparedToMasterAndSFXVolume() const {
    if (GetMasterVolumeMuteStatus() || GetSFXMuteStatus())
        return MIN_MASTER_VOLUME;
    return ClampVolume(masterVolume * GetSFXVolume() *
                       PersistentSettings.GetBusVolume(GAMEPLAY_CUTSCENE_SFX_BUS_NAME).value_or(0));
}

// Interface and cutscene sounds are left out, so they keep their pitch when the game speeds up or
// slows down.
void MixerSoundManager::SetGameplaySFXPitchByGameSpeed(float speed) {
    for (const char* bus : {GENERIC_GAMEPLAY_SFX, PLAYER_GAMEPLAY_SFX, ENEMY_GAMEPLAY_SFX})
        Mixer().Bus(bus).SetPitch(speed);
}

void MixerSoundManager::SetGameplayCutsceneSFXPitchByCombatSpeed(float speed) {
    Mixer().Bus(GAMEPLAY_CUTSCENE_SFX_BUS_NAME).SetPitch(speed);
}

// The name is checked against the known lists before the mixer is asked, so a foreign name never
// reaches `Bus`. The pointer refers to the mixer's own bus and is not the caller's to delete.
AudioBus* MixerSoundManager::TryGetBusByName(const std::string& busName) const {
    const bool isKnown =
        Contains(EffectBuses(), busName) || Contains(BGM_CHILD_BUS_NAME, busName) || busName == VOICE_BUS_NAME;
    return isKnown ? &Mixer().Bus(busName) : nullptr;
}

Shared<Voice> MixerSoundManager::PlaySound(const std::string& soundGroupName, PlayOptions options) {
    return Play(soundGroupName, {}, std::move(options), __func__);
}

Shared<Voice> MixerSoundManager::PlaySound3DAtVector3(const std::string& soundGroupName, Vector3 sourceVector,
                                                      PlayOptions options) {
    return Play(soundGroupName, SoundPlace::At(sourceVector), std::move(options), __func__);
}

Shared<Voice> MixerSoundManager::PlaySound3DAtTransform(const std::string& soundGroupName, Transform* sourceTransform,
                                                        PlayOptions options) {
    return Play(soundGroupName, At(sourceTransform), std::move(options), __func__);
}

Shared<Voice> MixerSoundManager::PlaySound3DFollowTransform(const std::string& soundGroupName,
                                                            Transform* targetTransform, PlayOptions options) {
    return Play(soundGroupName, Following(targetTransform), std::move(options), __func__);
}

// The forms that forget or wait name themselves in the warning.

bool MixerSoundManager::PlaySoundAndForget(const std::string& soundGroupName, PlayOptions options) {
    // The voice is dropped here, so the caller learns whether the play was accepted but can't
    // steer this one voice afterwards.
    return bool(Play(soundGroupName, {}, std::move(options), __func__));
}

bool MixerSoundManager::PlaySound3DAtVector3AndForget(const std::string& soundGroupName, Vector3 sourceVector,
                                                      PlayOptions options) {
    return bool(Play(soundGroupName, SoundPlace::At(sourceVector), std::move(options), __func__));
}

bool MixerSoundManager::PlaySound3DAtTransformAndForget(const std::string& soundGroupName, Transform* sourceTransform,
                                                        PlayOptions options) {
    return bool(Play(soundGroupName, At(sourceTransform), std::move(options), __func__));
}

bool MixerSoundManager::PlaySound3DFollowTransformAndForget(const std::string& soundGroupName,
                                                            Transform* targetTransform, PlayOptions options) {
    return bool(Play(soundGroupName, Following(targetTransform), std::move(options), __func__));
}

// The name and options are copies, because a coroutine may outlive the arguments of the call that
// made it.
Routine MixerSoundManager::PlaySoundAndWaitUntilFinished(std::string soundGroupName, PlayOptions options,
                                                         Callback<> callback) {
    co_await WaitUntilFinished(Play(soundGroupName, {}, options, __func__), callback);
}

// Takes a `Ref` where the plain calls take a pointer, as the transform may be destroyed before the
// play is reached; the sound is then flat.
Routine MixerSoundManager::PlaySound3DAtTransformAndWaitUntilFinished(std::string soundGroupName,
                                                                      Ref<Transform> sourceTransform,
                                                                      PlayOptions options, Callback<> callback) {
    co_await WaitUntilFinished(Play(soundGroupName, At(sourceTransform), options, __func__), callback);
}

Routine MixerSoundManager::PlaySound3DFollowTransformAndWaitUntilFinished(std::string soundGroupName,
                                                                          Ref<Transform> targetTransform,
                                                                          PlayOptions options, Callback<> callback) {
    co_await WaitUntilFinished(Play(soundGroupName, Following(targetTransform), options, __func__), callback);
}

// The target is used as given, without the master volume. The stop at the end covers the voices of
// this group.
void MixerSoundManager::FadeSoundGroupToVolume(const std::string& soundGroupName, float newVolume, float fadeTime,
                                               Callback<> completionCallback, bool willStopAfterFade,
                                               bool willResetVolumeAfterFade) {
    FadeLevel(Mixer().GroupLevel(soundGroupName), InGroup(soundGroupName), newVolume, fadeTime,
              std::move(completionCallback), willStopAfterFade, willResetVolumeAfterFade);
}

// Sets the bus's absolute level, so a caller that wants the player's volumes respected must scale
// the target first, as `FadeSFXToVolume` does.
void MixerSoundManager::FadeBusToVolume(const std::string& busName, float newVolume, float fadeTime,
                                        Callback<> completionCallback, bool willStopAfterFade,
                                        bool willResetVolumeAfterFade) {
    FadeLevel(Mixer().Bus(busName), OnBus(busName), newVolume, fadeTime, std::move(completionCallback),
              willStopAfterFade, willResetVolumeAfterFade);
}

void MixerSoundManager::StartPlaylist(const std::string& playlistControllerName, const std::string& playlistName,
                                      const std::string& clipName) {
    if (PlaylistController* controller = FindController(playlistControllerName))
        controller->StartPlaylist(playlistName, clipName);
}

// False both when no controller is found and when the controller doesn't trigger the clip.
bool MixerSoundManager::TriggerPlaylistClip(const std::string& playlistControllerName, const std::string& clipName) {
    PlaylistController* const controller = FindController(playlistControllerName);
    return controller && controller->TriggerClip(clipName);
}

void MixerSoundManager::FadePlaylistToVolume(const std::string& playlistControllerName, float targetVolume,
                                             float fadeTime) {
    if (PlaylistController* controller = FindController(playlistControllerName))
        controller->FadeTo(targetVolume, fadeTime);
}

void MixerSoundManager::FadeAllPlaylistsToVolume(float targetVolume, float fadeTime) {
    for (const Ref<PlaylistController>& controller : Mixer().PlaylistControllers()) {
        // A time of zero or less sets the volume directly and starts no fade.
        if (fadeTime > 0)
            controller->FadeTo(targetVolume, fadeTime);
        else
            controller->SetVolume(targetVolume);
    }
}

// The action is a pointer to a `PlaylistController` method, which lets stop, pause and resume
// share the lookup and its warning.
void MixerSoundManager::Control(const std::string& playlistControllerName, PlaylistAction action) {
    if (PlaylistController* controller = FindController(playlistControllerName))
        (controller->*action)();
}

// With no controllers this does nothing and, unlike the named form, logs no warning.
void MixerSoundManager::ControlAll(PlaylistAction action) {
    for (PlaylistController* controller : Mixer().PlaylistControllers())
        (controller->*action)();
}

// Uses the loader without a null check, so it must be called between creation and destruction.
Guid MixerSoundManager::LoadAssetInstance(const std::string& assetName, Callback<> callback) {
    return instanceLoader->LoadAssetInstance(assetName, std::move(callback));
}

Guid MixerSoundManager::LoadAssetInstanceGroup(std::vector<std::string> assetNames, Callback<> callback) {
    return instanceLoader->LoadAssetInstanceGroup(std::move(assetNames), std::move(callback));
}

void MixerSoundManager::ReleaseAssetInstance(Guid id) {
    if (instanceLoader)
        instanceLoader->ReleaseAssetInstance(id);
}

void MixerSoundManager::ReleaseAssetInstanceGroup(Guid id) {
    if (instanceLoader)
        instanceLoader->ReleaseAssetInstanceGroup(id);
}

// Has the same need for a live loader as the load calls, while the releases and lookups also
// accept a null one.
bool MixerSoundManager::IsLoadDone(Guid id) const {
    return instanceLoader->IsAssetInstanceLoadDone(id);
}

Ref<SoundGroupCreator> MixerSoundManager::TryGetDynamicSoundGroup(const std::string& assetName) const {
    return FindOnInstance<SoundGroupCreator>(instanceLoader, assetName);
}

Ref<PlaylistController> MixerSoundManager::TryGetPlaylistController(const std::string& assetName) const {
    return FindOnInstance<PlaylistController>(instanceLoader, assetName);
}

} // namespace pellinor
