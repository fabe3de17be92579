/*
 * Turns leaderboard entries, the player's own data and the game data into the UI models that the
 * arena leaderboard popup displays. GetUIArenaLeaderboardPopupModel does the full build: it
 * requires an active campaign, then calls the ranking and reward panel builders, which call the
 * node builders beneath them. Panel and node builders can also be called by themselves to refresh
 * one part of an open popup. A failed lookup drops a list node or yields std::nullopt for that
 * piece, while its siblings are still built. Rank 0 stands for unranked throughout, and a lower
 * number is a better rank.
 */
#include "game/modes/arena/leaderboard/arena_leaderboard_ui_model_converter.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_notification_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/badges/dot_notification_manager.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("[ArenaLeaderboardUIModelConverter]| ").On(LogChannel::All);

// Reward items sorted into the three lists that a ranking reward node needs, because currencies,
// titles and everything else are each converted to a different kind of node model.
struct SplitRewards {
    std::vector<Shared<RewardItemData>> Currencies, Titles, Others;
};

// Walks the group once, so items keep their relative order inside each list. A group of Currency,
// Title, Currency gives two entries in Currencies, one in Titles and none in Others.
SplitRewards Split(const RewardGameDataModel& group) {
    SplitRewards split;
    for (const Shared<RewardItemData>& item : group.Items) {
        // Null items are dropped here, so the three lists hold non-null handles only.
        if (!item)
            continue;
        // Every type other than Currency and Title lands in Others, so a newly added reward type
        // is shown as a special item unless it gets a branch of its own.
        if (item->Type == RewardTypeEnum::Currency)
            split.Currencies.push_back(item);
        else if (item->Type == RewardTypeEnum::Title)
            split.Titles.push_back(item);
        else
            split.Others.push_back(item);
    }
    return split;
}

// Gives the text for the player's own rank: 12 becomes "12", while the unranked value 0 becomes
// "-" so that it can't be read as a real place.
std::string RankText(int rank) {
    return rank == ArenaLeaderboardUIModelConverter::NONE_ARENA_RANK_VALUE ? ArenaLeaderboardUIModelConverter::NONE_TEXT
                                                                           : std::to_string(rank);
}

} // namespace

// Asks the badge manager instead of scanning the rewards, so the rewards tab, the highest-rank tab
// and the claim-all button follow the same status as the badge. The answer is only as fresh as
// that status.
bool ArenaLeaderboardNotificationHelper::HasNotification() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // Without a game controller or a badge manager the pointer is null and the result is false, so
    // callers need no check of their own.
    DotNotificationManager* badges = game ? game->GetDotNotificationManager().Get() : nullptr;
    return badges &&
           badges
               ->GetDotNotificationStatus({DotNotificationParam(DotNotificationKeys::Arena::UNCLAIMED_HIGHEST_REWARD)})
               .HasNotification();
}

ArenaLeaderboardUIModelConverter::ArenaLeaderboardUIModelConverter(GameDataManager* gameData, PlayerData* player,
                                                                   PlayerArena* arena, PlayerProfileData* profile)
    : gameDataManager(gameData), playerData(player), playerArena(arena), playerProfile(profile) {}

// Drops the references but leaves the object alive. The builders must not be used afterwards,
// since they read the game data without checking for it; ArenaLeaderboardVisualizer::Dispose
// destroys the converter right after this call.
void ArenaLeaderboardUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    playerData = nullptr;
    playerArena = nullptr;
    playerProfile = nullptr;
}

