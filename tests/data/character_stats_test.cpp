/*
 * Works out character stats from a small game data document and compares them with sums done by
 * hand. A Progression is turned into an override config and a squad, which CharacterManager
 * combines with the loaded records. The same progression is run in two ways, with the squad, gear
 * and bond bonuses applied or with them handed back separately. Enemies take a shorter path that
 * depends on level alone, and the last checks cover the limits on final stats and the way bonus
 * totals are kept.
 */
#include "game/backend/models/squad_models.h"
#include "game/data/character/character_manager.h"
#include "game_data_test.h"

namespace pellinor {
namespace {

/// Kai (hp 1000, atk 100, def 50, each +10% of base a level; crit 5%) and Mia, its partner. Qualities 1 to 3 grow
/// 10% a step, higher ones 50%. Limit break 0 caps at level 3, 1 at level 5.
constexpr std::string_view DOCUMENT = R"({
  "game_info": {"character_high_quality_threshold": 4, "character_max_limit_break": 1, "game_distance_unit_ratio": 0.01},
  "player_character_global_data": {"base_hp_quality": 10, "base_atk_quality": 10, "base_def_quality": 10,
    "base_rst_quality": 10, "base_hp_quality_high": 50, "base_atk_quality_high": 50, "base_def_quality_high": 50,
    "base_rst_quality_high": 50},
  "player_character_stats_data": {
    "kai": {"id": "kai", "character_rarity": "Rare", "character_type": "playable", "elements": ["Blood"],
      "base_hp": 1000, "base_hp_lvl": 10, "base_atk": 100, "base_atk_lvl": 10, "base_def": 50, "base_def_lvl": 10,
      "base_rst": 20, "base_rst_lvl": 10, "base_crit_rate": 5, "base_crit_dmg": 150, "base_anima_recharge": 100,
      "equipment_offensive_type": 1, "equipment_defensive_type": 1, "equipment_utility_type": 1, "bond_id": "kai"},
    "mia": {"id": "mia", "character_rarity": "Rare", "character_type": "playable", "elements": ["Fang"],
      "base_hp": 800, "base_atk": 90, "base_def": 40, "bond_id": "mia"}},
  "enemy_common_stats_data": {"orc": {"id": "orc", "character_type": "enemy", "base_hp": 500, "base_hp_lvl": 10,
    "base_atk": 40, "base_atk_lvl": 5, "base_crit_dmg": 120, "base_move_spd": 300}},
  "player_character_xp_data": {"1": {"level": 1, "cumulative_xp_required": 0},
    "2": {"level": 2, "cumulative_xp_required": 100}, "3": {"level": 3, "cumulative_xp_required": 300},
    "4": {"level": 4, "cumulative_xp_required": 600}, "5": {"level": 5, "cumulative_xp_required": 1000}},
  "player_character_quality_upgrade_requirement": {"Rare": {"rarity": "Rare", "upgrade_requirement_by_quality": {
    "1": {"quality": 1}, "2": {"quality": 2}, "3": {"quality": 3}, "4": {"quality": 4}, "5": {"quality": 5}}}},
  "character_bond_type_data": {"kai": {"bond_from": "kai", "bond_to": {"mia": "Friend"}},
    "mia": {"bond_from": "mia", "bond_to": {"kai": "Friend"}}},
  "player_character_limit_break_data": {"0": {"max_level": 3}, "1": {"max_level": 5}},
  "character_equipment_tier_level_data": {"1": {"max_level": 5}},
  "character_equipment_xp_data": {"1": {"level": 1, "cumulative_xp_required": 0},
    "2": {"level": 2, "cumulative_xp_required": 10}, "3": {"level": 3, "cumulative_xp_required": 30},
    "4": {"level": 4, "cumulative_xp_required": 60}, "5": {"level": 5, "cumulative_xp_required": 100}},
  "equipment_level_bonus_offensive": {"offensive-1-1": {"id": "offensive-1-1", "type": 1, "tier": 1,
    "level_bonus_type_1": "attack_f", "start_value_1": 10, "max_value_1": 50,
    "level_bonus_type_2": "critical_rate_f", "start_value_2": 1, "max_value_2": 5}},
  "player_bond_xp_data": {"1": {"level": 1, "cumulative_xp_required": 0},
    "2": {"level": 2, "cumulative_xp_required": 20}, "3": {"level": 3, "cumulative_xp_required": 50}},
  "player_bond_friend": {"1": {"level": 1, "level_bonus_type": "max_hp_p", "level_bonus_value": 10},
    "2": {"level": 2, "level_bonus_type": "attack_f", "level_bonus_value": 5},
    "3": {"level": 3, "level_bonus_type": "attack_f", "level_bonus_value": 1000}},
  "squad_bonus_element": {"0": {"elements": 0, "bonus_type": [], "bonus_value": []},
    "1": {"elements": 1, "bonus_type": [], "bonus_value": []},
    "2": {"elements": 2, "bonus_type": ["attack_p"], "bonus_value": [10]}},
  "enhancement_config": {"max_slots": 2, "default_slots": 1, "character_qualities_to_unlock_extra_slots": [3]}
})";

