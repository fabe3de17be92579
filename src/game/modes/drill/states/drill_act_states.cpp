#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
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
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/drill/visualizers/tactical_drill_visualizer.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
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
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::TacticalDrill;

constexpr std::string_view SQUAD_ROUTE = "TacticalDrillSquadState";
constexpr GameModeEnum MODE = GameModeEnum::TacticalDrill;

} // namespace

// The act step.

TacticalDrillActSelectionState::TacticalDrillActSelectionState(const TacticalDrillStateParam& param)
    : BaseTacticalDrillState(param) {}

TacticalDrillActSelectionState::~TacticalDrillActSelectionState() = default;

void TacticalDrillActSelectionState::Initialize() {
    BaseTacticalDrillState::Initialize();
    AddTransitionTo(OperationGameplayStateTypeEnum::GameplayModeSelection);
    if (TacticalDrillStateController && TacticalDrillStateController->HasState(OperationGameplayStateTypeEnum::Squad))
        AddTransitionTo(OperationGameplayStateTypeEnum::Squad);
}

void TacticalDrillActSelectionState::ApplySaveNavigationData(const AdditionalDataContainer& additionalData) {
    const Ref<OperationTacticalDrillState> owner = ParentState();
    if (!owner)
        return;
    const OperationActStepCore::SavedNavigation saved = OperationActStepCore::ReadSaveNavigationData(additionalData);
    if (saved.Mode)
        owner->SetSelectedGameplayMode(*saved.Mode);
    if (saved.ActID)
        owner->SetCachedCurrentActID(*saved.ActID);
}

void TacticalDrillActSelectionState::OnEnterState() {
    BaseTacticalDrillState::OnEnterState();
    if (TacticalDrillStateController)
        TacticalDrillStateController->TryForceShowLoadingOnEnterState();
    currentDrillsTicket =
        DrillsTicketManager ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket) : 0;
    const Shared<DrillsTicketData> ticketData =
        gameDataManager ? gameDataManager->TryGetDrillsTicketDataByType(DrillsTicketTypeEnum::TacticalDrillTicket)
                        : nullptr;
    maxDrillsTicket = ticketData ? ticketData->MaxAmount : 0;
    tacticalDrillVisualizer = MakeOwned<TacticalDrillVisualizer>();
    tacticalDrillVisualizer->Initialize();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    sweepManager = gameController ? gameController->GetSweepManager().Get() : nullptr;
    currentGameplayMode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    if (!currentGameplayMode || currentGameplayMode->GameMode != GameModeEnum::TacticalDrill)
        return;
    modeDataList = gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Tactical);
    if (!modeDataList.empty()) {
        minModeOrder = modeDataList.front()->Order;
        maxModeOrder = modeDataList.back()->Order;
    }
    enterRoutine.Restart(EnterStateRoutine());
}

Shared<TacticalDrillModeChapterData> TacticalDrillActSelectionState::FindChapter(GameplayModeEnum mode) const {
    return OperationActStepCore::FindChapter(
        modeDataList, mode, [](const TacticalDrillModeChapterData& chapter) { return chapter.TacticalDrillChapter; });
}

Routine TacticalDrillActSelectionState::EnterStateRoutine() {
    const Ref<OperationTacticalDrillState> owner = ParentState();
    const bool isUseCachedAct = owner && !owner->CachedCurrentActID().empty();
    const Shared<TacticalDrillModeChapterData> chapter = FindChapter(currentGameplayMode);
    if (!chapter)
        co_return;
    SetupTacticalDrillData(*chapter, true, isUseCachedAct, nullptr);
    isLoadUIDone = false;
    loadRoutine.Restart(tacticalDrillVisualizer->LoadUIActInfoPage(Bind(this, [this] { isLoadUIDone = true; })));
    co_await WaitUntil([this] { return isLoadUIDone || !tacticalDrillVisualizer; });
    if (!tacticalDrillVisualizer)
        co_return;

    SubscribeEvents();
    if (TacticalDrillStateController)
        TacticalDrillStateController->HideLoading();
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(HEADER_TEXT), true, true, true, ACTIVE_CURRENCIES, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    SetTacticalDrillData(true, isUseCachedAct, true, nullptr);
    tacticalDrillVisualizer->ShowUI();
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (currentDrillsTicket < maxDrillsTicket)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->RaiseEvent(Keys::ACT_SELECTION_SHOWED);
}

bool TacticalDrillActSelectionState::IsActLocked(const TacticalDrillActData& act) const {
    if (OperationActStepCore::IsForceUnlocked(gameController) || act.PreviousActID.empty())
        return false;
    return !playerProgression || !playerProgression->HasPlayed(GameProgressionEnum::Training, act.PreviousActID);
}

