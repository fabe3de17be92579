#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/harvest/states/anima_harvest_states.h"
#include "game/modes/harvest/visualizers/anima_harvest_visualizer.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/modes/operation_act_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::AnimaHarvest;

constexpr std::string_view SQUAD_ROUTE = "AnimaHarvestSquadState";
constexpr GameModeEnum MODE = GameModeEnum::AnimaHarvest;

} // namespace

// The act step.

AnimaHarvestActSelectionState::AnimaHarvestActSelectionState(const AnimaHarvestStateParam& param)
    : BaseAnimaHarvestState(param) {}

AnimaHarvestActSelectionState::~AnimaHarvestActSelectionState() = default;

void AnimaHarvestActSelectionState::Initialize() {
    BaseAnimaHarvestState::Initialize();
    AddTransitionTo(OperationGameplayStateTypeEnum::GameplayModeSelection);
    if (AnimaHarvestStateController && AnimaHarvestStateController->HasState(OperationGameplayStateTypeEnum::Squad))
        AddTransitionTo(OperationGameplayStateTypeEnum::Squad);
}

void AnimaHarvestActSelectionState::ApplySaveNavigationData(const AdditionalDataContainer& additionalData) {
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    if (!owner)
        return;
    const OperationActStepCore::SavedNavigation saved = OperationActStepCore::ReadSaveNavigationData(additionalData);
    if (saved.Mode)
        owner->SetSelectedGameplayMode(*saved.Mode);
    if (saved.ActID)
        owner->SetCachedCurrentActID(*saved.ActID);
}

void AnimaHarvestActSelectionState::OnEnterState() {
    BaseAnimaHarvestState::OnEnterState();
    if (AnimaHarvestStateController)
        AnimaHarvestStateController->TryForceShowLoadingOnEnterState();
    staminaManager = SharedContext::Get<StaminaManager>();
    animaHarvestVisualizer = MakeOwned<AnimaHarvestVisualizer>();
    animaHarvestVisualizer->Initialize();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    sweepManager = gameController ? gameController->GetSweepManager().Get() : nullptr;
    currentGameplayMode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    if (!currentGameplayMode || currentGameplayMode->GameMode != GameModeEnum::AnimaHarvest)
        return;
    modeDataList = gameDataManager->GetSortedAnimaHarvestChapterData();
    if (!modeDataList.empty()) {
        minModeOrder = modeDataList.front()->Order;
        maxModeOrder = modeDataList.back()->Order;
    }
    enterRoutine.Restart(EnterStateRoutine());
}

Shared<AnimaHarvestModeChapterData> AnimaHarvestActSelectionState::FindChapter(GameplayModeEnum mode) const {
    return OperationActStepCore::FindChapter(
        modeDataList, mode, [](const AnimaHarvestModeChapterData& chapter) { return chapter.AnimaHarvestChapter; });
}

Routine AnimaHarvestActSelectionState::EnterStateRoutine() {
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    const bool isUseCachedAct = owner && !owner->CachedCurrentActID().empty();
    const Shared<AnimaHarvestModeChapterData> chapter = FindChapter(currentGameplayMode);
    if (!chapter)
        co_return;
    SetupAnimaHarvestData(*chapter, true, isUseCachedAct, nullptr);
    isLoadUIDone = false;
    loadRoutine.Restart(animaHarvestVisualizer->LoadUIActInfoPage(Bind(this, [this] { isLoadUIDone = true; })));
    co_await WaitUntil([this] { return isLoadUIDone || !animaHarvestVisualizer; });
    if (!animaHarvestVisualizer)
        co_return;

    SubscribeEvents();
    if (AnimaHarvestStateController)
        AnimaHarvestStateController->HideLoading();
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(HEADER_TEXT), true, true, true, std::vector<std::string>{}, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    SetAnimaHarvestData(true, isUseCachedAct, true, nullptr);
    animaHarvestVisualizer->ShowUI();
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->RaiseEvent(Keys::ACT_SELECTION_SHOWED);
}

bool AnimaHarvestActSelectionState::IsActLocked(const AnimaHarvestActData& act) const {
    if (OperationActStepCore::IsForceUnlocked(gameController) || act.PreviousActID.empty())
        return false;
    return !playerProgression || !playerProgression->HasPlayed(GameProgressionEnum::Harvest, act.PreviousActID);
}

