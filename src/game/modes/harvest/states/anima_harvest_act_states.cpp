/*
 * Supplies the act and squad steps of the anima harvest menu. The act step is mostly a set of
 * hooks for OperationActStep: they load chapters and acts, test the stamina and pass the results
 * to the visualizer. Stamina events refresh the page while the step is subscribed to them. The
 * squad step finds the chosen act and its stage on entry, disables the operations menu's interface
 * and opens the squad menu with what it found.
 */
#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/harvest/states/anima_harvest_states.h"
#include "game/modes/harvest/visualizers/anima_harvest_visualizer.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/modes/operation_act_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::AnimaHarvest;

// Handed to OperationActStep as the route to the squad step; the text equals the class name of the
// squad state below.
constexpr std::string_view SQUAD_ROUTE = "AnimaHarvestSquadState";
constexpr GameModeEnum MODE = GameModeEnum::AnimaHarvest;

} // namespace

// The act step.

AnimaHarvestActSelectionState::AnimaHarvestActSelectionState(const AnimaHarvestStateParam& param)
    : OperationActStep(param, {.GameMode = MODE,
                               .LogName = "AnimaHarvestActSelectionState",
                               .HasSweep = true,
                               .SquadRoute = SQUAD_ROUTE,
                               .ActSelectionShowedKey = Keys::ACT_SELECTION_SHOWED,
                               .EnterButtonClickedKey = Keys::ENTER_BUTTON_CLICKED,
                               .BackModel = &NavigationPathHelper::GetModelForAnimaHarvest}) {}

AnimaHarvestActSelectionState::~AnimaHarvestActSelectionState() = default;

void AnimaHarvestActSelectionState::OnEnterMode() {
    // The manager may be missing, so the methods that use it test it first. ReleaseMode drops it
    // again.
    staminaManager = SharedContext::Get<StaminaManager>();
}

Rows<AnimaHarvestModeChapterData> AnimaHarvestActSelectionState::LoadChapters() const {
    // This hook and the act lookups below use gameDataManager without a check, so it must be set
    // before they are called.
    return gameDataManager->GetSortedAnimaHarvestChapterData();
}

const std::string& AnimaHarvestActSelectionState::ChapterKey(const AnimaHarvestModeChapterData& chapter) const {
    return chapter.AnimaHarvestChapter;
}

Rows<AnimaHarvestActData> AnimaHarvestActSelectionState::LoadActs(GameplayModeEnum chapter) const {
    return gameDataManager->GetSortedAnimaHarvestActDataByChapterID(chapter);
}

Shared<AnimaHarvestActData> AnimaHarvestActSelectionState::FindAct(const std::string& actId) const {
    return gameDataManager->TryGetAnimaHarvestActDataByID(actId);
}

bool AnimaHarvestActSelectionState::HasEntryCurrency(const AnimaHarvestActData& act) const {
    // An exact match pays for the act. Without a manager the answer is false, as if the stamina
    // were too low.
    return staminaManager && staminaManager->CalculateCurrentStamina().CurrentStamina >= act.StaminaConsumption;
}

void AnimaHarvestActSelectionState::ShowEntryCurrencyPurchase() {
    // Without a purchase handler the request is ignored and no popup opens.
    if (StaminaPurchaseHandler)
        StaminaPurchaseHandler->ShowPurchasePopup();
}

void AnimaHarvestActSelectionState::FillPage(const AnimaHarvestModeChapterData& chapter, bool isInitial) {
    // The current act and the player's progression are dereferenced here, so both must be set
    // before the page is filled.
    visualizer->SetAnimaHarvestData(chapter, actDataList, *CurrentActData, *playerProgression, isInitial,
                                    IsAvailableToPlay(), HasEntryCurrency(*CurrentActData));
}

