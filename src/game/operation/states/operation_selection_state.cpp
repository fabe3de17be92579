/*
 * Runs the hub of the operations menu: it fills the mode cards, answers presses on them and passes
 * navigations on to a mode. Entry subscribes to the page and the managers, then starts a main
 * routine that requests the blitz rank, waits for the answer, fills the panels from info models
 * and, after the show animation, starts the blitz countdown. A second routine feeds the gyroscope
 * to the page. A press shows a toast or changes the state, noting the board page to return to.
 * That page and the blitz score outlive an exit; routines and subscriptions end with it.
 */
#include "game/operation/states/operation_selection_state.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/app/game_controller.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/holding_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/config_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/social/leaderboard_manager.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::Operation;

constexpr std::string_view OFF_SEASON_MESSAGE = LocalizationKeys::MainMenu::Operation::Blitz::OFF_SEASON_MESSAGE;
constexpr std::string_view LOCK_FEATURE_MESSAGE = LocalizationKeys::MainMenu::Operation::LOCK_FEATURE;

/// The board's pages: the assault modes on the first, the two stories on the second.
constexpr int ASSAULT_PAGE_INDEX = 0;
constexpr int STORY_PAGE_INDEX = 1;

// The board page that holds the mode's card. Whatever is not one of the two stories counts as the
// first page, so a new mode on the second page has to be named here.
int PageOf(OperationMenuStateTypeEnum mode) {
    return mode == OperationMenuStateTypeEnum::MainStory || mode == OperationMenuStateTypeEnum::SideStory
               ? STORY_PAGE_INDEX
               : ASSAULT_PAGE_INDEX;
}

// Route names and the modes they lead to, looked up by exact spelling. The hub's own name is not
// among them: a navigation to the hub has nowhere further to go.
const Map<std::string, OperationMenuStateTypeEnum>& NavigationRoutes() {
    static const Map<std::string, OperationMenuStateTypeEnum> ROUTES = {
        {"OperationExpeditionState", OperationMenuStateTypeEnum::Expedition},
        {"OperationTacticalDrillState", OperationMenuStateTypeEnum::TacticalDrill},
        {"OperationGauntletState", OperationMenuStateTypeEnum::Gauntlet},
        {"OperationAnimaHarvestState", OperationMenuStateTypeEnum::AnimaHarvest},
        {"MainStoryState", OperationMenuStateTypeEnum::MainStory},
        {"SideStoryState", OperationMenuStateTypeEnum::SideStory},
        {"OperationBlitzState", OperationMenuStateTypeEnum::Blitz},
        {"OperationArenaState", OperationMenuStateTypeEnum::Arena},
        {"OperationTowerState", OperationMenuStateTypeEnum::Tower},
    };
    return ROUTES;
}

constexpr Logger LOG("{0}| {1}: ", "OperationSelectionState");

} // namespace

OperationSelectionState::OperationSelectionState(const OperationMenuStateParam& param)
    : BaseOperationMenuState(param) {}

OperationSelectionState::~OperationSelectionState() = default;

// A mode whose menu is not in the game has no state, and so no way in: its card leads nowhere.
void OperationSelectionState::Initialize() {
    BaseOperationMenuState::Initialize();
    // Relies on all sub-states having been added already, which the controller's constructor does
    // before it initialises the first one.
    for (const OperationMenuStateTypeEnum destination :
         {OperationMenuStateTypeEnum::Expedition, OperationMenuStateTypeEnum::TacticalDrill,
          OperationMenuStateTypeEnum::Gauntlet, OperationMenuStateTypeEnum::AnimaHarvest,
          OperationMenuStateTypeEnum::Blitz, OperationMenuStateTypeEnum::Events, OperationMenuStateTypeEnum::MainStory,
          OperationMenuStateTypeEnum::SideStory, OperationMenuStateTypeEnum::Arena, OperationMenuStateTypeEnum::Tower})
        if (Controller().HasState(destination))
            AddTransitionTo(destination);
}

