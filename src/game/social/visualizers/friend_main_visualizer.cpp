/*
 * Turns friend, profile and request data into UI models and feeds them to the friend screen's
 * canvases. The converter does the translation and holds no UI; the main visualizer loads the
 * pages, relays their events outward and hands finished models to the panels; the requests
 * visualizer borrows the same main panel for its own tab. Init comes before Load, and the panels
 * exist only after the page callbacks have run, so the populate calls check for them and otherwise
 * do nothing. Dispose ends the use of pages, panels and converter.
 */
#include "game/social/visualizers/friend_main_visualizer.h"

#include "engine/render/lighting.h"
#include "game/backend/models/player_model.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/ui/badges/feature_dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}", "FriendMainVisualizer| ");
constexpr Logger CONVERTER_LOG("{0}", "FriendUIModelConverter| ");

constexpr std::string_view FRIEND_AMOUNT_KEY = LocalizationKeys::Friend::FRIENDS_DISPLAY_FORMAT;
constexpr std::string_view PENDING_AMOUNT_KEY = LocalizationKeys::Friend::PendingInvite::PENDING_DISPLAY_FORMAT;
constexpr std::string_view LAST_LOGIN_TODAY_KEY = LocalizationKeys::Friend::Info::LAST_LOGIN_TODAY;
constexpr std::string_view LAST_LOGIN_DAYS_KEY = LocalizationKeys::Friend::Info::LAST_LOGIN_DAY_COUNT;

// Searches before adding, so that enumerators which share one atlas name yield it once, and the
// order of the list is kept.
std::vector<std::string> GenericCharacterAtlasNames() {
    std::vector<std::string> names;
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas,
                                          UISpriteAtlasEnum::CharacterRarityStarAtlas})
        if (std::ranges::find(names, atlas->AtlasName) == names.end())
            names.emplace_back(atlas->AtlasName);
    return names;
}

// Falls back to 100 when there is no manager or no game config, so the counter text can still be
// built.
int MaxFriend(const GameDataManager* gameData) {
    const Shared<GameConfig> config = gameData ? gameData->GetGameConfig() : nullptr;
    return config ? config->MaxFriend : 100;
}

// Same fallback as MaxFriend, but read from its own config field: the two limits may differ.
int MaxFriendRequests(const GameDataManager* gameData) {
    const Shared<GameConfig> config = gameData ? gameData->GetGameConfig() : nullptr;
    return config ? config->MaxFriendRequests : 100;
}

// Gives an empty string both when the reply has no title block and when it lacks this type.
// GetUIFriendListNodeModel rejects such replies beforehand, because it logs which of the two
// titles is missing.
std::string TitleIdOf(const GetPlayerProfilesResponseModel& reply, TitleType type) {
    if (!reply.Title)
        return {};
    const std::string* id = reply.Title->TitleByType.TryGet(type);
    return id ? *id : std::string();
}

} // namespace

// ---- Converter

FriendUIModelConverter::FriendUIModelConverter(GameDataManager* gameDataManager, CharacterManager* characterManager)
    : gameDataManager(gameDataManager), characterManager(characterManager) {}

// Only drops the borrowed pointers. The converter can still be called afterwards: limits fall back
// to 100, and BuildNode finds no avatar and returns no node.
void FriendUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    characterManager = nullptr;
}

// Tabs are shown by SortOrder, not by the order of declaration. The sort is stable, so with orders
// 2, 1, 1 the two tabs with 1 come first and stay in their declared order.
UIFriendTabPanelModel FriendUIModelConverter::GetUIFriendTabPanelModel(FriendTabTypeEnum selectedTab) const {
    std::vector<FriendTabTypeEnum> tabs = FriendTabTypeEnum::Members();
    std::ranges::stable_sort(tabs, {}, [](FriendTabTypeEnum tab) { return tab->SortOrder; });
    UIFriendTabPanelModel model;
    for (const FriendTabTypeEnum tab : tabs)
        model.FriendTabButtonModels.push_back({
            .HeaderTabId = std::string(tab.Value()),
            .TabNameString = LocalizationHelper::GetLocalizedString(tab->LocalizationNameKey),
            .TabNameKey = std::string(tab->LocalizationNameKey),
            .TabIconAtlasName = std::string(UISpriteAtlasEnum::FriendAtlas->AtlasName),
            .TabIconSpriteName = std::string(tab->TabIconName),
            .IsSelected = tab == selectedTab,
            .IsShowNotification = HasNotification(tab),
        });
    return model;
}

