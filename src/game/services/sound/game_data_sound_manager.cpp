/*
 * Turns game-data sound ids into mixer calls and counts who still needs each loaded sound. A load
 * creates a usage, which holds one shared asset per sound id; the asset asks the mixer for its
 * playlist controller and sound group, and a routine tells the waiting usages once those requests
 * are answered. Playing, pausing and fading look up the sound's record, through the loaded asset
 * when loading is required, then take the effect route or the playlist route. Unloading a usage
 * releases an asset when no other usage holds it. The current music's id and clip are kept beside
 * this, with one slot for music that is still loading.
 */
#include "game/services/sound/game_data_sound_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/sound_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/mixer_sound_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG("GameDataSoundManager| ");
constexpr Logger METHOD_LOG("{0}| {1}: ", "GameDataSoundManager");

/// Anything else plays on a playlist controller: the one that it names, or the default.
bool IsEffect(const SoundData& sound) {
    // Both names must be empty. A record with a PlaylistName but no PlaylistControllerName is
    // still a playlist, and StartPlay sends it to StartPlaylistOnClip.
    return sound.PlaylistControllerName.empty() && sound.PlaylistName.empty();
}

// A null voice becomes nullopt, so callers can tell a refused effect from a started playlist,
// which gives a result whose voice is null.
std::optional<PlaySoundResult> ResultOf(Shared<Voice> voice) {
    return voice ? std::optional(PlaySoundResult{std::move(voice)}) : std::nullopt;
}

// Logs an error for an empty key, so callers can simply return. An empty key also means "not
// memorized" in LoadSoundId, hence it can't be looked up.
bool IsValidKey(const std::string& memorizedKey) {
    if (memorizedKey.empty())
        LOG.Error("memorizedKey cannot be null or empty.");
    return !memorizedKey.empty();
}

// Takes the callback by value because the routine resumes after the caller's arguments are gone.
// The one-frame wait lets the caller receive its usage id before the callback runs.
Routine CallNextFrame(Callback<> callback) {
    co_await NextFrame();
    callback();
}

} // namespace

/// One load request.
struct GameDataSoundManager::UsageContainer {
    Set<std::string> SoundIds;
    // How many of SoundIds have not been reported yet. It starts at the size of the set, and the
    // usage counts as loaded at 0.
    int WaitLoadCount = 0;
    // Kept so that UnloadSoundId can find and remove the matching entry of memorizedUsageIdLookup;
    // empty when no key was given.
    std::string MemorizedUsageKey;
    Callback<> OnLoaded;
    /// Only for a usage without sounds, which nothing else would report.
    RoutineSlot CallbackRoutine;
};

/// One loaded sound id, and the usages that hold it.
struct GameDataSoundManager::AssetContainer {
    // A usage sits in one of the two sets at a time: it starts among the waiting and moves to the
    // reported. The sum is therefore the number of usages that hold the sound.
    int ReferenceCount() const { return Count(ReportedUsageIds) + Count(WaitToCallbackUsageIds); }

    // Null when the game data has no record for the id. The container exists all the same, so such
    // a sound is counted and unloaded like the others.
    Shared<SoundData> Sound;
    // This id and the next are the mixer's load ids, needed to release what was requested. They
    // stay empty when the record asks for no such load.
    Guid SoundGroupId;
    Guid PlaylistControllerId;
    Ref<SoundGroupCreator> Groups;
    Ref<PlaylistController> Controller;
    // Mixer requests still unanswered, from 0 to 2: one for the playlist controller and one for
    // the sound group. This differs from the usage's count, which is in sounds.
    int WaitLoadCount = 0;
    Set<Guid> ReportedUsageIds;
    Set<Guid> WaitToCallbackUsageIds;
    // One routine serves all waiting usages of the sound. Restarting it for a new usage loses
    // nobody, because those who wait are listed in WaitToCallbackUsageIds and not in the routine.
    RoutineSlot CallbackRoutine;
};

GameDataSoundManager::GameDataSoundManager(GameDataManager* gameDataManager, MixerSoundManager* soundManager)
    : gameDataManager(gameDataManager), soundManager(soundManager) {}

GameDataSoundManager::~GameDataSoundManager() = default;

void GameDataSoundManager::Init() {
    SharedContext::Add(this);
}