void TacticalDrillActSelectionState::SetupTacticalDrillData(const TacticalDrillModeChapterData& chapter, bool isInitial,
                                                            bool isUseCachedAct,
                                                            const Shared<TacticalDrillActData>& targetAct) {
    currentModeOrder = chapter.Order;
    actDataList = gameDataManager->GetSortedTacticalDrillActDataByChapterID(
        GameplayModeEnum::FromString(chapter.TacticalDrillChapter));
    const Ref<OperationTacticalDrillState> owner = ParentState();
    CurrentActData = OperationActStepCore::ChooseAct<TacticalDrillActData>({
        .Acts = actDataList,
        .Target = targetAct,
        .Cached = isUseCachedAct && owner
                      ? std::optional(gameDataManager->TryGetTacticalDrillActDataByID(owner->CachedCurrentActID()))
                      : std::nullopt,
        .SavedActID =
            OperationActStepCore::SavedActID(gameplayProgressionManager.Get(), currentGameplayMode, isInitial),
        .FindAct = [this](const std::string& id) { return gameDataManager->TryGetTacticalDrillActDataByID(id); },
        .IsLocked = [this](const TacticalDrillActData& act) { return IsActLocked(act); },
        .IsPlayed =
            [this](const TacticalDrillActData& act) {
                return playerProgression &&
                       playerProgression->TryGetActProgression(GameProgressionEnum::Training, act.ID) != nullptr;
            },
    });
}

void TacticalDrillActSelectionState::SetTacticalDrillData(bool isInitial, bool isUseCachedAct, bool isResetSweepCount,
                                                          const Shared<TacticalDrillActData>& targetAct) {
    const Shared<TacticalDrillModeChapterData> chapter = FindChapter(
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : currentGameplayMode);
    if (!chapter)
        return;
    SetupTacticalDrillData(*chapter, isInitial, isUseCachedAct, targetAct);
    if (isResetSweepCount)
        sweep.ResetCount();
    if (!CurrentActData || !tacticalDrillVisualizer || !playerProgression)
        return;
    RefreshSweepControls();
    tacticalDrillVisualizer->SetTacticalDrillData(
        *chapter, actDataList, *CurrentActData, *playerProgression, currentDrillsTicket, maxDrillsTicket,
        DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{}, isInitial,
        IsAvailableToPlay());
}

void TacticalDrillActSelectionState::SubscribeEvents() {
    if (hasSubscribed)
        return;
    BaseTacticalDrillState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this,
                                                        &TacticalDrillActSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this,
                                                            &TacticalDrillActSelectionState::OnMainMenuButtonClicked);
    }
    if (tacticalDrillVisualizer) {
        tacticalDrillVisualizer->EventTacticalDrillCurrencyButtonClicked.Add(
            this, &TacticalDrillActSelectionState::ShowTicketPurchase);
        OperationActStepCore::SubscribeActPage(this, *tacticalDrillVisualizer);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(
            this, &TacticalDrillActSelectionState::OnPlayerDrillTicketUpdated);
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Add(this, &TacticalDrillActSelectionState::OnSweepRespondCallback);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Add(this, &TacticalDrillActSelectionState::OnRewardPopupClosed);
    if (playerProgression)
        playerProgression->EventPlayerProgressionUpdated.Add(this,
                                                             [this](const auto&) { OnPlayerProgressionUpdated(); });
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->AddListener(Keys::ENTER_BUTTON_CLICKED, this,
                                                     &TacticalDrillActSelectionState::OnModuleEnterButtonClicked);
}

void TacticalDrillActSelectionState::UnsubscribeEvents() {
    if (!hasSubscribed)
        return;
    BaseTacticalDrillState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (tacticalDrillVisualizer) {
        tacticalDrillVisualizer->EventTacticalDrillCurrencyButtonClicked.Remove(this);
        OperationActStepCore::UnsubscribeActPage(this, *tacticalDrillVisualizer);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);
    if (playerProgression)
        playerProgression->EventPlayerProgressionUpdated.Remove(this);
    if (sweepManager)
        sweepManager->EventSweepRespondCallback.Remove(this);
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->EventRewardPopupClosed.Remove(this);
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->RemoveListener(Keys::ENTER_BUTTON_CLICKED, this);
}

void TacticalDrillActSelectionState::ChangeMode(int order) {
    currentModeOrder = order;
    const Shared<TacticalDrillModeChapterData> chapter = OperationActStepCore::FindByOrder(modeDataList, order);
    if (!chapter)
        return;
    currentGameplayMode = GameplayModeEnum::FromString(chapter->TacticalDrillChapter);
    OperationActStepCore::SetChapter(ParentState().Get(), currentGameplayMode);
    SetTacticalDrillData(true, false, true, nullptr);
}