// Only these three tabs have a status to ask for; any other tab, Requests among them, has no dot.
bool FriendUIModelConverter::HasNotification(FriendTabTypeEnum friendTab) {
    if (friendTab == FriendTabTypeEnum::FriendList)
        return FriendDotNotificationHelper::GetFriendNewAcceptedStatus().HasNotification();
    if (friendTab == FriendTabTypeEnum::PendingInvites)
        return FriendDotNotificationHelper::GetFriendPendingRequestStatus().HasNotification();
    if (friendTab == FriendTabTypeEnum::PactMember)
        return FriendDotNotificationHelper::GetFriendUnclaimedPactMemberStatus().HasNotification();
    return false;
}

UIFriendMainPanelModel FriendUIModelConverter::GetUIFriendMainPanelModel(
    FriendTabTypeEnum selectedTab, const std::vector<Shared<FriendModel>>* friendModels, DateTime currentServerTime,
    int currentFriendCount, int currentPendingRequestCount, int dropdownIndex,
    const std::string& subHeaderLocalizationKey, bool isRefreshButtonEnabled, bool isSortingEnabled,
    bool isSortByAscending, bool isEnableOnScrollEvent) const {
    // Both drop-down lists are filled in one pass over the sorted members, so position i names the
    // same sorting in keys and texts. The dropdownIndex passed in counts positions in this sorted
    // order, so a change of SortOrder changes what an index means.
    std::vector<FriendSortingTypeEnum> sortings = FriendSortingTypeEnum::Members();
    std::ranges::stable_sort(sortings, {}, [](FriendSortingTypeEnum sorting) { return sorting->SortOrder; });
    UIFriendMainPanelModel model;
    for (const FriendSortingTypeEnum sorting : sortings) {
        model.DropDownValueKeys.emplace_back(sorting->LocalizationNameKey);
        model.LocalizedDropDownValues.push_back(LocalizationHelper::GetLocalizedString(sorting->LocalizationNameKey));
    }
    // The text takes the current count first and the limit second: 12 friends with a limit of 50
    // pass "12" and "50" to the format.
    model.FriendAmountString = LocalizationHelper::GetLocalizedString(
        FRIEND_AMOUNT_KEY, {std::to_string(currentFriendCount), std::to_string(MaxFriend(gameDataManager))});
    model.PendingRequestAmountString = LocalizationHelper::GetLocalizedString(
        PENDING_AMOUNT_KEY,
        {std::to_string(currentPendingRequestCount), std::to_string(MaxFriendRequests(gameDataManager))});
    model.SelectedTab = selectedTab;
    // A null friend list leaves this without a value, which differs from an empty list: the latter
    // gives a list with no rows.
    model.FriendListNodeModels = GetUIFriendListNodeModels(selectedTab, friendModels, currentServerTime);
    model.DefaultDropDownItemIndex = dropdownIndex;
    model.SubHeaderString = GetSubHeaderLocalizedString(subHeaderLocalizationKey);
    // Worked out even when there are rows. A tab for which GetEmptyResultString has no text gets
    // an empty string and an error in the log.
    model.EmptyResultString = GetEmptyResultString(selectedTab);
    model.IsRefreshButtonEnabled = isRefreshButtonEnabled;
    model.IsSortingEnabled = isSortingEnabled;
    model.IsSortByAscending = isSortByAscending;
    model.IsEnableOnScrollEvent = isEnableOnScrollEvent;
    return model;
}

// No value means there is no pact member to show: no rental, an empty character id, or no
// character manager. None of these is logged, since a friend without a pact member is an ordinary
// case for BuildNode.
std::optional<UISquadCharacterSlotModel>
FriendUIModelConverter::GetPactMemberInfo(const RentalCharacterModel* rental) const {
    if (!rental || rental->Id.empty() || !characterManager)
        return std::nullopt;
    // The level is not stored in the rental; it is derived from its XP and limit break. If no
    // level info is found, the slot shows level 1.
    const std::optional<LevelInfo> level =
        characterManager->GetPlayerCharacterLevelInfo(rental->XP, rental->LimitBreak);
    return SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
        rental->Id, rental->Quality, level ? level->Level : 1, false, std::nullopt, false);
}

