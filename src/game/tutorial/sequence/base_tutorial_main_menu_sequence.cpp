/*
 * Supplies the steps that lobby tutorial scripts are built from: look up event modules, raise
 * events into them, and suspend until a flag shows that the menu or the backend has answered.
 * SetupEventModules has to run before the steps that raise events, because a module reference that
 * is still null drops them silently. WaitDialog walks through the tutorial's lines with
 * CurrentDialogIndex, while the scroll waits share one flag that the operation module's listener
 * sets. Ending, restarting and disposing each run Cleanup first and the base class's part second,
 * so the script's state is reset and the modules are released on each of these paths.
 */
#include "game/tutorial/sequence/base_tutorial_main_menu_sequence.h"

#include "game/data/records/act_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/tutorial/tutorial_helper.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

/// The snap point of the key's row for the configuration, 0 where the row has none; empty without a row.
template <class Key>
std::optional<int> FindSnapPoint(const Map<Key, Map<UIConfigurationEnum, int>>& table, Key key,
                                 UIConfigurationEnum configuration) {
    const Map<UIConfigurationEnum, int>* row = table.TryGet(key);
    // A missing row has to stay distinct from a snap point of 0, which is the real position of the
    // assault modes. SideStory gives 1 for the four configurations in its table, Mission gives 0,
    // and a mode without a row gives nullopt, on which the callers log and skip the scroll.
    return row ? std::optional(row->GetOr(configuration, 0)) : std::nullopt;
}

} // namespace

BaseTutorialMainMenuSequence::BaseTutorialMainMenuSequence(pellinor::GameController& gameController)
    : BaseTutorialSequence(gameController) {}

BaseTutorialMainMenuSequence::~BaseTutorialMainMenuSequence() = default;

bool BaseTutorialMainMenuSequence::CanStartSequence() const {
    return TutorialHelper::IsEnterMainmenuState<MainMenuState>() && !IsTutorialStarted;
}

void BaseTutorialMainMenuSequence::EndTutorialSequence() {
    Cleanup();
    BaseTutorialSequence::EndTutorialSequence();
}

void BaseTutorialMainMenuSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialSequence::OnPreRestart();
}

// Cleanup is virtual and runs while the base class still holds its managers; after the base
// Dispose they are null, and an override that needs them would find nothing.
void BaseTutorialMainMenuSequence::Dispose() {
    Cleanup();
    BaseTutorialSequence::Dispose();
}

// Safe to repeat, as when a script calls it at its end and EndTutorialSequence follows: the second
// pass finds null modules and raises nothing. The index goes back to 0 so that the next run begins
// with the first line.
void BaseTutorialMainMenuSequence::Cleanup() {
    CurrentDialogIndex = 0;
    IsTutorialStarted = false;
    isOperationScrollContentSnapped = false;
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // Has to come last, because it nulls LobbyEventModule, through which the two header bar events
    // above are sent.
    CleanupEventModules();
}

void BaseTutorialMainMenuSequence::SetupEventModules() {
    ExplorationEventModule = GetEventServiceModule(EXPLORATION_EVENT_MODULE_ID);
    MainMenuEventModule = GetEventServiceModule(MAIN_MENU_EVENT_MODULE_ID);
    LobbyEventModule = GetEventServiceModule(LOBBY_EVENT_MODULE_ID);
    OperationEventModule = GetEventServiceModule(OPERATION_EVENT_MODULE_ID);
    // WaitOperationScrollContentSnapped finishes only through this listener. The other three
    // modules are only raised into, so they get no listener here.
    if (OperationEventModule)
        OperationEventModule->AddListener(Keys::Operation::SCROLL_CONTENT_SNAPPED, this,
                                          &BaseTutorialMainMenuSequence::OnOperationScrollContentSnapped);
}

void BaseTutorialMainMenuSequence::CleanupEventModules() {
    // The listener is removed while the reference is still held; once the module is nulled below,
    // this object could no longer unregister itself.
    if (OperationEventModule)
        OperationEventModule->RemoveListener(Keys::Operation::SCROLL_CONTENT_SNAPPED, this);
    ExplorationEventModule = nullptr;
    MainMenuEventModule = nullptr;
    LobbyEventModule = nullptr;
    OperationEventModule = nullptr;
}