// Builds both panels whichever tab is shown first, so switching tabs needs no new model. Returns
// std::nullopt only when there is no arena model or no active campaign; a panel part that can't be
// built does not stop the rest.
std::optional<UIArenaLeaderboardPopupModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardPopupModel(bool isShowRankingInfoFirst, int currentRank,
                                                                  const Entries& entries) const {
    const Shared<ArenaModel> arena = playerArena ? playerArena->Arena() : nullptr;
    if (!arena || arena->ActiveCampaignId.empty()) {
        LOG.Error("GetUIArenaLeaderboardPopupModel: can't get ui arena leaderboard model cause player currently "
                  "doesn't contain active arena campaign");
        return std::nullopt;
    }
    const std::string& campaign = arena->ActiveCampaignId;
    UIArenaLeaderboardPopupModel model;
    // Two different ranks are in play: currentRank comes from the caller and drives the ranking
    // parts, while the arena model's HighestRank decides which highest-rank rewards are reached.
    model.RankingPanelModel = GetUIArenaLeaderboardRankingInfoPanelModel(campaign, currentRank, entries);
    // The rewards tab always opens on the highest-rank rewards.
    model.RewardPanelModel = GetUIArenaLeaderboardRewardInfoPanelModel(campaign, true, currentRank, arena->HighestRank);
    // The selected flags of the two tab buttons are exact opposites and SpecificTab below follows
    // the same bool. Keep the three in step, or the highlighted tab and the visible panel would
    // differ.
    model.RankingTabButtonModel = {.HeaderTabId = RANKING_TAB_ID,
                                   .TabNameString = LocalizationHelper::GetLocalizedString(
                                       LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::RANKING_TAB),
                                   .IsSelected = isShowRankingInfoFirst};
    model.RewardTabButtonModel = {.HeaderTabId = REWARDS_TAB_ID,
                                  .TabNameString = LocalizationHelper::GetLocalizedString(
                                      LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::REWARD_TAB),
                                  .IsSelected = !isShowRankingInfoFirst,
                                  .IsShowNotification = ArenaLeaderboardNotificationHelper::HasNotification()};
    model.SpecificTab = isShowRankingInfoFirst ? UIArenaLeaderboardTabEnum::Ranking : UIArenaLeaderboardTabEnum::Reward;
    return model;
}

// Joins the player's own row with the list of entries. The two are independent: when the own row
// can't be built it is std::nullopt and the list is still filled.
UIArenaLeaderboardRankingInfoPanelModel ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardRankingInfoPanelModel(
    const std::string& activeArenaCampaignId, int currentRank, const Entries& entries) const {
    return {.CampaignId = activeArenaCampaignId,
            .PlayerInfoModel = GetUIArenaLeaderboardPlayerRankingInfoModel(activeArenaCampaignId, currentRank),
            .PlayerNodeModels = GetUIArenaLeaderboardPlayerNodeModels(entries)};
}

// Builds the player's own row from the local account and profile, not from the board's entries, so
// it is available even when the player is not on the loaded page. Title and avatar are both
// required; a missing one gives std::nullopt.
std::optional<UIArenaLeaderboardPlayerRankingInfoModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardPlayerRankingInfoModel(const std::string&,
                                                                              int currentRank) const {
    const auto title = PlayerProfileLocalizationHelper::TryGetLocalizedPlayerTitle();
    if (!title) {
        LOG.Error("GetUIArenaLeaderboardPlayerRankingInfoModel: can't get ui arena leaderboard player ranking info "
                  "model cause we can't get title string from player profile");
        return std::nullopt;
    }
    // An empty avatar id skips the lookup and is treated like an unknown avatar, so both cases end
    // in the error branch below.
    const Shared<ProfileData> avatar = playerProfile && !playerProfile->AvatarId().empty()
                                           ? gameDataManager->TryGetAvatarData(playerProfile->AvatarId())
                                           : nullptr;
    if (!avatar) {
        LOG.Error("GetUIArenaLeaderboardPlayerRankingInfoModel: can't get ui arena leaderboard player ranking info "
                  "model cause we can't get avatar data from player profile");
        return std::nullopt;
    }
    // The level is not stored with the player but derived from XP through the game data, in the
    // same way as for the other players' entries.
    return UIArenaLeaderboardPlayerRankingInfoModel{
        .AvatarIconName = avatar->IconName,
        .AvatarAtlasName = avatar->IconAtlas,
        .PlayerLevelString = std::to_string(gameDataManager->GetPlayerLevel(playerData->XP()).Level),
        .PlayerName = playerData->Name(),
        .PlayerTitle = *title,
        .CurrentRankString = RankText(currentRank)};
}

