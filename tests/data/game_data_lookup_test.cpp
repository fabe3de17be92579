/*
 * Checks the questions that the game asks of loaded data, from names, levels and bonds to stages,
 * seasons, rewards and conditions. Each fixture test loads a small document holding just the
 * tables it needs, then compares lookups with values worked out by hand; many rows stand in an
 * awkward order, so that a result shows whether it was sorted or follows the table. Expected
 * errors are mostly registered ahead of the call that logs them. The helpers for characters,
 * conditions and canon characters are called without the manager as an argument, so the document
 * has to be loaded before they are used. A test that loads twice replaces the tables of its first
 * document.
 */
#include "game_data_test.h"

#include "engine/core/json.h"
#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/gameplay_models.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/custom_character_helper.h"
#include "game/data/player/player_character_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/dialog_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/records/task_data.h"
#include "game/data/special_offer_seen_data.h"
#include "game/foundation/string_enums.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {

using GameDataLookup = GameDataTest;
using Texts = std::vector<std::string>;

// Needs no document: scaling, sorting and the conversions between enumerations work on their
// arguments alone.
TEST(Enumerations, BonusesScaleAndSortByTheirStat) {
    using Bonus = BonusStatTypeEnum;
    // Stands in for a character's stats: an attack of 200 and 0.2 for anything else, so flat stats
    // and rates can be told apart.
    const auto readStat = [](CharacterStatTypeEnum stat) {
        return stat == CharacterStatTypeEnum::Attack ? 200.0f : 0.2f;
    };
    // Three ways to apply a bonus: 150 percent of 200 is 300, a flat 50 added to 200 is 250, and
    // 10 points on a rate count as 0.1, so 0.2 becomes 0.3.
    EXPECT_FLOAT_EQ(GetScaledActionValueFromStat(readStat, "hero", Bonus::AttackPercent, 150), 300);
    EXPECT_FLOAT_EQ(GetScaledActionValueFromStat(readStat, "hero", Bonus::Attack, 50), 250);
    EXPECT_FLOAT_EQ(GetScaledActionValueFromStat(readStat, "hero", Bonus::CritRate, 10), 0.3f);
    // The health bonus drops out, and the attack percentage goes before the flat attack, so the
    // values 1, 2, 3 come back as 3, 1.
    const auto sorted = SortBonusStats({{Bonus::Attack, 1}, {Bonus::Health, 2}, {Bonus::AttackPercent, 3}}, true, true);
    EXPECT_EQ(Select(sorted, [](const auto& bonus) { return bonus.second; }), (std::vector{3.0f, 1.0f}));
    // A passive skill has no upgrade type to convert to, so the parse has to come back empty and
    // not with some default.
    EXPECT_FALSE(TryParseUpgradeType(CharacterSkillTypeEnum::Passive));
    EXPECT_EQ(CurrencyIdFromInt(-1), CurrencyId::CharacterShard);
    EXPECT_EQ(InventoryGroupEnum::Consumable->ItemTypes().size(), 3u);
    EXPECT_TRUE(InventoryGroupEnum::None->ItemTypes().empty());
}

TEST_F(GameDataLookup, NamesAreCheckedForLengthThenFormatThenWords) {
    using enum NameVerificationErrorTypeEnum;
    // Limits of 3 to 9 for names and 8 for signatures. The bad word is in capitals and the
    // permitted name has one, so the cases below also test that letter case is ignored.
    Load(R"({"game_info": {"min_player_name": 3, "max_player_name": 9, "max_signature_length": 8},
        "bad_words": ["ASS"], "white_list": ["Cassie"]})");
    // "PlayerOne" has exactly 9 letters, so the upper limit is included. The Thai name has 8
    // characters but 20 bytes in UTF-8, so characters are counted. "cassie" contains the bad word
    // yet is permitted as a whole name, which "cassie2" is not. "a b c" and "café" fit the length
    // and fail on their characters.
    const std::pair<const char*, NameVerificationErrorTypeEnum> cases[] = {
        {"PlayerOne", None},      {"สวัสดี12", None},          {"cassie", None},
        {"cassie2", BadWord},     {"ab", InvalidNameLength}, {"far_too_long", InvalidNameLength},
        {"a b c", InvalidFormat}, {"café", InvalidFormat}};
    for (const auto& [name, expected] : cases) {
        // Left without a value on purpose of the check: VerifyName has to write the error on
        // success too, or the comparison with None would read an unset variable.
        NameVerificationErrorTypeEnum error;
        EXPECT_EQ(data->VerifyName(name, error), expected == None) << name;
        EXPECT_EQ(error, expected) << name;
    }
    // A signature may hold a line break and punctuation, which a name may not. The next two fail
    // on the word inside "Bass", at 6 characters well within the limit, and on 9 characters
    // against 8.
    EXPECT_TRUE(data->VerifySignature("hi\n:)"));
    EXPECT_FALSE(data->VerifySignature("a Bass"));
    EXPECT_FALSE(data->VerifySignature("123456789"));
}

TEST_F(GameDataLookup, LevelsFollowExperience) {
    // One table of levels serves the player, the characters and the bonds. The outer text doubles
    // its braces because fmt reads it, while the inserted table is an argument and keeps single
    // ones.
    Load(fmt::format(
        R"({{"game_info": {{"max_level": 3}}, "player_xp_data": {0}, "player_character_xp_data": {0}, "player_bond_xp_data": {0}}})",
        R"({"1": {"level": 1}, "2": {"level": 2, "cumulative_xp_required": 100}, "3": {"level": 3, "cumulative_xp_required": 250}})"));
    // For 249 points: level 2 began at 100, so 149 lie within it, and it spans 250 - 100 = 150.
    // The player's figure is the running total, 250, not the span. At 900 the last level is
    // reached and the remaining figures are 0.
    const struct {
        int xp, level, within, size, playerNext;
    } cases[] = {{99, 1, 99, 100, 100}, {100, 2, 0, 150, 250}, {249, 2, 149, 150, 250}, {900, 3, 0, 0, 0}};
    for (const auto& c : cases) {
        const auto character = data->GetCharacterLevel(c.xp);
        EXPECT_EQ(std::tie(character.Level, character.CurrentLevelXP, character.NextLevelXPRequired),
                  std::tie(c.level, c.within, c.size));
        const auto player = data->GetPlayerLevel(c.xp);
        EXPECT_EQ(std::tuple(player.Level, player.NextLevelXPRequired, player.IsReachMaxLevel),
                  std::tuple(c.level, c.playerNext, c.level == 3));
        // Bond experience may be fractional: 99.5 is still level 1, so a part of a point does not
        // round up into the next level.
        EXPECT_EQ(data->GetBondLevelByXP(c.xp + 0.5f).Level, c.level);
    }
    // The step into the last level, 250 - 100, and not the total of 250.
    EXPECT_EQ(data->GetMaxLevelRequiredBondXP(), 150);
}

TEST_F(GameDataLookup, APlayableCharacterWinsOverAnEnemyAndBondsGoByBondIdentity) {
    // "max" is both a playable character and an enemy. "max_alt" shares the bond id "ace" with
    // him, "loner" has none, and the bond table holds a single row, from ace to belle.
    Load(
        R"({"game_info": {"max_level": 1}, "player_xp_data": {"1": {"level": 1}, "2": {"level": 2, "cumulative_xp_required": 10}},
        "player_character_stats_data": {"max": {"id": "max", "bond_id": "ace", "highlight_stat_2": "attack"},
            "max_alt": {"id": "max_alt", "bond_id": "ace"}, "anne": {"id": "anne", "bond_id": "belle"}, "loner": {"id": "loner"}},
        "enemy_common_stats_data": {"max": {"id": "max", "base_hp": 9}, "orc": {"id": "orc"}},
        "character_bond_type_data": {"ace": {"bond_from": "ace", "bond_to": {"belle": "Rival"}}}})");
    // Compares pointers, so it is the playable row itself that has to come back and not an equal
    // copy or the enemy of that id.
    EXPECT_EQ(data->TryGetCharacterData("max"), data->TryGetPlayableCharacterData("max"));
    EXPECT_EQ(data->TryGetCharacterData("orc"), data->TryGetEnemyCharacterData("orc"));
    EXPECT_FALSE(data->TryGetCharacterData(""));
    // The three highlight slots keep their places: with just the second one set, the first and
    // third hold the empty value and are not dropped.
    EXPECT_EQ(data->TryGetPlayableCharacterData("max")->GetHighlightedStats(),
              (std::vector<CharacterStatTypeEnum>{{}, CharacterStatTypeEnum::Attack, {}}));

    // The table goes on to level 2 at 10 points, but the configured maximum is 1, so 50 points
    // stay at level 1 with nothing further required.
    const auto player = data->GetPlayerLevel(50);
    EXPECT_EQ(std::tuple(player.Level, player.NextLevelXPRequired, player.IsReachMaxLevel), std::tuple(1, 0, true));

    EXPECT_FALSE(data->TryGetBondID("loner"));
    // Resolved through bond ids: max_alt stands for ace and anne for belle, so a variant shares
    // the bonds of its character.
    EXPECT_EQ(data->TryGetCharacterBond("max_alt", "anne"), BondTypeEnum::Rival);
    // The misses follow the order of the steps: the first character's bond id, the partner's, the
    // row, then the entry in the row. Bonds run one way, so ace listing belle gives anne nothing
    // towards max, and two variants of ace have no bond with each other.
    const struct {
        const char *character, *partner, *line;
    } misses[] = {{"stranger", "anne", "can't get bond id from characterID stranger"},
                  {"max", "loner", "can't get bond id from characterID loner"},
                  {"anne", "max", "can't get character bond type data from characterID anne"},
                  {"max", "max_alt", "can't get character bond type data to partnerBondID ace"}};
    for (const auto& miss : misses) {
        ExpectError(std::string("TryGetCharacterBond: ") + miss.line);
        EXPECT_FALSE(data->TryGetCharacterBond(miss.character, miss.partner)) << miss.line;
    }
    ExpectError("TryGetBondDataByType: can't get bond data from bondtype");
    EXPECT_FALSE(data->TryGetBondDataByType({}));
    // Compares addresses: the lookup has to point at the manager's own table for that type.
    EXPECT_EQ(data->TryGetBondDataByType(BondTypeEnum::Rival), &data->RivalryBondData());
}