/// Kai's progression. Both enhancements add attack, 10% in slot 0 and 20% in slot 1.
struct Progression {
    // The experience is a total, not a level. It is turned into a level through the xp table and
    // then capped by the limit break, so 5000 at limit break 0 still gives level 3.
    int xp, quality, limitBreak;
    int gearXP;       // on the offensive path at tier 1, none at 0
    int enhancements; // filled slots
    float bondXP;     // with Mia as friend, none below 0
    int elements;     // in the squad
};

// Builds the manager on the loaded document with null for its other two arguments, so whatever
// describes a character's progress has to arrive through the config that Stats makes.
class CharacterStats : public GameDataTest {
protected:
    CharacterStats() { Load(DOCUMENT); }
    // The body runs before the members and the base class are destroyed, so the manager is
    // disposed while the game data it points to still exists.
    ~CharacterStats() override { characters->Dispose(); }

    // With unapplied left null, the result includes every bonus of the progression. With a target
    // given, the result holds only level, quality and limit break growth, and the gear,
    // enhancement, bond and element bonuses are collected in the target.
    Shared<CharacterStatInfo> Stats(const Progression& p, BonusStatInfo* unapplied = nullptr) const {
        AnimaGearPaths gear;
        if (p.gearXP > 0)
            gear[EquipmentAttributeEnum::Offensive] = {.Tier = 1, .XP = p.gearXP};
        auto preset = MakeShared<EnhancementPresetModel>();
        // Takes whole percent, as the game data does: 10 ends up as a factor of 0.1 in the stats.
        const auto enhancement = [](float percent) {
            auto slot = MakeShared<EnhancementModel>();
            slot->BonusStatType = BonusStatTypeEnum::AttackPercent;
            slot->Value = percent;
            return slot;
        };
        // Both slots are filled even at quality 1, so it is the quality that decides how many
        // count. The document opens one slot by default and a second at quality 3.
        if (p.enhancements > 0)
            preset->EnhancementsBySlotIndex = {{0, enhancement(10)}, {1, enhancement(20)}};
        auto bonds = MakeShared<BondRow>();
        SquadInfo squad;
        squad.Characters = {"kai", "mia"};
        squad.BonusElement = p.elements;
        // A total of 0 is still a bond, at level 1, which is why "none" has to be negative.
        // Without a pairing the row stays empty and the squad has no friend to draw bonuses from.
        if (p.bondXP >= 0) {
            (*bonds)["mia"] = p.bondXP;
            auto pairing = MakeShared<CharacterPairingInfo>(CharacterPairingInfo{.CharacterID = "kai"});
            pairing->SetPartner("mia", 1, BondTypeEnum::Friend);
            // The list has one entry for each of the two squad members, and the second has no
            // pairing of its own.
            squad.CharacterPairings = {pairing, nullptr};
        }
        const OverrideStatConfig config(p.xp, p.quality, p.limitBreak, gear, {}, EnhancementPresetTable{{0, preset}}, 0,
                                        bonds, data->TryGetCharacterData("kai"));
        return characters->TryGetPlayerCharacterStatInfo("kai", &squad, config, unapplied);
    }