void AnimaHarvestActSelectionState::SetupAnimaHarvestData(const AnimaHarvestModeChapterData& chapter, bool isInitial,
                                                          bool isUseCachedAct,
                                                          const Shared<AnimaHarvestActData>& targetAct) {
    currentModeOrder = chapter.Order;
    actDataList = gameDataManager->GetSortedAnimaHarvestActDataByChapterID(
        GameplayModeEnum::FromString(chapter.AnimaHarvestChapter));
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    CurrentActData = OperationActStepCore::ChooseAct<AnimaHarvestActData>({
        .Acts = actDataList,
        .Target = targetAct,
        .Cached = isUseCachedAct && owner
                      ? std::optional(gameDataManager->TryGetAnimaHarvestActDataByID(owner->CachedCurrentActID()))
                      : std::nullopt,
        .SavedActID =
            OperationActStepCore::SavedActID(gameplayProgressionManager.Get(), currentGameplayMode, isInitial),
        .FindAct = [this](const std::string& id) { return gameDataManager->TryGetAnimaHarvestActDataByID(id); },
        .IsLocked = [this](const AnimaHarvestActData& act) { return IsActLocked(act); },
        .IsPlayed =
            [this](const AnimaHarvestActData& act) {
                return playerProgression &&
                       playerProgression->TryGetActProgression(GameProgressionEnum::Harvest, act.ID) != nullptr;
            },
    });
}

void AnimaHarvestActSelectionState::SetAnimaHarvestData(bool isInitial, bool isUseCachedAct, bool isResetSweepCount,
                                                        const Shared<AnimaHarvestActData>& targetAct) {
    const Shared<AnimaHarvestModeChapterData> chapter = FindChapter(
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : currentGameplayMode);
    if (!chapter)
        return;
    SetupAnimaHarvestData(*chapter, isInitial, isUseCachedAct, targetAct);
    if (isResetSweepCount)
        sweep.ResetCount();
    if (!CurrentActData || !animaHarvestVisualizer || !playerProgression)
        return;
    RefreshSweepControls();
    animaHarvestVisualizer->SetAnimaHarvestData(*chapter, actDataList, *CurrentActData, *playerProgression, isInitial,
                                                IsAvailableToPlay(), IsStaminaEnough());
}

void AnimaHarvestActSelectionState::SubscribeEvents() {
    if (hasSubscribed)
        return;
    BaseAnimaHarvestState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this,
                                                        &AnimaHarvestActSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this,
                                                            &AnimaHarvestActSelectionState::OnMainMenuButtonClicked);
    }
    if (animaHarvestVisualizer)
        OperationActStepCore::SubscribeActPage(this, *animaHarvestVisualizer);
    if (staminaManager)
        staminaManager->EventStaminaUpdated.Add(this, [this](const auto&) { OnStaminaUpdated(); });
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Add(this, &AnimaHarvestActSelectionState::OnSweepRespondCallback);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Add(this, &AnimaHarvestActSelectionState::OnRewardPopupClosed);
    if (playerProgression)
        playerProgression->EventPlayerProgressionUpdated.Add(this,
                                                             [this](const auto&) { OnPlayerProgressionUpdated(); });
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->AddListener(Keys::ENTER_BUTTON_CLICKED, this,
                                                    &AnimaHarvestActSelectionState::OnModuleEnterButtonClicked);
}

void AnimaHarvestActSelectionState::UnsubscribeEvents() {
    if (!hasSubscribed)
        return;
    BaseAnimaHarvestState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (animaHarvestVisualizer)
        OperationActStepCore::UnsubscribeActPage(this, *animaHarvestVisualizer);
    if (staminaManager)
        staminaManager->EventStaminaUpdated.Remove(this);
    if (playerProgression)
        playerProgression->EventPlayerProgressionUpdated.Remove(this);
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Remove(this);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Remove(this);
    if (AnimaHarvestEventServiceModule)
        AnimaHarvestEventServiceModule->RemoveListener(Keys::ENTER_BUTTON_CLICKED, this);
}

