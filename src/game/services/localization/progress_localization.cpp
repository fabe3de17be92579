#include "game/services/localization/progress_localization.h"

#include "engine/core/text.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

namespace {

using Texts = std::vector<std::string>;

constexpr Logger CONDITION_LOG("{0}| {1}: ", "GameConditionLocalizationHelper");
constexpr Logger TITLE_LOG("PlayerProfileLocalizationHelper| TryGetLocalizedPlayerTitle : ");

/// In the order in which they are announced.
constexpr std::pair<std::string_view, GameModeEnum> UNLOCKABLE_GAMEPLAYS[] = {
    {"anima-harvest", GameModeEnum::AnimaHarvest}, {"tactical-drill", GameModeEnum::TacticalDrill},
    {"gauntlet", GameModeEnum::Gauntlet},          {"arena", GameModeEnum::Arena},
    {"blitz_easy", GameModeEnum::Blitz},           {"blitz_normal", GameModeEnum::Blitz},
    {"blitz_hard", GameModeEnum::Blitz},           {"blitz_nightmare", GameModeEnum::Blitz},
    {"blitz_apocalypse", GameModeEnum::Blitz},
};

std::string Localize(std::string_view key, const Texts& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

template <class Record>
Texts NameOf(const Shared<Record>& record) {
    return record ? Texts{Localize(record->LocalizationName)} : Texts();
}

Texts ResourceActName(std::string_view formatKey, const Shared<ResourceModeActData>& act) {
    if (!act)
        return {};
    // A gameplay mode has no name of its own, so its game mode's stands for it.
    const GameModeEnum mode = act->GameplayMode ? act->GameplayMode->GameMode : GameModeEnum();
    return {Localize(formatKey, {mode ? Localize(mode->LocalizationKey) : "", Localize(act->LocalizationName)})};
}

/// What fills a condition's text: no texts where a record or parameter is missing, and nothing at all for a kind of
/// condition that has no text.
std::optional<Texts> GetLocalizationParams(GameConditionEnum condition, const Texts& params) {
    const GameDataManager& gameData = Require<GameDataManager>();
    const std::string first = params.empty() ? "" : params[0];
    switch (condition) {
    case GameConditionEnum::MissionChapterCompleted: {
        const auto chapter = gameData.GetMissionChapterDataByID(first);
        return chapter ? Texts{ToText(chapter->ChapterNumber)} : Texts();
    }
    case GameConditionEnum::MissionActCompleted: {
        const auto act = gameData.TryGetMissionActData(first);
        return act ? Texts{Localize(act->LocalizationName, {ToText(act->ChapterNumber), ToText(act->ActNumber)})}
                   : Texts();
    }
    case GameConditionEnum::StoryChapterCompleted: return NameOf(gameData.TryGetStoryChapterDataByID(first));
    case GameConditionEnum::StoryActCompleted: return NameOf(gameData.TryGetStoryActDataByID(first));
    case GameConditionEnum::HarvestActCompleted:
        return ResourceActName(LocalizationKeys::MainMenu::Operation::ANIMA_HARVEST_ACT_NAME,
                               gameData.TryGetAnimaHarvestActDataByID(first));
    case GameConditionEnum::TrainingActCompleted:
        return ResourceActName(LocalizationKeys::MainMenu::Operation::TACTICAL_DRILLS_ACT_NAME,
                               gameData.TryGetTacticalDrillActDataByID(first));
    case GameConditionEnum::IsPlayerReachLevel:
    case GameConditionEnum::HaveCharacterReachLevel:
    case GameConditionEnum::HaveCharacterSkillReachLevel: return first.empty() ? Texts() : Texts{first};
    case GameConditionEnum::HaveMissionChapterReachOverallStar: {
        const auto group =
            params.size() < 2 || params[1].empty() ? nullptr : gameData.TryGetChapterGroupByChapterId(first);
        return group ? Texts{Localize(group->LocalizationName), params[1]} : Texts();
    }
    default: return std::nullopt;
    }
}

bool IsOpenedAbove(int previousLevel, const Shared<GameConditionGroupData>& group) {
    if (!group || !group->Conditions)
        return false;
    const auto condition = FirstOrDefault(*group->Conditions, [](const auto& each) {
        return each->UnlockCondition == GameConditionEnum::IsPlayerReachLevel;
    });
    if (!condition || condition->UnlockConditionParams.empty())
        return false;
    const std::optional<int> requiredLevel = TryParseInt(condition->UnlockConditionParams[0]);
    return requiredLevel && previousLevel < *requiredLevel && GameConditionHelper::IsPassGameCondition(*condition);
}

/// Empty for an empty id, and nothing for an id that has no record.
std::optional<std::string> TryGetTitleText(std::string_view side, std::string_view titleId,
                                           const Shared<TitleData>& title) {
    if (titleId.empty())
        return "";
    if (title)
        return Localize(title->LocalizationDescription);
    TITLE_LOG.Error("{} title {} doesn't exist in game data", side, titleId);
    return std::nullopt;
}

} // namespace

std::string GameConditionLocalizationHelper::GetLocalizedGameConditionString(const GameConditionData* conditionData) {
    if (!conditionData || conditionData->UnlockCondition == GameConditionEnum::None)
        return {};
    const GameConditionEnum condition = conditionData->UnlockCondition;
    if (!condition) {
        CONDITION_LOG.Error("Condition is null");
        return {};
    }
    if (const std::optional<Texts> params = GetLocalizationParams(condition, conditionData->UnlockConditionParams))
        return Localize(condition->LocalizationDesc, *params);
    CONDITION_LOG.Error("{}", condition);
    return {};
}

std::vector<std::string>
PlayerLevelUpLocalizationHelper::GetAllLevelUpLocalizedGameModeUnlockedString(int previousLevel) {
    const GameDataManager& gameData = Require<GameDataManager>();
    Texts lines;
    for (const auto& [gameplayId, gameMode] : UNLOCKABLE_GAMEPLAYS) {
        if (IsOpenedAbove(previousLevel, gameData.TryGetGameConditionGroupByID(gameplayId)))
            lines.push_back(GetLocalizedUnlockGameMode(gameplayId, gameMode, gameData));
    }
    return lines;
}

std::string PlayerLevelUpLocalizationHelper::GetLocalizedUnlockGameMode(std::string_view gameplayId,
                                                                        GameModeEnum gameMode,
                                                                        const GameDataManager& gameDataManager) {
    std::string name = Localize(gameMode->LocalizationKey);
    if (gameMode == GameModeEnum::Blitz) {
        const auto difficulty = gameDataManager.GetBlitzDifficultyData().GetOr(gameplayId);
        if (!difficulty)
            return {};
        name = Localize(LocalizationKeys::PlayerLevelUp::BLITZ_DIFFICULTY_FORMAT,
                        {name, Localize(difficulty->LocalizationName)});
    }
    return Localize(LocalizationKeys::PlayerLevelUp::GAMEMODE_UNLOCK_FORMAT,
                    {TextStyleUtilities::Colored(name, ColorStyleEnum::ColorUnlockGameModeText)});
}

std::optional<PlayerProfileLocalizationHelper::PlayerTitleModel>
PlayerProfileLocalizationHelper::TryGetLocalizedPlayerTitle() {
    const PlayerProfileData& profile = Require<UserDataManager>().UserData().GetPlayerProfile();
    const std::optional<std::string> prefixId = profile.TryGetTitleByType(TitleType::Prefix);
    const std::optional<std::string> suffixId = prefixId ? profile.TryGetTitleByType(TitleType::Suffix) : std::nullopt;
    if (suffixId)
        return TryGetLocalizedTitle(*prefixId, *suffixId);
    TITLE_LOG.Error("{} title doesn't exist in player profile data", prefixId ? "suffix" : "prefix");
    return std::nullopt;
}

std::optional<PlayerProfileLocalizationHelper::PlayerTitleModel>
PlayerProfileLocalizationHelper::TryGetLocalizedTitle(std::string_view prefixTitleId, std::string_view suffixTitleId) {
    if (prefixTitleId.empty() && suffixTitleId.empty())
        return PlayerTitleModel{Localize(LocalizationKeys::MainMenu::PlayerProfile::NO_TITLE), true};
    const GameDataManager& gameData = Require<GameDataManager>();
    const auto prefix = TryGetTitleText("prefix", prefixTitleId, gameData.TryGetPrefixTitleData(prefixTitleId));
    const auto suffix =
        prefix ? TryGetTitleText("suffix", suffixTitleId, gameData.TryGetSuffixTitleData(suffixTitleId)) : std::nullopt;
    if (!suffix)
        return std::nullopt;
    // Thai puts the describing word after the noun: "Brave Captain" is "กัปตันกล้าหาญ".
    return PlayerTitleModel{Localize("player-profile/title-format", {*prefix, *suffix}), false};
}

} // namespace pellinor