// The shared end of the list, reply and single-player paths: they bring their data into the
// BaseFriendModel shape, and source only selects the wording of the errors. A player without a
// localized title or avatar data gets no row at all, while a missing pact member merely leaves
// that part of the row empty.
std::optional<UIFriendListNodeModel> FriendUIModelConverter::BuildNode(Source source, FriendTabTypeEnum tab,
                                                                       const BaseFriendModel& player, bool isRequested,
                                                                       DateTime now) const {
    static constexpr std::string_view TITLE_MESSAGES[] = {
        "GetUIFriendListNodeModels: Skip creating UIFriendListModel due to can't get title string for playerCode ",
        "GetUIFriendListNodeModels: Can't get UIFriendListModel due to can't get title string for playerCode ",
        "GetUIFriendListNodeModel: Skip creating UIFriendListModel due to can't get title string for playerCode "};
    static constexpr std::string_view AVATAR_MESSAGES[] = {
        "GetUIFriendListNodeModels: Skip creating UIFriendListModel due to can't get avatar data for playerCode ",
        "GetUIFriendListNodeModels: Can't get UIFriendListModell due to can't get avatar data for playerCode ",
        "GetUIFriendListNodeModel: Can't get UIFriendListModell due to can't get avatar data for playerCode "};
    // The enumerator's value indexes both message tables, so a new or reordered Source member
    // needs the same change in TITLE_MESSAGES and AVATAR_MESSAGES.
    const int sourceIndex = int(source);
    const auto title =
        PlayerProfileLocalizationHelper::TryGetLocalizedTitle(player.PrefixTitleId, player.SuffixTitleId);
    if (!title) {
        CONVERTER_LOG.Error("{0}{1}.", TITLE_MESSAGES[sourceIndex], player.Code);
        return std::nullopt;
    }
    // A null manager ends up in the same branch as an unknown avatar. Past that branch the manager
    // is known to exist, which is why the level lookup below uses it without a check.
    const Shared<ProfileData> avatar = gameDataManager ? gameDataManager->TryGetAvatarData(player.AvatarId) : nullptr;
    if (!avatar) {
        CONVERTER_LOG.Error("{0}{1} with avatar Id {2}.", AVATAR_MESSAGES[sourceIndex], player.Code, player.AvatarId);
        return std::nullopt;
    }
    UIFriendListNodeModel model;
    model.Name = player.Name;
    model.ProfileIconAtlasName = avatar->IconAtlas;
    model.ProfileIconSpriteName = avatar->IconName;
    model.Title = *title;
    model.Code = player.Code;
    model.LevelString = std::to_string(gameDataManager->GetPlayerLevel(int(player.XP)).Level);
    model.LastLoginString = GetLastLoginString(player.LastLogin, now);
    model.PactMemberInfoModel = GetPactMemberInfo(player.RentalCharacter.Get());
    model.FriendTabType = tab;
    model.IsRequested = isRequested;
    return model;
}

// Null input is an error and gives no value; an empty vector is valid and gives an empty list.
std::optional<std::vector<UIFriendListNodeModel>>
FriendUIModelConverter::GetUIFriendListNodeModels(FriendTabTypeEnum selectedTab,
                                                  const std::vector<Shared<FriendModel>>* friendModels,
                                                  DateTime currentServerTime) const {
    if (!friendModels) {
        CONVERTER_LOG.Error("GetUIFriendListNodeModels: Can't get UIFriendMainPanelModel cause friendModels is null");
        return std::nullopt;
    }
    std::vector<UIFriendListNodeModel> nodes;
    // Null entries and players BuildNode rejects are left out, so the result can be shorter than
    // the input: of five friends with one lacking an avatar, four rows remain. Row positions
    // therefore need not match positions in friendModels; the player code in the node identifies
    // the row.
    for (const Shared<FriendModel>& friendModel : *friendModels)
        if (friendModel)
            if (auto node = BuildNode(Source::List, selectedTab, *friendModel,
                                      friendModel->Status == FriendStatusEnum::Requested, currentServerTime))
                nodes.push_back(std::move(*node));
    return nodes;
}

// Variant for the requests tab, where the requested flag travels beside the player in the list
// instead of being read from a friend status. Null and rejected players are left out as in the
// other overload.
std::optional<std::vector<UIFriendListNodeModel>>
FriendUIModelConverter::GetUIFriendListNodeModels(FriendTabTypeEnum selectedTab,
                                                  const FriendRequestStatusList* friendRequestStatuses,
                                                  DateTime currentServerTime) const {
    if (!friendRequestStatuses) {
        CONVERTER_LOG.Error(
            "GetUIFriendListNodeModels: Can't get UIFriendMainPanelModel cause friendModelStatuses is null");
        return std::nullopt;
    }
    std::vector<UIFriendListNodeModel> nodes;
    // The structured binding refers to the list's own elements, so no player entry is copied.
    for (const auto& [player, isRequested] : *friendRequestStatuses)
        if (player)
            if (auto node = BuildNode(Source::List, selectedTab, *player, isRequested, currentServerTime))
                nodes.push_back(std::move(*node));
    return nodes;
}

