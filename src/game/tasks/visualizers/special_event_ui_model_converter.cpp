/*
 * Turns special event game data and the player's current progress into the plain models that the
 * special events screen draws. A panel kind has a full builder, fed by SpecialEventData, and a
 * smaller refresh builder that returns just the parts to update on a panel already shown. The
 * builders keep nothing between calls: they read the managers fetched in the constructor afresh,
 * so a model is a snapshot of that moment. Required data that is missing gives nullopt, while a
 * missing part, such as a reward list, is replaced by an empty one so that the rest of the panel
 * still appears.
 */
#include "game/tasks/visualizers/special_event_ui_model_converter.h"

#include "engine/core/format.h"

#include "game/app/game_controller.h"
#include "game/backend/models/tasks_models.h"
#include "game/backend/reward_type_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/subscription_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("SpecialEventUIModelConverter| ");

constexpr std::string_view CLAIM_KEY = LocalizationKeys::MainMenu::SpecialEvent::NODE_CLAIM;
constexpr std::string_view CLAIMED_KEY = LocalizationKeys::MainMenu::SpecialEvent::NODE_CLAIMED;
constexpr std::string_view EXTEND_KEY = LocalizationKeys::SpecialEvent::Membership::EXTEND_BUTTON;
constexpr std::string_view TODAY_KEY = LocalizationKeys::Generic::TIME_TODAY;
constexpr std::string_view NEXT_KEY = LocalizationKeys::Generic::TIME_NEXT;
constexpr std::string_view TOOLTIP_ITEM_KEY = LocalizationKeys::Generic::TOOLTIP_MILESTONE_ITEM;
// These two are compared with an event's PageId in CreateEventLoginRewardModel. Either one selects
// the monthly tile background and turns day padding off; any other page id gets the daily look.
constexpr std::string_view MONTHLY_LOGIN_PAGE = "SpecialEventMonthlyLoginPanel";
constexpr std::string_view CELEBRATE_LOGIN_PAGE = "SpecialEventCelebrateLoginPanel";

// The banner art names of the game data, drawn as glyphs.
std::string GlyphOf(const std::string& iconName) {
    // Built once, on the first call. A name that is not a key here falls back to the star glyph,
    // so new banner art works without an entry: "login" gives "calendar", while an unlisted "sale"
    // gives "star".
    static const Map<std::string, std::string> GLYPHS = {
        {"pass", "ticket"}, {"festival", "star-circle"}, {"login", "calendar"}, {"shop", "gift"}};
    const std::string* glyph = GLYPHS.TryGet(iconName);
    return glyph ? *glyph : "star";
}

std::string AtlasOf(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

const std::string& FirstOf(const std::vector<std::string>& ids) {
    // Static, so that the reference returned for an empty list stays valid after the call. For a
    // non-empty list the result points into the caller's vector and must not outlive it or a
    // change to it.
    static const std::string EMPTY;
    return ids.empty() ? EMPTY : ids.front();
}

// Made only by TryGetMembership once both halves are found, so its users can read the subscription
// without a null check.
struct Membership {
    Shared<SubscriptionData> subscription;
    SubscriptionStatusInfo status;
};

/// The subscription's game data and its status; each missing one is logged.
std::optional<Membership> TryGetMembership(GameDataManager* gameDataManager, SubscriptionManager* subscriptionManager,
                                           const std::string& subscriptionId) {
    // The panel builder and the refresh builder both come through here, so these messages can stem
    // from either. A null manager is treated like an unknown id.
    const Shared<SubscriptionData> subscription =
        gameDataManager ? gameDataManager->TryGetSubscriptionDataById(subscriptionId) : nullptr;
    if (!subscription) {
        LOG.Error("CreateUIMembershipEventPanelModel: can't get membership event panel model due to game data doesn't "
                  "contain subscription data with id <{0}>",
                  subscriptionId);
        return std::nullopt;
    }
    // Asked for only after the game data is known to exist, so one call logs at most one of the
    // two errors.
    const std::optional<SubscriptionStatusInfo> status =
        subscriptionManager ? subscriptionManager->TryGetSubscriptionStatusInfo(subscriptionId) : std::nullopt;
    if (!status) {
        LOG.Error("CreateUIMembershipEventPanelModel: can't get membership event panel model due to can't get "
                  "subscription status with id <{0}>",
                  subscriptionId);
        return std::nullopt;
    }
    return Membership{subscription, *status};
}

} // namespace

// The managers are looked up once, the game data manager from SharedContext and the others from
// the controller. Nothing below looks them up again, so one that is null here stays null, and the
// builders test for that.
SpecialEventUIModelConverter::SpecialEventUIModelConverter(GameController& gameController)
    : timeManager(gameController.GetTimeManager()), tasksManager(gameController.GetTasksManager().Get()),
      gameDataManager(SharedContext::Get<GameDataManager>()),
      eventLoginManager(gameController.GetEventLoginManager().Get()),
      specialEventManager(gameController.GetSpecialEventManager().Get()),
      subscriptionManager(gameController.GetSubscriptionManager().Get()),
      inventoryManager(gameController.GetInventoryManager().Get()) {}

// Builders called after this find null managers and take the same paths as for missing data:
// nullopt, an empty list, an empty text or a disabled button.
void SpecialEventUIModelConverter::Dispose() {
    timeManager = nullptr;
    tasksManager = nullptr;
    gameDataManager = nullptr;
    eventLoginManager = nullptr;
    specialEventManager = nullptr;
    subscriptionManager = nullptr;
    inventoryManager = nullptr;
}

// Fills the base fields shared by the login, task, meal and membership panels; the seasonal panel
// gets them through its login part. The expedition and consumable item builders set their own
// fields, so a field added here does not reach them.
void SpecialEventUIModelConverter::FillHeader(UIBaseSpecialEventContentPanelModel& model,
                                              const SpecialEventData& data) {
    model.ContentLocalizationName = data.ContentLocalizationName;
    model.ContentBackgroundAtlasName = data.ContentBackgroundAtlasName;
    model.ContentBackgroundIconName = data.ContentBackgroundIconName;
    model.ContentDecorCharacterAtlasName = data.ContentDecorCharacterAtlasName;
    model.ContentDecorCharacterIconName = data.ContentDecorCharacterIconName;
    model.IsShowBackground = data.IsShowBackground;
}

// ---- Shared

std::string SpecialEventUIModelConverter::GetDayRemainingString(const std::optional<DateTime>& endDate) const {
    // An empty text means that there is no countdown to show: the event has no end date, there is
    // no clock, or the end is too far away.
    if (!endDate || !timeManager)
        return {};
    // Counted from the server's time. The configured limit itself is still shown: with a limit of
    // 30, 30 days gives "30" and 31 gives an empty text. Without a game config there is no upper
    // limit.
    const int days = (*endDate - timeManager->CurrentServerTime()).Days();
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    if (config && days > config->SpecialEventLongRemainingDays)
        return {};
    return std::to_string(days);
}

SpecialEventUIModelConverter::TasksClaimStatus
SpecialEventUIModelConverter::GetTasksClaimStatus(const std::string& tasksProgressionId,
                                                  const TasksEventModel* tasksEventModel) {
    // Without an event model the default status comes back and nothing is logged; an event model
    // that lacks the progression is reported below.
    if (!tasksEventModel)
        return {};
    // TryGet yields a pointer to the stored handle, so two things are tested: the id may be
    // absent, or present with an empty handle.
    const Shared<TasksObjectiveProgressionModel>* progression =
        tasksEventModel->TasksObjectiveProgressions.TryGet(tasksProgressionId);
    if (!progression || !*progression) {
        LOG.Error("GetTasksClaimStatus : Unable to get tasks objective progression data of id <{0}>",
                  tasksProgressionId);
        return {};
    }
    // The pellinor:: qualifier is needed because the plain name means the converter's own nested
    // TasksClaimStatus in here. The next line converts one into the other by position, so it
    // depends on the order of the nested struct's members.
    const pellinor::TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(**progression);
    return {status.IsClaimed, status.IsReadyToClaim, status.IsCompleted};
}

