#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/enums/stat_enums.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"

namespace pellinor {

class BaseCharacterController;
class BaseGameEventServiceModule;
class ConversationManager;
class GameplayController;
class LoadingVisualizer;
class StorytellingManager;
class UICharacterFlashSkillPanel;
using CharacterList = std::vector<Ref<BaseCharacterController>>;

/// The base of the tutorials that play a scripted battle. It sets the battle up as a mission or a story act, turns each
/// milestone of the battle and its story into a flag that the script waits on, and raises the events with which a
/// script pauses, resumes and steers the battle.
///
///     void StartTutorialSequence(Callback<> onTutorialCompleted) override {
///         SetupTutorialStage();
///         BaseTutorialGameplaySequence::StartTutorialSequence(std::move(onTutorialCompleted));
///     }
///     Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
///         co_await WaitUntil([this] { return IsTutorialSceneLoadSuccess; });
///         ...
///         co_await UpdateCheckPointProcess();
///         Cleanup();
///         co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
///     }
class BaseTutorialGameplaySequence : public BaseTutorialSequence {
public:
    static constexpr char TUTORIAL_EVENT_MODULE_ID[] = "gameplaying/module";
    static constexpr char GAMEPLAY_EVENT_MODULE_ID[] = "gameplay/module";

    explicit BaseTutorialGameplaySequence(pellinor::GameController& gameController);
    ~BaseTutorialGameplaySequence() override;

    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Gameplay; }
    void Dispose() override;
    void OnPreRestart() override;
    void StartTutorialSequence(Callback<> onTutorialCompleted) override;
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                           std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                           Callback<bool> callback) override;

    virtual GameModeEnum GameMode() const = 0;
    virtual std::string ActId() const = 0;

    bool IsSetupStageCompleted() const { return isSetupStageCompleted; }
    bool IsTutorialSceneLoadSuccess() const { return isTutorialSceneLoadSuccess; }
    bool IsPreCombatDialogStarted() const { return isPreCombatDialogStarted; }
    bool IsPreCombatDialogCompleted() const { return isPreCombatDialogCompleted; }
    bool IsPostCombatDialogStarted() const { return isPostCombatDialogStarted; }
    bool IsPostCombatDialogCompleted() const { return isPostCombatDialogCompleted; }
    bool HasCombat() const { return hasCombat; }

