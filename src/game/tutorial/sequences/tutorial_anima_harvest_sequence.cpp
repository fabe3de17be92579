/*
 * Supplies the parts of the assault-mode lesson that differ for the anima harvest, while the base
 * class keeps the flow. The key table passed to the constructor tells the base which events and
 * chapter to use, and the overrides switch the copied buttons, find the areas on the live screens
 * and compare stamina with the cost. Taps on the copies come back through the subscriptions made
 * here and are forwarded to the base's handlers.
 */
#include "game/tutorial/sequences/tutorial_anima_harvest_sequence.h"

#include "game/data/player/stamina_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// The entries are matched to the fields of TutorialAssaultModeKeys by position, so their order
// must follow that type. The table lives as long as the program and so outlasts any sequence built
// with it.
constexpr TutorialAssaultModeKeys KEYS = {GameModeEnum::AnimaHarvest,
                                          Keys::AnimaHarvest::MODULE,
                                          Keys::AnimaHarvest::CHAPTER_SELECTION_SHOWED,
                                          Keys::AnimaHarvest::ACT_SELECTION_SHOWED,
                                          Keys::Operation::TUTORIAL_ANIMA_HARVEST_MODE_BUTTON_CLICKED,
                                          Keys::AnimaHarvest::CHAPTER_CLICKED,
                                          Keys::AnimaHarvest::ENTER_BUTTON_CLICKED,
                                          TutorialAnimaHarvestSequence::CHAPTER_ID};

} // namespace

TutorialAnimaHarvestSequence::TutorialAnimaHarvestSequence(pellinor::GameController& gameController)
    : BaseTutorialAssaultModeSequence(gameController, KEYS) {}

TutorialAnimaHarvestSequence::~TutorialAnimaHarvestSequence() = default;

// The manager is fetched before the base is initialized, so a cost check made from there on
// already has it.
void TutorialAnimaHarvestSequence::Initialize() {
    staminaManager = SharedContext::Get<StaminaManager>();
    BaseTutorialAssaultModeSequence::Initialize();
}

// Once the reference is dropped, CanAffordAct answers true for any cost.
void TutorialAnimaHarvestSequence::Dispose() {
    staminaManager = nullptr;
    BaseTutorialAssaultModeSequence::Dispose();
}

void TutorialAnimaHarvestSequence::SetActiveModeButton(bool isActive) {
    cameraCanvasVisualizer->SetActiveAnimaHarvestButton(isActive);
}

void TutorialAnimaHarvestSequence::SetActiveChapterButton(bool isActive) {
    cameraCanvasVisualizer->SetActiveAnimaHarvestChapterButton(isActive);
}

// Uses the same id as the key table and ShownChapterName, so the copy, the events and the name on
// screen all refer to one chapter.
void TutorialAnimaHarvestSequence::SetChapterButtonData() {
    cameraCanvasVisualizer->SetAnimaHarvestChapterButtonData(CHAPTER_ID);
}

// Searches the cards that exist at the time of the call and takes the first whose mode id matches;
// null when no such card is there, as before the selection is shown.
Ref<SceneObject> TutorialAnimaHarvestSequence::ShownChapterName() const {
    for (const Ref<UIAnimaHarvestModeSelectionNode>& card : FindComponents<UIAnimaHarvestModeSelectionNode>())
        if (card && card->ModeID() == CHAPTER_ID)
            return card->GetSceneObject()->FindById("modeNameText");
    return nullptr;
}

// Null while no header of this kind exists.
Ref<SceneObject> TutorialAnimaHarvestSequence::ShownActPageHeader() const {
    const Ref<UIAnimaHarvestHeader> header = FindComponent<UIAnimaHarvestHeader>();
    return header ? header->GetSceneObject() : nullptr;
}

// The mode and chapter copies sit on the camera canvas and the enter button on the main overlay,
// so both visualizers must exist before this is called.
void TutorialAnimaHarvestSequence::SubscribeCopies(Subscriptions& subscriptions) {
    subscriptions.Add(cameraCanvasVisualizer->EventAnimaHarvestButtonClicked, this,
                      &TutorialAnimaHarvestSequence::OnAnimaHarvestButtonClicked);
    subscriptions.Add(cameraCanvasVisualizer->EventAnimaHarvestChapterButtonClicked, this,
                      &TutorialAnimaHarvestSequence::OnEnterAnimaHarvestChapterButtonClicked);
    subscriptions.Add(mainVisualizer->EventEnterActButtonClicked, this,
                      &TutorialAnimaHarvestSequence::OnEnterAnimaHarvestButtonClicked);
}

// An exact match is enough: a cost of 20 passes with 20 stamina and fails with 19. Without a
// manager the act counts as affordable, so the lesson is not held back.
bool TutorialAnimaHarvestSequence::CanAffordAct(int cost) const {
    return !staminaManager || staminaManager->CalculateCurrentStamina().CurrentStamina >= cost;
}

void TutorialAnimaHarvestSequence::SendCompletionAnalytics() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteHunt();
}

} // namespace pellinor
