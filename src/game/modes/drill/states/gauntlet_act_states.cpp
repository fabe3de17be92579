/*
 * Runs two steps of the gauntlet: choosing an act of a boss, and preparing the squad for it. The
 * act step hands OperationActStep its settings and supplies the gauntlet's own parts: chapter and
 * act lookups, ticket checks, page data and event bindings. It keeps a cached ticket count, which
 * a ticket update renews before the page is refreshed. The squad step works out the act, chapter
 * and stage, disables the operation menu and opens the squad menu, going back to a recorded
 * position where navigation data exists.
 */
#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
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
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace GauntletKeys = GameEventKeys::Gauntlet;

// Given to the act step as its SquadRoute. The squad step's logger spells the same name in a
// literal of its own, so a rename has to touch both.
constexpr std::string_view GAUNTLET_SQUAD_ROUTE = "GauntletSquadState";

} // namespace

// The gauntlet's act step.

GauntletActSelectionState::GauntletActSelectionState(const GauntletStateParam& param)
    : OperationActStep(param, {.GameMode = GameModeEnum::Gauntlet,
                               .LogName = "GauntletActSelectionState",
                               .IsSavedActOfChapterOnly = true,
                               .SquadRoute = GAUNTLET_SQUAD_ROUTE,
                               .ActSelectionShowedKey = GauntletKeys::ACT_SELECTION_SHOWED,
                               .EnterButtonClickedKey = GauntletKeys::ENTER_BUTTON_CLICKED,
                               .BackModel = &NavigationPathHelper::GetModelForDrillMode}) {}

GauntletActSelectionState::~GauntletActSelectionState() = default;

// The ticket count is read once here and afterwards renewed by OnPlayerDrillTicketUpdated. Without
// a ticket manager it counts as 0.
void GauntletActSelectionState::OnEnterMode() {
    currentDrillsTicket = DrillsTicketManager
                              ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket)
                              : 0;
    // Owned by this step until ReleaseMode disposes and drops it. Init has to run before the first
    // ShowPopup, because it fetches the game data from which the popup is built.
    gauntletEnemyInfoVisualizer = MakeOwned<GauntletEnemyInfoVisualizer>();
    gauntletEnemyInfoVisualizer->Init();
}

// Only logs; the step neither changes the mode nor leaves the state here.
void GauntletActSelectionState::OnWrongGameMode() {
    LogError("GauntletActSelectionState : OnEnterState - Current gameplay mode is not Gauntlet.");
}

// Each row is one boss. The number of rows later decides whether the page offers its boss arrows
// and where going back leads.
Rows<TacticalDrillModeChapterData> GauntletActSelectionState::LoadChapters() const {
    return gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Gauntlet);
}

// The key is the gameplay mode's name as text; FallbackChapter parses the same field back into a
// GameplayModeEnum.
const std::string& GauntletActSelectionState::ChapterKey(const TacticalDrillModeChapterData& chapter) const {
    return chapter.TacticalDrillChapter;
}

Rows<TacticalDrillActData> GauntletActSelectionState::LoadActs(GameplayModeEnum chapter) const {
    return gameDataManager->GetSortedTacticalDrillActDataByChapterID(chapter);
}

Shared<TacticalDrillActData> GauntletActSelectionState::FindAct(const std::string& actId) const {
    return gameDataManager->TryGetTacticalDrillActDataByID(actId);
}

std::string GauntletActSelectionState::HeaderText(const TacticalDrillModeChapterData& chapter) const {
    return chapter.LocalizationName;
}

// An act's ID is also the ID of its condition group. The force unlock is tested first, so while it
// is on the conditions are not evaluated. GauntletVisualizer::SetGauntletDrillData draws its lock
// marks by the same rule, so change the two together.
bool GauntletActSelectionState::IsActLocked(const TacticalDrillActData& act) const {
    return !OperationActStepCore::IsForceUnlocked(gameController) && !GameConditionHelper::IsPassGameCondition(act.ID);
}

// Without a ticket manager the answer is no whatever the price, even for an act that costs 0.
bool GauntletActSelectionState::HasEntryCurrency(const TacticalDrillActData& act) const {
    return DrillsTicketManager && DrillsTicketManager->HasEnoughTicket(DrillsTicketTypeEnum::GauntletDrillsTicket,
                                                                       act.DrillsTicketRequiredAmount);
}

