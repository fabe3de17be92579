/*
 * Shows a mailbox as a list of reused rows beside one opened message. The caller pushes models in
 * and listens to the panel's events; a press travels up from a row or the detail to the panel,
 * which passes it on and changes no state itself. Init must run before PopulatePanel, since it
 * ties the list to the callback that fills its rows. PopulatePanel sets the list and the look with
 * or without mail, while PopulateMailDetail fills the message separately. An open message may run
 * a countdown, which ends at zero or when the message is replaced, cleared or disposed.
 */
#include "game/social/widgets/ui_popup_mail_panel.h"

#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIPopupMailNode);
REGISTER_COMPONENT(UIPopupMailDetail);
REGISTER_COMPONENT(UIPopupMailPanel);

// ---- Node

void UIPopupMailNode::Describe(Fields& fields) {
    fields("mailTypeIcon", mailTypeIcon);
    fields("mailSelected", mailSelected);
    fields("mailNotification", mailNotification);
    fields("dateText", dateText);
    fields("timeText", timeText);
    fields("mailHeaderText", mailHeaderText);
    fields("button", button);
}

// Runs each time a row is given an entry, so the index is always renewed while the listener is
// added only once.
void UIPopupMailNode::Init(int index) {
    nodeIndex = index;
    if (!isListening && button) {
        isListening = true;
        // The index is read at the moment of the press: a row moved from entry 3 to entry 8
        // reports 8 without a new listener.
        button->ButtonClicked.Add(this, [this] { EventNodeClicked(nodeIndex); });
    }
}

void UIPopupMailNode::Populate(const UIPopupMailNodeModel& model) {
    spriteLoader.LoadSprite(mailTypeIcon.Get(), model.MailTypeIconAtlas, model.MailTypeIconSprite, 1, 1);
    mailHeaderText->SetText(model.MailHeaderText);
    // Both outcomes set a colour, because a reused row may still carry the selected look of its
    // previous entry.
    mailHeaderText->SetColor(model.IsSelected ? SELECTED_HEADER_COLOR : UNSELECTED_HEADER_COLOR);
    for (const Ref<Text>& footer : {dateText, timeText})
        footer->SetColor(model.IsSelected ? SELECTED_FOOTER_COLOR : UNSELECTED_FOOTER_COLOR);
    dateText->SetText(model.Date);
    timeText->SetText(model.Time);
    mailNotification->SetActive(model.IsShowNotification);
    mailSelected->SetActive(model.IsSelected);
}

void UIPopupMailNode::Depopulate() {
    spriteLoader.UnloadSprite(mailTypeIcon.Get());
    for (const Ref<Text>& text : {mailHeaderText, dateText, timeText}) {
        text->SetText("");
        // Full transparency lasts until the next Populate, which sets the colours of all three
        // texts again.
        text->SetColor(Color{0, 0, 0, 0});
    }
    mailNotification->SetActive(false);
    mailSelected->SetActive(false);
}

void UIPopupMailNode::Dispose() {
    if (isListening && button)
        button->ButtonClicked.Remove(this);
    isListening = false;
}

// ---- Detail

void UIPopupMailDetail::Describe(Fields& fields) {
    fields("mailTypeIcon", mailTypeIcon);
    fields("mailHeaderText", mailHeaderText);
    fields("senderNameText", senderNameText);
    fields("expireTimeText", expireTimeText);
    fields.Optional("expireTimeGroup", expireTimeGroup);
    fields("detailText", detailText);
    fields("claimButton", claimButton);
    itemRewardSlots.Describe(fields, "rewardItemTemplate", "slotContainer");
}

void UIPopupMailDetail::Init() {
    if (isListening || !claimButton)
        return;
    isListening = true;
    claimButton->ButtonClicked.Add(this, [this] { EventClaimButtonClicked(); });
}

