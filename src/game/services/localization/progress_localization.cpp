/*
 * Builds the localized sentences that tell a player about progress: what an unlock condition asks
 * for, which game modes a level-up has opened, and how a profile title reads. For a condition, its
 * kind picks a handler from a shared table, the handler turns the raw parameters into display
 * values, and these fill the placeholders of that kind's text. A level-up walks two fixed tables
 * of ids and tests the condition group behind each id. A title joins a prefix and a suffix. Game
 * and player records are looked up at the time of the call, so the services that hold them must
 * already be there.
 */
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

using GameplayUnlock = std::pair<std::string_view, GameModeEnum>;

/// The game modes that a level opens, and the blitz difficulties after them, in the order in which they are
/// announced.
constexpr GameplayUnlock GAMEMODE_UNLOCK_GAMEPLAY_IDS_LOOKUP[] = {
    {"anima-harvest", GameModeEnum::AnimaHarvest},
    {"tactical-drill", GameModeEnum::TacticalDrill},
    {"gauntlet", GameModeEnum::Gauntlet},
    {"arena", GameModeEnum::Arena},
};
// Each row carries the same mode, so only the id tells the difficulties apart. The id serves
// twice: it finds the condition group that opens the difficulty, and later the difficulty record
// that supplies its name.
constexpr GameplayUnlock BLITZ_DIFFICULTY_UNLOCK_GAMEPLAY_IDS_LOOKUP[] = {
    {"blitz_easy", GameModeEnum::Blitz},       {"blitz_normal", GameModeEnum::Blitz},
    {"blitz_hard", GameModeEnum::Blitz},       {"blitz_nightmare", GameModeEnum::Blitz},
    {"blitz_apocalypse", GameModeEnum::Blitz},
};

// The parameters fill the placeholders of the text; without them the text is fetched with an empty
// list.
std::string Localize(std::string_view key, const Texts& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

using Params = std::optional<Texts>;

// Fetched anew on each use, which lets the handlers below stay without state and be shared.
const GameDataManager& GameData() {
    return Require<GameDataManager>();
}

/// The first parameter, or nothing when it is missing or empty.
std::optional<std::string> FirstParam(const Texts& params) {
    // The size is tested first, because indexing an empty list would be undefined behaviour.
    if (params.empty() || params[0].empty())
        return std::nullopt;
    return params[0];
}

// Works for any record type with a LocalizationName. A null record passes through as nothing, so
// callers can hand over a lookup result unchecked. In the result, the outer braces make the
// optional and the inner ones a list with one text.
template <class Record>
Params NameOf(const Shared<Record>& record) {
    return record ? Params{{Localize(record->LocalizationName)}} : std::nullopt;
}

// Localizes in two layers: the mode's name and the act's name are resolved first, then both go
// into the text of formatKey. The outcome is a single finished parameter, not two. An act without
// a gameplay mode still gets a text, with an empty string in the mode's place.
Params ResourceActName(std::string_view formatKey, const Shared<ResourceModeActData>& act) {
    if (!act)
        return std::nullopt;
    // A gameplay mode has no name of its own, so its game mode's stands for it.
    const GameModeEnum mode = act->GameplayMode ? act->GameplayMode->GameMode : GameModeEnum();
    return Texts{Localize(formatKey, {mode ? Localize(mode->LocalizationKey) : "", Localize(act->LocalizationName)})};
}

// Yields the chapter's number rather than its name: an id whose record has ChapterNumber 3 gives
// the one parameter "3".
class MissionChapterCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        const auto chapter = id ? GameData().GetMissionChapterDataByID(*id) : nullptr;
        return chapter ? Params{{ToText(chapter->ChapterNumber)}} : std::nullopt;
    }
};

// The act's name is itself a text with parameters. An act with chapter number 2 and act number 5
// has its name localized with "2" and "5", and that finished name becomes the only parameter.
class MissionActCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        const auto act = id ? GameData().TryGetMissionActData(*id) : nullptr;
        if (!act)
            return std::nullopt;
        return Texts{Localize(act->LocalizationName, {ToText(act->ChapterNumber), ToText(act->ActNumber)})};
    }
};

// The id is dereferenced only when present, and NameOf covers an id that has no record.
class StoryChapterCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        return id ? NameOf(GameData().TryGetStoryChapterDataByID(*id)) : std::nullopt;
    }
};

// Same path as for story chapters, but through the act records.
class StoryActCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        return id ? NameOf(GameData().TryGetStoryActDataByID(*id)) : std::nullopt;
    }
};

