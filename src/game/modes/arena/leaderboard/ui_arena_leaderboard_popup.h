/*
 * Declares the widgets that put the arena leaderboard on screen: rows, reward entries, two tab
 * panels and the popup that holds the panels. Data comes down as models through the Populate
 * calls, and what the player does goes back up through the panels' events. The ranking panel may
 * keep more row objects than it shows. Each panel stores a campaignId of its own, so the two have
 * to be kept in step.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/modes/arena/leaderboard/ui_arena_leaderboard_models.h"
#include "game/social/widgets/base_ui_leaderboard_claim_reward_node.h"
#include "game/social/widgets/base_ui_leaderboard_popup.h"
#include "game/social/widgets/base_ui_leaderboard_ranking_reward_node.h"

namespace pellinor {

// Held through Ref alone in this header, so their full definitions are not needed here; a source
// file that calls into them must include their headers.
class UIAutoSmoothScroll;
class UIPlayerTitle;
class UIScrollRectDragEventTrigger;

/// One row of the arena ranking: the player, their rank and the four characters of their defence.
class UIArenaLeaderboardPlayerNode : public PoolObject<UIArenaLeaderboardPlayerNode> {
public:
    /// The pictures of one character place. A hidden or empty place shows its mark instead of a portrait.
    struct CharacterImageGroup {
        // Overrides nothing, unlike the row's Describe: the group is a plain struct without a base
        // class.
        void Describe(Fields& fields);

        Ref<Image> characterImage, characterBGImage, characterFrameImage;
        Ref<SceneObject> characterBGVFXObject;
        Ref<Image> characterBGVFXImage;
        Ref<SceneObject> hiddenMark, emptyMark;
    };

    void Describe(Fields& fields) override;
    void Populate(const UIArenaLeaderboardPlayerNodeModel& model);
    void Depopulate();

    const std::string& PlayerCode() const { return playerCode; }
    // Reads 0 until a rank has been stored, since that is the member's starting value.
    int PlayerRank() const { return playerRank; }
    // The highlight object's active flag is itself the selection state, so no separate bool can
    // disagree with it. The reference is used unchecked and must be set before the call.
    bool IsSelected() const { return selectedGroup->IsActiveSelf(); }

protected:
    // Rows are pooled, so one object may stand for different players in turn; a code or rank read
    // from a row says nothing about its next use.
    void OnRented() override;
    void OnReturned() override;

private:
    // An empty optional lets a caller pass "no bond" without inventing an enum value for it.
    void PopulateBond(Image* bondImage, const std::optional<BondTypeEnum>& bond);

    Ref<SceneObject> selectedGroup;
    Ref<Image> playerAvatarImage;
    Ref<Text> playerLevelText, playerNameText, playerRankText;
    Ref<UIPlayerTitle> playerTitle;
    // The type does not fix the length, so code that walks the groups should go by size() rather
    // than count on four.
    std::vector<CharacterImageGroup> characterImageGroups;
    Ref<Image> firstBondImage, secondBondImage;
    // Channels run from 0 to 1 with opacity last: 0.37, 0.86, 0.62 is about 94, 219, 158 out of
    // 255, a green, and the rival colour is a red. Both are fully opaque, while the empty
    // background below is at 60 percent.
    Color bondFriendColor{0.37f, 0.86f, 0.62f, 1}, bondRivalColor{0.95f, 0.38f, 0.42f, 1};
    Color emptyBGColor{0.11f, 0.15f, 0.28f, 0.6f}, normalBGColor = Color::WHITE;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string playerCode;
    int playerRank = 0;
};

/// The ranking tab: the player's own line, the button that finds their row, and the rows fetched so far.
class UIArenaLeaderboardRankingInfoPanel : public Component {
public:
    static constexpr int DEFAULT_DISPLAY_RANK = 0;

    Event<const std::string&> EventMyRankButtonClicked;
    Event<const std::string&> EventLeaderboardFetchUp;
    Event<const std::string&> EventLeaderboardFetchDown;
    Event<const std::string&, int> EventBeginDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventEndDraggingLeaderboardTriggered;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIArenaLeaderboardRankingInfoPanelModel& model, std::optional<int> targetDisplayRank);
    void Depopulate();
    void AutoScrollToPlayerNode(const std::string& playerCode);

    /// The rows in display order, hidden surplus included.
    const std::vector<Ref<UIArenaLeaderboardPlayerNode>>& PlayerNodes() const { return playerNodes; }
    const std::string& CampaignId() const { return campaignId; }

private:
    void OnMyRankClicked();
    void OnExceedingDrag(bool isDraggingUp);
    /// A drag names the row it stands on; an empty board has none to name.
    bool IsNamingARow(int index) const { return !campaignId.empty() && index >= 0 && index < shownCount; }
    void SetPositionToRank(int rank);

    Ref<Image> playerAvatarImage;
    Ref<Text> playerLevelText, playerNameText, playerRankText;
    Ref<UIPlayerTitle> playerTitle;
    Ref<SceneObject> playerInfoGroup;
    Ref<GameButton> myRankButton;
    Ref<UIArenaLeaderboardPlayerNode> playerNodeTemplate;
    Ref<Transform> playerNodeContainer;
    Ref<UIAutoSmoothScroll> smoothScroll;
    Ref<UIScrollRectDragEventTrigger> dragEventTrigger;
    Ref<SceneObject> emptyObject;
    std::vector<Ref<UIArenaLeaderboardPlayerNode>> playerNodes;
    // Number of rows in use at the front of playerNodes. With 50 nodes and a count of 20,
    // IsNamingARow accepts index 19 and refuses 20, although a node exists there; with a count of
    // 0 it refuses every index.
    int shownCount = 0;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // While this is empty, IsNamingARow refuses every index, whatever shownCount says.
    std::string campaignId;
};

/// A rank tier and what it earns at the season's end.
class UIArenaLeaderboardRankingRewardNode : public BaseUILeaderboardRankingRewardNode {
public:
    void Populate(const UIArenaLeaderboardRankingRewardNodeModel& model, bool isShowBackground);
    // selectedGroup is inherited here, whereas the player row declares its own; the base class has
    // to keep it accessible to this one.
    bool IsSelected() const { return selectedGroup->IsActiveSelf(); }
};

/// A one-time reward for reaching a best rank this season, with its claim button.
class UIArenaLeaderboardHighestRankRewardNode : public BaseUILeaderboardClaimRewardNode {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;
    // Not an override, so it must be called on this type; Init, Dispose and Depopulate can also be
    // reached through the base.
    void Populate(const UIArenaLeaderboardHighestRankRewardNodeModel& model, bool isShowBackground);

private:
    Ref<Image> rankIcon;
    Ref<Text> rankText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The rewards tab: the season's end, the highest-rank rewards with claim-all, and the rewards by tier.
class UIArenaLeaderboardRewardInfoPanel : public BaseUIComponent {
public:
    Event<const std::string&> EventClaimAllButtonClicked;
    // Carries two strings, while OnClaimRewardClicked receives just the reward id, so the panel
    // has to supply the other one.
    Event<const std::string&, const std::string&> EventClaimRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;
    void Populate(const UIArenaLeaderboardRewardInfoPanelModel& model);
    void PopulateSeasonEndDateText(const std::string& text);
    // Takes the highest-rank models alone, so that list and its claim-all state can change without
    // a new model for the whole panel.
    void UpdateHighestRankRewardPanel(const std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>& models,
                                      bool isClaimable);

    const std::vector<Ref<UIArenaLeaderboardRankingRewardNode>>& RankingRewardNodes() const {
        return rankingRewardNodes;
    }
    const std::vector<Ref<UIArenaLeaderboardHighestRankRewardNode>>& HighestRankRewardNodes() const {
        return highestRankRewardNodes;
    }

private:
    void ShowTab(UIArenaLeaderboardRewardTabEnum tab);
    void OnClaimAllClicked();
    void OnClaimRewardClicked(const std::string& rewardId);

    Ref<UIGenericHeaderTabButton> rankingRewardsTabButton, highestRankRewardsTabButton;
    Ref<Text> seasonEndText;
    Ref<UIGenericSecondaryButton> claimAllButton;
    Ref<SceneObject> claimAllObject, claimButtonGlowEffect;
    Ref<UIArenaLeaderboardRankingRewardNode> rankingRewardNodeTemplate;
    Ref<UIArenaLeaderboardHighestRankRewardNode> highestRankRewardNodeTemplate;
    // The one container member beside two templates and two node lists.
    Ref<Transform> rewardNodeContainer;
    std::vector<Ref<UIArenaLeaderboardRankingRewardNode>> rankingRewardNodes;
    std::vector<Ref<UIArenaLeaderboardHighestRankRewardNode>> highestRankRewardNodes;
    std::string campaignId;
};

/// The arena leaderboard: the ranking and the rewards under two header tabs.
class UIArenaLeaderboardPopup : public BaseUILeaderboardPopup {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIArenaLeaderboardPopupModel& model);
    void PopulateRankingInfoPanel(const UIArenaLeaderboardRankingInfoPanelModel& model,
                                  std::optional<int> targetDisplayRank);
    void PopulateSeasonEndDateText(const std::string& text);
    void UpdateHighestRankRewardPanel(const std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>& models,
                                      bool isClaimable);
    void Depopulate();

    // The popup declares no events of its own here; a caller that wants the panels' events reaches
    // them through these accessors.
    const Ref<UIArenaLeaderboardRankingInfoPanel>& RankingInfoPanel() const { return rankingInfoPanel; }
    const Ref<UIArenaLeaderboardRewardInfoPanel>& RewardInfoPanel() const { return rewardInfoPanel; }

protected:
    void ShowPanels(bool isReward) override;

private:
    // Reward becomes true and every other value false, so a further tab in the enum would be
    // treated as the ranking until this line changes.
    void ShowTab(UIArenaLeaderboardTabEnum tab) { ShowRewardTab(tab == UIArenaLeaderboardTabEnum::Reward); }

    Ref<UIArenaLeaderboardRankingInfoPanel> rankingInfoPanel;
    Ref<UIArenaLeaderboardRewardInfoPanel> rewardInfoPanel;
};

} // namespace pellinor