// The order matters: unloading needs soundManager to release the load ids, and
// ForceStopAndUnloadAll returns at once when isDisposed is set. Once it is set, a late
// UnloadSoundId is ignored without an error.
void GameDataSoundManager::Dispose() {
    ForceStopAndUnloadAll();
    gameDataManager = nullptr;
    soundManager = nullptr;
    SharedContext::Remove(this);
    isDisposed = true;
}

bool GameDataSoundManager::HasSoundRecords() const {
    return gameDataManager && gameDataManager->HasObtainedRemoteConfig();
}

Guid GameDataSoundManager::LoadSoundId(const std::string& soundId, Callback<> callback,
                                       const std::string& memorizedUsageKey) {
    return LoadSoundId(Set<std::string>{soundId}, std::move(callback), memorizedUsageKey);
}

// Registers the usage, then joins it to each sound's asset, creating the assets that don't exist
// yet. A sound that is already loaded goes through the same waiting set and routine, so its usage
// is reported in the same way as a fresh one.
Guid GameDataSoundManager::LoadSoundId(Set<std::string> soundIds, Callback<> callback,
                                       const std::string& memorizedUsageKey) {
    const Guid usageId = Guid::NewGuid();
    const auto usage = MakeShared<UsageContainer>();
    // Counted before the set is moved away on the next line.
    usage->WaitLoadCount = Count(soundIds);
    usage->SoundIds = std::move(soundIds);
    usage->MemorizedUsageKey = memorizedUsageKey;
    usage->OnLoaded = std::move(callback);
    usageLookup[usageId] = usage;
    // Reusing a key points it at the new usage. The earlier usage stays loaded and can then be
    // unloaded by its id alone.
    if (!memorizedUsageKey.empty())
        memorizedUsageIdLookup[memorizedUsageKey] = usageId;
    if (usage->SoundIds.empty() && usage->OnLoaded)
        usage->CallbackRoutine.Restart(CallNextFrame(usage->OnLoaded));

    // The usage must be in the waiting set when the routine reports, since the routine tells just
    // those it finds there.
    for (const std::string& soundId : usage->SoundIds) {
        Shared<AssetContainer> asset = assetLookup.GetOr(soundId);
        if (!asset)
            asset = CreateAssetContainer(soundId);
        asset->WaitToCallbackUsageIds.insert(usageId);
        asset->CallbackRoutine.Restart(WaitAndReportLoaded(soundId));
    }
    return usageId;
}

// Puts the container in assetLookup first, then requests what the record names. Without a record
// the count stays 0, so the sound is reported as finished and doesn't hold up the other sounds of
// its usage.
Shared<GameDataSoundManager::AssetContainer> GameDataSoundManager::CreateAssetContainer(const std::string& soundId) {
    const auto asset = MakeShared<AssetContainer>();
    assetLookup[soundId] = asset;
    const Shared<SoundData> sound = asset->Sound = gameDataManager->TryGetSoundData(soundId);
    if (!sound) {
        LOG.Error("Fail to find data for soundId: {}", soundId);
        return asset;
    }

    // Releasing a load id drops its callback, so these never outlive the container's use.
    if (!sound->PlaylistControllerName.empty() && sound->IsLoadPlaylistController) {
        // Raised before the request, so that the callback finds a count to lower whenever it
        // comes. If the record doesn't ask for the controller to be loaded, Controller stays null
        // and fades of this sound have no effect.
        ++asset->WaitLoadCount;
        asset->PlaylistControllerId = soundManager->LoadAssetInstance(
            sound->PlaylistControllerName, Bind(this, [this, asset] {
                --asset->WaitLoadCount;
                asset->Controller = soundManager->TryGetPlaylistController(asset->Sound->PlaylistControllerName);
            }));
    }
    // Independent of the controller: a record that names both waits for two answers, and the count
    // goes 2, 1, 0 in whichever order they arrive.
    if (!sound->GroupCreatorName.empty()) {
        ++asset->WaitLoadCount;
        asset->SoundGroupId = soundManager->LoadAssetInstance(sound->GroupCreatorName, Bind(this, [this, asset] {
                                                                  --asset->WaitLoadCount;
                                                                  asset->Groups = soundManager->TryGetDynamicSoundGroup(
                                                                      asset->Sound->GroupCreatorName);
                                                              }));
    }
    return asset;
}