void TacticalDrillActSelectionState::OnNextModeButtonClicked() {
    ChangeMode(OperationActStepCore::NextOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void TacticalDrillActSelectionState::OnPreviousModeButtonClicked() {
    ChangeMode(OperationActStepCore::PreviousOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void TacticalDrillActSelectionState::OnActSelected(std::string actID) {
    if (CurrentActData && CurrentActData->ID == actID)
        return;
    const Shared<TacticalDrillActData> act = OperationActStepCore::FindById(actDataList, actID);
    if (!act)
        return;
    if (IsActLocked(*act)) {
        OperationActStepCore::ShowLockedActPopup(confirmPopupVisualizer.Get());
        return;
    }
    SetTacticalDrillData(false, false, true, act);
}

void TacticalDrillActSelectionState::ShowTicketPurchase() {
    if (!DrillsTicketPurchaseHandler)
        return;
    DrillsTicketPurchaseHandler->SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum::TacticalDrillTicket);
    DrillsTicketPurchaseHandler->ShowPurchasePopup();
}

void TacticalDrillActSelectionState::OnEnterActButtonClicked() {
    if (!IsAvailableToPlay() || !CurrentActData)
        return;
    if (!DrillsTicketManager || !DrillsTicketManager->HasEnoughTicket(DrillsTicketTypeEnum::TacticalDrillTicket,
                                                                      CurrentActData->DrillsTicketRequiredAmount)) {
        ShowTicketPurchase();
        return;
    }
    if (!gameModeHandler || !gameModeHandler->TrySetupSelectStageInfo(CurrentActData->ID))
        return;
    if (const Ref<OperationTacticalDrillState> owner = ParentState())
        owner->SetCachedCurrentActID(CurrentActData->ID);
    SavePlayerPrefsProgression();
    if (TacticalDrillStateController)
        TacticalDrillStateController->ChangeState(OperationGameplayStateTypeEnum::Squad);
}

void TacticalDrillActSelectionState::OnModuleEnterButtonClicked(const std::any&) {
    OnEnterActButtonClicked();
}

void TacticalDrillActSelectionState::SavePlayerPrefsProgression() {
    if (CurrentActData)
        OperationActStepCore::SaveCurrentAct(gameplayProgressionManager.Get(), currentGameplayMode, CurrentActData->ID);
}

void TacticalDrillActSelectionState::OnHeaderBackButtonClicked() {
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    OperationActStepCore::SetChapter(ParentState().Get(), GameplayModeEnum::None);
    if (TacticalDrillStateController)
        TacticalDrillStateController->ChangeState(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

void TacticalDrillActSelectionState::OnMainMenuButtonClicked() {
    const Ref<OperationTacticalDrillState> owner = ParentState();
    OperationActStepCore::SetChapter(owner.Get(), GameplayModeEnum::None);
    if (owner)
        owner->GoToMainMenu();
}

void TacticalDrillActSelectionState::OnPlayerDrillTicketUpdated() {
    currentDrillsTicket =
        DrillsTicketManager ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket) : 0;
    const bool isRecharging = currentDrillsTicket < maxDrillsTicket;
    if (tacticalDrillVisualizer) {
        tacticalDrillVisualizer->SetCurrencyText(currentDrillsTicket, maxDrillsTicket);
        tacticalDrillVisualizer->SetActiveRechargeTimer(isRecharging);
    }
    if (isRecharging)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
    else
        rechargeRoutine.Stop();
    SetTacticalDrillData(false, false, false, CurrentActData);
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
}

void TacticalDrillActSelectionState::OnPlayerProgressionUpdated() {
    SetTacticalDrillData(false, false, false, CurrentActData);
}

Routine TacticalDrillActSelectionState::RechargeCountdownRoutine() {
    while (true) {
        const TimeSpan timeLeft =
            DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{};
        if (timeLeft.TotalSeconds() <= 0) {
            if (tacticalDrillVisualizer)
                tacticalDrillVisualizer->SetRechargeTimerText(TimeSpan{});
            co_return;
        }
        if (tacticalDrillVisualizer)
            tacticalDrillVisualizer->SetRechargeTimerText(timeLeft);
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(timeLeft));
    }
}

std::optional<SaveNavigationDataModel>
TacticalDrillActSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForDrillMode(
        targetStateName, Name(),
        gameplayProgressionManager ? std::any(gameplayProgressionManager->CurrentGameplayMode()) : std::any(),
        CurrentActData ? std::optional<std::string>(CurrentActData->ID) : std::nullopt);
}

Routine TacticalDrillActSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == SQUAD_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(TacticalDrillStateController.Get(),
                                                      OperationGameplayStateTypeEnum::Squad, callback);
    co_return;
}

void TacticalDrillActSelectionState::ReleaseVisualizers() {
    enterRoutine.Stop();
    loadRoutine.Stop();
    rechargeRoutine.Stop();
    if (tacticalDrillVisualizer)
        tacticalDrillVisualizer->Dispose();
    tacticalDrillVisualizer = nullptr;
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
    currentDrillsTicket = maxDrillsTicket = 0;
    minModeOrder = maxModeOrder = currentModeOrder = 0;
}

void TacticalDrillActSelectionState::OnExitState() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseTacticalDrillState::OnExitState();
}

