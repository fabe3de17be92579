/*
 * Turns leaderboard rows, the player's own rank and score, and game data into the models of the
 * blitz leaderboard popup. The popup method first makes sure a campaign is active, then fills a
 * ranking panel, with the player's own line, the tier badges and the score rows, and a reward
 * panel, with the rewards by rank and by total score. A part that lacks its required data stays
 * empty after a logged error, while a single row or reward that can't be resolved is left out of
 * its list. Rank and total score come from the caller, so both panels work from the same numbers.
 */
#include "game/modes/blitz/leaderboard/blitz_leaderboard_ui_model_converter.h"

#include "engine/core/format.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("[BlitzLeaderboardUIModelConverter]| ").On(LogChannel::All);

// Zero counts as having no value yet: a rank or score of 0 becomes NONE_TEXT, while 250 becomes
// the text 250. It is used for the player's own line; the other rows write their score directly.
std::string OrNone(int value) {
    return value == 0 ? BlitzLeaderboardUIModelConverter::NONE_TEXT : std::to_string(value);
}

// Without an icon the result is an empty slot whose name fields keep their defaults, so IsEmpty
// has to be read before the names.
UIPlayerScoreCharacterIconModel IconOf(const std::optional<CharacterIconAssetData>& icon, bool isRented) {
    UIPlayerScoreCharacterIconModel model{.IsRentedCharacter = isRented, .IsEmpty = !icon};
    if (icon) {
        model.IconName = icon->IconSpriteName;
        model.AtlasName = icon->IconAtlasName;
        model.BGIconName = icon->RarityBackgroundSpriteName;
        model.BGAtlasName = icon->RarityBackgroundAtlasName;
        model.FrameIconName = icon->RarityFrameSpriteName;
        model.FrameAtlasName = icon->RarityFrameAtlasName;
    }
    return model;
}

} // namespace

BlitzLeaderboardUIModelConverter::BlitzLeaderboardUIModelConverter(GameDataManager* gameData, PlayerData* player,
                                                                   PlayerBlitz* blitz, PlayerProfileData* profile)
    : gameDataManager(gameData), playerData(player), playerBlitz(blitz), playerProfile(profile) {}

// The popup method looks at the player's blitz first, so after this it logs an error and returns
// nothing. The methods that build the parts use the game data directly and need a converter that
// isn't disposed.
void BlitzLeaderboardUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    playerData = nullptr;
    playerBlitz = nullptr;
    playerProfile = nullptr;
}

// Only a missing active campaign makes this return nothing. A panel part that fails further down
// leaves its own field empty, and the popup model is still returned with its tabs.
std::optional<UIBlitzLeaderboardPopupModel> BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardPopupModel(
    const std::string& selectedRankingTierId, bool isShowRankingInfoFirst, int currentRank, int currentTotalScore,
    const LeaderboardRows& rows) const {
    const Shared<BlitzModel> blitz = playerBlitz ? playerBlitz->Blitz() : nullptr;
    if (!blitz || blitz->ActiveCampaignId.empty()) {
        LOG.Error("GetUIBlitzLeaderboardPopupModel: can't get blitz ui leaderboard model cause player currently "
                  "doesn't contain active blitz campaign");
        return std::nullopt;
    }
    // This refers to a string inside the blitz model, which the local shared pointer above keeps
    // alive for the rest of the method.
    const std::string& campaign = blitz->ActiveCampaignId;
    UIBlitzLeaderboardPopupModel model;
    model.RankingPanelModel = GetUIBlitzLeaderboardRankingInfoPanelModel(campaign, selectedRankingTierId, currentRank,
                                                                         currentTotalScore, rows);
    // The fixed true makes the reward panel start on its ranking rewards, whichever of the two
    // main tabs the popup opens with.
    model.RewardPanelModel = GetUIBlitzLeaderboardRewardInfoPanelModel(campaign, true, currentRank, currentTotalScore);
    model.RankingTabButtonModel = {.HeaderTabId = RANKING_TAB_ID,
                                   .TabNameString = LocalizationHelper::GetLocalizedString(
                                       LocalizationKeys::MainMenu::Operation::Blitz::LEADERBOARD),
                                   .TabNameKey = std::string(LocalizationKeys::MainMenu::Operation::Blitz::LEADERBOARD),
                                   .IsSelected = isShowRankingInfoFirst};
    // The two tab buttons get opposite IsSelected values from the same flag, which also sets
    // SpecificTab below, so buttons and visible panel agree. Of the two, this one carries the
    // notification mark, derived from the total score.
    model.RewardTabButtonModel = {
        .HeaderTabId = REWARDS_TAB_ID,
        .TabNameString = LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Operation::Blitz::REWARDS),
        .TabNameKey = std::string(LocalizationKeys::MainMenu::Operation::Blitz::REWARDS),
        .IsSelected = !isShowRankingInfoFirst,
        .IsShowNotification = BlitzLeaderboardNotificationHelper::HasNotification(currentTotalScore)};
    model.SpecificTab = isShowRankingInfoFirst ? UIBlitzLeaderboardTabEnum::Ranking : UIBlitzLeaderboardTabEnum::Reward;
    return model;
}