Shared<TasksObjectiveProgressionModel>
SpecialEventUIModelConverter::GetTaskObjectiveStatus(const std::string& taskObjectiveId,
                                                     const TasksEventModel* tasksEventStatus) {
    // Returns a handle rather than a reference into the map. The loops over tasks below take null
    // as the sign to leave a task out, which covers both a missing event model and a missing
    // progression.
    if (!tasksEventStatus)
        return nullptr;
    const Shared<TasksObjectiveProgressionModel>* progression =
        tasksEventStatus->TasksObjectiveProgressions.TryGet(taskObjectiveId);
    if (!progression || !*progression) {
        LOG.Error("GetTaskObjectiveStatus : Unable to get tasks objective progression data of id <{0}>",
                  taskObjectiveId);
        return nullptr;
    }
    return *progression;
}

SpecialEventUIModelConverter::TasksNodeButtonStatus
SpecialEventUIModelConverter::GetButtonStatus(bool isTasksUnlocked, const TasksClaimStatus& claimStatus,
                                              const TasksObjectiveProgressionModel* progression) {
    // A locked tab settles the matter: the lock is shown and the claim and shortcut flags keep
    // their defaults, whatever the task's progress.
    if (!isTasksUnlocked)
        return {.IsShowLockedButton = true};
    const bool hasShortcut = TasksHelper::HasShortcutCondition(progression);
    // A task without a shortcut shows the claim button from the start, and CreateClaimButtonModel
    // keeps it disabled until the reward is ready. With a shortcut and unfinished progress, the
    // shortcut stands there instead; once the task is completed and ready, the claim button takes
    // over.
    return {.IsShowClaimButton = claimStatus.IsClaimed || claimStatus.IsReadyToClaim || !hasShortcut,
            .IsShowLockedButton = false,
            .IsSowShortcutButton = hasShortcut && !claimStatus.IsTasksCompleted};
}

UIGenericSecondaryButtonModel
SpecialEventUIModelConverter::CreateClaimButtonModel(const TasksClaimStatus& claimStatus) {
    // One key serves the enabled and the disabled caption, so the text depends on the claim alone.
    // An unfinished task and a claimed one both get a disabled button, but the first reads as
    // claim and the second as claimed.
    const std::string key(claimStatus.IsClaimed ? CLAIMED_KEY : CLAIM_KEY);
    UIGenericSecondaryButtonModel model;
    // Enabled in one case only: ready and not yet claimed.
    model.IsButtonDisabled = !(claimStatus.IsReadyToClaim && !claimStatus.IsClaimed);
    model.ButtonTextKey = key;
    model.DisabledButtonTextKey = key;
    return model;
}

UIRewardItemModels SpecialEventUIModelConverter::CreateUIRewardItemModels(const TasksObjectiveData& progressionData,
                                                                          const TasksClaimStatus& claimStatus) {
    // A reward that can't be converted becomes an empty list, so the task keeps its row and just
    // shows no rewards.
    return RewardItemHelper::ConvertToRewardItemModelList(progressionData.RewardId, true, claimStatus.IsClaimed)
        .value_or(UIRewardItemModels{});
}

std::pair<std::string, int> SpecialEventUIModelConverter::ShownItemOf(const RewardItemData& item) const {
    // An action reward is shown as the item it stands for, and the amounts multiply: a reward of 2
    // whose action gives 50 is shown as 100 of ReplacedItemId. Any other reward is shown as it is.
    // The tooltip and the expedition buttons both use this, so they agree on item and amount.
    if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(item))
        return {action->ReplacedItemId, item.Amount * action->Amount};
    return {item.ItemID, item.Amount};
}

// ---- Side bar

std::vector<UISpecialEventBannerButtonModel> SpecialEventUIModelConverter::CreateUISpecialEventBannerButtonModel(
    const std::vector<Shared<SpecialEventData>>& eventList) const {
    std::vector<UISpecialEventBannerButtonModel> models;
    // Empty handles are skipped, so the result can be shorter than eventList. Match buttons to
    // events by EventId and not by position.
    for (const Shared<SpecialEventData>& event : eventList)
        if (event)
            models.push_back({.EventId = event->Id,
                              .LocalizedNameKey = event->LocalizationName,
                              .AtlasName = event->BannerButtonAtlasName,
                              .IconName = event->BannerButtonIconName,
                              .Glyph = GlyphOf(event->BannerButtonIconName),
                              .TimeRemain = GetDayRemainingString(event->EndDate),
                              .IsNotified = specialEventManager && specialEventManager->IsSpecialEventClaimable(
                                                                       event->Id, event->EventIds, event->EventType)});
    return models;
}

Map<std::string, bool> SpecialEventUIModelConverter::CreateUISpecialEventRefreshBannerButtonModel(
    const std::vector<Shared<SpecialEventData>>& eventList) const {
    Map<std::string, bool> notifications;
    // Carries just the notification state, keyed by event id; countdown, name and art stay as the
    // full banner models set them. The claimable test takes the same arguments as there and has to
    // stay in step, or a refresh would change the mark without any change in progress. If an id
    // occurs twice, the later entry wins.
    for (const Shared<SpecialEventData>& event : eventList)
        if (event)
            notifications[event->Id] = specialEventManager && specialEventManager->IsSpecialEventClaimable(
                                                                  event->Id, event->EventIds, event->EventType);
    return notifications;
}

// ---- Login calendars

EventLoginRewardType SpecialEventUIModelConverter::GetEventLoginRewardType(const EventLoginRewardItemModel* item) {
    // A null item, as an empty reward group passes it, counts as a plain item. The caller hands in
    // the group's first reward, so that one decides for the whole group.
    return item && item->ItemType == RewardTypeEnum::Character ? EventLoginRewardType::Character
                                                               : EventLoginRewardType::Item;
}

Shared<UISpecialEventLoginRewardNodeModel>
SpecialEventUIModelConverter::CreateEventLoginRewardNodeByType(EventLoginRewardType type) {
    // The character node derives from the plain node and has extra fields. Its handle is converted
    // to the base type so that both branches yield the same type.
    Shared<UISpecialEventLoginRewardNodeModel> node =
        type == EventLoginRewardType::Character
            ? Shared<UISpecialEventLoginRewardNodeModel>(MakeShared<UISpecialEventLoginRewardCharacterNodeModel>())
            : MakeShared<UISpecialEventLoginRewardNodeModel>();
    // Must agree with the class created above, since CreateEventLoginRewardModel finds character
    // nodes by dynamic_cast and not by this field.
    node->RewardType = type;
    return node;
}