// Builds one row from a fetched profile. Both title types must be present in the reply, and each
// is checked apart so that the log tells which one was missing.
std::optional<UIFriendListNodeModel>
FriendUIModelConverter::GetUIFriendListNodeModel(FriendTabTypeEnum selectedTab,
                                                 const GetPlayerProfilesResponseModel& responseModel,
                                                 FriendStatusEnum friendStatus, DateTime currentServerTime) const {
    if (!responseModel.Title || !responseModel.Title->TitleByType.contains(TitleType::Prefix)) {
        CONVERTER_LOG.Error("GetUIFriendListNodeModel: Can't get UIFriendListNodeModel due to missing prefix title id");
        return std::nullopt;
    }
    if (!responseModel.Title->TitleByType.contains(TitleType::Suffix)) {
        CONVERTER_LOG.Error("GetUIFriendListNodeModel: Can't get UIFriendListNodeModel due to missing suffix title id");
        return std::nullopt;
    }
    // The reply is copied into the shape BuildNode takes. A reply without an avatar goes on with
    // an empty id, leaving it to the avatar lookup to accept or reject it. The friend status comes
    // from the caller, not from the reply.
    BaseFriendModel player;
    player.Code = responseModel.Code;
    player.Name = responseModel.Name;
    player.LastLogin = responseModel.LastLogin;
    player.AvatarId = responseModel.Avatar ? responseModel.Avatar->Id : std::string();
    player.XP = responseModel.XP;
    player.PrefixTitleId = TitleIdOf(responseModel, TitleType::Prefix);
    player.SuffixTitleId = TitleIdOf(responseModel, TitleType::Suffix);
    player.RentalCharacter = responseModel.RentalCharacter;
    return BuildNode(Source::Reply, selectedTab, player, friendStatus == FriendStatusEnum::Requested,
                     currentServerTime);
}

// The player already has the common shape here, so only the Single source is added, which sets the
// wording of the errors.
std::optional<UIFriendListNodeModel>
FriendUIModelConverter::GetUIFriendListNodeModel(FriendTabTypeEnum selectedTab, const BaseFriendModel& friendModel,
                                                 bool isRequested, DateTime currentServerTime) const {
    return BuildNode(Source::Single, selectedTab, friendModel, isRequested, currentServerTime);
}

UIFriendPactMemberPanelModel FriendUIModelConverter::GetUIFriendPactMemberPanelModel(
    const std::string& selectedCharacterId, bool isSortByAscending, int dropdownIndex,
    std::vector<std::string> dropdownOptions, UISquadCharacterCardModel cardModel,
    std::vector<UISquadCharacterSlotModel> slotModels, UIGenericSecondaryButtonModel rewardButtonModel) const {
    UIFriendPactMemberPanelModel model;
    model.SelectedCharacterId = selectedCharacterId;
    model.IsSortByAscending = isSortByAscending;
    model.DefaultDropdownItemIndex = dropdownIndex;
    // The texts must be made before dropdownOptions is moved from below; after the move the keys
    // could no longer be relied on. As in the main panel, texts and keys share their positions.
    for (const std::string& key : dropdownOptions)
        model.LocalizedDropdownValues.push_back(LocalizationHelper::GetLocalizedString(key));
    model.DropdownValueKeys = std::move(dropdownOptions);
    model.CharacterCardModel = std::move(cardModel);
    model.SquadCharacterSlotModels = std::move(slotModels);
    model.PactRewardButtonModel = std::move(rewardButtonModel);
    model.DescriptionString =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Friend::PactMember::PACT_MEMBER_DESCRIPTION);
    return model;
}

// Text for a list with no rows. A tab without such a text, for example PactMember, is logged and
// gives an empty string.
std::string FriendUIModelConverter::GetEmptyResultString(FriendTabTypeEnum selectedTab) {
    if (selectedTab == FriendTabTypeEnum::FriendList)
        return LocalizationHelper::GetLocalizedString(LocalizationKeys::Friend::FriendList::NO_FRIEND_DATA);
    if (selectedTab == FriendTabTypeEnum::Requests)
        return LocalizationHelper::GetLocalizedString(LocalizationKeys::Friend::RequestTab::NO_RESULT_FOUND);
    if (selectedTab == FriendTabTypeEnum::PendingInvites)
        return LocalizationHelper::GetLocalizedString(LocalizationKeys::Friend::PendingInvite::NO_REQUEST);
    CONVERTER_LOG.Error("{0}: Doesn't support with FriendTabTypeEnum {1}", "GetEmptyResultString", selectedTab.Value());
    return {};
}

// An empty key means the tab has no sub-header, so it skips the localization lookup and gives
// empty text.
std::string FriendUIModelConverter::GetSubHeaderLocalizedString(const std::string& subHeaderLocalizationKey) {
    return subHeaderLocalizationKey.empty() ? std::string()
                                            : LocalizationHelper::GetLocalizedString(subHeaderLocalizationKey);
}