void AnimaHarvestActSelectionState::ShowSweepControls(const AnimaHarvestActData& act, bool isAvailable) {
    // The total cost is the count times the act's cost: three runs at 20 stamina give 60. The
    // CanSweep test asks about one run more, here four, while the currency test asks about the
    // three already chosen.
    visualizer->SetSweepData(sweep.Count(), sweep.Count() * act.StaminaConsumption, sweep.Count() > MINIMUM_SWEEP_COUNT,
                             sweepManager->CanSweep(act.ID, MODE, sweep.Count() + 1), isAvailable,
                             sweepManager->IsCurrencyEnoughForSweep(act.ID, MODE, sweep.Count()));
}

// One more run must be unlocked, within the daily limit and paid for.
bool AnimaHarvestActSelectionState::CanIncreaseSweep(const AnimaHarvestActData& act, int count) const {
    // The count is passed on unchanged. Nothing is added here, unlike in ShowSweepControls, so it
    // must already include the extra run.
    return sweepManager->CanSweep(act.ID, MODE, count);
}

void AnimaHarvestActSelectionState::SubscribeModeEvents() {
    if (!staminaManager)
        return;
    // Both events redraw the page, because the stamina decides what can be paid for. The lambdas
    // capture this state and are registered under it, so they must be removed before it goes away.
    staminaManager->EventStaminaUpdated.Add(this, [this](const auto&) { RefreshPage(); });
    staminaManager->EventStaminaDataUpdated.Add(this, [this] { RefreshPage(); });
}

void AnimaHarvestActSelectionState::UnsubscribeModeEvents() {
    if (!staminaManager)
        return;
    // Removing by owner drops the lambdas, which could not be named individually.
    staminaManager->EventStaminaUpdated.Remove(this);
    staminaManager->EventStaminaDataUpdated.Remove(this);
}

void AnimaHarvestActSelectionState::ReleaseMode() {
    // Once this is null, UnsubscribeModeEvents returns early, so the events have to be released
    // before the manager is dropped.
    staminaManager = nullptr;
}

// The squad step.

constexpr Logger SQUAD_LOG("{0}|{1}: ", "AnimaHarvestSquadState");

AnimaHarvestSquadState::AnimaHarvestSquadState(const AnimaHarvestStateParam& param) : OperationSquadStep(param) {}

AnimaHarvestSquadState::~AnimaHarvestSquadState() = default;

void AnimaHarvestSquadState::OnEnterState() {
    BaseAnimaHarvestState::OnEnterState();
    // A plain pointer, null when there is no game controller.
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationAnimaHarvestState> owner = ParentState();
    // The parent's cached act is the starting point, and a navigation record replaces it when
    // there is one. Without either the ID is empty.
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetAnimaHarvestActDataByID(actId) : nullptr;
    if (!currentActData)
        SQUAD_LOG.Error("Unable to find act data for game mode AnimaHarvest with id {}.", actId);
    // The stage is looked up only for an act that was found. The second error also requires the
    // act, so a missing act is logged once and not again as a missing stage.
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::AnimaHarvest, currentActData->StageID)
            : nullptr;
    if (currentActData && !stage)
        SQUAD_LOG.Error("Unable to find stage data for game mode AnimaHarvest with id {}.", currentActData->StageID);
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    // Without a squad menu there is nothing to show or listen to, so the subscription at the end
    // is skipped as well.
    if (!squadMenuHandler)
        return;
    // Missing data does not keep the menu closed. Without an act the recommended level and
    // elements are left unset, and without a stage the name is empty. A navigation record restores
    // the submenu, slot and character; otherwise the submenu has its default value, the slot is 0
    // and the character ID is empty.
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::AnimaHarvest, currentActData ? currentActData->RecommendLevel : std::nullopt,
        currentActData ? std::optional(currentActData->RecommendElements) : std::nullopt,
        stage ? stage->Name : std::string(), std::nullopt, nullptr, std::nullopt, std::nullopt, true,
        record ? record->SubMenu : SquadMenuSubstateTypeEnum{}, record ? record->SlotIndex : 0,
        record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