void OperationSelectionState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    gameTestingController = gameController ? gameController->GetGameTestingController().Get() : nullptr;
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    // Fetched before Subscribe, which adds the module's listeners only if the pointer is set.
    operationEventModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(Keys::MODULE) : nullptr;
    // Comes before the main routine, which sends the rank request. With no listener in place, an
    // early answer would be lost, isRequestGetPlayerRank would stay true and the cards would never
    // be filled.
    Subscribe();
    mainRoutine.Restart(MainRoutine());
    tiltRoutine.Restart(TiltRoutine());
}

// Passes on the x and y turning rates once per frame. The loop has no end of its own and runs
// until StopTiltRoutine stops it.
Routine OperationSelectionState::TiltRoutine() {
    while (true) {
        const Vector3 rate = Service<Input>().GyroscopeRate();
        if (operationMenuVisualizer)
            operationMenuVisualizer->AddTiltGyro(rate.x, rate.y);
        co_await NextFrame();
    }
}

void OperationSelectionState::StopTiltRoutine() {
    // Stopped before the reset, so that no further reading can tilt the page again afterwards.
    tiltRoutine.Stop();
    if (operationMenuVisualizer)
        operationMenuVisualizer->ResetTiltRotation();
}

void OperationSelectionState::OnExitState() {
    StopTiltRoutine();
    mainRoutine.Stop();
    blitzCountdownRoutine.Stop();
    // Has to run while operationEventModule is still set, because the module's listeners are
    // removed through that pointer.
    Unsubscribe();
    gameTestingController = nullptr;
    operationEventModule = nullptr;
    previousBlitzSeason = nullptr;
    // Leaves no wait pending for the next entry. The score and rank are kept, so if the next
    // request fails, the blitz badge still rests on the last known score.
    isRequestGetPlayerRank = false;
    isMainPanelShowed = false;
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    BaseOperationMenuState::OnExitState();
}

void OperationSelectionState::Dispose() {
    // Does nothing if OnExitState has already unsubscribed, since isSubscribed is false by then.
    Unsubscribe();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    blitzScore = 0;
    blitzRank = 0;
    previousBlitzSeason = nullptr;
    isRequestGetPlayerRank = false;
    BaseOperationMenuState::Dispose();
}