TEST_F(GameDataLookup, SkillsFindTheirIndicatorsActionsAndPhases) {
    // The actions overlap on purpose: "hit" is a skill action and a basic attack, "both" is a
    // skill action and an enemy action, and "claw" is an enemy action alone. The phases of "boss"
    // are listed in reverse, with one of another enemy among them.
    Load(
        R"({"player_character_stats_data": {"hero": {"id": "hero", "combat_skill_ids": ["slash"]}, "mute": {"id": "mute"}},
        "player_character_assets_data": {"hero": {"id": "hero", "basic_attack_icon_name": "Fist"}},
        "player_character_combat_skill_data": {"slash": {"id": "slash", "enemy_skill_indicator_id": "ring"}},
        "skill_indicator_data": {"ring": {"aoe_type": "Circle", "prefab_path": "Ring"}},
        "character_skill_action_data": {"hit": {"action_value": 1}, "both": {"action_value": 2}},
        "enemy_skill_action_data": {"both": {"action_value": 3}, "claw": {"action_value": 4}},
        "character_basic_attack_action_data": {"hit": {"action_value": 5}},
        "enemy_phase_data": {"late": {"character_id": "boss", "phase_number": 2}, "early": {"character_id": "boss", "phase_number": 1},
            "other": {"character_id": "orc", "phase_number": 0}}})");
    const auto slash = data->TryGetSkillData("hero", CharacterSkillTypeEnum::Combat, CharacterSkillQualityEnum::Basic);
    ASSERT_TRUE(slash);
    // Casts to a reference, so a combat skill that is not an area skill fails here by throwing.
    const auto& area = dynamic_cast<const IAOESkillData&>(*slash);
    // The row names just an enemy indicator. Its shape still gives the targeting type, while the
    // player's side has no path of its own and stays empty.
    EXPECT_EQ(area.GetTargetingType(), SkillTargetingTypeEnum::Circle);
    EXPECT_EQ(area.GetPlayerFactionIndicatorAssetPath(), "");
    EXPECT_EQ(area.GetEnemyFactionIndicatorAssetPath(), "Ring");
    EXPECT_EQ(SkillIndicatorDataHelper::GetIndicatorIdFromAOESkill(area, GameplayFactionEnum::Enemy), "ring");
    // Two ways of having no skill: "mute" lists no combat skills, and a basic attack has no skill
    // row here at all.
    EXPECT_FALSE(data->TryGetSkillData("mute", CharacterSkillTypeEnum::Combat, CharacterSkillQualityEnum::Ex));
    EXPECT_FALSE(data->TryGetSkillData("hero", CharacterSkillTypeEnum::BasicAttack, CharacterSkillQualityEnum::Basic));
    // The basic attack still has something to show, because its icon comes from the character's
    // asset row and not from a skill.
    EXPECT_EQ(data->TryGetSkillAssetData("hero", CharacterSkillTypeEnum::BasicAttack, CharacterSkillQualityEnum::Basic)
                  ->GetSkillIconName(),
              "Fist");

    // Gives the precedence between the tables: a basic attack goes over a skill action, so "hit"
    // is 5, and a skill action over an enemy's, so "both" is 2 and not 3.
    for (const auto& [id, value] : {std::pair("hit", 5.0f), {"both", 2.0f}, {"claw", 4.0f}})
        EXPECT_EQ(data->TryGetSkillActionDataById(id)->ActionValue, value) << id;
    const struct {
        const char* effect;
        std::optional<int> stack;
        int expected;
    } stacks[] = {{"", 3, 0}, {"burn", std::nullopt, 1}, {"burn", 0, 1}, {"burn", 3, 3}};
    // Without an effect the stack is 0 whatever the number says. With one it is at least 1, so an
    // unset stack and a stack of 0 both give 1, and 3 stays 3.
    for (const auto& c : stacks) {
        const SkillActionData action{.StatusEffectID = c.effect, .StatusEffectStack = c.stack};
        EXPECT_EQ(action.GetStatusEffectStack(), c.expected) << c.effect << c.stack.value_or(-1);
    }
    // Filtered by the character and sorted by phase number, so "early" comes first although the
    // table lists "late" before it.
    EXPECT_EQ(
        Select(data->TryGetEnemyPhasesDataByCharacterId("boss"), [](const auto& phase) { return phase->PhaseNumber; }),
        (std::vector{1, 2}));
    EXPECT_TRUE(data->TryGetEnemyPhasesDataByCharacterId("nobody").empty());
}

TEST_F(GameDataLookup, AnEnemysSkillTextsAreValidOnlyWithBothListsOfOneLength) {
    // Each row breaks one condition: no lists, a single list, lists of 1 and 0 texts, or no id.
    // "none" and "two" break none of them.
    Load(R"({"enemy_skill_localization_data": {"bare": {"id": "bare"}, "names": {"id": "names",
        "skill_name_localization_keys": ["a"]}, "odd": {"id": "odd", "skill_name_localization_keys": ["a"],
        "skill_detail_localization_keys": []}, "nameless": {"skill_name_localization_keys": [],
        "skill_detail_localization_keys": []}, "none": {"id": "none", "skill_name_localization_keys": [],
        "skill_detail_localization_keys": []}, "two": {"id": "two", "skill_name_localization_keys": ["a", "b"],
        "skill_detail_localization_keys": ["c", "d"]}}})");
    // Two empty lists are valid because they are present and equal in length; "nameless" has the
    // same lists and fails for want of an id.
    for (const auto& [id, valid] : {std::pair("bare", false),
                                    {"names", false},
                                    {"odd", false},
                                    {"nameless", false},
                                    {"none", true},
                                    {"two", true}})
        EXPECT_EQ(data->TryGetEnemyCharacterSkillLocalizationData(id)->IsVaild(), valid) << id;
}

TEST_F(GameDataLookup, AStageChainsItsSubstagesAndEachModeReadsItsOwnTables) {
    // The drill substage and the blitz stage are the only rows, so any other mode that found
    // "drill-1" or "room" would be reading the wrong table.
    Load(R"({"tactical_drill_mode_substage": {"drill-1": {"id": "drill-1", "division_amount": 3}},
        "blitz_mode_stage": {"room": {"id": "room", "campaign_id": "s1", "difficulty": "hard"}}})");
    // The chain is start, midway, end. An empty end is left out instead of adding an empty id, and
    // without midway stages the start is followed directly by the end.
    const struct {
        const char *start, *end;
        std::vector<std::string> midway, expected;
    } chains[] = {{"s1", "s4", {"s2", "s3"}, {"s1", "s2", "s3", "s4"}},
                  {"s1", "", {"s2", "s3"}, {"s1", "s2", "s3"}},
                  {"s1", "s4", {}, {"s1", "s4"}}};
    for (const auto& chain : chains) {
        StageData stage;
        stage.StartSubstageID = chain.start;
        stage.MidwaySubstageIDs = chain.midway;
        stage.EndSubstageID = chain.end;
        EXPECT_EQ(stage.GetAllSubstages(), chain.expected);
    }
    // The gauntlet reads the tactical drill's substages, while the tower has a table of its own,
    // where this id is unknown.
    EXPECT_EQ(data->TryGetSubstageData(GameModeEnum::Gauntlet, "drill-1")->DivisionAmount, 3);
    EXPECT_FALSE(data->TryGetSubstageData(GameModeEnum::Tower, "drill-1"));
    EXPECT_EQ(data->GetDefaultArenaStageId(), "");
    // Both the campaign and the difficulty have to match: the same campaign on easy gives an empty
    // list, not the hard stage.
    EXPECT_EQ(data->GetBlitzStageDataListByCampaignIdAndDifficulty("s1", DifficultyEnum::Hard).size(), 1u);
    EXPECT_TRUE(data->GetBlitzStageDataListByCampaignIdAndDifficulty("s1", DifficultyEnum::Easy).empty());

    // An unsupported mode is refused with a logged line and an empty result, so a caller still has
    // to test what it gets.
    ExpectError("TryGetStageData: Unsupport game mode: None");
    EXPECT_FALSE(data->TryGetStageData(GameModeEnum::None, "room"));
    ExpectError("[TryGetEnemyWaveData]: Arena game mode doesn't have enemy wave data");
    EXPECT_FALSE(data->TryGetEnemyWaveData(GameModeEnum::Arena, "room"));
    ExpectError("Stage recommendation data not found for stage ID: room, Return Default recommendation");
    // The result is false, yet the argument is filled: callers can use the default recommendation
    // without a branch, and the return value merely tells where it came from.
    Shared<StageRecommendationData> recommendation;
    EXPECT_FALSE(data->TryGetStageRecommendationData("room", recommendation));
    EXPECT_EQ(recommendation->RecommendLevel, StageRecommendationData::DEFAULT_RECOMMEND_LEVEL);
    EXPECT_EQ(recommendation->RecommendElements, StageRecommendationData::DEFAULT_RECOMMEND_ELEMENTS);
    EXPECT_EQ(recommendation->RecommendSkillLevel, StageRecommendationData::DEFAULT_RECOMMEND_SKILL_LEVEL);
    EXPECT_EQ(recommendation->RecommendEnhancementValue, StageRecommendationData::DEFAULT_RECOMMEND_ENHANCEMENT_VALUE);
}