// Differs from the training handler below only in the format text and the record table;
// ResourceActName does the rest, including the case of an unknown id.
class HarvestActCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        return id ? ResourceActName(LocalizationKeys::MainMenu::Operation::ANIMA_HARVEST_ACT_NAME,
                                    GameData().TryGetAnimaHarvestActDataByID(*id))
                  : std::nullopt;
    }
};

class TrainingActCompletedLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto id = FirstParam(conditionParams);
        return id ? ResourceActName(LocalizationKeys::MainMenu::Operation::TACTICAL_DRILLS_ACT_NAME,
                                    GameData().TryGetTacticalDrillActDataByID(*id))
                  : std::nullopt;
    }
};

/// A condition whose first parameter is the number that its text shows.
class FirstParamLocalization : public IGameConditionLocalizationHandler {
public:
    // The value is passed on as written, without being parsed or checked as a number: "30" gives
    // the one parameter "30".
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto first = FirstParam(conditionParams);
        return first ? Params{{*first}} : std::nullopt;
    }
};

// These types add nothing to their base; each gives one kind of condition its own entry in the
// handler table, so one can change later without affecting the others.
class IsPlayerReachLevelLocalization : public FirstParamLocalization {};
class HaveCharacterReachLevelLocalization : public FirstParamLocalization {};
class HaveCharacterSkillReachLevellLocalization : public FirstParamLocalization {};

// Needs two parameters, a chapter id and a star count. The name shown is that of the chapter's
// group, not of the chapter, and the count is copied unchanged: with "20" as second parameter the
// result is the group's name and "20".
class HaveMissionChapterReachOverallStarLocalization : public IGameConditionLocalizationHandler {
public:
    Params GetLocalizationParams(const Texts& conditionParams) const override {
        const auto chapterId = FirstParam(conditionParams);
        if (!chapterId || conditionParams.size() < 2 || conditionParams[1].empty())
            return std::nullopt;
        const auto group = GameData().TryGetChapterGroupByChapterId(*chapterId);
        return group ? Params{{Localize(group->LocalizationName), conditionParams[1]}} : std::nullopt;
    }
};