void OperationSelectionState::Subscribe() {
    // Keeps a second call from doubling the handlers. Without a page nothing is subscribed and the
    // flag stays false, so a later call can still do the work.
    if (isSubscribed || !operationMenuVisualizer)
        return;
    isSubscribed = true;
    OperationMenuVisualizer& view = *operationMenuVisualizer;
    // Builds the press handler for one mode. The type is captured by value because the handler
    // outlives this call.
    const auto mode = [this](OperationMenuStateTypeEnum type) {
        return [this, type](bool isLocked, const std::string& condition) { ChangeToMode(type, isLocked, condition); };
    };
    subscriptions.Add(view.EventExpeditionButtonPressed, this, mode(OperationMenuStateTypeEnum::Expedition));
    subscriptions.Add(view.EventTacticalDrillsButtonPressed, this, mode(OperationMenuStateTypeEnum::TacticalDrill));
    subscriptions.Add(view.EventGauntletButtonPressed, this, mode(OperationMenuStateTypeEnum::Gauntlet));
    subscriptions.Add(view.EventAnimaHarvestButtonPressed, this, mode(OperationMenuStateTypeEnum::AnimaHarvest));
    // Blitz has a handler of its own because, besides the lock, it needs a running campaign.
    subscriptions.Add(view.EventBlitzButtonPressed, this, &OperationSelectionState::OnBlitzButtonPressed);
    if (gameController && gameController->GetLeaderboardManager())
        subscriptions.Add(gameController->GetLeaderboardManager()->EventGetRankBossRaidLeaderboardCallback, this,
                          &OperationSelectionState::OnGetRankBossRaidLeaderboardCallback);
    // The cards carry finished texts, so a new language fills them again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        subscriptions.Add(localization->DataUpdated, this, [this] {
            if (!operationMenuVisualizer)
                return;
            operationMenuVisualizer->PopulateUIAssaultPanel(GetAssaultInfoModel());
            operationMenuVisualizer->PopulateUIStoryPanel(GetStoryInfoModel());
            operationMenuVisualizer->PopulateUIEventPanel();
            // Goes last, because its force-disable pass also covers the side story card, which
            // PopulateUIStoryPanel has just refilled.
            PopulateBlitzButton();
        });
    subscriptions.Add(view.EventMainStoryButtonPressed, this, mode(OperationMenuStateTypeEnum::MainStory));
    subscriptions.Add(view.EventSideStoryButtonPressed, this, mode(OperationMenuStateTypeEnum::SideStory));
    subscriptions.Add(view.EventArenaButtonPressed, this, mode(OperationMenuStateTypeEnum::Arena));
    subscriptions.Add(view.EventTowerButtonPressed, this, mode(OperationMenuStateTypeEnum::Tower));
    subscriptions.Add(view.EventScrollRectContentSnapped, this, [this] {
        if (operationEventModule)
            operationEventModule->RaiseEvent(Keys::SCROLL_CONTENT_SNAPPED);
    });
    if (userDataManager)
        subscriptions.Add(userDataManager->UserData().GetPlayerDrillsTicket().EventPlayerDrillTicketUpdated, this,
                          &OperationSelectionState::OnDrillTicketUpdated);
    if (operationEventModule) {
        BaseGameEventServiceModule& module = *operationEventModule;
        module.AddListener(Keys::SCROLL_CONTENT_TO_INDEX, this, &OperationSelectionState::OnModuleScrollContentToIndex);
        // The tutorial enters these modes whatever their lock.
        const std::pair<std::string_view, OperationMenuStateTypeEnum> tutorialModes[] = {
            {Keys::TUTORIAL_MAIN_STORY_MODE_BUTTON_CLICKED, OperationMenuStateTypeEnum::MainStory},
            {Keys::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED, OperationMenuStateTypeEnum::Expedition},
            {Keys::TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED, OperationMenuStateTypeEnum::AnimaHarvest},
            {Keys::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED, OperationMenuStateTypeEnum::TacticalDrill}};
        for (const auto& [key, type] : tutorialModes)
            module.AddListener(key, this, [this, type](const std::any&) { ChangeToMode(type, false, {}); });
        // Here too the lock is passed over, but the handler still checks for an active campaign,
        // so outside a season the tutorial's click ends in a toast.
        module.AddListener(Keys::TUTORIAL_BLITZ_MODE_BUTTON_CLICKED, this,
                           [this](const std::any&) { OnBlitzButtonPressed(false, {}); });
    }
    SubscribeEventHeaderBar();
}

// Undoes Subscribe in two parts: handlers held in subscriptions go with Clear, while the module's
// listeners are removed one by one by key and owner. A key added to the module in Subscribe must
// be added to this list as well, or its listener would stay behind after the hub is left.
void OperationSelectionState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    subscriptions.Clear();
    if (operationEventModule)
        for (std::string_view key :
             {Keys::SCROLL_CONTENT_TO_INDEX, Keys::TUTORIAL_MAIN_STORY_MODE_BUTTON_CLICKED,
              Keys::TUTORIAL_EXPEDITION_MODE_BUTTON_CLICKED, Keys::TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED,
              Keys::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED, Keys::TUTORIAL_BLITZ_MODE_BUTTON_CLICKED})
            operationEventModule->RemoveListener(key, this);
    UnSubscribeEventHeaderBar();
}

void OperationSelectionState::OnGetRankBossRaidLeaderboardCallback(bool isSuccess,
                                                                   Shared<BossRaidRankInfoResponseModel> rankInfo) {
    // Cleared before the result is looked at, since MainRoutine waits on this flag and has to go
    // on after a failure too. A failed answer leaves the earlier score and rank in place.
    isRequestGetPlayerRank = false;
    if (!isSuccess || !rankInfo)
        return;
    blitzScore = rankInfo->Score;
    blitzRank = rankInfo->Rank;
    // Before the panel is shown there is nothing to refresh: MainRoutine fills the blitz card
    // itself once its wait ends. A later answer has to update the card from here.
    if (isMainPanelShowed)
        PopulateBlitzButton();
}