void GauntletActSelectionState::ShowEntryCurrencyPurchase() {
    if (!DrillsTicketPurchaseHandler)
        return;
    // The ticket type is set before the popup opens, because ShowPurchasePopup takes no type of
    // its own.
    DrillsTicketPurchaseHandler->SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum::GauntletDrillsTicket);
    DrillsTicketPurchaseHandler->ShowPurchasePopup();
}

// With one boss the page offers no way to the other.
void GauntletActSelectionState::FillPage(const TacticalDrillModeChapterData& chapter, bool) {
    // CurrentActData and playerProgression are dereferenced, so both must be set before the page
    // is filled. The tickets come from the cached count, not from the manager.
    visualizer->SetGauntletDrillData(chapter, actDataList, *CurrentActData, *playerProgression, currentDrillsTicket,
                                     modeDataList.size() == SKIP_MODE_SELECTION_CHAPTER_COUNT, IsAvailableToPlay());
}

void GauntletActSelectionState::OnStageSetupRefused(const TacticalDrillActData& act) {
    LogError("GauntletActSelectionState : OnEnterActButtonClicked - Failed to setup selected stage info for act id " +
             act.ID + ".");
}

// With one boss there is no boss choice to go back to.
void GauntletActSelectionState::GoToModeSelection() {
    // The same count test as in FillPage, so that going back and the boss arrows agree on whether
    // there is a choice of bosses.
    if (modeDataList.size() != SKIP_MODE_SELECTION_CHAPTER_COUNT) {
        OperationActStep::GoToModeSelection();
        return;
    }
    // Goes past the boss choice, straight to the assault selection. Without a parent state nothing
    // happens.
    if (const Ref<OperationGauntletState> owner = ParentState())
        owner->GoToAssaultSelectionState();
}

// Handlers are bound with this step as their owner, which is what Remove(this) in
// UnsubscribeModeEvents goes by.
void GauntletActSelectionState::SubscribeModeEvents() {
    if (visualizer) {
        visualizer->EventActButtonClicked.Add(this, &GauntletActSelectionState::OnActButtonClicked);
        visualizer->EventEnemyInfoButtonClicked.Add(this, &GauntletActSelectionState::OnEnemyInfoButtonClicked);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(this,
                                                               &GauntletActSelectionState::OnPlayerDrillTicketUpdated);
}

// Mirrors SubscribeModeEvents: an event added there needs its own Remove here, or it could still
// call this step after it has been left.
void GauntletActSelectionState::UnsubscribeModeEvents() {
    if (visualizer) {
        visualizer->EventActButtonClicked.Remove(this);
        visualizer->EventEnemyInfoButtonClicked.Remove(this);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);
}

void GauntletActSelectionState::ReleaseMode() {
    // Dispose comes before the pointer is cleared, since it stops a running hide routine and takes
    // down a popup that is still open.
    if (gauntletEnemyInfoVisualizer)
        gauntletEnemyInfoVisualizer->Dispose();
    gauntletEnemyInfoVisualizer = nullptr;
    currentDrillsTicket = 0;
}

void GauntletActSelectionState::OnPlayerDrillTicketUpdated() {
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
    // Renewed before RefreshPage, because FillPage passes on this cached value; the other order
    // would draw the price against the old count.
    currentDrillsTicket = DrillsTicketManager
                              ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket)
                              : 0;
    RefreshPage();
}

// The page shows the portraits of the act's enemies.
void GauntletActSelectionState::AddModeAtlases(const TacticalDrillActData& act, Set<std::string>& atlases) const {
    const Shared<StageData> stage =
        gameDataManager ? gameDataManager->TryGetStageData(GameModeEnum::Gauntlet, act.StageID) : nullptr;
    // Returning here also covers the loop below: with no game data manager there is no stage, so
    // the loop can use the manager unchecked.
    if (!stage) {
        LogError("GauntletActSelectionState : AddEnemyPortraitAtlases - No stage data for stage id <" + act.StageID +
                 ">.");
        return;
    }
    for (const std::string& enemyId : stage->DisplayEnemyIds) {
        const Shared<EnemyCharacterAssetData> asset = gameDataManager->TryGetEnemyCharacterAssetData(enemyId);
        if (!asset) {
            LogError("GauntletActSelectionState : AddRewardsAtlases - No asset data for enemy id <" + enemyId + ">.");
            // A missing asset costs only that enemy's portrait; the others still add their
            // atlases.
            continue;
        }
        // The set merges repeats: three enemies drawn from two atlases add two names.
        atlases.insert(asset->CharacterCardImageAtlasName);
    }
}