// No known login gives an empty string, not "today".
std::string FriendUIModelConverter::GetLastLoginString(const std::optional<DateTime>& lastLogin,
                                                       DateTime currentServerTime) {
    if (!lastLogin)
        return {};
    const int days = (currentServerTime - *lastLogin).Days();
    // Zero covers a login less than a day ago, and a negative number covers a login time ahead of
    // the server time passed in; both read as today. A difference of 3 days uses the day-count
    // text with "3".
    if (days <= 0)
        return LocalizationHelper::GetLocalizedString(LAST_LOGIN_TODAY_KEY);
    return LocalizationHelper::GetLocalizedString(LAST_LOGIN_DAYS_KEY, {std::to_string(days)});
}

// The stricter way to a slot model: before handing over to GetPactMemberInfo it makes sure that
// the character has both game data and asset data, and logs what is missing. A null rental counts
// as an error here, while an empty id simply means no character and is not logged.
std::optional<UISquadCharacterSlotModel>
FriendUIModelConverter::GetUISquadCharacterSlot(const RentalCharacterModel* rental) const {
    if (!rental) {
        CONVERTER_LOG.Error("GetUISquadCharacterSlot: Fail to create ui model due to missing rentalCharacterModel");
        return std::nullopt;
    }
    if (rental->Id.empty())
        return std::nullopt;
    if (!gameDataManager || !gameDataManager->TryGetCharacterData(rental->Id)) {
        CONVERTER_LOG.Error("GetUISquadCharacterSlot: Fail to find data of character {0}.", rental->Id);
        return std::nullopt;
    }
    if (!gameDataManager->TryGetCharacterAssetData(rental->Id)) {
        CONVERTER_LOG.Error("GetUISquadCharacterSlot: Fail to find asset data of character {0}.", rental->Id);
        return std::nullopt;
    }
    return GetPactMemberInfo(rental);
}

// ---- Visualizer

FriendMainVisualizer::FriendMainVisualizer() = default;
FriendMainVisualizer::~FriendMainVisualizer() = default;

// Has to run before Load and the populate calls: the load routine needs the page loader, and
// without the converter the populate methods return at once.
void FriendMainVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    uiModelConverter.emplace(gameDataManager.Get(), characterManager.Get());
}

// Starts loading only from the None state and only if no load was started before; otherwise it
// logs and leaves the running or finished load alone.
void FriendMainVisualizer::Load() {
    if (currentLoadProcessState != LoadProcessState::None) {
        // Indexed by the state's numeric value, so the names must stay in the order of
        // LoadProcessState.
        constexpr std::string_view STATE_NAMES[] = {"None", "Loading", "Loaded"};
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load",
                  STATE_NAMES[int(currentLoadProcessState)]);
        return;
    }
    if (isLoadStarted) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "Load", "loadFriendCanvasCoroutine");
        return;
    }
    isLoadStarted = true;
    // Set before the routine starts, so that a Loaded written by the routine cannot be overwritten
    // with Loading afterwards.
    currentLoadProcessState = LoadProcessState::Loading;
    loadFriendCanvasCoroutine.Restart(LoadFriendCanvasProcess());
}

Routine FriendMainVisualizer::LoadFriendCanvasProcess() {
    if (!uiPageLoader)
        co_return;
    // Both pages are requested in one call, and the routine is suspended until it completes. Each
    // page arrives in its own callback, which casts and initialises it.
    co_await pages.Load(*uiPageLoader,
                        {{UIPageEnum::FriendCanvas, Bind(this, &FriendMainVisualizer::OnFriendCanvasLoaded)},
                         {UIPageEnum::FriendBGCanvas, Bind(this, &FriendMainVisualizer::OnFriendBGCanvasLoaded)}});
    // Marks the end of the load itself. Whether a canvas or panel was usable is not recorded here;
    // the members being null tells that.
    currentLoadProcessState = LoadProcessState::Loaded;
}

void FriendMainVisualizer::OnFriendCanvasLoaded(Ref<BaseUIPage> page) {
    // The loader hands out the base page type; dynamic_cast gives null both for a null page and
    // for a page of another class, so one check covers the two.
    friendCanvas = dynamic_cast<UIFriendCanvas*>(page.Get());
    if (!friendCanvas) {
        LOG.Error("LoadCanvasProcess: Canvas can not be null.");
        return;
    }
    friendMainPanel = friendCanvas->FriendMainPanel();
    friendTabPanel = friendCanvas->FriendTabPanel();
    // Both panels are checked before either is initialised, because Subscribe uses both without
    // further checks.
    if (!friendMainPanel) {
        LOG.Error("LoadCanvasProcess: friend main panel can not be null.");
        return;
    }
    if (!friendTabPanel) {
        LOG.Error("LoadCanvasProcess: friend tab panel can not be null.");
        return;
    }
    friendMainPanel->Init();
    friendTabPanel->Init();
    // Comes after both Init calls, so events reach the outside only from initialised panels.
    Subscribe();
}