// A missing manager and an unknown id end the same way, with a logged error and a null result.
// Callers may store that null, since RaiseEventModule tests for it.
Ref<BaseGameEventServiceModule> BaseTutorialMainMenuSequence::GetEventServiceModule(std::string_view id) const {
    Ref<BaseGameEventServiceModule> module =
        EventServiceManager ? EventServiceManager->TryGetEventServiceModule(id) : nullptr;
    if (!module)
        LogError(fmt::format("GetEventServiceModule: Event module {} doesn't exist.", id));
    return module;
}

void BaseTutorialMainMenuSequence::RaiseEventModule(const Ref<BaseGameEventServiceModule>& module, std::string_view key,
                                                    const std::any& paramEvent) const {
    if (module)
        module->RaiseEvent(key, paramEvent);
}

void BaseTutorialMainMenuSequence::RaiseLobbySetHeaderBarCanvasGroupAlpha(float alpha) const {
    RaiseLobbyEventModule(Keys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, alpha);
}

// The continue button and the dialog as a whole keep their state; only the overlay and the two
// nodes are switched off.
void BaseTutorialMainMenuSequence::CloseAllDialog() {
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
}

// A script that asks for more lines than its tutorial has would read past the list; that step only logs.
Routine BaseTutorialMainMenuSequence::WaitDialog() {
    // Cleared before the line is shown, because a callback that fires during the raise would
    // otherwise be overwritten and the wait below would not end.
    IsCurrentDialogFinished = false;
    if (CurrentDialogIndex < 0 || CurrentDialogIndex >= static_cast<int>(TutorialDialogList.size())) {
        LogError(fmt::format("WaitDialog: tutorial {} has no dialog at index {}", TutorialId(), CurrentDialogIndex));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[CurrentDialogIndex],
                         Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
    // Moves on only after the line has finished. With three lines, the calls show indexes 0, 1 and
    // 2; a fourth finds index 3, logs, and returns with the index still at 3.
    ++CurrentDialogIndex;
}

Routine BaseTutorialMainMenuSequence::WaitBackendRequest() {
    // The flag is shared with the callback instead of living in the routine's frame, since an
    // answer may arrive after the script has been stopped. It is set before the result is looked
    // at, so a failed request ends the wait too.
    const auto isFinished = std::make_shared<bool>(false);
    RaiseEventUpdateTutorialToBackend(Bind(this, [this, isFinished](bool isSuccess) {
        *isFinished = true;
        if (!isSuccess)
            LogError("WaitBackendRequest: Abort sequence due to Updating tutorial " + TutorialId() + " had failed");
    }));
    co_await WaitUntil([isFinished] { return *isFinished; });
}

// Answers the callback only on failure. On true the callback is untouched, and the caller still
// has to report the outcome of the set-up through it.
bool BaseTutorialMainMenuSequence::IsOverlayLoaded(bool isLoadFailed, const Callback<bool>& callback) const {
    if (!isLoadFailed)
        return true;
    LogError("DoSetupTutorialSequenceRoutine: the tutorial's overlay can't be loaded, the tutorial is given up");
    callback(false);
    return false;
}

// The dialog and its tap-to-go-on layer come once the main menu is there: a menu that the lobby opened by itself, such
// as the day's events, is closed by the player first, and the layer would stand over its close button for good.
Routine BaseTutorialMainMenuSequence::WaitMainMenuAvailable() {
    co_await WaitUntil([] { return TutorialHelper::IsMainMenuAvailable(); });
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseMainMenuEventModule(Keys::MainMenu::MAIN_MENU_DISABLE_INTERACTION);
    // Stays in force when this routine returns; after the delay only the menu's interaction is
    // switched back on.
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, false);
    co_await WaitSeconds(DELAY_PROCESS_DURATION);
    RaiseMainMenuEventModule(Keys::MainMenu::MAIN_MENU_ENABLE_INTERACTION);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
}