// Waits for the mixer's answers, then lowers the count of each waiting usage. The id is taken by
// value because the routine outlives the call that started it. The lookup with at() relies on
// unloading to stop this routine whenever it drops the asset.
Routine GameDataSoundManager::WaitAndReportLoaded(std::string soundId) {
    co_await WaitWhile([&] { return IsStillLoading(soundId); });

    // The books are closed before any callback, which may load or unload this very sound.
    const Shared<AssetContainer> asset = assetLookup.at(soundId);
    const Set<Guid> waiting = std::exchange(asset->WaitToCallbackUsageIds, {});
    for (const Guid usageId : waiting)
        asset->ReportedUsageIds.insert(usageId);
    // Each usage is looked up afresh because an earlier callback may have unloaded it. For a usage
    // of two sounds the count goes from 2 to 1 at the first report, without a callback, and to 0
    // at the second, which runs OnLoaded.
    for (const Guid usageId : waiting) {
        const Shared<UsageContainer> usage = usageLookup.GetOr(usageId);
        if (usage && --usage->WaitLoadCount <= 0)
            RunGuarded(soundId, usage->OnLoaded);
    }
}

// False also for an id that has no asset, so it means "nothing to wait for" and not "loaded".
// Callers that need the sound must check assetLookup as well.
bool GameDataSoundManager::IsStillLoading(const std::string& soundId) const {
    const Shared<AssetContainer> asset = assetLookup.GetOr(soundId);
    return asset && asset->WaitLoadCount > 0;
}

Shared<GameDataSoundManager::UsageContainer> GameDataSoundManager::FindUsage(Guid usageId) const {
    Shared<UsageContainer> usage = usageLookup.GetOr(usageId);
    if (!usage)
        LOG.Error("Fail to find usageContainer for usageId: {}", usageId.ToString());
    return usage;
}

// Tells whether all sounds were reported, which includes those that have no record. A usage
// without sounds is loaded from the start, and an unknown id logs an error and answers false.
bool GameDataSoundManager::IsSoundLoaded(Guid guid) const {
    const Shared<UsageContainer> usage = FindUsage(guid);
    return usage && usage->WaitLoadCount == 0;
}

// Releases the usage's hold on each of its sounds, then removes the usage and its key. The local
// pointer keeps the usage alive while its sound ids are walked.
void GameDataSoundManager::UnloadSoundId(Guid id) {
    const Shared<UsageContainer> usage = isDisposed ? nullptr : FindUsage(id);
    if (!usage)
        return;
    for (const std::string& soundId : usage->SoundIds) {
        UnloadSoundAsset(soundId, id);
        // With the clip forgotten, a later StartPlayBGM of the same music starts it again instead
        // of taking it as already playing.
        if (soundId == currentBGMId)
            ClearCurrentBGM();
    }
    // The key may belong to a newer usage by now. If A and then B were loaded under one key,
    // unloading A leaves the key pointing at B.
    if (memorizedUsageIdLookup.GetOr(usage->MemorizedUsageKey) == id)
        memorizedUsageIdLookup.erase(usage->MemorizedUsageKey);
    usageLookup.erase(id);
}

// Takes the usage out of both sets, since it may be unloaded before or after it was reported, and
// drops the asset when neither set holds a usage.
void GameDataSoundManager::UnloadSoundAsset(const std::string& soundId, Guid usageId) {
    const Shared<AssetContainer> asset = assetLookup.GetOr(soundId);
    if (!asset) {
        LOG.Error("Fail UnloadSoundAsset(0 because unable to find assetContainer for soundId: {}", soundId);
        return;
    }
    asset->ReportedUsageIds.erase(usageId);
    asset->WaitToCallbackUsageIds.erase(usageId);
    // The routine goes on while other usages still wait for this sound; stopping it then would
    // leave them without their report.
    if (asset->WaitToCallbackUsageIds.empty())
        asset->CallbackRoutine.Stop();
    if (asset->ReferenceCount() > 0)
        return;
    ClearAssetContainer(*asset);
    assetLookup.erase(soundId);
}

// Stops the report before the loads are released. It leaves assetLookup alone, so the caller has
// to remove the entry, and it skips the empty ids of loads that were not requested.
void GameDataSoundManager::ClearAssetContainer(AssetContainer& asset) {
    asset.CallbackRoutine.Stop();
    for (const Guid loadId : {asset.PlaylistControllerId, asset.SoundGroupId}) {
        if (soundManager && !loadId.IsEmpty())
            soundManager->ReleaseAssetInstance(loadId);
    }
}