    // This initializer runs before the constructor body, so the manager receives the data object
    // before the document is loaded into it.
    Owned<CharacterManager> characters = MakeOwned<CharacterManager>(data.Get(), nullptr, nullptr);
};

// Gives level 5 under limit break 1, two quality steps, gear level 3, both enhancement slots, bond
// level 2 and the two-element squad bonus.
constexpr Progression EVERYTHING{1000, 3, 1, 30, 2, 20, 2};

TEST_F(CharacterStats, LevelQualityLimitBreakGearEnhancementAndBondsAddUpAsWorkedByHand) {
    // Expected values are written as sums and products, not as results, so that a failing case
    // shows which share of the stat is off.
    struct Case {
        const char* what;
        Progression progression;
        int level;
        float health, attack, defense, critRate;
    };
    // Growth is added first, then multiplied by quality, then flat bonuses are added, and the
    // percentages come last as one sum. For attack with everything on, 100 + 100 + 40 is 240,
    // times 1.21 is 290.4, plus 35 is 325.4, times 1.4 is 455.56. Compounding the percentages one
    // by one would give a different number. Bond level 3 carries 1000 attack in the document, so
    // counting one level too many would stand out at once.
    const std::initializer_list<Case> cases = {
        {"the bare base", {0, 1, 0, 0, 0, -1, 0}, 1, 1000, 100, 50, 0.05f},
        {"level 3 adds 2 x 10% of base", {300, 1, 0, 0, 0, -1, 0}, 3, 1000 + 200, 100 + 20, 50 + 10, 0.05f},
        {"limit break 0 stops at level 3", {5000, 1, 0, 0, 0, -1, 0}, 3, 1200, 120, 60, 0.05f},
        {"limit break 1 adds the base and reaches level 5",
         {1000, 1, 1, 0, 0, -1, 0},
         5,
         1000 + 1000 + 400,
         100 + 100 + 40,
         50 + 50 + 20,
         0.05f},
        {"quality 3: two normal steps", {0, 3, 0, 0, 0, -1, 0}, 1, 1000 * 1.21f, 100 * 1.21f, 50 * 1.21f, 0.05f},
        {"quality 5: two normal and two high steps",
         {0, 5, 0, 0, 0, -1, 0},
         1,
         1000 * 1.21f * 2.25f,
         100 * 1.21f * 2.25f,
         50 * 1.21f * 2.25f,
         0.05f},
        {"quality grows base, limit break and levels together",
         {1000, 3, 1, 0, 0, -1, 0},
         5,
         (1000 + 1000 + 400) * 1.21f,
         (100 + 100 + 40) * 1.21f,
         (50 + 50 + 20) * 1.21f,
         0.05f},
        {"gear level 3 of 5: halfway from 10 to 50 attack, 1 to 5% crit",
         {0, 1, 0, 30, 0, -1, 0},
         1,
         1000,
         100 + 30,
         50,
         0.05f + 0.03f},
        {"quality 1 opens one enhancement slot", {0, 1, 0, 0, 2, -1, 0}, 1, 1000, 100 * 1.1f, 50, 0.05f},
        {"quality 3 opens the second",
         {0, 3, 0, 0, 2, -1, 0},
         1,
         1000 * 1.21f,
         100 * 1.21f * (1 + 0.1f + 0.2f),
         50 * 1.21f,
         0.05f},
        {"bond level 2 adds the bonuses of levels 1 and 2", {0, 1, 0, 0, 0, 20, 0}, 1, 1000 * 1.1f, 100 + 5, 50, 0.05f},
        {"two elements in the squad", {0, 1, 0, 0, 0, -1, 2}, 1, 1000, 100 * 1.1f, 50, 0.05f},
        {"all of them", EVERYTHING, 5, (1000 + 1000 + 400) * 1.21f * (1 + 0.1f),
         ((100 + 100 + 40) * 1.21f + 30 + 5) * (1 + 0.1f + 0.2f + 0.1f), (50 + 50 + 20) * 1.21f, 0.05f + 0.03f},
    };
    for (const Case& c : cases) {
        const auto stats = Stats(c.progression);
        ASSERT_TRUE(stats) << c.what;
        EXPECT_EQ(stats->Level, c.level) << c.what;
        // The tolerance follows the size of the value: float products in the thousands are less
        // exact than rates below 1.
        EXPECT_NEAR(stats->Health, c.health, 1e-2) << c.what;
        EXPECT_NEAR(stats->Attack, c.attack, 1e-3) << c.what;
        EXPECT_NEAR(stats->Defense, c.defense, 1e-3) << c.what;
        EXPECT_NEAR(stats->CritRate, c.critRate, 1e-6) << c.what;
        // The same for every case, because nothing in these progressions touches crit damage: the
        // 150 in the document becomes 1.5.
        EXPECT_NEAR(stats->CritDamage, 1.5f, 1e-6) << c.what;
    }
}