protected:
    /// The stats forced on every character of the battle, as absolute values; may be empty.
    virtual Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const = 0;
    /// Plays a story act without its story-start and story-end requests.
    virtual bool IsNotRequiredUpdateStoryProgression() const { return false; }
    virtual void SetupEventModules();
    virtual void CleanupEventModules();
    virtual void Cleanup();
    virtual void Subscribe();
    virtual void Unsubscribe();
    /// Selects the mode and starts the act; a failure asks the game for its error state.
    virtual void SetupTutorialStage();

    virtual void OnTutorialSceneLoadSuccess(const std::any&) { isTutorialSceneLoadSuccess = true; }
    virtual void OnGameplayStartButtonClicked(const std::any&) { IsGameplayStartButtonClicked = true; }
    virtual void OnGameplayResultPanelShowCompleted(const std::any&) { IsShowResultPanelCompleted = true; }
    void OnPreCombatEntered(const std::any& param);
    virtual void OnEnterPreCombat(const std::any&) { IsEnterPreCombat = true; }
    /// The battle's machina wheel.
    std::vector<Ref<SceneObject>> StandingDialogClearAreas() const override;
    /// The battle's timer and the boss's bar, as far as the battle shows them.
    std::vector<Ref<SceneObject>> BattleTimerAndBossBar() const;
    /// The battle screen's row of flash skill cards; null while the battle has no screen.
    Ref<UICharacterFlashSkillPanel> BattleFlashSkillCards() const;
    /// The running total of a skill's damage, which the battle shows over the end of the skill's cut-scene.
    std::vector<Ref<SceneObject>> SkillDamageTotal() const;
    /// The figures of the squad and of the foes standing on the stage, the squad's cards, the timer, the boss's bar and
    /// the battle's buttons: what lines over a held fight leave in sight.
    std::vector<Ref<SceneObject>> BattleFighters() const;
    /// What the battle shows only while a flash skill is aimed: the place to drop it to call it off, and the card
    /// that says what the skill does.
    std::vector<Ref<SceneObject>> FlashSkillAimingAreas() const;
    virtual void OnBossOpeningCutsceneLoaded(const std::any&) { IsBossOpeningCutsceneLoaded = true; }
    virtual void OnEnterBossOpening(const std::any&) { IsEnterBossOpening = true; }
    virtual void OnStartBossOpening(const std::any&) { IsStartBossOpening = true; }
    virtual void OnGameplayContinueButtonClicked(const std::any&) { IsGameplayContinueButtonClicked = true; }
    virtual void OnPreDialogConversionEnded(const std::any&) { isPreCombatDialogCompleted = true; }
    virtual void OnPreDialogConversionStarted(const std::any&) { isPreCombatDialogStarted = true; }
    virtual void OnPostDialogConversionStarted(const std::any&) { isPostCombatDialogStarted = true; }
    virtual void OnPostDialogConversionEnded(const std::any&) { isPostCombatDialogCompleted = true; }
    virtual void OnStoryEnded(const std::any&) { IsStoryEnded = true; }

    virtual void RaisePauseGameplayEvent();
    virtual void RaiseResumeGameplayEvent();
    virtual void RaisePreCombatObjectivePanelActiveStatusChangedEvent(bool isActive);
    virtual void RaisePreCombatIsHideObjectivePanelEvent(bool isActive);
    virtual void RaisePreCombatIsForceStartGameplayEvent(bool isActive);
    virtual void RaiseGameplayContinueButtonClicked();
    virtual void RaiseIsBossOpeningNotAvailableGameplayEvent(bool isNotAvailable);
    virtual void RaiseSkipBossOpeningToTimeSecGameplayEvent(float timeSec);
    virtual void RaisePauseCurrentCutsceneGameplayEvent();
    virtual void RaiseResumeCurrentCutsceneGameplayEvent();
    /// Forces the stat table on the characters each time the battle sets its players or an enemy group.
    virtual void SubscribeGameplayControllerEvents(GameplayController& gameplayController);
    virtual void UnsubscribeGameplayControllerEvents(GameplayController* gameplayController);
    virtual void OnFlashSkillAimingStarted(const std::string&) { RaiseEventSetBlackOverlayActiveStatus(false); }
    virtual void OnFlashSkillAimingStopped(const std::string&) { RaiseEventSetBlackOverlayActiveStatus(true); }

    bool TrySetupMissionStage(const std::string& actId);
    bool TrySetupStoryStage(const std::string& actId);
    /// Both dialog nodes and the continue button off.
    void HideDialogGroup();
    void ModifyCharacterStats(const CharacterList& characters) {
        ModifyCharacterStats(characters, ModifiedCharacterStats());
    }
    void ModifyCharacterStats(const CharacterList& characters, const Map<CharacterStatTypeEnum, float>& stats);
    void ModifyCharacterStats(GameplayController& gameplayController, const std::string& characterID,
                              const Map<CharacterStatTypeEnum, float>& stats);
    void SubscribeFlashSkillInputHandler(GameplayController& gameplayController);
    /// Whether the character's flash skill, aimed as automatic use aims it, reaches one of the battle's targets from
    /// where the character stands; before that, aiming it has no target to start from.
    bool IsFlashSkillTargetInReach(GameplayController& gameplayController, const std::string& characterId) const;
    void UnsubscribeFlashSkillInputHandler(GameplayController* gameplayController);
    /// The in-battle state, or -1 outside a battle.
    int CurrentBattleStateType() const;
    bool IsBattleIn(int stateType) const { return CurrentBattleStateType() == stateType; }
    /// Until the skill's cut-scene and the states on either side of it are over.
    bool IsInSkillCutscene() const;
    /// Shows the tutorial's dialog of that index without waiting for its end; a missing one is logged.
    void ShowDialogWithoutWaiting(int index);

    bool IsBossOpeningCutsceneLoaded = false;
    bool IsEnterBossOpening = false;
    bool IsStartBossOpening = false;
    bool IsEnterPreCombat = false;
    bool IsGameplayStartButtonClicked = false;
    bool IsGameplayContinueButtonClicked = false;
    bool IsStoryEnded = false;
    bool IsShowResultPanelCompleted = false;
    Ref<pellinor::StorytellingManager> StorytellingManager;
    Ref<pellinor::ConversationManager> ConversationManager;
    Owned<pellinor::LoadingVisualizer> LoadingVisualizer;
    Ref<BaseGameEventServiceModule> GameplayingEventModule;
    Ref<BaseGameEventServiceModule> GameplayEventModule;
    Ref<BaseGameEventServiceModule> StoryTellingEventModule;
    Ref<BaseGameEventServiceModule> MainMenuEventModule;

    bool isSetupStageCompleted = false;
    bool isTutorialSceneLoadSuccess = false;
    bool isPreCombatDialogStarted = false;
    bool isPreCombatDialogCompleted = false;
    bool isPostCombatDialogStarted = false;
    bool isPostCombatDialogCompleted = false;
    bool hasCombat = false;

private:
    void RequestErrorState();
    Ref<BaseGameEventServiceModule> TakeModule(std::string_view id) const;

    Subscriptions gameplayControllerSubscriptions;
    Subscriptions flashSkillSubscriptions;
};

} // namespace pellinor
