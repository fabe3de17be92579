#pragma once

#include "game/app/states/base_game_state.h"
#include "game/backend/enums/action_class_enum.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"
#include "game/combat/presentation/element_weakness_indicator_info.h"
#include "game/combat/presentation/widgets/ui_gameplay_canvas.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class BaseCharacterController;
class BaseGameEventServiceModule;
class BaseGameplayHandler;
class CombatActionValueVisualizer;
class ConversationManager;
class CrossSkillPercentVisualizer;
class FlashSkillDescriptionVisualizer;
class GameplayCharacterBarVisualizer;
class GameplayMatchFactionInfoVisualizer;
class TotalDamageActionValueVisualizer;
class GameplayController;
class GameplayStateController;
class LoadingVisualizer;
class IUIMachinaSkill;
class MixerSoundManager;
class PelAnalyticsHandler;
class PostCutsceneCharacterVisualActionHandler;
class TargetingBehavior;
class TimeController;

/// The top-level state that hosts one battle: it loads the battle scene, builds the battle's state machine and ticks
/// it, and at the end sends the player back to the menu that started the battle.
class BaseGameplayingState : public BaseLoadSingleSceneGameState {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gameplaying/module";
    /// Damage that ticks or echoes leaves the struck character's figure unflashed.
    static constexpr ActionClassEnum IGNORE_DAMAGE_INDICATOR_ACTIONS[] = {
        ActionClassEnum::DamageOverTime, ActionClassEnum::NonLethalDamageOverTime, ActionClassEnum::DamageEcho};
    /// The modes whose screen shows each side's total HP.
    static constexpr GameModeEnum COMBINED_HP_SUPPORTED_GAME_MODE[] = {GameModeEnum::Arena};

    explicit BaseGameplayingState(const GameStateParam& param);
    ~BaseGameplayingState() override;

