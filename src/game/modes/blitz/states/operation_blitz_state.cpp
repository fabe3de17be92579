/*
 * Runs the blitz menu screen from entry to the start of a stage. OnEnterState gathers the
 * managers, builds the popups, subscribes and starts EnterRoutine, which asks the backend for the
 * season if none is active, restores the earlier choice and shows the page once it has loaded.
 * After that the button handlers work on a cached difficulty and its intensity modifiers, pass the
 * choice on to the mode handler and fill the view again from the cache. Entering saves the choice
 * and starts the stage, and the mode handler's callback then leads into gameplay. ResetState takes
 * everything down, on exit and on disposal alike.
 */
#include "game/modes/blitz/states/operation_blitz_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/squad_models.h"
#include "game/backend/requests/blitz_requests.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_squad_info_visualizer.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_visualizer.h"
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"
#include "game/modes/blitz/visualizers/blitz_popup_visualizers.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/social/leaderboard_manager.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}|{1}: ", "OperationBlitzState");
/// For messages that name their own operation.
constexpr Logger NAMED("{0}|", "OperationBlitzState");

namespace Keys {
// These strings are the contract with the event service module: the first is raised here, the
// other two are listened for. Changing one on this side alone cuts the link without any error.
constexpr std::string_view BLITZ_PANEL_SHOWED = "blitz/blitz-panel-showed";
constexpr std::string_view SQUAD_BUTTON_CLICKED = "blitz/squad-button-clicked";
constexpr std::string_view INTENSITY_BUTTON_CLICKED = "blitz/intensity-button-clicked";
} // namespace Keys

namespace Texts {
constexpr std::string_view SEASON_ENDED = LocalizationKeys::MainMenu::Operation::Blitz::SEASON_ENDED_POPUP_TEXT;
constexpr std::string_view SEASON_ENDED_TITLE = LocalizationKeys::MainMenu::Operation::Blitz::SEASON_ENDED_POPUP_HEADER;
constexpr std::string_view SEASON_ENDED_CONFIRM =
    LocalizationKeys::MainMenu::Operation::Blitz::SEASON_ENDED_POPUP_CONFIRM_BUTTON;
constexpr std::string_view INTENSITY_LOCKED = LocalizationKeys::MainMenu::Operation::Blitz::INTENSITY_LOCKED_MESSAGE;
constexpr std::string_view INVALID_SQUAD = LocalizationKeys::MainMenu::Operation::Blitz::INVALID_SQUAD_MESSAGE;
} // namespace Texts

constexpr std::string_view GET_CURRENT_FAILED = ErrorCodes::Blitz::BLITZ_GET_EXCEPTION;
constexpr std::string_view SQUAD_MUSIC_KEY = "OperationBlitzState/squad-setup";

// The null test comes first, so the result of a failed lookup can be passed straight in and counts
// as an invalid squad.
bool IsValidSquad(const Shared<SquadInfo>& squad) {
    return squad && squad->CharacterCount() >= OperationBlitzState::MINIMUM_CHARACTER_REQUIRED;
}

} // namespace

OperationBlitzState::OperationBlitzState(const OperationMenuStateParam& param) : BaseOperationMenuState(param) {}

// Defined here, where the visualizers' full types are included, because owning members need the
// complete type to delete it.
OperationBlitzState::~OperationBlitzState() = default;

void OperationBlitzState::Initialize() {
    BaseOperationMenuState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

// The order matters: managers first, then visualizers, then subscriptions, and the routine last.
// SubscribeEvents uses the managers and visualizers, and EnterRoutine relies on the callbacks
// being in place.
void OperationBlitzState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    SetSelectedGameplayMode(GameplayModeEnum::Blitz);
    if (gameController) {
        if (const Owned<GameModeManager>& modes = gameController->GetGameModeManager()) {
            // The mode has to be selected before its handler is read, or the handler of another
            // mode would be found. In that case the cast gives null, and later code checks for it.
            modes->SelectMode(GameModeEnum::Blitz);
            blitzModeHandler = dynamic_cast<BlitzModeHandler*>(modes->GameModeHandler().Get());
        }
        // Borrowed pointers: the game controller keeps ownership, and ResetState only forgets
        // them.
        blitzManager = gameController->GetBlitzManager().Get();
        leaderboardManager = gameController->GetLeaderboardManager().Get();
        squadManager = gameController->GetSquadManager().Get();
        timeManager = gameController->GetTimeManager();
    }
    blitzMainVisualizer = MakeOwned<BlitzMainVisualizer>();
    blitzMainVisualizer->Init();
    blitzPreviousSeasonRankVisualizer = MakeOwned<BlitzPreviousSeasonRankVisualizer>();
    blitzPreviousSeasonRankVisualizer->Init();
    blitzEnemyInfoVisualizer = MakeOwned<BlitzEnemyInfoVisualizer>();
    blitzEnemyInfoVisualizer->Init();
    leaderboardVisualizer = MakeOwned<BlitzLeaderboardVisualizer>();
    leaderboardVisualizer->Init();
    squadInfoVisualizer = MakeOwned<BlitzLeaderboardSquadInfoVisualizer>();
    squadInfoVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();
    blitzEventServiceModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(EVENT_MODULE_ID) : nullptr;
    // A missing module is logged and then tolerated; the uses further down test the pointer, so
    // the screen works without these events.
    if (!blitzEventServiceModule)
        NAMED.Error("SetupEventModule: Event module {} doesn't exist.", EVENT_MODULE_ID);
    SubscribeEvents();
    // Covers the screen while EnterRoutine works. The routine's endings and FailEntry take the
    // cover off again, so a new early return has to do the same or the player stays behind it.
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    enterRoutine.Restart(EnterRoutine());
}