// Converts entries in the order given, without sorting or removing duplicates. An entry that is
// null, or whose avatar, title or bond can't be resolved, is left out, so the result may be
// shorter than the input and an index into one must not be used for the other.
std::vector<UIArenaLeaderboardPlayerNodeModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardPlayerNodeModels(const Entries& entries) const {
    std::vector<UIArenaLeaderboardPlayerNodeModel> nodes;
    // Compared with each entry's PlayerCode to mark the player's own node. Without player data it
    // is empty, so no entry that carries a code gets selected.
    const std::string ownCode = playerData ? playerData->Code() : std::string();
    for (const Shared<ArenaLeaderboardItemModel>& entry : entries) {
        if (!entry)
            continue;
        const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(entry->AvatarId);
        if (!avatar) {
            LOG.Error("GetUIArenaLeaderboardPlayerNodeModels: skip creating player node modelcause we can't get avatar "
                      "data from avatar id {}",
                      entry->AvatarId);
            continue;
        }
        const auto title =
            PlayerProfileLocalizationHelper::TryGetLocalizedTitle(entry->PrefixTitleId, entry->SuffixTitleId);
        if (!title) {
            LOG.Error("GetUIArenaLeaderboardPlayerNodeModels: skip creating player node modelcause we can't get title "
                      "string from prefix title id {} and suffix title id {}",
                      entry->PrefixTitleId, entry->SuffixTitleId);
            continue;
        }
        // A pair with an empty place has no bond; one whose bond the game data lacks leaves the entry out.
        bool isBondMissing = false;
        // The lambda can't skip the entry itself, and an empty result already stands for a pair
        // with an empty place. It therefore reports a failed lookup through isBondMissing, which
        // has to be checked after each call.
        const auto bondOf = [&](const std::string& first, const std::string& partner) -> std::optional<BondTypeEnum> {
            if (first.empty() || partner.empty())
                return std::nullopt;
            const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(first, partner);
            if (!bond) {
                LOG.Error("GetUIArenaLeaderboardPlayerNodeModels: skip creating player node modelcause we can't get "
                          "bond type between character id {} and {}",
                          first, partner);
                isBondMissing = true;
            }
            return bond;
        };
        // Places one and two form the first pair, places three and four the second. A pair with
        // just one character counts as incomplete and gets no bond, though its character still
        // gets an icon.
        const std::optional<BondTypeEnum> firstBond = bondOf(entry->FirstCharacterId, entry->SecondCharacterId);
        if (isBondMissing)
            continue;
        const std::optional<BondTypeEnum> secondBond = bondOf(entry->ThirdCharacterId, entry->FourthCharacterId);
        if (isBondMissing)
            continue;
        UIArenaLeaderboardPlayerNodeModel node{
            .PlayerCode = entry->PlayerCode,
            .PlayerName = entry->PlayerName,
            .AvatarIconName = avatar->IconName,
            .AvatarAtlasName = avatar->IconAtlas,
            .PlayerTitle = *title,
            .PlayerLevelString = std::to_string(gameDataManager->GetPlayerLevel(entry->PlayerXP).Level),
            .PlayerRank = entry->Rank,
            .FirstPairBond = firstBond,
            .SecondPairBond = secondBond,
            .IsSelected = entry->PlayerCode == ownCode};
        // Lines the four separate id fields up by place so that the loop can pass the place index
        // along. The pointers refer into the entry, which stays alive for this whole iteration.
        const std::string* ids[] = {&entry->FirstCharacterId, &entry->SecondCharacterId, &entry->ThirdCharacterId,
                                    &entry->FourthCharacterId};
        // One result is pushed per place, even for an empty or failed one, so that a position in
        // CharacterModelList always equals the character's place in the team.
        for (int index = 0; index < 4; ++index)
            node.CharacterModelList.push_back(CreateCharacterIconModel(*ids[index], index, entry->Rank));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Tells two cases apart: an empty id is a valid free place and gives a model with IsEmpty set,
// while an id that the game data can't resolve gives std::nullopt. The index is the zero-based
// place in the team and selects the hiding threshold.
std::optional<UIArenaLeaderboardCharacterIconModel>
ArenaLeaderboardUIModelConverter::CreateCharacterIconModel(const std::string& characterId, int characterIndex,
                                                           int playerRank) const {
    if (characterId.empty())
        return UIArenaLeaderboardCharacterIconModel{.IsEmpty = true};
    // This lookup and the next only prove that the character exists in both tables; the sprites
    // themselves come from CharacterHelper below.
    if (!gameDataManager->TryGetPlayableCharacterAssetData(characterId)) {
        LOG.Error("CreateCharacterIconModel: can't get playable character asset data from character id {}",
                  characterId);
        return std::nullopt;
    }
    if (!gameDataManager->TryGetPlayableCharacterData(characterId)) {
        LOG.Error("CreateCharacterIconModel: can't get playable character data from character id {}", characterId);
        return std::nullopt;
    }
    const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(characterId);
    if (!icon)
        return std::nullopt;
    // The list holds one threshold per place and may be shorter than the team; places beyond its
    // end are never hidden. With thresholds 10 and 3, a player at rank 5 has place 0 hidden, as 10
    // >= 5, and place 1 shown, as 3 >= 5 is false. At rank 2 both are hidden.
    const std::vector<int>& required = gameDataManager->GetGameConfig()->ArenaHiddenCharacterRequiredRanks;
    // Unranked players hide nothing; a strong player hides the places whose required rank reaches theirs.
    const bool isHide = playerRank != NONE_ARENA_RANK_VALUE && characterIndex < Count(required) &&
                        required[characterIndex] >= playerRank;
    return UIArenaLeaderboardCharacterIconModel{.IconName = icon->IconSpriteName,
                                                .AtlasName = icon->IconAtlasName,
                                                .BGIconName = icon->RarityBackgroundSpriteName,
                                                .BGAtlasName = icon->RarityBackgroundAtlasName,
                                                .FrameIconName = icon->RarityFrameSpriteName,
                                                .FrameAtlasName = icon->RarityFrameAtlasName,
                                                .IsHide = isHide,
                                                .IsShowBGVFX = false,
                                                .BGVFXColor = icon->BackgroundVFXColor};
}

// Fills both reward lists whichever inner tab is selected. Returns std::nullopt when the campaign
// is unknown or has no end date, because the season text can't be made without one.
std::optional<UIArenaLeaderboardRewardInfoPanelModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardRewardInfoPanelModel(const std::string& activeArenaCampaignId,
                                                                            bool isShowHighestRankRewardTabFirst,
                                                                            int currentRank, int highestRank) const {
    const Shared<ArenaCampaignData> campaign = gameDataManager->TryGetArenaCampaign(activeArenaCampaignId);
    if (!campaign) {
        LOG.Error("GetUIArenaLeaderboardRewardInfoPanelModel: can't get ui arena leaderboard reward info panel "
                  "modelcause game data doesn't contain arena campaign data for {}",
                  activeArenaCampaignId);
        return std::nullopt;
    }
    if (!campaign->EndDate) {
        LOG.Error("GetUIArenaLeaderboardRewardInfoPanelModel: can't get ui arena leaderboard reward info panel "
                  "modelcause arena campaign data of {} doesn't contain end date",
                  activeArenaCampaignId);
        return std::nullopt;
    }
    // Read once, so that the dot on the highest-rank tab and the state of the claim-all button
    // come from the same answer.
    const bool hasNotification = ArenaLeaderboardNotificationHelper::HasNotification();
    UIArenaLeaderboardRewardInfoPanelModel model;
    model.HighestRankRewardButtonModel = {
        .HeaderTabId = HIGHEST_RANK_REWARDS_TAB_ID,
        .TabNameString = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::HIGHEST_RANK_REWARD_TAB),
        .TabNameKey = std::string(LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::HIGHEST_RANK_REWARD_TAB),
        .IsSelected = isShowHighestRankRewardTabFirst,
        .IsShowNotification = hasNotification};
    model.RankingRewardButtonModel = {
        .HeaderTabId = RANKING_REWARDS_TAB_ID,
        .TabNameString = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::RANKING_REWARD_TAB),
        .TabNameKey = std::string(LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::RANKING_REWARD_TAB),
        .IsSelected = !isShowHighestRankRewardTabFirst};
    // The last argument is true when no reward waits to be claimed, which is when claiming all
    // would have nothing to do.
    model.ClaimAllButtonModel = UIGenericSecondaryButtonModel::FromKey(
        LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::CLAIM_ALL_BUTTON, {}, !hasNotification);
    // The remaining time is turned into text at this moment and does not move by itself.
    // ArenaLeaderboardVisualizer::PopulateSeasonEndDateText replaces the text on an open popup.
    model.SeasonEndDateString = LocalizationHelper::GetLocalizedString(
        LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::SEASON_ENDS_TIME,
        {DateTimeHelper::GetGenericRemainingDateTimeFormat(*campaign->EndDate)});
    model.SpecificTab = isShowHighestRankRewardTabFirst ? UIArenaLeaderboardRewardTabEnum::HighestRankReward
                                                        : UIArenaLeaderboardRewardTabEnum::RankingReward;
    model.CampaignId = activeArenaCampaignId;
    model.RankingRewardNodeModels = GetUIArenaLeaderboardRankingRewardNodeModels(activeArenaCampaignId, currentRank);
    model.HighestRankRewardNodeModels = GetUIArenaLeaderboardHighestRankRewardNodeModels(highestRank);
    return model;
}