bool GameDataSoundManager::TryUnloadSoundWithMemorizedKey(const std::string& memorizedKey) {
    if (!IsValidKey(memorizedKey))
        return false;
    if (!memorizedUsageIdLookup.contains(memorizedKey)) {
        LOG.Info("No sound to unload using a memorizedKey: {}", memorizedKey);
        return false;
    }
    // The id is passed by value, which matters because UnloadSoundId erases the very map entry it
    // was read from.
    UnloadSoundId(memorizedUsageIdLookup.at(memorizedKey));
    return true;
}

bool GameDataSoundManager::HasSoundWithMemorizedKey(const std::string& memorizedKey) const {
    return IsValidKey(memorizedKey) && memorizedUsageIdLookup.contains(memorizedKey);
}

void GameDataSoundManager::UnloadStateBGM(const std::vector<std::string>& states) {
    for (const std::string& state : states) {
        // The id is read before the entry is erased. A state that has loaded no music erases
        // nothing and is skipped without an error.
        const Guid usageId = stateBGMLoadedLookup.GetOr(state);
        if (stateBGMLoadedLookup.erase(state))
            UnloadSoundId(usageId);
    }
}

// Drops everything whatever the reference counts say. Load callbacks still pending for sounds are
// not run, and usage ids handed out earlier become unknown.
void GameDataSoundManager::ForceStopAndUnloadAll() {
    if (isDisposed)
        return;
    StopAll();
    // The map is emptied before the assets are cleared, so the loop walks a detached copy and
    // assetLookup holds no half-released asset meanwhile.
    for (const auto& [soundId, asset] : std::exchange(assetLookup, {}))
        ClearAssetContainer(*asset);
    usageLookup.clear();
    memorizedUsageIdLookup.clear();
    stateBGMLoadedLookup.clear();
    ClearCurrentBGM();
}

// Refuses a sound that is still loading as well as one that was not loaded, with a separate error
// for each. The asset it returns may still have a null Sound or Controller.
Shared<GameDataSoundManager::AssetContainer> GameDataSoundManager::FindLoadedAsset(const std::string& soundId) const {
    if (IsStillLoading(soundId)) {
        LOG.Error("The sound is still loading. Please wait until it's loaded.");
        return nullptr;
    }
    Shared<AssetContainer> asset = assetLookup.GetOr(soundId);
    if (!asset)
        LOG.Error("Fail to find asset lookup for soundId: {}. Please load the sound first!", soundId);
    return asset;
}

// When loading is required the record comes from the asset, so a sound known to the game data but
// not loaded here is refused. Otherwise the game data is asked directly, whatever has been loaded.
Shared<SoundData> GameDataSoundManager::TryGetSoundData(const std::string& soundId, bool isLoadingRequired) const {
    if (isLoadingRequired) {
        const Shared<AssetContainer> asset = FindLoadedAsset(soundId);
        return asset ? asset->Sound : nullptr;
    }
    Shared<SoundData> sound = gameDataManager ? gameDataManager->TryGetSoundData(soundId) : nullptr;
    if (!sound)
        LOG.Error("Fail to get soundData using soundId: {}", soundId);
    return sound;
}

Ref<PlaylistController> GameDataSoundManager::TryGetPlaylistController(const std::string& soundId) const {
    const Shared<AssetContainer> asset = FindLoadedAsset(soundId);
    return asset ? asset->Controller : nullptr;
}

// Takes one of three routes by the record: an effect plays as a voice, a playlist without a
// controller name starts by playlist and clip, and a named controller is started and then set up.
// The first two return before the fade and auto-advance settings are used.
std::optional<PlaySoundResult> GameDataSoundManager::StartPlay(const std::string& soundId, bool isLoadingRequired,
                                                               bool isFade, bool isAutoAdvance, FadeTime fadeTime) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound)
        return std::nullopt;
    if (IsEffect(*sound))
        return ResultOf(soundManager->PlaySound(sound->ClipOrGroupName));

    if (sound->PlaylistControllerName.empty()) {
        soundManager->StartPlaylistOnClip(sound->PlaylistName, sound->ClipOrGroupName);
        return PlaySoundResult();
    }
    soundManager->StartPlaylist(sound->PlaylistControllerName, sound->PlaylistName, sound->ClipOrGroupName);
    const Ref<PlaylistController> controller = soundManager->TryGetPlaylistController(sound->PlaylistControllerName);
    if (!controller) {
        METHOD_LOG.Error("Fail to get playlist controller for sound id {}", soundId);
        return std::nullopt;
    }
    controller->SetAutoAdvance(isAutoAdvance);
    // FadeInTrack finds its controller through the loaded asset, so the fade is tried when loading
    // is required. In the other case the volume is set outright.
    if (isLoadingRequired && isFade)
        FadeInTrack(soundId, {}, fadeTime);
    else
        controller->SetVolume(FADE_IN_TARGET_VOLUME); // the track before may have faded this controller out
    return PlaySoundResult();
}