// Can run twice for one entry: a first run without an active campaign ends after sending the
// request, and the response starts a second one from the top.
Routine OperationBlitzState::EnterRoutine() {
    // There is no waiting here. OnFinishedGetBlitzFromBackend restarts the routine only if the
    // campaign has become active and otherwise calls FailEntry, so an answer without a campaign
    // does not cause another request.
    if (!blitzManager || !blitzManager->IsCurrentCampaignActive()) {
        SendBlitzGet();
        co_return;
    }
    currentCampaignData = blitzManager->GetCurrentBlitzCampaign();
    const Shared<BlitzSeasonModel> previous =
        userDataManager ? userDataManager->UserData().GetPlayerPreviousBlitzSeason().PreviousBlitzSeason() : nullptr;
    // The previous season is brought up only while its reward can still be claimed.
    if (previous && previous->IsClaimable && blitzPreviousSeasonRankVisualizer)
        blitzPreviousSeasonRankVisualizer->ShowPopup(previous);
    const Shared<PlayerPrefsBlitzModeData> saved = GetSavedProgress();
    // A difficulty that ApplySaveNavigationData has already put here wins over the saved one.
    // ResetState empties it, so an ordinary entry falls through to the saved or computed choice.
    if (!cacheDifficulty)
        cacheDifficulty = GetSelectedDifficulty(saved.Get());
    if (blitzModeHandler)
        blitzModeHandler->SetSelectedDifficulty(cacheDifficulty);
    // The same precedence holds for the modifiers: an existing cache is kept whole, and the saved
    // lists are read only if there is none. The cache is created even without a save, so the
    // handler call below can dereference it.
    if (!cacheIntensityModifiersByDifficulty) {
        IntensityCache cache;
        if (saved)
            for (const auto& [difficulty, ids] : saved->IntensityModifierIdsByDifficulty)
                cache[difficulty] = ids;
        cacheIntensityModifiersByDifficulty = std::move(cache);
    }
    if (blitzModeHandler)
        blitzModeHandler->SetSelectedIntensityModifiers(
            cacheIntensityModifiersByDifficulty->GetOr(cacheDifficulty.Value()));
    // Both requests go out before the page starts to load, so they run alongside it instead of
    // adding to the wait.
    GetPlayerBlitzRankInfo();
    GetDefaultBlitzLeaderboardInfo();
    // Cleared before the load starts: a callback that ran inside the call would otherwise have its
    // flag wiped, and the wait below would not end.
    isMainPageReady = false;
    isMainPageFailed = false;
    blitzMainVisualizer->LoadUIComponents(Bind(this, [this] { isMainPageReady = true; }),
                                          Bind(this, [this] { isMainPageFailed = true; }));
    // Waits for the page and for the player's rank, because PopulateUI puts that rank on the page.
    // The leaderboard list is not waited for. A failed page ends the wait at once, even with the
    // rank request still open.
    co_await WaitUntil([this] { return isMainPageFailed || (isMainPageReady && !isRequestGetPlayerRank); });
    if (isMainPageFailed) {
        // The page did not load: the screen cannot be used, so the player is taken back to the hub.
        if (loadingVisualizer)
            loadingVisualizer->DisableLoadingTransitionScreen();
        LeaveToSelection();
        co_return;
    }
    // The menu behind is hidden only now, so the failure path above leaves it as it was for the
    // player's return.
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    PopulateUI();
    blitzMainVisualizer->Show();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (blitzEventServiceModule)
        blitzEventServiceModule->RaiseEvent(Keys::BLITZ_PANEL_SHOWED);
    isMainPanelShown = true;
}

// The request needs the user's id. Without user data the entry fails at once, since no response
// would ever come to lift the loading screen.
void OperationBlitzState::SendBlitzGet() {
    if (!userDataManager) {
        FailEntry();
        return;
    }
    blitzGetCurrentBackendRequest.Send<BlitzGetCurrentBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &OperationBlitzState::OnFinishedGetBlitzFromBackend));
}

void OperationBlitzState::OnFinishedGetBlitzFromBackend(
    const EventResponseModel<BlitzGetCurrentResponseModel>& response) {
    // The answer may arrive after the player has left, when ResetState has already dropped the
    // objects used below.
    if (!IsStateActive())
        return;
    if (!response.IsNetworkSuccess) {
        NAMED.Error("OnFinishedGetBlitzFromBackend: get blitz request has failed due to the network");
    } else if (!response.IsSuccess || !response.Data) {
        NAMED.Error("OnFinishedGetBlitzFromBackend: get blitz request has failed due to {}", response.Error);
    } else {
        // The response is stored before the campaign is asked about again, so the check sees the
        // new data.
        if (userDataManager)
            userDataManager->UserData().UpdatePlayerFromBlitzGet(*response.Data);
        if (blitzManager && blitzManager->IsCurrentCampaignActive()) {
            enterRoutine.Restart(EnterRoutine());
            return;
        }
    }
    // Shared end for a network failure, a refused or empty response, and a good response that
    // still leaves no active campaign.
    FailEntry();
}

// Lifts the loading screen before showing the error, then leaves, because the screen has nothing
// to show without a campaign.
void OperationBlitzState::FailEntry() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (errorMessageController)
        errorMessageController->ShowError(std::string(GET_CURRENT_FAILED));
    LeaveToSelection();
}

// Returns null for a save made in another campaign, so callers treat an old season's choices just
// like no save at all.
Shared<PlayerPrefsBlitzModeData> OperationBlitzState::GetSavedProgress() const {
    if (!gameplayProgressionManager || !currentCampaignData)
        return nullptr;
    Shared<PlayerPrefsBlitzModeData> saved =
        gameplayProgressionManager->GetPlayerPrefsModeProgression(GameplayModeEnum::Blitz)
            .As<PlayerPrefsBlitzModeData>();
    if (!saved || saved->CurrentCampaignId != currentCampaignData->Id)
        return nullptr;
    return saved;
}

// Picks the difficulty to open with. A save of this campaign decides first. Without one, the step
// above the highest cleared difficulty is offered if it exists and is unlocked, else the highest
// cleared one again, and a player who has cleared none gets the default.
DifficultyEnum OperationBlitzState::GetSelectedDifficulty(const PlayerPrefsBlitzModeData* saved) const {
    if (saved) {
        std::string difficulty = saved->CurrentDifficulty.value_or("");
        const std::string recent = saved->RecentlyUnlockDifficulty.value_or("");
        const int xp = userDataManager ? userDataManager->GetUserXP() : 0;
        // A recently unlocked difficulty replaces the saved one only if the player's XP has
        // changed since the save and its conditions pass. For example, with 100 XP saved and 120
        // now, the recent one is chosen if it is open; with 100 still, the saved difficulty stays.
        if (saved->PlayerXP != xp && !recent.empty() && gameDataManager)
            if (const Shared<BlitzDifficultyData> data = gameDataManager->TryGetBlitzDifficultyDataByDifficulty(recent))
                if (!IsDifficultyLocked(data->Id))
                    difficulty = recent;
        return DifficultyEnum::FromString(difficulty);
    }
    const DifficultyEnum highest = blitzManager ? blitzManager->GetPlayerHighestClearedDifficulty() : DifficultyEnum();
    if (highest) {
        const Shared<BlitzDifficultyData> next =
            gameDataManager ? gameDataManager->TryGetNextBlitzDifficultyDataByDifficulty(highest.Value()) : nullptr;
        if (next && !IsDifficultyLocked(next->Id))
            return DifficultyEnum::FromString(next->Difficulty);
        return highest;
    }
    return DEFAULT_SELECTED_DIFFICULTY;
}

