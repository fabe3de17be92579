/*
 * Runs a story act through a state machine: the idle state waits for an act to start, the start
 * state prepares the stage, squad and conversation, and the end state settles the act and returns
 * to idle. The shared base subscribes to restart and cancel events while a state is entered, and
 * keeps the ids of sounds loaded in that time so that leaving the state unloads them. The end
 * state either closes the act locally or sends a request to the backend and waits for the
 * manager's event before showing rewards. Its normal finish is routed through the storytelling
 * event module when there is one, and cleanup comes before the change to idle.
 */
#include "game/story/states/storytelling_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/reward_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger END_LOG("{0}| {1}: ", "StorytellingEndState");

} // namespace

BaseStorytellingState::BaseStorytellingState(const StorytellingStateParam& param)
    : BaseStateWithContext(param.EventHandler), gameController(param.GameController),
      storytellingManager(param.StorytellingManager), stateController(param.StoryStateController),
      conversationManager(param.ConversationManager), gameDataSoundManager(param.GameDataSoundManager) {}

void BaseStorytellingState::OnEnterState() {
    BaseStateWithContext::OnEnterState();
    pelAnalyticsHandler = SharedContext::Get<PelAnalyticsHandler>();
    // Starts an empty id list for this stay in the state; the list exists only until exit resets
    // it.
    soundLoadedIds.emplace();
    // The flag keeps a repeated entry from adding the handlers twice. OnPreRestart is virtual, so
    // a subclass override is what the event calls.
    if (!isSubscribed) {
        isSubscribed = true;
        if (gameController)
            gameController->EventPreRestart.Add(this, &BaseStorytellingState::OnPreRestart);
        if (storytellingManager)
            storytellingManager->EventStoryActCanceled.Add(this, &BaseStorytellingState::OnStoryActCanceled);
    }
}

void BaseStorytellingState::OnExitState() {
    if (isSubscribed) {
        isSubscribed = false;
        if (gameController)
            gameController->EventPreRestart.Remove(this, &BaseStorytellingState::OnPreRestart);
        if (storytellingManager)
            storytellingManager->EventStoryActCanceled.Remove(this, &BaseStorytellingState::OnStoryActCanceled);
    }
    pelAnalyticsHandler = nullptr;
    // The ids must be unloaded before the list is reset, since they are the only record here of
    // what this state loaded.
    if (soundLoadedIds && gameDataSoundManager) {
        for (const Guid& id : *soundLoadedIds)
            gameDataSoundManager->UnloadSoundId(id);
    }
    soundLoadedIds.reset();
    BaseStateWithContext::OnExitState();
}

// Loads a sound and ties it to the current stay in the state. Without a sound manager it returns
// at once and the callback is not called.
void BaseStorytellingState::LoadSoundId(const std::string& soundId, Callback<> callback) {
    if (!gameDataSoundManager)
        return;
    const Guid id = gameDataSoundManager->LoadSoundId(soundId, std::move(callback));
    if (soundLoadedIds)
        soundLoadedIds->push_back(id);
}

void BaseStorytellingState::DisposeDialogue() {
    if (conversationManager)
        conversationManager->Dispose();
    if (stateController)
        stateController->DisposeVisualizer();
}

// A restart during an act would leave it running with no result ever coming: the act is abandoned instead.
void BaseStorytellingState::OnPreRestart() {
    DisposeDialogue();
    // With no act playing, a restart only tears down the dialogue and requests no state change.
    if (storytellingManager && storytellingManager->IsPlayingStory())
        storytellingManager->CancelStoryAct();
}

void BaseStorytellingState::OnStoryActCanceled() {
    DisposeDialogue();
    Controller().ChangeState(StorytellingStateTypeEnum::Idle);
}

void StorytellingIdleState::Initialize() {
    BaseStorytellingState::Initialize();
    AddTransitionTo(StorytellingStateTypeEnum::Start);
}

void StorytellingIdleState::OnEnterState() {
    BaseStorytellingState::OnEnterState();
    // This flag is separate from the base's isSubscribed: it covers only the act-started event,
    // which idle alone listens to here.
    if (!hasSubscribed && storytellingManager) {
        hasSubscribed = true;
        storytellingManager->EventStoryActStarted.Add(this, &StorytellingIdleState::OnStoryActStarted);
    }
}

void StorytellingIdleState::OnExitState() {
    if (hasSubscribed && storytellingManager)
        storytellingManager->EventStoryActStarted.Remove(this);
    hasSubscribed = false;
    BaseStorytellingState::OnExitState();
}

// Covers a state disposed while still entered. Exit clears the same flag, so the listener is
// removed once whichever of the two runs first.
void StorytellingIdleState::Dispose() {
    if (hasSubscribed && storytellingManager)
        storytellingManager->EventStoryActStarted.Remove(this);
    hasSubscribed = false;
    BaseStorytellingState::Dispose();
}

void StorytellingIdleState::OnStoryActStarted(const Shared<StoryModeActData>&) {
    Controller().ChangeState(StorytellingStateTypeEnum::Start);
}

void StorytellingStartState::Initialize() {
    BaseStorytellingState::Initialize();
    AddTransitionTo(StorytellingStateTypeEnum::PreCombat);
}

// Does all its work on entry and moves straight on. The visualizer, the squad (only for an act
// with combat) and the conversation manager are set up before the state change, because the next
// state plays dialogue with them.
void StorytellingStartState::OnEnterState() {
    BaseStorytellingState::OnEnterState();
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendStoryStart();
    Machine().InitVisualizer();
    if (storytellingManager && storytellingManager->HasCombat())
        storytellingManager->CreateStorySquad();
    if (conversationManager)
        conversationManager->Init();
    Controller().ChangeState(StorytellingStateTypeEnum::PreCombat);
}

