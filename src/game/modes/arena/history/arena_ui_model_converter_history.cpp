// The arena converter's pieces of the match-history popups.
#include "engine/core/format.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/profile_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/modes/arena/history/ui_arena_match_history_models.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "pellinor::ArenaUIModelConverter").On(LogChannel::All);

} // namespace

// A player's ids are returned just as the squad stores them, so they may include empty or repeated
// ones. A bot's entries are custom ids that must first be resolved to real character ids; empty
// slots are skipped and repeats dropped. If two custom entries both resolve to character x, the
// result holds x once.
std::optional<std::vector<std::string>>
ArenaUIModelConverter::GetCharacterIdsFromHistory(const std::string& campaignId,
                                                  const ArenaMatchProfileHistoryModel& profile) const {
    if (!profile.IsBot) {
        if (!profile.Squad) {
            LOG.Error("GetCharacterIdsFromHistory: Fail to find character Ids from profile of code <{}>.",
                      profile.Code);
            return std::nullopt;
        }
        return profile.Squad->Characters;
    }
    const Shared<ArenaBotData> bot = TryGetArenaBotData(campaignId);
    if (!bot) {
        LOG.Error("GetCharacterIdsFromHistory: Fail to find bot data from campaign Id <{}>.", campaignId);
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const std::string& entry : bot->CustomCharacterIds) {
        if (entry.empty())
            continue;
        const Shared<CustomPlayableCharacterData> custom = gameDataManager->TryGetCustomPlayableCharacterData(entry);
        if (!custom) {
            LOG.Error("GetCharacterIdsFromHistory: Fail to find custom character data with Id <{}>.", entry);
            // One unknown custom id gives up the whole bot, so the caller gets either the full set
            // of characters or nothing.
            return std::nullopt;
        }
        if (std::ranges::find(ids, custom->CharacterID) == ids.end())
            ids.push_back(custom->CharacterID);
    }
    return ids;
}

// Collects the characters of both sides over all matches first and then looks up their atlases, so
// a character met in ten matches is looked up once. Names are made unique as well, because several
// characters may share an atlas. Both results keep the order of first appearance.
std::vector<std::string> ArenaUIModelConverter::GetCharacterAtlasesNameFromHistory(
    const std::vector<Shared<ArenaMatchHistoryModel>>& histories) const {
    std::vector<std::string> ids, atlases;
    for (const Shared<ArenaMatchHistoryModel>& history : histories) {
        if (!history)
            continue;
        for (const Shared<ArenaMatchProfileHistoryModel>& profile : {history->OffenseProfile, history->DefenseProfile})
            if (profile)
                if (const auto found = GetCharacterIdsFromHistory(history->CampaignId, *profile))
                    for (const std::string& id : *found)
                        if (!id.empty() && std::ranges::find(ids, id) == ids.end())
                            ids.push_back(id);
    }
    for (const std::string& id : ids) {
        const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(id);
        if (!asset) {
            LOG.Error("GetCharacterAtlasesNameFromHistory: Unable to find asset data for character Id <{}>.", id);
            // A character without asset data costs only its own atlas; the rest are still
            // returned.
            continue;
        }
        if (!asset->CharacterIconAtlas.empty() &&
            std::ranges::find(atlases, asset->CharacterIconAtlas) == atlases.end())
            atlases.push_back(asset->CharacterIconAtlas);
    }
    return atlases;
}

// Title and XP are required and their absence gives nothing, while a missing avatar only leaves
// its id empty and is left for the caller's avatar lookup to judge. A title that has only a prefix
// or only a suffix is accepted, with the other id left unset.
std::optional<ArenaUIModelConverter::OpponentPlayerData>
ArenaUIModelConverter::TryGetOpponentPlayerData(const ArenaMatchProfileHistoryModel* profile) const {
    if (!profile)
        return std::nullopt;
    OpponentPlayerData data;
    data.AvatarId = profile->Avatar ? profile->Avatar->Id : std::string();
    if (!profile->Title)
        return std::nullopt;
    const auto& titles = profile->Title->TitleByType;
    if (const auto prefix = titles.find(TitleType::Prefix); prefix != titles.end())
        data.TitlePrefixId = prefix->second;
    if (const auto suffix = titles.find(TitleType::Suffix); suffix != titles.end())
        data.TitleSuffixId = suffix->second;
    if (!profile->XP)
        return std::nullopt;
    // The profile stores XP, not a level, so the level is worked out from the game data.
    data.LevelString = std::to_string(gameDataManager->GetPlayerLevel(*profile->XP).Level);
    return data;
}