TEST_F(GameDataLookup, RanksFallIntoTiersAndSeasonsFollowTheirDates) {
    // The tiers stand in the document from the widest to the narrowest, and one campaign has no
    // start date, so the answers depend on sorting.
    Load(
        R"({"arena_mode_ranking_tier": {"low": {"id": "low", "threshold_rank": 100}, "top": {"id": "top", "threshold_rank": 10}},
        "blitz_mode_ranking_tier": {"b": {"id": "b", "campaign_id": "s", "threshold_rank": 10}, "a": {"id": "a", "campaign_id": "s", "threshold_rank": 1}},
        "arena_mode_campaign": {"dated": {"campaign_id": "dated", "start_date": "2024-01-01"}, "open": {"campaign_id": "open"}}})");
    // A threshold is the last rank of its tier: 10 is still "top" and 11 falls to "low". Rank 0
    // belongs to no tier.
    EXPECT_EQ(data->TryGetArenaRankingTierByRank(10)->Id, "top");
    EXPECT_EQ(data->TryGetArenaRankingTierByRank(11)->Id, "low");
    EXPECT_FALSE(data->TryGetArenaRankingTierByRank(0));
    // A tier begins one past the threshold before it, so "low" starts at 11, and the first tier
    // starts at 1.
    EXPECT_EQ(data->TryGetArenaRankingRangeByTier("top")->MinRank, 1);
    EXPECT_EQ(data->TryGetArenaRankingRangeByTier("low")->MinRank, 11);
    // Tier "b" covers ranks 2 to 10. The leaderboard counts from 0, so the range to fetch is 1 to
    // 9.
    const auto range = data->TryGetBlitzRankingFetchingRangeByTier("b", "s").value();
    EXPECT_EQ(std::pair(range.Start, range.End), std::pair(1, 9));
    // A season without a date sorts before the dated ones, so "open" has a successor and no
    // predecessor. An unknown id gives nothing either.
    EXPECT_EQ(data->TryGetNextArenaCampaignId("open"), "dated");
    EXPECT_FALSE(data->TryGetPreviousArenaCampaignId("open"));
    EXPECT_FALSE(data->TryGetPreviousArenaCampaignId("unknown"));
}

TEST_F(GameDataLookup, SeasonsDifficultiesTiersBotsAndFloorsFollowTheirOrder) {
    // Nearly everything is listed out of order: tiers, seasons, difficulties and floors. The blitz
    // tier "other" belongs to season "t" and must not shift the bounds of season "s".
    Load(R"({"arena_mode_ranking_tier": {"c": {"id": "c", "threshold_rank": 100}, "a": {"id": "a", "threshold_rank": 1},
                                        "b": {"id": "b", "threshold_rank": 10}},
        "blitz_mode_ranking_tier": {"y": {"id": "y", "campaign_id": "s", "threshold_rank": 10},
                                    "x": {"id": "x", "campaign_id": "s", "threshold_rank": 1},
                                    "other": {"id": "other", "campaign_id": "t", "threshold_rank": 5}},
        "blitz_mode_campaign": {"late": {"campaign_id": "late", "start_date": "2024-03-01"},
                                "early": {"campaign_id": "early", "start_date": "2024-01-01"},
                                "open": {"campaign_id": "open"}},
        "blitz_mode_difficulty": {"h": {"id": "h", "difficulty": "hard", "order": 2},
                                  "e": {"id": "e", "difficulty": "easy", "order": 1},
                                  "a": {"id": "a", "difficulty": "apocalypse", "order": 3}},
        "arena_bot_data": {"pair": {"id": "pair", "bond_level_pair": [3, 7]}, "lone": {"id": "lone", "bond_level_pair": [3]}},
        "tower_mode_campaign": {"t1": {"campaign_id": "t1", "floor_group_id": "g"}},
        "tower_mode_floor": {"f2": {"id": "f2", "floor_group_id": "g", "floor_number": 2},
                             "f1": {"id": "f1", "floor_group_id": "g", "floor_number": 1}}})");
    // Thresholds 1, 10 and 100: each tier runs from past the one before it to its own threshold.
    EXPECT_EQ(data->TryGetArenaRankingTierByRank(1)->Id, "a");
    // 11 is the first rank past the threshold of "b", so it lands in "c", while 101 lies beyond
    // the last threshold and has no tier.
    EXPECT_EQ(data->TryGetArenaRankingTierByRank(11)->Id, "c");
    EXPECT_FALSE(data->TryGetArenaRankingTierByRank(101));
    const auto third = data->TryGetArenaRankingRangeByTier("c").value();
    // "c" runs from 10 + 1 to its own threshold of 100.
    EXPECT_EQ(std::tuple(third.MinRank, third.MaxRank, third.HasRange), std::tuple(11, 100, true));
    const auto first = data->TryGetArenaRankingRangeByTier("a").value();
    // A tier of a single rank, 1 to 1, reports that it has no range, so that it can be shown as
    // one number.
    EXPECT_EQ(std::tuple(first.MinRank, first.MaxRank, first.HasRange), std::tuple(1, 1, false));
    EXPECT_FALSE(data->TryGetArenaRankingRangeByTier("none"));
    // Blitz tiers of one season, ranks 1 and 2 to 10: zero-based positions of the leaderboard.
    EXPECT_EQ(data->TryGetBlitzRankingTierByRank("s", 2)->Id, "y");
    // Ranks begin at 1, so 0 finds no tier even though the first tier starts at the top.
    EXPECT_FALSE(data->TryGetBlitzRankingTierByRank("s", 0));
    EXPECT_FALSE(data->TryGetBlitzRankingTierByRank("u", 1)) << "a season without tiers";
    const auto top = data->TryGetBlitzRankingFetchingRangeByTier("x", "s").value();
    // Rank 1 alone becomes position 0 to 0; both ends are included, so this still fetches one
    // entry.
    EXPECT_EQ(std::pair(top.Start, top.End), std::pair(0, 0));
    // Seasons by start date, the undated first.
    EXPECT_EQ(data->TryGetNextBlitzCampaign("open")->Id, "early");
    EXPECT_EQ(data->TryGetNextBlitzCampaign("early")->Id, "late");
    // The last season has no successor. The list does not wrap around to the first.
    EXPECT_FALSE(data->TryGetNextBlitzCampaign("late"));
    EXPECT_FALSE(data->TryGetNextBlitzCampaign("unknown"));
    // Difficulties by their order, not the document's.
    EXPECT_EQ(data->TryGetNextBlitzDifficultyDataByDifficulty("easy")->Id, "h");
    EXPECT_EQ(data->TryGetNextBlitzDifficultyDataByDifficulty("hard")->Id, "a");
    EXPECT_FALSE(data->TryGetNextBlitzDifficultyDataByDifficulty("apocalypse"));
    // "normal" is a difficulty that the table does not hold, so there is no place to step on from;
    // the call gives nothing and does not start at the first.
    EXPECT_FALSE(data->TryGetNextBlitzDifficultyDataByDifficulty("normal"));
    // A bot's first pair stands in slots 0 and 1, its second from slot 2.
    const Shared<ArenaBotData> pair = data->TryGetArenaBot("pair");
    EXPECT_EQ(std::tuple(pair->GetBondLevel(0), pair->GetBondLevel(1), pair->GetBondLevel(2), pair->GetBondLevel(3)),
              std::tuple(3, 3, 7, 7));
    ExpectError("GetBondLevel: bond level pair id lone is invalid");
    // A pair of one number has no second value for slot 2. The bot logs its id and answers 0
    // instead of reading past the list.
    EXPECT_EQ(data->TryGetArenaBot("lone")->GetBondLevel(2), 0);
    // A tower season's floor by its number in the season's group.
    EXPECT_EQ(data->TryGetTowerFloorDataByCampaignIdAndFloorNumber("t1", 1)->Id, "f1");
    // The season's group has floors 1 and 2, so a number past them finds nothing, without an
    // error. An unknown season, below, does log one.
    EXPECT_FALSE(data->TryGetTowerFloorDataByCampaignIdAndFloorNumber("t1", 3));
    ExpectError("TryGetTowerCampaignDataById: doesn't contain tower campaign data of Id <t9>.");
    EXPECT_FALSE(data->TryGetTowerFloorDataByCampaignIdAndFloorNumber("t9", 1));
}

