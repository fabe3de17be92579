#pragma once

#include "game/backend/models/reward_models.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

class RecruitmentVisualizer;
struct PlayableCharacterAssetData;
struct PlayableCharacterData;

/// Shows what the player has just received, in the reward popup of the popup canvas, and tells which reward was
/// tapped. Profile avatars and showcases are left out, and each new character is revealed on the recruitment result
/// screen first. Shows wait their turn: the next opens when the one before has
/// closed. Every show ends with `EventRewardPopupClosed`, also one that could not open.
///
///     rewards.EventRewardPopupClosed.Add(this, &InboxState::OnRewardsSeen);
///     rewards.ShowRewards(reply.Rewards, true, Bind(this, &InboxState::HideLoading));
class RewardPopupVisualizer : public Object {
public:
    Event<std::string> EventRewardClicked;
    /// Also when a reveal of characters ends with nothing left to show.
    Event<> EventRewardPopupClosed;
    Event<> EventShowUnlockedCharacterStarted;
    Event<> EventShowUnlockedCharacterCompleted;
    Event<const UIRewardItemModels&> EventShowRewardsFailed;
    Event<const UIRewardItemModels&, int> EventShowLevelUpRewardsFailed;
    Event<const UIRewardItemModels&, const std::string&, const std::vector<std::string>&>
        EventShowDescriptionRewardsFailed;

    RewardPopupVisualizer();
    ~RewardPopupVisualizer() override;

    void Init();
    void Dispose();

    /// `loadCompleted` comes once the popup is there, or has failed; at once when nothing is left to show.
    void ShowRewards(const RewardList& rewards, bool isGroupAndSum, Callback<> loadCompleted = {});
    void ShowRewards(const Map<std::string, int>& rewards, Callback<> loadCompleted = {});
    void ShowRewards(const UIRewardItemModels& rewardModels, Callback<> loadCompleted = {});
    /// These two show everything given, and have no completion.
    void ShowLevelUpRewards(const RewardList& dataModels, int previousLevel, int currentLevel, bool isGroupAndSum);
    void ShowLevelUpRewards(const UIRewardItemModels& rewardModels, int previousLevel, int currentLevel);
    void ShowDescriptionRewards(const RewardList& dataModels, const std::string& localizationKey,
                                const std::vector<std::string>& localizationParam, bool isGroupAndSum);
    void ShowDescriptionRewards(const UIRewardItemModels& rewardModels, const std::string& localizationKey,
                                const std::vector<std::string>& localizationParam);
    /// Loading, waiting or shown.
    int PopupCount() const { return Count(requests); }

    static bool IsSkipShowRewardType(RewardTypeEnum type);
    static bool IsSkipShowRewardId(std::string_view itemId);
    /// These log a miss.
    [[nodiscard]] static Shared<PlayableCharacterData> GetPlayableCharacterData(const std::string& id);
    [[nodiscard]] static Shared<PlayableCharacterAssetData> GetPlayableCharacterAssetData(const std::string& id);

private:
    enum class Kind { Plain, LevelUp, Description };
    struct Request;

    void Start(Owned<Request> request);
    Routine ShowRoutine(Ref<Request> request);
    void Show(Request& request);
    void Fail(Request& request);
    void OnRewardClicked(const Ref<UIRewardItem>& cell);
    void OnRewardCleanupStarted(const std::vector<Ref<UIRewardItem>>& cells);
    void OnRewardPopupClosed(Request& request);
    void Cleanup(Request& request);
    void CloseAllPopup();

    using CharacterRewards = std::vector<std::pair<std::string, int>>;
    bool TryShowUnlockedCharacter(const RewardList& rewards, bool isGroupAndSum, Callback<> loadCompleted);
    bool TryShowUnlockedCharacter(const Map<std::string, int>& rewards, Callback<> loadCompleted);
    static bool IsCharacterReward(const std::string& itemId, int amount);
    /// Reveals the new cadets one by one; when the reveal's pages cannot load, every reward of the show (the cadets
    /// as portraits) opens in the plain popup instead, so that the caller's wait and the show still end.
    Routine ShowUnlockedCharacterProcess(CharacterRewards characterRewards, Callback<> onLoadCompletedCallback,
                                         Callback<> onShowCharacterCompletedCallback, UIRewardItemModels allRewards);
    void OnDisplayPreviewCharacter();
    void OnCharacterDisplayEnded();
    void OnCharacterDisplayOKButtonClicked();

    std::vector<Owned<Request>> requests;
    Owned<RecruitmentVisualizer> recruitmentVisualizer;
    Guid recruitmentSoundLoadId;
    RoutineSlot showCharacterUnlockedRoutine;
    bool isShowCharacterUnlockedCompleted = false;
    Map<Ref<UIRewardItem>, std::string> rewardIDLookup;
};

} // namespace pellinor
