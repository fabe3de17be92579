/*
 * Teaches the reroll recruitment as one scripted routine that raises events at the menus and then
 * waits on flags. Setup takes the recruitment event module and loads the visualizer, start
 * subscribes and clears the flags, and the base then gets control to run the script. That order
 * matters, because Subscribe skips a module or visualizer that setup has not made. Clicks on
 * button copies, recruitment events and the claim result set the flags, which the script polls
 * through WaitUntil. Cleanup drops subscriptions, module and visualizer, so another run needs
 * setup again.
 */
#include "game/tutorial/sequences/tutorial_reroll_sequence.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// Seconds between a screen becoming available and the lesson's first line on it.
constexpr float STEP_DELAY = 0.5f;
// Seconds the ended result stays in view before the overlay and the reroll copy cover it.
constexpr float RESULT_DELAY = 2.0f;

} // namespace

// The type is written with its namespace because the base has a member called GameController,
// which would hide the class name here.
TutorialRerollSequence::TutorialRerollSequence(pellinor::GameController& gameController)
    : BaseTutorialMainMenuSequence(gameController), recruitmentManager(gameController.GetRecruitmentManager().Get()) {}

// Defined where the visualizer is a complete type; the header only forward declares it, and Owned
// has to destroy it.
TutorialRerollSequence::~TutorialRerollSequence() = default;

// Const because the availability check needs it; the ref is mutable so that an empty one can be
// filled on a later call. Returns null while there is no game controller or it has no recruitment
// manager yet, so callers test the result.
LootBoxController* TutorialRerollSequence::RecruitmentManager() const {
    if (!recruitmentManager && GameController)
        recruitmentManager = GameController->GetRecruitmentManager().Get();
    return recruitmentManager.Get();
}

// The base check comes first, so the campaign search is skipped whenever the base already refuses
// to start.
bool TutorialRerollSequence::CanStartSequence() const {
    return BaseTutorialMainMenuSequence::CanStartSequence() && IsCampaignAvailable();
}

// The search repeats on each call until it finds a match, then the campaign is kept. The two
// manager conditions are asked anew every time, so the answer can change while the cached campaign
// stays the same.
bool TutorialRerollSequence::IsCampaignAvailable() const {
    if (!tutorialCampaignData && GameDataManager)
        for (const auto& [id, campaign] : GameDataManager->GetAllLootBoxCampaignData())
            if (campaign && campaign->ID == CAMPAIGN_ID && campaign->BannerType == LootBoxBannerTypeEnum::Reroll) {
                // Both the ID and the reroll banner type have to match: a campaign with the right
                // ID but another banner type is passed over.
                tutorialCampaignData = campaign;
                break;
            }
    const LootBoxController* manager = RecruitmentManager();
    return tutorialCampaignData && manager && manager->IsCampaignAvailableByCondition(*tutorialCampaignData) &&
           manager->IsCampaignUnlockByCondition(*tutorialCampaignData);
}

Routine
TutorialRerollSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                       std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                       Callback<bool> callback) {
    IsTutorialStarted = true;
    // Has to come before StartTutorialSequence, where Subscribe adds listeners only to a module
    // that was found.
    SetupEventModules();
    recruitmentVisualizer = MakeOwned<TutorialRecruitmentVisualizer>();
    recruitmentVisualizer->Load();
    co_await WaitUntil([this] { return recruitmentVisualizer->CurrentState() == TutorialPageState::Loaded; });
    // The base receives the callback only after the page has loaded, so setup cannot be reported
    // as done while the button copies are still missing.
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

// Clears what an earlier run left behind before the base takes over. A click flag still true from
// the last run would let its WaitUntil pass at once, and the script would move on without the
// player.
void TutorialRerollSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    Subscribe();
    isRecruitmentButtonClicked = false;
    isRecruitmentTenRollButtonClicked = false;
    isRecruitmentConfirmButtonClicked = false;
    isShowedRecruitmentMainPanel = false;
    isStartRecruitmentPreview = false;
    isRecruitResultEnded = false;
    isClaimedPendingLootBox = false;
    legendCharacterId.reset();
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

// Cleanup leaves no visualizer and no event module, so setup has to run again before the next
// start can subscribe to anything.
void TutorialRerollSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialMainMenuSequence::OnPreRestart();
}