TEST_F(GameDataLookup, ActsSortAndShareTheirObjectives) {
    // Act "a" carries an order of 9 to show that the chapter and the difficulty count first. "c"
    // has an objective for star 1, none for star 2 and an empty one for star 3. The drill acts
    // differ in whether their chapter names a known mode.
    Load(R"({"mission_mode_act": {
        "c": {"id": "c", "chapter_number": 2, "act_difficulty": "normal", "objectives": {"1": {"id": "x"}, "3": {}}},
        "b": {"id": "b", "chapter_number": 1, "act_difficulty": "hard", "objectives": {"1": {"id": "x"}}},
        "a": {"id": "a", "chapter_number": 1, "act_difficulty": "normal", "order": 9}, "left out": {}},
        "tactical_drill_mode_act": {"g": {"chapter_id": "hina-gauntlet"}, "stray": {"chapter_id": "nowhere"}}})");
    // Chapter first, then difficulty: "a" and "b" share chapter 1 and normal goes before hard,
    // then "c" of chapter 2. The row without members does not appear.
    EXPECT_EQ(Select(data->GetSortedMissionActData({DifficultyEnum::Normal, DifficultyEnum::Hard}),
                     [](const auto& act) { return act->ID; }),
              (Texts{"a", "b", "c"}));
    // With its gap and its empty objective, "c" gives nothing at all, not a shorter list, so
    // callers need not cope with a partial one.
    EXPECT_FALSE(data->TryGetMissionActData("c")->TryGetGameplayObjectiveInfos());
    // The first call names "x" as passed and the second names nothing, yet still sees it passed:
    // the infos are shared between calls and keep their mark. The order of these two lines
    // therefore matters.
    EXPECT_TRUE(data->TryGetMissionActData("b")->TryGetGameplayObjectiveInfos({"x"})->at(0)->HasPassed);
    EXPECT_TRUE(data->TryGetMissionActData("b")->TryGetGameplayObjectiveInfos()->at(0)->HasPassed);
    // An act from the drill's table whose chapter names a gauntlet is filed under the gauntlet.
    // The one with an unknown chapter is filed under neither mode, which leaves the drill's list
    // empty.
    EXPECT_EQ(data->GetAllRewardsActData().at(GameModeEnum::Gauntlet).size(), 1u);
    EXPECT_TRUE(data->GetAllRewardsActData().at(GameModeEnum::TacticalDrill).empty());
    // This query goes by the table's mode instead, so the same act is found under the tactical
    // drill and not under the gauntlet.
    EXPECT_EQ(data->GetSortedGameplayModeActDataByChapterID(GameModeEnum::TacticalDrill, GameplayModeEnum::HinaGauntlet)
                  .size(),
              1u);
    EXPECT_TRUE(
        data->GetSortedGameplayModeActDataByChapterID(GameModeEnum::Gauntlet, GameplayModeEnum::HinaGauntlet).empty())
        << "gauntlet acts are drill acts of a gauntlet mode";
}

TEST_F(GameDataLookup, RanksInTableOrderConfigurationAndTheTasksThatPayAnItem) {
    // The tiers, the chapter groups and the tasks stand in an order that sorting by key or
    // threshold would change, which lets the checks tell table order from sorted order.
    Load(
        R"({"arena_mode_ranking_tier": {"low": {"id": "low", "threshold_rank": 100}, "top": {"id": "top", "threshold_rank": 10}},
        "game_info": {"element_weakness_multiplier": 1.5, "element_resistance_multiplier": 0.75, "verify_loading_stuck_timeout": 30},
        "currency_format": {"HardCurrency": "<sprite=gem> {0}"},
        "item_id_to_reward_id": {"gem": ["rw-1", "rw-3"]},
        "tasks_objective": {"t1": {"id": "t1", "reward_id": "rw-1"}, "t2": {"id": "t2", "reward_id": "rw-2"}, "t3": {"id": "t3", "reward_id": "rw-3"}},
        "mission_mode_chapter_group": {"exped_02": {"group_id": "exped_02"}, "exped_01": {"group_id": "exped_01"}},
        "player_bond_friend": {"1": {"level": 1, "level_bonus_type": "max_hp_p", "level_bonus_value": 1.5}}})");
    // Rank 5 is within both thresholds, 100 and 10. This lookup takes the first row that fits,
    // "low", while the one by tier sorts first and finds "top".
    EXPECT_EQ(data->TryGetArenaRankingByThresholdRank(5)->Id, "low") << "in the table's order, unlike the sorted tiers";
    EXPECT_EQ(data->TryGetArenaRankingTierByRank(5)->Id, "top");
    // Past the largest threshold no row fits, so there is no fallback to the last tier.
    EXPECT_FALSE(data->TryGetArenaRankingByThresholdRank(101));
    const GameDataManager::ElementMultipliers multipliers = data->GetElementMultiplier();
    EXPECT_EQ(std::pair(multipliers.Weakness, multipliers.Resistance), std::pair(1.5f, 0.75f));
    EXPECT_FLOAT_EQ(data->GetVerifyLoadingStuckTimeout(), 30);
    EXPECT_EQ(data->TryGetCurrencyFormat("HardCurrency"), "<sprite=gem> {0}");
    EXPECT_FALSE(data->TryGetCurrencyFormat("SoftCurrency"));
    // Goes over two tables: the item gives the reward ids rw-1 and rw-3, and the tasks that pay
    // either of them are t1 and t3. t2 pays rw-2 and is left out.
    EXPECT_EQ(Select(data->TryGetTaskDataWithItemIdAsReward("gem"), [](const auto& task) { return task->Id; }),
              (Texts{"t1", "t3"}));
    EXPECT_TRUE(data->TryGetTaskDataWithItemIdAsReward("stone").empty());
    // First means first in the document: exped_02 stands before exped_01 there, and the ids are
    // not compared.
    EXPECT_EQ(data->GetFirstMissionChapterGroupData()->ID, "exped_02");
    EXPECT_EQ(data->FriendlyBondData().size(), 1u);
}

// The lobby lists the events of a positive lobby order, highest first and ties in the table's order; an event id shared
// by two special events finds the first of the table, and a task's time of day is read with or without a date.
TEST_F(GameDataLookup, SpecialEventsKeepTheTablesOrderAndATasksTimeOfDayIsReadWithOrWithoutADate) {
    // "b" and "c" tie at 1 so that the order between equals shows, "d" and "e" have 0 and -2 to
    // test the lower bound, and "e1" belongs to both "b" and "a".
    Load(R"({"special_event": {"b": {"id": "b", "event_id": ["e1"], "lobby_sort_order": 1},
        "a": {"id": "a", "event_id": ["e2", "e1"], "lobby_sort_order": 3},
        "c": {"id": "c", "event_id": ["e2"], "lobby_sort_order": 1}, "d": {"id": "d", "lobby_sort_order": 0},
        "e": {"id": "e", "lobby_sort_order": -2}},
        "tasks_objective": {"bare": {"id": "bare", "auto_completed_at_time": "12:00:20"},
        "dated": {"id": "dated", "auto_completed_at_time": "2000-01-01 12:00:20"}, "none": {"id": "none"}}})");
    // "a" leads with 3, then "b" and "c" with 1 each as the table lists them. A sort that does not
    // keep equals in place could swap the last two.
    EXPECT_EQ(Select(data->GetSortedLobbySpecialEventData(), [](const auto& event) { return event->Id; }),
              (Texts{"a", "b", "c"}));
    // The search follows the table and not the lobby's order, so "b" is found although "a" is
    // ranked higher.
    EXPECT_EQ(data->TryGetSpecialEventDataByEventId("e1")->Id, "b");
    EXPECT_EQ(data->TryGetSpecialEventDataByEventId("e2")->Id, "a");
    EXPECT_FALSE(data->TryGetSpecialEventDataByEventId("e3"));
    for (const char* id : {"bare", "dated"}) {
        const std::optional<DateTime>& time = data->TryGetTasksObjectiveData(id)->AutoCompletedAtTime;
        ASSERT_TRUE(time) << id;
        // Only the time of day is compared, because the text without a date leaves the day open.
        EXPECT_EQ(time->TimeOfDay(), TimeSpan(12, 0, 20)) << id;
    }
    EXPECT_FALSE(data->TryGetTasksObjectiveData("none")->AutoCompletedAtTime);

    // A second document replaces the events, so the lobby list has to be worked out anew and must
    // not keep the earlier three.
    Load(R"({"special_event": {"d": {"id": "d", "lobby_sort_order": 0}},
        "stage_recommendation": {"bare": {}}})");
    EXPECT_TRUE(data->GetSortedLobbySpecialEventData().empty());
    Shared<StageRecommendationData> recommendation;
    // An empty row counts as found, so the result is true and its fields are zero and empty. The
    // default recommendation is for a stage with no row, not for a row with no values.
    ASSERT_TRUE(data->TryGetStageRecommendationData("bare", recommendation));
    EXPECT_EQ(recommendation->RecommendLevel, 0);
    EXPECT_TRUE(recommendation->RecommendElements.empty());
    EXPECT_EQ(recommendation->RecommendSkillLevel, 0);
    EXPECT_EQ(recommendation->RecommendEnhancementValue, 0.0f);
}

