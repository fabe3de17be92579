/*
 * Answers which tutorials the player has finished, and sends updates and skips to the backend.
 * Progress is read from the player data and changes only when a reply is applied to it, after
 * which an event tells listeners. Each kind of request runs one at a time, and a second one is
 * refused through its callback. Dispose cancels both requests and clears the pointers to the other
 * managers, so the reply handlers check isDisposed before using them. Whether the opening was seen
 * is kept apart from all this, in the local preferences.
 */
#include "game/tutorial/progress/tutorial_manager.h"

#include "game/tutorial/state/tutorial_state_controller.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/requests/tutorial_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <unordered_set>

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("TutorialManager| ").On(LogChannel::All);
constexpr char OPENING_SEEN_KEY_PREFIX[] = "tutorial_opening_seen_";

} // namespace

TutorialManager::TutorialManager(GameController& controller, GameDataManager& gameData, UserDataManager& userData,
                                 ErrorMessageController& errorMessages)
    : gameController(&controller), gameDataManager(&gameData), userDataManager(&userData),
      errorMessageController(&errorMessages) {
    // Registered under its own type and under two interfaces, so other code can depend on the
    // narrow interface alone. Dispose has to take back the same three.
    SharedContext::Add(this);
    SharedContext::Add<ITutorialCompletion>(this);
    SharedContext::Add<ITutorialProgress>(this);
}

TutorialManager::~TutorialManager() = default;

// False as well when there is no controller or no state machine yet, so it can be asked at any
// time.
bool TutorialManager::IsTutorialSequenceActive() const {
    const TutorialStateController* machine =
        gameController ? gameController->GetTutorialStateController().Get() : nullptr;
    return machine && machine->HasActiveTutorialSequence();
}

void TutorialManager::Dispose() {
    // Cancelled before the pointers are cleared, since the reply handlers work through them.
    updateTutorialBackendRequest.Cancel();
    skipTutorialBackendRequest.Cancel();
    // Unregisters only if this manager is still the registered one. If another has taken its
    // place, the entries belong to that one and must stay.
    if (SharedContext::Get<TutorialManager>() == this) {
        SharedContext::Remove<TutorialManager>();
        SharedContext::Remove<ITutorialCompletion>();
        SharedContext::Remove<ITutorialProgress>();
    }
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    isDisposed = true;
}

bool TutorialManager::IsTutorialCompleted(const std::string& tutorialId) const {
    // Tested before the player data, so an empty id counts as completed even when no data has been
    // loaded. Any other id is then reported as not completed.
    if (tutorialId.empty())
        return true;
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return false;
    return Contains(userDataManager->UserData().GetPlayerData().Tutorials(), tutorialId);
}

// Shared by the two checks below, which differ only in the condition group they ask for; operation
// serves just to name the caller in the log. Missing player data or an unknown group gives false,
// so a caller cannot tell these from a group that has not been passed. The test of userDataManager
// also covers gameDataManager, as Dispose clears both together.
bool TutorialManager::IsGroupCompleted(std::string_view operation, std::string_view groupId) const {
    if (!userDataManager || !userDataManager->VerifyPlayerData()) {
        LOG.Info("{}: Player data is not valid yet.", operation);
        return false;
    }
    const Shared<GameConditionGroupData> group = gameDataManager->TryGetGameConditionGroupByID(groupId);
    if (!group) {
        LOG.Error("{}: gameDataManager doesn't contain condition group for id : {}", operation, groupId);
        return false;
    }
    return GameConditionHelper::IsPassGameCondition(group);
}

bool TutorialManager::IsTutorialFullyCompleted() const {
    return IsGroupCompleted("IsTutorialFullyCompleted", TUTORIAL_COMPLETED_CONDITION_GROUP_ID);
}

bool TutorialManager::IsTutorialGameplayFullyCompleted() const {
    return IsGroupCompleted("IsTutorialGameplayFullyCompleted", TUTORIAL_GAMEPLAY_COMPLETED_CONDITION_GROUP_ID);
}

// An empty result means either that nothing is completed or that the player data is not valid yet.
std::vector<std::string> TutorialManager::GetCompletedTutorials() const {
    if (!userDataManager || !userDataManager->VerifyPlayerData())
        return {};
    return userDataManager->UserData().GetPlayerData().Tutorials();
}

// Takes the tutorials of the game data minus the completed ids, in the order of the game data.
// With tutorials A, B and C and only B completed, it returns A and C. While the player data is not
// valid, the completed list is empty and every tutorial is returned. Call it before Dispose, which
// clears the pointer used here.
std::vector<Shared<TutorialData>> TutorialManager::GetUncompletedTutorials() const {
    const std::vector<std::string> completedList = GetCompletedTutorials();
    // A set, so that each tutorial is looked up by hash instead of by a search through the whole
    // list.
    const std::unordered_set<std::string> completed(completedList.begin(), completedList.end());
    std::vector<Shared<TutorialData>> uncompleted;
    for (const auto& [id, tutorial] : gameDataManager->GetTutorialData()) {
        if (!completed.contains(tutorial->Id))
            uncompleted.push_back(tutorial);
    }
    return uncompleted;
}