TEST_F(CharacterStats, ABattleGetsTheOtherBonusesUnappliedBesideTheProgressionStats) {
    // Starts empty, so whatever it holds after the call was put there by the manager.
    BonusStatInfo unapplied;
    const auto stats = Stats(EVERYTHING, &unapplied);
    ASSERT_TRUE(stats);
    // 2400 x 1.21 is 2904, without the 10% from the bond. Attack is likewise 290.4, without the
    // flat 35 or the 40%. A caller that applies the collected bonuses itself would count them
    // twice if they were already in here.
    EXPECT_NEAR(stats->Health, (1000 + 1000 + 400) * 1.21f, 1e-2);
    EXPECT_NEAR(stats->Attack, (100 + 100 + 40) * 1.21f, 1e-3);
    EXPECT_NEAR(stats->CritRate, 0.05f, 1e-6);

    // Gear 30 and bond 5 attack; enhancements 10% + 20% and the elements 10%; bond 10% health; gear 3% crit.
    EXPECT_NEAR(unapplied.GetBonusStat(BonusStatTypeEnum::Attack), 30 + 5, 1e-4);
    // Percent bonuses are handed over as fractions and already summed across their sources, here
    // three of them.
    EXPECT_NEAR(unapplied.GetBonusStat(BonusStatTypeEnum::AttackPercent), 0.1f + 0.2f + 0.1f, 1e-6);
    EXPECT_NEAR(unapplied.GetBonusStat(BonusStatTypeEnum::MaxHPPercent), 0.1f, 1e-6);
    EXPECT_NEAR(unapplied.GetBonusStat(BonusStatTypeEnum::CritRate), 0.03f, 1e-6);
    EXPECT_EQ(unapplied.GetBonusStat(BonusStatTypeEnum::MaxHP), 0) << "the progression is applied, not handed on";
    // The dictionary view has to agree with the single lookup above.
    EXPECT_NEAR(unapplied.GetBonusStatDictFloat().GetOr(BonusStatTypeEnum::Attack), 30 + 5, 1e-4);

    stats->SkillsProgression[CharacterSkillTypeEnum::Passive].Level = 1;
    // The new level replaces the old one. Adding to it would give 4.
    stats->UpdateSkillProgression(CharacterSkillTypeEnum::Passive, 3);
    EXPECT_EQ(stats->SkillsProgression.TryGet(CharacterSkillTypeEnum::Passive)->Level, 3);
}

