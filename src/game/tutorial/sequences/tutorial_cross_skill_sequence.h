#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class FlashSkillHandler;
class ISkillUser;
struct DamageTakenInfo;
class TutorialFlashCrossSkillVisualizer;

/// The second act of the main story teaches what Ashford's flash skill leaves behind and then the cross skill: the
/// battle stops when his energy is full, his card is the only one that can be dragged, the enemies it left exposed are
/// circled, and once the second wave is engaged Vistamaria's card is offered, which her partner joins with a cross
/// skill. Recharge rates are set so that each moment comes on cue, and from the second wave the squad always assists.
class TutorialCrossSkillSequence : public BaseTutorialGameplaySequence {
public:
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    static constexpr char TUTORIAL_COMBAT_2_ASHFORD_CHARACTER_ID[] = "ashford_story";
    static constexpr char TUTORIAL_COMBAT_2_VISTAMARIA_CHARACTER_ID[] = "vistamaria_story";
    static constexpr double EXPOSED_DIALOG_DELAY = 0.5;
    /// Hits by Vistamaria after the first wave that mark the second wave as engaged.
    static constexpr int SECOND_WAVE_ENGAGED_HITS = 2;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~TutorialCrossSkillSequence() override;

    std::string TutorialId() const override { return "tut-cb-02"; }
    std::string RequiredTutorialId() const override { return "tut-cb-01"; }
    bool CanStartSequence() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_02"; }

    bool IsFirstWaveEnded() const { return isFirstWaveEnded; }
    int VistamariaHitCount() const { return vistamariaHitCount; }
    /// The enemies circled after Ashford's flash skill, while the circle shows.
    int ExposedHighlightCount() const { return exposedHighlightCount; }

    Map<CharacterStatTypeEnum, float> ModifiedAshfordCharacterStats() const;
    Map<CharacterStatTypeEnum, float> ModifiedVistamariaCharacterStats() const;
    Map<CharacterStatTypeEnum, float> ModifiedAfterFlashAshfordCharacterStats() const;
    Map<CharacterStatTypeEnum, float> SecondWaveModifiedCharacterStats() const;

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::CritRate, 0},
                {CharacterStatTypeEnum::Evasion, 0},
                {CharacterStatTypeEnum::AssistRate, 0}};
    }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void OnPreDialogConversionEnded(const std::any& param) override;
    void OnPostDialogConversionEnded(const std::any& param) override;
    void OnFlashSkillAimingStarted(const std::string& characterId) override;
    void OnFlashSkillAimingStopped(const std::string& characterId) override;
    void SubscribeGameplayControllerEvents(GameplayController& gameplayController) override;
    void UnsubscribeGameplayControllerEvents(GameplayController* gameplayController) override;

private:
    Routine CombatTutorialProcess();
    Routine PreGameDialogProcess();
    Routine FlashSkillExposedTutorialProcess();
    Routine CrossSkillTutorialProcess();
    Routine ShowDialogIndex(int index);
    /// Until the skill's cut-scenes are over, which they may be already.
    Routine WaitForSkillCutsceneEnded();
    void SubscribeTutorialFlashSkillReady(GameplayController& controller);
    void UnsubscribeTutorialFlashSkillReady();
    void SubscribeFlashSkillHandler(FlashSkillHandler& handler);
    void UnsubscribeFlashSkillHandler();
    void OnCharacterEnergyUpdated(const std::string& characterId, float energy, float cost);
    void OnFlashSkillPreStart(ISkillUser*) { isFlashSkillStarted = true; }
    void OnFlashSkillCompleted(ISkillUser*) { isFlashSkillEnded = true; }
    void OnCurrentEnemyWaveEnded();
    void OnCharacterDamageTaken(BaseCharacterController* controller, const DamageTakenInfo& info);
    /// Where the battle camera shows the aiming points of the enemies that carry the exposed status.
    std::vector<Vector3> ExposedEnemyAimingPoints() const;
    /// The battle has left its fighting for its result.
    bool IsBattleOver() const;

    Owned<TutorialFlashCrossSkillVisualizer> tutorialvisualizer;
    Ref<GameplayController> gameplayController;
    Ref<FlashSkillHandler> flashSkillHandler;
    Subscriptions battleSubscriptions;
    Subscriptions energySubscriptions;
    bool isAshfordFlashSkillReady = false;
    bool isVistamariaFlashSkillReady = false;
    bool isFlashSkillStarted = false;
    bool isFlashSkillEnded = false;
    bool isFirstWaveEnded = false;
    bool isEnterSecondWaveCombat = false;
    int vistamariaHitCount = 0;
    int exposedHighlightCount = 0;
};

} // namespace pellinor
