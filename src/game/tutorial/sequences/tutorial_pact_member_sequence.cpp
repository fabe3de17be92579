#include "game/tutorial/sequences/tutorial_pact_member_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/social/states/friend_menu_state.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

constexpr float STEP_DELAY = 0.5f;

} // namespace

TutorialPactMemberSequence::~TutorialPactMemberSequence() = default;

bool TutorialPactMemberSequence::CanStartSequence() const {
    return !IsTutorialStarted && TutorialHelper::IsEnterFriendState<FriendPactMemberState>();
}

Routine TutorialPactMemberSequence::DoLessonRoutine() {
    co_await DoTutorialPactMemberPage();
}

void TutorialPactMemberSequence::OnLessonCompleted() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompletePactMember();
}

Routine TutorialPactMemberSequence::DoTutorialPactMemberPage() {
    co_await WaitUntil([this] { return isPactMemberPanelShowed; });
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitSeconds(STEP_DELAY);
    // The first lines speak of the pact member's column, and stand clear of it.
    RaiseEventKeepDialogClearOf({mainVisualizer->PactMemberInfoArea()});
    co_await WaitDialog();
    co_await WaitDialog();
    RaiseEventKeepDialogClearOf({});

    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    RaiseEventSetBlackOverlayActiveStatus(true);
    mainVisualizer->SetActiveChangePactMemberButton(true);
    // The line stays while the copy waits; a tap on the copy ends the step whether or not it has been read.
    if (CurrentDialogIndex < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList[CurrentDialogIndex],
                             Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return isChangePactMemberButtonClicked; });

    RaiseEventModule(friendEventServiceModule, Keys::Friend::CHANGE_PACTMEMBER_BUTTON_CLICKED);
    mainVisualizer->SetActiveChangePactMemberButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    ++CurrentDialogIndex;
    // The last line speaks of the list that the pact member is chosen from, and stands clear of it.
    RaiseEventKeepDialogClearOf({mainVisualizer->PactMemberChoiceArea()});
    co_await WaitDialog();
    RaiseEventKeepDialogClearOf({});
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialPactMemberSequence::SetupEventModules() {
    friendEventServiceModule = GetEventServiceModule(Keys::Friend::MODULE);
    if (friendEventServiceModule)
        friendEventServiceModule->AddListener(Keys::Friend::PACTMEMBER_PANEL_SHOWED, this,
                                              [this](const std::any&) { isPactMemberPanelShowed = true; });
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void TutorialPactMemberSequence::CleanupEventModules() {
    if (friendEventServiceModule)
        friendEventServiceModule->RemoveListener(Keys::Friend::PACTMEMBER_PANEL_SHOWED, this);
    friendEventServiceModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void TutorialPactMemberSequence::Subscribe() {
    Unsubscribe();
    if (mainVisualizer)
        mainVisualizer->EventChangePactMemberButtonClicked.Add(this,
                                                               [this] { isChangePactMemberButtonClicked = true; });
}

void TutorialPactMemberSequence::Unsubscribe() {
    if (mainVisualizer)
        mainVisualizer->EventChangePactMemberButtonClicked.Remove(this);
}

void TutorialPactMemberSequence::ResetLessonState() {
    isPactMemberPanelShowed = false;
    isChangePactMemberButtonClicked = false;
}

} // namespace pellinor