std::optional<PlaySoundResult> GameDataSoundManager::StartPlay3DFollowTransform(const std::string& soundId,
                                                                                Transform* followTransform,
                                                                                bool isLoadingRequired, bool isFade,
                                                                                bool isAutoAdvance, FadeTime fadeTime) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound)
        return std::nullopt;
    if (IsEffect(*sound))
        return ResultOf(soundManager->PlaySound3DFollowTransform(sound->ClipOrGroupName, followTransform));
    METHOD_LOG.Error("This method does not support playlists. sound id {}", soundId);
    FadeInIfWanted(soundId, isLoadingRequired && isFade, fadeTime);
    return PlaySoundResult();
}

void GameDataSoundManager::PlaySound3DAtTransformAndForget(const std::string& soundId, Transform* transform,
                                                           bool isLoadingRequired, bool isFade, FadeTime fadeTime) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound)
        return;
    if (IsEffect(*sound))
        soundManager->PlaySound3DAtTransformAndForget(sound->ClipOrGroupName, transform);
    else
        METHOD_LOG.Error("This method does not support playlists. sound id {}", soundId);
    FadeInIfWanted(soundId, isLoadingRequired && isFade, fadeTime);
}

void GameDataSoundManager::StartPlayBGM(const std::string& soundId, bool isLoadingRequired, bool isRestartPlay,
                                        bool isFade, bool isAutoAdvance, FadeTime fadeTime) {
    // The newest request wins: music still waiting to load is cancelled, so it can't replace this
    // one later. This happens even if the new request is then refused.
    pendingBGM.Stop();
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound) {
        METHOD_LOG.Error("Fail to get sound data for bgm sound id {}", soundId);
        return;
    }
    // Compares clips, not sound ids. If two ids name the same clip, asking for the second leaves
    // the music running and currentBGMId on the first, unless a restart is wanted. A record
    // without a clip starts nothing.
    if (sound->ClipOrGroupName.empty() || (sound->ClipOrGroupName == currentBGMClip && !isRestartPlay))
        return;
    StartPlay(soundId, isLoadingRequired, isFade, isAutoAdvance, fadeTime);
    currentBGMClip = sound->ClipOrGroupName;
    currentBGMId = soundId;
}

void GameDataSoundManager::PlayBGMByState(const Object* state, const std::string& soundId, bool isLoadingRequired,
                                          bool isRestartPlay, bool isFade, bool isAutoAdvance) {
    // One usage is kept per state class until UnloadStateBGM removes it, so entering the same
    // state again doesn't add a second one.
    if (!stateBGMLoadedLookup.contains(state->ClassName()))
        stateBGMLoadedLookup.TryAdd(state->ClassName(), LoadSoundId(soundId));
    // Restarting the slot replaces any music that was waiting before. A sound with no load
    // outstanding goes straight to StartPlayBGM.
    if (IsStillLoading(soundId))
        pendingBGM.Restart(PlayBGMOnceLoaded(soundId, isRestartPlay, isFade, isAutoAdvance));
    else
        StartPlayBGM(soundId, isLoadingRequired, isRestartPlay, isFade, isAutoAdvance);
}

Routine GameDataSoundManager::PlayBGMOnceLoaded(std::string soundId, bool isRestartPlay, bool isFade,
                                                bool isAutoAdvance) {
    co_await WaitWhile([&] { return IsStillLoading(soundId); });
    // The wait also ends when the sound is unloaded meanwhile, because IsStillLoading is false for
    // an absent asset. The check keeps that case from trying to play it.
    if (assetLookup.contains(soundId))
        StartPlayBGM(soundId, true, isRestartPlay, isFade, isAutoAdvance);
}

