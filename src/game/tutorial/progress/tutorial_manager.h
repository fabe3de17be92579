#pragma once

#include "game/backend/request_slot.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/services/analytics/pel_analytic_helper.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class UserDataManager;
struct SkipTutorialBackendRequest;
struct SkipTutorialResponseModel;
struct TutorialData;
struct UpdateTutorialBackendRequest;
struct UpdateTutorialResponseModel;

using UpdateTutorialCallback = Callback<bool, const Shared<UpdateTutorialResponseModel>&>;
using SkipTutorialCallback = Callback<bool, const Shared<SkipTutorialResponseModel>&>;

/// A checkpoint that a sequence asks to record.
struct UpdateTutorialToBackendParam {
    std::string TutorialId;
    bool IsClaimReward = false;
    int ClaimRewardIndex = 0;
    UpdateTutorialCallback Callback;
};

struct SkipTutorialToBackendParam {
    std::string SkipTutorialId;
    SkipTutorialCallback Callback;
};

/// Which tutorials the signed-in player has finished, and the backend calls that record progress and skips. The
/// completed list is never marked here: it is replaced from each reply. The analytics ask it how far the tutorial is.
class TutorialManager : public Object, public ITutorialCompletion, public ITutorialProgress {
public:
    static constexpr char TUTORIAL_COMPLETED_CONDITION_GROUP_ID[] = "tutorial";
    static constexpr char TUTORIAL_GAMEPLAY_COMPLETED_CONDITION_GROUP_ID[] = "tutorial_gameplay";

    /// After a successful update reply has been applied.
    Event<> EventTutorialUpdated;
    /// After every skip reply; true when the skip succeeded.
    Event<bool> EventTutorialSkipped;

    TutorialManager(GameController& gameController, GameDataManager& gameDataManager, UserDataManager& userDataManager,
                    ErrorMessageController& errorMessageController);
    ~TutorialManager() override;
    void Init() {}
    void Dispose();

    /// An empty id counts as completed, also before sign-in; any other is not completed while there is no player.
    bool IsTutorialCompleted(const std::string& tutorialId) const override;
    bool IsTutorialFullyCompleted() const;
    bool IsTutorialGameplayFullyCompleted() const;
    bool IsWholeTutorialCompleted() const override { return IsTutorialFullyCompleted(); }
    /// While the tutorial machine runs a sequence.
    bool IsTutorialSequenceActive() const override;
    std::vector<std::string> GetCompletedTutorials() const;
    std::vector<Shared<TutorialData>> GetUncompletedTutorials() const;

    /// The callback always runs once: false while another update is in flight, and true only for a successful reply
    /// that carries data.
    void UpdateTutorial(const std::string& tutorialId, bool isClaimReward, int claimRewardIndex,
                        UpdateTutorialCallback callback);
    /// The callback always runs once: false while another skip is in flight or when the skip failed.
    void SendSkipTutorialRequestToBackend(const std::string& tutorialSkipId, SkipTutorialCallback callback);

    bool IsTutorialOpeningSeen() const;
    void SetIsTutorialOpeningSeen(bool isSeen) const;

private:
    bool IsGroupCompleted(std::string_view operation, std::string_view groupId) const;
    std::string OpeningSeenKey() const;
    void ShowUpdateError() const;
    void OnUpdateTutorialResponsed(const std::string& tutorialId, bool isClaimReward, int claimRewardIndex,
                                   const UpdateTutorialCallback& callback,
                                   const EventResponseModel<UpdateTutorialResponseModel>& response);
    void OnSkipTutorialRespond(const SkipTutorialCallback& callback,
                               const EventResponseModel<SkipTutorialResponseModel>& response);

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    RequestSlot updateTutorialBackendRequest;
    RequestSlot skipTutorialBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
