#include "game/tutorial/sequences/tutorial_level_up_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

void TutorialLevelUpSequence::OnOverlayLoaded() {
    TutorialLevelUpVisualizer& page = *mainVisualizer;
    const auto flag = [this](Event<>& event, bool& isSet) {
        visualizerSubscriptions.Add(event, this, [&isSet] { isSet = true; });
    };
    flag(page.EventShortcutCadetButtonClicked, isCadetButtonClicked);
    visualizerSubscriptions.Add(page.EventCharacterSelectNodeClicked, this,
                                [this](const std::string&) { isCadetCharacterSelected = true; });
    flag(page.EventLevelUpButtonClicked, isLevelupButtonClicked);
    flag(page.EventAutoSelectButtonClicked, isAutoSelectButtonClicked);
    flag(page.EventBackButtonClicked, isBackButtonClicked);
    page.SetupCharacterSelectNode(CHARACTER_ID);
}

Routine TutorialLevelUpSequence::DoLessonRoutine() {
    co_await DoTutorialEnterCadet();
    co_await DoTutorialLevelUpCharacter();
}

Routine TutorialLevelUpSequence::DoTutorialEnterCadet() {
    co_await WaitMainMenuAvailable();
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();

    mainVisualizer->SetShortcutCadetButton(true);
    co_await WaitUntil([this] { return isCadetButtonClicked; });
    mainVisualizer->SetShortcutCadetButton(false);
    // Only the showing that the shortcut brings counts: a showing before it, the screen opened another way while the
    // lesson waited, would let the next step look for the tiles of a screen that is still loading.
    isCadetEntered = false;
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_CADET_BUTTON_CLICKED);
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    CloseAllDialog();
}

Routine TutorialLevelUpSequence::DoTutorialLevelUpCharacter() {
    co_await WaitUntil([this] { return isCadetEntered; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingMembers();
    // The list orders the cadets its own way: the copy goes over the tile of the cadet whom the lesson trains, once
    // the list has laid its tiles out.
    co_await WaitUntil([frames = 0]() mutable { return ++frames > TILE_LAYOUT_FRAMES; });
    mainVisualizer->SetCharacterSelectNode(true);
    if (const RectTransform* tile = TutorialHelper::TryGetCadetCharacterSelectNode(CHARACTER_ID))
        mainVisualizer->PlaceCharacterSelectNodeOver(*tile);
    else
        LogError(fmt::format("DoTutorialLevelUpCharacter: the character list shows no tile of {}", CHARACTER_ID));
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitUntil([this] { return isCadetCharacterSelected; });

    mainVisualizer->SetCharacterSelectNode(false);
    mainVisualizer->SetLevelUpButton(true);
    RaiseEventModule(cadetEventModule, Keys::Cadet::SET_IS_DISABLE_REWARD_POPUP, true);
    RaiseEventModule(cadetEventModule, Keys::Cadet::CHARACTER_SELECTED, std::string(CHARACTER_ID));
    // The stats tab sets the real button's dot as it shows the chosen cadet; the copy keeps to it.
    co_await WaitUntil([this] {
        mainVisualizer->ShowLevelUpDot();
        return isLevelupButtonClicked;
    });

    mainVisualizer->SetLevelUpButton(false);
    mainVisualizer->SetAutoSelectButton(true);
    RaiseEventModule(cadetEventModule, Keys::Cadet::STAT_INFO_LEVELUP_BUTTON_CLICKED);
    co_await WaitUntil([this] { return isAutoSelectButtonClicked; });

    mainVisualizer->SetAutoSelectButton(false);
    mainVisualizer->SetConfirmLevelUpButton(true);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    RaiseEventModule(cadetEventModule, Keys::Cadet::UPGRADE_AUTO_SELECT_BUTTON_CLICKED);
    isLevelupButtonClicked = false;
    co_await WaitUntil([this] { return isLevelupButtonClicked; });

    mainVisualizer->SetConfirmLevelUpButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    RaiseEventModule(cadetEventModule, Keys::Cadet::UPGRADE_LEVELUP_BUTTON_CLICKED);
    // The checkpoint goes out beside the level-up request; its answer is awaited only after the notification.
    const auto isReplied = std::make_shared<bool>(false);
    RaiseEventUpdateTutorialToBackend(Bind(this, [this, isReplied](bool success) {
        if (PelAnalyticsHandler)
            PelAnalyticsHandler->SendTutorialCompleteMembers();
        *isReplied = true;
        if (!success)
            LogError("WaitBackendRequest: Abort sequence due to Updating tutorial " + TutorialId() + " had failed");
    }));
    isCadetLevelupNotificationShown = false;
    isCadetLevelupFailed = false;
    co_await WaitUntil([this] { return isCadetLevelupNotificationShown || isCadetLevelupFailed; });

    // A refused level up shows its error and no notification: the lesson goes on to its way out, so that the
    // screen is not left under the tutorial's layer.
    RaiseEventSetContinueButtonActiveStatus(false);
    isCadetLevelupCompleted = false;
    co_await WaitUntil([this] { return isCadetLevelupCompleted || isCadetLevelupFailed; });

    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    co_await WaitUntil([isReplied] { return *isReplied; });

    mainVisualizer->SetBackButton(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return isBackButtonClicked; });
    mainVisualizer->SetBackButton(false);
    RaiseEventModule(cadetEventModule, Keys::Cadet::BACK_BUTTON_CLICKED);
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialLevelUpSequence::ListenToCadetModule() {
    ListenToCadet(Keys::Cadet::SHOWED, [this](const std::any&) { isCadetEntered = true; });
    ListenToCadet(Keys::Cadet::NOTIFICATION_POPUP_HIDED, [this](const std::any&) { isCadetLevelupCompleted = true; });
    ListenToCadet(Keys::Cadet::LEVEL_UP_NOTIFICATION_SHOWN,
                  [this](const std::any&) { isCadetLevelupNotificationShown = true; });
    ListenToCadet(Keys::Cadet::LEVEL_UP_FAILED, [this](const std::any&) { isCadetLevelupFailed = true; });
}

// The level-up flag that the script clears itself stays.
void TutorialLevelUpSequence::ResetLesson() {
    isCadetButtonClicked = false;
    isCadetEntered = false;
    isCadetCharacterSelected = false;
    isLevelupButtonClicked = false;
    isAutoSelectButtonClicked = false;
    isCadetLevelupNotificationShown = false;
    isCadetLevelupFailed = false;
    isBackButtonClicked = false;
}

} // namespace pellinor
