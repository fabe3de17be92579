#pragma once

#include "game/tutorial/sequence/base_tutorial_flash_skill_battle_sequence.h"

namespace pellinor {

class GameDataSoundManager;
class MixerSoundManager;
class OpeningCutsceneController;
class OpeningVisualizer;

/// The player's first minutes: the opening clip plays over the first battle's stage while the boss's opening waits,
/// then the party fights, Rosetta's flash skill is taught by a drag, the boss unleashes its skill and the battle ends
/// in a defeat that the story goes on from. The clip and the battle are recorded as two tutorials.
class TutorialOpeningWithGameplaySequence : public BaseTutorialFlashSkillBattleSequence {
public:
    static constexpr char OPENING_TUTORIAL_ID[] = "tut-opening-01";
    static constexpr char TUTORIAL_COMBAT_1_CHARACTER_ID[] = "rosetta";
    static constexpr char OPENING_SCENE_NAME[] = "Opening";
    static constexpr float OPENING_DELAY = 0.5f;
    static constexpr float START_FADE_OPENING_VIDEO_TIME = 53.5f;
    static constexpr float FADE_OPENING_VIDEO_DURATION = 1;
    static constexpr float SKIP_BOSS_OPENING_TO_SEC = 3;
    static constexpr float ROSETTA_FLASH_WAITING_TIME = 10;
    /// Seconds of the flash skill's cut-scene left when it is held for the lines that explain it.
    static constexpr float HOLD_FLASH_CUTSCENE_BEFORE_END = 0.3f;
    static constexpr float AFTER_FLASH_SKILL_WAITING_TIME = 5;
    static constexpr float BEFORE_FADE_BLACK_WAITING_TIME = 1.5f;
    static constexpr float AFTER_FADE_BLACK_WAITING_TIME = 3;
    static constexpr float VOLUME_FADE_DURATION = 4;
    static constexpr float TARGET_VOLUME = 0;
    static constexpr float BOSS_GAUGE_INCREASE = 1000;
    /// How much faster the battle runs while the black ground hides it, from the boss's cut-scene to the result.
    static constexpr float UNSEEN_BATTLE_TIME_SCALE = 4;

    explicit TutorialOpeningWithGameplaySequence(pellinor::GameController& gameController);
    ~TutorialOpeningWithGameplaySequence() override;

    std::string TutorialId() const override { return "tut-umbra-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    bool IsAvailable() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "opening_story_01"; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::Evasion, 0}};
    }
    bool IsNotRequiredUpdateStoryProgression() const override { return true; }
    bool IsLessonPanelLoaded() const override;
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnEnterBossOpening(const std::any& param) override;
    void OnFlashSkillAimingStarted(const std::string& characterId) override;
    void OnFlashSkillAimingStopped(const std::string& characterId) override;

private:
    Routine OpeningProcess();
    Routine PreCombatProcess();
    Routine FlashSkillProcess();
    Routine BossProcess();
    Routine ShowDialogIndex(int index);
    /// The whole game's clock runs faster while nothing of the battle is seen, and at its own pace again after.
    void HurryUnseenBattle(bool isHurried);
    /// Where the battle camera shows the first enemy's aiming point; empty without one.
    std::optional<Vector2> BossScreenPoint() const;

    void OnSkipOpeningButtonClicked();
    void OnOpeningVideoEnded();
    void OnOpeningVideoNotReceiveFrame();
    void SubscribeOpeningCutsceneController(OpeningCutsceneController& controller);
    bool IsOpeningCompleted() const;
    /// Whether the cut-scene that plays is about to end.
    bool IsSkillCutsceneEnding() const;

    Owned<OpeningVisualizer> openingVisualizer;
    Ref<OpeningCutsceneController> openingCutsceneController;
    Ref<MixerSoundManager> soundManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<BaseCharacterController> boss;
    float currentPlaylistVolume = 1;
    float currentSFXVolume = 1;
    /// The two volumes above were saved by this run's start and not yet put back.
    bool areVolumesSaved = false;
    bool isCutsceneEnded = false;
    bool isSkipOpening = false;
    /// The line that asks for the drag is up, waiting for the skill.
    bool isDragLineShown = false;
    bool isBattleHurried = false;
};

} // namespace pellinor
