/*
 * Leads the player through three recipe types in the alchemy menu, one coroutine for each, awaited
 * in a fixed order. Event handlers do no work beyond raising a flag, and the coroutines wait on
 * those flags before they move on, so taps and the panel's showing steer the lesson without
 * calling into it. Two kinds of dialog step share CurrentDialogIndex: WaitDialog holds the lesson
 * until its line is done, while ShowDialogWithoutWaiting leaves the line up during a wait for a
 * tap. Overlay, header bar and copied rows are switched on and off in matching pairs within the
 * lesson.
 */
#include "game/tutorial/sequences/tutorial_alchemy_sequence.h"

#include "game/backend/enums/item_enums.h"
#include "game/foundation/events/game_event_service.h"
#include "game/inventory/states/alchemy_menu_state.h"
#include "game/inventory/visualizers/alchemy_menu_visualizer.h"
#include "game/inventory/widgets/ui_alchemy_panels.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

// Pause in seconds that follows a change of the screen, before the next line or the next part
// begins.
constexpr float STEP_DELAY = 0.5f;

/// The alchemy menu's grid of recipes; null outside the menu.
Ref<SceneObject> RecipeGrid() {
    // The cast gives null when another menu state is current, and each later link is tested before
    // it is followed, so a menu whose visualizer, panel or list is absent also yields null.
    const auto* menu = dynamic_cast<AlchemyMenuState*>(TutorialHelper::CurrentMenuState().Get());
    const Ref<UIAlchemyPanel> panel = menu && menu->Visualizer() ? menu->Visualizer()->MainPanel() : nullptr;
    return panel && panel->CraftingList() ? Ref<SceneObject>(panel->CraftingList()->GetSceneObject()) : nullptr;
}

/// The slots of the selected item's materials, and the craft count with the button that crafts, of which the closing
/// lines speak too.
std::vector<Ref<SceneObject>> MaterialSlotsAndCraft() {
    // The areas are looked up on each call and not kept, so the result fits the item selected at
    // that moment. Missing parts are left out: three nodes of which one is null, plus the selector
    // and the button, give four areas, and no calculator gives an empty list.
    const auto* menu = dynamic_cast<AlchemyMenuState*>(TutorialHelper::CurrentMenuState().Get());
    const Ref<UIAlchemyPanel> panel = menu && menu->Visualizer() ? menu->Visualizer()->MainPanel() : nullptr;
    std::vector<Ref<SceneObject>> areas;
    if (const Ref<UIAlchemyMaterialCalculator> calculator = panel ? panel->MaterialCalculator() : nullptr) {
        for (const Ref<UIAlchemyCraftingItemNode>& node : calculator->CraftingNodes())
            if (node)
                areas.push_back(node->GetSceneObject());
        if (calculator->NumberSelector())
            areas.push_back(calculator->NumberSelector()->GetSceneObject());
        if (calculator->ConvertButton())
            areas.push_back(calculator->ConvertButton()->GetSceneObject());
    }
    return areas;
}

} // namespace

TutorialAlchemySequence::~TutorialAlchemySequence() = default;

bool TutorialAlchemySequence::CanStartSequence() const {
    return !IsTutorialStarted && TutorialHelper::IsEnterMainmenuState<AlchemyMenuState>();
}

// The order matters beyond the telling: the refinement part switches on the group of type rows
// that the fragmentation part uses and then switches off. The parts ask for two, two and three
// lines, seven in total, taken in sequence from one list.
Routine TutorialAlchemySequence::DoLessonRoutine() {
    co_await DoTutorialSynthesisTab();
    co_await DoTutorialRefinementTab();
    co_await DoTutorialFragmentationTab();
}

// Without an analytics handler the completion goes unreported and nothing else changes.
void TutorialAlchemySequence::OnLessonCompleted() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteAlchemy();
}

// The header bar is dimmed through its own alpha, apart from the black overlay, so each part sets
// the two together.
void TutorialAlchemySequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

// The index stays where it is, and the caller advances it after the tap. An index at or past the
// end is logged and shows nothing: with four lines, index 3 is shown and index 4 is refused.
void TutorialAlchemySequence::ShowDialogWithoutWaiting() {
    if (CurrentDialogIndex >= static_cast<int>(TutorialDialogList.size()))
        return LogError(
            fmt::format("ShowDialog: tutorial {} has no dialog at index {}", TutorialId(), CurrentDialogIndex));
    // Cleared before the event is raised, so a callback that runs during the raise is not
    // overwritten afterwards.
    IsCurrentDialogFinished = false;
    RaiseEventShowDialog(TutorialDialogList[CurrentDialogIndex],
                         Bind(this, [this] { IsCurrentDialogFinished = true; }));
}