UIBlitzLeaderboardRankingInfoPanelModel BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardRankingInfoPanelModel(
    const std::string& campaignId, const std::string& selectedRankingTierId, int currentRank, int currentTotalScore,
    const LeaderboardRows& rows) const {
    // The own line and the badges are optional and may be missing independently of each other. The
    // score nodes are a plain list, which is empty when no row could be used.
    return {.CampaignId = campaignId,
            .PlayerInfoModel = GetUIBlitzLeaderboardPlayerRankingInfoModel(campaignId, currentRank, currentTotalScore),
            .RankBadgeButtonModels = GetUIBlitzLeaderboardRankBadgeButtonModels(campaignId, selectedRankingTierId),
            .PlayerScoreNodeModels = GetUIBlitzLeaderboardPlayerScoreNodeModels(rows)};
}

// Returns one badge for each ranking tier, in the order the game data gives them. A campaign
// without tiers counts as an error and not as an empty list.
std::optional<std::vector<UIBlitzLeaderboardRankBadgeButtonModel>>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardRankBadgeButtonModels(
    const std::string& campaignId, const std::string& selectedRankingTierId) const {
    const Rows<BlitzRankingTierData> tiers = gameDataManager->TryGetAllOrderedBlitzRankingTierByCampaignId(campaignId);
    if (tiers.empty()) {
        LOG.Error("GetUIBlitzLeaderboardRankingInfoPanelModel: can't get blitz ui leaderboard rank badge button models "
                  "cause game data doesn't contain ordered ranking tiers for bltiz campaign {}",
                  campaignId);
        return std::nullopt;
    }
    std::vector<UIBlitzLeaderboardRankBadgeButtonModel> badges;
    // A selected id that matches no tier leaves the badges all unselected; no default is chosen
    // here.
    for (const Shared<BlitzRankingTierData>& tier : tiers)
        badges.push_back({.TierId = tier->Id,
                          .IconName = tier->IconSpriteName,
                          .IconAtlasName = tier->IconAtlasName,
                          .IsSelected = tier->Id == selectedRankingTierId});
    return badges;
}