// All conditions of the group have to pass. A missing group counts as locked and is logged, while
// a group without conditions counts as unlocked.
bool OperationBlitzState::IsDifficultyLocked(const std::string& difficultyId) const {
    const Shared<GameConditionGroupData> group =
        gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(difficultyId) : nullptr;
    if (!group) {
        NAMED.Error("IsDifficultyLocked: game data does not contain game condition group for {}.", difficultyId);
        return true;
    }
    for (const Shared<GameConditionData>& condition : group->Conditions.value_or(Rows<GameConditionData>{}))
        if (!GameConditionHelper::IsPassGameCondition(*condition))
            return true;
    return false;
}

// Guards the player's actions. When it returns false the season-ended popup has already been
// requested, so callers simply return. A campaign without an end date counts as running, and one
// whose end is exactly now counts as ended. The popup has no cancel button, and both confirming
// and closing it lead to LeaveToSelection.
bool OperationBlitzState::ValidateBlitzSeason() {
    if (!currentCampaignData || !currentCampaignData->EndDate || *currentCampaignData->EndDate > DateTime::UtcNow())
        return true;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->ShowConfirmPopup(PopupTypeEnum::Warning,
                                                 {.descriptionKey = std::string(Texts::SEASON_ENDED),
                                                  .titleKey = std::string(Texts::SEASON_ENDED_TITLE),
                                                  .confirmButtonKey = std::string(Texts::SEASON_ENDED_CONFIRM),
                                                  .isHideCancelButton = true});
    return false;
}

// Null covers three cases: no cache, no entry for the difficulty, and an entry without a value. A
// selection that was emptied by hand is different and gives a pointer to an empty list. The
// pointer leads into the cache, so fetch it again after the entry has been changed.
const std::vector<std::string>* OperationBlitzState::CachedIntensityModifierIds(DifficultyEnum difficulty) const {
    if (!cacheIntensityModifiersByDifficulty)
        return nullptr;
    const std::optional<std::vector<std::string>>* entry =
        cacheIntensityModifiersByDifficulty->TryGet(difficulty.Value());
    return entry && *entry ? &**entry : nullptr;
}

// Writes the selection of the current difficulty to the cache and to the mode handler together, so
// the two agree. No value means that nothing was chosen. The cache takes its copy first, because
// the move into the handler leaves ids unusable.
void OperationBlitzState::SetCachedIntensity(std::optional<std::vector<std::string>> ids) {
    if (!cacheIntensityModifiersByDifficulty)
        cacheIntensityModifiersByDifficulty.emplace();
    (*cacheIntensityModifiersByDifficulty)[cacheDifficulty.Value()] = ids;
    if (blitzModeHandler)
        blitzModeHandler->SetSelectedIntensityModifiers(std::move(ids));
}

void OperationBlitzState::OnDifficultySelectionButtonClicked(DifficultyEnum difficulty) {
    // The season is checked first, so even a press on the difficulty already chosen brings up the
    // popup once the season has ended.
    if (!ValidateBlitzSeason() || difficulty == cacheDifficulty)
        return;
    // Unsaved intensity changes of the difficulty being left are dropped.
    const Shared<PlayerPrefsBlitzModeData> saved = GetSavedProgress();
    // Stays without a value if the difficulty being left was never saved, which clears its cache
    // entry. For example, with [a] saved and [a, b] in the cache, leaving puts [a] back; with
    // nothing saved, the entry ends up with no selection.
    std::optional<std::vector<std::string>> savedIds;
    if (saved)
        if (const std::vector<std::string>* ids =
                saved->IntensityModifierIdsByDifficulty.TryGet(cacheDifficulty.Value()))
            savedIds = *ids;
    if (!cacheIntensityModifiersByDifficulty)
        cacheIntensityModifiersByDifficulty.emplace();
    (*cacheIntensityModifiersByDifficulty)[cacheDifficulty.Value()] = savedIds;
    // The flag describes the selection of the difficulty being left, so it must not carry over to
    // the next one.
    isSelectionTheOptionsList = false;
    // Changed only after the restore above, which uses the old value as its key.
    cacheDifficulty = difficulty;
    if (blitzModeHandler) {
        blitzModeHandler->SetSelectedDifficulty(cacheDifficulty);
        const std::vector<std::string>* ids = CachedIntensityModifierIds(cacheDifficulty);
        blitzModeHandler->SetSelectedIntensityModifiers(ids ? std::optional(*ids) : std::nullopt);
    }
    PopulateUI();
}

// Besides filling the view, this recomputes isSquadValid, isIntensityLocked and
// campaignIntensityModifiers, which the button handlers read later. It therefore has to run again
// whenever the difficulty or the squads may have changed.
void OperationBlitzState::PopulateUI() {
    if (!blitzMainVisualizer || !currentCampaignData)
        return;
    BlitzInfoModel info;
    for (int i : {FIRST_SQUAD_INDEX, SECOND_SQUAD_INDEX})
        info.SquadInfos[i] = squadManager ? squadManager->TryGetSquadInfo(SquadTypeEnum::Blitz, i) : nullptr;
    // Both squads have to be valid, as each one fights a room of its own.
    isSquadValid = IsValidSquad(info.SquadInfos[0]) && IsValidSquad(info.SquadInfos[1]);
    info.RecommendedLevel = GetRecommendedLevel();
    info.RecommendedElements = {GetRecommendElements(0), GetRecommendElements(1)};
    // Has to come before isIntensityLocked is copied into the model below, or the view would show
    // the previous difficulty's lock.
    GetCurrentIntensityInfo();
    info.CampaignData = currentCampaignData;
    info.SelectedDifficulty = cacheDifficulty;
    info.Rank = currentRank;
    const Shared<BlitzModel> blitz = blitzManager ? blitzManager->GetPlayerBlitzModel() : nullptr;
    info.DailyScore = blitz ? blitz->HighestDailyScore : 0;
    info.TotalScore = currentTotalScore;
    info.IsIntensityLevelLocked = isIntensityLocked;
    if (const std::vector<std::string>* ids = CachedIntensityModifierIds(cacheDifficulty))
        info.SelectedIntensityModifiers = *ids;
    info.IsSquadValid = isSquadValid;
    // The model lives on this stack frame, so the pointer is good only for the length of the call.
    blitzMainVisualizer->PopulateMainPanel(&info);
    countdownRoutine.Restart(CountdownRoutine());
}

