/*
 * Loads the mail popup, passes its presses on as events of its own, and turns inbox messages into
 * the models that the popup draws. Init comes first, because each message is joined with its
 * record from the game data. LoadUIPopupComponents then brings the panel, and Populate returns at
 * once while there is none. Dispose takes the relays off, releases the panel and clears the load
 * flag, so the same object can be set up and loaded again.
 */
#include "game/social/visualizers/inbox_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "InboxVisualizer");
constexpr std::string_view MAIL_QUANTITY_KEY = LocalizationKeys::MainMenu::Inbox::MAIL_QUANTITY;
constexpr std::string_view UNREAD_MAIL_KEY = LocalizationKeys::MainMenu::Inbox::UNREAD_MAIL;

// A message without attachments never counts as unclaimed, so a plain text message cannot turn on
// the panel's unclaimed reward flag.
bool HasUnclaimedAttachments(const InboxItemModel& inbox) {
    return !inbox.Attachements.empty() && !inbox.ClaimedAt;
}

} // namespace

// Without the game data the maximum is shown as 0, and each node and detail conversion returns
// nothing.
void InboxVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
}

// Can be called more than once: the first call starts the load, and later ones wait for the same
// load and then run their own callback.
Routine InboxVisualizer::LoadUIPopupComponents(Callback<> callback) {
    if (!isLoadRequested) {
        // Raised before Load, so a second call made while the page is still loading does not start
        // another.
        isLoadRequested = true;
        uiPopup.Load(PopupSource("UIPopupMailPanel", std::string(UIPageEnum::InboxPopup->MobileAssetName)),
                     Bind(this, [this] {
                         // Set up and subscribed inside the load's callback, so this happens with
                         // the one load and not again for each caller that waits.
                         uiPopup->Init();
                         Subscribe();
                     }));
    }
    co_await WaitWhile([this] { return uiPopup.IsLoading(); });
    // The end of loading does not mean success, so the panel itself is tested before the caller is
    // told.
    if (!uiPopup.Get()) {
        LOG.Error("LoadUIPopupComponents: Loading process is completed but the result is null");
        co_return;
    }
    if (callback)
        callback();
}

// Each event relayed here has its match in the list that Dispose removes; a new relay belongs in
// both.
void InboxVisualizer::Subscribe() {
    UIPopupMailPanel& panel = *uiPopup;
    panel.EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    panel.EventClaimButtonClicked.Relay(this, EventClaimButtonClicked);
    panel.EventClaimAllButtonClicked.Relay(this, EventClaimAllButtonClicked);
    panel.EventDeleteReadButtonClicked.Relay(this, EventDeleteReadMailsButtonClicked);
    panel.EventMailNodeClicked.Relay(this, EventMailNodeClicked);
}

// Safe to repeat as a refresh: the panel is refilled each time, and ShowInboxPopup leaves an open
// one alone. A null selection is passed on as an empty id.
void InboxVisualizer::Populate(const InboxList& inboxList, const Set<std::string>& cacheReadInboxIds,
                               const Shared<InboxItemModel>& selectedInbox) {
    const Ref<UIPopupMailPanel> panel = uiPopup.Get();
    if (!panel)
        return;
    const UIPopupMailPanelModel model =
        ConvertToPanelModel(inboxList, cacheReadInboxIds, selectedInbox ? selectedInbox->Id : std::string());
    panel->PopulatePanel(model);
    // With an empty list there is no message to detail, and converting the null selection would
    // only log an error.
    if (model.HasMail)
        panel->PopulateMailDetail(ConvertToUIPopupMailDetailModel(selectedInbox));
    // Shown last, so the panel already has its content when it appears.
    ShowInboxPopup();
}

// Example for the unread count: of three messages, one has ReadAt, one has its id in
// cacheReadInboxIds and one has neither, which gives 1.
UIPopupMailPanelModel InboxVisualizer::ConvertToPanelModel(const InboxList& inboxList,
                                                           const Set<std::string>& cacheReadInboxIds,
                                                           const std::string& selectedId) const {
    UIPopupMailPanelModel model;
    const int maxInbox = gameDataManager ? gameDataManager->GetMaxInboxAmount() : 0;
    model.MailQTYText = LocalizationHelper::GetLocalizedString(
        MAIL_QUANTITY_KEY, {std::to_string(inboxList.size()), std::to_string(maxInbox)});
    // A message opened during this visit counts as read. A claim marks it read on the server too, so it is left out
    // once, not twice, and the count never falls below zero.
    const int unread = int(std::ranges::count_if(inboxList, [&](const Shared<InboxItemModel>& inbox) {
        return inbox && !inbox->ReadAt && !cacheReadInboxIds.contains(inbox->Id);
    }));
    model.UnreadMailText = LocalizationHelper::GetLocalizedString(UNREAD_MAIL_KEY, {std::to_string(unread)});
    model.HasMail = !inboxList.empty();
    model.HasUnclaimedReward = std::ranges::any_of(
        inboxList, [](const Shared<InboxItemModel>& inbox) { return inbox && HasUnclaimedAttachments(*inbox); });
    // Nodes keep the order of the list; a message that cannot be converted is logged and adds
    // none.
    for (const Shared<InboxItemModel>& inbox : inboxList)
        if (std::optional<UIPopupMailNodeModel> node = ConvertToNodeModel(inbox, cacheReadInboxIds, selectedId))
            model.MailNodes.push_back(std::move(*node));
    return model;
}