// The background is independent of the main canvas: if it fails, the panels still work, and
// FriendLight gives null.
void FriendMainVisualizer::OnFriendBGCanvasLoaded(Ref<BaseUIPage> page) {
    friendBGCanvas = dynamic_cast<UIFriendBGCanvas*>(page.Get());
    if (!friendBGCanvas) {
        LOG.Error("LoadCanvasProcess: Friend BG canvas can not be null.");
        return;
    }
    friendBGCanvas->Init();
}

// Passes the panels' events on through this object's own events of the same names, so listeners
// need not know the panels or wait for the pages. Requires both panels. Every relay added here
// needs its Remove in Unsubscribe, where this object is the key.
void FriendMainVisualizer::Subscribe() {
    friendTabPanel->EventFriendTabButtonClicked.Relay(this, EventFriendTabButtonClicked);
    friendTabPanel->EventMyProfileButtonClicked.Relay(this, EventMyProfileButtonClicked);
    friendMainPanel->EventRefreshButtonClicked.Relay(this, EventRefreshButtonClicked);
    friendMainPanel->EventSearchBarEditEnded.Relay(this, EventSearchBarEditEnded);
    friendMainPanel->EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    friendMainPanel->EventSortingDropdownValueChanged.Relay(this, EventSortingDropdownValueChanged);
    // The list is optional: without it the panel's other events are still relayed.
    if (const Ref<UIFriendListScrollRect>& list = friendMainPanel->ScrollRect()) {
        list->EventAcceptFriendRequestButtonClicked.Relay(this, EventAcceptFriendRequestButtonClicked);
        list->EventCancelFriendRequestButtonClicked.Relay(this, EventCancelFriendRequestButtonClicked);
        list->EventDeleteFriendButtonClicked.Relay(this, EventDeleteFriendButtonClicked);
        list->EventDenyFriendRequestButtonClicked.Relay(this, EventDenyFriendRequestButtonClicked);
        list->EventSendFriendRequestButtonClicked.Relay(this, EventSendFriendRequestButtonClicked);
        list->EventShowProfileButtonClicked.Relay(this, EventShowProfileButtonClicked);
        list->EventScrollEnded.Relay(this, EventScrollEnded);
    }
}

// Can run at any stage, even when no page was ever loaded, so it tests each panel on its own
// instead of assuming Subscribe has run.
void FriendMainVisualizer::Unsubscribe() {
    if (friendTabPanel) {
        friendTabPanel->EventFriendTabButtonClicked.Remove(this);
        friendTabPanel->EventMyProfileButtonClicked.Remove(this);
    }
    if (!friendMainPanel)
        return;
    // Going through the common EventBase lets one loop take this object off several events, since
    // removal needs only the owner and no arguments.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &friendMainPanel->EventRefreshButtonClicked, &friendMainPanel->EventSearchBarEditEnded,
             &friendMainPanel->EventSortButtonClicked, &friendMainPanel->EventSortingDropdownValueChanged})
        event->Remove(this);
    if (const Ref<UIFriendListScrollRect>& list = friendMainPanel->ScrollRect())
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &list->EventAcceptFriendRequestButtonClicked, &list->EventCancelFriendRequestButtonClicked,
                 &list->EventDeleteFriendButtonClicked, &list->EventDenyFriendRequestButtonClicked,
                 &list->EventSendFriendRequestButtonClicked, &list->EventShowProfileButtonClicked,
                 &list->EventScrollEnded})
            event->Remove(this);
}

// The order matters: relays are removed and panels disposed while the references still point to
// them, and the references are cleared only after Unload, which uses the panels once more to
// depopulate them.
void FriendMainVisualizer::Dispose() {
    if (uiModelConverter)
        uiModelConverter->Dispose();
    Unsubscribe();
    if (friendBGCanvas)
        friendBGCanvas->Dispose();
    if (friendMainPanel)
        friendMainPanel->Dispose();
    if (friendTabPanel)
        friendTabPanel->Dispose();
    // Must come before the panel references are cleared, because its Depopulate call would
    // otherwise skip both panels.
    Unload();
    friendCanvas = nullptr;
    friendBGCanvas = nullptr;
    friendMainPanel = nullptr;
    friendTabPanel = nullptr;
    loadFriendCanvasCoroutine.Stop();
    gameDataManager = nullptr;
    characterManager = nullptr;
}

// In the None state there is nothing to give back, so a repeated call does nothing. A load still
// under way is handled like a finished one.
void FriendMainVisualizer::Unload() {
    if (currentLoadProcessState == LoadProcessState::None)
        return;
    // The panels let go of their content before the pages that hold them are unloaded.
    Depopulate();
    if (uiPageLoader)
        pages.Unload();
    pages = {};
    currentLoadProcessState = LoadProcessState::None;
}