// The cards wait for the blitz rank, whose score decides the blitz card's badge; a failed answer ends the wait too.
Routine OperationSelectionState::MainRoutine() {
    operationMenuVisualizer->ShowOperationSelection();
    // Set when a mode is chosen or navigated to. After MainStory it is 1 and the board scrolls
    // back to the stories; at 0 no scroll is asked for.
    if (pageOnReturn != ASSAULT_PAGE_INDEX)
        operationMenuVisualizer->ScrollContentToIndex(pageOnReturn);
    operationMenuVisualizer->EnableUI();
    if (gameController && gameController->GetLeaderboardManager()) {
        // Raised before the request goes out. If the answer came within the call, raising it
        // afterwards would overwrite the cleared flag and the wait below would never end.
        isRequestGetPlayerRank = true;
        gameController->GetLeaderboardManager()->GetRankBossRaidLeaderboardBackendRequest();
    }
    previousBlitzSeason =
        userDataManager ? userDataManager->UserData().GetPlayerPreviousBlitzSeason().PreviousBlitzSeason() : nullptr;
    if (previousBlitzSeason)
        isPreviousSeasonRewardClaimable = previousBlitzSeason->IsClaimable;
    // Passes at once if there is no leaderboard manager, as the flag was then never raised.
    co_await WaitUntil([this] { return !isRequestGetPlayerRank; });
    operationMenuVisualizer->PopulateUIAssaultPanel(GetAssaultInfoModel());
    operationMenuVisualizer->PopulateUIStoryPanel(GetStoryInfoModel());
    operationMenuVisualizer->PopulateUIEventPanel();
    if (const Ref<OperationMenuState> parent = ParentState())
        if (const Owned<LoadingVisualizer>& screen = parent->GetLoadingVisualizer())
            screen->DisableLoadingTransitionScreen();
    // The hub has a top bar of its own: the header bar that a mode left up would cover its buttons.
    if (const Ref<OperationMenuState> parent = ParentState())
        if (const Ref<LobbyState> lobby = parent->ParentState())
            if (const Ref<HeaderBarHandler> handler = lobby->GetHeaderBarHandler().Get())
                if (const Ref<HeaderBarVisualizer> headerBar = handler->HeaderBarVisualizer())
                    headerBar->DisableHeaderBar();
    operationMenuVisualizer->ShowUI();
    // Follows the panel fills, whose info models know nothing of a force-disable and could
    // otherwise leave a disabled card looking open.
    ApplyForceDisableSettings();
    // A page that has gone away ends the wait as well, so the routine cannot hang on an animation
    // that nobody plays.
    co_await WaitUntil(
        [this] { return !operationMenuVisualizer || operationMenuVisualizer->IsShowAnimationFinished(); });
    if (operationEventModule)
        operationEventModule->RaiseEvent(Keys::MAIN_PANEL_SHOWED);
    // From here on a rank answer refreshes the blitz card directly.
    isMainPanelShowed = true;
    blitzCountdownRoutine.Restart(BlitzCountdownRoutine());
}

// The part that the mode cards share: whether the mode is locked and which condition to show for
// it. The testing override clears only IsLocked; the condition is filled in regardless.
BaseOperationGameplayInfoModel OperationSelectionState::GetLockInfo(GameModeEnum gameMode) const {
    BaseOperationGameplayInfoModel info;
    Rows<GameConditionData> standing;
    const bool isUnlocked = PlayerProgressionHelper::IsGameModeUnlocked(gameMode, &standing);
    info.IsLocked = !isUnlocked && !(gameTestingController && gameTestingController->IsForceUnlockGameplay());
    // Of several conditions the card shows the one with the lowest SortOrder: with 30, 10 and 20
    // it is the one with 10. An empty list gives the end iterator, and the condition stays unset.
    const auto shown = std::ranges::min_element(
        standing, {}, [](const Shared<GameConditionData>& condition) { return condition->UnlockCondition->SortOrder; });
    if (shown != standing.end())
        info.DisplayUnlockConditionData = *shown;
    return info;
}

namespace {

// A template, so that the info models with these three ticket fields can share it.
template <class Info>
void FillTicket(Info& info, int amount, CurrencyId currency) {
    info.RemainingCurrencyAtlasName = std::string(OperationSelectionState::CURRENCY_ATLAS);
    info.RemainingCurrencySpriteName = std::string(currency->SpriteIconName);
    info.RemainingCurrencyAmount = amount;
}

} // namespace

