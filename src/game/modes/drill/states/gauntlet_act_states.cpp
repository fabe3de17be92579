#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/drill/visualizers/gauntlet_enemy_info_visualizer.h"
#include "game/modes/drill/visualizers/gauntlet_visualizer.h"
#include "game/modes/drill/widgets/ui_gauntlet_stage_selection_panel.h"
#include "game/modes/operation_act_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace GauntletKeys = GameEventKeys::Gauntlet;

constexpr std::string_view GAUNTLET_SQUAD_ROUTE = "GauntletSquadState";

} // namespace

// The gauntlet's act step.

GauntletActSelectionState::GauntletActSelectionState(const GauntletStateParam& param) : BaseGauntletState(param) {}

GauntletActSelectionState::~GauntletActSelectionState() = default;

void GauntletActSelectionState::Initialize() {
    BaseGauntletState::Initialize();
    AddTransitionTo(OperationGameplayStateTypeEnum::GameplayModeSelection);
    if (GauntletStateController && GauntletStateController->HasState(OperationGameplayStateTypeEnum::Squad))
        AddTransitionTo(OperationGameplayStateTypeEnum::Squad);
}

void GauntletActSelectionState::ApplySaveNavigationData(const AdditionalDataContainer& additionalData) {
    const Ref<OperationGauntletState> owner = ParentState();
    if (!owner)
        return;
    const OperationActStepCore::SavedNavigation saved = OperationActStepCore::ReadSaveNavigationData(additionalData);
    if (saved.Mode)
        owner->SetSelectedGameplayMode(*saved.Mode);
    if (saved.ActID)
        owner->SetCachedCurrentActID(*saved.ActID);
}

void GauntletActSelectionState::OnEnterState() {
    BaseGauntletState::OnEnterState();
    if (GauntletStateController)
        GauntletStateController->TryForceShowLoadingOnEnterState();
    currentDrillsTicket = DrillsTicketManager
                              ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket)
                              : 0;
    gauntletVisualizer = MakeOwned<GauntletVisualizer>();
    gauntletVisualizer->Initialize();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    gauntletEnemyInfoVisualizer = MakeOwned<GauntletEnemyInfoVisualizer>();
    gauntletEnemyInfoVisualizer->Init();
    currentGameplayMode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    if (!currentGameplayMode || currentGameplayMode->GameMode != GameModeEnum::Gauntlet) {
        LogError("GauntletActSelectionState : OnEnterState - Current gameplay mode is not Gauntlet.");
        return;
    }
    modeDataList = gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Gauntlet);
    if (!modeDataList.empty()) {
        minModeOrder = modeDataList.front()->Order;
        maxModeOrder = modeDataList.back()->Order;
    }
    enterRoutine.Restart(EnterStateRoutine());
}

Shared<TacticalDrillModeChapterData> GauntletActSelectionState::FindChapter(GameplayModeEnum mode) const {
    return OperationActStepCore::FindChapter(
        modeDataList, mode, [](const TacticalDrillModeChapterData& chapter) { return chapter.TacticalDrillChapter; });
}