// Makes one node per ranking tier, in the order of the sorted tier list. The campaign id is used
// for the log only; tiers and ranges are looked up without it.
std::vector<UIArenaLeaderboardRankingRewardNodeModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardRankingRewardNodeModels(const std::string& activeArenaCampaignId,
                                                                               int currentRank) const {
    std::vector<UIArenaLeaderboardRankingRewardNodeModel> nodes;
    for (const Shared<ArenaRankingTierData>& tier : gameDataManager->GetSortedArenaRankingByThresholdRank()) {
        const auto range = gameDataManager->TryGetArenaRankingRangeByTier(tier->Id);
        if (!range) {
            LOG.Error("GetUIArenaLeaderboardRankingRewardNodeModels: skip creating ranking reward node modelcause we "
                      "can't get arena ranking range from ranking tier {} in campaign {}",
                      tier->Id, activeArenaCampaignId);
            continue;
        }
        // A tier without a reward group is legitimate and is skipped silently, whereas a group id
        // that resolves to nothing is logged below.
        if (tier->RewardGroupId.empty())
            continue;
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(tier->RewardGroupId);
        if (!group) {
            LOG.Error("GetUIArenaLeaderboardRankingRewardNodeModels: skip creating ranking reward node modelcause we "
                      "can't reward group data from {}",
                      tier->RewardGroupId);
            continue;
        }
        const SplitRewards split = Split(*group);
        // Both ends of the range count: with MinRank 4 and MaxRank 10, ranks 4, 7 and 10 select
        // the node and rank 11 does not. The unranked value is excluded first, so it can't match a
        // range. A tier with HasRange false shows just its MinRank.
        nodes.push_back(
            {.IsSelected =
                 currentRank != NONE_ARENA_RANK_VALUE && currentRank >= range->MinRank && currentRank <= range->MaxRank,
             .RankingRangeString =
                 range->HasRange
                     ? LocalizationHelper::GetLocalizedString(
                           LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::REWARD_RANK_WITH_RANGE,
                           {std::to_string(range->MinRank), std::to_string(range->MaxRank)})
                     : LocalizationHelper::GetLocalizedString(
                           LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::REWARD_RANK_WITHOUT_RANGE,
                           {std::to_string(range->MinRank)}),
             .RankAtlasName = tier->ProfileRankAtlasName,
             .RankIconName = tier->ProfileRankIconName,
             .RewardItemNodeModels = RewardItemHelper::ConvertToRewardItemModelList(split.Currencies, true, false),
             .TitleTextNodeModels = RewardItemHelper::ConvertToUITitleTextNodeModelList(split.Titles),
             .SpecialItemNodeModels = RewardItemHelper::ConvertToUISpecialItemNodeModelList(split.Others)});
    }
    return nodes;
}