OperationTacticalDrillInfoModel OperationSelectionState::GetTacticalDrillInfoModel() const {
    OperationTacticalDrillInfoModel info;
    // GetLockInfo returns just the base part. Assigning through a base reference fills that part
    // and leaves the ticket fields to FillTicket.
    static_cast<BaseOperationGameplayInfoModel&>(info) = GetLockInfo(GameModeEnum::TacticalDrill);
    const auto ticket = userDataManager
                            ? userDataManager->UserData().GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(
                                  DrillsTicketTypeEnum::TacticalDrillTicket)
                            : nullptr;
    // Without user data or a ticket model the card shows 0 and still gets its icon.
    FillTicket(info, ticket ? ticket->Current : 0, CurrencyId::TacticalDrillsTicket);
    return info;
}

// The card counts down to the current campaign's end while it runs, else to the start of the one to come.
OperationBlitzInfoModel OperationSelectionState::GetBlitzInfoModel() const {
    OperationBlitzInfoModel info;
    const Ref<BlitzManager> blitz = gameController ? gameController->GetBlitzManager().Get() : nullptr;
    const Ref<TimeManager> time = SharedContext::Get<TimeManager>();
    // The server's clock decides; the device's UTC time stands in only when there is no
    // TimeManager.
    const DateTime now = time ? time->CurrentServerTime() : DateTime::UtcNow();
    // A missing date gives no span rather than a zero one, and an empty span is what ends
    // BlitzCountdownRoutine.
    const auto spanTo = [now](const std::optional<DateTime>& date) -> std::optional<TimeSpan> {
        return date ? std::optional(*date - now) : std::nullopt;
    };
    // Three cases are tried in turn: the current campaign is active, it has yet to start, or the
    // next one takes over. Without a current campaign none applies and the next one is not
    // consulted.
    if (const Shared<BlitzCampaignData> current = blitz ? blitz->GetCurrentBlitzCampaign() : nullptr) {
        if (blitz->IsCurrentCampaignActive()) {
            info.DisplayTimeSpan = spanTo(current->EndDate);
            info.IsCampaignStarted = true;
        } else if (current->StartDate && *current->StartDate > now) {
            info.DisplayTimeSpan = spanTo(current->StartDate);
        } else if (const Shared<BlitzCampaignData> next = blitz->GetNextBlitzCampaign(); next && next->StartDate) {
            // The next campaign may have begun by the clock while the manager still holds the
            // previous one as current. At 12:00, a next campaign from 10:00 to 20:00 counts as
            // started with 8 hours to its end; one that starts at 15:00 is not started and shows 3
            // hours to its start.
            info.IsCampaignStarted = now >= *next->StartDate;
            info.DisplayTimeSpan = info.IsCampaignStarted ? spanTo(next->EndDate) : spanTo(next->StartDate);
        }
    }
    static_cast<BaseOperationGameplayInfoModel&>(info) = GetLockInfo(GameModeEnum::Blitz);
    // Two independent reasons light the badge: the player's score, or a reward of the previous
    // season that can still be claimed. The score is the one MainRoutine waits for.
    info.IsShowNotification =
        BlitzLeaderboardNotificationHelper::HasNotification(blitzScore) || isPreviousSeasonRewardClaimable;
    return info;
}