// Updates the score panel alone, leaving the difficulty and intensity on show as they are. The
// day's best score is read anew from the blitz record, while the rank and total come from the
// values held here.
void OperationBlitzState::RefreshScoreInfoPanel() {
    const Shared<BlitzModel> blitz = blitzManager ? blitzManager->GetPlayerBlitzModel() : nullptr;
    if (blitzMainVisualizer && currentCampaignData)
        blitzMainVisualizer->UpdateScoreInfoPanel(currentCampaignData->Id, currentRank,
                                                  blitz ? blitz->HighestDailyScore : 0, currentTotalScore);
}

int OperationBlitzState::GetRecommendedLevel() const {
    const Shared<BlitzDifficultyData> data =
        gameDataManager ? gameDataManager->TryGetBlitzDifficultyDataByDifficulty(cacheDifficulty.Value()) : nullptr;
    if (!data) {
        LOG.Error("unable to get blitz difficulty data for {}", cacheDifficulty.Value());
        return 0;
    }
    return data->EnemyLevel;
}

// Gathers the elements that the enemies of one room are weak to, going from room to substages,
// waves and pairings. Missing rows are logged and skipped, so a gap in the data shortens the list
// instead of emptying it. Without the room itself the list is empty.
std::vector<ElementTypeEnum> OperationBlitzState::GetRecommendElements(int roomIndex) const {
    std::vector<ElementTypeEnum> elements;
    if (!gameDataManager || !currentCampaignData)
        return elements;
    Shared<BlitzStageData> room;
    // Rooms are numbered from 1 and squads from 0, so index 1 looks for RoomOrder 2. The first
    // matching stage is kept.
    for (const Shared<BlitzStageData>& stage :
         gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(currentCampaignData->Id, cacheDifficulty))
        if (!room && stage->RoomOrder == roomIndex + 1)
            room = stage;
    if (!room) {
        LOG.Error("unable to find stage data for blitz campaign Id {} and difficulty {}.", currentCampaignData->Id,
                  cacheDifficulty.Value());
        return elements;
    }
    for (const std::string& substageId : room->GetAllSubstages()) {
        const Shared<SubstageData> substage = gameDataManager->TryGetSubstageData(GameModeEnum::Blitz, substageId);
        if (!substage) {
            LOG.Error("unable to find sub stage data for {}.", substageId);
            continue;
        }
        for (const std::string& waveId : substage->EnemyWaveIDs) {
            if (waveId.empty())
                continue;
            const Shared<EnemyWaveData> wave = gameDataManager->TryGetEnemyWaveData(GameModeEnum::Blitz, waveId);
            if (!wave) {
                LOG.Error("unable to find enemy wave data for {}.", waveId);
                continue;
            }
            for (const std::string& pairingId : wave->Weaknesses) {
                const Shared<ElementPairingInfo> pairing = gameDataManager->TryGetElementPairingInfo(pairingId);
                if (!pairing) {
                    LOG.Error("unable to find element pairing data for {}.", pairingId);
                    continue;
                }
                // Keeps the order of first appearance without duplicates: pairings {A, B} and {B,
                // C} give A, B, C.
                for (ElementTypeEnum element : pairing->Elements)
                    if (std::ranges::find(elements, element) == elements.end())
                        elements.push_back(element);
            }
        }
    }
    return elements;
}

// Fills members rather than returning a value. If the difficulty has no data, the modifiers and
// the lock keep what they held before.
void OperationBlitzState::GetCurrentIntensityInfo() {
    const Shared<BlitzDifficultyData> data =
        gameDataManager ? gameDataManager->TryGetBlitzDifficultyDataByDifficulty(cacheDifficulty.Value()) : nullptr;
    if (!data) {
        LOG.Error("unable to get current difficulty data");
        return;
    }
    campaignIntensityModifiers = data->IntensityModifierIds;
    // Unlocked is the starting point, and it stands if there is no unlock condition or if the
    // condition cannot be found. IsDifficultyLocked takes the opposite side for a missing group.
    isIntensityLocked = false;
    if (data->IntensityUnlockConditionId.empty())
        return;
    const Shared<GameConditionData> condition =
        gameDataManager->TryGetGameConditionByID(data->IntensityUnlockConditionId);
    if (!condition) {
        LOG.Error("unable to get intensity unlock condition data with id {}", data->IntensityUnlockConditionId);
        return;
    }
    const Owned<GameTestingController>* testing =
        gameController ? &gameController->GetGameTestingController() : nullptr;
    // Two levels can be missing: the game controller, which leaves the pointer null, and the
    // testing controller it owns. A forced unlock lifts the lock whatever the condition says.
    const bool isForceUnlock = testing && *testing && (*testing)->IsForceUnlockGameplay();
    isIntensityLocked = !isForceUnlock && !GameConditionHelper::IsPassGameCondition(*condition);
}

// One button with three outcomes: a toast while intensity is locked, closing the panel if it is
// open, and opening it otherwise. OnEnterButtonClicked and the event module also come through
// here.
void OperationBlitzState::OnIntensityLevelButtonClicked() {
    if (!ValidateBlitzSeason() || !blitzMainVisualizer)
        return;
    if (isIntensityLocked) {
        const Shared<BlitzDifficultyData> data =
            gameDataManager ? gameDataManager->TryGetBlitzDifficultyDataByDifficulty(cacheDifficulty.Value()) : nullptr;
        if (!data) {
            LOG.Error("unable to get blitz difficulty data for {}", cacheDifficulty.Value());
            return;
        }
        // The difficulty's localized name is passed along to be filled into the message.
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(Texts::INTENSITY_LOCKED,
                                                   {LocalizationHelper::GetLocalizedString(data->LocalizationName)});
        return;
    }
    if (isSelectingIntensity) {
        blitzMainVisualizer->ShowMainPanel();
        blitzMainVisualizer->HideIntensityPanel();
        isSelectingIntensity = false;
        return;
    }
    // The second pointer is null if nothing was chosen for this difficulty, so the panel has to
    // cope with that.
    blitzMainVisualizer->PopulateIntensityLevelPanel(&campaignIntensityModifiers,
                                                     CachedIntensityModifierIds(cacheDifficulty), isSquadValid);
    isSelectingIntensity = true;
}

