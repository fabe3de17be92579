#pragma once

#include "engine/audio/voice.h"
#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace engine {
class PlaylistController;
}

namespace pellinor {

class GameDataManager;
class MixerSoundManager;
struct SoundData;

STRING_ENUM(GameSoundGroupID, (Music, "BGM"), (Ambient, "Ambient"), (SoundFX, "SFX"));

/// The outcome of a play that was not refused. Starting a playlist gives one without a voice.
struct PlaySoundResult {
    bool IsPlaying() const { return ActingVoice && ActingVoice->IsPlaying(); }
    void Stop() const {
        if (ActingVoice)
            ActingVoice->Stop();
    }

    Shared<Voice> ActingVoice;
};

/// Loads, counts and plays sounds by their game-data id, and remembers the current music.
///
///     usage = sounds.LoadSoundId(soundId);
///     sounds.StartPlay(soundId);
///     sounds.UnloadSoundId(usage);
///
/// With `isLoadingRequired` a sound must have been loaded here; without, its group or playlist must exist by other
/// means.
class GameDataSoundManager : public Object {
public:
    using FadeTime = std::optional<float>;

    static constexpr float FADE_IN_TARGET_VOLUME = 1;
    static constexpr float FADE_OUT_TARGET_VOLUME = 0;
    static constexpr float FADE_TIME = 2;

    GameDataSoundManager(GameDataManager* gameDataManager, MixerSoundManager* soundManager);
    ~GameDataSoundManager() override;
    void Init();
    void Dispose();

    const Ref<MixerSoundManager>& SoundManager() const { return soundManager; }
    const std::string& CurrentBGMId() const { return currentBGMId; }

    /// Answers the usage id. The callback comes in a later frame, also when a sound fails to load.
    Guid LoadSoundId(Set<std::string> soundIds, Callback<> callback = {}, const std::string& memorizedUsageKey = {});
    Guid LoadSoundId(const std::string& soundId, Callback<> callback = {}, const std::string& memorizedUsageKey = {});
    void UnloadSoundId(Guid id);
    bool IsSoundLoaded(Guid guid) const;
    /// False until the game data has arrived.
    bool HasSoundRecords() const;
    bool HasUsage(Guid guid) const { return usageLookup.contains(guid); }
    int LoadedSoundCount() const { return Count(assetLookup); }
    bool TryUnloadSoundWithMemorizedKey(const std::string& memorizedKey);
    bool HasSoundWithMemorizedKey(const std::string& memorizedKey) const;
    /// Takes the class names of states.
    void UnloadStateBGM(const std::vector<std::string>& states);
    void ForceStopAndUnloadAll();

    std::optional<PlaySoundResult> StartPlay(const std::string& soundId, bool isLoadingRequired = true,
                                             bool isFade = true, bool isAutoAdvance = false, FadeTime fadeTime = {});
    std::optional<PlaySoundResult> StartPlay3DFollowTransform(const std::string& soundId, Transform* followTransform,
                                                              bool isLoadingRequired = true, bool isFade = true,
                                                              bool isAutoAdvance = false, FadeTime fadeTime = {});
    void PlaySound3DAtTransformAndForget(const std::string& soundId, Transform* transform,
                                         bool isLoadingRequired = true, bool isFade = true, FadeTime fadeTime = {});

    /// Leaves the current clip playing unless `isRestartPlay` is set.
    void StartPlayBGM(const std::string& soundId, bool isLoadingRequired = true, bool isRestartPlay = false,
                      bool isFade = true, bool isAutoAdvance = false, FadeTime fadeTime = {});
    /// Loads the music on behalf of the state's class, and plays it as soon as it is there.
    void PlayBGMByState(const Object* state, const std::string& soundId, bool isLoadingRequired = true,
                        bool isRestartPlay = false, bool isFade = false, bool isAutoAdvance = false);
    void StopCurrentBGM();
    void StopCurrentBGMWithoutFade();

    void StopPlay(const std::string& soundId, bool isLoadingRequired = true);
    void StopPlayWithFade(const std::string& soundId, bool isLoadingRequired = true, FadeTime fadeTime = {});
    void StopAll(bool isSetVolumeToZero = false);
    void Pause(const std::string& soundId, bool isLoadingRequired = true);
    void PauseWithFade(const std::string& soundId, bool isLoadingRequired = true, FadeTime fadeTime = {});
    void Resume(const std::string& soundId, bool isLoadingRequired = true, bool isFade = true, FadeTime fadeTime = {});

    /// Fades reach only the tracks whose controller was loaded here; for any other sound no callback comes.
    void FadeInTrack(const std::string& soundId, Callback<> callback = {}, FadeTime fadeTime = {});
    void FadeOutTrack(const std::string& soundId, Callback<> callback = {}, FadeTime fadeTime = {});
    void FadeTrack(const std::string& soundId, Callback<> callback, float targetFadeVolume, float fadeTime);
    /// Calls back at once, not after the fade.
    void TriggerTrackInPlaylist(const std::string& soundId, Callback<> callback = {}, bool isLoadingRequired = true);

    void SkipBGMToTime(const std::string& soundId, float timeSec, bool isLoadingRequired = true);
    /// `param` holds the second to start at.
    void PlayAt(const std::string& soundId, bool isFade, FadeTime fadeTime, const std::vector<std::string>& param);
    bool IsCurrentPlaylistSourceContainAudioClip(const std::string& soundId) const;

    void FadeOutAmbientSound() { FadeAmbientToVolume(FADE_OUT_TARGET_VOLUME); }
    void FadeInAmbientSound() { FadeAmbientToVolume(FADE_IN_TARGET_VOLUME); }
    void FadeAmbientToVolume(float targetVolume);

    [[nodiscard]] Shared<SoundData> TryGetSoundData(const std::string& soundId, bool isLoadingRequired) const;
    [[nodiscard]] Ref<PlaylistController> TryGetPlaylistController(const std::string& soundId) const;

private:
    struct UsageContainer;
    struct AssetContainer;

    Shared<AssetContainer> CreateAssetContainer(const std::string& soundId);
    Shared<AssetContainer> FindLoadedAsset(const std::string& soundId) const;
    Shared<UsageContainer> FindUsage(Guid usageId) const;
    bool IsStillLoading(const std::string& soundId) const;
    Routine WaitAndReportLoaded(std::string soundId);
    void UnloadSoundAsset(const std::string& soundId, Guid usageId);
    void ClearAssetContainer(AssetContainer& asset);
    void ClearCurrentBGM();
    Routine PlayBGMOnceLoaded(std::string soundId, bool isRestartPlay, bool isFade, bool isAutoAdvance);
    void FadeOutThen(const std::string& soundId, bool isLoadingRequired, FadeTime fadeTime, Callback<> action);
    void FadeInIfWanted(const std::string& soundId, bool isWanted, FadeTime fadeTime);

    Ref<GameDataManager> gameDataManager;
    Ref<MixerSoundManager> soundManager;
    Map<Guid, Shared<UsageContainer>> usageLookup;
    Map<std::string, Shared<AssetContainer>> assetLookup;
    Map<std::string, Guid> stateBGMLoadedLookup;
    Map<std::string, Guid> memorizedUsageIdLookup;
    std::string currentBGMClip;
    std::string currentBGMId;
    RoutineSlot pendingBGM;
    bool isDisposed = false;
};

} // namespace pellinor