// Finds the art and the amount for one login reward. A reward with an ItemId uses its own
// ItemAmount; one without is taken as an anima power item named by ActionParameter.
std::optional<SpecialEventUIModelConverter::EventLoginRewardData>
SpecialEventUIModelConverter::TryGetRewardItemData(const EventLoginRewardItemModel& item) const {
    if (!gameDataManager)
        return std::nullopt;
    int amount = item.ItemAmount;
    std::string itemId = item.ItemId;
    if (itemId.empty()) {
        // With neither id there is nothing to look up, and the reward is passed over without a log
        // entry.
        if (item.ActionParameter.empty())
            return std::nullopt;
        const Shared<ConsumableAnimaPowerItemData> animaPower =
            gameDataManager->TryGetConsumableAnimaPowerItemData(item.ActionParameter);
        if (!animaPower) {
            LOG.Error("TryGetRewardItemData : Unable to get consumable item data of id <{0}>", item.ActionParameter);
            return std::nullopt;
        }
        // The amount comes from the item's game data and replaces ItemAmount: a reward with no
        // ItemId whose anima power item has an Amount of 60 shows 60, whatever ItemAmount says.
        itemId = item.ActionParameter;
        amount = int(animaPower->Amount);
    }
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
    if (!asset)
        return std::nullopt;
    return EventLoginRewardData{asset->SpriteHolderName, asset->SpriteIconName, amount};
}

UISpecialEventLoginRewardContentNodeModel
SpecialEventUIModelConverter::CreateUISpecialEventLoginRewardContentNodeModel(const EventLoginRewardItemModel& item,
                                                                              bool isMonthly, int day) const {
    // Day and background are set before the reward is looked up, so a tile whose reward can't be
    // resolved still appears in the calendar, with its amount and reward art at their defaults.
    // The item must have a Tier, which is read without a check.
    UISpecialEventLoginRewardContentNodeModel model;
    // This is the reward's own ItemId, which stays empty for an anima power reward even though its
    // art is found through ActionParameter.
    model.ItemId = item.ItemId;
    model.Day = day;
    model.BgIconName = std::string(isMonthly ? item.Tier->TierMonthlyIconName : item.Tier->TierDailyIconName);
    model.BgAtlasName = AtlasOf(UISpriteAtlasEnum::EventUIAtlas);
    model.IsNotRequireDayPadding = isMonthly;
    if (const std::optional<EventLoginRewardData> reward = TryGetRewardItemData(item)) {
        model.Amount = reward->Amount;
        model.RewardAtlasName = reward->AtlasName;
        model.RewardIconName = reward->IconName;
    }
    return model;
}

void SpecialEventUIModelConverter::AssignEventLoginRewardCharacterNode(
    const std::string& characterId, UISpecialEventLoginRewardCharacterNodeModel& model) const {
    // The model is written to only after both the character and its asset record are found, so a
    // failure leaves it at its defaults instead of half filled. The caller keeps the node in
    // either case.
    const Shared<BaseCharacterData> character =
        gameDataManager ? gameDataManager->TryGetCharacterData(characterId) : nullptr;
    if (!character) {
        LOG.Error("AssignEventLoginRewardCharacterNode : Unable to get character data of id <{0}>", characterId);
        return;
    }
    const Shared<BaseCharacterAssetData> asset = gameDataManager->TryGetCharacterAssetData(characterId);
    if (!asset) {
        LOG.Error("AssignEventLoginRewardCharacterNode : Unable to get character asset data of id <{0}>", characterId);
        return;
    }
    // A character with several elements shows the first. One without any leaves colour and icon
    // unset, though the atlas name below is still filled in.
    if (!character->ElementTypes.empty()) {
        model.ElementColor = character->ElementTypes.front()->ColorStyle;
        model.ElementIconName = std::string(character->ElementTypes.front()->GradientDiamondBG);
    }
    model.ElementAtlasName = AtlasOf(UISpriteAtlasEnum::UIGenericAtlas);
    // Role is read without a check, so a character record has to have one.
    model.RoleIconName = std::string(character->Role->IconName);
    model.RoleAtlasName = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas);
    model.CharacterLocalizedName = asset->LocalizedNameKey;
}

// Builds one calendar node per reward group, keyed by group id. nullopt means that the campaign
// has no login status; a campaign without groups gives an empty lookup instead.
std::optional<UISpecialEventLoginRewardLookup>
SpecialEventUIModelConverter::CreateEventLoginRewardModel(const EventLoginCampaignModel& eventLoginData,
                                                          std::string_view pageId) const {
    const Shared<EventLoginStatusModel> status =
        eventLoginManager ? eventLoginManager->GetEventLoginStatus(eventLoginData.Id) : nullptr;
    if (!status)
        return std::nullopt;
    const bool isMonthly = pageId == MONTHLY_LOGIN_PAGE || pageId == CELEBRATE_LOGIN_PAGE;
    // The three day marks follow from CurrentClaimDay and from whether today is claimed. With day
    // 5 and today unclaimed, today is 5, next is 6 and the focus is 5. With day 5 and today
    // claimed, today is 4 while next and focus are both 5. The focus thus rests on today's reward
    // until it is claimed and on the next one afterwards.
    const int focus = status->CurrentClaimDay;
    const int today = status->IsTodayClaimed ? focus - 1 : focus;
    const int next = status->IsTodayClaimed ? focus : focus + 1;
    // Both texts are fetched once before the loop and copied into every node; the flags on a node
    // tell which tag applies to it.
    const std::string todayText = LocalizationHelper::GetLocalizedString(TODAY_KEY);
    const std::string nextText = LocalizationHelper::GetLocalizedString(NEXT_KEY);
    UISpecialEventLoginRewardLookup lookup;
    int day = 0;
    for (const auto& [groupId, group] : eventLoginData.Rewards) {
        // Days are numbered from 1 by position, not read from the group, so the order in which
        // Rewards is walked must be the order of the days. A group with an empty handle still uses
        // up its day, which keeps the later ones in place.
        ++day;
        // A named empty list lets items bind by reference whether or not the group exists, so the
        // loop needs no separate null case.
        const std::vector<Shared<EventLoginRewardItemModel>> empty;
        const std::vector<Shared<EventLoginRewardItemModel>>& items = group ? group->Rewards : empty;
        const EventLoginRewardItemModel* first = items.empty() ? nullptr : items.front().Get();
        // An empty group gets a plain node without content, so its day still has an entry in the
        // lookup.
        const EventLoginRewardType type = GetEventLoginRewardType(first);
        Shared<UISpecialEventLoginRewardNodeModel> node = CreateEventLoginRewardNodeByType(type);
        node->IsClaimed = eventLoginManager->IsRewardGroupClaimed(eventLoginData.Id, groupId);
        if (first)
            node->ContentModel = CreateUISpecialEventLoginRewardContentNodeModel(*first, isMonthly, day);
        // The second tile is for groups of exactly two rewards. A group of any other size shows
        // its first reward alone.
        if (items.size() == 2 && items[1])
            node->AdditionalContentModel = CreateUISpecialEventLoginRewardContentNodeModel(*items[1], isMonthly, day);
        node->IsTodayReward = day == today;
        node->IsNextReward = day == next;
        node->IsFocusReward = day == focus;
        node->TodayTagText = todayText;
        node->NextTagText = nextText;
        // Succeeds just for the nodes made with the character type above; the first reward's
        // ItemId is then used as the character id.
        if (auto* character = dynamic_cast<UISpecialEventLoginRewardCharacterNodeModel*>(node.Get());
            character && first)
            AssignEventLoginRewardCharacterNode(first->ItemId, *character);
        // The node is moved from here, so this has to stay the last use of it in the loop.
        lookup.TryAdd(groupId, std::move(node));
    }
    return lookup;
}

