/*
 * Declares a battle tutorial that becomes startable through an event instead of a polled
 * condition. A mission handler's stage end sets canStartSequence, CanStartSequence reports it, and
 * the routines carry the lesson from there. The click and timeout flags link the callbacks to the
 * waiting script, and all three flags are cleared together in Cleanup.
 */
#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class BaseGameModeHandler;
class GameModeManager;
class MissionModeHandler;
class TutorialCombatMachinaSkillVisualizer;
struct EndGameplayResultInfoModel;

/// On the result of the first win of the expedition act that unlocks the recruitment reroll: the tutorial is recorded,
/// two lines say what has opened, and a return button ends the battle in the main menu.
class TutorialRerollUnlockSequence : public BaseTutorialGameplaySequence {
public:
    // Seconds, counted from the start of the script, after which the lines show even if the result
    // panel has not completed.
    static constexpr float MAXIMUM_RESULT_PANEL_WAITING_TIME = 15;
    static constexpr char TUTORIAL_MODULE_ID[] = "tutorial/module";

    // Qualified because the base's GameController member hides the type name inside the class.
    explicit TutorialRerollUnlockSequence(pellinor::GameController& gameController);
    ~TutorialRerollUnlockSequence() override;

    std::string TutorialId() const override { return "tut-reroll-unlock-01"; }
    std::string RequiredTutorialId() const override { return {}; }
    bool CanStartSequence() const override { return canStartSequence; }
    void Initialize() override;
    void Dispose() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    void OnPreRestart() override;
    GameModeEnum GameMode() const override { return GameModeEnum::Mission; }
    // Compared with the ActID of the finished stage; a win in any other act is ignored.
    std::string ActId() const override { return "exped_01_n_05"; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return modifiedCharacterStats; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;

private:
    void OnGameModeHandlerCreated(BaseGameModeHandler* handler);
    void OnGameModeHandlerPreDispose(BaseGameModeHandler* handler);
    void OnMissionEndStageCallback(const EndGameplayResultInfoModel& result);
    Routine DoTutorialReturnToMainMenu();
    Routine ForceStartTutorialReturnToMainMenuRoutine();
    Routine DoUpdateTutorialToBackendRoutine();
    Routine ShowDialogIndex(int index);
    void OverrideNavigate();
    void OnReturnButtonClicked() { isReturnButtonClicked = true; }

    // Stays empty, so this tutorial modifies no character stat.
    Map<CharacterStatTypeEnum, float> modifiedCharacterStats;
    Ref<pellinor::GameModeManager> gameModeManager;
    // The mission handler created last; it supplies the selected stage when that stage ends.
    Ref<MissionModeHandler> missionModeHandler;
    Ref<BaseGameEventServiceModule> tutorialEventModule;
    Owned<TutorialCombatMachinaSkillVisualizer> tutorialVisualizer;
    bool canStartSequence = false;
    bool isReturnButtonClicked = false;
    bool forceStartTutorialReturnToMainMenu = false;
    // Both slots are restarted when the script begins and stopped in Cleanup.
    RoutineSlot checkpointRoutine;
    RoutineSlot timerRoutine;
};

} // namespace pellinor