void GameDataSoundManager::StopCurrentBGM() {
    pendingBGM.Stop();
    // Passes a copy because StopPlay clears currentBGMId, and a reference to the member would turn
    // empty during the call.
    if (!currentBGMId.empty())
        StopPlayWithFade(std::string(currentBGMId));
}

void GameDataSoundManager::StopCurrentBGMWithoutFade() {
    pendingBGM.Stop();
    if (!currentBGMId.empty())
        StopPlay(std::string(currentBGMId));
}

void GameDataSoundManager::ClearCurrentBGM() {
    currentBGMClip.clear();
    currentBGMId.clear();
}

// Forgets the music even when the record can't be found or the mixer is gone. For an effect it
// stops the whole sound group, not one voice; PlaySoundResult::Stop is the way to stop a single
// one.
void GameDataSoundManager::StopPlay(const std::string& soundId, bool isLoadingRequired) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (soundId == currentBGMId)
        ClearCurrentBGM();
    if (!sound || !soundManager)
        return;
    if (IsEffect(*sound))
        soundManager->StopAllOfSound(sound->ClipOrGroupName);
    else
        soundManager->StopPlaylist(sound->PlaylistControllerName);
}

// Leaves currentBGMId and currentBGMClip as they are, so paused music still counts as current:
// StartPlayBGM with the same clip won't start it unless a restart is asked for.
void GameDataSoundManager::Pause(const std::string& soundId, bool isLoadingRequired) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound || !soundManager)
        return;
    if (IsEffect(*sound))
        soundManager->PauseSoundGroup(sound->ClipOrGroupName);
    else
        soundManager->PausePlaylist(sound->PlaylistControllerName);
}

// Unpauses first and then fades in. After PauseWithFade has taken a controller's volume to 0, the
// fade is what makes the track audible again, as unpausing here sets no volume.
void GameDataSoundManager::Resume(const std::string& soundId, bool isLoadingRequired, bool isFade, FadeTime fadeTime) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    if (!sound || !soundManager)
        return;
    if (IsEffect(*sound))
        soundManager->UnpauseSoundGroup(sound->ClipOrGroupName);
    else
        soundManager->UnpausePlaylist(sound->PlaylistControllerName);
    FadeInIfWanted(soundId, isLoadingRequired && isFade, fadeTime);
}

// These two act without requiring the load, since the sound may be unloaded while it fades.

void GameDataSoundManager::StopPlayWithFade(const std::string& soundId, bool isLoadingRequired, FadeTime fadeTime) {
    // The callback captures its own copy of the id, since the fade may end long after the caller's
    // string is gone.
    FadeOutThen(soundId, isLoadingRequired, fadeTime, Bind(this, [this, soundId] { StopPlay(soundId, false); }));
}

void GameDataSoundManager::PauseWithFade(const std::string& soundId, bool isLoadingRequired, FadeTime fadeTime) {
    FadeOutThen(soundId, isLoadingRequired, fadeTime, Bind(this, [this, soundId] { Pause(soundId, false); }));
}

// The action runs exactly once in either branch's plan: after the fade when the loaded sound has a
// controller, otherwise at once. Effects have no controller to fade, so they stop or pause
// immediately.
void GameDataSoundManager::FadeOutThen(const std::string& soundId, bool isLoadingRequired, FadeTime fadeTime,
                                       Callback<> action) {
    if (isLoadingRequired && TryGetPlaylistController(soundId))
        FadeOutTrack(soundId, std::move(action), fadeTime);
    else
        action();
}

// Cancels waiting music before checking for the mixer, so a load that finishes later doesn't break
// the silence.
void GameDataSoundManager::StopAll(bool isSetVolumeToZero) {
    pendingBGM.Stop();
    if (!soundManager)
        return;
    if (isSetVolumeToZero)
        soundManager->FadeAllPlaylistToVolume(0, 0);
    soundManager->StopEverything();
}

void GameDataSoundManager::FadeInIfWanted(const std::string& soundId, bool isWanted, FadeTime fadeTime) {
    if (isWanted)
        FadeInTrack(soundId, {}, fadeTime);
}

void GameDataSoundManager::FadeInTrack(const std::string& soundId, Callback<> callback, FadeTime fadeTime) {
    // Only an absent time becomes FADE_TIME. An explicit 0 is passed on as 0.
    FadeTrack(soundId, std::move(callback), FADE_IN_TARGET_VOLUME, fadeTime.value_or(FADE_TIME));
}