void FriendMainVisualizer::Depopulate() {
    if (friendMainPanel)
        friendMainPanel->Depopulate();
    if (friendTabPanel)
        friendTabPanel->Depopulate();
}

// Lists the atlases the friends' pact members need, then the general ones, each name once. If
// friends rent A, B and A again, and A and B share atlas X, the result is X followed by the
// general names.
std::vector<std::string>
FriendMainVisualizer::GetAtlasToPreloadFromFriends(const std::vector<Shared<FriendModel>>* friends) const {
    std::vector<std::string> atlases;
    if (friends) {
        std::vector<std::string> seen;
        for (const Shared<FriendModel>& friendModel : *friends) {
            if (!friendModel || !friendModel->RentalCharacter || friendModel->RentalCharacter->Id.empty())
                continue;
            const std::string& id = friendModel->RentalCharacter->Id;
            // Remembers character ids apart from atlas names, so a character used by many friends
            // is looked up once and, if its asset data is missing, logged once.
            if (std::ranges::find(seen, id) != seen.end())
                continue;
            seen.push_back(id);
            const Shared<BaseCharacterAssetData> asset =
                gameDataManager ? gameDataManager->TryGetCharacterAssetData(id) : nullptr;
            if (!asset) {
                LOG.Error("GetAtlasToPreloadFromFriends: Fail to find asset data of character <{0}>.", id);
                continue;
            }
            // A second check is needed because different characters can use the same icon atlas.
            if (std::ranges::find(atlases, asset->CharacterIconAtlas) == atlases.end())
                atlases.push_back(asset->CharacterIconAtlas);
        }
    }
    // Runs also for a null or empty friend list, so the role, element and rarity atlases are
    // always requested. Moving the name out is fine, as the vector is a temporary that lives as
    // long as the loop.
    for (std::string& name : GenericCharacterAtlasNames())
        if (std::ranges::find(atlases, name) == atlases.end())
            atlases.push_back(std::move(name));
    return atlases;
}

// The caller must keep the returned id: it is what UnPreloadAtlas needs to release this set of
// atlases.
Guid FriendMainVisualizer::PreloadAtlas(const std::vector<Shared<FriendModel>>* friends, Callback<> callback) {
    return UISimpleAtlasSpriteHelper::PreloadAtlases(GetAtlasToPreloadFromFriends(friends), std::move(callback));
}

void FriendMainVisualizer::UnPreloadAtlas(Guid id) {
    // An empty id stands for no preload, so callers may release without checking whether they ever
    // preloaded.
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

void FriendMainVisualizer::PopulateFriendTabPanel(FriendTabTypeEnum selectedTab) {
    if (!friendTabPanel || !uiModelConverter)
        return;
    const UIFriendTabPanelModel model = uiModelConverter->GetUIFriendTabPanelModel(selectedTab);
    // The model is a local passed by address, valid only until this method returns; a panel that
    // needs it longer has to copy it.
    friendTabPanel->Populate(&model);
}

// Fills the whole panel, with amounts and the sorting drop-down. For a change of rows alone,
// PopulateFriendListNodes does less.
void FriendMainVisualizer::PopulateFriendMainPanel(FriendTabTypeEnum selectedTab,
                                                   const std::vector<Shared<FriendModel>>* friendModels,
                                                   DateTime currentServerTime, int currentFriendCount,
                                                   int currentPendingRequestCount, int dropdownIndex,
                                                   const std::string& subHeaderLocalizationKey,
                                                   bool isRefreshButtonEnabled, bool isSortingEnabled,
                                                   bool isSortByAscending, bool isEnableOnScrollEvent) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    const UIFriendMainPanelModel model = uiModelConverter->GetUIFriendMainPanelModel(
        selectedTab, friendModels, currentServerTime, currentFriendCount, currentPendingRequestCount, dropdownIndex,
        subHeaderLocalizationKey, isRefreshButtonEnabled, isSortingEnabled, isSortByAscending, isEnableOnScrollEvent);
    friendMainPanel->Populate(&model);
}

// Replaces the rows and the texts and switches around them, but passes neither the friend and
// request amounts nor the drop-down, which therefore need PopulateFriendMainPanel when they
// change.
void FriendMainVisualizer::PopulateFriendListNodes(FriendTabTypeEnum selectedTab,
                                                   const std::vector<Shared<FriendModel>>* friendModels,
                                                   DateTime currentServerTime,
                                                   const std::string& subHeaderLocalizationKey,
                                                   bool isRefreshButtonEnabled, bool isSortingEnabled,
                                                   bool isSortByAscending, bool isEnableOnScrollEvent) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    friendMainPanel->PopulateFriendListNodes(
        uiModelConverter->GetUIFriendListNodeModels(selectedTab, friendModels, currentServerTime),
        FriendUIModelConverter::GetEmptyResultString(selectedTab),
        FriendUIModelConverter::GetSubHeaderLocalizedString(subHeaderLocalizationKey), isRefreshButtonEnabled,
        isSortingEnabled, isSortByAscending, isEnableOnScrollEvent);
}

