#include "battle_run.h"

#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/records/character_data.h"

#include <functional>

namespace pellinor {
namespace {

/// A squad of the sample cast in an expedition act, stepped a few frames at a time, with the means to make the things
/// happen to its members that their passives and handlers answer.
class PassiveBattle : public BattleRun {
public:
    void Enter(const std::vector<std::string>& squad) {
        AllowError("Not support priority position value");
        std::string list;
        for (const std::string& id : squad)
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
        Server().EditStarter("{\"characters\": [" + list + "], \"squad\": [" + list + "]}");
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    }

    Ref<BaseCharacterController> Cadet(const std::string& id) const {
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
            if (character->CharacterData()->ID == id)
                return character;
        }
        throw std::runtime_error("not in the squad: " + id);
    }
    Ref<BaseCharacterController> FirstEnemy() const {
        for (const Ref<BaseCharacterController>& character : battle->EnemyCharacters()) {
            if (!character->IsDead())
                return character;
        }
        throw std::runtime_error("no enemy");
    }

    /// Runs one action of the game data as `user` would, on `targets`.
    ActionResultList Act(const Ref<BaseCharacterController>& user, const std::string& actionId,
                         const CharacterList& targets) {
        return SkillActionHelper::DoSkillActionByActionId(
                   user.Get(), "test-skill", actionId, SkillActionHelper::TryGetSkillActionValue(actionId, 1, {}, 0),
                   targets, targets, user->GetAllies(), user->GetOpponents(),
                   AdditionalFormulaParams::For(CharacterSkillTypeEnum::Combat), {}, {}, nullptr, true)
            .value_or(ActionResultList());
    }