// Builds the login calendar panel from the campaign named by the event's first EventIds entry. The
// seasonal builder calls this too and adds its own fields on top.
std::optional<UISpecialEventLoginPanelModel>
SpecialEventUIModelConverter::CreateUISpecialEventLoginPanelModel(const SpecialEventData& specialEventData) const {
    const std::string& campaignId = FirstOf(specialEventData.EventIds);
    const Shared<EventLoginCampaignModel> campaign =
        eventLoginManager ? eventLoginManager->TryGetEventLoginData(campaignId) : nullptr;
    if (!campaign) {
        LOG.Error("CreateUISpecialEventLoginPanelModel : Unable to get event login data of id <{0}>", campaignId);
        return std::nullopt;
    }
    UISpecialEventLoginPanelModel model;
    FillHeader(model, specialEventData);
    // A campaign without a login status still gets a panel, with an empty calendar.
    model.RewardLookup =
        CreateEventLoginRewardModel(*campaign, specialEventData.PageId).value_or(UISpecialEventLoginRewardLookup{});
    model.TimeRemain = GetDayRemainingString(specialEventData.EndDate);
    // The number of reward groups is passed along with the campaign id, here and in the refresh,
    // so both ask for progress in the same terms.
    model.CurrentProgression = eventLoginManager->GetCurrentProgression(campaign->Id, Count(campaign->Rewards));
    return model;
}

// Brings claims and progress up to date on a shown calendar. The flags are keyed by the same group
// ids as RewardLookup in the full model. The today, next and focus marks are not part of this
// model, so moving them takes a full build.
std::optional<UISpecialEventLoginRefreshPanelModel>
SpecialEventUIModelConverter::CreateUISpecialEventLoginRefreshPanelModel(const std::string& eventId) const {
    const Shared<EventLoginCampaignModel> campaign =
        eventLoginManager ? eventLoginManager->TryGetEventLoginData(eventId) : nullptr;
    if (!campaign) {
        LOG.Error("CreateUISpecialEventLoginPanelModel : Unable to get event login data of id <{0}>", eventId);
        return std::nullopt;
    }
    UISpecialEventLoginRefreshPanelModel model;
    for (const auto& [groupId, group] : campaign->Rewards)
        model.ClaimedStatusLookup[groupId] = eventLoginManager->IsRewardGroupClaimed(eventId, groupId);
    model.Progression = eventLoginManager->GetCurrentProgression(eventId, Count(campaign->Rewards));
    return model;
}

// A login panel with a consumable item's claim button and tooltip added. Campaign, item art and
// login part must all be found, and the first one missing ends the build.
std::optional<UISeasonalLoginEventPanelModel>
SpecialEventUIModelConverter::CreateUISeasonalEventLoginPanelModel(const SpecialEventData& specialEventData) const {
    const std::string& campaignId = FirstOf(specialEventData.EventIds);
    if (!eventLoginManager || !eventLoginManager->TryGetEventLoginData(campaignId)) {
        LOG.Error("CreateUISeasonalEventLoginPanelModel : Unable to get event login data of id [{0}]", campaignId);
        return std::nullopt;
    }
    const std::string& itemId = specialEventData.RewardClaimConsumableItemId;
    // An event without an item id and an id with no asset record both end up as a null asset and
    // share the error below.
    const Shared<AssetDataModel> asset =
        itemId.empty() || !gameDataManager ? nullptr : gameDataManager->TryGetItemAssetData(itemId);
    if (!asset) {
        LOG.Error("CreateUISeasonalEventLoginPanelModel : Unable to item asset data data of id [{0}]", itemId);
        return std::nullopt;
    }
    const std::optional<UISpecialEventLoginPanelModel> login = CreateUISpecialEventLoginPanelModel(specialEventData);
    if (!login)
        return std::nullopt;
    UISeasonalLoginEventPanelModel model;
    // Assigning through a base reference copies the login part as a whole and leaves the seasonal
    // fields alone, so fields added to the login model come along by themselves.
    static_cast<UISpecialEventLoginPanelModel&>(model) = *login;
    model.DescriptionLocalizationKey = specialEventData.ContentLocalizationDescription;
    model.EnabledClaimButtonTextModel = CreateClaimConsumableItemRewardButton(
        asset->SpriteHolderName, asset->SpriteIconName, specialEventData.RewardClaimConsumableButtonLocalizationKey);
    // The button looks the same in both states; IsEnableClaimButton is what tells them apart.
    model.DisabledClaimButtonTextModel = model.EnabledClaimButtonTextModel;
    // Owning at least one of the item enables the button. Without an inventory manager it stays
    // disabled.
    model.IsEnableClaimButton = inventoryManager && inventoryManager->GetOwnedAmount(itemId) > 0;
    // A tooltip that can't be built becomes an empty one and does not hold back the panel.
    model.TooltipInfoModel =
        CreateConsumableItemRewardTooltipInfoModel(itemId, specialEventData.ContentTooltipLocalizationHeader)
            .value_or(UITooltipInfoModel{});
    return model;
}

std::optional<UISeasonalLoginEventRefreshPanelModel>
SpecialEventUIModelConverter::CreateUSeasonalEventLoginRefreshPanelModel(const SpecialEventData& specialEventData,
                                                                         const std::string& eventId) const {
    // The campaign is looked up here just to prove that it exists, so that the log names the
    // seasonal refresh; the login refresh below fetches it again for its contents.
    if (!eventLoginManager || !eventLoginManager->TryGetEventLoginData(eventId)) {
        LOG.Error("CreateUSeasonalEventLoginRefreshPanelModel : Unable to get event login data of id [{0}]", eventId);
        return std::nullopt;
    }
    const std::string& itemId = specialEventData.RewardClaimConsumableItemId;
    // The asset is not used by the refresh. It is tested so that a refresh fails under the same
    // item conditions as the full build.
    if (itemId.empty() || !gameDataManager || !gameDataManager->TryGetItemAssetData(itemId)) {
        LOG.Error("CreateUSeasonalEventLoginRefreshPanelModel : Unable to item asset data data of id [{0}]", itemId);
        return std::nullopt;
    }
    const std::optional<UISpecialEventLoginRefreshPanelModel> login =
        CreateUISpecialEventLoginRefreshPanelModel(eventId);
    if (!login)
        return std::nullopt;
    UISeasonalLoginEventRefreshPanelModel model;
    static_cast<UISpecialEventLoginRefreshPanelModel&>(model) = *login;
    // Read anew on each refresh, so the button turns off once the last item has been used.
    model.IsEnableClaimButton = inventoryManager && inventoryManager->GetOwnedAmount(itemId) > 0;
    return model;
}

// ---- Task panel

bool SpecialEventUIModelConverter::IsTasksClaimAble(const TasksEventModel* tasksEventModel,
                                                    const SpecialEventManager* manager) {
    // The static form, for callers that already hold the event's status; a null status or manager
    // counts as not claimable. The member below differs in name by one capital letter and looks
    // the status up by id first.
    return tasksEventModel && manager && manager->IsTaskClaimable(*tasksEventModel);
}

bool SpecialEventUIModelConverter::IsTasksClaimable(const std::string& tasksId) const {
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(tasksId) : nullptr;
    return IsTasksClaimAble(status.Get(), specialEventManager.Get());
}

// Builds the row of tabs, one for each id in the given order. A single id without game data gives
// up the whole row rather than leaving a gap, and the task panel then shows no tabs.
std::optional<std::vector<UIGenericHeaderTabButtonModel>>
SpecialEventUIModelConverter::CreateUIGenericHeaderTabButtonModels(const std::vector<std::string>& eventIds,
                                                                   const std::string& selectedEventId) const {
    std::vector<UIGenericHeaderTabButtonModel> tabs;
    for (const std::string& id : eventIds) {
        const Shared<TasksEventData> data = gameDataManager ? gameDataManager->TryGetTasksEventData(id) : nullptr;
        if (!data) {
            LOG.Error("CreateUIGenericHeaderTabButtonModels : Unable to get tasks data of id <{0}>", id);
            return std::nullopt;
        }
        tabs.push_back({.HeaderTabId = data->Id,
                        .TabNameString = LocalizationHelper::GetLocalizedString(data->TabLocalizationName),
                        .TabNameKey = std::string(data->TabLocalizationName),
                        .IsSelected = id == selectedEventId,
                        .IsShowNotification = IsTasksClaimable(id)});
    }
    return tabs;
}