    void Dispose() override;
    /// Only while the battle's machine is in a state that allows it.
    bool IsReadyForGameRestart() const override;
    void UpdateLogic(float deltaTime) override;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::Gameplay; }
    bool Is3DScene() const override { return true; }

    bool IsCombinedHpSupported() const;
    void SetIsNextStageSelected(bool isSelected);
    bool IsNextStageSelected() const { return isNextStageSelected; }
    std::string GetStageSoundId() const;
    void PlayStageSound();
    /// While set, what characters show of their hits and bars is held until the cut-scene has ended.
    void SetIsWaitForSkillCutscene(bool isWait);
    void TriggerAllPostCutsceneCharacterVisualActions();
    void TriggerPostCutsceneCharacterVisualActions(CharacterVisualActionTypeEnum actionType);
    void ClearPostCutsceneActionCaches();
    const Owned<PostCutsceneCharacterVisualActionHandler>& PostCutsceneActionHandler() const {
        return postCutsceneActionHandler;
    }
    ElementWeaknessIndicatorInfo GetElementWeaknessInfo(const BaseCharacterController& skillUserController,
                                                        const BaseCharacterController& targetCharacterController) const;
    /// Ends the battle for good.
    virtual void GoToNextGameStateAfterGameplay() = 0;
    /// A battle page that did not come shows the general error, and the battle is left as after a character that
    /// did not load.
    virtual void OnUIPageLoadFailed();
    /// Disposes the battle controller once per exit.
    void CleanupGameplay();
    /// Tears the battle down and builds it again on the scene that stays loaded, for the next combat act.
    virtual void CleanupForNextCombatAct() { OnExitState(); }
    virtual void GoToNextCombatAct() { OnEnterState(); }

    const Owned<GameplayStateController>& GetGameplayStateController() const { return gameplayStateController; }
    const Ref<pellinor::GameplayController>& GameplayController() const { return gameplayController; }
    const Owned<GameplayCharacterBarVisualizer>& CharacterBarVisualizer() const { return characterBarVisualizer; }
    /// Only in the modes that show each side's total HP.
    const Owned<GameplayMatchFactionInfoVisualizer>& MatchFactionInfoVisualizer() const {
        return matchFactionInfoVisualizer;
    }
    const Owned<pellinor::CombatActionValueVisualizer>& CombatActionValueVisualizer() const {
        return combatActionValueVisualizer;
    }
    const Owned<pellinor::TotalDamageActionValueVisualizer>& TotalDamageActionValueVisualizer() const {
        return totalDamageActionValueVisualizer;
    }
    const Owned<pellinor::CrossSkillPercentVisualizer>& CrossSkillPercentVisualizer() const {
        return crossSkillPercentVisualizer;
    }
    const Owned<pellinor::FlashSkillDescriptionVisualizer>& FlashSkillDescriptionVisualizer() const {
        return flashSkillDescriptionVisualizer;
    }
    /// Loads the page that the character bars and weakness marks live in; `onCompleted` runs once it has arrived or
    /// failed, at once when it is already held.
    void LoadGameplayCanvas(Callback<> onCompleted);
    const PageHandle<UIGameplayCanvas>& GameplayCanvas() const { return gameplayCanvas; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void Subscribe();
    void Unsubscribe();
    virtual void OnCharacterLoadFailed();
    virtual void OnSubstageLoadFailed();

    Ref<pellinor::GameplayController> gameplayController;
    Ref<BaseGameplayHandler> gameplayHandler;
    Ref<TimeController> timeController;
    Ref<MixerSoundManager> soundManager;
    Owned<GameplayStateController> gameplayStateController;
    Ref<ConversationManager> conversationManager;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;
    Ref<BaseGameEventServiceModule> gameplayingEventServiceModule;
    bool hasSubscribed = false;
    bool isGameplayDisposed = false;
    bool isNextStageSelected = false;

    /// The stage's music comes back once a conversation inside the battle has ended.
    virtual void OnConversationEnded(Transform* actor);

private:
    void OnPauseGameplay(const std::any&);
    void OnResumeGameplay(const std::any&);
    void OnGameSpeedUpdated(float speed);
    void RefreshSkillInputStatus(BaseCharacterController* character);
    void SubscribeMachinaSkillTargets();
    void OnMachinaSkillTargetsUpdated(CharacterList targets);
    void LoadCharacterBars(BaseCharacterController* character, bool isPlayerTeam);
    void SubscribeCharacterHandlers(BaseCharacterController* character);
    void UnsubscribeCharacterHandlers(BaseCharacterController* character);
    void OnUpdateSkillTargetList(BaseCharacterController* characterController, TargetingBehavior* targetingBehavior,
                                 bool isHighlight);
    void SubscribeMatchFactionInfo();
    void PopulateMatchFaction(GameplayFactionEnum faction);
    void PopulateMatchFactionNow(GameplayFactionEnum faction);
    struct FactionHP {
        GameplayFactionEnum Faction;
        float RemainingHP = 0;
    };
    std::optional<FactionHP> ReadFactionHP(const BaseCharacterController* character) const;
    void ShowFactionHP(const std::optional<FactionHP>& side, bool isHealing);
    void OnBattleStateStarted(BaseState& state);
    void OnCharacterDied(BaseCharacterController* character);
    void OnGameplayCanvasLoaded();
    void HoldDuringCutscene(CharacterVisualActionTypeEnum type, Callback<> action);

    Owned<GameplayCharacterBarVisualizer> characterBarVisualizer;
    Owned<GameplayMatchFactionInfoVisualizer> matchFactionInfoVisualizer;
    Owned<pellinor::CombatActionValueVisualizer> combatActionValueVisualizer;
    Owned<pellinor::TotalDamageActionValueVisualizer> totalDamageActionValueVisualizer;
    Owned<pellinor::CrossSkillPercentVisualizer> crossSkillPercentVisualizer;
    Owned<pellinor::FlashSkillDescriptionVisualizer> flashSkillDescriptionVisualizer;
    RoutineSlot getUIFlashSkillDescriptionRoutine;
    Owned<PostCutsceneCharacterVisualActionHandler> postCutsceneActionHandler;
    PageHandle<UIGameplayCanvas> gameplayCanvas;
    std::vector<Callback<>> gameplayCanvasLoadCallbacks;
    std::vector<std::pair<Ref<BaseCharacterController>, bool>> charactersAwaitingBars;
    RoutineSlot getUICombatActionDisplayRoutine;
    RoutineSlot getUITotalDamageActionValueRoutine;
    Subscriptions subscriptions;
};

/// The host of every battle that the lobby starts.
class GamePlayingState : public BaseGameplayingState {
public:
    explicit GamePlayingState(const GameStateParam& param);
    ~GamePlayingState() override;

    int Type() const override { return GameStateType::GamePlaying; }
    std::string SceneName() const override { return "Gameplay"; }
    void Initialize() override;
    void GoToNextGameStateAfterGameplay() override;

    /// The menu state that a battle of the mode returns to; empty, and logged, for a mode without one.
    std::string GetDestinationStateName(GameModeEnum mode, bool isNextStageSelected) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadFailed() override;
    void OnCharacterLoadFailed() override;
    void OnSubstageLoadFailed() override;
    void OnUIPageLoadFailed() override;

private:
    std::string GetStoryModeDestinationStateName() const;

    Owned<LoadingVisualizer> loadingVisualizer;
};

} // namespace pellinor