OperationAssaultInfoModel OperationSelectionState::GetAssaultInfoModel() const {
    OperationAssaultInfoModel info;
    info.CurrentAvailableMissionActId = PlayerProgressionHelper::GetLatestAvailableMissionActId();
    info.AnimaHarvestInfo = GetLockInfo(GameModeEnum::AnimaHarvest);
    info.TacticalDrillInfo = GetTacticalDrillInfoModel();
    info.TowerInfo = GetLockInfo(GameModeEnum::Tower);
    static_cast<BaseOperationGameplayInfoModel&>(info.GauntletInfo) = GetLockInfo(GameModeEnum::Gauntlet);
    const auto gauntletTicket = userDataManager
                                    ? userDataManager->UserData().GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(
                                          DrillsTicketTypeEnum::GauntletDrillsTicket)
                                    : nullptr;
    FillTicket(info.GauntletInfo, gauntletTicket ? gauntletTicket->Current : 0, CurrencyId::GauntletDrillsTicket);
    info.BlitzInfo = GetBlitzInfoModel();
    static_cast<BaseOperationGameplayInfoModel&>(info.ArenaInfo) = GetLockInfo(GameModeEnum::Arena);
    PlayerArenaTicket* arena = userDataManager ? &userDataManager->UserData().GetPlayerArenaTicket() : nullptr;
    const auto standard =
        arena ? arena->TryGetArenaTicketModelByType(ArenaTicketTypeEnum::StandardArenaTicket) : nullptr;
    const auto prime = arena ? arena->TryGetArenaTicketModelByType(ArenaTicketTypeEnum::PrimeArenaTicket) : nullptr;
    // Standard tickets are shown while there are any, then prime ones, even at zero. With 2
    // standard and 5 prime the card shows 2 standard; with 0 and 5 it shows 5 prime; with 0
    // standard and no prime model it shows 0 standard.
    if (standard && standard->Current > 0)
        FillTicket(info.ArenaInfo, standard->Current, CurrencyId::StandardArenaTicket);
    else if (prime)
        FillTicket(info.ArenaInfo, prime->Current, CurrencyId::PrimeArenaTicket);
    else
        FillTicket(info.ArenaInfo, 0, CurrencyId::StandardArenaTicket);
    return info;
}

OperationStoryInfoModel OperationSelectionState::GetStoryInfoModel() const {
    const StoryModeInfo main = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::MainStory);
    const StoryModeInfo side = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::SideStory);
    // Filled by position, so the order must follow the fields of OperationStoryInfoModel. The
    // first two are of the same kind, and swapping them could go unnoticed by the compiler.
    return {main.HasNewAvailableAct, side.HasNewAvailableAct, main.CurrentChapterData};
}

// The refresh fills the card from the blitz info alone, so a force-disable is applied again after it.
void OperationSelectionState::PopulateBlitzButton() {
    if (!operationMenuVisualizer)
        return;
    operationMenuVisualizer->PopulateUIBlitzButton(GetBlitzInfoModel());
    ApplyForceDisableSettings();
}

// Refreshes the blitz card until there is no date left to count to. The last pass still redraws
// the card with the empty span; after that the routine ends, and only the next MainRoutine starts
// it again.
Routine OperationSelectionState::BlitzCountdownRoutine() {
    std::optional<TimeSpan> previous = TimeSpan();
    OperationBlitzInfoModel info = GetBlitzInfoModel();
    while (info.DisplayTimeSpan) {
        // A span longer than the last one means a new target, or the first pass, where previous is
        // zero; the card is then redrawn after one second. Starting at 100 s, 100 > 0 waits 1 s;
        // then 99 is not above 100, so the helper picks the wait. When a start date is reached and
        // the span jumps from seconds to days, the short wait applies again.
        if (*info.DisplayTimeSpan > *previous) {
            co_await WaitSeconds(1);
        } else {
            co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(*info.DisplayTimeSpan));
        }
        previous = info.DisplayTimeSpan;
        info = GetBlitzInfoModel();
        PopulateBlitzButton();
    }
}

// No value means that there is no force-disable config, which ShowToastMessage must be able to
// tell from a config whose text is empty.
std::optional<std::string> OperationSelectionState::ForceDisableDisplayText() const {
    const Shared<ForceDisableConfigs>& config = gameDataManager ? gameDataManager->TryGetForceDisableConfig() : nullptr;
    if (!config)
        return std::nullopt;
    return config->GetDisplayText();
}

// Only ever disables. A flag that has been switched off is not undone here; the card opens again
// when its panel is next filled.
void OperationSelectionState::ApplyForceDisableSettings() {
    const Shared<ForceDisableConfigs>& config = gameDataManager ? gameDataManager->TryGetForceDisableConfig() : nullptr;
    if (!config || !operationMenuVisualizer)
        return;
    const std::string displayText = config->GetDisplayText();
    if (config->DisableBlitz)
        operationMenuVisualizer->ForceDisableBlitzButton(displayText);
    if (config->DisableSideStory)
        operationMenuVisualizer->ForceDisableSideStoryButton(displayText);
}

