#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class FlashSkillHandler;
class ISkillUser;
class MainCombatVisualizer;
class TutorialFlashCrossSkillVisualizer;

/// The base of the battles that teach the flash skill: it loads the flash lesson's panel before the battle, takes the
/// battle's controller and combat screen once the fight is set up, and turns the taught character's full energy and
/// the skill's start and end into the flags that the script waits on.
class BaseTutorialFlashSkillBattleSequence : public BaseTutorialGameplaySequence {
public:
    /// The game state in which these battles run.
    static constexpr int TUTORIAL_STATE_INDEX = 7;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~BaseTutorialFlashSkillBattleSequence() override;

    bool CanStartSequence() const override;
    void Dispose() override;
    void OnPreRestart() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    bool IsFirstFlashSkillReady() const { return isFirstFlashSkillReady; }
    bool IsFlashSkillStarted() const { return isFlashSkillStarted; }

protected:
    /// Whether the lesson's own panels have loaded besides the flash panel.
    virtual bool IsLessonPanelLoaded() const { return true; }
    /// Lets go of the battle and the flash panel; every flag is cleared.
    void Cleanup() override;

    /// The battle's controller and, once the battle's state has it, its combat screen.
    void TakeGameplayController();
    /// At the start of the fight: the stat table is forced on the battle's characters, the machina wheel is hidden and
    /// its automatic use is off, until the player presses start.
    Routine TakeBattleBeforeStart();
    void SubscribeTutorialFlashSkillReady(GameplayController& controller, const std::string& characterId);
    void UnsubscribeTutorialFlashSkillReady();
    void OnCharacterEnergyUpdated(const std::string& characterId, float energy, float cost);
    void SubscribeFlashSkillHandler(FlashSkillHandler& flashSkillHandler);
    void UnsubscribeFlashSkillHandler();
    void OnFlashSkillPreStart(ISkillUser*) { isFlashSkillStarted = true; }
    void OnFlashSkillCompleted(ISkillUser*) { isFlashSkillEnded = true; }

    Owned<TutorialFlashCrossSkillVisualizer> flashTutorialVisualizer;
    Ref<GameplayController> gameplayController;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    Ref<BaseCharacterController> characterCache;
    bool isGameplayControllerSubscribed = false;
    bool isFirstFlashSkillReady = false;
    bool isFlashSkillStarted = false;
    bool isFlashSkillEnded = false;

private:
    Subscriptions energySubscription;
    Subscriptions flashSkillHandlerSubscriptions;
};

} // namespace pellinor
