/*
 * Drives the friend screen's pact-member panel and the popup that lists lending records with their
 * rewards. Init takes the panel and background canvas from the main visualizer, and the panel's
 * presses leave again as this class's own events. Character lists pass through GetSortedCharacters
 * and GetSlotModels on their way to the panel, while splash art goes to the background canvas
 * through a loader made on first use. The popup class turns records into rows plus one summed
 * claim amount. Both classes fetch their managers in Init and drop them in Dispose.
 */
#include "game/social/visualizers/friend_pact_member_visualizer.h"

#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/ui/badges/feature_dot_notification_verifiers.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "game/ui/widgets/reward_item_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}", "FriendPactMemberVisualizer| ");

// Used twice for each slot in GetSlotModels: once to look up the highlight's text, and once stored
// on the slot as the key itself.
constexpr std::string_view CHOSEN_KEY = "friends/pact-member/chosen";
constexpr std::string_view POPUP_TITLE_KEY = LocalizationKeys::Friend::PactMember::RewardPopup::TITLE;
constexpr std::string_view POPUP_DESCRIPTION_KEY = LocalizationKeys::Friend::PactMember::RewardPopup::DESCRIPTION;
constexpr std::string_view POPUP_EMPTY_KEY = LocalizationKeys::Friend::PactMember::RewardPopup::NO_RESULT;
constexpr std::string_view POPUP_CLAIM_KEY = LocalizationKeys::Friend::PactMember::RewardPopup::CLAIM_BUTTON;

// Gives an empty ID when the manager or its config is absent, so the caller can still log an ID
// and needs no null checks of its own.
std::string RewardGroupId(const GameDataManager* gameData) {
    const Shared<GameConfig> config = gameData ? gameData->GetGameConfig() : nullptr;
    return config ? config->RentalCharacterRewardGroupId : std::string();
}

} // namespace

// ---- Pact member panel

FriendPactMemberVisualizer::FriendPactMemberVisualizer() = default;
FriendPactMemberVisualizer::~FriendPactMemberVisualizer() = default;

// Needs the main visualizer's pages to be loaded. Without a friend canvas the panel stays null, no
// events are hooked up, and the panel methods below return without doing anything. The managers
// and the converter are set before that check, so they exist either way.
void FriendPactMemberVisualizer::Init(FriendMainVisualizer& friendMainVisualizer) {
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
    uiModelConverter.emplace(gameDataManager.Get(), characterManager.Get());
    friendBGCanvas = friendMainVisualizer.FriendBGCanvas();
    friendPactMemberPanel =
        friendMainVisualizer.FriendCanvas() ? friendMainVisualizer.FriendCanvas()->FriendPactMemberPanel() : nullptr;
    if (!friendPactMemberPanel)
        return;
    friendPactMemberPanel->Init();
    friendPactMemberPanel->EventPactMemberSelectionButtonClicked.Relay(this, EventPactMemberSelectionButtonClicked);
    // Cannot be relayed like the others because the types differ: the panel reports a plain index
    // and this class raises a CharacterSortTypeEnum. The cast holds only while the dropdown
    // options follow the enum's numeric order. Populate relies on the same order when it sends
    // int(sortType) back.
    friendPactMemberPanel->EventSortingDropdownValueChanged.Add(
        this, [this](int index) { EventSortingDropdownValueChanged(CharacterSortTypeEnum(index)); });
    friendPactMemberPanel->EventSortButtonClicked.Relay(this, EventSortButtonClicked);
    friendPactMemberPanel->EventPactMemberSelectionConfirmed.Relay(this, EventPactMemberSelectionConfirmed);
    friendPactMemberPanel->EventPactMemberSelected.Relay(this, EventPactMemberSelected);
    friendPactMemberPanel->EventPactRewardButtonClicked.Relay(this, EventPactRewardButtonClicked);
}

