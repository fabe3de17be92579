/*
 * Supplies the tactical drill's part of a tutorial whose flow runs in the base class: the event
 * keys it goes by, the copied buttons to switch on and the real objects on screen it looks up.
 * Taps on the copies come back through the handlers bound here, which pass them straight on to the
 * base class's own click handlers. The class keeps no state of its own; CHAPTER_ID ties the key
 * table, the chapter copy and the card search to the same chapter.
 */
#include "game/tutorial/sequences/tutorial_tactical_drill_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// Values are matched to the struct's fields by position, so their order has to follow its
// declaration.
constexpr TutorialAssaultModeKeys KEYS = {GameModeEnum::TacticalDrill,
                                          Keys::TacticalDrill::MODULE,
                                          Keys::TacticalDrill::CHAPTER_SELECTION_SHOWED,
                                          Keys::TacticalDrill::ACT_SELECTION_SHOWED,
                                          Keys::Operation::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED,
                                          Keys::TacticalDrill::CHAPTER_CLICKED,
                                          Keys::TacticalDrill::ENTER_BUTTON_CLICKED,
                                          TutorialTacticalDrillSequence::CHAPTER_ID};

} // namespace

TutorialTacticalDrillSequence::TutorialTacticalDrillSequence(pellinor::GameController& gameController)
    : BaseTutorialAssaultModeSequence(gameController, KEYS) {}

TutorialTacticalDrillSequence::~TutorialTacticalDrillSequence() = default;

void TutorialTacticalDrillSequence::SetActiveModeButton(bool isActive) {
    cameraCanvasVisualizer->SetActiveTacticalDrillButton(isActive);
}

void TutorialTacticalDrillSequence::SetActiveChapterButton(bool isActive) {
    cameraCanvasVisualizer->SetActiveTacticalDrillChapterButton(isActive);
}

void TutorialTacticalDrillSequence::SetChapterButtonData() {
    cameraCanvasVisualizer->SetTacticalDrillChapterButtonData(CHAPTER_ID);
}

// Hands out the name text inside the card whose id equals CHAPTER_ID, not the card itself. The
// first match wins, and null comes back when no card carries that id.
Ref<SceneObject> TutorialTacticalDrillSequence::ShownChapterName() const {
    for (const Ref<UITacticalDrillModeSelectionNode>& card : FindComponents<UITacticalDrillModeSelectionNode>())
        if (card && card->ModeID() == CHAPTER_ID)
            return card->GetSceneObject()->FindById("modeNameText");
    return nullptr;
}

// Null as long as no drill header is found.
Ref<SceneObject> TutorialTacticalDrillSequence::ShownActPageHeader() const {
    const Ref<UITacticalDrillHeader> header = FindComponent<UITacticalDrillHeader>();
    return header ? header->GetSceneObject() : nullptr;
}

// Both visualizers must exist by now: the enter copy belongs to mainVisualizer, the other two to
// the camera canvas.
void TutorialTacticalDrillSequence::SubscribeCopies(Subscriptions& subscriptions) {
    subscriptions.Add(cameraCanvasVisualizer->EventTacticalDrillButtonClicked, this,
                      &TutorialTacticalDrillSequence::OnTacticalDrillButtonClicked);
    subscriptions.Add(cameraCanvasVisualizer->EventTacticalDrillChapterButtonClicked, this,
                      &TutorialTacticalDrillSequence::OnEnterTacticalDrillChapterButtonClicked);
    subscriptions.Add(mainVisualizer->EventEnterActButtonClicked, this,
                      &TutorialTacticalDrillSequence::OnEnterTacticalDrillButtonClicked);
}

// Without an analytics handler nothing is reported.
void TutorialTacticalDrillSequence::SendCompletionAnalytics() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteTacticalDrill();
}

} // namespace pellinor