// Builds one task row. The caller has already checked that the task and its progression exist, and
// passes in the claim status so that row, rewards and button all work from the same one.
UISpecialEventTaskNodeModel SpecialEventUIModelConverter::CreateUISpecialEventTaskNodeModel(
    const TasksObjectiveData& task, const TasksObjectiveProgressionModel& progression,
    const TasksClaimStatus& claimStatus, bool isTasksUnlocked) const {
    const TasksProgressionInfo progress = TasksHelper::GetProgressionInfo(progression);
    // A target below 1 would mean dividing by zero or a negative number, so such a task gets the
    // default fill. Otherwise both counts are converted to float before dividing: 3 of 10 gives
    // 0.3, where integer division would give 0.
    const float fill = progress.TargetProgress < 1 ? DEFAULT_TASK_PROGRESS_BAR_FILL_AMOUT
                                                   : float(progress.CurrentProgress) / float(progress.TargetProgress);
    const TasksNodeButtonStatus buttons = GetButtonStatus(isTasksUnlocked, claimStatus, &progression);
    // The arguments are matched by position, with several flags and two counts side by side, so
    // swapping two of them still compiles. Check the order against the constructor when changing
    // this call.
    return UISpecialEventTaskNodeModel(
        task.Id, task.LocalizationDescKey, progress.CurrentProgress, progress.TargetProgress, claimStatus.IsClaimed,
        buttons.IsShowClaimButton, buttons.IsShowLockedButton, fill, buttons.IsSowShortcutButton,
        CreateUIRewardItemModels(task, claimStatus), CreateClaimButtonModel(claimStatus));
}

// Builds the task rows in the order to be shown: rewards ready to claim first, then unfinished
// tasks, then claimed ones. No game data for the event gives nullopt; tasks that all lack progress
// give an empty list.
std::optional<std::vector<UISpecialEventTaskNodeModel>>
SpecialEventUIModelConverter::CreateUISpecialEventTaskNodeModels(const std::string& taskEventId,
                                                                 const TasksEventModel* tasksEventModel) const {
    const GameDataManager::TaskEntries tasks =
        gameDataManager ? gameDataManager->FindAllTasksObjectiveData(taskEventId) : GameDataManager::TaskEntries{};
    if (tasks.empty()) {
        LOG.Error("CreateUISpecialEventTaskNodeModels : Unable to get tasks objective data of id <{0}>", taskEventId);
        return std::nullopt;
    }
    // One answer for the whole event, so all its rows are locked or unlocked together. Without a
    // tasks manager they are locked.
    const bool isTasksUnlocked = tasksManager && tasksManager->IsTasksEventTabUnlocked(taskEventId);
    std::vector<UISpecialEventTaskNodeModel> ready, claimed, others;
    for (const auto& [taskId, task] : tasks) {
        if (!task)
            continue;
        // A task known to the game data but without progress is left out of the list.
        const Shared<TasksObjectiveProgressionModel> progression = GetTaskObjectiveStatus(taskId, tasksEventModel);
        if (!progression)
            continue;
        const TasksClaimStatus status = GetTasksClaimStatus(taskId, tasksEventModel);
        // Claimed is tested first, so a claimed task goes to the end even if it also reads as
        // ready. Within a group the tasks keep their order: A claimed, B ready, C unfinished and D
        // ready come out as B, D, C, A.
        UISpecialEventTaskNodeModel node =
            CreateUISpecialEventTaskNodeModel(*task, *progression, status, isTasksUnlocked);
        (status.IsClaimed ? claimed : status.IsReadyToClaim ? ready : others).push_back(std::move(node));
    }
    std::vector<UISpecialEventTaskNodeModel> nodes = std::move(ready);
    std::ranges::move(others, std::back_inserter(nodes));
    std::ranges::move(claimed, std::back_inserter(nodes));
    return nodes;
}

UIRecruitmentGachaInfoModel
SpecialEventUIModelConverter::CreateFeaturedCharacterInfoModel(const std::string& characterId) const {
    // An event without a featured character gives the default model quietly; an id that can't be
    // found below gives the same model and is logged. HasGachaInfo is set only on success.
    if (characterId.empty() || !gameDataManager)
        return {};
    const Shared<PlayableCharacterData> character = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!character) {
        LOG.Error("CreateFeaturedCharacterInfoModel: Unable to create character info model, character data for "
                  "character Id <{0}> is not found.",
                  characterId);
        return {};
    }
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LOG.Error("CreateFeaturedCharacterInfoModel: Unable to create character info model, character asset data for "
                  "character Id <{0}> is not found.",
                  characterId);
        return {};
    }
    const Shared<CharacterGlobalConfig> config = gameDataManager->GetCharacterGlobalConfig();
    // Role and CharacterRarity are read without a check and must be set on the record, while a
    // character without elements just gets an empty element icon name. If the global config is
    // missing, one star is shown.
    return {.HasGachaInfo = true,
            .AtlasRoleIconName = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas),
            .SpriteRoleIconName = std::string(character->Role->IconName),
            .AtlasElementIconName = AtlasOf(UISpriteAtlasEnum::ElementAtlas),
            .SpriteElementIconName =
                character->ElementTypes.empty() ? std::string() : std::string(character->ElementTypes.front()->BgName),
            .LocalizedCharacterNameKey = asset->LocalizedNameKey,
            .QualityStarCount = config ? config->StartingQuality : 1,
            .AtlasRarityIconName = AtlasOf(UISpriteAtlasEnum::CharacterRarityStarAtlas),
            .SpriteRarityIconName = std::string(character->CharacterRarity->StarIconName)};
}

// Builds the task panel and chooses the tab it opens on. The choice is made first because tabs,
// task rows and the claim flag all depend on it.
std::optional<UISpecialEventTaskPanelModel>
SpecialEventUIModelConverter::CreateUISpecialEventTaskPanelModel(const SpecialEventData& specialEventData) const {
    // Starting with the first id keeps a tab selected even when that event has no status. In that
    // case selectedStatus stays null and the panel has no task rows.
    std::string selected = FirstOf(specialEventData.EventIds);
    Shared<TasksEventModel> selectedStatus;
    bool isClaimable = false;
    bool hasStopped = false;
    // Walks the tabs in order and stops at the first with something left to do. If A is completed
    // with nothing to claim and B is unfinished, B is opened; if A is completed but has a reward
    // waiting, A is. When all are done, the last one stays selected.
    for (const std::string& id : specialEventData.EventIds) {
        const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(id) : nullptr;
        // An event without a status ends the walk, and the one before it stays selected.
        if (!status) {
            isClaimable = false;
            hasStopped = true;
            break;
        }
        // Id and status are stored together and before the test below, so the rows are built from
        // the status of the selected tab even when the loop runs to its end.
        selected = id;
        selectedStatus = status;
        isClaimable = IsTasksClaimAble(status.Get(), specialEventManager.Get());
        if (!status->IsCompleted || isClaimable) {
            hasStopped = true;
            break;
        }
    }
    UISpecialEventTaskPanelModel model;
    FillHeader(model, specialEventData);
    model.IsClaimable = hasStopped && isClaimable;
    // Tabs and rows fail separately: if one of them can't be built, it is empty and the other is
    // still shown.
    model.HeaderTabModels = CreateUIGenericHeaderTabButtonModels(specialEventData.EventIds, selected)
                                .value_or(std::vector<UIGenericHeaderTabButtonModel>{});
    model.TaskNodeModels = CreateUISpecialEventTaskNodeModels(selected, selectedStatus.Get())
                               .value_or(std::vector<UISpecialEventTaskNodeModel>{});
    model.CharacterInfoModel = CreateFeaturedCharacterInfoModel(specialEventData.FeaturedCharacterId);
    return model;
}