void OperationSelectionState::ShowToastMessage(std::string unlockCondition) {
    // A press reports only a lock and a text, so a force-disabled card is recognised by its text
    // being equal to the config's. The toast then gives the general lock message; other texts are
    // shown as they came.
    if (const std::optional<std::string> displayText = ForceDisableDisplayText();
        displayText && *displayText == unlockCondition)
        unlockCondition = LocalizationHelper::GetLocalizedString(LOCK_FEATURE_MESSAGE);
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowLocalizedToastMessages({unlockCondition}, TOAST_DELAY);
}

void OperationSelectionState::ChangeToMode(OperationMenuStateTypeEnum mode, bool isLocked,
                                           const std::string& unlockCondition) {
    if (isLocked) {
        ShowToastMessage(unlockCondition);
        return;
    }
    // Noted only for a press that leads somewhere; a locked card returns above and leaves the page
    // to return to unchanged. The next MainRoutine reads it.
    pageOnReturn = PageOf(mode);
    if (operationMenuStateController)
        operationMenuStateController->ChangeState(mode);
}

// The lock is tested before the season, so a player who has not unlocked the mode sees the unlock
// condition even when no campaign runs.
void OperationSelectionState::OnBlitzButtonPressed(bool isLocked, const std::string& unlockCondition) {
    if (isLocked) {
        ShowToastMessage(unlockCondition);
        return;
    }
    const Ref<BlitzManager> blitz = gameController ? gameController->GetBlitzManager().Get() : nullptr;
    // Asked at the moment of the press, as the campaign may have ended since the card was last
    // drawn.
    if (blitz && blitz->HasActiveCampaign()) {
        pageOnReturn = ASSAULT_PAGE_INDEX;
        if (operationMenuStateController)
            operationMenuStateController->ChangeState(OperationMenuStateTypeEnum::Blitz);
        return;
    }
    ShowToastMessage(LocalizationHelper::GetLocalizedString(OFF_SEASON_MESSAGE));
}

void OperationSelectionState::OnDrillTicketUpdated() {
    // Uses the same builder as the whole assault panel, so the card shows the same lock and amount
    // either way, without refilling its neighbours.
    if (operationMenuVisualizer)
        operationMenuVisualizer->PopulateUIAssaultTacticalDrill(GetTacticalDrillInfoModel());
}

void OperationSelectionState::OnModuleScrollContentToIndex(const std::any& param) {
    // The pointer form of any_cast returns null instead of throwing. The type must match exactly:
    // an index raised as size_t or long is rejected just like an empty value.
    const int* index = std::any_cast<int>(&param);
    if (!index) {
        LOG.Error("module event param is invalid");
        return;
    }
    if (operationMenuVisualizer)
        operationMenuVisualizer->ScrollContentToIndex(*index);
}

// Without a game controller or a tutorial controller the answer is false, so the exit buttons keep
// working.
bool OperationSelectionState::IsTutorialRunning() const {
    return gameController && gameController->GetTutorialStateController() &&
           gameController->GetTutorialStateController()->HasActiveTutorialSequence();
}

// A press during a tutorial sequence is dropped without a message, which keeps the player in the
// hub that the sequence is working with.
void OperationSelectionState::OnBackButtonClicked() {
    if (!IsTutorialRunning())
        GoToMainMenu();
}

void OperationSelectionState::OnMainMenuButtonClicked() {
    if (!IsTutorialRunning())
        GoToMainMenu();
}

Routine OperationSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    const OperationMenuStateTypeEnum* type = NavigationRoutes().TryGet(route);
    if (!type)
        co_return;
    // Set here because a navigation does not pass through ChangeToMode. For SideStoryState it
    // becomes 1, so that coming back from the story opens the second page.
    pageOnReturn = PageOf(*type);
    StateNavigationHelper::ChangeStateAndContinue(operationMenuStateController.Get(), *type, callback);
}

// Adds the factory during static initialisation. Wherever this falls among the registrations, rank
// 0 puts the hub first, and InitStateMachine needs it as the starting state.
REGISTER_OPERATION_MENU_STATE(OperationSelectionState);

} // namespace pellinor