void FriendMainVisualizer::UpdateFriendListNode(const GetPlayerProfilesResponseModel& reply,
                                                FriendTabTypeEnum selectedTab, FriendStatusEnum status,
                                                DateTime currentServerTime) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    const auto node = uiModelConverter->GetUIFriendListNodeModel(selectedTab, reply, status, currentServerTime);
    // A row that could not be built is passed as null, so the panel is called either way. The
    // pointer refers into the local optional and holds only during the call.
    friendMainPanel->UpdateFriendListNode(node ? &*node : nullptr);
}

void FriendMainVisualizer::ResetSearchBar() {
    if (friendMainPanel)
        friendMainPanel->ResetSearchBar();
}

void FriendMainVisualizer::ShowFriendTabPanel() {
    if (friendTabPanel)
        friendTabPanel->Show();
}

void FriendMainVisualizer::HideFriendTabPanel() {
    if (friendTabPanel)
        friendTabPanel->Hide();
}

void FriendMainVisualizer::ShowFriendMainPanel() {
    if (friendMainPanel)
        friendMainPanel->Show();
}

void FriendMainVisualizer::HideFriendMainPanel() {
    if (friendMainPanel)
        friendMainPanel->Hide();
}

// Null until the background canvas has loaded and again after Dispose, so callers have to check
// it.
Ref<engine::Light> FriendMainVisualizer::FriendLight() const {
    return friendBGCanvas ? friendBGCanvas->FriendLight() : nullptr;
}

// ---- Requests tab

void FriendRequestsVisualizer::Init(FriendMainVisualizer& friendMainVisualizer) {
    uiModelConverter.emplace(SharedContext::Get<GameDataManager>().Get(), SharedContext::Get<CharacterManager>().Get());
    // Takes the panel as it is at this moment, so the main visualizer should have loaded its
    // canvas first. If the reference is null, the methods below return without doing anything, and
    // a panel loaded later is not picked up until Init runs again.
    friendMainPanel = friendMainVisualizer.FriendMainPanel();
}

// Lets go of the panel without disposing it, because the main visualizer does that. Resetting the
// converter makes later populate calls return early until the next Init.
void FriendRequestsVisualizer::Dispose() {
    friendMainPanel = nullptr;
    if (uiModelConverter)
        uiModelConverter->Dispose();
    uiModelConverter.reset();
}

// Uses the overload that takes pairs of player and requested flag, with the tab fixed to
// SELECTED_TAB.
void FriendRequestsVisualizer::PopulateFriendListNodes(const FriendRequestStatusList& friendRequestStatuses,
                                                       DateTime currentServerTime,
                                                       const std::string& subHeaderLocalizationKey,
                                                       bool isRefreshButtonEnabled, bool isSortingEnabled,
                                                       bool isSortByAscending, bool isEnableOnScrollEvent) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    friendMainPanel->PopulateFriendListNodes(
        uiModelConverter->GetUIFriendListNodeModels(SELECTED_TAB, &friendRequestStatuses, currentServerTime),
        FriendUIModelConverter::GetEmptyResultString(SELECTED_TAB),
        FriendUIModelConverter::GetSubHeaderLocalizedString(subHeaderLocalizationKey), isRefreshButtonEnabled,
        isSortingEnabled, isSortByAscending, isEnableOnScrollEvent);
}

// Adds rows for a further batch and passes no texts or switches, so those stay as
// PopulateFriendListNodes set them.
void FriendRequestsVisualizer::AddFriendListNodes(const FriendRequestStatusList& friendRequestStatuses,
                                                  DateTime currentServerTime) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    // The list comes in by reference, so its address is never null and the converter returns a
    // list, perhaps an empty one if no player could be shown.
    if (auto nodes =
            uiModelConverter->GetUIFriendListNodeModels(SELECTED_TAB, &friendRequestStatuses, currentServerTime))
        friendMainPanel->AddFriendListNodes(*nodes);
}

void FriendRequestsVisualizer::UpdateFriendListNode(const BaseFriendModel& friendModel, bool isRequested,
                                                    DateTime currentServerTime) {
    if (!friendMainPanel || !uiModelConverter)
        return;
    const auto node =
        uiModelConverter->GetUIFriendListNodeModel(SELECTED_TAB, friendModel, isRequested, currentServerTime);
    // As in the main visualizer, null tells the panel that no row could be built for this player.
    friendMainPanel->UpdateFriendListNode(node ? &*node : nullptr);
}

} // namespace pellinor