// Switches one modifier on or off by its place in the campaign's list. With options [a, b, c] and
// [c] chosen, pressing index 0 gives [a, c], and pressing it again gives [c].
void OperationBlitzState::OnIntensityOptionToggleButtonClicked(int index) {
    if (!ValidateBlitzSeason())
        return;
    if (index < 0 || index >= Count(campaignIntensityModifiers)) {
        LOG.Error("unable to update intensity modifiers,there's no modifier available at index {}.", index);
        return;
    }
    const std::string& id = campaignIntensityModifiers[index];
    const std::vector<std::string>* current = CachedIntensityModifierIds(cacheDifficulty);
    std::vector<std::string> selection;
    if (current && std::ranges::find(*current, id) != current->end()) {
        for (const std::string& kept : *current)
            if (kept != id)
                selection.push_back(kept);
    } else {
        // Adding rebuilds the selection from the campaign's list, so it follows that list's order
        // and not the order of the presses. Ids that the campaign does not offer drop out on the
        // way.
        for (const std::string& option : campaignIntensityModifiers)
            if (option == id || (current && std::ranges::find(*current, option) != current->end()))
                selection.push_back(option);
    }
    // The selection is now made by hand, so the next press on select-all fills it instead of
    // clearing it.
    isSelectionTheOptionsList = false;
    SetCachedIntensity(std::move(selection));
    // The ids are looked up again because SetCachedIntensity has replaced the entry that current
    // pointed to.
    if (blitzMainVisualizer)
        blitzMainVisualizer->PopulateIntensityLevelPanel(&campaignIntensityModifiers,
                                                         CachedIntensityModifierIds(cacheDifficulty), isSquadValid);
}

// A second press clears only what a first press stored: a selection made option by option that happens to hold every
// option is replaced by the options list, which looks the same.
void OperationBlitzState::OnSelectAllIntensityToggleButtonClicked() {
    if (!ValidateBlitzSeason())
        return;
    if (isSelectionTheOptionsList) {
        isSelectionTheOptionsList = false;
        // Leaves no value at all, unlike switching the options off one by one, which ends in an
        // empty list.
        SetCachedIntensity(std::nullopt);
    } else {
        isSelectionTheOptionsList = true;
        SetCachedIntensity(campaignIntensityModifiers);
    }
    if (blitzMainVisualizer)
        blitzMainVisualizer->PopulateIntensityLevelPanel(&campaignIntensityModifiers,
                                                         CachedIntensityModifierIds(cacheDifficulty), isSquadValid);
}

void OperationBlitzState::OnEnemyInfoButtonClicked() {
    if (!ValidateBlitzSeason() || !blitzEnemyInfoVisualizer || !gameDataManager || !currentCampaignData)
        return;
    // Collects the stages of all rooms of the chosen difficulty, so the popup covers both squads'
    // fights.
    std::vector<std::string> stageIds;
    for (const Shared<BlitzStageData>& stage :
         gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(currentCampaignData->Id, cacheDifficulty))
        stageIds.push_back(stage->ID);
    blitzEnemyInfoVisualizer->ShowPopup(stageIds);
}

void OperationBlitzState::OnModuleSquadButtonClicked(const std::any& parameter) {
    // The pointer form of any_cast gives null for a parameter of another type, where the reference
    // form would throw.
    const int* index = std::any_cast<int>(&parameter);
    if (!index) {
        LOG.Error("module event param is invalid.");
        return;
    }
    OnSquadSettingButtonClicked(*index);
}

void OperationBlitzState::OnSquadSettingButtonClicked(int index) {
    if (!ValidateBlitzSeason())
        return;
    const Ref<SquadMenuHandler> squadMenu = squadMenuHandler ? squadMenuHandler : GetSquadMenuHandler();
    if (!squadMenu)
        return;
    // Subscribed before the menu is shown, so its hide event cannot be missed. That event is what
    // enables the panel again after it is disabled below.
    SubscribeEventSquadMenu();
    if (blitzMainVisualizer)
        blitzMainVisualizer->DisablePanel();
    SquadMenuHandler::SquadMenuHandlerParams params(SquadTypeEnum::Blitz, GameModeEnum::Blitz, GetRecommendedLevel(),
                                                    GetRecommendElements(index), {}, std::nullopt, nullptr,
                                                    std::nullopt, index, false);
    // Each squad fights its own room, so switching squads on that screen switches the recommendation with it.
    params.RecommendElementsBySquadIndex = {GetRecommendElements(FIRST_SQUAD_INDEX),
                                            GetRecommendElements(SECOND_SQUAD_INDEX)};
    squadMenu->Show(params);
    PlaySquadSetupMusic();
}

// The squad screen's music is loaded under a key of this screen's own, which leaving the screen lets go.
void OperationBlitzState::PlaySquadSetupMusic() {
    if (!gameDataSoundManager)
        return;
    const std::string soundId(SoundConfigKeys::BGM::MainMenu::Operation::SQUAD_SETUP_BGM_SOUND_ID);
    // The sound may finish loading some time later, so the callback carries its own copy of the id
    // and checks the manager again.
    const Callback<> play = Bind(this, [this, soundId] {
        if (gameDataSoundManager)
            gameDataSoundManager->StartPlayBGM(soundId, true, false, true, false);
    });
    // A sound already held under this screen's key is played at once; otherwise playing waits for
    // the load to finish.
    if (gameDataSoundManager->HasSoundWithMemorizedKey(std::string(SQUAD_MUSIC_KEY)))
        play();
    else
        gameDataSoundManager->LoadSoundId(soundId, play, std::string(SQUAD_MUSIC_KEY));
}

// Being subscribed also serves as the sign that the squad menu is open: the back and main menu
// handlers do nothing while it holds. The first check keeps a second press from adding the hide
// handler twice.
void OperationBlitzState::SubscribeEventSquadMenu() {
    if (IsSubscribedSquadMenu())
        return;
    // The base goes first, because the handler to listen to is read from SubscribedSquadMenu after
    // it.
    BaseOperationMenuState::SubscribeEventSquadMenu();
    if (const Ref<SquadMenuHandler>& squad = SubscribedSquadMenu())
        squad->EventHideSquadMenu.Add(this, &OperationBlitzState::OnHideSquadMenu);
}

