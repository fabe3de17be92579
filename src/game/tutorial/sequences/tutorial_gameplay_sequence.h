#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class FlashSkillHandler;
class ISkillUser;
class MainCombatVisualizer;
class TutorialFlashCrossSkillVisualizer;

/// The first battle after the opening clip has been played on its own: no line is spoken, Ashford's flash skill is
/// taught by the highlighted card slot and the drag guide alone, and the battle ends in a win once the boss has used
/// its skill.
class TutorialGameplaySequence : public BaseTutorialGameplaySequence {
public:
    static constexpr int TUTORIAL_STATE_INDEX = 7;
    /// Ashford as the act's story squad fields him.
    static constexpr char TUTORIAL_COMBAT_1_CHARACTER_ID[] = "ashford_story";
    static constexpr float AFTER_FLASH_SKILL_WAITING_TIME = 5;
    static constexpr float BEFORE_FADE_BLACK_WAITING_TIME = 2.5f;
    static constexpr float AFTER_FADE_BLACK_WAITING_TIME = 3;
    static constexpr float BOSS_GAUGE_INCREASE = 1000;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~TutorialGameplaySequence() override;

    std::string TutorialId() const override { return "tut-umbra-01"; }
    std::string RequiredTutorialId() const override { return "tut-opening-01"; }
    bool CanStartSequence() const override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    void OnPreRestart() override;
    GameModeEnum GameMode() const override { return GameModeEnum::Story; }
    std::string ActId() const override { return "opening_story_01"; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override {
        return {{CharacterStatTypeEnum::Evasion, 0}};
    }
    bool IsNotRequiredUpdateStoryProgression() const override { return true; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void OnFlashSkillAimingStarted(const std::string& characterId) override;
    /// The dark overlay stays off once the aim is let go.
    void OnFlashSkillAimingStopped(const std::string&) override {}

private:
    Routine PreCombatProcess();
    Routine FlashSkillProcess();
    Routine BossProcess();
    void TakeGameplayController();
    void SubscribeFlashSkillReady();
    void SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler);
    void UnsubscribeFlashSkillHandler();
    void OnFlashSkillPreStart(ISkillUser*) { isFlashSkillStarted = true; }
    void OnFlashSkillCompleted(ISkillUser*) { isFlashSkillEnded = true; }
    /// The in-battle state, or -1 outside a battle.
    int CurrentBattleStateType() const;
    bool IsBattleIn(int stateType) const { return CurrentBattleStateType() == stateType; }

    Owned<TutorialFlashCrossSkillVisualizer> flashTutorialVisualizer;
    Ref<GameplayController> gameplayController;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    Ref<BaseCharacterController> characterCache;
    Ref<BaseCharacterController> boss;
    Subscriptions energySubscription;
    Subscriptions flashSkillHandlerSubscriptions;
    bool isGameplayControllerSubscribed = false;
    bool isFirstFlashSkillReady = false;
    bool isFlashSkillStarted = false;
    bool isFlashSkillEnded = false;
};

} // namespace pellinor
