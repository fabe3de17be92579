#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"

namespace pellinor {

class CoroutineHelper;
class GameController;
class GameDataManager;
class StorytellingManager;
class UserDataManager;
struct EndStoryResponseModel;
struct StoryModeActData;

/// The base of the story menus' sub-states, main or side: while active it holds the managers, plays its music, and
/// once subscribed cancels the running act on a restart and restores the music when an act ends or is cancelled.
/// `T` is the operations sub-state that owns the story machine.
template <class T>
class BaseStoryState : public BaseStateWithParent<T> {
public:
    using BaseStateWithParent<T>::BaseStateWithParent;

    std::string AnalyticScreenName() const override { return "operations"; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void OnPreRestart();
    void OnStoryActEnded(bool isSuccess, const Shared<StoryModeActData>& actData,
                         const Shared<EndStoryResponseModel>& response);
    void OnStoryActCanceled();
    /// Empty when the navigation under way names no chapter.
    std::string TryGetParamsFromNavigation();
    void PlayStateBGM();

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<StorytellingManager> storytellingManager;
    Ref<CoroutineHelper> coroutineHelper;
    bool hasSubscribed = false;
};

} // namespace pellinor