// Builds the player's own line from the local account rather than from the leaderboard rows, so it
// is there even when the player isn't among them. Title and avatar are required; a missing rank
// tier is not.
std::optional<UIBlitzLeaderboardPlayerRankingInfoModel>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardPlayerRankingInfoModel(const std::string& campaignId,
                                                                              int currentRank,
                                                                              int currentTotalScore) const {
    const auto title = PlayerProfileLocalizationHelper::TryGetLocalizedPlayerTitle();
    if (!title) {
        LOG.Error("GetUIBlitzLeaderboardPlayerRankingInfoModel: can't get blitz ui leaderboard player ranking info "
                  "model cause we can't get title string from player profile");
        return std::nullopt;
    }
    // A missing profile or an empty avatar id gives null without asking the game data, and the
    // check below reports these cases together with an id that isn't found.
    const Shared<ProfileData> avatar = playerProfile && !playerProfile->AvatarId().empty()
                                           ? gameDataManager->TryGetAvatarData(playerProfile->AvatarId())
                                           : nullptr;
    if (!avatar) {
        LOG.Error("GetUIBlitzLeaderboardPlayerRankingInfoModel: can't get blitz ui leaderboard player ranking info "
                  "model cause we can't get avatar data from player profile");
        return std::nullopt;
    }
    // An unranked player has no tier, so the lookup is skipped. The rank icon names below are then
    // empty strings, as they are when the lookup finds no tier.
    const Shared<BlitzRankingTierData> tier =
        currentRank == NONE_BLITZ_RANK_VALUE ? nullptr
                                             : gameDataManager->TryGetBlitzRankingTierByRank(campaignId, currentRank);
    const Shared<BlitzModel> blitz = playerBlitz->Blitz();
    // The daily score comes from the blitz model, and the rank and total score from the arguments.
    // A missing blitz model counts as a daily score of 0, which OrNone shows as NONE_TEXT.
    return UIBlitzLeaderboardPlayerRankingInfoModel{
        .AvatarIconName = avatar->IconName,
        .AvatarAtlasName = avatar->IconAtlas,
        .PlayerLevelString = std::to_string(gameDataManager->GetPlayerLevel(playerData->XP()).Level),
        .PlayerName = playerData->Name(),
        .PlayerTitle = *title,
        .DailyScoreString = OrNone(blitz ? blitz->HighestDailyScore : 0),
        .TotalScoreString = OrNone(currentTotalScore),
        .CurrentRankString = OrNone(currentRank),
        .RankIconName = tier ? tier->IconSpriteName : std::string(),
        .RankAtlasName = tier ? tier->IconAtlasName : std::string()};
}

// Converts the rows in the order they arrive, without sorting, and takes the rank from the row
// itself. A row that is left out therefore makes a gap in the displayed ranks instead of moving
// the later ones up.
std::vector<UIBlitzLeaderboardPlayerScoreNodeModel>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardPlayerScoreNodeModels(const LeaderboardRows& rows) const {
    std::vector<UIBlitzLeaderboardPlayerScoreNodeModel> nodes;
    // Compared with each row's player code below to mark the player's own row.
    const std::string ownCode = playerData ? playerData->Code() : std::string();
    constexpr std::string_view SKIP = "GetUIBlitzLeaderboardPlayerScoreNodeModels: skip creating player score node "
                                      "modelcause we can't get ";
    for (const Shared<BossRaidLeaderboardItemModel>& row : rows) {
        // A null row is dropped silently; the other reasons for leaving out a row are logged with
        // the ids involved.
        if (!row)
            continue;
        const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(row->AvatarId);
        if (!avatar) {
            LOG.Error("{}avatar data from avatar id {}", SKIP, row->AvatarId);
            continue;
        }
        const auto title =
            PlayerProfileLocalizationHelper::TryGetLocalizedTitle(row->PrefixTitleId, row->SuffixTitleId);
        if (!title) {
            LOG.Error("{}title string from prefix title id {} and suffix title id {}", SKIP, row->PrefixTitleId,
                      row->SuffixTitleId);
            continue;
        }
        // Icons and ids run in parallel: index 0 is the first MVP character and index 1 the
        // second. An empty id is allowed and leaves its icon unset, which later gives an empty
        // slot.
        std::optional<CharacterIconAssetData> icons[2];
        bool isMissing = false;
        const std::string* ids[] = {&row->FirstMVPCharacterId, &row->SecondMVPCharacterId};
        for (int i = 0; i < 2 && !isMissing; ++i) {
            if (ids[i]->empty())
                continue;
            icons[i] = CharacterHelper::TryGetCharacterIconAssetData(*ids[i]);
            if (!icons[i]) {
                LOG.Error("{}playable character icon asset data from character id {}", SKIP, *ids[i]);
                // A continue in this inner loop would only move on to the next character, so the
                // flag ends the loop and the check after it drops the whole row.
                isMissing = true;
            }
        }
        if (isMissing)
            continue;
        const bool isContainEmpty = ids[0]->empty() || ids[1]->empty();
        // A pair with a gap has no bond to look up and keeps this starting value, so it is
        // reported as a friend bond with IsContainEmpty set. Two known characters need a bond in
        // the game data, or the row is dropped.
        BondTypeEnum bond = BondTypeEnum::Friend;
        if (!isContainEmpty) {
            bond = gameDataManager->TryGetCharacterBond(*ids[0], *ids[1]);
            if (!bond) {
                LOG.Error("{}bond type between character id {} and {}", SKIP, *ids[0], *ids[1]);
                continue;
            }
        }
        // The check for a non-empty id matters when the row has no rented character: both strings
        // are then empty and would compare equal, which would mark an empty slot as rented.
        const auto iconOf = [&](int i) {
            return IconOf(icons[i], !ids[i]->empty() && *ids[i] == row->RentedCharacterId);
        };
        // The score is written with to_string and not through OrNone, so a row with a score of 0
        // shows 0.
        nodes.push_back({.PlayerCode = row->PlayerCode,
                         .PlayerName = row->PlayerName,
                         .AvatarIconName = avatar->IconName,
                         .AvatarAtlasName = avatar->IconAtlas,
                         .PlayerTitle = *title,
                         .PlayerLevelString = std::to_string(gameDataManager->GetPlayerLevel(row->PlayerXP).Level),
                         .TotalScoreString = std::to_string(row->AccumulatedScore),
                         .PlayerRank = row->Rank,
                         .IsFriendBondType = bond == BondTypeEnum::Friend,
                         .IsContainEmpty = isContainEmpty,
                         .IsSelected = row->PlayerCode == ownCode,
                         .FirstMVPCharacterModel = iconOf(0),
                         .SecondMVPCharacterModel = iconOf(1)});
    }
    return nodes;
}