// The menu opens on the synthesis while this tutorial is undone, so the first lines need no tap of a tab.
Routine TutorialAlchemySequence::DoTutorialSynthesisTab() {
    // The flag stays up once set, so a panel that was shown before this wait began lets the lesson
    // pass at once.
    co_await WaitUntil([this] { return isAlchemyPanelShowed; });
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    co_await WaitSeconds(STEP_DELAY);
    co_await WaitDialog();
    RaiseEventSetBlackOverlayActiveStatus(true);
    mainVisualizer->SetActiveNightbloodObject(true);
    SetHeaderBarDimmed(true);
    // The line speaks of the recipes that the frame holds, and leaves them in sight.
    RaiseEventKeepDialogClearOf({mainVisualizer->NightbloodObject()});
    co_await WaitDialog();
    // An empty list lifts the request, so later lines are no longer placed around the frame.
    RaiseEventKeepDialogClearOf({});
    mainVisualizer->SetActiveNightbloodObject(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    SetHeaderBarDimmed(false);
    co_await WaitSeconds(STEP_DELAY);
}

// Switches on the group before the row inside it, and leaves the group on at the end for the next
// part.
Routine TutorialAlchemySequence::DoTutorialRefinementTab() {
    RaiseEventSetBlackOverlayActiveStatus(true);
    mainVisualizer->SetActiveAlchemyTypeGroup(true);
    mainVisualizer->SetActiveRefinementTabButton(true);
    SetHeaderBarDimmed(true);
    ShowDialogWithoutWaiting();
    co_await WaitUntil([this] { return isRefinementTabButtonClicked; });
    // The player tapped the copy, so the tap is handed on to the alchemy module here, with the
    // recipe type that the row stands for.
    RaiseEventModule(alchemyEventServiceModule, Keys::Alchemy::TAB_BUTTON_CLICKED, RecipeTypeEnum::Refine);
    mainVisualizer->SetActiveRefinementTabButton(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    SetHeaderBarDimmed(false);
    // Moves past the line shown above by hand, because ShowDialogWithoutWaiting leaves the index
    // alone.
    ++CurrentDialogIndex;
    co_await WaitSeconds(STEP_DELAY);
    co_await WaitDialog();
}

// Follows the same course as the refinement, but also puts away the group of rows and ends the
// lesson's dialog.
Routine TutorialAlchemySequence::DoTutorialFragmentationTab() {
    RaiseEventSetBlackOverlayActiveStatus(true);
    mainVisualizer->SetActiveFragmentationTabButton(true);
    SetHeaderBarDimmed(true);
    ShowDialogWithoutWaiting();
    co_await WaitUntil([this] { return isFragmentationTabButtonClicked; });
    RaiseEventModule(alchemyEventServiceModule, Keys::Alchemy::TAB_BUTTON_CLICKED, RecipeTypeEnum::Fragment);
    mainVisualizer->SetActiveFragmentationTabButton(false);
    // Nothing after this needs the copied rows, so the group opened in the refinement part goes
    // too.
    mainVisualizer->SetActiveAlchemyTypeGroup(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    SetHeaderBarDimmed(false);
    ++CurrentDialogIndex;
    co_await WaitSeconds(STEP_DELAY);
    // The closing lines speak of the recipes, their materials and the craft, so they leave the grid, the selected
    // item's material slots, its craft count and Craft in sight, and the purse above the grid.
    std::vector<Ref<SceneObject>> kept = MaterialSlotsAndCraft();
    kept.push_back(RecipeGrid());
    kept.push_back(TutorialHelper::TryGetHeaderBarCurrencies());
    // The list is given away here and not read again; the one request covers both closing lines
    // until the empty list below.
    RaiseEventKeepDialogClearOf(std::move(kept));
    co_await WaitDialog();
    co_await WaitDialog();
    RaiseEventKeepDialogClearOf({});
    // Ends what the synthesis part began: the continue button has been on since the panel was
    // first shown.
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialAlchemySequence::SetupEventModules() {
    alchemyEventServiceModule = GetEventServiceModule(Keys::Alchemy::MODULE);
    if (alchemyEventServiceModule)
        alchemyEventServiceModule->AddListener(Keys::Alchemy::MAIN_PANEL_SHOWED, this,
                                               &TutorialAlchemySequence::OnAlchemyMainPanelShowed);
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void TutorialAlchemySequence::CleanupEventModules() {
    // The listener comes off while the reference is still held; once it is cleared there would be
    // no module left to remove it from.
    if (alchemyEventServiceModule)
        alchemyEventServiceModule->RemoveListener(Keys::Alchemy::MAIN_PANEL_SHOWED, this);
    alchemyEventServiceModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

// Removing first makes a repeated call harmless: each handler is attached once, so one tap is
// handled once.
void TutorialAlchemySequence::Subscribe() {
    Unsubscribe();
    if (!mainVisualizer)
        return;
    mainVisualizer->EventRefinementTabButtonClicked.Add(this, &TutorialAlchemySequence::OnRefinementTabButtonClicked);
    mainVisualizer->EventFragmentationTabButtonClicked.Add(this,
                                                           &TutorialAlchemySequence::OnFragmentationTabButtonClicked);
}

void TutorialAlchemySequence::Unsubscribe() {
    if (!mainVisualizer)
        return;
    mainVisualizer->EventRefinementTabButtonClicked.Remove(this);
    mainVisualizer->EventFragmentationTabButtonClicked.Remove(this);
}

// The flags are never lowered during a lesson, so without this a second run would pass its waits
// on the taps of the first.
void TutorialAlchemySequence::ResetLessonState() {
    isAlchemyPanelShowed = false;
    isRefinementTabButtonClicked = false;
    isFragmentationTabButtonClicked = false;
}

} // namespace pellinor