void UIPopupMailDetail::Populate(const UIPopupMailDetailModel& model) {
    spriteLoader.LoadSprite(mailTypeIcon.Get(), model.MailTypeIconAtlas, model.MailTypeIconSprite,
                            MAIL_TYPE_ICON_TARGET_ALPHA, MAIL_TYPE_ICON_START_ALPHA);
    mailHeaderText->SetText(model.MailHeaderText);
    senderNameText->SetText(model.SenderNameText);
    expireTimeText->SetText(model.ExpireTimeText);
    if (expireTimeGroup)
        expireTimeGroup->SetActive(!model.ExpireTimeText.empty());
    // Without both an expiry and a text, the countdown is stopped, so one left from the previously
    // opened message cannot write its time over this one.
    if (model.ExpiredAt && !model.ExpireTimeText.empty())
        expiryCountdown.Restart(CountDownToExpiry(*model.ExpiredAt));
    else
        expiryCountdown.Stop();
    detailText->SetText(model.DetailText);
    // Empty slots are dropped and the rest keep their order: reward A, an empty slot and reward B
    // give two items, A and B.
    std::vector<UIRewardItemModel> rewards;
    if (model.RewardSlotModels)
        for (const std::optional<UIRewardItemModel>& reward : *model.RewardSlotModels)
            if (reward)
                rewards.push_back(*reward);
    itemRewardSlots.Populate(rewards, [](UIRewardItem& item, const UIRewardItemModel& reward) {
        item.Initialize();
        item.SetData(reward);
    });
    // Visibility follows the model's flag, not the number of rewards gathered above.
    itemRewardSlots.Container()->GetSceneObject()->SetActive(model.HasMailReward);
    // A claimed message keeps its rewards on view and loses only the button: HasMailReward and
    // IsItemClaimed both true show the slots without a claim.
    claimButton->GetSceneObject()->SetActive(model.HasMailReward && !model.IsItemClaimed);
}

// The time left goes on counting while the message stays open, and stops at none once it has expired.
Routine UIPopupMailDetail::CountDownToExpiry(DateTime expiredAt) {
    while (true) {
        // Clamped at zero, so a message that expired five seconds ago shows no time left instead
        // of a negative span. Reading the clock on every pass also keeps late wake-ups from adding
        // up.
        const TimeSpan left = std::max(expiredAt - DateTime::UtcNow(), TimeSpan());
        // Written before the check for the end, so that the final zero reaches the screen.
        expireTimeText->SetText(DateTimeHelper::GetGenericDateTimeFormat(left));
        if (left <= TimeSpan())
            co_return;
        // The wait depends on the time left, so the text need not be refreshed every frame.
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
    }
}

void UIPopupMailDetail::Depopulate() {
    // Stopped before the texts are cleared; a countdown still running would write a time back into
    // the empty field.
    expiryCountdown.Stop();
    spriteLoader.UnloadSprite(mailTypeIcon.Get());
    for (const Ref<Text>& text : {mailHeaderText, senderNameText, expireTimeText, detailText})
        text->SetText("");
    itemRewardSlots.Clear();
}

void UIPopupMailDetail::Dispose() {
    expiryCountdown.Stop();
    if (isListening && claimButton)
        claimButton->ButtonClicked.Remove(this);
    isListening = false;
    itemRewardSlots.Dispose();
}

// Reads back what Populate last set on the button's object, so no separate flag has to be kept in
// step with it.
bool UIPopupMailDetail::IsClaimButtonShown() const {
    return claimButton && claimButton->GetSceneObject()->IsActiveSelf();
}

// ---- Panel

void UIPopupMailPanel::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("noMailList", noMailList);
    fields("mailListLayout", mailListLayout);
    fields("noMailDetail", noMailDetail);
    fields("mailNodeTemplate", mailNodeTemplate);
    fields("scrollRect", scrollRect);
    fields.Optional("mailNodeGap", mailNodeGap);
    fields("mailDetail", mailDetail);
    fields("claimAllButton", claimAllButton);
    fields("deleteReadButton", deleteReadButton);
    fields("backButton", backButton);
    fields("backBGButton", backBGButton);
    fields("mailQTYText", mailQTYText);
    fields("unreadMailText", unreadMailText);
}