// Builds the reward panel with both of its lists, whichever tab is shown first. It needs the
// campaign's data and an end date; without either there is no panel at all.
std::optional<UIBlitzLeaderboardRewardInfoPanelModel>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardRewardInfoPanelModel(const std::string& campaignId,
                                                                            bool isShowRankingRewardTabFirst,
                                                                            int currentRank,
                                                                            int currentTotalScore) const {
    const Shared<BlitzCampaignData> campaign = gameDataManager->TryGetBlitzCampaign(campaignId);
    if (!campaign) {
        LOG.Error("GetUIBlitzLeaderboardRewardInfoPanelModel: can't get blitz ui leaderboard reward info panel "
                  "modelcause game data doesn't contain blitz campaign data for {}",
                  campaignId);
        return std::nullopt;
    }
    // The end date is optional in the campaign data and is dereferenced for the countdown below,
    // so it has to be checked before that.
    if (!campaign->EndDate) {
        LOG.Error("GetUIBlitzLeaderboardRewardInfoPanelModel: can't get blitz ui leaderboard reward info panel "
                  "modelcause bltiz campaign data of {} doesn't contain end date",
                  campaignId);
        return std::nullopt;
    }
    // One answer serves two places: the mark on the total score tab and the state of the claim-all
    // button, so the two can't disagree.
    const bool hasNotification = BlitzLeaderboardNotificationHelper::HasNotification(currentTotalScore);
    UIBlitzLeaderboardRewardInfoPanelModel model;
    model.RankingRewardButtonModel = {.HeaderTabId = RANKING_REWARDS_TAB_ID,
                                      .TabNameString = LocalizationHelper::GetLocalizedString(
                                          LocalizationKeys::MainMenu::Operation::Blitz::RANK_REWARD_TAB),
                                      .TabNameKey = LocalizationKeys::MainMenu::Operation::Blitz::RANK_REWARD_TAB,
                                      .IsSelected = isShowRankingRewardTabFirst};
    model.TotalScoreRewardButtonModel = {.HeaderTabId = TOTAL_SCORE_REWARDS_TAB_ID,
                                         .TabNameString = LocalizationHelper::GetLocalizedString(
                                             LocalizationKeys::MainMenu::Operation::Blitz::TOTAL_SCORE_REWARD_TAB),
                                         .TabNameKey =
                                             LocalizationKeys::MainMenu::Operation::Blitz::TOTAL_SCORE_REWARD_TAB,
                                         .IsSelected = !isShowRankingRewardTabFirst,
                                         .IsShowNotification = hasNotification};
    // The last argument is the opposite of the notification: it is true when there is none.
    model.ClaimAllButtonModel =
        UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::Generic::CLAIM_ALL_BUTTON, {}, !hasNotification);
    model.SeasonEndCountdown = DateTimeHelper::GetGenericRemainingDateTimeKey(*campaign->EndDate);
    model.SpecificTab = isShowRankingRewardTabFirst ? UIBlitzLeaderboardRewardTabEnum::RankingReward
                                                    : UIBlitzLeaderboardRewardTabEnum::TotalScoreReward;
    model.CampaignId = campaignId;
    // The two lists report trouble differently: the ranking list is missing altogether when the
    // campaign has no tiers, while the total score list is at worst empty.
    model.RankingRewardNodeModels = GetUIBlitzLeaderboardRankingRewardNodeModels(campaignId, currentRank);
    model.TotalScoreRewardNodeModels = GetUIBlitzLeaderboardTotalScoreRewardNodeModels(currentTotalScore);
    return model;
}