// The meta game's small tables: a title in both slots is the prefix one, a kind of profile item that the document
// lacks finds nothing, enumerations are read by number or by name, a sound loads its playlist controller unless it
// says otherwise, and a leaderboard's settings are found by its type's name.
TEST_F(GameDataLookup, ProfileItemsTitlesTutorialsSoundsAndLeaderboardsAreFoundByTheirKeys) {
    // The types are given partly as numbers and partly as names, "brave" is a title in both
    // groups, and two characters share the showcase "hall" so that the first of them can be told
    // apart.
    Load(R"({"profile_data": {"ProfileShowcase": {"hall": {"id": "hall", "type": 14, "prefab_name": "Showcase/Hall"}}},
        "title_data": {"Prefix": {"brave": {"id": "brave", "localization_desc": "title/brave-prefix", "type": 0}},
            "Suffix": {"brave": {"id": "brave", "localization_desc": "title/brave-suffix", "type": 1},
                "wise": {"id": "wise", "localization_desc": "title/wise", "type": "Suffix"}}},
        "tutorial_data": {"first": {"id": "first", "tutorial_dialog_ids": ["d1", "d2"], "tutorial_type": 2}},
        "tutorial_dialog_data": {"d1": {"id": "d1", "localization_text": "lesson/hello", "dialog_side": "Right"},
            "d2": {"id": "d2", "dialog_side": 1}},
        "sound_data": {"theme": {"id": "theme", "playlist_name": "Lobby"},
            "click": {"id": "click", "is_load_playlist_controller": false}},
        "player_character_assets_data": {"c1": {"id": "c1"}, "c2": {"id": "c2", "profile_showcase_id": "hall"},
            "c3": {"id": "c3", "profile_showcase_id": "hall"}},
        "growth_pass_data": {"g": {"id": "g", "growth_pass_type": "squad_progression"}},
        "growth_pass_tier": {"free": {"id": "free", "growth_pass_id": "g", "tier_type": 0},
            "paid": {"id": "paid", "growth_pass_id": "g", "tier_type": "Premium"}},
        "game_info": {"leaderboard": {"arena_leaderboard": {"id": "arena_leaderboard", "default_fetching_range": 20,
            "forward_fetching_range": 10, "backward_fetching_range": 5, "cache_duration": 30.5}}}})");
    // The prefix group is searched first, so "brave" gives the prefix text; "wise" is not in it
    // and is found among the suffixes two lines below.
    EXPECT_EQ(data->TryGetTitleData("brave")->LocalizationDescription, "title/brave-prefix");
    EXPECT_EQ(data->TryGetSuffixTitleData("brave")->Type, TitleType::Suffix);
    EXPECT_EQ(data->TryGetTitleData("wise")->Type, TitleType::Suffix);
    EXPECT_FALSE(data->TryGetPrefixTitleData("wise"));
    EXPECT_FALSE(data->TryGetAvatarData("hall")) << "no avatar group at all";
    EXPECT_EQ(data->TryGetProfileShowcaseData("hall")->AssetPath, "Showcase/Hall");
    EXPECT_EQ(data->TryGetProfileShowcaseData("hall")->Type, RewardTypeEnum::ProfileShowcase);
    // c2 and c3 both name this showcase, and the first in the table is returned.
    EXPECT_EQ(data->TryGetCharacterAssetDataFromProfileShowcaseId("hall")->ID, "c2");
    EXPECT_FALSE(data->TryGetCharacterAssetDataFromProfileShowcaseId("garden"));
    // c1 has no showcase, so an empty id could match it; the lookup has to turn the empty id away
    // before comparing.
    EXPECT_FALSE(data->TryGetCharacterAssetDataFromProfileShowcaseId(""));

    const Shared<TutorialData> tutorial = data->TryGetTutorialData("first");
    ASSERT_TRUE(tutorial);
    // The document says 2 and gives no name, so this pins the number to the member; reordering the
    // enumeration would change what existing documents mean.
    EXPECT_EQ(tutorial->TutorialType, TutorialTypeEnum::Exploration);
    EXPECT_EQ(tutorial->DialogIds, (Texts{"d1", "d2"}));
    EXPECT_FALSE(data->TryGetTutorialData(""));
    EXPECT_EQ(data->TryGetTutorialDialogData("d1")->DialogSide, DialogSide::Right);
    // A dialog counts as having a message when its text key is set: d1 has one, d2 does not.
    EXPECT_TRUE(data->TryGetTutorialDialogData("d1")->IsContainDialogMessage());
    EXPECT_EQ(data->TryGetTutorialDialogData("d2")->DialogSide, DialogSide::Left);
    EXPECT_FALSE(data->TryGetTutorialDialogData("d2")->IsContainDialogMessage());

    // "theme" says nothing about the controller and gets the default of true, so the document has
    // to write false to switch it off, as "click" does.
    EXPECT_TRUE(data->TryGetSoundData("theme")->IsLoadPlaylistController);
    EXPECT_FALSE(data->TryGetSoundData("click")->IsLoadPlaylistController);

    EXPECT_EQ(data->GetAllGrowthPassDataFromType(GrowthPassCategoryTypeEnum::SquadProgression).size(), 1u);
    EXPECT_TRUE(data->GetAllGrowthPassDataFromType(GrowthPassCategoryTypeEnum::StoryClear).empty());
    // The tier is found by pass and type together; "free" was given as 0 and "paid" by name, and
    // both are matched the same way. An unknown pass gives an empty id.
    EXPECT_EQ(data->GetGrowthPassTierId("g", TierTypeEnum::Premium), "paid");
    EXPECT_EQ(data->GetGrowthPassTierId("g", TierTypeEnum::Free), "free");
    EXPECT_EQ(data->GetGrowthPassTierId("other", TierTypeEnum::Free), "");

    const Shared<LeaderboardConfigData> arena = data->TryGetLeaderboardConfigData(LeaderboardTypeEnum::Arena);
    ASSERT_TRUE(arena);
    // The settings row is nested under game_info and has no type field of its own here, yet the
    // object carries the type it was found by.
    EXPECT_EQ(arena->LeaderboardType, LeaderboardTypeEnum::Arena);
    EXPECT_EQ(std::tuple(arena->DefaultFetchingRange, arena->ForwardFetchingRange, arena->BackwardFetchingRange),
              std::tuple(20, 10, 5));
    EXPECT_FLOAT_EQ(arena->CacheDuration, 30.5f);
    // No row is named for this type, so the result is empty and does not borrow the arena's
    // settings.
    EXPECT_FALSE(data->TryGetLeaderboardConfigData(LeaderboardTypeEnum::Blitz));
}

TEST_F(GameDataLookup, TheConfigurationKeepsItsDefaultsAndHandsOutWhatTheDocumentSets) {
    // Sets one value of game_info and leaves the rest out, so the checks below show the defaults.
    // Two login rows share platform 11, with "z" before "a".
    Load(R"({"game_info": {"max_level": 60},
        "login_config": {"z": {"platform": 11, "enable_google": true}, "a": {"platform": 11, "enable_apple": true},
            "ios": {"platform": 8, "enable_apple": true}},
        "publisher_info": {"terms_url_en": "t-en", "terms_url_th": "t-th", "privacy_url_en": "p-en",
            "privacy_url_th": "p-th", "support_email": "help", "facebook_url": "fb", "discord_url": "dc",
            "youtube_url": "yt", "redeem_code_url": "redeem"}})");
    const GameConfig& config = *data->GetGameConfig();
    // Just the level comes from the document. The two limits of 100 and the 14 are defaults of the
    // record, which an absent member leaves alone.
    EXPECT_EQ(std::tuple(config.MaxLevel, config.MaxInbox, config.MaxFriend, config.FriendRequestExpireTime),
              std::tuple(60, 100, 100, 14));
    EXPECT_EQ(data->GetActiveLanguages(), (Texts{"EN", "TH"}));
    EXPECT_EQ(data->GetShopProcessTimeoutSec(), 10);
    EXPECT_FLOAT_EQ(data->GetCombatEndedGameSpeed(), 0.2f);
    // With no list in the document, exactly these three kinds of action count as direct; the size
    // check after the loop rules out a fourth.
    for (const ActionClassEnum direct :
         {ActionClassEnum::NormalAttack, ActionClassEnum::DamageDirect, ActionClassEnum::SplashDamage})
        EXPECT_TRUE(data->IsDirectDamageType(direct)) << direct.Value();
    EXPECT_EQ(config.DirectDamageTypes.size(), 3u);
    EXPECT_TRUE(data->IsEliteCharacterType(CharacterTypeEnum::PlayableCharacter));

    // The platform is a field and not the key, so the rows are searched and the first match is
    // taken: "z", with Google and without Apple.
    const Shared<LoginConfig> android = data->TryGetLoginConfig(11);
    ASSERT_TRUE(android);
    EXPECT_TRUE(android->EnableGoogle) << "the first entry of the document, not of the keys' order";
    EXPECT_FALSE(android->EnableApple);
    EXPECT_FALSE(data->TryGetLoginConfig(7));

    // Pairs each link kind with a different short text, so two kinds wired to the same field would
    // show up as a wrong value.
    const std::pair<URLEnum, const char*> links[] = {
        {URLEnum::TermsURLEn, "t-en"},   {URLEnum::TermsURLTh, "t-th"},     {URLEnum::PrivacyURLEn, "p-en"},
        {URLEnum::PrivacyURLTh, "p-th"}, {URLEnum::FacebookURL, "fb"},      {URLEnum::DiscordURL, "dc"},
        {URLEnum::YoutubeURL, "yt"},     {URLEnum::RedeemCodeURL, "redeem"}};
    for (const auto& [link, url] : links)
        EXPECT_EQ(data->GetPublisherUrl(link), url) << link.Value();
    EXPECT_EQ(data->GetSupportEmail(), "help");

    // The document has no such table, yet the object exists with its switches off, so callers can
    // read them without testing for null.
    const Shared<ForceDisableConfigs>& switches = data->TryGetForceDisableConfig();
    ASSERT_TRUE(switches) << "held before and without the table";
    EXPECT_FALSE(switches->DisableSideStory || switches->DisableBlitz || switches->DisableHangoutText ||
                 switches->DisableFriendButton);
    EXPECT_TRUE(switches->DisableOptionSettings.empty());
    EXPECT_EQ(switches->GetDisplayText(), "");
}

