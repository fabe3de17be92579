#pragma once

#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/loading_state_controllers.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/operation_squad_step.h"
#include "game/operation/states/base_gameplay_state.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class AnimaHarvestStateController;
class AnimaHarvestVisualizer;
class ConfirmPopupVisualizer;
class RewardPopupVisualizer;
class SweepManager;
struct SweepResponseModel;
class StaminaManager;
struct AnimaHarvestActData;
struct AnimaHarvestModeChapterData;
class OperationAnimaHarvestState;
class StaminaCurrencyPurchaseHandler;

/// What each step of the anima harvest is built with.
struct AnimaHarvestStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    pellinor::AnimaHarvestStateController* AnimaHarvestStateController;
};

/// The operations sub-state "AnimaHarvest": the hunting grounds, a ground's acts and the squad before an act, in a
/// machine of its own that starts again at the grounds on every entry.
class OperationAnimaHarvestState : public BaseOperationMenuState {
public:
    explicit OperationAnimaHarvestState(const OperationMenuStateParam& param);
    ~OperationAnimaHarvestState() override;

    int Type() const override { return OperationMenuStateTypeEnum::AnimaHarvest->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    /// None while the state is not entered.
    Ref<BaseState> GetCurrentState() const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Owned<AnimaHarvestStateController> animaHarvestStateController;
};

class AnimaHarvestStateController : public BaseStateControllerWithLoading {
public:
    AnimaHarvestStateController(pellinor::GameController* gameController, OperationAnimaHarvestState& owner);
    void InitStateMachine();
};

/// The services that the harvest's steps share between their entry and exit.
class BaseAnimaHarvestState : public BaseOperationGameplayState<OperationAnimaHarvestState> {
public:
    static constexpr std::string_view ANIMA_HARVEST_MODULE_ID = "anima-harvest/module";

    explicit BaseAnimaHarvestState(const AnimaHarvestStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;
    void SetupEventModules() override;

    Ref<pellinor::AnimaHarvestStateController> AnimaHarvestStateController;
    Ref<pellinor::StaminaCurrencyPurchaseHandler> StaminaPurchaseHandler;
    Ref<BaseGameEventServiceModule> AnimaHarvestEventServiceModule;
};

/// The hunting grounds on the operations page.
class AnimaHarvestModeSelectionState : public BaseAnimaHarvestState,
                                       public IStateTraversal,
                                       public IBacktrackNavigator {
public:
    explicit AnimaHarvestModeSelectionState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestModeSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    void OnAnimaHarvestModeSelected(std::string modeID);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnHeaderBackButtonClicked();
    void OnPageBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnModuleChapterClicked(const std::any& param);
};

/// One hunting ground's acts on the act page: it picks the act to show, moves between the grounds, and checks the
/// stamina before an act is set up for the squad step.
class AnimaHarvestActSelectionState : public BaseAnimaHarvestState, public IStateTraversal, public IBacktrackNavigator {
public:
    static constexpr std::string_view HEADER_TEXT = "operations/assault/anima-harvest-screen/header";

    explicit AnimaHarvestActSelectionState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestActSelectionState() override;

    int Type() const override { return OperationGameplayStateTypeEnum::ActSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// The act shown and selected; none before the page is filled.
    Shared<AnimaHarvestActData> CurrentActData;
    bool IsLoaded() const { return isLoadUIDone && hasSubscribed; }
    GameplayModeEnum CurrentGameplayMode() const { return currentGameplayMode; }
    const Owned<AnimaHarvestVisualizer>& GetVisualizer() const { return animaHarvestVisualizer; }
    void OnActSelected(std::string actID);
    void OnSweepButtonClicked();
    int CurrentSweepCount() const { return sweep.Count(); }
    bool IsSweeping() const { return sweep.IsSweeping(); }
    void OnNextModeButtonClicked();
    void OnPreviousModeButtonClicked();
    void OnEnterActButtonClicked();
    bool IsActLocked(const AnimaHarvestActData& act) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnDecreaseSweepButtonClicked() override;
    void OnIncreaseSweepButtonClicked() override;

private:
    Routine EnterStateRoutine();
    Shared<AnimaHarvestModeChapterData> FindChapter(GameplayModeEnum mode) const;
    void SetupAnimaHarvestData(const AnimaHarvestModeChapterData& chapter, bool isInitial, bool isUseCachedAct,
                               const Shared<AnimaHarvestActData>& targetAct);
    void SetAnimaHarvestData(bool isInitial, bool isUseCachedAct, bool isResetSweepCount,
                             const Shared<AnimaHarvestActData>& targetAct);
    void ChangeMode(int order);
    void SavePlayerPrefsProgression();
    void ShowStaminaPurchase();
    bool IsStaminaEnough() const;
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnStaminaUpdated();
    void OnPlayerProgressionUpdated();
    void OnModuleEnterButtonClicked(const std::any& param);
    void ReleaseVisualizers();
    void RefreshSweepControls();
    void OnSweepRespondCallback(Shared<SweepResponseModel> response);
    OperationActStepCore::Sweep SweepServices();
    void OnRewardPopupClosed();

    Owned<AnimaHarvestVisualizer> animaHarvestVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Ref<SweepManager> sweepManager;
    ActSweep sweep{GameModeEnum::AnimaHarvest};
    Rows<AnimaHarvestModeChapterData> modeDataList;
    Rows<AnimaHarvestActData> actDataList;
    GameplayModeEnum currentGameplayMode;
    Ref<StaminaManager> staminaManager;
    int minModeOrder = 0;
    int maxModeOrder = 0;
    int currentModeOrder = 0;
    bool isLoadUIDone = false;
    RoutineSlot enterRoutine;
    RoutineSlot loadRoutine;
};

/// The squad screen before a harvest act; its deploy starts the act that the act page set up.
class AnimaHarvestSquadState : public OperationSquadStep<BaseAnimaHarvestState, AnimaHarvestActData> {
public:
    explicit AnimaHarvestSquadState(const AnimaHarvestStateParam& param);
    ~AnimaHarvestSquadState() override;

protected:
    void OnEnterState() override;
    BaseStateControllerWithLoading* StepController() const override { return AnimaHarvestStateController.Get(); }
};

} // namespace pellinor