// Tears down in order: the handlers come off first, so nothing the panel raises while it is
// emptied reaches this object. Then the panel is emptied, the art removed and the panel disposed,
// and only after that are the references dropped. An event hooked up in Init must also be in this
// list, or its handler outlives the teardown.
void FriendPactMemberVisualizer::Dispose() {
    if (friendPactMemberPanel) {
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &friendPactMemberPanel->EventPactMemberSelectionButtonClicked,
                 &friendPactMemberPanel->EventSortingDropdownValueChanged,
                 &friendPactMemberPanel->EventSortButtonClicked,
                 &friendPactMemberPanel->EventPactMemberSelectionConfirmed,
                 &friendPactMemberPanel->EventPactMemberSelected, &friendPactMemberPanel->EventPactRewardButtonClicked})
            event->Remove(this);
        friendPactMemberPanel->Depopulate();
    }
    DespawnSplashArt();
    if (friendPactMemberPanel)
        friendPactMemberPanel->Dispose();
    friendPactMemberPanel = nullptr;
    friendBGCanvas = nullptr;
    gameDataManager = nullptr;
    characterManager = nullptr;
    if (uiModelConverter)
        uiModelConverter->Dispose();
}

// Gathers each atlas name once: the icon atlases of the given characters first, then the three
// that slots need whatever the character. For example, characters with icon atlases A, B and A
// give A, B and the three shared ones, five names in all. The returned Guid goes to
// UnPreloadAtlas.
Guid FriendPactMemberVisualizer::PreloadAtlas(const CharacterStatInfoList& characters, Callback<> callback) {
    std::vector<std::string> atlases;
    std::vector<std::string> seen;
    for (const Shared<CharacterStatInfo>& info : characters) {
        // Remembering the IDs, and not just the atlases, means a repeated character is looked up
        // once and a missing one is logged once.
        if (!info || info->CharacterID.empty() || std::ranges::find(seen, info->CharacterID) != seen.end())
            continue;
        seen.push_back(info->CharacterID);
        const Shared<BaseCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetCharacterAssetData(info->CharacterID) : nullptr;
        // One character without asset data must not stop the rest, so it is logged and its atlas
        // left out of the preload.
        if (!asset) {
            LOG.Error("GetCharacterAtlasToPreload: Fail to find asset data of character <{0}>.", info->CharacterID);
            continue;
        }
        if (std::ranges::find(atlases, asset->CharacterIconAtlas) == atlases.end())
            atlases.push_back(asset->CharacterIconAtlas);
    }
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas,
                                          UISpriteAtlasEnum::CharacterRarityStarAtlas})
        if (std::ranges::find(atlases, atlas->AtlasName) == atlases.end())
            atlases.emplace_back(atlas->AtlasName);
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

// An empty Guid means there is nothing to release, so a caller may pass its handle without
// checking whether a preload ever ran.
void FriendPactMemberVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

// The callback reports that the caller may go on, not that art is showing. It also runs when there
// is no canvas, no character ID or no art to load, so a caller waiting on it is not left hanging.
void FriendPactMemberVisualizer::SpawnPactMemberCharacterSplashArt(const std::string& characterId,
                                                                   Callback<> callback) {
    if (!friendBGCanvas) {
        if (callback)
            callback();
        return;
    }
    // The loader is made on first use and tied to the holder of the current canvas.
    // DespawnSplashArt drops it, so the next spawn makes a new one with the canvas of that time.
    if (!splashArtLoader) {
        splashArtLoader = MakeOwned<SplashArtSimpleLoader>();
        splashArtLoader->Init(friendBGCanvas->L2DHolder());
    }
    // Nobody lent (or the lent cadet not known): no art stands behind the panel.
    if (characterId.empty()) {
        splashArtLoader->DeSpawnSplashArt();
        if (callback)
            callback();
        return;
    }
    // Shared with the lambda because the art may be reported during the SpawnSplashArt call or
    // after this method has returned. If reported during the call, the flag is true and the check
    // at the end is skipped. If still loading, the check is skipped as well and the lambda runs
    // the callback later. If neither holds, the check runs it. The lambda copies the callback, so
    // it stays usable here.
    const auto isReported = MakeShared<bool>(false);
    // Animated art shows the cadet alone, over this screen's own ground.
    splashArtLoader->SpawnSplashArt(characterId, friendBGCanvas->CharacterArt().Get(), nullptr,
                                    Bind(this, [callback, isReported](Ref<SceneObject> art) {
                                        *isReported = true;
                                        // Missing art or a missing controller costs only the
                                        // animation. The callback below runs regardless.
                                        if (art) {
                                            if (const auto controller = art->GetComponent<UISplashArtControllerBase>())
                                                controller->PlayAnimation();
                                            else
                                                LOG.Error("OnSplashArtSpawned: UISplashArtController is null");
                                        }
                                        if (callback)
                                            callback();
                                    }));
    // A cadet without art to load (or none lent) reports nothing, so the caller goes on at once.
    if (!*isReported && !splashArtLoader->IsLoading() && callback)
        callback();
}