void TacticalDrillActSelectionState::Dispose() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseTacticalDrillState::Dispose();
}

// The sweep.

void TacticalDrillActSelectionState::RefreshSweepControls() {
    if (!tacticalDrillVisualizer || !CurrentActData || !sweepManager)
        return;
    const auto& act = *CurrentActData;
    const bool isAvailable =
        !sweep.IsSweeping() && sweepManager->IsSweepUnlockAndAvailable(act.ID, MODE, sweep.Count());
    tacticalDrillVisualizer->SetSweepData(sweep.Count(), sweep.Count() * act.DrillsTicketRequiredAmount,
                                          currentDrillsTicket, sweep.Count() > MINIMUM_SWEEP_COUNT,
                                          sweepManager->CanSweep(act.ID, MODE, sweep.Count() + 1), isAvailable,
                                          std::string(TacticalDrillVisualizer::SWEEP_BUTTON_KEY));
}

void TacticalDrillActSelectionState::OnDecreaseSweepButtonClicked() {
    if (sweep.Decrease())
        RefreshSweepControls();
}

void TacticalDrillActSelectionState::OnIncreaseSweepButtonClicked() {
    if (CurrentActData && sweepManager && sweep.Increase([this](int count) {
            return sweepManager->IsCurrencyEnoughForSweep(CurrentActData->ID, MODE, count);
        }))
        RefreshSweepControls();
}

void TacticalDrillActSelectionState::OnSweepButtonClicked() {
    if (CurrentActData)
        sweep.Send(
            SweepServices(), CurrentActData->ID, [this] { ShowTicketPurchase(); },
            [this] { SavePlayerPrefsProgression(); });
}

void TacticalDrillActSelectionState::OnSweepRespondCallback(Shared<SweepResponseModel> response) {
    if (IsStateActive() && sweep.OnResponse(SweepServices(), response, CurrentActData ? &CurrentActData->ID : nullptr))
        RefreshSweepControls();
}

OperationActStepCore::Sweep TacticalDrillActSelectionState::SweepServices() {
    return {gameController, sweepManager.Get(), loadingVisualizer.Get(), rewardPopupVisualizer.Get()};
}

void TacticalDrillActSelectionState::OnRewardPopupClosed() {
    if (sweep.OnRewardPopupClosed())
        RefreshSweepControls();
}

// The squad step.

constexpr Logger SQUAD_LOG("{0}|{1}: ", "TacticalDrillSquadState");

TacticalDrillSquadState::TacticalDrillSquadState(const TacticalDrillStateParam& param) : OperationSquadStep(param) {}

TacticalDrillSquadState::~TacticalDrillSquadState() = default;

void TacticalDrillSquadState::OnEnterState() {
    BaseTacticalDrillState::OnEnterState();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationTacticalDrillState> owner = ParentState();
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetTacticalDrillActDataByID(actId) : nullptr;
    if (!currentActData)
        SQUAD_LOG.Error("OnEnterState", "Unable to find act data for game mode TacticalDrill with id " + actId + ".");
    const GameplayModeEnum mode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    const Shared<TacticalDrillModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetTacticalDrillChapterDataByID(mode.Value()) : nullptr;
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::TacticalDrill, currentActData->StageID)
            : nullptr;
    if (currentActData && !stage)
        SQUAD_LOG.Error("OnEnterState", "Unable to find stage data for game mode TacticalDrill with id " +
                                            currentActData->StageID + ".");
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (!squadMenuHandler)
        return;
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::TacticalDrill,
        currentActData ? currentActData->RecommendLevel : std::nullopt,
        chapter ? std::optional(chapter->RecommendElements) : std::nullopt, stage ? stage->Name : std::string(),
        std::nullopt, nullptr, std::nullopt, 0, true, record ? record->SubMenu : SquadMenuSubstateTypeEnum{},
        record ? record->SlotIndex : 0, record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
