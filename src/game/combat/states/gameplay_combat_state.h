#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

struct FlashSkillDescriptionModel;
struct UIFlashSkillDescriptionCharacterSlotModel;

class BaseCharacterController;
class GameDataManager;
class GameModeManager;
class GameplaySettingManager;
class MainCombatVisualizer;
class ToastPopupVisualizer;

/// The fight itself: every frame turns frame time into game time and advances the battle; everything else is a
/// reaction to the battle's events and the combat screen's buttons.
class GameplayCombatState : public BaseGameplayState<GameplayCombatStateEvents> {
public:
    explicit GameplayCombatState(const GameplayStateParam& param);
    ~GameplayCombatState() override;

    void Initialize() override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override;

    /// The combat screen's buttons.
    void OnPauseButtonClicked();
    void OnCombatSpeedLevelUpdated(CombatSpeedLevel currentLevel);
    void OnAutoButtonClicked();
    void OnSkipCutsceneButtonClicked();
    void OnFlashSkillBlockerClicked();

    bool IsAutoCombatEnabled() const { return isAutoCombatEnabled; }
    /// No flash skill is used while a mini-boss is introduced.
    bool IsEncounteringEnemy() const;
    /// Whether the stored automatic machina choice has been applied to this battle.
    bool HasAppliedMachinaAuto() const { return hasAppliedMachinaAuto; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void SetupMainCombat();
    void Subscribe();
    void Unsubscribe();
    void PauseCombat();
    void ApplyMachinaAuto();
    void StartStageUISequence();
    void SubscribeScreen();
    void OnPlayerCharacterDied(BaseCharacterController* character);
    void OnEnemyCharacterDied(BaseCharacterController* character);
    void OnMachinaPointUpdated(int points);
    void RefreshMachinaPanel();
    void HideFlashSkillDescription();
    void OnCutscenePlayModeUpdated(CutscenePlayModeEnum mode);
    void SetupSkillInput();
    void TeardownSkillInput();
    void OnSkillAimingStarted(const std::string& characterId);
    void OnSkillAimingStopped(const std::string& characterId);
    std::optional<FlashSkillDescriptionModel> TryCreateFlashSkillDescription(const std::string& characterId) const;
    UIFlashSkillDescriptionCharacterSlotModel CreatePartnerSlotModel(const std::string& characterId) const;
    void OnMachinaSkillSelectionStarted();
    void OnMachinaSkillSelectionStopped();
    void ShowToast(std::string_view key);
    void OnGameplayEnded();
    void OnSetEnemyCharactersCompleted(const CharacterList& enemies);
    void OnEnterBossCombat(BaseCharacterController* boss);
    void OnPendingFlashSkillReady() { SetState(GameplayStateType::PreCutscene); }
    void OnPendingEnemySkillReady() { SetState(GameplayStateType::PreCutscene); }
    void OnMachinaSkillUsed(Guid userUId, const std::string& machinaSkillId);

    Ref<TimeController> timeController;
    Ref<GameDataManager> gameDataManager;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Ref<GameModeManager> gameModeManager;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    Ref<MainCombatVisualizer> mainCombatVisualizer;
    Subscriptions subscriptions;
    Subscriptions skillInputSubscriptions;
    /// What keeps the combat screen up to date; it stays while combat is left for a cut-scene or the pause.
    Subscriptions screenSubscriptions;
    RoutineSlot stageUISequenceRoutine;
    bool isAutoCombatEnabled = false;
    bool hasAppliedMachinaAuto = false;
};

} // namespace pellinor