// Tells whether the level condition of a group was out of reach at previousLevel and holds now.
// With a required level of 10, a previous level of 9 passes the comparison, while 10 fails it
// because the mode was already open. Only the first level condition in the group is considered; a
// group without one is never announced.
bool IsOpenedAbove(int previousLevel, const Shared<GameConditionGroupData>& group) {
    if (!group || !group->Conditions)
        return false;
    const auto condition = FirstOrDefault(*group->Conditions, [](const auto& each) {
        return each->UnlockCondition == GameConditionEnum::IsPlayerReachLevel;
    });
    if (!condition || condition->UnlockConditionParams.empty())
        return false;
    // A parameter that does not parse as a number makes the result false. The comparison comes
    // before the condition check, so levels already passed are dismissed cheaply.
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

// The table is built on the first call and kept until the program ends, so the returned reference
// and the pointers into it stay valid. A new kind of condition needs an entry here; without one
// its text comes out empty and an error is logged.
const Map<GameConditionEnum, std::unique_ptr<IGameConditionLocalizationHandler>>&
GameConditionLocalizationHelper::LocalizationHandlers() {
    static const auto localizationHandlers = [] {
        Map<GameConditionEnum, std::unique_ptr<IGameConditionLocalizationHandler>> handlers;
        handlers[GameConditionEnum::MissionChapterCompleted] = std::make_unique<MissionChapterCompletedLocalization>();
        handlers[GameConditionEnum::MissionActCompleted] = std::make_unique<MissionActCompletedLocalization>();
        handlers[GameConditionEnum::StoryChapterCompleted] = std::make_unique<StoryChapterCompletedLocalization>();
        handlers[GameConditionEnum::StoryActCompleted] = std::make_unique<StoryActCompletedLocalization>();
        handlers[GameConditionEnum::HarvestActCompleted] = std::make_unique<HarvestActCompletedLocalization>();
        handlers[GameConditionEnum::TrainingActCompleted] = std::make_unique<TrainingActCompletedLocalization>();
        handlers[GameConditionEnum::IsPlayerReachLevel] = std::make_unique<IsPlayerReachLevelLocalization>();
        handlers[GameConditionEnum::HaveCharacterReachLevel] = std::make_unique<HaveCharacterReachLevelLocalization>();
        handlers[GameConditionEnum::HaveCharacterSkillReachLevel] =
            std::make_unique<HaveCharacterSkillReachLevellLocalization>();
        handlers[GameConditionEnum::HaveMissionChapterReachOverallStar] =
            std::make_unique<HaveMissionChapterReachOverallStarLocalization>();
        return handlers;
    }();
    return localizationHandlers;
}

// Tells apart two cases that both give an empty text: the kind None is a normal state and returns
// silently, while an unset kind is logged as an error.
std::string GameConditionLocalizationHelper::GetLocalizedGameConditionString(const GameConditionData* conditionData) {
    if (!conditionData || conditionData->UnlockCondition == GameConditionEnum::None)
        return {};
    const GameConditionEnum condition = conditionData->UnlockCondition;
    if (!condition) {
        CONDITION_LOG.Error("Condition is null");
        return {};
    }
    // The lookup yields a pointer to the owning entry, hence the double dereference below. The
    // handler stays owned by the table.
    const std::unique_ptr<IGameConditionLocalizationHandler>* handler = LocalizationHandlers().TryGet(condition);
    if (!handler) {
        CONDITION_LOG.Error("{}", condition);
        return {};
    }
    // When the handler resolves nothing, an empty list is passed on, so the player still gets the
    // sentence instead of no text.
    return Localize(condition->LocalizationDesc,
                    (*handler)->GetLocalizationParams(conditionData->UnlockConditionParams).value_or(Texts()));
}

// previousLevel is the level before the rise, and the player's data must already hold the new one,
// since the conditions are tested against the present state. One call covers a rise of several
// levels.
std::vector<std::string>
PlayerLevelUpLocalizationHelper::GetAllLevelUpLocalizedGameModeUnlockedString(int previousLevel) {
    const GameDataManager& gameData = Require<GameDataManager>();
    Texts lines;
    // Spans let one loop run over two arrays of different length, four and five rows, while
    // keeping the order of announcement.
    for (const auto& lookup : {std::span<const GameplayUnlock>(GAMEMODE_UNLOCK_GAMEPLAY_IDS_LOOKUP),
                               std::span<const GameplayUnlock>(BLITZ_DIFFICULTY_UNLOCK_GAMEPLAY_IDS_LOOKUP)}) {
        for (const auto& [gameplayId, gameMode] : lookup) {
            if (IsOpenedAbove(previousLevel, gameData.TryGetGameConditionGroupByID(gameplayId)))
                lines.push_back(GetLocalizedUnlockGameMode(gameplayId, gameMode, gameData));
        }
    }
    return lines;
}

// gameMode is dereferenced without a check, so it must be set. For the blitz, the mode's name and
// the difficulty's name are first merged into one name.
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
    // Only the name is coloured, before it goes into the sentence, so the surrounding words keep
    // their style.
    return Localize(LocalizationKeys::PlayerLevelUp::GAMEMODE_UNLOCK_FORMAT,
                    {TextStyleUtilities::Colored(name, ColorStyleEnum::ColorUnlockGameModeText)});
}

// The suffix is looked up only once a prefix was found, so the error names the first one missing.
// An id that is present but empty is no failure here; TryGetLocalizedTitle deals with it.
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

// Two empty ids mean that the player wears no title, which gives a text of its own and sets the
// flag. With just one empty id, the normal format is used and that side is filled with an empty
// string.
std::optional<PlayerProfileLocalizationHelper::PlayerTitleModel>
PlayerProfileLocalizationHelper::TryGetLocalizedTitle(std::string_view prefixTitleId, std::string_view suffixTitleId) {
    if (prefixTitleId.empty() && suffixTitleId.empty())
        return PlayerTitleModel{Localize(LocalizationKeys::MainMenu::PlayerProfile::NO_TITLE), true};
    const GameDataManager& gameData = Require<GameDataManager>();
    // The record is looked up even for an empty id, but TryGetTitleText then ignores it. If the
    // prefix fails, the suffix is not tried, so one error is logged at most.
    const auto prefix = TryGetTitleText("prefix", prefixTitleId, gameData.TryGetPrefixTitleData(prefixTitleId));
    const auto suffix =
        prefix ? TryGetTitleText("suffix", suffixTitleId, gameData.TryGetSuffixTitleData(suffixTitleId)) : std::nullopt;
    if (!suffix)
        return std::nullopt;
    // Thai puts the describing word after the noun: "Brave Captain" is "กัปตันกล้าหาญ".
    return PlayerTitleModel{Localize("player-profile/title-format", {*prefix, *suffix}), false};
}

} // namespace pellinor