// Reads the choice from the panel and keeps no copy here. Without a panel the answer is an empty
// string.
std::string FriendPactMemberVisualizer::ChosenCharacterId() const {
    return friendPactMemberPanel ? friendPactMemberPanel->SelectedCharacterId() : std::string();
}

bool FriendPactMemberVisualizer::IsSplashArtLoading() const {
    return splashArtLoader && splashArtLoader->IsLoading();
}

// Removes the art before disposing the loader, then forgets it. Calling this twice, or before any
// art was spawned, does nothing.
void FriendPactMemberVisualizer::DespawnSplashArt() {
    if (splashArtLoader) {
        splashArtLoader->DeSpawnSplashArt();
        splashArtLoader->Dispose();
    }
    splashArtLoader = nullptr;
}

// Sorts in two steps: the helper orders lightweight records, then the full list is arranged to
// match them by ID. The caller's list is left as it was, and nothing is dropped from the result,
// not even null entries.
CharacterStatInfoList FriendPactMemberVisualizer::GetSortedCharacters(const CharacterStatInfoList& characters,
                                                                      CharacterSortTypeEnum sortType,
                                                                      bool isSortByAscending) {
    std::vector<CharacterDataForSorting> records;
    for (const Shared<CharacterStatInfo>& info : characters)
        if (info)
            if (auto record = SquadVisualizerHelper::ConvertToCharacterDataForSorting(info->CharacterID, info.Get()))
                records.push_back(std::move(*record));
    // The direction is inverted for the helper: an ascending request is passed as false.
    const auto sorted = SquadVisualizerHelper::SortCharacterData(sortType, !isSortByAscending, records);
    // Gives an entry's place in the sorted records, or -1 if it has none, which puts it at the
    // front. With records sorted as B, A and input A, X, B, where X has no record, the positions
    // are 1, -1 and 0, so the result is X, B, A.
    const auto positionOf = [&sorted](const Shared<CharacterStatInfo>& info) {
        if (!sorted || !info)
            return -1;
        const auto found = std::ranges::find(*sorted, info->CharacterID, &CharacterDataForSorting::ID);
        return found == sorted->end() ? -1 : int(found - sorted->begin());
    };
    CharacterStatInfoList ordered = characters;
    // The sort has to be stable: entries that share a position, such as several at -1, keep their
    // incoming order. If the helper returns no result, every position is -1 and the whole list
    // stays as given.
    std::ranges::stable_sort(ordered, {}, positionOf);
    return ordered;
}

std::vector<UISquadCharacterSlotModel>
FriendPactMemberVisualizer::GetSlotModels(const CharacterStatInfoList& sorted,
                                          const std::string& selectedCharacterId) const {
    std::vector<UISquadCharacterSlotModel> slots;
    // Keeps the order of the given list. Null entries and characters the helper cannot convert are
    // left out, so there may be fewer slots than characters and an index into one does not fit the
    // other.
    for (const Shared<CharacterStatInfo>& info : sorted)
        if (info)
            if (auto slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
                    info->CharacterID, info->Quality, info->Level, info->CharacterID == selectedCharacterId,
                    // The highlight's badge would stand empty without a word.
                    LocalizationHelper::GetLocalizedString(CHOSEN_KEY), false)) {
                slot->HighlightTextKey = std::string(CHOSEN_KEY);
                slots.push_back(std::move(*slot));
            }
    return slots;
}