void StorytellingEndState::Initialize() {
    BaseStorytellingState::Initialize();
    AddTransitionTo(StorytellingStateTypeEnum::Idle);
}

void StorytellingEndState::OnEnterState() {
    BaseStorytellingState::OnEnterState();
    if (pelAnalyticsHandler)
        pelAnalyticsHandler->SendStoryFinish();
    gameDataManager = SharedContext::Get<GameDataManager>();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    // A missing controller or event manager leaves the module null, which EndState handles by
    // closing the act directly.
    const Ref<GameEventServiceManager> events =
        gameController ? gameController->GetGameEventServiceManager().Get() : nullptr;
    storytellingEventServiceModule = events ? events->TryGetEventServiceModule(EVENT_MODULE_ID) : nullptr;
    if (!storytellingEventServiceModule)
        END_LOG.Error("Event module {} doesn't exist.", EVENT_MODULE_ID);
    else
        storytellingEventServiceModule->AddListener(GameEventKeys::Storytelling::End::STORY_ENDED, this,
                                                    &StorytellingEndState::OnModuleStoryEnd);
    // The listeners are in place before any of the branches below, since EndState may raise the
    // very event this state listens to and the request's outcome arrives through
    // EventStoryActEnded.
    storytellingManager->EventStoryActEnded.Add(this, &StorytellingEndState::OnStoryActEnded);
    rewardPopupVisualizer->EventRewardPopupClosed.Add(this, &StorytellingEndState::OnRewardPopupClosed);
    rewardPopupVisualizer->EventRewardClicked.Add(this, &StorytellingEndState::OnRewardClicked);
    DisposeDialogue();

    // Such an act sends no request and shows no rewards, but still announces its end through
    // EndState.
    if (storytellingManager->IsNotRequiredUpdateProgression()) {
        EndState();
        return;
    }
    // A battle that left no result, or an unknown one, is closed like a lost battle: nothing to report.
    const std::optional<StoryResultModel>& result = storytellingManager->StoryResult();
    const bool isWon = result && result->StageResult == StageResultEnum::WIN;
    // The combat check matters: an act without combat and without a result has isWon false, yet
    // goes on to the request. An act with combat and the same empty result is cleaned up here and
    // goes to idle without raising STORY_ENDED.
    if (storytellingManager->HasCombat() && !isWon) {
        storytellingManager->Cleanup();
        Controller().ChangeState(StorytellingStateTypeEnum::Idle);
        return;
    }
    // The state stays active after this call; OnStoryActEnded carries on from here.
    storytellingManager->SendEndStoryRequestToBackend();
}

void StorytellingEndState::OnExitState() {
    if (storytellingEventServiceModule)
        storytellingEventServiceModule->RemoveListener(GameEventKeys::Storytelling::End::STORY_ENDED, this);
    if (storytellingManager)
        storytellingManager->EventStoryActEnded.Remove(this);
    gameDataManager = nullptr;
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    storytellingEventServiceModule = nullptr;
    BaseStorytellingState::OnExitState();
}

// Keeps only rewards that can be shown. Of three entries, one null and one with an ItemID absent
// from the game data, a single reward is returned; the null is skipped silently and the unknown
// one is logged. A null reply or one without a reward gives an empty list.
std::vector<Shared<RewardModel>>
StorytellingEndState::GetRewardsFromResponse(const Shared<EndStoryResponseModel>& reply) const {
    std::vector<Shared<RewardModel>> rewards;
    if (!reply || !reply->Reward)
        return rewards;
    for (const Shared<RewardModel>& reward : reply->Reward->Rewards) {
        if (!reward)
            continue;
        if (!gameDataManager || !gameDataManager->TryGetItemAssetData(reward->ItemID)) {
            Logger().Error(
                "StorytellingEndState|OnStoryActEnded: AssetDataModel for ItemID:{} doesn't exist in gamedata",
                reward->ItemID);
            continue;
        }
        rewards.push_back(reward);
    }
    return rewards;
}

// A failed request counts as no rewards, so the act still ends instead of waiting on a popup. When
// there are rewards, the act is not ended here, only the popup is opened.
void StorytellingEndState::OnStoryActEnded(bool isSuccess, const Shared<StoryModeActData>&,
                                           const Shared<EndStoryResponseModel>& responseModel) {
    const std::vector<Shared<RewardModel>> rewards =
        isSuccess ? GetRewardsFromResponse(responseModel) : std::vector<Shared<RewardModel>>();
    if (rewards.empty() || !rewardPopupVisualizer) {
        EndState();
        return;
    }
    rewardPopupVisualizer->ShowRewards(rewards, false);
}

// With the module present, the end makes a round trip: the event raised here comes back to
// OnModuleStoryEnd through the listener added on entry, so other listeners can hear it too.
void StorytellingEndState::EndState() {
    if (storytellingEventServiceModule) {
        storytellingEventServiceModule->RaiseEvent(GameEventKeys::Storytelling::End::STORY_ENDED);
        return;
    }
    // Without the module nobody hears the end; the act still closes.
    OnModuleStoryEnd({});
}

// Reached from the module's event or directly from EndState with an empty argument, which is why
// the argument is ignored. Cleanup runs first, so the manager has dropped the finished act before
// idle listens for the next one.
void StorytellingEndState::OnModuleStoryEnd(const std::any&) {
    if (storytellingManager)
        storytellingManager->Cleanup();
    Controller().ChangeState(StorytellingStateTypeEnum::Idle);
}

} // namespace pellinor
