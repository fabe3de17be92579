#pragma once

#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/popups/popup.h"
#include "game/ui/row_list.h"
#include "game/ui/scrolling_row_list.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

struct UIPopupMailNodeModel {
    std::string MailTypeIconAtlas;
    std::string MailTypeIconSprite;
    std::string MailHeaderText;
    std::string Date;
    std::string Time;
    bool IsShowNotification = false;
    bool IsSelected = false;
};

struct UIPopupMailPanelModel {
    std::string MailQTYText;
    std::string UnreadMailText;
    bool HasMail = false;
    bool HasUnclaimedReward = false;
    std::vector<UIPopupMailNodeModel> MailNodes;
};

struct UIPopupMailDetailModel {
    std::string MailTypeIconAtlas;
    std::string MailTypeIconSprite;
    std::string MailHeaderText;
    std::string SenderNameText;
    std::string ExpireTimeText;
    /// When the message expires: the time left counts down to it while the message is shown.
    std::optional<DateTime> ExpiredAt;
    std::string DetailText;
    bool HasMailReward = false;
    bool IsItemClaimed = false;
    std::optional<UIRewardItemModels> RewardSlotModels;
};

/// One message of the inbox list: its kind, title, date and time, and a mark while it is unread or unclaimed.
class UIPopupMailNode : public Component {
public:
    static constexpr Color SELECTED_HEADER_COLOR{0.12f, 0.13f, 0.2f, 1};
    static constexpr Color SELECTED_FOOTER_COLOR{0.22f, 0.24f, 0.33f, 1};
    static constexpr Color UNSELECTED_HEADER_COLOR{1, 1, 1, 1};
    static constexpr Color UNSELECTED_FOOTER_COLOR{0.62f, 0.67f, 0.78f, 1};

    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init(int index);
    void Populate(const UIPopupMailNodeModel& model);
    void Depopulate();
    void Dispose();
    int NodeIndex() const { return nodeIndex; }

private:
    int nodeIndex = -1;
    Ref<Image> mailTypeIcon;
    Ref<SceneObject> mailSelected;
    Ref<SceneObject> mailNotification;
    Ref<Text> dateText, timeText, mailHeaderText;
    Ref<GameButton> button;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isListening = false;
};

/// The selected message: its title, sender, time left, text, rewards and claim button.
class UIPopupMailDetail : public Component {
public:
    static constexpr float MAIL_TYPE_ICON_START_ALPHA = 0;
    static constexpr float MAIL_TYPE_ICON_TARGET_ALPHA = 0.2509804f;

    Event<> EventClaimButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIPopupMailDetailModel& model);
    void Depopulate();
    void Dispose();
    bool IsClaimButtonShown() const;

private:
    Routine CountDownToExpiry(DateTime expiredAt);

    Ref<Image> mailTypeIcon;
    Ref<Text> mailHeaderText, senderNameText, expireTimeText, detailText;
    /// The expiry's clock with its text, hidden for a message that does not expire.
    Ref<SceneObject> expireTimeGroup;
    RoutineSlot expiryCountdown;
    Ref<GameButton> claimButton;
    RowList<UIRewardItem> itemRewardSlots;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isListening = false;
};

/// The inbox popup: the list of messages with their counts, the selected message, and the claim-all, delete-read
/// and back buttons. The list makes only the rows that can be seen, however much mail a server sends.
class UIPopupMailPanel : public Popup {
public:
    Event<int> EventMailNodeClicked;
    Event<> EventClaimButtonClicked;
    Event<> EventClaimAllButtonClicked;
    Event<> EventDeleteReadButtonClicked;
    Event<> EventBackButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void PopulatePanel(const UIPopupMailPanelModel& model);
    void PopulateMailDetail(const std::optional<UIPopupMailDetailModel>& model);
    void Dispose();
    const ScrollingRowList<UIPopupMailNode>& MailNodes() const { return mailNodes; }
    const Ref<UIGenericSecondaryButton>& ClaimAllButton() const { return claimAllButton; }

private:
    void SetMailNode(const std::vector<UIPopupMailNodeModel>& rows);

    Ref<SceneObject> noMailList, mailListLayout, noMailDetail;

    Ref<UIPopupMailNode> mailNodeTemplate;
    Ref<ScrollView> scrollRect;
    /// Between two rows of the list.
    float mailNodeGap = 0;
    ScrollingRowList<UIPopupMailNode> mailNodes;
    std::vector<UIPopupMailNodeModel> mailNodeModels;
    Ref<UIPopupMailDetail> mailDetail;
    Ref<UIGenericSecondaryButton> claimAllButton, deleteReadButton;
    Ref<GameButton> backButton, backBGButton;
    Ref<Text> mailQTYText, unreadMailText;
    bool isInitialized = false;
};

} // namespace pellinor