TEST_F(CharacterStats, AnEnemyGrowsByLevelAloneAndNoStatLeavesItsBounds) {
    // Kai exists in the document, but only among the player characters, so the enemy lookup has to
    // fail instead of falling back to that record.
    ExpectError("doesn't contain data for enemy Id kai");
    EXPECT_FALSE(characters->TryGetEnemyCharacterStatInfo("kai", 3, {}, {}));
    const auto level1 = characters->TryGetEnemyCharacterStatInfo("orc", 1, {ElementTypeEnum::Blood}, {});
    ASSERT_TRUE(level1);
    EXPECT_EQ(std::tuple(level1->Health, level1->Attack), std::tuple(500.0f, 40.0f)) << "level 1 adds nothing";
    EXPECT_NEAR(level1->CritDamage, 1.2f, 1e-6);
    EXPECT_EQ(level1->Weaknesses, std::vector{ElementTypeEnum::Blood});
    // The record says 300, and the distance ratio of 0.01 turns it into 3.
    EXPECT_FLOAT_EQ(level1->BaseMoveSpeed, 3) << "in world units";
    const auto level5 = characters->TryGetEnemyCharacterStatInfo("orc", 5, {}, {ElementTypeEnum::Fang});
    ASSERT_TRUE(level5);
    // Growth counts the levels above the first: four of them at 10% add 40% of 500, making 700.
    // Attack grows by 5% a level, so 40 becomes 48.
    EXPECT_NEAR(level5->Health, 500 + 500 * 0.4f, 1e-3);
    EXPECT_NEAR(level5->Attack, 40 + 40 * 0.2f, 1e-4);
    // An enemy has a level but no experience or quality, so those two stay at 0.
    EXPECT_EQ(std::tuple(level5->Level, level5->XP, level5->Quality), std::tuple(5, 0, 0));
    EXPECT_EQ(level5->Resistances, std::vector{ElementTypeEnum::Fang});

    using Bonus = BonusStatTypeEnum;
    // As a fraction, -5 means minus 500%, which would push each of these stats far below zero if
    // nothing held it.
    BonusStatInfo drained;
    for (const Bonus bonus : {Bonus::MaxHPPercent, Bonus::AnimaRechargeRatePercent, Bonus::CritDamagePercent})
        drained.AddBonusStat(bonus, -5);
    drained.AddBonusStat(Bonus::AttackSpeed, 500);
    CharacterStatInfo bounded;
    // Calls the calculation directly on the orc's record, skipping the level growth, so that only
    // base values and bonuses meet the limits. Health stops at 1, anima recharge at 0.25 and crit
    // damage at 1, while attack speed is cut from above at 200.
    characters->GetCalculatedCharacterStatInfo(bounded, *data->TryGetCharacterData("orc"), drained);
    EXPECT_EQ(std::tuple(bounded.Health, bounded.AnimaRechargeRate, bounded.CritDamage, bounded.AttackSpeed),
              std::tuple(1.0f, 0.25f, 1.0f, 200.0f));

    BonusStatInfo added;
    added.AddBonusStat(Bonus::Attack, 5);
    added.AddBonusStat(Bonus::Attack, -5);
    EXPECT_FALSE(added.BonusStatDict().contains(Bonus::Attack)) << "a total of nothing is dropped";
    // Adding a whole record leaves the key in place with a total of 0, unlike the single add
    // above. A key in the dictionary therefore does not prove that the bonus is more than nothing.
    added.AddBonusStats(Map<Bonus, float>{{Bonus::Defense, 5}});
    added.AddBonusStats(Map<Bonus, float>{{Bonus::Defense, -5}});
    EXPECT_TRUE(added.BonusStatDict().contains(Bonus::Defense)) << "a whole record adds without dropping";
}

} // namespace
} // namespace pellinor