// The badge state is read afresh on each call, so PopulatePactRewardButton alone is enough to
// bring the button up to date after a claim.
UIGenericSecondaryButtonModel FriendPactMemberVisualizer::GetPactRewardButtonModel() {
    UIGenericSecondaryButtonModel model;
    model.IsNormalNotificationActive =
        FriendDotNotificationHelper::GetFriendUnclaimedPactMemberStatus().HasNotification();
    return model;
}

// Fills the whole panel: card, slots, sort controls and reward button. The narrower Populate
// methods below refresh single parts of it.
void FriendPactMemberVisualizer::Populate(const CharacterStatInfoList& characters,
                                          const std::string& selectedCharacterId, CharacterSortTypeEnum sortType,
                                          bool isSortByAscending) {
    if (!friendPactMemberPanel || !uiModelConverter)
        return;
    const CharacterStatInfoList sorted = GetSortedCharacters(characters, sortType, isSortByAscending);
    // Stays a default card when no character matches selectedCharacterId or the match cannot be
    // converted. The panel is populated all the same.
    UISquadCharacterCardModel card;
    for (const Shared<CharacterStatInfo>& info : sorted)
        if (info && info->CharacterID == selectedCharacterId)
            if (auto model = SquadVisualizerHelper::ConvertToUISquadCharacterCardModel(info->CharacterID, info->Quality,
                                                                                       info->Level, false))
                card = std::move(*model);
    const UIFriendPactMemberPanelModel model = uiModelConverter->GetUIFriendPactMemberPanelModel(
        selectedCharacterId, isSortByAscending, int(sortType),
        SquadVisualizerHelper::GetCharacterSortTypeDropdownOptions(), std::move(card),
        GetSlotModels(sorted, selectedCharacterId), GetPactRewardButtonModel());
    // The panel gets a pointer to a local, which is valid only during this call.
    friendPactMemberPanel->Populate(&model);
}

void FriendPactMemberVisualizer::PopulateCharacterSelectionPanel(const CharacterStatInfoList& characters,
                                                                 const std::string& selectedCharacterId,
                                                                 CharacterSortTypeEnum sortType,
                                                                 bool isSortByAscending) {
    if (!friendPactMemberPanel)
        return;
    // Replaces the slots and the sort direction only. The card, the dropdown index and the reward
    // button stay as the last Populate left them.
    friendPactMemberPanel->PopulateCharacterSlotGroup(
        GetSlotModels(GetSortedCharacters(characters, sortType, isSortByAscending), selectedCharacterId));
    friendPactMemberPanel->SetSortAscending(isSortByAscending);
}

void FriendPactMemberVisualizer::PopulatePactCharacterInfo(const CharacterStatInfo& character) {
    if (!friendPactMemberPanel)
        return;
    const auto card = SquadVisualizerHelper::ConvertToUISquadCharacterCardModel(
        character.CharacterID, character.Quality, character.Level, false);
    // Null tells the panel that there is no card to show. Otherwise the pointer refers to a local
    // and must not be kept beyond the call.
    friendPactMemberPanel->PopulatePactCharacterInfo(card ? &*card : nullptr);
}

void FriendPactMemberVisualizer::PopulatePactRewardButton() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->PopulatePactRewardButton(GetPactRewardButtonModel());
}

void FriendPactMemberVisualizer::ShowPactMemberSelection() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->ShowPactMemberSelection();
}

void FriendPactMemberVisualizer::HidePactMemberSelection() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->HidePactMemberSelection();
}

// Panel and character art are shown together but checked apart, because Init can end up with a
// background canvas and no panel. HidePactMemberPanel mirrors this.
void FriendPactMemberVisualizer::ShowPactMemberPanel() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->Show();
    if (friendBGCanvas)
        friendBGCanvas->ShowCharacterArt();
}

void FriendPactMemberVisualizer::HidePactMemberPanel() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->Hide();
    if (friendBGCanvas)
        friendBGCanvas->HideCharacterArt();
}