TEST_F(GameDataLookup, MaterialsAreFoundByKindSubtypeAndTierAndTheirRecipesFilterAndSort) {
    // Each material table holds its own kind, and the tiers are written as texts. The recipes list
    // card_2 before card_1, mix in one for a tome and add one of the convert type, so that
    // filtering and sorting both show.
    Load(R"({"level_up_materials_data": {
          "card_2": {"id": "card_2", "tier": "2", "sub_type": "CharacterTicket", "icon_atlas": "ItemsIcon_Atlas", "icon_name": "card", "localization_desc": "item/card/desc", "sort_order": 7},
          "card_1": {"id": "card_1", "tier": "1", "sub_type": "CharacterTicket"}, "gear_1": {"id": "gear_1", "tier": "1", "sub_type": "GearTicket"}},
        "action_role_materials_data": {"tome_3": {"id": "tome_3", "tier": "3", "sub_type": "Enforcer"}},
        "general_role_materials_data": {"scroll_1": {"id": "scroll_1", "tier": "1", "sub_type": "Guardian"}},
        "element_materials_data": {"crystal_1": {"id": "crystal_1", "tier": "1", "sub_type": "Blood"}},
        "misc_materials_data": {"tag": {"id": "tag", "tier": "4", "sub_type": "NotoriaTag"}},
        "character_upgradable_requirement": {"basic_attack": [{"level": 1, "currencies": ["SoftCurrency"], "currencies_amount": [300]}]},
        "character_upgradable_data": {"kai": {"basic_attack": {"general_role": {"1": {"id": "scroll_1", "tier": "1"}}}}},
        "all_recipe_data": {"r-card_2": {"id": "r-card_2", "result": {"card_2": 1}, "recipe_type": "refine"},
          "r-tome": {"id": "r-tome", "result": {"tome_3": 1}, "recipe_type": "refine"},
          "r-card_1": {"id": "r-card_1", "result": {"card_1": 1}, "recipe_type": "refine"},
          "c-card_1": {"id": "c-card_1", "result": {"card_1": 1}, "recipe_type": "convert"}}})");
    // The text "1" is matched against the number 1. Subtype and tier have to agree: the gear
    // ticket exists at tier 1 alone, so tier 2 finds nothing.
    EXPECT_EQ(data->TryGetUpgradeLevelMaterialData(LevelUpgradeMaterialSubtype::CharacterTicket, 1)->ID, "card_1");
    EXPECT_FALSE(data->TryGetUpgradeLevelMaterialData(LevelUpgradeMaterialSubtype::GearTicket, 2));
    EXPECT_EQ(data->TryGetUpgradeActionRoleMaterialData(CharacterRoleEnum::Enforcer, 3)->ID, "tome_3");
    // The guardian's scroll is a general role material, so asking the action role table for a
    // guardian gives nothing; the two role tables are not mixed.
    EXPECT_FALSE(data->TryGetUpgradeActionRoleMaterialData(CharacterRoleEnum::Guardian, 3));
    EXPECT_EQ(data->TryGetUpgradeGeneralRoleMaterialData(CharacterRoleEnum::Guardian, 1)->ID, "scroll_1");
    EXPECT_EQ(data->TryGetUpgradeGearMaterialData(ElementTypeEnum::Blood, 1)->ID, "crystal_1");
    EXPECT_EQ(data->TryGetUpgradeMiscMaterialData(MiscUpgradeMaterialSubtype::NotoriaTag, 4)->ID, "tag");
    EXPECT_EQ(data->CharacterUpgradableRequirements().Keys(), Texts{"basic_attack"});
    EXPECT_EQ(data->CharacterUpgradableRequirements().GetOr("basic_attack").size(), 1u);
    EXPECT_EQ(data->CharacterUpgradableMaterialDatas().Keys(), Texts{"kai"});

    // Reads the row through the base type that items have in common, so these checks cover what
    // any item view would see, with tier "2" turned into the second tier.
    const BaseItemData& card = *data->TryGetUpgradeLevelMaterialData(LevelUpgradeMaterialSubtype::CharacterTicket, 2);
    EXPECT_EQ(card.GetAtlasIconName(), "ItemsIcon_Atlas");
    EXPECT_EQ(card.GetSpriteIconName(), "card");
    EXPECT_EQ(card.GetLocalizationDescriptionKey(), "item/card/desc");
    EXPECT_EQ(card.GetItemTier(), ItemTierEnum::SecondTier);
    EXPECT_EQ(card.GetSortOrder(), 7);

    using Type = UpgradeMaterialTypeEnum;
    // Cuts the recipes down to their ids, so a wrong order or a recipe too many shows as plain
    // text in a failure.
    const auto ids = [](const Rows<RecipeModel>& recipes) {
        return Select(recipes, [](const auto& recipe) { return recipe->Id; });
    };
    // Sorted by the id of the resulting item: card_1 goes before card_2 although the document
    // lists them the other way. The tome is dropped as another kind of material, and the convert
    // recipe as another type.
    EXPECT_EQ(ids(data->GetUpgradeMaterialRecipeSortedByItemID(RecipeTypeEnum::Refine, Type::LevelUp)),
              (Texts{"r-card_1", "r-card_2"}));
    // The last argument turns the order round, so tier 2 comes before tier 1.
    EXPECT_EQ(ids(data->GetUpgradeMaterialRecipeSortedByItemTier(RecipeTypeEnum::Refine, Type::LevelUp, true)),
              (Texts{"r-card_2", "r-card_1"}));
    EXPECT_EQ(ids(data->GetUpgradeMaterialRecipeSortedByItemType(RecipeTypeEnum::Refine, Type::ActionRole)),
              (Texts{"r-tome"}));
    EXPECT_EQ(ids(data->GetUpgradeMaterialRecipeSortedByItemID(RecipeTypeEnum::Convert, Type::LevelUp)),
              (Texts{"c-card_1"}));
}

TEST_F(GameDataLookup, RewardsAreShownByTheirKind) {
    // The ids fall into different tables: a ticket, a character, a consumable and two recipes that
    // both give the box, the convert one listed first.
    Load(R"({"arena_ticket": {"t": {"type": "PrimeArenaTicket"}}, "player_character_assets_data": {"hero": {}},
        "player_character_stats_data": {"hero": {"character_rarity": "Epic"}},
        "item_consumable": {"box": {"id": "box", "rewards": [{"random_weight_floor": 1, "random_weight_ceiling": 75}, {"random_weight_floor": 76, "random_weight_ceiling": 100}]}},
        "all_recipe_data": {"c": {"id": "c", "recipe_type": "convert", "result": {"box": 1}}, "r": {"id": "r", "recipe_type": "refine", "result": {"x": 1, "box": 1}}}})");
    EXPECT_EQ(data->TryGetItemAssetData("AnimaPower")->SpriteHolderName, "DefaultTextIcon");
    // The ticket's picture follows from its type, since the row itself names no icon.
    EXPECT_EQ(data->TryGetItemAssetData("t")->SpriteIconName, "PVPTicketPremium");
    // A character is shown with a tier taken from the rarity in its stats row: Epic becomes the
    // fourth tier. The view thus needs both of the hero's tables.
    EXPECT_EQ(data->TryGetItemAssetData("hero").As<CharacterAssetDataModel>()->Tier, ItemTierEnum::FourthTier);
    // The weights are ranges with both ends included: 1 to 75 is 75 of 100, or 0.75, and 76 to 100
    // is 25, or 0.25.
    EXPECT_EQ(data->TryGetConsumableItemData("box")->RewardRandomRates, (std::vector{0.75f, 0.25f}));
    // "c" also yields the box and stands first, but a convert recipe is passed over. In "r" the
    // box is the second result, so all results are looked at and not just the first.
    EXPECT_EQ(data->TryGetFirstRecipeDataWithResultItemId("box")->Id, "r");
    ExpectError("neither item nor currency");
    EXPECT_FALSE(data->TryGetItemAssetData("StaminaCurrency"));
}

