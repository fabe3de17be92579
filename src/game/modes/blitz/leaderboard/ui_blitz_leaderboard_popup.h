/*
 * Builds the blitz leaderboard from a popup with two panels, ranking and rewards, which in turn
 * keep lists of smaller nodes. Data travels downwards: a Populate call hands a widget a finished
 * model, and Depopulate is its counterpart. Presses and drags travel upwards as events that carry
 * strings, indexes or models, so a listener does not need the widget itself. The panels keep the
 * campaign id and the live node lists between calls, and the popup has entry points that refresh
 * one part, such as the ranking or the season countdown, on its own.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_models.h"
#include "game/social/widgets/base_ui_leaderboard_claim_reward_node.h"
#include "game/social/widgets/base_ui_leaderboard_popup.h"
#include "game/social/widgets/base_ui_leaderboard_ranking_reward_node.h"

namespace pellinor {

// The members below hold these widgets through Ref, so their names are enough and this header does
// not have to include theirs.
class UIAutoSmoothScroll;
class UIPlayerTitle;
class UIScrollRectDragEventTrigger;

/// One rank tier's badge above the blitz ranking; pressing it jumps to the tier.
class UIBlitzLeaderboardRankBadgeButton : public Component {
public:
    Event<const std::string&> EventRankBadgeButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzLeaderboardRankBadgeButtonModel& buttonModel);
    // The highlight object's active flag is itself the selected state. IsSelected reads the same
    // flag back, so there is no second bool to keep in step. Both calls use selectedBG unchecked,
    // so it has to be bound first.
    void SetSelectedStatus(bool isSelected) { selectedBG->SetActive(isSelected); }
    void Depopulate();
    void Dispose();

    const std::string& TierId() const { return tierId; }
    bool IsSelected() const { return selectedBG->IsActiveSelf(); }

private:
    void OnClicked();

    Ref<Image> rankBadgeImage;
    Ref<SceneObject> selectedBG;
    Ref<GameButton> gameButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string tierId;
};

/// One row of the blitz ranking: the player, their season score and the two characters of their best pair.
class UIBlitzLeaderboardPlayerScoreNode : public PoolObject<UIBlitzLeaderboardPlayerScoreNode> {
public:
    /// The pictures of one of the two characters.
    struct MVPSlot {
        // A slot is a plain struct without a component base, so this is no override: whoever
        // describes the row has to call it for both slots.
        void Describe(Fields& fields);

        Ref<Image> characterImage, bgImage, frameImage;
        Ref<SceneObject> pactTag, bgVFXObject, emptyMark;
        Ref<Image> bgVFXImage;
    };

    // The model comes by reference; a listener that needs it after the call should take a copy.
    Event<const UIBlitzLeaderboardPlayerScoreNodeInfoModel&> EventPlayerSquadInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIBlitzLeaderboardPlayerScoreNodeModel& model);
    void Depopulate();

    // Returns a copy rather than a reference, because a row without an info model has no string to
    // refer to. Such a row answers with an empty code.
    std::string PlayerCode() const { return scoreNodeInfoModel ? scoreNodeInfoModel->PlayerCode : std::string(); }
    int PlayerRank() const { return playerRank; }
    bool IsSelected() const { return selectedGroup->IsActiveSelf(); }

protected:
    // Rows are pooled, so one instance stands for different players over time. Nothing of the
    // previous player may be left when the next one is shown.
    void OnRented() override;
    void OnReturned() override;

private:
    // The const covers the slot's references and not the objects behind them, so the pictures can
    // still be changed through it.
    void PopulateSlot(const MVPSlot& slot, const UIPlayerScoreCharacterIconModel& model);
    void OnSquadInfoClicked();

    Ref<GameButton> playerSquadInfoButton;
    Ref<SceneObject> selectedGroup;
    Ref<Image> playerAvatarImage;
    Ref<Text> playerLevelText, playerNameText, playerTotalScoreText, playerRankText;
    Ref<UIPlayerTitle> playerTitle;
    MVPSlot firstSlot, secondSlot;
    Ref<Image> bondBG;
    Color bondFriendColor{0.37f, 0.86f, 0.62f, 1}, bondRivalColor{0.95f, 0.38f, 0.42f, 1};
    // Channels run from 0 to 1 with alpha last: 0.6 makes the empty background partly see-through,
    // while the two bond colours with alpha 1 are opaque.
    Color emptyBGColor{0.11f, 0.15f, 0.28f, 0.6f}, normalBGColor = Color::WHITE;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Has no value until the row is given a player's info, and PlayerCode tests for that before
    // reading it.
    std::optional<UIBlitzLeaderboardPlayerScoreNodeInfoModel> scoreNodeInfoModel;
    int playerRank = 0;
};

/// The ranking tab of the blitz leaderboard: the player's own standing, the tiers' badges and the rows fetched so far.
class UIBlitzLeaderboardRankingInfoPanel : public Component {
public:
    static constexpr int DEFAULT_DISPLAY_RANK = 0;

    Event<const UIBlitzLeaderboardPlayerScoreNodeInfoModel&, const std::string&> EventShowPlayerInfoButtonClicked;
    Event<const std::string&, const std::string&> EventRankBadgeButtonClicked;
    Event<const std::string&> EventMyRankButtonClicked;
    Event<const std::string&> EventLeaderboardFetchUp;
    Event<const std::string&> EventLeaderboardFetchDown;
    Event<const std::string&, int> EventBeginDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventEndDraggingLeaderboardTriggered;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    // The rank is optional, so a caller can fill the rows without naming a place in the list to
    // stand at.
    void Populate(const UIBlitzLeaderboardRankingInfoPanelModel& model, std::optional<int> targetDisplayRank);
    void SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId);
    void AutoScrollToPlayerScoreNode(const std::string& playerCode);
    void Depopulate();

    // This is the panel's own live list and not a snapshot. Don't hold iterators or the
    // reference's contents across a Populate or Depopulate.
    const std::vector<Ref<UIBlitzLeaderboardPlayerScoreNode>>& PlayerScoreNodes() const { return playerScoreNodes; }
    const std::vector<Ref<UIBlitzLeaderboardRankBadgeButton>>& BadgeButtons() const { return badgeButtons; }
    const std::string& CampaignId() const { return campaignId; }

private:
    // Looks for its row by rank, whereas AutoScrollToPlayerScoreNode goes by player code.
    void SetPositionToPlayerScoreNode(int rank);
    void OnExceedingDrag(bool isDraggingUp);
    /// A drag names the row it stands on; an empty board has none to name.
    bool IsNamingARow(int index) const { return !campaignId.empty() && index >= 0 && index < shownCount; }
    void SetPicture(Image* image, const std::string& atlas, const std::string& sprite);

    Ref<Image> playerAvatarImage, rankImage;
    Ref<Text> playerLevelText, playerNameText, playerDailyScoreText, playerTotalScoreText, playerRankText;
    Ref<UIPlayerTitle> playerTitle;
    Ref<SceneObject> playerInfoGroup;
    Ref<GameButton> myRankButton;
    Ref<UIBlitzLeaderboardRankBadgeButton> badgeButtonTemplate;
    Ref<Transform> badgeContainer;
    Ref<UIBlitzLeaderboardPlayerScoreNode> playerScoreNodeTemplate;
    Ref<Transform> playerScoreNodeContainer;
    /// Says that the tier on show has nobody in it, in place of a blank list.
    Ref<SceneObject> emptyObject;
    Ref<UIAutoSmoothScroll> smoothScroll;
    Ref<UIScrollRectDragEventTrigger> dragEventTrigger;
    std::vector<Ref<UIBlitzLeaderboardRankBadgeButton>> badgeButtons;
    std::vector<Ref<UIBlitzLeaderboardPlayerScoreNode>> playerScoreNodes;
    // Upper bound for IsNamingARow: with 3 rows shown, indexes 0 to 2 name a row and 3 does not;
    // with 0 shown, no index does. It is counted apart from playerScoreNodes, so test a drag's
    // index against this and not against the vector's size.
    int shownCount = 0;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // While this is empty IsNamingARow refuses every index, whatever shownCount says.
    std::string campaignId;
};

/// A rank tier of the season and what it pays at the season's end.
class UIBlitzLeaderboardRankingRewardNode : public BaseUILeaderboardRankingRewardNode {
public:
    // No override, since the model type belongs to this node alone; call it on the concrete type.
    // The selectedGroup read below is inherited from the base.
    void Populate(const UIBlitzLeaderboardRankingRewardNodeModel& model, bool isShowBackground);
    bool IsSelected() const { return selectedGroup->IsActiveSelf(); }
};

/// A season score to reach, what it pays, and its claim button.
class UIBlitzLeaderboardTotalScoreRewardNode : public BaseUILeaderboardClaimRewardNode {
public:
    void Describe(Fields& fields) override;
    void Depopulate() override;
    // Unlike Describe and Depopulate this is not virtual here, so a pointer to the base class does
    // not lead to it.
    void Populate(const UIBlitzLeaderboardTotalScoreRewardNodeModel& model, bool isShowBackground);

private:
    Ref<Text> totalScoreText;
};

/// The rewards tab of the blitz leaderboard: the tiers' rewards and the season-score rewards with claim-all.
class UIBlitzLeaderboardRewardInfoPanel : public BaseUIComponent {
public:
    Event<const std::string&> EventClaimAllButtonClicked;
    Event<const std::string&, const std::string&> EventClaimRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Depopulate() override;
    void Populate(const UIBlitzLeaderboardRewardInfoPanelModel& model);
    // Takes the score rewards alone, so they can be refreshed without a model for the whole panel.
    void UpdateTotalScoreRewardPanel(const std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>& models,
                                     bool isClaimable);
    /// "Season ends in" and the countdown, in the current language.
    void PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown);

    const std::vector<Ref<UIBlitzLeaderboardRankingRewardNode>>& RankingRewardNodes() const {
        return rankingRewardNodes;
    }
    const std::vector<Ref<UIBlitzLeaderboardTotalScoreRewardNode>>& TotalScoreRewardNodes() const {
        return totalScoreRewardNodes;
    }

private:
    void ShowTab(UIBlitzLeaderboardRewardTabEnum tab);
    void OnClaimRewardClicked(const std::string& rewardId);

    Ref<UIGenericHeaderTabButton> rankingRewardsTabButton, totalScoreRewardsTabButton;
    Ref<Text> seasonEndText;
    Ref<UIGenericSecondaryButton> claimAllButton;
    Ref<SceneObject> claimAllGroup, claimButtonGlowEffect;
    Ref<UIBlitzLeaderboardRankingRewardNode> rankingRewardNodeTemplate;
    Ref<UIBlitzLeaderboardTotalScoreRewardNode> totalScoreRewardNodeTemplate;
    // The one container declared for both kinds of node, although each kind has a list of its own.
    Ref<Transform> rewardNodeContainer;
    std::vector<Ref<UIBlitzLeaderboardRankingRewardNode>> rankingRewardNodes;
    std::vector<Ref<UIBlitzLeaderboardTotalScoreRewardNode>> totalScoreRewardNodes;
    std::string campaignId;
};

/// The blitz leaderboard: the season's ranking and its rewards under two header tabs.
class UIBlitzLeaderboardPopup : public BaseUILeaderboardPopup {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIBlitzLeaderboardPopupModel& popupModel);
    // Refills the ranking without needing a model for the whole popup.
    void PopulateRankingInfoPanel(const UIBlitzLeaderboardRankingInfoPanelModel& model,
                                  std::optional<int> targetDisplayRank);
    void SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId);
    void UpdateTotalScoreRewardPanel(const std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>& models,
                                     bool isClaimable);
    void PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown);
    void Depopulate();

    const Ref<UIBlitzLeaderboardRankingInfoPanel>& RankingInfoPanel() const { return rankingInfoPanel; }
    const Ref<UIBlitzLeaderboardRewardInfoPanel>& RewardInfoPanel() const { return rewardInfoPanel; }

protected:
    void ShowPanels(bool isReward) override;

private:
    // Turns the tab into the base's yes-or-no question: Reward gives true, and any other value
    // gives false and so the ranking.
    void ShowTab(UIBlitzLeaderboardTabEnum tab) { ShowRewardTab(tab == UIBlitzLeaderboardTabEnum::Reward); }

    Ref<UIBlitzLeaderboardRankingInfoPanel> rankingInfoPanel;
    Ref<UIBlitzLeaderboardRewardInfoPanel> rewardInfoPanel;
};

} // namespace pellinor