// Empties the panel but leaves the event handlers, the references and any splash art in place, so
// Populate can follow without another Init.
void FriendPactMemberVisualizer::Depopulate() {
    if (friendPactMemberPanel)
        friendPactMemberPanel->Depopulate();
}

// ---- Reward popup

void FriendPactMemberRewardPopupVisualizer::Init() {
    BasePopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
}

// The hide routine is stopped first, since it works on the popup that is disposed next. The base
// class comes last, after this class has let go of its own things.
void FriendPactMemberRewardPopupVisualizer::Dispose() {
    hidePopupCoroutine.Stop();
    if (const Ref<UIFriendPactMemberRewardPopup> popup = CurrentPopup())
        popup->Dispose();
    gameDataManager = nullptr;
    characterManager = nullptr;
    BasePopupVisualizer::Dispose();
}

// Does nothing while a popup exists. To put new records into an open one, call Populate.
void FriendPactMemberRewardPopupVisualizer::ShowPopup(const std::vector<PactMemberRecordModel>& records) {
    if (HasPopup())
        return;
    // The records are captured by copy, because the popup may finish loading after the caller's
    // vector is gone.
    LoadAndShow(Bind(this, [this, records](UIFriendPactMemberRewardPopup& popup) {
        popup.Init();
        const auto model = ConvertToUIFriendPactMemberRewardPopupModel(records);
        popup.Populate(model ? &*model : nullptr);
        popup.Show();
    }));
}

// Refreshes the open popup in place and does nothing if there is none. As in ShowPopup, a null
// model is passed on when the reward group cannot be found.
void FriendPactMemberRewardPopupVisualizer::Populate(const std::vector<PactMemberRecordModel>& records) {
    const Ref<UIFriendPactMemberRewardPopup> popup = CurrentPopup();
    if (!popup)
        return;
    const auto model = ConvertToUIFriendPactMemberRewardPopupModel(records);
    popup->Populate(model ? &*model : nullptr);
}

void FriendPactMemberRewardPopupVisualizer::SubscribePopupEvents(UIFriendPactMemberRewardPopup& popup) {
    // Closing runs as a routine that is given the popup and the close event to raise, so listeners
    // hear of it through HideAndRelease and not straight from the press.
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] {
        hidePopupCoroutine.Restart(HideAndRelease(CurrentPopup(), &PopupVisualizerCore::RaiseEventCloseButtonClicked));
    });
    // A claim only raises the event and leaves the popup open. The listener can then call Populate
    // with the updated records.
    subscriptions.Add(popup.EventClaimButtonClicked, this, [this] { EventClaimButtonClicked(); });
}

void FriendPactMemberRewardPopupVisualizer::UnsubscribePopupEvents(UIFriendPactMemberRewardPopup& popup) {
    popup.EventCloseButtonClicked.Remove(this);
    popup.EventClaimButtonClicked.Remove(this);
}