TEST_F(GameDataLookup, SkillsAndGearGrowWithTheirLevel) {
    // The flash skill exists in basic quality alone and names just an enemy indicator, which makes
    // the lookups below go through their fallbacks.
    Load(
        R"({"player_character_flash_skill_data": {"f": {"character_id": "hero", "skill_quality": "basic", "enemy_skill_indicator_id": "fan"}},
        "skill_indicator_data": {"fan": {"aoe_type": "FanShaped", "prefab_path": "Fan"}},
        "enemy_skill_action_data": {"bite": {"action_value": 100, "action_value_up": 10}},
        "equipment_level_bonus_utility": {"row": {"type": 1, "tier": 2, "level_bonus_type_1": "attack_p", "start_value_1": 1, "max_value_1": 10}}})");
    const auto flash = data->TryGetFlashSkillDataByCharacterId("hero", CharacterSkillQualityEnum::Ex);
    // Unlike the combat skill tested earlier, the flash skill shows the enemy's indicator on the
    // player's side too when it has none of its own.
    EXPECT_EQ(flash->GetPlayerFactionIndicatorAssetPath(), "Fan");
    // The indicator's shape is not carried over: the row is fan-shaped, yet the skill reports no
    // targeting type.
    EXPECT_EQ(flash->GetTargetingType(), SkillTargetingTypeEnum::NONE);
    EXPECT_EQ(data->TryGetSkillActionDataById("bite")->GetActionValueAtLevel(5, {3, 5, 7}, 0.5f), 150);
    const auto gear = data->TryGetEquipmentAttributeData(EquipmentAttributeEnum::Utility, 1, 2);
    // Percentages come out as fractions: the start value 1 is 0.01, and level 12 stops at the
    // limit of 10 with 0.1. Level 4 gives 0.04, short of the 4.6 percent that a straight line from
    // 1 to 10 would reach.
    for (const auto& [level, bonus] : {std::pair(0, 0.01f), {4, 0.04f}, {12, 0.1f}})
        EXPECT_FLOAT_EQ(gear->GetBonusStatInfoAtLevel(level, 10).GetBonusStat(BonusStatTypeEnum::AttackPercent), bonus);
}

TEST_F(GameDataLookup, ASkillMissingAtAQualityFallsBackToBasicWithItsKindsWarning) {
    const std::string basic = R"({"b": {"id": "b", "character_id": "hero", "skill_quality": "basic"}})";
    // The four tables get the same basic row. The outer braces are doubled for fmt; the row goes
    // in as an argument and keeps its single ones.
    Load(fmt::format(R"({{"player_character_flash_skill_data": {0}, "player_character_cross_skill_data": {0},
        "player_character_passive_skill_data": {0}, "machina_skill_data": {0}}})",
                     basic));
    const auto ex = CharacterSkillQualityEnum::Ex;
    // The kind is both the label of a failure and the word that the warning has to contain, so
    // each lookup is tied to its own message.
    const struct {
        std::string_view kind;
        std::function<bool(std::string_view)> find;
    } cases[] = {
        {"flash", [&](std::string_view id) { return data->TryGetFlashSkillDataByCharacterId(id, ex) != nullptr; }},
        {"cross", [&](std::string_view id) { return data->TryGetCrossSkillDataByCharacterId(id, ex) != nullptr; }},
        {"passive", [&](std::string_view id) { return data->TryGetPassiveSkillDataByCharacterId(id, ex) != nullptr; }},
        {"machina", [&](std::string_view id) { return data->TryGetMachinaSkillDataByCharacterId(id, ex) != nullptr; }},
    };
    for (const auto& c : cases) {
        // Each lookup runs once for each id, which the count of 1 below relies on; asking again
        // here would log the warning twice.
        EXPECT_TRUE(c.find("hero")) << c.kind;
        EXPECT_FALSE(c.find("stranger")) << c.kind;
        // The warning is logged for the stranger too, who has no basic skill to fall back on: it
        // is written before the basic row is looked for, so it does not promise a result.
        for (const char* id : {"hero", "stranger"}) {
            EXPECT_EQ(CountLogged(fmt::format(
                          "Cannot find {} skill data with quality {} for character {}, return basic quality instead",
                          c.kind, ex, id)),
                      1)
                << c.kind << id;
        }
    }
}

TEST_F(GameDataLookup, QualityUnlocksSkillsSlotsAndStars) {
    using namespace CharacterHelper;
    // Two extra slots open at qualities 4 and 6 on top of the 3 default ones. The rookie is level
    // 5, the one level with an experience row, and quality 2, one short of the machina's 3.
    Load(R"({"game_info": {"machina_unlock_quality": 3},
        "enhancement_config": {"default_slots": 3, "max_slots": 5, "character_qualities_to_unlock_extra_slots": [4, 6]},
        "player_character_xp_data": {"5": {"cumulative_xp_required": 400}}, "character_equipment_xp_data": {"0": {}},
        "custom_player_character": {"rookie": {"level": 5, "quality": 2}}})");
    // Quality 3 is the last that gives the basic flash skill, and 4 is the first that gives Ex.
    EXPECT_EQ(GetSkillQuality("", CharacterSkillTypeEnum::Flash, 3), CharacterSkillQualityEnum::Basic);
    EXPECT_EQ(GetSkillQuality("", CharacterSkillTypeEnum::Flash, 4), CharacterSkillQualityEnum::Ex);
    // 3 default slots plus one for passing quality 4; the second extra slot waits for 6, so
    // quality 5 has 4 slots.
    EXPECT_EQ(GetAvailableEnhancementSlots(5), 4);
    // At 6 the second extra slot opens, which is the fifth in all, hence the key. Quality 5 opens
    // no slot and is described by the passive skill instead.
    EXPECT_EQ(GetUpgradeLocalizationKeyFromQuality(6).NameKey, "cadet/advance-info/enhancement-5th-slot");
    EXPECT_EQ(GetUpgradeLocalizationKeyFromQuality(5).TypeKey, "cadet/skill-type-passive");
    const auto rookie =
        CustomCharacterHelper::CreateCustomCharacterModel(data->TryGetCustomPlayableCharacterData("rookie"));
    // A custom character is given by its level, and the experience is looked up from it: level 5
    // asks for 400.
    EXPECT_EQ(rookie->XP, 400);
    // Locked by the quality: 2 is under the unlock value of 3 in the document.
    EXPECT_TRUE(rookie->CharacterSkillsProgression.at(CharacterSkillTypeEnum::Machina).IsLocked);
    EXPECT_EQ(GetQualityLastStarIndex(8), 2);
    Load(R"({"game_info": {"character_high_quality_threshold": 9}})");
    // Quality 8 is now under the threshold of 9 and its last star is at index 7. With the default
    // threshold, two lines above, the same quality counted as high and its stars began anew,
    // ending at 2.
    EXPECT_EQ(GetQualityLastStarIndex(8), 7);
}

TEST_F(GameDataLookup, ObjectivesAreJudgedFromTheReport) {
    // One battle judged by all the cases: 90 seconds, 10 kills and 1 death. Fields not named here
    // keep their defaults.
    const GameplayReportModel report{.ClearTime = 90, .KilledEnemiesCount = 10, .DeathCharactersCount = 1};
    // Completed and failed are separate questions: 11 kills wanted with 10 made is neither while
    // the battle is not won. Equality is enough, for the time as for the kills, and 89.5 is
    // compared as a fraction. A parameter that is no number fails once won. A condition that is
    // not about the battle answers yes to both.
    const struct {
        GameConditionEnum kind;
        const char* parameter;
        bool isWon, isCompleted, isFailed;
    } cases[] = {{GameConditionEnum::KillAllEnemies, "", false, false, false},
                 {GameConditionEnum::ClearTimeAtMost, "90", true, true, false},
                 {GameConditionEnum::ClearTimeAtMost, "89.5", false, false, true},
                 {GameConditionEnum::KillEnemiesAtLeast, "10", false, true, false},
                 {GameConditionEnum::KillEnemiesAtLeast, "11", false, false, false},
                 {GameConditionEnum::KillEnemiesAtLeast, "many", true, false, true},
                 {GameConditionEnum::NoDeathCharacter, "", true, false, true},
                 {GameConditionEnum::TutorialCompleted, "", false, true, true}};
    for (const auto& c : cases) {
        const GameConditionData condition{.UnlockCondition = c.kind, .UnlockConditionParams = {c.parameter}};
        EXPECT_EQ(GameConditionHelper::IsObjectiveCompleted(condition, report, c.isWon), c.isCompleted)
            << c.kind.Value() << c.parameter;
        EXPECT_EQ(GameConditionHelper::IsObjectiveFailed(condition, report, c.isWon), c.isFailed)
            << c.kind.Value() << c.parameter;
    }
}