Routine GauntletActSelectionState::EnterStateRoutine() {
    const Ref<OperationGauntletState> owner = ParentState();
    const bool isUseCachedAct = owner && !owner->CachedCurrentActID().empty();
    const Shared<TacticalDrillModeChapterData> chapter = FindChapter(currentGameplayMode);
    if (!chapter)
        co_return;
    SetupGauntletData(*chapter, true, isUseCachedAct, nullptr);
    isLoadUIDone = false;
    loadRoutine.Restart(gauntletVisualizer->LoadUIActInfoPage(Bind(this, [this] { isLoadUIDone = true; })));
    co_await WaitUntil([this] { return isLoadUIDone || !gauntletVisualizer; });
    if (!gauntletVisualizer)
        co_return;

    SubscribeEvents();
    if (GauntletStateController)
        GauntletStateController->HideLoading();
    if (headerBarVisualizer) {
        const Shared<TacticalDrillModeChapterData> shown = FindChapter(currentGameplayMode);
        headerBarVisualizer->Populate(shown ? shown->LocalizationName : std::string(), true, true, true,
                                      ACTIVE_CURRENCIES, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    SetGauntletData(true, isUseCachedAct, nullptr);
    gauntletVisualizer->ShowUI();
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (GauntletEventServiceModule)
        GauntletEventServiceModule->RaiseEvent(GauntletKeys::ACT_SELECTION_SHOWED);
}

bool GauntletActSelectionState::IsActLocked(const TacticalDrillActData& act) const {
    return !OperationActStepCore::IsForceUnlocked(gameController) && !GameConditionHelper::IsPassGameCondition(act.ID);
}

void GauntletActSelectionState::SetupGauntletData(const TacticalDrillModeChapterData& chapter, bool isInitial,
                                                  bool isUseCachedAct, const Shared<TacticalDrillActData>& targetAct) {
    currentModeOrder = chapter.Order;
    actDataList = gameDataManager->GetSortedTacticalDrillActDataByChapterID(
        GameplayModeEnum::FromString(chapter.TacticalDrillChapter));
    const Ref<OperationGauntletState> owner = ParentState();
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

void GauntletActSelectionState::SetGauntletData(bool isInitial, bool isUseCachedAct,
                                                const Shared<TacticalDrillActData>& targetAct) {
    const Shared<TacticalDrillModeChapterData> chapter = FindChapter(
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : currentGameplayMode);
    if (!chapter)
        return;
    SetupGauntletData(*chapter, isInitial, isUseCachedAct, targetAct);
    if (!CurrentActData || !gauntletVisualizer || !playerProgression)
        return;
    gauntletVisualizer->SetGauntletDrillData(
        *chapter, actDataList, *CurrentActData, *playerProgression, currentDrillsTicket,
        modeDataList.size() == SKIP_MODE_SELECTION_CHAPTER_COUNT, IsAvailableToPlay());
}

void GauntletActSelectionState::SubscribeEvents() {
    if (hasSubscribed)
        return;
    BaseGauntletState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &GauntletActSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &GauntletActSelectionState::OnMainMenuButtonClicked);
    }
    if (gauntletVisualizer) {
        GauntletVisualizer& view = *gauntletVisualizer;
        view.EventNextModeButtonClicked.Add(this, &GauntletActSelectionState::OnNextModeButtonClicked);
        view.EventPreviousModeButtonClicked.Add(this, &GauntletActSelectionState::OnPreviousModeButtonClicked);
        view.EventActButtonClicked.Add(this, &GauntletActSelectionState::OnActButtonClicked);
        view.EventEnemyInfoButtonClicked.Add(this, &GauntletActSelectionState::OnEnemyInfoButtonClicked);
        view.EventEnterActButtonClicked.Add(this, &GauntletActSelectionState::OnEnterActButtonClicked);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(this,
                                                               &GauntletActSelectionState::OnPlayerDrillTicketUpdated);
    if (GauntletEventServiceModule)
        GauntletEventServiceModule->AddListener(GauntletKeys::ENTER_BUTTON_CLICKED, this,
                                                &GauntletActSelectionState::OnModuleEnterButtonClicked);
}

void GauntletActSelectionState::UnsubscribeEvents() {
    if (!hasSubscribed)
        return;
    BaseGauntletState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (gauntletVisualizer) {
        GauntletVisualizer& view = *gauntletVisualizer;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNextModeButtonClicked, &view.EventPreviousModeButtonClicked, &view.EventActButtonClicked,
                 &view.EventEnemyInfoButtonClicked, &view.EventEnterActButtonClicked})
            event->Remove(this);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);

    if (GauntletEventServiceModule)
        GauntletEventServiceModule->RemoveListener(GauntletKeys::ENTER_BUTTON_CLICKED, this);
}

void GauntletActSelectionState::ChangeMode(int order) {
    currentModeOrder = order;
    const Shared<TacticalDrillModeChapterData> chapter = OperationActStepCore::FindByOrder(modeDataList, order);
    if (!chapter)
        return;
    currentGameplayMode = GameplayModeEnum::FromString(chapter->TacticalDrillChapter);
    OperationActStepCore::SetChapter(ParentState().Get(), currentGameplayMode);
    SetGauntletData(true, false, nullptr);
}