void TutorialManager::UpdateTutorial(const std::string& tutorialId, bool isClaimReward, int claimRewardIndex,
                                     UpdateTutorialCallback callback) {
    const std::string playerId = userDataManager->GetUserID();
    if (updateTutorialBackendRequest.IsRequesting()) {
        LOG.Error("SendUpdateTutorialRewardToBackend: There is ongoing request, do nothing.");
        // The sequence that asked waits for this answer, so it is refused out loud rather than left waiting.
        if (callback)
            callback(false, nullptr);
        return;
    }
    updateTutorialBackendRequest.Send<UpdateTutorialBackendRequest>(
        playerId, tutorialId, isClaimReward, claimRewardIndex,
        Bind(this, [this, tutorialId, isClaimReward, claimRewardIndex,
                    callback](const EventResponseModel<UpdateTutorialResponseModel>& response) {
            OnUpdateTutorialResponsed(tutorialId, isClaimReward, claimRewardIndex, callback, response);
        }));
}

// Every failure that reaches the player restarts the game with the configuration fetched again, the one way out.
void TutorialManager::ShowUpdateError() const {
    if (!errorMessageController)
        return;
    // The lambda holds its own copy of the controller and tests it when it runs. It does not use
    // this manager, which may have been disposed by then.
    errorMessageController->ShowError(ErrorCodes::Tutorial::UPDATE_EXCEPTION, true, false,
                                      Bind(gameController.Get(), [controller = gameController] {
                                          if (controller)
                                              controller->RestartGame(true, false, false);
                                      }));
}

void TutorialManager::OnUpdateTutorialResponsed(const std::string& tutorialId, bool isClaimReward, int claimRewardIndex,
                                                const UpdateTutorialCallback& callback,
                                                const EventResponseModel<UpdateTutorialResponseModel>& response) {
    if (!response.IsNetworkSuccess) {
        // The state is logged as a fixed False, since this branch is entered only when the network
        // call failed.
        DebugLogHelper::Log(fmt::format("TutorialManager| {}: Response from update tutorial <{}> is null. isSuccess:{} "
                                        "isClaimReward {} claimRewardIndex {}",
                                        "OnUpdateTutorialResponsed", tutorialId, "False",
                                        isClaimReward ? "True" : "False", claimRewardIndex),
                            LogLevel::Exception);
        if (!isDisposed)
            ShowUpdateError();
        return;
    }
    // The reply came: the callback hears that the transport carried it, also when the backend refused the update,
    // for which the error shown restarts the game. A reply after the disposal changes nothing.
    if (isDisposed) {
        // nothing to apply
    } else if (!response.IsSuccess) {
        LOG.Error("OnUpdateTutorialResponsed: Update tutorial <{}> request has failed due to {}", tutorialId,
                  response.Error);
        ShowUpdateError();
    } else if (!response.Data) {
        LOG.Error("OnUpdateTutorialResponsed: Update tutorial <{}> request is success but response data is null",
                  tutorialId);
        ShowUpdateError();
    } else {
        // The player data is updated before the event, so a listener that asks for the progress
        // gets the new state.
        userDataManager->UserData().UpdatePlayerFromUpdateTutorial(*response.Data);
        EventTutorialUpdated();
    }
    if (callback)
        callback(response.IsNetworkSuccess, response.Data);
}

void TutorialManager::SendSkipTutorialRequestToBackend(const std::string& tutorialSkipId,
                                                       SkipTutorialCallback callback) {
    if (skipTutorialBackendRequest.IsRequesting()) {
        LOG.Error("SendSkipTutorialRequestToBackend: There is ongoing request, do nothing.");
        if (callback)
            callback(false, nullptr);
        return;
    }
    skipTutorialBackendRequest.Send<SkipTutorialBackendRequest>(
        userDataManager->GetUserID(), tutorialSkipId,
        Bind(this, [this, callback](const EventResponseModel<SkipTutorialResponseModel>& response) {
            OnSkipTutorialRespond(callback, response);
        }));
}

// Here the callback's flag means that both the network call and the backend succeeded, unlike in
// the update, where it stands for the transport alone. The event goes out before the callback, and
// after disposal only the callback runs.
void TutorialManager::OnSkipTutorialRespond(const SkipTutorialCallback& callback,
                                            const EventResponseModel<SkipTutorialResponseModel>& response) {
    const bool isSuccess = response.IsNetworkSuccess && response.IsSuccess;
    if (!isDisposed) {
        if (isSuccess) {
            // Success without data still counts as a skip: nothing is applied to the player, but
            // listeners are told true.
            if (response.Data)
                userDataManager->UserData().UpdatePlayerFromSkipTutorial(*response.Data);
            EventTutorialSkipped(true);
        } else {
            if (response.IsNetworkSuccess)
                LOG.Error("OnSkipTutorialRespond: Skip tutorial request has failed due to {}.", response.Error);
            else
                LOG.Error("OnSkipTutorialRespond: Skip tutorial request has failed.");
            EventTutorialSkipped(false);
        }
    }
    if (callback)
        callback(isSuccess, response.Data);
}

// Builds one key per user, so accounts on the same device keep separate flags. For user 42, the
// text before encryption is tutorial_opening_seen_42. Reading and writing both go through here,
// which keeps them on the same entry.
std::string TutorialManager::OpeningSeenKey() const {
    return PreferenceKeyEncryption::Encrypt(OPENING_SEEN_KEY_PREFIX + userDataManager->GetUserID());
}

bool TutorialManager::IsTutorialOpeningSeen() const {
    const std::string key = OpeningSeenKey();
    const Preferences& preferences = Service<Preferences>();
    // A missing key means not seen. The value is compared as well, because setting the flag to
    // false stores 0 and leaves the key in place.
    return preferences.HasKey(key) && preferences.GetInt(key) == 1;
}

void TutorialManager::SetIsTutorialOpeningSeen(bool isSeen) const {
    Service<Preferences>().SetInt(OpeningSeenKey(), isSeen ? 1 : 0);
    // Saved at once, so the flag does not depend on a later save.
    Service<Preferences>().Save();
}

} // namespace pellinor