void GameDataSoundManager::FadeOutTrack(const std::string& soundId, Callback<> callback, FadeTime fadeTime) {
    FadeTrack(soundId, std::move(callback), FADE_OUT_TARGET_VOLUME, fadeTime.value_or(FADE_TIME));
}

void GameDataSoundManager::FadeTrack(const std::string& soundId, Callback<> callback, float targetFadeVolume,
                                     float fadeTime) {
    // Without a controller the callback is dropped, which is why FadeOutThen checks for one before
    // it hands over its action.
    if (const Ref<PlaylistController> controller = TryGetPlaylistController(soundId))
        controller->FadeTo(targetFadeVolume, fadeTime, std::move(callback));
}

void GameDataSoundManager::FadeAmbientToVolume(float targetVolume) {
    soundManager->FadeAmbientToVolume(targetVolume);
}

void GameDataSoundManager::TriggerTrackInPlaylist(const std::string& soundId, Callback<> callback,
                                                  bool isLoadingRequired) {
    const Shared<SoundData> sound = TryGetSoundData(soundId, isLoadingRequired);
    // Returning here also skips the callback, so a caller must not wait for it with a sound that
    // names no controller.
    if (!sound || sound->PlaylistControllerName.empty())
        return;
    soundManager->TriggerPlaylistClip(sound->PlaylistControllerName, sound->ClipOrGroupName);
    soundManager->FadePlaylistToVolume(sound->PlaylistControllerName, FADE_IN_TARGET_VOLUME, FADE_TIME);
    callback();
}

// Checks the controller, its current voice and the voice's clip in that order, as each is reached
// through the one before, and the clip is needed for its length.
void GameDataSoundManager::SkipBGMToTime(const std::string& soundId, float timeSec, bool isLoadingRequired) {
    const Ref<PlaylistController> controller = TryGetPlaylistController(soundId);
    if (!controller) {
        LOG.Error("SkipBGMToTime: Fail to get playlist controller for sound id {}", soundId);
        return;
    }
    const Shared<Voice> track = controller->CurrentVoice();
    if (!track) {
        LOG.Error("SkipBGMToTime: CurrentPlaylistSource is null for soundId: {}", soundId);
        return;
    }
    if (!track->Clip()) {
        LOG.Error("SkipBGMToTime: CurrentPlaylistSource audio clip is null for soundId: {}", soundId);
        return;
    }
    const float length = track->Clip()->Length();
    if (timeSec > length)
        LOG.Warning("SkipBGMToTime: Target time {}s exceeds clip duration {}s. Set target time to clip duration",
                    timeSec, length);
    else if (timeSec < 0)
        LOG.Warning("SkipBGMToTime: Target time {}s cannot be negative. Set target time to 0s", timeSec);
    track->Seek(timeSec);
}

// Starts the track before it reads the parameter, so a bad one leaves the track playing without
// the seek. {"12.5"} seeks to 12.5, while an empty list or {"1", "2"} logs an error. A sound
// without a loaded controller returns before the parameter is checked.
void GameDataSoundManager::PlayAt(const std::string& soundId, bool isFade, FadeTime fadeTime,
                                  const std::vector<std::string>& param) {
    StartPlay(soundId, true, isFade, false, fadeTime);
    const Ref<PlaylistController> controller = TryGetPlaylistController(soundId);
    if (!controller)
        return;
    const std::optional<float> seconds = param.size() == 1 ? TryParseFloat(param.front()) : std::nullopt;
    if (!seconds)
        LOG.Error("PlayAt: Invalid parameter: {}", Join(param, ", "));
    else if (!controller->CurrentVoice())
        LOG.Error("PlayAt: CurrentPlaylistSource is null.");
    else
        controller->CurrentVoice()->Seek(*seconds);
}

// Answers whether the controller has a current voice; the voice's clip itself is not examined. A
// missing voice is logged as an error, so this is no quiet test.
bool GameDataSoundManager::IsCurrentPlaylistSourceContainAudioClip(const std::string& soundId) const {
    const Ref<PlaylistController> controller = TryGetPlaylistController(soundId);
    if (controller && !controller->CurrentVoice())
        LOG.Error("IsCurrentPlaylistSourceContainAudioClip: CurrentPlaylistSource is null for soundId: {}", soundId);
    return controller && controller->CurrentVoice();
}

} // namespace pellinor