// Brings bots and players into the same small record first, so that the avatar and title lookups
// below serve both. Any failed lookup is logged and returns nothing, so a caller never gets a
// half-filled profile.
std::optional<UIArenaMatchHistoryNodeProfileModel>
ArenaUIModelConverter::ConvertToUIArenaMatchHistoryNodeProfileModel(const ArenaMatchProfileHistoryModel& profile,
                                                                    const std::string& campaignId) const {
    OpponentPlayerData data;
    if (profile.IsBot) {
        const Shared<ArenaBotData> bot = TryGetArenaBotData(campaignId);
        if (!bot) {
            LOG.Error("ConvertToUIArenaMatchHistoryNodeProfileModel: Fail to find bot data from campaign with Id <{}>.",
                      campaignId);
            return std::nullopt;
        }
        // These values are matched by position, so their order must follow the field order of
        // OpponentPlayerData.
        data = {bot->AvatarId, bot->TitlePrefixId, bot->TitleSuffixId, std::to_string(bot->Level)};
    } else if (const auto found = TryGetOpponentPlayerData(&profile)) {
        data = *found;
    } else {
        LOG.Error("ConvertToUIArenaMatchHistoryNodeProfileModel: Fail to get player data from opponent profile with "
                  "code <{}>.",
                  profile.Code);
        return std::nullopt;
    }
    const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(data.AvatarId);
    if (!avatar) {
        LOG.Error("ConvertToUIArenaMatchHistoryNodeProfileModel: Fail to find avatar data with Id <{}>.",
                  data.AvatarId);
        return std::nullopt;
    }
    const auto title = PlayerProfileLocalizationHelper::TryGetLocalizedTitle(data.TitlePrefixId, data.TitleSuffixId);
    if (!title) {
        LOG.Error("ConvertToUIArenaMatchHistoryNodeProfileModel: Fail to localize title string with prefix Id <{}> and "
                  "suffix Id <{}>.",
                  data.TitlePrefixId, data.TitleSuffixId);
        return std::nullopt;
    }
    UIArenaMatchHistoryNodeProfileModel model;
    // The name comes from the match's own profile even for a bot, whose other details come from
    // the campaign's bot data.
    model.NameString = profile.Name;
    model.ProfileIconAtlasName = avatar->IconAtlas;
    model.ProfileIconAssetName = avatar->IconName;
    model.LevelString = data.LevelString;
    model.Title = *title;
    return model;
}

// Walks from the game config to the reward, to its first item and to that item's asset data, and
// returns nothing as soon as one of them is missing. Further items of the reward are not mentioned
// in the text.
std::optional<std::string> ArenaUIModelConverter::GetLocalizedDefenseRewardText() const {
    const std::string& rewardId = gameDataManager->GetGameConfig()->ArenaDefenseSuccessRewardId;
    const Shared<RewardGameDataModel> reward = gameDataManager->TryGetRewardGroupItemsData(rewardId);
    if (!reward) {
        LOG.Error("GetLocalizedDefenseRewardText: Fail to find arena defense reward with Id <{}>.", rewardId);
        return std::nullopt;
    }
    // The list can hold a null first entry, so both checks are needed before it is dereferenced
    // below.
    if (reward->Items.empty() || !reward->Items.front()) {
        LOG.Error("GetLocalizedDefenseRewardText: Arena defense reward with Id <{}> contain no item.", rewardId);
        return std::nullopt;
    }
    const RewardItemData& item = *reward->Items.front();
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(item.ItemID);
    if (!asset) {
        LOG.Error("GetLocalizedDefenseRewardText: Fail to find item asset data for reward with Id <{}>.", item.ItemID);
        return std::nullopt;
    }
    return LocalizationHelper::GetLocalizedString(
        LocalizationKeys::MainMenu::Operation::Arena::History::FOOTER_DEFENSE_REWARD,
        {ToText(item.Amount, "N0"), LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey)});
}

// Time left is the arena stage's limit minus the clear time. With a limit of 90 and a clear time
// of 14.5 it is 75.5 seconds, or 75500 milliseconds, which is then split into minutes, seconds and
// milliseconds. The limit is read from the current default arena stage, not from the match.
std::string ArenaUIModelConverter::GetHistoryMatchTimeLeftString(std::optional<float> gameplayClearTime) const {
    const std::string stageId = gameDataManager->GetDefaultArenaStageId();
    const Shared<ArenaStageData> stage = gameDataManager->TryGetArenaStageDataById(stageId);
    if (!stage)
        LOG.Error("GetHistoryMatchTimeLeftString: GameDataManager doesn't contain StageData of stageId : {}", stageId);
    // A missing stage or clear time counts as zero left, and so does a clear time beyond the
    // limit, so the text never shows a negative time.
    const double left = stage && gameplayClearTime ? std::max(0.0, double(stage->TimeLimit) - *gameplayClearTime) : 0.0;
    // Rounding to whole milliseconds before the split lets a carry reach the larger units: 59.9996
    // seconds becomes 60000 milliseconds, a full minute.
    const TimeSpan span = TimeSpan::FromMilliseconds(RoundHalfAway(left * 1000.0));
    return LocalizationHelper::GetLocalizedString(
        LocalizationKeys::MainMenu::Operation::Arena::History::TIME_LEFT_FORMAT,
        {std::to_string(span.Minutes()), ToText(span.Seconds(), TIME_SECOND_FORMAT),
         ToText(span.Milliseconds(), TIME_MILLISECOND_F0RMAT)});
}

} // namespace pellinor