void GauntletActSelectionState::OnNextModeButtonClicked() {
    ChangeMode(OperationActStepCore::NextOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void GauntletActSelectionState::OnPreviousModeButtonClicked() {
    ChangeMode(OperationActStepCore::PreviousOrder(currentModeOrder, minModeOrder, maxModeOrder));
}

void GauntletActSelectionState::OnActButtonClicked(std::string actID) {
    if (CurrentActData && CurrentActData->ID == actID)
        return;
    const Shared<TacticalDrillActData> act = OperationActStepCore::FindById(actDataList, actID);
    if (!act)
        return;
    if (IsActLocked(*act)) {
        OperationActStepCore::ShowLockedActPopup(confirmPopupVisualizer.Get());
        return;
    }
    SetGauntletData(false, false, act);
}

void GauntletActSelectionState::ShowTicketPurchase() {
    if (!DrillsTicketPurchaseHandler)
        return;
    DrillsTicketPurchaseHandler->SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum::GauntletDrillsTicket);
    DrillsTicketPurchaseHandler->ShowPurchasePopup();
}

void GauntletActSelectionState::OnEnterActButtonClicked() {
    if (!IsAvailableToPlay() || !CurrentActData)
        return;
    if (!DrillsTicketManager || !DrillsTicketManager->HasEnoughTicket(DrillsTicketTypeEnum::GauntletDrillsTicket,
                                                                      CurrentActData->DrillsTicketRequiredAmount)) {
        ShowTicketPurchase();
        return;
    }
    if (!gameModeHandler || !gameModeHandler->TrySetupSelectStageInfo(CurrentActData->ID)) {
        LogError(
            "GauntletActSelectionState : OnEnterActButtonClicked - Failed to setup selected stage info for act id " +
            CurrentActData->ID + ".");
        return;
    }
    if (const Ref<OperationGauntletState> owner = ParentState())
        owner->SetCachedCurrentActID(CurrentActData->ID);
    SavePlayerPrefsProgression();
    if (GauntletStateController)
        GauntletStateController->ChangeState(OperationGameplayStateTypeEnum::Squad);
}

void GauntletActSelectionState::OnModuleEnterButtonClicked(const std::any&) {
    OnEnterActButtonClicked();
}

void GauntletActSelectionState::SavePlayerPrefsProgression() {
    if (CurrentActData)
        OperationActStepCore::SaveCurrentAct(gameplayProgressionManager.Get(), currentGameplayMode, CurrentActData->ID);
}

void GauntletActSelectionState::OnHeaderBackButtonClicked() {
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    OperationActStepCore::SetChapter(ParentState().Get(), GameplayModeEnum::None);
    if (modeDataList.size() == SKIP_MODE_SELECTION_CHAPTER_COUNT) {
        if (const Ref<OperationGauntletState> owner = ParentState())
            owner->GoToAssaultSelectionState();
        return;
    }
    if (GauntletStateController)
        GauntletStateController->ChangeState(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

void GauntletActSelectionState::OnMainMenuButtonClicked() {
    const Ref<OperationGauntletState> owner = ParentState();
    OperationActStepCore::SetChapter(owner.Get(), GameplayModeEnum::None);
    if (owner)
        owner->GoToMainMenu();
}

void GauntletActSelectionState::OnPlayerDrillTicketUpdated() {
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
    currentDrillsTicket = DrillsTicketManager
                              ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket)
                              : 0;
    SetGauntletData(false, false, CurrentActData);
}

void GauntletActSelectionState::OnEnemyInfoButtonClicked() {
    if (gauntletEnemyInfoVisualizer && CurrentActData)
        gauntletEnemyInfoVisualizer->ShowPopup(CurrentActData->StageID);
}

std::optional<SaveNavigationDataModel>
GauntletActSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForDrillMode(
        targetStateName, Name(),
        gameplayProgressionManager ? std::any(gameplayProgressionManager->CurrentGameplayMode()) : std::any(),
        CurrentActData ? std::optional<std::string>(CurrentActData->ID) : std::nullopt);
}

Routine GauntletActSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == GAUNTLET_SQUAD_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(GauntletStateController.Get(),
                                                      OperationGameplayStateTypeEnum::Squad, callback);
    co_return;
}

void GauntletActSelectionState::ReleaseVisualizers() {
    enterRoutine.Stop();
    loadRoutine.Stop();
    if (gauntletVisualizer)
        gauntletVisualizer->Dispose();
    gauntletVisualizer = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (gauntletEnemyInfoVisualizer)
        gauntletEnemyInfoVisualizer->Dispose();
    gauntletEnemyInfoVisualizer = nullptr;
    isLoadUIDone = false;
    modeDataList.clear();
    actDataList.clear();
    CurrentActData = nullptr;
    currentGameplayMode = {};
    currentDrillsTicket = 0;
    minModeOrder = maxModeOrder = currentModeOrder = 0;
}

void GauntletActSelectionState::OnExitState() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseGauntletState::OnExitState();
}

void GauntletActSelectionState::Dispose() {
    UnsubscribeEvents();
    ReleaseVisualizers();
    BaseGauntletState::Dispose();
}

// The gauntlet's squad step.

constexpr Logger GAUNTLET_SQUAD_LOG("{0}|{1}: ", "GauntletSquadState");

GauntletSquadState::GauntletSquadState(const GauntletStateParam& param) : OperationSquadStep(param) {}

GauntletSquadState::~GauntletSquadState() = default;

void GauntletSquadState::OnEnterState() {
    BaseGauntletState::OnEnterState();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationGauntletState> owner = ParentState();
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetTacticalDrillActDataByID(actId) : nullptr;
    if (!currentActData)
        GAUNTLET_SQUAD_LOG.Error("OnEnterState",
                                 "Unable to find act data for game mode TacticalDrill with id " + actId + ".");
    const GameplayModeEnum mode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    const Shared<TacticalDrillModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetTacticalDrillChapterDataByID(mode.Value()) : nullptr;
    if (!chapter)
        GAUNTLET_SQUAD_LOG.Error("OnEnterState",
                                 std::string("Unable to find chapter data for game mode Gauntlet with id ") +
                                     mode.Value() + ".");
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::Gauntlet, currentActData->StageID)
            : nullptr;
    if (currentActData && !stage)
        GAUNTLET_SQUAD_LOG.Error("OnEnterState", "Unable to find stage data for game mode TacticalDrill with id " +
                                                     currentActData->StageID + ".");
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (!squadMenuHandler)
        return;
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::Gauntlet, currentActData ? currentActData->RecommendLevel : std::nullopt,
        chapter ? std::optional(chapter->RecommendElements) : std::nullopt, stage ? stage->Name : std::string(),
        std::nullopt, nullptr, std::nullopt, 0, true, record ? record->SubMenu : SquadMenuSubstateTypeEnum{},
        record ? record->SlotIndex : 0, record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
