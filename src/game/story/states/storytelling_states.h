/*
 * Declares the common base of the storytelling states and three concrete ones that a state
 * controller builds from a shared parameter object. Idle takes an act through a start handler, and
 * the end state takes the closed act with the backend's reply. In between they work through the
 * same manager, controller and conversation objects, which the base holds for them. A state is set
 * up through its initialize step, then entered and left through the enter and exit overrides.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/base_state_with_context.h"
#include "game/story/storytelling_state_controller.h"

namespace pellinor {

class BaseGameEventServiceModule;
class GameDataManager;
class PelAnalyticsHandler;
class RewardPopupVisualizer;
struct EndStoryResponseModel;
struct StoryModeActData;
struct UIRewardItemModel;

/// The base of the storytelling states: the services of the act, and the sounds a state loaded, unloaded on exit.
class BaseStorytellingState : public BaseStateWithContext {
public:
    explicit BaseStorytellingState(const StorytellingStateParam& param);

    virtual void OnPreRestart();
    virtual void OnStoryActCanceled();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LoadSoundId(const std::string& soundId, Callback<> callback);
    /// `ConversationManager.Dispose`, then the controller's visualizers.
    void DisposeDialogue();
    // Dereferences without a check, so a state needs a controller in its parameter before it calls
    // this.
    StorytellingStateController& Machine() const { return *stateController; }

    Ref<GameController> gameController;
    Ref<StorytellingManager> storytellingManager;
    Ref<StorytellingStateController> stateController;
    Ref<ConversationManager> conversationManager;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;
    // The optional keeps "no list" distinct from a list that is present but empty.
    std::optional<std::vector<Guid>> soundLoadedIds;

private:
    // Private to the base, so a derived state cannot see it; the idle state keeps a separate flag
    // of its own.
    bool isSubscribed = false;
};

class StorytellingIdleState : public BaseStorytellingState {
public:
    using BaseStorytellingState::BaseStorytellingState;
    // The index comes from the number column of the enum: 0 for Idle, 1 for Start, up to 5 for
    // End.
    int Type() const override { return StorytellingStateTypeEnum::Idle->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnStoryActStarted(const Shared<StoryModeActData>& act);
    bool hasSubscribed = false;
};

class StorytellingStartState : public BaseStorytellingState {
public:
    using BaseStorytellingState::BaseStorytellingState;
    int Type() const override { return StorytellingStateTypeEnum::Start->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
};

/// Reports the act, shows its rewards and returns to idle.
class StorytellingEndState : public BaseStorytellingState {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "storytelling/module";

    using BaseStorytellingState::BaseStorytellingState;
    int Type() const override { return StorytellingStateTypeEnum::End->TypeIndex; }
    void Initialize() override;
    /// The rewards of the reply that the game data knows, in order; empty without any.
    std::vector<Shared<struct RewardModel>> GetRewardsFromResponse(const Shared<EndStoryResponseModel>& reply) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // The parameters match the manager's end event: on failure the flag is false and the response
    // is null, so the response must be tested before it is read.
    void OnStoryActEnded(bool isSuccess, const Shared<StoryModeActData>& actData,
                         const Shared<EndStoryResponseModel>& responseModel);
    // Closing the popup goes straight to EndState, so the act's end waits on the player once a
    // popup is shown.
    void OnRewardPopupClosed() { EndState(); }
    // Clicks on a reward are deliberately without effect; the empty body only satisfies a callback
    // that passes an id.
    void OnRewardClicked(const std::string&) {}
    // The payload arrives as std::any, so its type is checked only when it is cast at run time.
    void OnModuleStoryEnd(const std::any&);
    void EndState();

    Ref<GameDataManager> gameDataManager;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Ref<BaseGameEventServiceModule> storytellingEventServiceModule;
};

} // namespace pellinor
