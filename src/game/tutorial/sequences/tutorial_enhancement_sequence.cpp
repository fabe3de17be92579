/*
 * Runs the enhancement lesson as one coroutine over copies of the tab's buttons. The start test
 * picks the character and stores its id, which the overlay setup later hands to the enhance copy,
 * so the test has to run first. Taps on the copies set flags, and the coroutine waits on those
 * flags between steps. The tap on the detail copy is passed on to the real tab as a cadet event,
 * while the tap on the enhance copy just ends its step.
 */
#include "game/tutorial/sequences/tutorial_enhancement_sequence.h"

#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/data/character_helper.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

// The tab is tested first, so the selected character is not looked up, and no error is logged,
// while another state is showing.
bool TutorialEnhancementSequence::CanStartSequence() const {
    return TutorialHelper::IsEnterCadetState<CharacterEnhancementState>(CadetMode::Player) &&
           IsSelectedCharacterEnhanceable();
}

bool TutorialEnhancementSequence::IsSelectedCharacterEnhanceable() const {
    // Stored even though the method is const: the field is mutable because OnOverlayLoaded needs
    // the same id later.
    selectedCharacterId = GetCurrentCadetSelectedCharacterId();
    // A missing UserDataManager gives a null character and so ends in the same logged refusal as a
    // character who is not unlocked.
    const Shared<PlayerCharacterModel> character =
        UserDataManager ? UserDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterId)
                        : nullptr;
    if (!character) {
        LogError("IsSelectedCharacterEnhanceable: Can't get player unlocked character model for character <" +
                 selectedCharacterId + ">.");
        return false;
    }
    return CharacterHelper::IsEnhanceable(*character);
}

void TutorialEnhancementSequence::OnOverlayLoaded() {
    visualizerSubscriptions.Add(mainVisualizer->EventEnhanceDetailButtonClicked, this,
                                [this] { isEnhanceDetailButtonClicked = true; });
    visualizerSubscriptions.Add(mainVisualizer->EventEnhanceButtonClicked, this,
                                [this] { isEnhanceButtonClicked = true; });
    mainVisualizer->SetupEnhanceButton(selectedCharacterId);
}

Routine TutorialEnhancementSequence::DoLessonRoutine() {
    co_await DoTutorialEnterCadetEnhancement();
    // Completion is reported, and the lesson cleaned up, after the backend wait has returned.
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteEnhancement();
    Cleanup();
}

Routine TutorialEnhancementSequence::DoTutorialEnterCadetEnhancement() {
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // The lines speak of the enhancement that the tab's column shows.
    RaiseEventKeepDialogClearOf({mainVisualizer->EnhanceColumn()});
    co_await WaitDialog();

    // The copy appears after the first line is done, so a tap cannot cut that line short.
    mainVisualizer->SetEnhanceDetailButton(true);
    co_await WaitUntil([this] { return isEnhanceDetailButtonClicked; });
    RaiseEventModule(cadetEventModule, Keys::Cadet::ENHANCEMENT_DETAIL_BUTTON_CLICKED);
    mainVisualizer->SetEnhanceDetailButton(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitSeconds(DIALOG_DELAY);

    // Either the line's end or a tap on the copy ends the step.
    IsCurrentDialogFinished = false;
    if (CurrentDialogIndex < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList.at(CurrentDialogIndex),
                             Bind(this, [this] { IsCurrentDialogFinished = true; }));
    else
        IsCurrentDialogFinished = true;
    co_await WaitSeconds(ENHANCE_BUTTON_DELAY);
    mainVisualizer->SetEnhanceButton(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return IsCurrentDialogFinished || isEnhanceButtonClicked; });
    // The second line was raised here directly, so the index is moved past it here, whether the
    // line ended or the copy was tapped.
    CurrentDialogIndex++;
    mainVisualizer->SetEnhanceButton(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    // The empty list lifts the request made for the enhance column at the start of the lesson.
    RaiseEventKeepDialogClearOf({});
    CloseAllDialog();
}

// The flags stay set once a tap has come, so a run that began with old values would pass its waits
// without a tap. The character id is left alone, as the start test writes it anew.
void TutorialEnhancementSequence::ResetLesson() {
    isEnhanceDetailButtonClicked = false;
    isEnhanceButtonClicked = false;
}

} // namespace pellinor