// Refreshes the tab the caller names and does not choose one again, so the player is not moved to
// another tab after a claim. It has no failure result: an event without a status gives no rows and
// nothing to claim.
UISpecialEventTaskRefreshPanelModel
SpecialEventUIModelConverter::CreateUISpecialEventTaskRefreshPanelModel(const std::string& eventId) const {
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
    UISpecialEventTaskRefreshPanelModel model;
    model.TaskNodeModels =
        CreateUISpecialEventTaskNodeModels(eventId, status.Get()).value_or(std::vector<UISpecialEventTaskNodeModel>{});
    model.IsClaimable = IsTasksClaimAble(status.Get(), specialEventManager.Get());
    // The mark on the tab follows the claim flag, so both go out together.
    model.IsTabNotificationActive = model.IsClaimable;
    return model;
}

// ---- Daily anima power

UIAPLoginButtonModel
SpecialEventUIModelConverter::CreateUIAPLoginButtonModel(DailyAnimaPowerMealType mealType,
                                                         const TasksObjectiveProgressionModel& progression) {
    // The button takes the progression's id as its TaskId, which ties a press to the task behind
    // that meal.
    const pellinor::TasksClaimStatus status = TasksHelper::GetTasksClaimStatus(progression);
    return {.IsClaimed = status.IsClaimed,
            .IsClaimable = status.IsReadyToClaim,
            .TaskId = progression.Id,
            .MealType = mealType};
}

// Builds the lunch and dinner buttons, in that order, for both the panel and its refresh. The
// caller's name is passed in for the log, so that a message tells which of the two failed.
std::optional<std::pair<UIAPLoginButtonModel, UIAPLoginButtonModel>>
SpecialEventUIModelConverter::CreateUIAPLoginButtonModels(const std::string& eventId, std::string_view caller) const {
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
    if (!status) {
        LOG.Error("{0} : Unable to get tasks event model of id <{1}>", caller, eventId);
        return std::nullopt;
    }
    // Has to come before the indexing below, which does no range check of its own. The required
    // count must therefore stay above both meal index constants.
    if (Count(status->TasksObjectiveProgressions) < VALID_DAILY_AP_PROGRESSION_COUNT) {
        LOG.Error("{0} : Tasks event model of id <{1}> doesn't have enough progression data for daily AP login.",
                  caller, eventId);
        return std::nullopt;
    }
    // Which task is lunch and which is dinner depends on position alone, so the order of the
    // progressions in the event matters.
    const std::vector<Shared<TasksObjectiveProgressionModel>> meals = status->TasksObjectiveProgressions.Values();
    // An entry may be there with an empty handle. Both meals are needed, so one empty handle drops
    // the pair, without a log entry.
    if (!meals[DAILY_AP_LAUNCH_PROGRESSION_INDEX] || !meals[DAILY_AP_DINNER_PROGRESSION_INDEX])
        return std::nullopt;
    return std::pair{
        CreateUIAPLoginButtonModel(DailyAnimaPowerMealType::Lunch, *meals[DAILY_AP_LAUNCH_PROGRESSION_INDEX]),
        CreateUIAPLoginButtonModel(DailyAnimaPowerMealType::Dinner, *meals[DAILY_AP_DINNER_PROGRESSION_INDEX])};
}

std::optional<UIAPLoginEventPanelModel>
SpecialEventUIModelConverter::CreateUIAPLoginEventPanelModel(const SpecialEventData& specialEventData) const {
    const std::string& eventId = FirstOf(specialEventData.EventIds);
    // Covers an event with no ids as well as one whose first id is empty, and ends here before the
    // tasks manager is asked.
    if (eventId.empty()) {
        LOG.Error("CreateUIAPLoginEventPanelModel : SelectedEventId is null or empty");
        return std::nullopt;
    }
    const auto buttons = CreateUIAPLoginButtonModels(eventId, "CreateUIAPLoginEventPanelModel");
    if (!buttons)
        return std::nullopt;
    UIAPLoginEventPanelModel model;
    FillHeader(model, specialEventData);
    // The tasks event's id goes into the model next to the two buttons, which hold just their own
    // task ids.
    model.EventId = eventId;
    model.LunchButtonModel = buttons->first;
    model.DinnerButtonModel = buttons->second;
    return model;
}

// Builds both buttons as the full panel does and passes on their four flags; task ids and meal
// types belong to the full model.
std::optional<UIAPLoginEventRefreshPanelModel>
SpecialEventUIModelConverter::CreateUIAPLoginEventRefreshPanelModel(const std::string& eventId) const {
    const auto buttons = CreateUIAPLoginButtonModels(eventId, "CreateUIAPLoginEventRefreshPanelModel");
    if (!buttons)
        return std::nullopt;
    const auto& [lunch, dinner] = *buttons;
    return UIAPLoginEventRefreshPanelModel{.IsLunchClaimable = lunch.IsClaimable,
                                           .IsLunchClaimed = lunch.IsClaimed,
                                           .IsDinnerClaimable = dinner.IsClaimable,
                                           .IsDinnerClaimed = dinner.IsClaimed};
}

// ---- Membership

std::optional<UIRewardItemModels>
SpecialEventUIModelConverter::CreateUIRewardItemModelsFromMembership(int latestClaimedRewardIndex,
                                                                     const std::string& subscriptionId) const {
    // Lists the rewards at one position of the subscription's RewardIds. With three entries the
    // positions 0 to 2 are valid, while -1 and 3 are refused. An unknown subscription ends in the
    // same message, so the index it prints may be a valid one.
    const Shared<SubscriptionData> subscription =
        gameDataManager ? gameDataManager->TryGetSubscriptionDataById(subscriptionId) : nullptr;
    if (!subscription || latestClaimedRewardIndex < 0 || latestClaimedRewardIndex >= Count(subscription->RewardIds)) {
        LOG.Error("CreateUIRewardItemModelsFromMembership: can't get reward item models due to "
                  "latestClaimedRewardIndex <{0}> is invalid",
                  latestClaimedRewardIndex);
        return std::nullopt;
    }
    const std::string& groupId = subscription->RewardIds[latestClaimedRewardIndex];
    // The last argument is a fixed false, where the task rows pass their claimed state.
    std::optional<UIRewardItemModels> rewards = RewardItemHelper::ConvertToRewardItemModelList(groupId, true, false);
    if (!rewards)
        LOG.Error("CreateUIRewardItemModelsFromMembership:  can't get reward item models causewe can't reward group "
                  "data from <{0}>",
                  groupId);
    return rewards;
}

std::string SpecialEventUIModelConverter::CreateMembershipRemainingTimeSpanString(int remainingDays) const {
    // The limit is included: with a notification limit of 3, 3 days are coloured and 4 are not.
    // The colour is applied to the string in place, so the result is meant for display and not for
    // reading the number back. Without a game config the text stays plain.
    std::string days = std::to_string(remainingDays);
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    if (config && remainingDays <= config->MembershipRemainingDaysNotification)
        TextStyleUtilities::ApplyColorStyleToString(days, ColorStyleEnum::ColorStatusErrorText);
    return days;
}