    void Steps(int frames) {
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        for (int i = 0; i < frames; ++i) {
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
    }

    static int Stacks(const Ref<BaseCharacterController>& character, std::string_view effectId) {
        return character->StatusEffectHandler()->GetActiveStatusEffectStack(effectId);
    }

    /// The damage bonus that a cadet's passive gives its own attack on `defender`.
    static float AttackBonus(const Ref<BaseCharacterController>& attacker, const Ref<BaseCharacterController>& defender,
                             BonusStatTypeEnum type) {
        BonusStatInfo attackerBonus, defenderBonus;
        const Ref<BasePassiveSkillController> passive =
            dynamic_cast<PlayerCharacterController&>(*attacker).PassiveSkillController();
        passive->OnPreCalculateDamage(attacker.Get(), defender.Get(), attackerBonus, defenderBonus, true);
        return attackerBonus.GetBonusStat(type);
    }
};

struct PassiveCase {
    const char* name;
    std::vector<std::string> squad;
    std::function<void(PassiveBattle&)> check;
};

class EveryPassive : public PassiveBattle, public testing::WithParamInterface<PassiveCase> {};

TEST_P(EveryPassive, TakesEffectInBattle) {
    Enter(GetParam().squad);
    Steps(2);
    GetParam().check(*this);
    LeaveBattle();
}

std::string CaseName(const testing::TestParamInfo<PassiveCase>& info) {
    return info.param.name;
}

const std::vector<std::string> GUARDS = {"ashford", "jeff", "nora", "lan"};
const std::vector<std::string> STRIKERS = {"dantalia", "vistamaria", "roy", "rosetta"};

INSTANTIATE_TEST_SUITE_P(
    Cast, EveryPassive,
    testing::Values(
        // A direct heal, even at full health, sharpens Ashford; a heal over time does not.
        PassiveCase{"Ashford", GUARDS,
                    [](PassiveBattle& b) {
                        const auto ashford = b.Cadet("ashford");
                        const int before = b.Stacks(ashford, "generic-atk-up");
                        ashford->StatsController()->TakeHealing(10, ActionClassEnum::HealOverTime, Guid());
                        EXPECT_EQ(b.Stacks(ashford, "generic-atk-up"), before);
                        ashford->StatsController()->TakeHealing(10, ActionClassEnum::HealDirect, Guid());
                        EXPECT_EQ(b.Stacks(ashford, "generic-atk-up"), before + 1);
                    }},
        // Deployed, Jeff stands sturdy.
        PassiveCase{"Jeff", GUARDS,
                    [](PassiveBattle& b) { EXPECT_EQ(b.Stacks(b.Cadet("jeff"), "c-se-jeff-sturdy"), 1); }},
        // Each hit that lands on Nora thickens her skin; a miss does not.
        PassiveCase{"Nora", GUARDS,
                    [](PassiveBattle& b) {
                        const auto nora = b.Cadet("nora");
                        const std::string skin = "c-se-nora-passive-damage-taken-f-down";
                        const int before = b.Stacks(nora, skin);
                        nora->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                            b.FirstEnemy()->GetUId(), false);
                        EXPECT_EQ(b.Stacks(nora, skin), before);
                        nora->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                            b.FirstEnemy()->GetUId());
                        EXPECT_EQ(b.Stacks(nora, skin), before + 1);
                    }},
        // Lan hardens at the end of the frame in which her health crosses half, and only on the way down.
        PassiveCase{"Lan", GUARDS,
                    [](PassiveBattle& b) {
                        const auto lan = b.Cadet("lan");
                        const auto& stats = lan->StatsController();
                        stats->DeductHP(stats->Health() - stats->MaxHealth() * 0.6f, ActionClassEnum::DamageDirect);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 0);
                        stats->DeductHP(stats->MaxHealth() * 0.2f, ActionClassEnum::DamageDirect);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 0);
                        b.Steps(1);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 1);
                        EXPECT_EQ(b.Stacks(lan, "generic-def-up"), 1);
                        stats->DeductHP(stats->MaxHealth() * 0.1f, ActionClassEnum::DamageDirect);
                        b.Steps(1);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 1);
                    }},
        // Dantalia's bonus is the value of her first action (a percentage, as the formulas read it), against a target
        // at or below the threshold only.
        PassiveCase{"Dantalia", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto dantalia = b.Cadet("dantalia");
                        const auto enemy = b.FirstEnemy();
                        EXPECT_EQ(b.AttackBonus(dantalia, enemy, BonusStatTypeEnum::DMGMultiplier), 0);
                        const auto& stats = enemy->StatsController();
                        stats->SetHealth(stats->MaxHealth() * 0.35f, ActionClassEnum::DamageDirect);
                        EXPECT_FLOAT_EQ(b.AttackBonus(dantalia, enemy, BonusStatTypeEnum::DMGMultiplier), 25);
                    }},
        // Vistamaria's critical hits grow against a blinded target.
        PassiveCase{"Vistamaria", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto vistamaria = b.Cadet("vistamaria");
                        const auto enemy = b.FirstEnemy();
                        EXPECT_EQ(b.AttackBonus(vistamaria, enemy, BonusStatTypeEnum::CritDamage), 0);
                        b.Act(vistamaria, "c-sa-vistamaria-combat-blind", {enemy});
                        ASSERT_TRUE(enemy->StatusEffectHandler()->IsBlind());
                        EXPECT_FLOAT_EQ(b.AttackBonus(vistamaria, enemy, BonusStatTypeEnum::CritDamage), 35);
                    }},
        // Roy's first shield lends his allies his guard; losing every shield takes it back.
        PassiveCase{"Roy", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto roy = b.Cadet("roy");
                        const auto ally = b.Cadet("dantalia");
                        roy->StatsController()->GainShield("s1", 50, 10, ActionClassEnum::ShieldDirect, roy->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 1);
                        roy->StatsController()->GainShield("s2", 50, 10, ActionClassEnum::ShieldDirect, roy->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 1);
                        roy->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                           b.FirstEnemy()->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 0);
                    }},
        // Only the shield of Rosetta's own flash skill arms her thorns at Basic.
        PassiveCase{"Rosetta", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto rosetta = b.Cadet("rosetta");
                        rosetta->StatsController()->GainShield("other", 50, 10, ActionClassEnum::ShieldDirect,
                                                               rosetta->GetUId());
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns"), 0);
                        b.Act(rosetta, "c-sa-rosetta-flash-shield-self", {rosetta});
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns"), 1);
                    }},
        // Momiji enters with four fifths of her flash skill's cost, and has gained a little since.
        PassiveCase{"MomijiHandler", std::vector<std::string>{"momiji", "jeff", "nora", "lan"},
                    [](PassiveBattle& b) {
                        auto& momiji = dynamic_cast<PlayerCharacterController&>(*b.Cadet("momiji"));
                        const float cost = momiji.StatsController()->FlashSkillCost();
                        EXPECT_GE(momiji.Energy(), cost * 0.8f);
                        EXPECT_LT(momiji.Energy(), cost * 0.81f);
                    }}),
    CaseName);

} // namespace
} // namespace pellinor