void OperationBlitzState::UnsubscribeEventSquadMenu() {
    // The reverse of subscribing: this class's handler is removed while the base still knows which
    // menu it belongs to.
    if (const Ref<SquadMenuHandler>& squad = SubscribedSquadMenu(); squad && IsSubscribedSquadMenu())
        squad->EventHideSquadMenu.Remove(this);
    BaseOperationMenuState::UnsubscribeEventSquadMenu();
}

void OperationBlitzState::OnHideSquadMenu(bool isGoToMainMenu) {
    StartPlayOperationStateBGM(*this, true, false);
    // Has to come before the main menu branch, since OnMainMenuButtonClicked returns at once while
    // the squad menu is subscribed.
    UnsubscribeEventSquadMenu();
    if (isGoToMainMenu) {
        OnMainMenuButtonClicked();
        return;
    }
    SendAnalyticGenericScreenVisit();
    // If the season ended meanwhile, the panel stays disabled, as the popup leads away from this
    // screen.
    if (!ValidateBlitzSeason())
        return;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (blitzMainVisualizer)
        blitzMainVisualizer->EnablePanel();
    // The squads may have been changed in the menu, so their validity is worked out anew. The
    // intensity panel also shows it and is therefore filled afterwards, if it was open.
    PopulateUI();
    if (isSelectingIntensity && blitzMainVisualizer)
        blitzMainVisualizer->PopulateIntensityLevelPanel(&campaignIntensityModifiers,
                                                         CachedIntensityModifierIds(cacheDifficulty), isSquadValid);
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
}

// Takes one or two presses. With intensity unlocked, the first press only opens the intensity
// panel, and a second one with the panel open starts the stage. With intensity locked, the first
// press starts it.
void OperationBlitzState::OnEnterButtonClicked() {
    if (!ValidateBlitzSeason())
        return;
    if (!isSquadValid) {
        // The toast names one squad, counted from 1: "1" if the first is invalid, even when both
        // are, and "2" if only the second is.
        const bool isFirstValid = IsValidSquad(
            squadManager ? squadManager->TryGetSquadInfo(SquadTypeEnum::Blitz, FIRST_SQUAD_INDEX) : nullptr);
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(Texts::INVALID_SQUAD, {isFirstValid ? "2" : "1"});
        return;
    }
    if (!isIntensityLocked && !isSelectingIntensity) {
        OnIntensityLevelButtonClicked();
        return;
    }
    isSelectingIntensity = false;
    // Saved before the stage is set up, so the choice is kept even if one of the next steps gives
    // up.
    SavePlayerPrefsProgression();
    if (!blitzModeHandler)
        return;
    const std::optional<std::string> firstRoom = blitzModeHandler->TrySetupCampaignInfo();
    if (!firstRoom || !blitzModeHandler->TrySetupSelectStageInfo(*firstRoom))
        return;
    // The run begins with the first room, so it starts with the first squad; the second was
    // checked through isSquadValid.
    const Shared<SquadInfo> squad =
        squadManager ? squadManager->TryGetSquadInfo(SquadTypeEnum::Blitz, FIRST_SQUAD_INDEX) : nullptr;
    if (!squad)
        return;
    // The outcome arrives through OnBlitzStartCallback, which also takes down the progress screen
    // raised below.
    blitzModeHandler->StartSelectedStage(squad);
    if (loadingVisualizer) {
        loadingVisualizer->EnableLoadingProgressScreen(false, true);
        loadingVisualizer->UpdateLoadingProgress(0, false);
    }
}

// Writes the choices that GetSavedProgress reads back. It changes the stored object if there is
// one, even from another campaign, and SetData then stamps it with the current campaign's id.
void OperationBlitzState::SavePlayerPrefsProgression() {
    if (!gameplayProgressionManager || !currentCampaignData)
        return;
    Shared<PlayerPrefsBlitzModeData> progress =
        gameplayProgressionManager->GetPlayerPrefsModeProgression(GameplayModeEnum::Blitz)
            .As<PlayerPrefsBlitzModeData>();
    if (!progress)
        progress = MakeShared<PlayerPrefsBlitzModeData>();
    // An unlock recorded earlier is carried over unchanged; only without one does the current
    // difficulty take its place.
    std::string recent = progress->RecentlyUnlockDifficulty.value_or("");
    if (recent.empty())
        recent = cacheDifficulty.Value();
    // The saved table cannot tell "nothing chosen" from an empty list, so both are stored as an
    // empty list.
    PlayerPrefsBlitzModeData::ModifierIdTable table;
    if (cacheIntensityModifiersByDifficulty)
        for (const auto& [difficulty, ids] : *cacheIntensityModifiersByDifficulty)
            table[difficulty] = ids.value_or(std::vector<std::string>{});
    // The XP stored here is what GetSelectedDifficulty later compares with, to see whether the
    // player has progressed since.
    progress->SetData(currentCampaignData->Id, cacheDifficulty.Value(), std::move(table), recent,
                      userDataManager ? userDataManager->GetUserXP() : 0);
    gameplayProgressionManager->SavePlayerPrefsModeProgression(GameplayModeEnum::Blitz, progress);
}

// Ends the start that OnEnterButtonClicked began. The callback can come after the screen was left,
// hence the first check.
void OperationBlitzState::OnBlitzStartCallback(bool isSuccess) {
    if (!HasInitialized() || !IsStateActive())
        return;
    // Comes before the success test, because a failed start must also give the screen back to the
    // player.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingProgressScreen(true);
    if (!ValidateBlitzSeason() || !isSuccess)
        return;
    if (const Shared<SquadInfo> squad =
            squadManager ? squadManager->TryGetSquadInfo(SquadTypeEnum::Blitz, FIRST_SQUAD_INDEX) : nullptr)
        SendAnalyticDeploy(*squad);
    Logger().Info("Blitz Start Callback");
    if (gameController)
        gameController->InvokeTransitionToGameplaying();
}