// Makes a node for each ranking tier with its range of ranks and its rewards, split into three
// groups. A tier without a range or a reward group is logged and skipped, and the others are still
// listed.
std::optional<std::vector<UIBlitzLeaderboardRankingRewardNodeModel>>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardRankingRewardNodeModels(const std::string& campaignId,
                                                                               int currentRank) const {
    const Rows<BlitzRankingTierData> tiers = gameDataManager->TryGetAllOrderedBlitzRankingTierByCampaignId(campaignId);
    if (tiers.empty()) {
        LOG.Error("GetUIBlitzLeaderboardRankingRewardNodeModels: can't get blitz ui leaderboard ranking reward node "
                  "models cause game data doesn't contain ordered ranking tiers for bltiz campaign {}",
                  campaignId);
        return std::nullopt;
    }
    std::vector<UIBlitzLeaderboardRankingRewardNodeModel> nodes;
    for (const Shared<BlitzRankingTierData>& tier : tiers) {
        const auto range = gameDataManager->TryGetBlitzRankingFetchingRangeByTier(tier->Id, campaignId);
        if (!range) {
            LOG.Error("GetUIBlitzLeaderboardRankingRewardNodeModels: skip creating ranking reward node modelcause we "
                      "can't get blitz ranking range from ranking tier {} in campaign {}",
                      tier->Id, campaignId);
            continue;
        }
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(tier->RewardGroupId);
        if (!group) {
            LOG.Error("GetUIBlitzLeaderboardRankingRewardNodeModels: skip creating ranking reward node modelcause we "
                      "can't reward group data from {}",
                      tier->RewardGroupId);
            continue;
        }
        // Rewards are sorted into three lists because each goes through a different helper into
        // its own field of the node. Any type other than currency or title lands in the last list,
        // so a new reward type shows up as a special item. Within a list the group's order is
        // kept.
        std::vector<Shared<RewardItemData>> currencies, titles, others;
        for (const Shared<RewardItemData>& item : group->Items) {
            if (!item)
                continue;
            (item->Type == RewardTypeEnum::Currency ? currencies
             : item->Type == RewardTypeEnum::Title  ? titles
                                                    : others)
                .push_back(item);
        }
        // The fetched range counts from 0 and includes its end, while ranks count from 1, so both
        // ends move up by one: a range of 0 to 99 becomes ranks 1 to 100.
        const int first = range->Start + 1, last = range->End + 1;
        // The bottom tier is open-ended below its first rank.
        const bool isBottom = tier == tiers.back();
        // Both ends belong to the tier: with ranks 1 to 100, rank 100 is selected and rank 101 is
        // not. The separate check for the value that means no rank keeps an unranked player from
        // selecting a tier.
        nodes.push_back(
            {.IsSelected = currentRank != NONE_BLITZ_RANK_VALUE && first <= currentRank && currentRank <= last,
             .RankingRangeString = isBottom
                                       ? LocalizationHelper::GetLocalizedString(
                                             LocalizationKeys::MainMenu::Operation::Blitz::SEASON_RANK_RANGE_BRONZE,
                                             {std::to_string(first)})
                                       : LocalizationHelper::GetLocalizedString(
                                             LocalizationKeys::MainMenu::Operation::Blitz::SEASON_RANK_RANGE,
                                             {std::to_string(first), std::to_string(last)}),
             .RankAtlasName = tier->IconAtlasName,
             .RankIconName = tier->IconSpriteName,
             .RewardItemNodeModels = RewardItemHelper::ConvertToRewardItemModelList(currencies, true, false),
             .TitleTextNodeModels = RewardItemHelper::ConvertToUITitleTextNodeModelList(titles),
             .SpecialItemNodeModels = RewardItemHelper::ConvertToUISpecialItemNodeModelList(others)});
    }
    return nodes;
}