std::optional<UIPopupMailNodeModel> InboxVisualizer::ConvertToNodeModel(const Shared<InboxItemModel>& inbox,
                                                                        const Set<std::string>& cacheReadInboxIds,
                                                                        const std::string& selectedId) const {
    if (!inbox) {
        LOG.Error("ConvertToUIPopupMailNodeModelList: Inbox item model is null.");
        return std::nullopt;
    }
    // InboxId names the shared record with the texts, while Id names this one message and is what
    // the read cache and the selection compare.
    const Shared<InboxData> data = gameDataManager ? gameDataManager->TryGetInboxData(inbox->InboxId) : nullptr;
    if (!data) {
        LOG.Error("ConvertToUIPopupMailNodeModelList: There's no inbox data with id {0} in game data.", inbox->InboxId);
        return std::nullopt;
    }
    const UIInboxSpriteEnum sprite = inbox->Attachements.empty() ? UIInboxSpriteEnum::Message : UIInboxSpriteEnum::Item;
    // Converted once, so that date and time tell the same local moment: 23:30 UTC at UTC+7 shows
    // as 06:30 with the next day's date.
    const DateTime local = inbox->CreatedAt.ToLocalTime();
    // The same test as the unread count in ConvertToPanelModel; the two must change together or
    // the marks and the number disagree.
    const bool isUnread = !inbox->ReadAt && !cacheReadInboxIds.contains(inbox->Id);
    // A message that was read keeps its mark while its attachments wait to be claimed.
    return UIPopupMailNodeModel{.MailTypeIconAtlas = std::string(INBOX_ATLAS),
                                .MailTypeIconSprite = std::string(sprite->NodeIconSprite),
                                .MailHeaderText = LocalizationHelper::GetLocalizedString(data->LocalizationTitle),
                                .Date = local.ToString(DATE_FORMAT),
                                .Time = local.ToString(TIME_FORMAT),
                                .IsShowNotification = isUnread || HasUnclaimedAttachments(*inbox),
                                .IsSelected = inbox->Id == selectedId};
}

std::optional<UIPopupMailDetailModel>
InboxVisualizer::ConvertToUIPopupMailDetailModel(const Shared<InboxItemModel>& inbox) const {
    if (!inbox) {
        LOG.Error("ConvertToUIPopupMailDetailModel: Selected inbox item model is null.");
        return std::nullopt;
    }
    const Shared<InboxData> data = gameDataManager ? gameDataManager->TryGetInboxData(inbox->InboxId) : nullptr;
    if (!data) {
        LOG.Error("ConvertToUIPopupMailDetailModel: There's no inbox data with id {0} in game data.", inbox->InboxId);
        return std::nullopt;
    }
    UIPopupMailDetailModel model;
    model.HasMailReward = !inbox->Attachements.empty();
    const UIInboxSpriteEnum sprite = model.HasMailReward ? UIInboxSpriteEnum::Item : UIInboxSpriteEnum::Message;
    model.MailTypeIconAtlas = std::string(INBOX_ATLAS);
    model.MailTypeIconSprite = std::string(sprite->DetailIconSprite);
    // The text is the time left at the moment of conversion, so it ages; the expiry moment goes
    // along with it. A message without an expiry leaves both unset.
    if (inbox->ExpiredAt) {
        model.ExpireTimeText = DateTimeHelper::GetGenericDateTimeFormat(*inbox->ExpiredAt - DateTime::UtcNow());
        model.ExpiredAt = inbox->ExpiredAt;
    }
    model.MailHeaderText = LocalizationHelper::GetLocalizedString(data->LocalizationTitle);
    model.SenderNameText = LocalizationHelper::GetLocalizedString(data->LocalizationSenderName);
    model.DetailText = LocalizationHelper::GetLocalizedString(data->LocalizationBody);
    model.IsItemClaimed = inbox->ClaimedAt.has_value();
    if (model.HasMailReward)
        model.RewardSlotModels =
            RewardItemHelper::ConvertToRewardItemModelList(inbox->Attachements, false, true, model.IsItemClaimed);
    return model;
}

// The IsShow test keeps a refresh through Populate from showing an open panel a second time.
void InboxVisualizer::ShowInboxPopup() {
    if (const Ref<UIPopupMailPanel> panel = uiPopup.Get(); panel && !panel->IsShow())
        panel->Show();
}

// The panel stays loaded with its relays in place, so it can be shown again without another load.
void InboxVisualizer::HideInboxPopup() {
    if (const Ref<UIPopupMailPanel> panel = uiPopup.Get())
        panel->Hide();
}

void InboxVisualizer::EnableInboxPopup() {
    if (const Ref<UIPopupMailPanel> panel = uiPopup.Get())
        panel->Enable();
}

void InboxVisualizer::DisableInboxPopup() {
    if (const Ref<UIPopupMailPanel> panel = uiPopup.Get())
        panel->Disable();
}

// The relays come off while the panel still exists, and only then is it disposed and its handle
// released.
void InboxVisualizer::Dispose() {
    if (const Ref<UIPopupMailPanel> panel = uiPopup.Get()) {
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &panel->EventBackButtonClicked, &panel->EventClaimButtonClicked, &panel->EventClaimAllButtonClicked,
                 &panel->EventDeleteReadButtonClicked, &panel->EventMailNodeClicked})
            event->Remove(this);
        panel->Dispose();
    }
    uiPopup.Release();
    // Lets the next LoadUIPopupComponents start a fresh load instead of waiting for one that was
    // released.
    isLoadRequested = false;
    gameDataManager = nullptr;
}

} // namespace pellinor
