/*
 * Gives the sub-states of both story menus their managers, their music and their reaction to story
 * acts. Entry fetches the managers and starts the music through the parent state; the event
 * handlers are attached only when a derived state calls Subscribe, which the main story pages do
 * once their page is up. Exit drops the manager pointers, so a derived state has to unsubscribe
 * before it calls the base exit.
 */
#include "game/operation/states/base_story_state.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/operation/states/main_story_state.h"
#include "game/operation/states/side_story_state.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

template <class T>
void BaseStoryState<T>::OnEnterState() {
    BaseStateWithParent<T>::OnEnterState();
    gameController = SharedContext::Get<GameController>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    storytellingManager = SharedContext::Get<StorytellingManager>();
    coroutineHelper = CoroutineHelper::Get();
    PlayStateBGM();
}

template <class T>
void BaseStoryState<T>::OnExitState() {
    // Unsubscribe reaches the storytelling manager through this member; called after this point it
    // would skip that manager's two events and leave the handlers attached.
    gameDataManager = nullptr;
    userDataManager = nullptr;
    coroutineHelper = nullptr;
    storytellingManager = nullptr;
    BaseStateWithParent<T>::OnExitState();
}

template <class T>
void BaseStoryState<T>::Subscribe() {
    // The flag makes a repeated call do nothing, so the handlers below are added once per
    // Subscribe and Unsubscribe pair.
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    if (gameController)
        gameController->EventPreRestart.Add(this, &BaseStoryState::OnPreRestart);
    if (storytellingManager) {
        storytellingManager->EventStoryActEnded.Add(this, &BaseStoryState::OnStoryActEnded);
        storytellingManager->EventStoryActCanceled.Add(this, &BaseStoryState::OnStoryActCanceled);
    }
}

template <class T>
void BaseStoryState<T>::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    if (gameController)
        gameController->EventPreRestart.Remove(this);
    if (storytellingManager) {
        storytellingManager->EventStoryActEnded.Remove(this);
        storytellingManager->EventStoryActCanceled.Remove(this);
    }
}

template <class T>
void BaseStoryState<T>::OnPreRestart() {
    if (storytellingManager)
        storytellingManager->CancelStoryAct();
}

// The outcome and the response are ignored: a won and a failed act both restore the menu's music
// and lift the transition screen. A cancelled act restores the music only.
template <class T>
void BaseStoryState<T>::OnStoryActEnded(bool, const Shared<StoryModeActData>&, const Shared<EndStoryResponseModel>&) {
    PlayStateBGM();
    if (const Ref<T> parent = this->ParentState())
        if (parent->GetLoadingVisualizer())
            parent->GetLoadingVisualizer()->DisableLoadingTransitionScreen();
}

template <class T>
void BaseStoryState<T>::OnStoryActCanceled() {
    PlayStateBGM();
}

template <class T>
void BaseStoryState<T>::PlayStateBGM() {
    if (const Ref<T> parent = this->ParentState())
        parent->StartPlayOperationStateBGM(*this, true, false);
}

template <class T>
std::string BaseStoryState<T>::TryGetParamsFromNavigation() {
    const NavigationData data = this->GetNavigationAdditionalData();
    return data ? data->template TryGetAdditionalDataValue<std::string>("chapterID").value_or("") : std::string();
}

// The member bodies live in this source file, so each parent type needs an explicit instantiation
// here; a new story menu without one would fail to link.
template class BaseStoryState<MainStoryState>;
template class BaseStoryState<SideStoryState>;

} // namespace pellinor