// Makes a node for each accumulated reward, with its claim state worked out from the blitz model
// and the given total score. The rewards don't depend on the campaign, so no campaign id is
// needed.
std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>
BlitzLeaderboardUIModelConverter::GetUIBlitzLeaderboardTotalScoreRewardNodeModels(int currentTotalScore) const {
    // The values are gathered in a local vector, so sorting rearranges this list of pointers and
    // not the table.
    std::vector<Shared<BlitzAccumulateRewardData>> rewards = gameDataManager->GetBlitzAccumulateRewardData().Values();
    // From the highest requirement down; equal ones keep the table's order.
    std::ranges::stable_sort(rewards, std::greater{}, [](const auto& reward) { return reward->ScoreRequired; });
    const Shared<BlitzModel> blitz = playerBlitz ? playerBlitz->Blitz() : nullptr;
    std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel> nodes;
    for (const Shared<BlitzAccumulateRewardData>& reward : rewards) {
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(reward->RewardGroupId);
        // A reward without its group is logged and left out, since the node takes its items from
        // the group.
        if (!group) {
            LOG.Error("GetUIBlitzLeaderboardTotalScoreRewardNodeModels: skip creating ranking reward node modelcause "
                      "we can't reward group data from {}",
                      reward->RewardGroupId);
            continue;
        }
        // Without a blitz model nothing counts as claimed, and the total score alone then decides
        // what can be claimed.
        const bool hasClaimed =
            blitz && std::ranges::find(blitz->ClaimedRewardIds, reward->Id) != blitz->ClaimedRewardIds.end();
        // Reaching the requirement exactly is enough: with 5000 required, a score of 5000 makes
        // the reward claimable and 4999 doesn't. A claimed reward is never claimable again,
        // however high the score.
        const bool isClaimable = !hasClaimed && currentTotalScore >= reward->ScoreRequired;
        // There are three states: claimed rewards get the claimed text, and both reachable and
        // unreached ones get the claim text. The button's last argument is false only for a reward
        // that can be claimed now, which is what sets the last two apart.
        nodes.push_back(
            {.RewardId = reward->Id,
             .TotalScoreString = ToText(reward->ScoreRequired, "N0"),
             .HasClaimed = hasClaimed,
             .IsClaimable = isClaimable,
             .RewardItemNodeModels = RewardItemHelper::ConvertToRewardItemModelList(group->Items, true, false),
             .ClaimButtonModel = UIGenericSecondaryButtonModel::FromText(
                 LocalizationHelper::GetLocalizedString(hasClaimed ? CLAIMED_BUTTON_KEY : CLAIM_BUTTON_KEY),
                 !isClaimable)});
    }
    return nodes;
}

} // namespace pellinor
