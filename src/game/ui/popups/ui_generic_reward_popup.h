#pragma once

#include "game/ui/popups/popup.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

struct UIRewardPopupModel {
    UIRewardItemModels RewardItems;
};

struct UILevelUpRewardPopupModel : UIRewardPopupModel {
    int Level = 0;
    /// The game modes that the new level opens.
    std::vector<std::string> NotificationStringList;
};

struct UIDescriptionRewardPopupModel : UIRewardPopupModel {
    std::string DescriptionKey;
    std::vector<std::string> DescriptionParams;
};

/// Each shown cell with its model. A reward that has no model takes no cell.
using UIRewardCells = Map<Ref<UIRewardItem>, UIRewardItemModel>;

/// What the player has just received: rows of reward cells under a header, and a level with the game modes it opens,
/// or a line of description. A tap anywhere closes it.
class UIGenericRewardPopup : public Popup {
public:
    Event<Ref<UIRewardItem>> EventRewardClicked;
    /// The cells are about to go back to their pool.
    Event<const std::vector<Ref<UIRewardItem>>&> EventRewardCleanupStarted;
    /// It has faded out, and destroys itself next.
    Event<Ref<UIGenericRewardPopup>> EventRewardPopupClosed;

    void Describe(Fields& fields) override;

    const UIRewardCells& ShowRewards(const UIRewardPopupModel& rewardPopupModel);
    const UIRewardCells& ShowLevelUpRewards(const UILevelUpRewardPopupModel& levelUpRewardPopupModel);
    const UIRewardCells& ShowDescriptionRewards(const UIDescriptionRewardPopupModel& descriptionRewardPopupModel);
    void Close() override;
    /// Without waiting for the animation.
    void CloseImmediately();
    void Dispose();

    /// How many cells of this width fit in a row.
    int GetRewardCountPerGroupByItemWidth(float itemWidth) const;
    int RowCount() const { return Count(rewardGroups); }

private:
    void SetBodies(bool isLevelUp, bool isDescription, bool hasNotices);
    const UIRewardCells& Fill(const UIRewardItemModels& rewardModels);
    void PopulateRewards(const UIRewardItemModels& rewardModels);
    void PopulateNotificationTexts(const std::vector<std::string>& notificationStringList);
    Ref<UIRewardGroupItem> GetRewardGroup();
    Ref<SceneObject> GetNotificationText();
    void Subscribe();
    void Unsubscribe();
    void OnClosed();
    void Cleanup();
    void OnRewardClicked(const Ref<UIRewardItem>& rewardItem) { EventRewardClicked(rewardItem); }

    Ref<UIRewardItem> bigRewardTemplate;
    Ref<UIRewardItem> smallRewardTemplate;
    Ref<UIRewardGroupItem> rewardGroupTemplate;
    Ref<RectTransform> rewardPanelRect;
    Ref<LayoutGroup> rewardPanelLayoutGroup;
    Ref<Transform> rewardContent;
    Ref<Transform> notiTextContent;
    Ref<SceneObject> genericRewardHeader;
    Ref<SceneObject> levelUpRewardHeader;
    Ref<Text> levelText;
    Ref<GameButton> closeButton;
    /// A line, and the texts in it that all show the notice.
    Ref<SceneObject> notiTextTemplate;
    Ref<Text> descriptionText;
    Ref<SceneObject> tapAnywhereTextObject;
    std::vector<Ref<UIRewardGroupItem>> rewardGroups;
    std::vector<Ref<SceneObject>> notiTexts;
    UIRewardCells rewardItems;
};

} // namespace pellinor