// Builds one row, and uses gameDataManager without a null check. The caller guarantees it by
// returning early when no reward group was found, so keep that order. A missing avatar or title is
// logged and its fields stay at their defaults, but the row is still made.
UIFriendPactRewardNodeModel FriendPactMemberRewardPopupVisualizer::ConvertToUIFriendPactRewardNodeModel(
    const PactMemberRecordModel& record, const std::optional<UIRewardItemModel>& reward) const {
    UIFriendPactRewardNodeModel node;
    node.Name = record.Name;
    node.Code = record.Code;
    if (const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(record.AvatarId)) {
        node.ProfileIconAtlasName = avatar->IconAtlas;
        node.ProfileIconSpriteName = avatar->IconName;
    } else {
        LOG.Error("ConvertToUIFriendPactRewardNodeModel: Fail to get avatar data for <{0}>.", record.AvatarId);
    }
    if (const auto title =
            PlayerProfileLocalizationHelper::TryGetLocalizedTitle(record.PrefixTitleId, record.SuffixTitleId))
        node.Title = *title;
    else
        LOG.Error("ConvertToUIFriendPactRewardNodeModel: Fail to get title string for playerCode <{0}>.", record.Code);
    node.LevelString = std::to_string(gameDataManager->GetPlayerLevel(record.Xp).Level);
    node.UsageDateString = record.RentDate ? record.RentDate->ToString(DATE_FORMAT) : std::string();
    // Each row gets its own copy of the shared reward, so setting the claimed mark below affects
    // this row alone.
    node.RewardModel = reward;
    if (node.RewardModel)
        node.RewardModel->IsShowClaimedObject = !record.IsClaimable;
    if (const Shared<RentRecordCharacterModel>& character = record.RentCharacterModel) {
        int level = 1;
        // The level comes from the local player's own character data if it is there. Otherwise it
        // is worked out from the XP stored in the record. The starting value of 1 is overwritten
        // on both paths.
        if (const auto owned = characterManager
                                   ? characterManager->TryGetPlayerCharacterLevelInfo(character->CharacterId)
                                   : std::nullopt) {
            level = owned->Level;
        } else {
            LOG.Error("ConvertToUISquadCharacterSlotModel: Fail to get level info for character Id <{0}>.",
                      character->CharacterId);
            level = gameDataManager->GetCharacterLevel(character->XP).Level;
        }
        node.PactMemberInfoModel = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
            character->CharacterId, character->Quality, level, false, std::nullopt, false);
    }
    return node;
}

std::optional<UIFriendPactMemberRewardPopupModel>
FriendPactMemberRewardPopupVisualizer::ConvertToUIFriendPactMemberRewardPopupModel(
    const std::vector<PactMemberRecordModel>& records) const {
    const std::string groupId = RewardGroupId(gameDataManager.Get());
    const Shared<RewardGameDataModel> group =
        gameDataManager ? gameDataManager->TryGetRewardGroupItemsData(groupId) : nullptr;
    // Getting past this check also proves that gameDataManager is not null, since the group is
    // null without it. The row conversion depends on that.
    if (!group) {
        LOG.Error("ConvertToUIFriendPactMemberRewardPopupModel: Fail to get reward group data for reward group Id "
                  "<{0}>.",
                  groupId);
        return std::nullopt;
    }
    const UIRewardItemModels rewards = RewardItemHelper::ConvertToRewardItemModelList(group->Items, true, false);
    // Only the group's first reward is used: it is the one shown in each row, and the amount below
    // comes from the group's first item. Further items in the group are neither shown nor counted.
    const std::optional<UIRewardItemModel> firstReward = rewards.empty() ? std::nullopt : rewards.front();
    const int amount = group->Items.empty() || !group->Items.front() ? 0 : group->Items.front()->Amount;
    UIFriendPactMemberRewardPopupModel model;
    // Creates the list before the loop, so having no records gives an empty list and not an absent
    // one.
    model.PactRewardNodeModels.emplace();
    int total = 0;
    // Each record becomes a row, but only claimable ones add to the total. With an amount of 50
    // and three records of which two are claimable, there are three rows and a total of 100.
    for (const PactMemberRecordModel& record : records) {
        model.PactRewardNodeModels->push_back(ConvertToUIFriendPactRewardNodeModel(record, firstReward));
        if (record.IsClaimable)
            total += amount;
    }
    model.HeaderString = LocalizationHelper::GetLocalizedString(POPUP_TITLE_KEY);
    model.DescriptionString = LocalizationHelper::GetLocalizedString(POPUP_DESCRIPTION_KEY);
    model.EmptyRewardString = LocalizationHelper::GetLocalizedString(POPUP_EMPTY_KEY);
    // The text arguments are positional: the icon index first, then the total. The last argument
    // is true when the total is zero, which is the case when no record is claimable or the group's
    // first item is missing.
    model.ClaimButtonModel = UIGenericSecondaryButtonModel::FromKey(
        std::string(POPUP_CLAIM_KEY), {std::to_string(ITEM_TEXT_ICON_INDEX), std::to_string(total)}, total < 1);
    return model;
}

} // namespace pellinor
