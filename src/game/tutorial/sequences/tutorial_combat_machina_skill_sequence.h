#pragma once

#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"

namespace pellinor {

class MainCombatVisualizer;
class TutorialCombatMachinaSkillVisualizer;
struct DamageTakenInfo;

/// The machina skill, taught in the first battle that the player opens from the menus: after the first hits the
/// battle stops, a copy of the wheel is offered, and a press held on it and slid onto Ashford's skill fires that skill.
/// It records the squad tutorial before its own, and the battle's end leads to the main menu.
class TutorialCombatMachinaSkillSequence : public BaseTutorialGameplaySequence {
public:
    static constexpr char SQUAD_TUTORIAL_ID[] = "tut-squad-01";
    static constexpr int GAMEPLAYING_STATE_INDEX = 10;
    static constexpr char GAMEPLAY_SCENE_NAME[] = "Gameplay";
    static constexpr char MACHINA_USER_CHARACTER_ID[] = "ashford";
    static constexpr int HIT_COUNT_BEFORE_MACHINA_DIALOG = 3;
    /// The progress marker while hits are counted.
    static constexpr int HIT_WINDOW_PROGRESS = 4;

    using BaseTutorialGameplaySequence::BaseTutorialGameplaySequence;
    ~TutorialCombatMachinaSkillSequence() override;

    std::string TutorialId() const override { return "tut-cb-03"; }
    std::string RequiredTutorialId() const override { return "tut-umbra-01"; }
    bool CanStartSequence() const override;
    void Dispose() override;
    void OnPreRestart() override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;
    GameModeEnum GameMode() const override { return GameModeEnum::Mission; }
    std::string ActId() const override { return "exped_01_n_01"; }
    int TutorialProgress() const { return tutorialProgress; }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return {}; }
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override;
    void Cleanup() override;
    void SubscribeGameplayControllerEvents(GameplayController& gameplayController) override;
    void UnsubscribeGameplayControllerEvents(GameplayController* gameplayController) override;

private:
    Routine MachinaProcess();
    Routine ShowDialogIndex(int index);
    void OnCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo&);
    void OnMachinaWheelHoldStarted() { isMachinaWheelHolding = true; }
    void OnMachinaWheelHoldEnded(bool isTutorialSkillButtonSelected);
    void OverrideNavigate();
    /// The battle back to the player: running, with its input free.
    void GiveBattleBack();
    void CleanUp();

    Owned<TutorialCombatMachinaSkillVisualizer> tutorialMachinaVisualizer;
    Ref<GameplayController> gameplayController;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    CharacterList playableCharacters;
    Subscriptions damageSubscription;
    bool isMachinaWheelHolding = false;
    bool isMachinaSkillButtonSelected = false;
    int characterHitCount = 0;
    int tutorialProgress = 0;
};

} // namespace pellinor
