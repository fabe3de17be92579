#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class BaseCharacterController;
class FlashSkillHandler;
class ISkillUser;
class TutorialFlashCrossSkillVisualizer;

/// The flash skill, taught in the first act of the main story: the battle stops once Ashford's energy is full, two
/// lines explain the skill, and only a drag of Ashford's card onto the field goes on. Crits and evasion are off for
/// everyone placed, so that the lesson comes on cue.
class TutorialFlashSkillSequence : public BaseTutorialGameplaySequence {
public:
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    static constexpr char TUTORIAL_COMBAT_1_CHARACTER_ID[] = "ashford_story";

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~TutorialFlashSkillSequence() override;

    std::string TutorialId() const override { return "tut-cb-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    bool CanStartSequence() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "main-story_00_01"; }
    bool IsFirstFlashSkillReady() const { return isFirstFlashSkillReady; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::CritRate, 0}, {CharacterStatTypeEnum::Evasion, 0}};
    }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void OnPreDialogConversionEnded(const std::any& param) override;

private:
    Routine CombatTutorialProcess();
    Routine ShowFlashSkillDialogueSequence();
    Routine ShowDialogIndex(int index);
    void SubscribeTutorialFlashSkillReady(GameplayController& controller);
    void UnsubscribeTutorialFlashSkillReady();
    void SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler);
    void UnsubscribeFlashSkillHandler(GameplayController* controller);
    void OnCharacterEnergyUpdated(const std::string& characterId, float energy, float cost);
    void OnFlashSkillPreStart(ISkillUser*) { isFlashSkillStarted = true; }
    void OnFlashSkillCompleted(ISkillUser*) { isFlashSkillEnded = true; }
    /// The in-battle state, or -1 outside a battle.
    int CurrentBattleStateType() const;

    Owned<TutorialFlashCrossSkillVisualizer> flashTutorialVisualizer;
    Ref<GameplayController> gameplayController;
    Ref<BaseCharacterController> characterCache;
    Subscriptions energySubscription;
    bool isFirstFlashSkillReady = false;
    bool isFlashSkillStarted = false;
    bool isFlashSkillEnded = false;
};

} // namespace pellinor
