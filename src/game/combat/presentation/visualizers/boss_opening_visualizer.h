#pragma once

#include "game/foundation/logging.h"
#include "game/services/assets/load_handle.h"

namespace pellinor {

class CharacterAnimationController;
class CutscenePlayer;
class GameDataManager;
class GameDataSoundManager;

/// Loads, places and plays a boss's opening cut-scene with its sound and music, optionally starting part-way in.
/// The boss opening state makes one for each visit.
class BossOpeningVisualizer : public Object {
public:
    static constexpr float DEFAULT_CUTSCENE_OPENING_SPEED = 1.0f;
    static constexpr std::string_view CHARACTER_ANIMATION_TRACK_NAME = "CharacterAnimator";

    Event<> EventBossOpeningCutscenePositionUpdated;
    Event<> EventBossOpeningCutsceneEnded;
    Event<> EventBossOpeningCutsceneFailed;
    Event<> EventBossOpeningCutsceneStart;
    Event<> EventBossOpeningCutsceneLoaded;

    void Init();
    void Dispose();
    void SetIsPlayingBossOpeningNotAvailable(bool isNotAvailable) { isPlayingBossOpeningNotAvailable = isNotAvailable; }
    void SetSkipBossOpeningToTimeSec(float seconds) { skipOpeningToTimeSec = seconds; }
    /// Ends once the opening has been played or found missing; `EventBossOpeningCutsceneEnded` comes either way.
    Routine StartBossOpeningCutsceneRoutine(std::string bossId, Ref<Transform> bossTransform,
                                            Ref<CharacterAnimationController> bossAnimator);

    bool IsPlaying() const { return isPlaying; }
    Ref<CutscenePlayer> Player() const;

private:
    static Logger Log() { return Logger("BossOpeningVisualizer:"); }
    void LoadBossOpeningCutscene(const std::string& bossId);
    void PlayBossOpeningCutscene(Transform* bossTransform, CharacterAnimationController* bossAnimator);
    void PlaySounds();
    Routine SkipMusicRoutine(std::string musicId, float seconds);
    void OnCutsceneEnded();
    void UnloadBossOpening();

    Ref<GameDataManager> gameDataManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    std::string bossId;
    std::string bossOpeningSFXId;
    std::string bossOpeningBGMId;
    LoadHandle bossOpeningCutsceneAsset;
    Guid loadSoundId;
    bool isPlayingBossOpeningNotAvailable = false;
    bool isPlaying = false;
    bool hasEnded = false;
    std::optional<float> skipOpeningToTimeSec;
    RoutineSlot skipMusicRoutine;
};

} // namespace pellinor