// Makes one node per highest-rank reward in the sorted order of the game data. Claimed rewards
// stay in the list and differ only in their flags and button, so the list doesn't shrink when the
// player claims.
std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>
ArenaLeaderboardUIModelConverter::GetUIArenaLeaderboardHighestRankRewardNodeModels(int highestRank) const {
    std::vector<UIArenaLeaderboardHighestRankRewardNodeModel> nodes;
    // The claimed ids are read from the arena model at each call, so a rebuild after a claim shows
    // whatever the model holds by then. Without an arena model no reward counts as claimed.
    const Shared<ArenaModel> arena = playerArena ? playerArena->Arena() : nullptr;
    for (const auto& [id, reward] : gameDataManager->GetSortedArenaHighestRankRewards()) {
        const int required = reward->HighestRankRequired;
        const Shared<ArenaRankingTierData> tier = gameDataManager->TryGetArenaRankingTierByRank(required);
        // A missing tier costs only the rank icon, whose names stay empty; the node is still made.
        // A missing reward group, by contrast, drops the node.
        if (!tier)
            LOG.Error("{0}: unable to find rank data for rank {1}.", "GetUIArenaLeaderboardHighestRankRewardNodeModels",
                      required);
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(reward->RewardGroupId);
        if (!group) {
            LOG.Error("GetUIArenaLeaderboardHighestRankRewardNodeModels: skip creating ranking reward node modelcause "
                      "we can't reward group data from {}",
                      reward->RewardGroupId);
            continue;
        }
        const bool hasClaimed =
            arena && std::ranges::find(arena->ClaimedRewardIds, reward->Id) != arena->ClaimedRewardIds.end();
        const bool hasHighestRank = highestRank != NONE_ARENA_RANK_VALUE;
        // A smaller number is a better rank.
        const bool isReached = hasHighestRank && required >= highestRank;
        // The last argument is true in the two cases with nothing to claim: the reward was already
        // taken, or its rank is not reached yet.
        UIGenericSecondaryButtonModel claim = UIGenericSecondaryButtonModel::FromText(
            LocalizationHelper::GetLocalizedString(hasClaimed ? CLAIMED_BUTTON_KEY : CLAIM_BUTTON_KEY),
            hasClaimed || !isReached);
        // IsClaimable says only that the rank was reached and stays true after claiming. Read it
        // together with HasClaimed to know whether a claim is still open.
        nodes.push_back(
            {.RewardId = reward->Id,
             .RankString = std::to_string(required),
             .RankAtlasName = tier ? tier->ProfileRankAtlasName : std::string(),
             .RankIconName = tier ? tier->ProfileRankIconName : std::string(),
             .HasClaimed = hasClaimed,
             .IsClaimable = isReached,
             .RewardItemNodeModels = RewardItemHelper::ConvertToRewardItemModelList(group->Items, true, false),
             .ClaimButtonModel = std::move(claim)});
    }
    return nodes;
}

} // namespace pellinor