// Builds the membership panel for the subscription named by the event's first EventIds entry.
// Missing rewards leave an empty list, but without the subscription or its status there is no
// panel.
std::optional<UIMembershipEventContentPanelModel>
SpecialEventUIModelConverter::CreateUIMembershipEventPanelModel(const SpecialEventData& specialEventData) const {
    const std::string& subscriptionId = FirstOf(specialEventData.EventIds);
    const std::optional<Membership> membership =
        TryGetMembership(gameDataManager.Get(), subscriptionManager.Get(), subscriptionId);
    if (!membership)
        return std::nullopt;
    const Shared<SubscriptionData>& subscription = membership->subscription;
    // Points into the local membership, so it is valid only inside this call; the model copies
    // what it needs.
    const SubscriptionStatusInfo* status = &membership->status;
    UIMembershipEventContentPanelModel model;
    FillHeader(model, specialEventData);
    // This panel takes its title from HeaderKey, set below from the same source. The clearing has
    // to follow FillHeader, which would otherwise put the name back.
    model.ContentLocalizationName.clear();
    model.SelectedMembershipType = subscription->MembershipType;
    model.RewardItemModels = CreateUIRewardItemModelsFromMembership(status->LatestClaimedRewardIndex, subscriptionId)
                                 .value_or(UIRewardItemModels{});
    model.IsClaimed = true;
    model.HeaderKey = specialEventData.ContentLocalizationName;
    model.ExtendButtonModel =
        UIGenericSecondaryButtonModel::FromKey(std::string(EXTEND_KEY), {}, status->IsReachMaxLimit);
    model.RemainingDayString = CreateMembershipRemainingTimeSpanString(status->RemainingDays);
    return model;
}

// Gives type, button and remaining days again, built the same way as in the full panel, for use
// after an extension. The reward list is not part of it.
std::optional<UIMembershipEventRefreshPanelModel>
SpecialEventUIModelConverter::CreateUIMembershipRefreshModel(const std::string& subscriptionId) const {
    const std::optional<Membership> membership =
        TryGetMembership(gameDataManager.Get(), subscriptionManager.Get(), subscriptionId);
    if (!membership)
        return std::nullopt;
    const Shared<SubscriptionData>& subscription = membership->subscription;
    const SubscriptionStatusInfo* status = &membership->status;
    return UIMembershipEventRefreshPanelModel{
        .SelectedMembershipType = subscription->MembershipType,
        .ExtendButtonModel =
            UIGenericSecondaryButtonModel::FromKey(std::string(EXTEND_KEY), {}, status->IsReachMaxLimit),
        .IsClaimed = true,
        .RemainingDayString = CreateMembershipRemainingTimeSpanString(status->RemainingDays)};
}

// ---- Consumable item reward

UITextWithSpriteGroupModel SpecialEventUIModelConverter::CreateClaimConsumableItemRewardButton(
    const std::string& iconAtlasName, const std::string& iconAssetName, const std::string& buttonLocalizationKey) {
    // The right-hand text is the fixed number of items one use takes, not the number owned. The
    // left-hand text is translated here, so the model holds finished text and not a key.
    return {.IconAtlasName = iconAtlasName,
            .IconAssetName = iconAssetName,
            .LeftText = LocalizationHelper::GetLocalizedString(buttonLocalizationKey),
            .RightText = std::to_string(CONSUMABLE_ITEM_USAGE_AMOUNT)};
}

// Builds the tooltip that lists what a consumable item contains. It first gathers the items of all
// its reward groups and then writes one line for each. Only an unknown consumable fails as a
// whole; an unknown group or item is logged and skipped, so the other lines still appear.
std::optional<UITooltipInfoModel> SpecialEventUIModelConverter::CreateConsumableItemRewardTooltipInfoModel(
    const std::string& consumableItemId, const std::string& headerLocalizationKey) const {
    const Shared<ConsumableItemData> consumable =
        gameDataManager ? gameDataManager->TryGetConsumableItemData(consumableItemId) : nullptr;
    if (!consumable) {
        LOG.Error("CreateConsumableItemRewardTooltipInfoModel: Can't find consumable item data for id <{0}>.",
                  consumableItemId);
        return std::nullopt;
    }
    std::vector<Shared<RewardItemData>> items;
    for (const Shared<ConsumableItemRewardData>& reward : consumable->Rewards) {
        if (!reward)
            continue;
        // No null check is needed on the manager here, since the consumable could not have been
        // found without it.
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardDataByRewardID(reward->RewardId);
        if (!group) {
            LOG.Error("CreateConsumableItemRewardTooltipInfoModel: Can't find reward game data for id <{0}>.",
                      reward->RewardId);
            continue;
        }
        std::ranges::copy(group->Items, std::back_inserter(items));
    }
    std::vector<std::optional<std::string>> lines;
    for (const Shared<RewardItemData>& item : items) {
        if (!item)
            continue;
        // Lines name the item the player ends up with, so an action reward is listed under its
        // replacement item and with the multiplied amount.
        const auto [itemId, amount] = ShownItemOf(*item);
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("CreateConsumableItemRewardTooltipInfoModel: can't item asset data with {0}", itemId);
            continue;
        }
        lines.push_back(std::string(TOOLTIP_ITEM_PREFIX) +
                        LocalizationHelper::GetLocalizedString(
                            TOOLTIP_ITEM_KEY, {LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey),
                                               ToText(amount, "N0")}));
    }
    return UITooltipInfoModel{.LocalizedHeader = LocalizationHelper::GetLocalizedString(headerLocalizationKey),
                              .LocalizedStringList = std::move(lines)};
}

// Builds the panel of an event that is just a consumable item to claim. It needs the item's asset
// record but no tasks event, campaign or subscription.
std::optional<UIConsumableItemRewardEventPanelModel>
SpecialEventUIModelConverter::CreateUIConsumableItemRewardEventPanelModel(
    const SpecialEventData& specialEventData) const {
    const std::string& itemId = specialEventData.RewardClaimConsumableItemId;
    const Shared<AssetDataModel> asset =
        itemId.empty() || !gameDataManager ? nullptr : gameDataManager->TryGetItemAssetData(itemId);
    if (!asset) {
        LOG.Error("CreateUIConsumableItemRewardEventPanelModel : Unable to item asset data data of id [{0}]", itemId);
        return std::nullopt;
    }
    UIConsumableItemRewardEventPanelModel model;
    // The background flag is copied by hand because this builder does not go through FillHeader;
    // title and art fields are not set.
    model.IsShowBackground = specialEventData.IsShowBackground;
    model.DescriptionLocalizationKey = specialEventData.ContentLocalizationDescription;
    model.TimeRemainString = GetDayRemainingString(specialEventData.EndDate);
    model.EnabledClaimButtonTextModel = CreateClaimConsumableItemRewardButton(
        asset->SpriteHolderName, asset->SpriteIconName, specialEventData.RewardClaimConsumableButtonLocalizationKey);
    // Same caption and icon in both states, as in the seasonal panel.
    model.DisabledClaimButtonTextModel = model.EnabledClaimButtonTextModel;
    model.IsEnableClaimButton = inventoryManager && inventoryManager->GetOwnedAmount(itemId) > 0;
    model.TooltipInfoModel =
        CreateConsumableItemRewardTooltipInfoModel(itemId, specialEventData.ContentTooltipLocalizationHeader)
            .value_or(UITooltipInfoModel{});
    return model;
}