// Turns the mode into a snap point and leaves the scrolling to the int overload. An unsupported
// mode returns at once without scrolling, and the calling script carries on.
Routine BaseTutorialMainMenuSequence::WaitOperationScrollContentSnapped(GameModeEnum gameMode,
                                                                        UIConfigurationEnum uiConfiguration) {
    const std::optional<int> index = FindSnapPoint(ASSAULT_OPERATION_SNAP_POINT_INDEX, gameMode, uiConfiguration);
    if (!index) {
        LogError(fmt::format("WaitOperationScrollContentSnapped: game mode {} is not supported.", gameMode));
        co_return;
    }
    co_await WaitOperationScrollContentSnapped(*index);
}

Routine BaseTutorialMainMenuSequence::WaitOperationScrollContentSnapped(StoryTypeEnum storyType,
                                                                        UIConfigurationEnum uiConfiguration) {
    const std::optional<int> index = FindSnapPoint(STORY_OPERATION_SNAP_POINT_INDEX, storyType, uiConfiguration);
    if (!index) {
        LogError(fmt::format("WaitOperationScrollContentSnapped: story type {} is not supported.", storyType));
        co_return;
    }
    co_await WaitOperationScrollContentSnapped(*index);
}

Routine BaseTutorialMainMenuSequence::WaitOperationScrollContentSnapped(int snapPointIndex) {
    // Reset before the scroll is requested, so that a snap reported during the raise still counts.
    // The listener ignores the event's parameter, so the next snap ends the wait whichever index
    // it stopped at.
    isOperationScrollContentSnapped = false;
    RaiseOperationEventModule(Keys::Operation::SCROLL_CONTENT_TO_INDEX, snapPointIndex);
    co_await WaitUntil([this] { return isOperationScrollContentSnapped; });
}

// The 0 returned without a current act can't be told from an act whose requirement is 0; only the
// log shows the difference. The two methods below follow the same rule with their own act types.
int BaseTutorialMainMenuSequence::GetCurrentExpeditionActCurrencyRequire() const {
    if (const Shared<MissionModeActData> act = TutorialHelper::TryGetCurrentMissionModeActData())
        return act->CurrencyAmountRequire;
    LogError("GetCurrentExpeditionActCurrencyRequire: Can't get current MissionModeActData during invalid condition");
    return 0;
}

int BaseTutorialMainMenuSequence::GetCurrentAnimaHarvestActCurrencyRequire() const {
    if (const Shared<AnimaHarvestActData> act = TutorialHelper::TryGetCurrentAnimaHarvestActData())
        return act->StaminaConsumption;
    LogError(
        "GetCurrentAnimaHarvestActCurrencyRequire: Can't get current AnimaHarvestActData during invalid condition");
    return 0;
}

int BaseTutorialMainMenuSequence::GetCurrentTacticalDrillActCurrencyRequire() const {
    if (const Shared<TacticalDrillActData> act = TutorialHelper::TryGetCurrentTacticalDrillActData())
        return act->DrillsTicketRequiredAmount;
    LogError(
        "GetCurrentTacticalDrillActCurrencyRequire: Can't get current TacticalDrillActData during invalid condition");
    return 0;
}

// An empty id is logged but still returned, so callers have to be ready for it.
std::string BaseTutorialMainMenuSequence::GetCurrentCadetSelectedCharacterId() const {
    std::string id = TutorialHelper::TryGetCurrentCadetSelectedCharacterId();
    if (id.empty())
        LogError("GetCurrentCadetSelectedCharacterId: Can't get current cadet selected character Id during invalid "
                 "condition");
    return id;
}

// Without a node at the index the result is Vector3(0), which looks like an ordinary position to
// the caller.
Vector3 BaseTutorialMainMenuSequence::GetBondCharacterSelectionNodePositionByIndex(int index) const {
    if (const std::optional<Vector3> position = TutorialHelper::TryGetBondCharacterSelectionNodeTransformByIndex(index))
        return *position;
    LogError("GetBondCharacterSelectionNodePositionByIndex: Can't get bond character selection node position during "
             "invalid condition");
    return Vector3(0);
}

bool BaseTutorialMainMenuSequence::IsMainMenuAvailable() {
    return TutorialHelper::IsMainMenuAvailable();
}

} // namespace pellinor