// Cleanup stands before the base routine, which takes the completion callback, so the copies and
// listeners are gone by the time completion is reported.
Routine TutorialRerollSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialRecruitmentShortcut();
    co_await DoTutorialRecruitmentReRoll();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialRerollSequence::DoTutorialRecruitmentShortcut() {
    co_await WaitMainMenuAvailable();
    // Character movement stays off for the whole lesson; Cleanup turns it on again, also when the
    // script is cut short.
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, false);
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitDialog();

    recruitmentVisualizer->SetActiveRecruitmentShortcut(true);
    co_await WaitUntil([this] { return isRecruitmentButtonClicked; });
    recruitmentVisualizer->SetActiveRecruitmentShortcut(false);
    CloseAllDialog();
    // The menu opens on the reroll campaign, whichever campaign sorts first. Only the showing that the shortcut
    // brings counts, not one while the lesson waited for the main menu.
    isShowedRecruitmentMainPanel = false;
    // Raised only after the flag is cleared: a listener that shows the panel during this call sets
    // the flag, and clearing it afterwards would lose that showing and leave the next step
    // waiting.
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_RECRUITMENT_BUTTON_CLICKED, std::string(CAMPAIGN_ID));
}

Routine TutorialRerollSequence::DoTutorialRecruitmentReRoll() {
    co_await WaitUntil([this] { return isShowedRecruitmentMainPanel; });
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitSeconds(STEP_DELAY);
    co_await WaitDialog();

    // The copy reads as the campaign's own roll button, which it stands over.
    if (const LocalizedText* label = TutorialHelper::TryGetRecruitmentRollButtonLabel(ROLL_BUTTON_POSITION))
        recruitmentVisualizer->CopyRecruitmentTenRollLabel(*label);
    else
        LogError("DoTutorialRecruitmentReRoll: the recruitment menu shows no roll button to copy");
    // Shown even when no label was found, so the player can still click it and the script can go
    // on.
    recruitmentVisualizer->SetActiveRecruitmentTenRoll(true);
    co_await WaitUntil([this] { return isRecruitmentTenRollButtonClicked; });
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    // The same position chose the label above, so the roll requested is the one the copy reads.
    // Changing one use alone would show one price entry and roll another.
    RaiseEventModule(recruitmentEventModule, Keys::Recruitment::TUTORIAL_ROLL_BUTTON_CLICKED, ROLL_BUTTON_POSITION);
    recruitmentVisualizer->SetActiveRecruitmentTenRoll(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    recruitmentVisualizer->SetActiveRecruitmentConfirm(false);
    co_await WaitUntil([this] { return isStartRecruitmentPreview; });

    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingReroll();
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitUntil([this] { return isRecruitResultEnded; });

    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitSeconds(RESULT_DELAY);
    RaiseEventSetBlackOverlayActiveStatus(true);
    recruitmentVisualizer->SetActiveRecruitmentReroll(true);
    // The order of the waits pairs the dialog steps with the copies: two steps run under the
    // reroll copy, then one under the result copy.
    co_await WaitDialog();
    co_await WaitDialog();
    recruitmentVisualizer->SetActiveRecruitmentReroll(false);
    recruitmentVisualizer->SetActiveRecruitmentRerollResult(true);
    co_await WaitDialog();

    // From here the player uses the real result screen: any number of rolls again, then one result kept.
    recruitmentVisualizer->SetActiveRecruitmentRerollResult(false);
    CloseAllDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // A failed claim leaves the flag unset, so the script stays here through any number of further
    // rolls until a claim succeeds.
    co_await WaitUntil([this] { return isClaimedPendingLootBox; });

    SetTutorialMode(false);
    co_await WaitBackendRequest();
    // The id comes from the last reroll confirmation; if that carried none, an empty string is
    // sent.
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteReroll(legendCharacterId.value_or(std::string()));
}

void TutorialRerollSequence::SetTutorialMode(bool isTutorial) const {
    if (LootBoxController* manager = RecruitmentManager())
        manager->SetTutorialMode(isTutorial);
}

void TutorialRerollSequence::SetupEventModules() {
    // A missing module is logged but does not stop setup; Subscribe and Unsubscribe then pass over
    // its listeners.
    recruitmentEventModule = GetEventServiceModule(RECRUITMENT_EVENT_MODULE_ID);
    if (!recruitmentEventModule)
        LogError("SetupEventModules: Event module recruitment/module doesn't exist.");
    BaseTutorialMainMenuSequence::SetupEventModules();
}

// Counts for analytics only, once per roll again; the script does not wait on it.
void TutorialRerollSequence::OnRecruitAgain(const std::any&) {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialReroll();
}

// The payload may hold a string or an optional string. The pointer form of any_cast gives null on
// another type instead of throwing, so an unexpected payload clears the id, as an empty optional
// does.
void TutorialRerollSequence::OnRerollRecruitConfirm(const std::any& value) {
    if (const std::string* id = std::any_cast<std::string>(&value))
        legendCharacterId = *id;
    else if (const auto* optionalId = std::any_cast<std::optional<std::string>>(&value))
        legendCharacterId = *optionalId;
    else
        legendCharacterId.reset();
}

void TutorialRerollSequence::Subscribe() {
    // Starting from a clean state keeps a second call from registering the same handlers twice.
    Unsubscribe();
    if (recruitmentVisualizer) {
        TutorialRecruitmentVisualizer& page = *recruitmentVisualizer;
        // Ties an event to one member flag. The inner lambda keeps a reference to the flag, so
        // only members may be passed here: a local would be gone when the click arrives.
        const auto flag = [this](Event<>& event, bool& isSet) {
            visualizerSubscriptions.Add(event, this, [&isSet] { isSet = true; });
        };
        flag(page.EventRecruitmentShortcutButtonClicked, isRecruitmentButtonClicked);
        flag(page.EventRecruitmentTenRollButtonClicked, isRecruitmentTenRollButtonClicked);
        flag(page.EventRecruitmentConfirmButtonClicked, isRecruitmentConfirmButtonClicked);
        // The reroll copies only illustrate their lines; the real buttons are pressed afterwards.
        visualizerSubscriptions.Add(page.EventRecruitmentRerollButtonClicked, this, [] {});
        visualizerSubscriptions.Add(page.EventRecruitmentRerollResultButtonClicked, this, [] {});
    }
    if (recruitmentEventModule) {
        recruitmentEventModule->AddListener(Keys::Recruitment::MAIN_PANEL_SHOWED, this,
                                            [this](const std::any&) { isShowedRecruitmentMainPanel = true; });
        recruitmentEventModule->AddListener(Keys::Recruitment::START_PREVIEW_STATE, this,
                                            [this](const std::any&) { isStartRecruitmentPreview = true; });
        recruitmentEventModule->AddListener(Keys::Recruitment::RECRUIT_RESULT_ENDED, this,
                                            [this](const std::any&) { isRecruitResultEnded = true; });
        recruitmentEventModule->AddListener(Keys::Recruitment::RECRUIT_AGAIN, this,
                                            &TutorialRerollSequence::OnRecruitAgain);
        recruitmentEventModule->AddListener(Keys::Recruitment::REROLL_RECRUIT_CONFIRM, this,
                                            &TutorialRerollSequence::OnRerollRecruitConfirm);
    }
    // Kept with the visualizer's subscriptions, so the single Clear in Unsubscribe releases it
    // too.
    if (LootBoxController* manager = RecruitmentManager())
        visualizerSubscriptions.Add(manager->EventClaimPendingLootBoxFinished, this,
                                    [this](bool isSuccess, const RewardDataContainer&) {
                                        if (isSuccess)
                                            isClaimedPendingLootBox = true;
                                    });
}

void TutorialRerollSequence::Unsubscribe() {
    visualizerSubscriptions.Clear();
    // Has to name the same five keys that Subscribe adds; a key listed only there would keep
    // calling into this sequence after Cleanup.
    if (recruitmentEventModule)
        for (const std::string_view key : {Keys::Recruitment::MAIN_PANEL_SHOWED, Keys::Recruitment::START_PREVIEW_STATE,
                                           Keys::Recruitment::RECRUIT_RESULT_ENDED, Keys::Recruitment::RECRUIT_AGAIN,
                                           Keys::Recruitment::REROLL_RECRUIT_CONFIRM})
            recruitmentEventModule->RemoveListener(key, this);
}

// Runs at the script's end, at the framework's end, on disposal and on a restart. The campaign found stays found.
void TutorialRerollSequence::Cleanup() {
    SetTutorialMode(false);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    // Runs while the module and the visualizer still exist: once the module ref is null its
    // listeners could no longer be removed.
    Unsubscribe();
    recruitmentEventModule = nullptr;
    if (recruitmentVisualizer)
        recruitmentVisualizer->Dispose();
    recruitmentVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