std::optional<UIConsumableItemRewardEventRefreshPanelModel>
SpecialEventUIModelConverter::CreateUIConsumableItemRewardEventRefreshPanelModel(
    const SpecialEventData& specialEventData) const {
    const std::string& itemId = specialEventData.RewardClaimConsumableItemId;
    // The asset record is tested but not used, so that a refresh fails in the same cases as the
    // full build.
    if (itemId.empty() || !gameDataManager || !gameDataManager->TryGetItemAssetData(itemId)) {
        LOG.Error("CreateUIConsumableItemRewardEventRefreshPanelModel : Unable to item asset data data of id [{0}]",
                  itemId);
        return std::nullopt;
    }
    // The countdown is worked out again together with the button state, so both are current after
    // a refresh.
    return UIConsumableItemRewardEventRefreshPanelModel{
        .TimeRemainString = GetDayRemainingString(specialEventData.EndDate),
        .IsEnableClaimButton = inventoryManager && inventoryManager->GetOwnedAmount(itemId) > 0};
}

// ---- Expedition leader

std::optional<std::vector<UIExpeditionLeaderRewardButtonModel>>
SpecialEventUIModelConverter::CreateUIExpeditionLeaderRewardButtonModels(const std::string& taskEventId,
                                                                         const TasksEventModel& tasksEventModel) const {
    // Makes one reward button per task that has progress and a reward that can be shown. A task
    // that fails one of the checks is skipped and the others go on; only an event without any
    // tasks gives nullopt.
    const GameDataManager::TaskEntries tasks =
        gameDataManager ? gameDataManager->FindAllTasksObjectiveData(taskEventId) : GameDataManager::TaskEntries{};
    if (tasks.empty()) {
        LOG.Error("CreateUIExpeditionLeaderRewardButtonModels : Unable to get tasks objective data of id <{0}>",
                  taskEventId);
        return std::nullopt;
    }
    std::vector<UIExpeditionLeaderRewardButtonModel> buttons;
    for (const auto& [taskId, task] : tasks) {
        // A missing progression is logged inside the helper, so nothing more is reported here.
        if (!task || !GetTaskObjectiveStatus(taskId, &tasksEventModel))
            continue;
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardDataByRewardID(task->RewardId);
        if (!group) {
            LOG.Error("CreateUIExpeditionLeaderRewardButtonModels : Unable to get reward group data of id <{0}>",
                      task->RewardId);
            continue;
        }
        // The order matters: the list is tested for being empty before front() is called, and the
        // handle before its ItemID is read.
        if (group->Items.empty() || !group->Items.front() || group->Items.front()->ItemID.empty()) {
            LOG.Error("CreateUIExpeditionLeaderRewardButtonModels : Unable to get reward item id from reward group id "
                      "<{0}>",
                      task->RewardId);
            continue;
        }
        // A button has room for one icon, so the group's first item stands for the whole reward.
        const auto [itemId, amount] = ShownItemOf(*group->Items.front());
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("CreateUIExpeditionLeaderRewardButtonModels : Unable to get item asset data of id <{0}>", itemId);
            continue;
        }
        // Can't fall back to the default status, since the progression was found at the top of the
        // loop.
        const TasksClaimStatus status = GetTasksClaimStatus(taskId, &tasksEventModel);
        buttons.push_back({.ObjectiveId = task->Id,
                           .RewardIconAtlasName = asset->SpriteHolderName,
                           .RewardIconSpriteName = asset->SpriteIconName,
                           .RewardNameKey = task->LocalizationDescKey,
                           .RewardAmount = amount,
                           .IsClaimed = status.IsClaimed,
                           .IsClaimable = status.IsReadyToClaim});
    }
    return buttons;
}

// Builds the expedition leader panel from the tasks event named by the first EventIds entry.
// Without that id or its status there is no panel; without buttons the panel is still built, with
// an empty list.
std::optional<UIExpeditionLeaderEventPanelModel>
SpecialEventUIModelConverter::CreateUIExpeditionLeaderEventPanelModel(const SpecialEventData& specialEventData) const {
    const std::string& eventId = FirstOf(specialEventData.EventIds);
    if (eventId.empty()) {
        LOG.Error("CreateUIExpeditionLeaderEventPanelModel : First event id of special event id <{0}> is null or empty",
                  specialEventData.Id);
        return std::nullopt;
    }
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
    if (!status) {
        LOG.Error("CreateUIExpeditionLeaderEventPanelModel : Unable to get tasks event model of id <{0}>", eventId);
        return std::nullopt;
    }
    // Title, description, countdown, buttons and background flag go in through the constructor by
    // position; the first three are all texts, so a swap would not be caught by the compiler.
    UIExpeditionLeaderEventPanelModel model(specialEventData.ContentLocalizationName,
                                            specialEventData.ContentLocalizationDescription,
                                            GetDayRemainingString(specialEventData.EndDate),
                                            CreateUIExpeditionLeaderRewardButtonModels(eventId, *status)
                                                .value_or(std::vector<UIExpeditionLeaderRewardButtonModel>{}),
                                            specialEventData.IsShowBackground);
    // The art fields are not among the constructor's arguments and are copied one by one.
    model.ContentBackgroundAtlasName = specialEventData.ContentBackgroundAtlasName;
    model.ContentBackgroundIconName = specialEventData.ContentBackgroundIconName;
    model.ContentDecorCharacterAtlasName = specialEventData.ContentDecorCharacterAtlasName;
    model.ContentDecorCharacterIconName = specialEventData.ContentDecorCharacterIconName;
    return model;
}

std::optional<std::vector<UIExpeditionLeaderRewardButtonRefreshModel>>
SpecialEventUIModelConverter::CreateUIExpeditionLeaderRewardRefreshModel(const std::string& taskEventId,
                                                                         const TasksEventModel& tasksEventModel) const {
    const GameDataManager::TaskEntries tasks =
        gameDataManager ? gameDataManager->FindAllTasksObjectiveData(taskEventId) : GameDataManager::TaskEntries{};
    if (tasks.empty()) {
        LOG.Error("CreateUIExpeditionLeaderRewardRefreshModel : Unable to get tasks objective data of id <{0}>",
                  taskEventId);
        return std::nullopt;
    }
    std::vector<UIExpeditionLeaderRewardButtonRefreshModel> buttons;
    // Reads claim state alone, without looking at rewards or assets. Tasks without progress are
    // left out, as in the button builder.
    for (const auto& [taskId, task] : tasks) {
        if (!task || !GetTaskObjectiveStatus(taskId, &tasksEventModel))
            continue;
        const TasksClaimStatus status = GetTasksClaimStatus(taskId, &tasksEventModel);
        buttons.push_back({.IsClaimed = status.IsClaimed, .IsClaimable = status.IsReadyToClaim});
    }
    return buttons;
}

// The tasks event comes from the eventId passed in, not from the first EventIds entry, while the
// countdown comes from the event data. That is why both are needed here.
std::optional<UIExpeditionLeaderEventRefreshPanelModel>
SpecialEventUIModelConverter::CreateUIExpeditionLeaderRefreshPanelModel(const SpecialEventData& specialEventData,
                                                                        const std::string& eventId) const {
    const Shared<TasksEventModel> status = tasksManager ? tasksManager->TryGetTasksEventStatus(eventId) : nullptr;
    if (!status) {
        LOG.Error("CreateUIExpeditionLeaderRefreshPanelModel : Unable to get tasks event model of id <{0}>", eventId);
        return std::nullopt;
    }
    return UIExpeditionLeaderEventRefreshPanelModel{
        .TimeRemain = GetDayRemainingString(specialEventData.EndDate),
        .RewardButtonRefreshModels = CreateUIExpeditionLeaderRewardRefreshModel(eventId, *status)
                                         .value_or(std::vector<UIExpeditionLeaderRewardButtonRefreshModel>{})};
}

} // namespace pellinor