void OperationBlitzState::SendAnalyticDeploy(const SquadInfo& squad) {
    const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>();
    if (!analytics || !gameDataManager || !currentCampaignData)
        return;
    std::string stageId;
    // The deployment is reported under the stage of the first room, RoomOrder 1, where the run
    // begins.
    for (const Shared<BlitzStageData>& stage :
         gameDataManager->GetBlitzStageDataListByCampaignIdAndDifficulty(currentCampaignData->Id, cacheDifficulty))
        if (stageId.empty() && stage->RoomOrder == 1)
            stageId = stage->ID;
    // Squad indexes start at 0 here and are reported from 1, so index 0 goes out as 1.
    analytics->SendOperationsGameplayDeploy(squad.AverageLevel, stageId, squad.BonusElement, squad.SquadIndex + 1);
    // Empty ids stand for unfilled places in the squad and are not reported.
    for (const std::string& id : squad.Characters)
        if (!id.empty())
            analytics->SendOperationsGameplayDeployCharacter(stageId, id, squad.CharacterCount());
}

// Keeps the countdown texts of the main page and the leaderboard current until the season ends. It
// then just stops; the popup about the ended season waits for the player's next action, through
// ValidateBlitzSeason. PopulateUI restarts it on each fill.
Routine OperationBlitzState::CountdownRoutine() {
    if (!currentCampaignData || !currentCampaignData->EndDate || !timeManager)
        co_return;
    // Copied, so the loop does not depend on the campaign record staying in place between waits.
    const DateTime endDate = *currentCampaignData->EndDate;
    while (true) {
        const TimeSpan left = timeManager->GetTimeLeftBeforeDate(endDate);
        if (left <= TimeSpan())
            co_return;
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        // Measured again, since the time in left was taken before the wait and would lag behind by
        // its length.
        const DateTimeHelper::CountdownText countdown =
            DateTimeHelper::GetGenericDateTimeKey(timeManager->GetTimeLeftBeforeDate(endDate));
        if (blitzMainVisualizer)
            blitzMainVisualizer->PopulateEndCountdownText(countdown);
        if (leaderboardVisualizer)
            leaderboardVisualizer->PopulateSeasonEndDateText(countdown);
    }
}

// Steps back one layer per press: an open intensity panel closes first, then saved navigation is
// followed, and only without it does the player return to the selection.
void OperationBlitzState::OnBackButtonClicked() {
    if (IsSubscribedSquadMenu())
        return;
    if (isSelectingIntensity && blitzMainVisualizer) {
        blitzMainVisualizer->ShowMainPanel();
        blitzMainVisualizer->HideIntensityPanel();
        isSelectingIntensity = false;
        return;
    }
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    LeaveToSelection();
}

void OperationBlitzState::OnMainMenuButtonClicked() {
    if (IsSubscribedSquadMenu())
        return;
    SetSelectedGameplayMode(GameplayModeEnum::None);
    GoToMainMenu();
}

// The shared way out for the back button, a failed entry and the season-ended popup. The selected
// mode is cleared before the change of state, so blitz does not stay selected behind it.
void OperationBlitzState::LeaveToSelection() {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    GoToAssaultSelectionState();
}

// Packs the difficulty and modifiers so that a later return can restore them through
// ApplySaveNavigationData. Having chosen nothing is written as an empty list.
std::optional<SaveNavigationDataModel> OperationBlitzState::GetNavigationBackData(const std::string& targetStateName) {
    const std::vector<std::string>* ids = CachedIntensityModifierIds(cacheDifficulty);
    return NavigationPathHelper::GetModelForBlitz(targetStateName, Name(), cacheDifficulty,
                                                  ids ? *ids : std::vector<std::string>{});
}

void OperationBlitzState::ApplySaveNavigationData(const AdditionalDataContainer& additionalData) {
    BaseOperationMenuState::ApplySaveNavigationData(additionalData);
    // The difficulty is read before the modifiers, because they are stored under it. Both must be
    // in place before EnterRoutine runs, which keeps the values it finds.
    if (const auto difficulty = additionalData.TryGetAdditionalDataValue<DifficultyEnum>("difficulty"))
        cacheDifficulty = *difficulty;
    if (const auto ids = additionalData.TryGetAdditionalDataValue<std::vector<std::string>>("intensityModifierIds")) {
        if (!cacheIntensityModifiersByDifficulty)
            cacheIntensityModifiersByDifficulty.emplace();
        (*cacheIntensityModifiersByDifficulty)[cacheDifficulty.Value()] = *ids;
    }
}

