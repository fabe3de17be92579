/*
 * Runs the squad step for both story machines. Entering passes the parent's stored squad
 * parameters to the lobby's squad screen, and two events of that screen then decide how the step
 * ends. Deploying starts the combat through the storytelling manager; hiding the screen cancels
 * the act and leads back to the act list or to the main menu. The gameplay mode becomes Story on
 * entry and returns to None when the screen is hidden, not on exit, so a deploy leaves it at
 * Story.
 */
#include "game/operation/states/story_squad_step.h"

#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/main_story_state.h"
#include "game/operation/states/side_story_state.h"
#include "game/operation/visualizers/main_story_visualizer.h"
#include "game/operation/visualizers/side_story_visualizer.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"

namespace pellinor {

template <class TBase>
void StorySquadStep<TBase>::Initialize() {
    TBase::Initialize();
    // OnStoryHideSquadMenu takes this transition back to the act list.
    this->AddTransitionTo(StoryStateTypeEnum::ActSelection);
}

template <class TBase>
void StorySquadStep<TBase>::OnEnterState() {
    TBase::OnEnterState();
    gameplayProgressionManager = SharedContext::Get<GameplayProgressionManager>();
    const auto parent = this->ParentState();
    squadMenuHandler = parent ? parent->GetSquadMenuHandler() : nullptr;
    if (const auto& visualizer = this->StoryVisualizer())
        visualizer->HideBackground();
    SetSelectedGameplayMode(GameplayModeEnum::Story);
    // Has to follow the fetch of the handler, because Subscribe adds nothing without one.
    Subscribe();
    // Without a squad screen the act's fixed squad goes as it is.
    if (!squadMenuHandler || !parent || !parent->SquadParams()) {
        OnStoryDeploySquadButtonClicked();
        return;
    }
    BaseOperationStoryState::ShowStorySquadMenu(*squadMenuHandler, *parent->SquadParams());
}

template <class TBase>
void StorySquadStep<TBase>::Subscribe() {
    TBase::Subscribe();
    // The flag keeps a repeated call from adding both callbacks twice. Without a handler it stays
    // false, so a later call can still subscribe.
    if (!squadMenuHandler || isSquadSubscribed)
        return;
    isSquadSubscribed = true;
    squadMenuHandler->EventHideSquadMenu.Add(this, &StorySquadStep::OnStoryHideSquadMenu);
    squadMenuHandler->EventDeployButtonClicked.Add(this, &StorySquadStep::OnStoryDeploySquadButtonClicked);
}

template <class TBase>
void StorySquadStep<TBase>::Unsubscribe() {
    TBase::Unsubscribe();
    if (!isSquadSubscribed)
        return;
    isSquadSubscribed = false;
    if (squadMenuHandler) {
        squadMenuHandler->EventHideSquadMenu.Remove(this);
        squadMenuHandler->EventDeployButtonClicked.Remove(this);
    }
}

template <class TBase>
void StorySquadStep<TBase>::OnStoryDeploySquadButtonClicked() {
    if (this->storytellingManager)
        this->storytellingManager->StartStoryCombat();
}

template <class TBase>
void StorySquadStep<TBase>::OnStoryHideSquadMenu(bool isGoToMainMenu) {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    if (this->storytellingManager)
        this->storytellingManager->CancelStoryAct();
    const auto parent = this->ParentState();
    if (isGoToMainMenu) {
        if (parent)
            parent->GoToMainMenu();
        // The parent leaves for the main menu, so the background stays hidden and this machine
        // does not change state.
        return;
    }
    if (const auto& visualizer = this->StoryVisualizer())
        visualizer->ShowBackground();
    this->StateController().ChangeState(StoryStateTypeEnum::ActSelection);
}

template <class TBase>
void StorySquadStep<TBase>::SetSelectedGameplayMode(GameplayModeEnum gameplayMode) {
    if (gameplayProgressionManager)
        gameplayProgressionManager->SetCurrentGameplayMode(gameplayMode);
}

template <class TBase>
void StorySquadStep<TBase>::OnExitState() {
    // Unsubscribe reaches the events through squadMenuHandler, so the reference is dropped only
    // afterwards.
    Unsubscribe();
    squadMenuHandler = nullptr;
    gameplayProgressionManager = nullptr;
    this->StateController().SetForceShowLoadingOnEnterState(true);
    TBase::OnExitState();
}

template <class TBase>
void StorySquadStep<TBase>::Dispose() {
    Unsubscribe();
    squadMenuHandler = nullptr;
    gameplayProgressionManager = nullptr;
    TBase::Dispose();
}

// The template bodies live in this source file, so each base that uses the step needs its
// instantiation here, or linking fails.
template class StorySquadStep<BaseMainStoryState>;
template class StorySquadStep<BaseSideStoryState>;

} // namespace pellinor