// A boss that is gone from the game data leaves the page on the first boss, which becomes the mode's chapter.
Shared<TacticalDrillModeChapterData> GauntletActSelectionState::FallbackChapter() {
    LogError(std::string("GauntletActSelectionState| Current GameMode <") + currentGameplayMode.Value() +
             "> doesn't exist in game mode data list, Use first game mode as default data");
    // Has to be checked before front(), which is undefined on an empty list.
    if (modeDataList.empty()) {
        LogError("GauntletActSelectionState| Mode data list is empty");
        return nullptr;
    }
    const Shared<TacticalDrillModeChapterData>& first = modeDataList.front();
    // The chapter holds its mode as text while the step tracks an enum. If the text does not
    // parse, the fallback fails and currentGameplayMode keeps its earlier value.
    const GameplayModeEnum mode = GameplayModeEnum::FromString(first->TacticalDrillChapter);
    if (!mode) {
        LogError("GauntletActSelectionState| Unable to parse game mode from string <" + first->TacticalDrillChapter +
                 ">");
        return nullptr;
    }
    // The step's mode and the parent's selected mode change together; updating just one would
    // leave the page on one boss while the parent holds another.
    currentGameplayMode = mode;
    if (const Ref<OperationGauntletState> owner = ParentState())
        owner->SetSelectedGameplayMode(mode);
    return first;
}

void GauntletActSelectionState::OnEnemyInfoButtonClicked() {
    // The popup is looked up by the act's stage, so without a current act the click does nothing.
    if (gauntletEnemyInfoVisualizer && CurrentActData)
        gauntletEnemyInfoVisualizer->ShowPopup(CurrentActData->StageID);
}

// The gauntlet's squad step.

constexpr Logger GAUNTLET_SQUAD_LOG("{0}|{1}: ", "GauntletSquadState");

GauntletSquadState::GauntletSquadState(const GauntletStateParam& param) : OperationSquadStep(param) {}

GauntletSquadState::~GauntletSquadState() = default;

// Missing data is logged but does not stop the step: the squad menu still opens, without the
// recommended level, the elements or the stage name. A missing squad menu handler does end it
// early, before any events are subscribed.
void GauntletSquadState::OnEnterState() {
    BaseGauntletState::OnEnterState();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationGauntletState> owner = ParentState();
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    // A navigation record wins over the act cached by the parent, even when the parent has one.
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetTacticalDrillActDataByID(actId) : nullptr;
    if (!currentActData)
        GAUNTLET_SQUAD_LOG.Error("Unable to find act data for game mode TacticalDrill with id {}.", actId);
    // The chapter follows the current gameplay mode, not the act, so either lookup can fail while
    // the other succeeds.
    const GameplayModeEnum mode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    const Shared<TacticalDrillModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetTacticalDrillChapterDataByID(mode.Value()) : nullptr;
    if (!chapter)
        GAUNTLET_SQUAD_LOG.Error("Unable to find chapter data for game mode Gauntlet with id {}.", mode.Value());
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::Gauntlet, currentActData->StageID)
            : nullptr;
    // Skipped when the act itself is missing, as that has been logged already and would otherwise
    // give two messages for one cause.
    if (currentActData && !stage)
        GAUNTLET_SQUAD_LOG.Error("Unable to find stage data for game mode TacticalDrill with id {}.",
                                 currentActData->StageID);
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    if (!squadMenuHandler)
        return;
    // The last three values return the player to the recorded sub menu, slot and character.
    // Without a record they are the default sub menu, slot 0 and no character.
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::Gauntlet, currentActData ? currentActData->RecommendLevel : std::nullopt,
        chapter ? std::optional(chapter->RecommendElements) : std::nullopt, stage ? stage->Name : std::string(),
        std::nullopt, nullptr, std::nullopt, std::nullopt, true, record ? record->SubMenu : SquadMenuSubstateTypeEnum{},
        record ? record->SlotIndex : 0, record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