TEST_F(GameDataLookup, GroupsListWhatFailsAndCanonTiesGoToTheLaterCharacter) {
    // Time frames are judged against this clock, so it has to be set before the conditions are
    // asked and kept for the whole test. It stands exactly on the border between the two frames
    // below.
    const auto clock = MakeOwned<TimeManager>();
    clock->Init();
    clock->SetTimestamp(DateTime(2024, 2, 1).Ticks());
    // Dates are day first, so 1/2/2024 is the first of February. The first frame ends at that
    // moment and the second begins at it. The character "c" has the higher priority but depends on
    // a condition that does not hold.
    Load(R"({"game_condition_group": {"empty": {"conditions": []}, "mixed": {"conditions": [
            {"gameplay_id": "over", "unlock_condition": "TimeFrame", "unlock_condition_param": ["1/1/2024 0:00:00", "1/2/2024 0:00:00"]},
            {"unlock_condition": "TimeFrame", "unlock_condition_param": ["1/2/2024 0:00:00", "2/2/2024 0:00:00"]},
            {"unlock_condition": "KillAllEnemies"}, {"gameplay_id": "odd", "unlock_condition": "TowerFloorCompleted"}]}},
        "game_condition": {"never": {"unlock_condition": "RequireCharacters"}},
        "canon_character_condition": {"a": {"character_id": "a", "bond_id": "x"}, "b": {"character_id": "b", "bond_id": "x"},
            "c": {"character_id": "c", "bond_id": "x", "priority": 5, "game_condition_ids": ["never"]}}})");
    ExpectError("Unsupport condition: TowerFloorCompleted");
    Rows<GameConditionData> failed;
    // All conditions are judged, not merely up to the first failure. The frame that ends now is
    // over, the one that starts now passes, and a kind that cannot be judged counts as failed.
    EXPECT_FALSE(GameConditionHelper::IsPassGameCondition("mixed", &failed));
    EXPECT_EQ(Select(failed, [](const auto& condition) { return condition->GameplayID; }), (Texts{"over", "odd"}));
    // A group with an empty list asks for nothing, so it passes.
    EXPECT_TRUE(GameConditionHelper::IsPassGameCondition("empty"));
    // "c" is ruled out by its condition in spite of priority 5. "a" and "b" tie, and the later of
    // the two is taken.
    EXPECT_EQ(CanonCharacterConditionHelper::GetCanonCharacterID("x"), "b");

    PlayerPrefsSpecialOfferSeenData seen;
    // Recorded at midnight on 31 January, a day before the clock, so a daily reset at four lies
    // between the two.
    seen.MarkSeen("pack", DateTime(2024, 1, 31));
    EXPECT_EQ(seen.UnseenOffers({"pack", "new"}, {"pack", "new"}), Texts{"new"});
    // The reset clears the daily memory alone. "pack" counts as unseen again when it is asked for
    // as a daily offer, and the daily ones come after the others in the result.
    seen.ForgetDailyOffersAfterReset("04:00:00");
    EXPECT_EQ(seen.UnseenOffers({"pack", "new"}, {"pack"}), (Texts{"new", "pack"}));
    // Seen again the next day, it is listed once.
    seen.MarkSeen("pack", DateTime(2024, 2, 1));
    EXPECT_EQ(seen.SeenOffers, Texts{"pack"});
    EXPECT_EQ(seen.SeenDailyOffers, Texts{"pack"});
}

// Goes through the ways in which a condition, a group or a canon character is turned down, and
// pins the exact line that each one logs.
TEST_F(GameDataLookup, RefusedConditionsLogTheirLine) {
    const auto clock = MakeOwned<TimeManager>();
    clock->Init();
    clock->SetTimestamp(DateTime(2024, 2, 1).Ticks());
    // The variant "ashford_alt" depends on a character whom nobody owns, so the bond "ashford" has
    // no valid variation and has to fall back to the character of that id.
    Load(R"({"player_character_stats_data": {"ashford": {"id": "ashford"}},
        "game_condition": {"never": {"unlock_condition": "RequireCharacters", "unlock_condition_param": ["nobody"]}},
        "canon_character_condition": {"ashford_alt": {"character_id": "ashford_alt", "bond_id": "ashford",
            "game_condition_ids": ["never"]}}})");
    // Wraps the bounds in a condition, so the three cases on dates differ in nothing but their
    // texts.
    const auto timeFrame = [](Texts bounds) {
        return GameConditionHelper::IsPassGameCondition(
            GameConditionData{.UnlockCondition = GameConditionEnum::TimeFrame, .UnlockConditionParams = bounds});
    };
    // This group has no list at all, which is an error; the empty list in the test before it is a
    // group that passes.
    const auto noList = MakeShared<GameConditionGroupData>(GameConditionGroupData{.ID = "bare"});
    // Each entry pairs the end of a log line with a call that has to give false. In the second
    // case both dates are bad, yet just the start is reported, so the check stops at the first one
    // it cannot read. The padded date fails because it lacks seconds.
    const struct {
        std::string_view line;
        std::function<bool()> refuse;
    } cases[] = {
        {"Incorrect time frame condition parameters", [&] { return timeFrame({"1/1/2024 0:00:00"}); }},
        {"Incorrect start date string value:01/01/2024 00:00, target format:d/M/yyyy H:mm:ss",
         [&] { return timeFrame({"01/01/2024 00:00", "soon"}); }},
        {"Incorrect end date string value:soon, target format:d/M/yyyy H:mm:ss",
         [&] { return timeFrame({"1/1/2024 0:00:00", "soon"}); }},
        {"Condition is null", [] { return GameConditionHelper::IsPassGameCondition(GameConditionData{}); }},
        {"Unsupport condition: MissionChapterCompleted",
         [] {
             return GameConditionHelper::IsObjectiveFailed(
                 GameConditionData{.UnlockCondition = GameConditionEnum::MissionChapterCompleted}, {}, true);
         }},
        {"GameConditionHelper.HasCondition: Condition group is null",
         [] { return GameConditionHelper::HasCondition(nullptr, GameConditionEnum::TimeFrame); }},
        {"GameConditionHelper.HasCondition: Conditions in condition group:bare is null",
         [&] { return !GameConditionHelper::TryGetConditions(noList, GameConditionEnum::TimeFrame).empty(); }},
        {"Conditions in condition group:bare is null",
         [&] { return GameConditionHelper::IsPassGameCondition(noList); }},
        {"Can't find game condition group with id : [gone]",
         [] { return GameConditionHelper::IsPassGameCondition("gone"); }},
    };
    for (const auto& c : cases) {
        AllowError(std::string(c.line));
        // The size before the call shows that a refusal logs exactly one line, so no second
        // message from a deeper call slips in.
        const size_t before = Logged().size();
        EXPECT_FALSE(c.refuse()) << c.line;
        ASSERT_EQ(Logged().size(), before + 1) << c.line;
        EXPECT_TRUE(Logged().back().text.ends_with(c.line)) << Logged().back().text;
        // Comparing ends alone cannot tell the two lines about the group "bare" apart, since one
        // is the tail of the other. This checks that the prefix is there when expected and absent
        // when not.
        EXPECT_EQ(Logged().back().text.find("HasCondition") != std::string::npos,
                  c.line.find("HasCondition") != std::string_view::npos);
    }

    EXPECT_EQ(CanonCharacterConditionHelper::GetCanonCharacterID("ashford"), "ashford");
    EXPECT_EQ(CountLogged("No valid variation for character bond id:ashford, Use default character"), 1);
    // No row has this bond id and no character bears it, so even the fallback finds nothing and
    // the answer is an empty id.
    EXPECT_EQ(CanonCharacterConditionHelper::GetCanonCharacterID("ashford_alt"), "");
    // Goes with the lookup just above, whose fallback logs this line.
    ExpectError("Character data could not be found when try to use bond id to get default character data");
}

} // namespace

// A side story that opens on a hangout names its cadets in its conditions' gameplay and itself in the group's id.
TEST_F(GameDataLookup, AHangoutOpensTheSideStoryOfTheGroupThatHoldsThePairsHangout) {
    // Story 04 asks for a hangout between jeff and lan, besides owning both. Story 05 asks merely
    // for owning sara and oswald. The group and the chapter share their id, which is what leads
    // from one to the other.
    Load(R"({"story_mode_chapter": {
            "side-story_04": {"story_chapter": "side-story_04", "localization_name": "story/side-story_04/name", "type": "side"},
            "side-story_05": {"story_chapter": "side-story_05", "localization_name": "story/side-story_05/name", "type": "side"}},
        "game_condition_group": {
            "side-story_04": {"id": "side-story_04", "conditions": [
                {"gameplay_id": "jeff", "gameplay_type": "side_story", "unlock_condition": "RequireCharacters", "unlock_condition_param": ["jeff", "lan"]},
                {"gameplay_id": "jeff", "gameplay_type": "side_story", "unlock_condition": "HasHangoutHistory", "unlock_condition_param": ["jeff", "lan"]}]},
            "side-story_05": {"id": "side-story_05", "conditions": [
                {"gameplay_id": "sara", "gameplay_type": "side_story", "unlock_condition": "RequireCharacters", "unlock_condition_param": ["sara", "oswald"]}]}}})");
    // Tried both ways round, because the condition lists jeff first and the pair has to match in
    // either order.
    for (const auto& [met, partner] : {std::pair{"jeff", "lan"}, std::pair{"lan", "jeff"}}) {
        const Shared<StoryModeChapterData> chapter = data->TryGetHangoutSideStoryChapterForCharacterPair(met, partner);
        ASSERT_TRUE(chapter) << met << " with " << partner;
        EXPECT_EQ(chapter->LocalizationName, "story/side-story_04/name");
    }
    // A story that only asks for both cadets, or a pair that no story names, opens nothing.
    EXPECT_FALSE(data->TryGetHangoutSideStoryChapterForCharacterPair("sara", "oswald"));
    // Jeff belongs to the hangout of story 04 and sara to story 05, but one matching name is not
    // enough: both have to stand in the same condition.
    EXPECT_FALSE(data->TryGetHangoutSideStoryChapterForCharacterPair("jeff", "sara"));
}

} // namespace pellinor