void UIPopupMailPanel::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    // The row's event is hooked up on creation, not in the fill callback below, which runs again
    // whenever a row is reused and would subscribe again each time.
    mailNodes.OnCreated(Bind(this, [this](UIPopupMailNode& node) {
        node.EventNodeClicked.Add(this, [this](int index) { EventMailNodeClicked(index); });
    }));
    // Rows are filled from the panel's own copy of the models, so an entry scrolled into view
    // later still finds its data after the caller's list is gone.
    mailNodes.Setup(*scrollRect, mailNodeTemplate,
                    Bind(this,
                         [this](UIPopupMailNode& node, int index) {
                             node.Init(index);
                             node.Populate(mailNodeModels.at(index));
                         }),
                    mailNodeGap);
    mailDetail->Init();
    mailDetail->EventClaimButtonClicked.Add(this, [this] { EventClaimButtonClicked(); });
    claimAllButton->EventButtonClicked.Add(this, [this] { EventClaimAllButtonClicked(); });
    deleteReadButton->EventButtonClicked.Add(this, [this] { EventDeleteReadButtonClicked(); });
    for (const Ref<GameButton>& button : {backButton, backBGButton})
        button->ButtonClicked.Add(this, [this] { EventBackButtonClicked(); });
}

void UIPopupMailPanel::PopulatePanel(const UIPopupMailPanelModel& model) {
    mailQTYText->SetText(model.MailQTYText);
    unreadMailText->SetText(model.UnreadMailText);
    SetMailNode(model.MailNodes);
    mailDetail->GetSceneObject()->SetActive(model.HasMail);
    mailListLayout->SetActive(model.HasMail);
    noMailList->SetActive(!model.HasMail);
    noMailDetail->SetActive(!model.HasMail);
    claimAllButton->SetInteractable(model.HasUnclaimedReward, false);
}

// A row is told its place in the list each time it is handed an entry, so a press gives the entry it shows. The list
// stays where the player scrolled it when a message is chosen, claimed or deleted.
void UIPopupMailPanel::SetMailNode(const std::vector<UIPopupMailNodeModel>& rows) {
    // Stored before the list is populated, because the fill callback looks its entry up here and
    // the count must match.
    mailNodeModels = rows;
    mailNodes.Populate(Count(mailNodeModels), true);
}

// With no model the detail keeps its contents; whether it is visible is decided by HasMail in
// PopulatePanel.
void UIPopupMailPanel::PopulateMailDetail(const std::optional<UIPopupMailDetailModel>& model) {
    if (model)
        mailDetail->Populate(*model);
}

void UIPopupMailPanel::Dispose() {
    // A call before Init, or a second call in a row, does nothing.
    if (!isInitialized)
        return;
    isInitialized = false;
    // The scene may already have destroyed some of these parts, so each is checked before it is
    // touched.
    if (mailDetail.IsLive()) {
        mailDetail->EventClaimButtonClicked.Remove(this);
        // Needed besides Dispose, which stops the countdown and drops the listener but does not
        // unload the type icon or clear the texts.
        mailDetail->Depopulate();
        mailDetail->Dispose();
    }
    for (const Ref<UIGenericSecondaryButton>& button : {claimAllButton, deleteReadButton})
        if (button.IsLive())
            button->EventButtonClicked.Remove(this);
    for (const Ref<GameButton>& button : {backButton, backBGButton})
        if (button.IsLive())
            button->ButtonClicked.Remove(this);
    // Drops the listener that each row's Init placed on its own button.
    for (const Ref<UIPopupMailNode>& node : mailNodes.Rows())
        if (node.IsLive())
            node->Dispose();
    mailNodeModels.clear();
}

} // namespace pellinor