// The flag makes a second call harmless. Most connections are collected in subscriptions, so that
// one Clear can drop them together, while the header bar, the squad menu and the event module need
// removal of their own.
void OperationBlitzState::SubscribeEvents() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    SubscribeEventHeaderBar();
    if (blitzModeHandler)
        subscriptions.Add(blitzModeHandler->EventStartStageCallback, this, &OperationBlitzState::OnBlitzStartCallback);
    // Dereferenced without a check, so the main visualizer has to exist before this method is
    // called.
    BlitzMainVisualizer& view = *blitzMainVisualizer;
    subscriptions.Add(view.EventDifficultySelectionButtonClicked, this,
                      &OperationBlitzState::OnDifficultySelectionButtonClicked);
    subscriptions.Add(view.EventEnemyInfoButtonClicked, this, &OperationBlitzState::OnEnemyInfoButtonClicked);
    subscriptions.Add(view.EventSquadSettingButtonClicked, this, &OperationBlitzState::OnSquadSettingButtonClicked);
    subscriptions.Add(view.EventIntensityLevelButtonClicked, this, &OperationBlitzState::OnIntensityLevelButtonClicked);
    subscriptions.Add(view.EventEnterButtonClicked, this, &OperationBlitzState::OnEnterButtonClicked);
    subscriptions.Add(view.EventIntensityOptionToggleButtonClicked, this,
                      &OperationBlitzState::OnIntensityOptionToggleButtonClicked);
    subscriptions.Add(view.EventSelectAllIntensityToggleButtonClicked, this,
                      &OperationBlitzState::OnSelectAllIntensityToggleButtonClicked);
    // Ranking and rewards share one popup; the flag tells which of the two buttons opened it.
    subscriptions.Add(view.EventLeaderBoardButtonClicked, this, [this] { ShowLeaderboardPopup(true); });
    subscriptions.Add(view.EventRewardButtonClicked, this, [this] { ShowLeaderboardPopup(false); });
    subscriptions.Add(view.EventBackButtonClicked, this, [this] { OnBackButtonClicked(); });
    subscriptions.Add(view.EventMainMenuButtonClicked, this, [this] { OnMainMenuButtonClicked(); });
    if (confirmPopupVisualizer) {
        // Any answer to this popup leaves the screen, which suits the season-ended message.
        // Another question asked through the same visualizer would also end in leaving.
        subscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this, [this] { LeaveToSelection(); });
        subscriptions.Add(confirmPopupVisualizer->EventCloseButtonClicked, this, [this] { LeaveToSelection(); });
    }
    if (leaderboardManager) {
        subscriptions.Add(leaderboardManager->EventGetRankBossRaidLeaderboardCallback, this,
                          &OperationBlitzState::OnGetRankBossRaidLeaderboardCallback);
        subscriptions.Add(leaderboardManager->EventListDefaultBossRaidLeaderboardCallback, this,
                          &OperationBlitzState::OnListDefaultBossRaidLeaderboardCallback);
        subscriptions.Add(leaderboardManager->EventFetchBossRaidLeaderboardCallback, this,
                          &OperationBlitzState::OnFetchBossRaidLeaderboardCallback);
    }
    if (blitzManager) {
        subscriptions.Add(blitzManager->EventBlitzGetLeaderboardRecordCallback, this,
                          &OperationBlitzState::OnBlitzGetLeaderboardRecordCallback);
        subscriptions.Add(blitzManager->EventClaimRewardSuccess, this, &OperationBlitzState::OnClaimRewardSuccess);
        subscriptions.Add(blitzManager->EventClaimRewardFailed, this, &OperationBlitzState::OnClaimRewardFailed);
    }
    if (blitzPreviousSeasonRankVisualizer) {
        subscriptions.Add(blitzPreviousSeasonRankVisualizer->EventClaimButtonClicked, this,
                          &OperationBlitzState::OnClaimPreviousSeasonButtonClicked);
        subscriptions.Add(blitzPreviousSeasonRankVisualizer->EventDoneButtonClicked, this,
                          &OperationBlitzState::OnClosePreviousSeasonButtonClicked);
    }
    // At the daily reset the lobby reads the player again, and with it the blitz record whose best score of the day the
    // new day has cleared: the score panel shows the new day's figures, as the screen opened anew would.
    if (const Ref<OperationMenuState> operations = ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState())
            subscriptions.Add(lobby->EventGetPlayerProcessCompleted, this, &OperationBlitzState::RefreshScoreInfoPanel);
    SubscribeLeaderboardEvents();
    // These listeners are registered by key and are not part of subscriptions, so a key added here
    // also has to be added to the loop in UnsubscribeEvents.
    if (blitzEventServiceModule) {
        blitzEventServiceModule->AddListener(Keys::SQUAD_BUTTON_CLICKED, this,
                                             &OperationBlitzState::OnModuleSquadButtonClicked);
        blitzEventServiceModule->AddListener(Keys::INTENSITY_BUTTON_CLICKED, this,
                                             [this](const std::any&) { OnIntensityLevelButtonClicked(); });
    }
}

// Does nothing if no subscription was made, so ResetState can call it at any time.
void OperationBlitzState::UnsubscribeEvents() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    subscriptions.Clear();
    UnSubscribeEventHeaderBar();
    UnsubscribeEventSquadMenu();
    if (blitzEventServiceModule)
        for (std::string_view key : {Keys::SQUAD_BUTTON_CLICKED, Keys::INTENSITY_BUTTON_CLICKED})
            blitzEventServiceModule->RemoveListener(key, this);
}

// Runs on exit and on disposal, possibly both in turn, so it has to cope with objects that are
// already gone; hence the null checks.
void OperationBlitzState::ResetState() {
    // First of all, while the visualizers and managers that raise the events still exist, so no
    // handler can run on a half-cleared state.
    UnsubscribeEvents();
    if (gameDataSoundManager && gameDataSoundManager->HasSoundWithMemorizedKey(std::string(SQUAD_MUSIC_KEY)))
        gameDataSoundManager->TryUnloadSoundWithMemorizedKey(std::string(SQUAD_MUSIC_KEY));
    // The routines stop before the visualizers are destroyed: EnterRoutine uses the main one
    // unchecked after its wait.
    enterRoutine.Stop();
    fetchLeaderboardRoutine.Stop();
    countdownRoutine.Stop();
    // Withdraws a request still under way, so its answer does not restart the entry that has just
    // been stopped.
    blitzGetCurrentBackendRequest.Cancel();
    if (blitzMainVisualizer) {
        blitzMainVisualizer->Depopulate();
        blitzMainVisualizer->Dispose();
    }
    blitzMainVisualizer = nullptr;
    if (blitzPreviousSeasonRankVisualizer)
        blitzPreviousSeasonRankVisualizer->Dispose();
    blitzPreviousSeasonRankVisualizer = nullptr;
    if (blitzEnemyInfoVisualizer)
        blitzEnemyInfoVisualizer->Dispose();
    blitzEnemyInfoVisualizer = nullptr;
    if (leaderboardVisualizer)
        leaderboardVisualizer->Dispose();
    leaderboardVisualizer = nullptr;
    if (squadInfoVisualizer)
        squadInfoVisualizer->Dispose();
    squadInfoVisualizer = nullptr;
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    // The pointers from here to the event module are not owned, so they are only forgotten.
    blitzModeHandler = nullptr;
    blitzManager = nullptr;
    leaderboardManager = nullptr;
    squadManager = nullptr;
    timeManager = nullptr;
    blitzEventServiceModule = nullptr;
    currentCampaignData = nullptr;
    currentLeaderboardItemModels.clear();
    currentScoreNodeInfo.reset();
    currentTotalScore = 0;
    currentRank = 0;
    isMainPanelShown = false;
    // Emptied so that the next entry chooses again; a value left here would be taken for one
    // restored by navigation.
    cacheDifficulty = DifficultyEnum();
    cacheIntensityModifiersByDifficulty.reset();
    campaignIntensityModifiers.clear();
    isSelectionTheOptionsList = false;
    isSelectingIntensity = false;
    isRequestGetPlayerRank = false;
    isRequestGetLeaderboard = false;
    isClaimingAccumulateReward = false;
}

void OperationBlitzState::OnExitState() {
    // The menu is closed before ResetState, which unsubscribes and so loses the link by which it
    // is found here.
    if (const Ref<SquadMenuHandler>& squad = SubscribedSquadMenu(); squad && IsSubscribedSquadMenu())
        squad->Hide();
    ResetState();
    BaseOperationMenuState::OnExitState();
}

void OperationBlitzState::Dispose() {
    // Repeats the cleanup for a state disposed of without an exit; after an exit it finds little
    // left to do.
    ResetState();
    BaseOperationMenuState::Dispose();
}

REGISTER_OPERATION_MENU_STATE(OperationBlitzState);

} // namespace pellinor