void AnimaHarvestActSelectionState::ChangeMode(int order) {
    currentModeOrder = order;
    const Shared<AnimaHarvestModeChapterData> chapter = OperationActStepCore::FindByOrder(modeDataList, order);
    if (!chapter)
        return;
    currentGameplayMode = GameplayModeEnum::FromString(chapter->AnimaHarvestChapter);
    OperationActStepCore::SetChapter(ParentState().Get(), currentGameplayMode);
    SetAnimaHarvestData(true, false, true, nullptr);
}

void AnimaHarvestActSelectionState::OnNextModeButtonClicked() {
    ChangeMode(OperationActStepCore::NextOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void AnimaHarvestActSelectionState::OnPreviousModeButtonClicked() {
    ChangeMode(OperationActStepCore::PreviousOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void AnimaHarvestActSelectionState::OnActSelected(std::string actID) {
    if (CurrentActData && CurrentActData->ID == actID)
        return;
    const Shared<AnimaHarvestActData> act = OperationActStepCore::FindById(actDataList, actID);
    if (!act)
        return;
    if (IsActLocked(*act)) {
        OperationActStepCore::ShowLockedActPopup(confirmPopupVisualizer.Get());
        return;
    }
    SetAnimaHarvestData(false, false, true, act);
}

void AnimaHarvestActSelectionState::ShowStaminaPurchase() {
    if (StaminaPurchaseHandler)
        StaminaPurchaseHandler->ShowPurchasePopup();
}

bool AnimaHarvestActSelectionState::IsStaminaEnough() const {
    return CurrentActData && staminaManager &&
           staminaManager->CalculateCurrentStamina().CurrentStamina >= CurrentActData->StaminaConsumption;
}

void AnimaHarvestActSelectionState::OnEnterActButtonClicked() {
    if (!IsAvailableToPlay() || !CurrentActData)
        return;
    if (!IsStaminaEnough()) {
        ShowStaminaPurchase();
        return;
    }
    if (!gameModeHandler || !gameModeHandler->TrySetupSelectStageInfo(CurrentActData->ID))
        return;
    if (const Ref<OperationAnimaHarvestState> owner = ParentState())
        owner->SetCachedCurrentActID(CurrentActData->ID);
    SavePlayerPrefsProgression();
    if (AnimaHarvestStateController)
        AnimaHarvestStateController->ChangeState(OperationGameplayStateTypeEnum::Squad);
}

void AnimaHarvestActSelectionState::OnModuleEnterButtonClicked(const std::any&) {
    OnEnterActButtonClicked();
}

void AnimaHarvestActSelectionState::SavePlayerPrefsProgression() {
    if (CurrentActData)
        OperationActStepCore::SaveCurrentAct(gameplayProgressionManager.Get(), currentGameplayMode, CurrentActData->ID);
}

void AnimaHarvestActSelectionState::OnHeaderBackButtonClicked() {
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    OperationActStepCore::SetChapter(ParentState().Get(), GameplayModeEnum::None);
    if (AnimaHarvestStateController)
        AnimaHarvestStateController->ChangeState(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

void AnimaHarvestActSelectionState::OnMainMenuButtonClicked() {
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    OperationActStepCore::SetChapter(owner.Get(), GameplayModeEnum::None);
    if (owner)
        owner->GoToMainMenu();
}

void AnimaHarvestActSelectionState::OnStaminaUpdated() {
    SetAnimaHarvestData(false, false, false, CurrentActData);
}

void AnimaHarvestActSelectionState::OnPlayerProgressionUpdated() {
    SetAnimaHarvestData(false, false, false, CurrentActData);
}

std::optional<SaveNavigationDataModel>
AnimaHarvestActSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForAnimaHarvest(
        targetStateName, Name(),
        gameplayProgressionManager ? std::any(gameplayProgressionManager->CurrentGameplayMode()) : std::any(),
        CurrentActData ? std::optional<std::string>(CurrentActData->ID) : std::nullopt);
}

Routine AnimaHarvestActSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == SQUAD_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(AnimaHarvestStateController.Get(),
                                                      OperationGameplayStateTypeEnum::Squad, callback);
    co_return;
}

void AnimaHarvestActSelectionState::ReleaseVisualizers() {
    enterRoutine.Stop();
    loadRoutine.Stop();
    if (animaHarvestVisualizer)
        animaHarvestVisualizer->Dispose();
    animaHarvestVisualizer = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    sweepManager = nullptr;
    sweep.Stop();
    isLoadUIDone = false;
    modeDataList.clear();
    actDataList.clear();
    CurrentActData = nullptr;
    currentGameplayMode = {};
    staminaManager = nullptr;
    minModeOrder = maxModeOrder = currentModeOrder = 0;
}

void AnimaHarvestActSelectionState::OnExitState() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseAnimaHarvestState::OnExitState();
}

void AnimaHarvestActSelectionState::Dispose() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseAnimaHarvestState::Dispose();
}

// The sweep.

void AnimaHarvestActSelectionState::RefreshSweepControls() {
    if (!animaHarvestVisualizer || !CurrentActData || !sweepManager)
        return;
    const auto& act = *CurrentActData;
    const bool isAvailable =
        !sweep.IsSweeping() && sweepManager->IsSweepUnlockAndAvailable(act.ID, MODE, sweep.Count());
    animaHarvestVisualizer->SetSweepData(sweep.Count(), sweep.Count() * act.StaminaConsumption,
                                         sweep.Count() > MINIMUM_SWEEP_COUNT,
                                         sweepManager->CanSweep(act.ID, MODE, sweep.Count() + 1), isAvailable,
                                         sweepManager->IsCurrencyEnoughForSweep(act.ID, MODE, sweep.Count()));
}

void AnimaHarvestActSelectionState::OnDecreaseSweepButtonClicked() {
    if (sweep.Decrease())
        RefreshSweepControls();
}

void AnimaHarvestActSelectionState::OnIncreaseSweepButtonClicked() {
    if (CurrentActData && sweepManager &&
        sweep.Increase([this](int count) { return sweepManager->CanSweep(CurrentActData->ID, MODE, count); }))
        RefreshSweepControls();
}

void AnimaHarvestActSelectionState::OnSweepButtonClicked() {
    if (CurrentActData)
        sweep.Send(
            SweepServices(), CurrentActData->ID, [this] { ShowStaminaPurchase(); },
            [this] { SavePlayerPrefsProgression(); });
}

void AnimaHarvestActSelectionState::OnSweepRespondCallback(Shared<SweepResponseModel> response) {
    if (IsStateActive() && sweep.OnResponse(SweepServices(), response, CurrentActData ? &CurrentActData->ID : nullptr))
        RefreshSweepControls();
}

OperationActStepCore::Sweep AnimaHarvestActSelectionState::SweepServices() {
    return {gameController, sweepManager.Get(), loadingVisualizer.Get(), rewardPopupVisualizer.Get()};
}

void AnimaHarvestActSelectionState::OnRewardPopupClosed() {
    if (sweep.OnRewardPopupClosed())
        RefreshSweepControls();
}

// The squad step.

constexpr Logger SQUAD_LOG("{0}|{1}: ", "AnimaHarvestSquadState");

AnimaHarvestSquadState::AnimaHarvestSquadState(const AnimaHarvestStateParam& param) : OperationSquadStep(param) {}

AnimaHarvestSquadState::~AnimaHarvestSquadState() = default;

void AnimaHarvestSquadState::OnEnterState() {
    BaseAnimaHarvestState::OnEnterState();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetAnimaHarvestActDataByID(actId) : nullptr;
    if (!currentActData)
        SQUAD_LOG.Error("OnEnterState", "Unable to find act data for game mode AnimaHarvest with id " + actId + ".");
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::AnimaHarvest, currentActData->StageID)
            : nullptr;
    if (currentActData && !stage)
        SQUAD_LOG.Error("OnEnterState", "Unable to find stage data for game mode AnimaHarvest with id " +
                                            currentActData->StageID + ".");
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (!squadMenuHandler)
        return;
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::AnimaHarvest, currentActData ? currentActData->RecommendLevel : std::nullopt,
        currentActData ? std::optional(currentActData->RecommendElements) : std::nullopt,
        stage ? stage->Name : std::string(), std::nullopt, nullptr, std::nullopt, 0, true,
        record ? record->SubMenu : SquadMenuSubstateTypeEnum{}, record ? record->SlotIndex : 0,
        record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
