/*
 * Puts a chosen squad into a real mission fight and checks what the cadets' and bosses' passives
 * and handlers do there. A test rewrites the starter account, and the waves where it needs other
 * enemies, enters the battle and then provokes the passive by dealing damage, running one skill
 * action or raising an event by hand. It reads the outcome mostly as status effect stacks, but
 * also as health, energy, gauge values or counted hits. What is raised by hand answers at once;
 * deaths, summons, timers and delayed shots need frames stepped first. One table of cases drives
 * the single-cadet checks, and the boss tests share a fixture that fills both waves with one boss.
 */
#include "battle_run.h"

#include "engine/render/flat_renderers.h"

#include "game/combat/battle/gameplay_faction_helper.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/magus_character_handler.h"
#include "game/combat/skills/character_handlers/shiyan_character_handler.h"
#include "game/combat/skills/combat_skill_events_handler.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/combat/skills/passives/timed_passive_skill_controllers.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/summons/base_summon_object_controller.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"

#include <functional>
#include <regex>

namespace pellinor {
namespace {

/// A squad of the sample cast in an expedition act, stepped a few frames at a time, with the means to make the things
/// happen to its members that their passives and handlers answer.
class PassiveBattle : public BattleRun {
public:
    /// With a quality, every cadet of the player's has it.
    void Enter(const std::vector<std::string>& squad, std::optional<int> quality = {}) {
        // A flash skill's end raised by hand comes with no cut-scene record to ask.
        AllowError("ShouldPlayCutscene: Fail to find skill result of skill type <flash>.");
        AllowError("ShouldPlayCutscene: There is no skil action result of character");
        // Joins the ids into quoted, comma-separated JSON text: wakaba and oswald become "wakaba",
        // "oswald". The ids go in without escaping, so they must be plain names. The same text
        // serves as both the owned characters and the squad, so nobody is owned without being
        // fielded.
        std::string list;
        for (const std::string& id : squad)
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
        Server().EditStarter("{\"characters\": [" + list + "], \"squad\": [" + list + "]}");
        // The qualities are changed in the signed-in player's own records, so the sign-in has to
        // come first, and the starter edit before that, or the characters read back would not be
        // this squad.
        if (quality) {
            SignIn();
            // Rewrites each "Quality" number in the text, with or without a space after the colon,
            // and leaves the rest as it was: with 5 asked for, "Quality": 3 becomes "Quality": 5.
            // The pattern takes all the digits, so a longer number leaves no tail behind.
            const std::string characters =
                std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("Quality": ?[0-9]+)"),
                                   fmt::format(R"("Quality": {})", *quality));
            Server().EditPlayer(R"({"Characters": )" + characters + "}");
        }
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    }

    // Throws for an id outside the squad instead of returning null, so callers may use the result
    // at once and a misspelt id fails the test with its name in the message.
    Ref<BaseCharacterController> Cadet(const std::string& id) const {
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
            if (character->CharacterData()->ID == id)
                return character;
        }
        throw std::runtime_error("not in the squad: " + id);
    }
    // Returns a reference, not a copy. A check that removes enemies while it walks the list, or
    // that needs the same enemies later on, takes its own CharacterList first.
    const CharacterList& Enemies() const { return battle->EnemyCharacters(); }
    // The checks in the case table are lambdas outside the class, so they reach the battle, its
    // summons and the listener object through these public accessors.
    GameplayController& Battle() const { return *battle; }
    SummonManager& Summons() const { return *battle->GetSummonManager(); }
    Object* Listener() { return &listener; }
    // Skips the fallen and takes the first living enemy in list order. The answer can change once
    // an enemy dies, so a check that goes on reading one particular enemy keeps it in a variable.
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
        // Runs the action directly, with the user's present allies and opponents, in place of
        // casting the whole skill. A call without a result comes back as an empty list, which is
        // why checks that use the results assert their number first. Where a passive answers a
        // skill's finished event, the check raises that event itself and hands it this list.
        return SkillActionHelper::DoSkillActionByActionId(
                   user.Get(), "test-skill", actionId, SkillActionHelper::TryGetSkillActionValue(actionId, 1, {}, 0),
                   targets, targets, user->GetAllies(), user->GetOpponents(),
                   AdditionalFormulaParams::For(CharacterSkillTypeEnum::Combat), {}, {}, nullptr, true)
            .value_or(ActionResultList());
    }

    // Counts frames, not seconds. For each frame the clock advances first and the battle receives
    // the time the clock returns, so both stay in step. The waits below reckon with 60 frames to a
    // game second.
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
        // Asks the passive's hook that runs before damage, with two empty bonus sets, and reads
        // the attacker's set alone. No blow is dealt, so a check can call this repeatedly on the
        // same enemy, and a bonus of 0 means that the passive added nothing.
        BonusStatInfo attackerBonus, defenderBonus;
        const Ref<BasePassiveSkillController> passive =
            dynamic_cast<PlayerCharacterController&>(*attacker).PassiveSkillController();
        passive->OnPreCalculateDamage(attacker.Get(), defender.Get(), attackerBonus, defenderBonus, true);
        return attackerBonus.GetBonusStat(type);
    }
};

// One row of the table: who is fielded, at what quality, and what must then hold. The check
// receives the running battle after its first frames. An ASSERT that fails inside it ends the
// check alone, so the test still goes on to leave the battle.
struct PassiveCase {
    const char* name;
    std::vector<std::string> squad;
    std::function<void(PassiveBattle&)> check;
    /// The quality of every cadet of the squad, where it is not their first.
    std::optional<int> quality = {};
};

// GoogleTest builds a new fixture for each case, so stacks, cool-downs and deaths from one check
// do not reach the next.
class EveryPassive : public PassiveBattle, public testing::WithParamInterface<PassiveCase> {};

TEST_P(EveryPassive, TakesEffectInBattle) {
    Enter(GetParam().squad, GetParam().quality);
    // Two frames let the effects of deployment settle. The cases of Jeff and Conrad depend on
    // this: they read their stacks without doing anything first.
    Steps(2);
    GetParam().check(*this);
    LeaveBattle();
}

// GoogleTest makes this a part of the test's name, so the names in the table must be unique and
// hold nothing but letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<PassiveCase>& info) {
    return info.param.name;
}

// The squads that most cases share. Several checks also call on a squad mate: Roy's on dantalia,
// Lucille's on vicky, Max's on anne, Anne's on max, Wakaba's on sara. Moving a cadet to another
// list would make Cadet throw in those cases.
const std::vector<std::string> GUARDS = {"ashford", "jeff", "nora", "lan"};
const std::vector<std::string> STRIKERS = {"dantalia", "vistamaria", "roy", "rosetta"};
const std::vector<std::string> SKIRMISHERS = {"lucille", "ruvozoda", "momiji", "vicky"};
const std::vector<std::string> CASTERS = {"marin", "shiyan", "conrad", "lily"};
const std::vector<std::string> KEEPERS = {"max", "locke", "anne", "chris"};
const std::vector<std::string> HUNTERS = {"wakaba", "naru", "sara", "oswald"};
/// The quality at which every skill of a cadet's is Ex, the passive included.
constexpr int EX_QUALITY = 5;

INSTANTIATE_TEST_SUITE_P(
    Cast, EveryPassive,
    testing::Values(
        // A direct heal, even at full health, sharpens Ashford; a heal over time does not.
        PassiveCase{"Ashford", GUARDS,
                    [](PassiveBattle& b) {
                        const auto ashford = b.Cadet("ashford");
                        // Counted beforehand because other sources may already have given this
                        // shared effect; the check then measures the change alone. The two heals
                        // that follow differ in nothing but their action class.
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
                        // The closing false marks this blow as a miss. The second call leaves that
                        // argument out and so counts as a hit, all else being equal.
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
                        // Brings her to 60 % of her maximum whatever her health was. With a
                        // maximum of 1000 the three deductions leave 600, 400 and 300, so the
                        // second alone crosses half.
                        stats->DeductHP(stats->Health() - stats->MaxHealth() * 0.6f, ActionClassEnum::DamageDirect);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 0);
                        stats->DeductHP(stats->MaxHealth() * 0.2f, ActionClassEnum::DamageDirect);
                        // The crossing is noticed at once but answered at the end of the frame, so
                        // nothing shows until a frame has been stepped.
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 0);
                        b.Steps(1);
                        EXPECT_EQ(b.Stacks(lan, "c-se-lan-reckless"), 1);
                        EXPECT_EQ(b.Stacks(lan, "generic-def-up"), 1);
                        // She is already below half here, so falling further must not add a second
                        // stack.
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
                        // Set as a share of the maximum, so the result does not depend on the
                        // enemy's level. The first reading was taken on an enemy still above the
                        // threshold.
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
                        // Asserted, because without the blindness the bonus below would be missing
                        // for a reason that has nothing to do with the passive.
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
                        // A second shield while the first still holds must not lend the guard
                        // twice, so the count stays at 1.
                        roy->StatsController()->GainShield("s2", 50, 10, ActionClassEnum::ShieldDirect, roy->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 1);
                        // One blow far larger than both shields together, so that no shield is
                        // left to keep the guard up.
                        roy->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                           b.FirstEnemy()->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 0);
                        // A shield that runs out takes the guard back as one that breaks does.
                        roy->StatsController()->GainShield("s3", 50, 10, ActionClassEnum::ShieldDirect, roy->GetUId());
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 1);
                        // Taking the shield away by its id spares the check the wait for its end.
                        roy->StatsController()->TryRemoveShieldById("s3", true);
                        EXPECT_EQ(b.Stacks(ally, "c-se-roy-damage-transfer"), 0);
                    }},
        // Only the shield of Rosetta's own flash skill arms her thorns at Basic.
        PassiveCase{"Rosetta", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto rosetta = b.Cadet("rosetta");
                        // A shield that Rosetta gives herself is still not enough if it does not
                        // come from her flash skill. RosettaEx makes this same call and expects
                        // thorns at once.
                        rosetta->StatsController()->GainShield("other", 50, 10, ActionClassEnum::ShieldDirect,
                                                               rosetta->GetUId());
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns"), 0);
                        b.Act(rosetta, "c-sa-rosetta-flash-shield-self", {rosetta});
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns"), 1);
                    }},
        // After Lucille's flash skill her whole side is rallied.
        PassiveCase{"Lucille", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        // Cadet returns a temporary Ref, but the reference stays valid after it is
                        // gone because the battle goes on holding the character.
                        auto& lucille = dynamic_cast<PlayerCharacterController&>(*b.Cadet("lucille"));
                        const auto vicky = b.Cadet("vicky");
                        const int before = b.Stacks(vicky, "generic-atk-up");
                        // Raises the end of the flash skill directly, with an empty second
                        // argument, in place of playing the cut-scene. The stack is read on vicky,
                        // not on Lucille, to show that the buff reaches the rest of the side.
                        lucille.GetFlashSkillController()->EventCutsceneSkillFinished(&lucille, {});
                        EXPECT_EQ(b.Stacks(vicky, "generic-atk-up"), before + 1);
                    }},
        // Only a basic attack of Ruvozoda's that lands wakes her blood.
        PassiveCase{"Ruvozoda", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        const auto ruvozoda = b.Cadet("ruvozoda");
                        const std::string blood = "c-se-ruvozoda-waking-blood";
                        const int before = b.Stacks(ruvozoda, blood);
                        // One result object serves both calls and only IsHit changes in between,
                        // so the hit alone explains the difference. The check asks for more stacks
                        // than before and not for a set number.
                        auto attack = MakeShared<AttackResultModel>();
                        ruvozoda->CombatController()->EventNormalAttackUsed(attack, 0);
                        EXPECT_EQ(b.Stacks(ruvozoda, blood), before);
                        attack->IsHit = true;
                        ruvozoda->CombatController()->EventNormalAttackUsed(attack, 0);
                        EXPECT_GT(b.Stacks(ruvozoda, blood), before);
                    }},
        // Momiji evades better while her flash damage echo is on her, and no longer once it is gone.
        PassiveCase{"Momiji", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        const auto momiji = b.Cadet("momiji");
                        b.Act(momiji, "c-sa-momiji-flash-apply-echo", {momiji});
                        ASSERT_GT(b.Stacks(momiji, "c-se-momiji-flash-damage-echo"), 0);
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-evasion"), 1);
                        // Lifts the echo by its id, so the evasion has to follow the effect itself
                        // and not a timer of its own.
                        momiji->StatusEffectHandler()->RemoveStatusEffect("c-se-momiji-flash-damage-echo");
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-evasion"), 0);
                    }},
        // Vicky evades better standing still than moving.
        PassiveCase{"Vicky", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        const auto vicky = b.Cadet("vicky");
                        // The argument tells whether she is moving. Raising the event by hand
                        // saves having to make her walk and stop.
                        vicky->MovementController()->EventCharacterMoveStateChanged(false);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-evasion"), 1);
                        vicky->MovementController()->EventCharacterMoveStateChanged(true);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-evasion"), 0);
                    }},
        // Marin's own chill brings frostbite with it.
        PassiveCase{"Marin", CASTERS,
                    [](PassiveBattle& b) {
                        const auto enemy = b.FirstEnemy();
                        b.Act(b.Cadet("marin"), "c-sa-marin-combat-chill", {enemy});
                        // Asserted first: the frostbite is the passive's answer to the chill, so a
                        // chill that failed to land would say nothing about the passive.
                        ASSERT_GT(b.Stacks(enemy, "generic-chill-dot"), 0);
                        EXPECT_GT(b.Stacks(enemy, "generic-frost-bite"), 0);
                    }},
        // Shiyan's curse makes its bearer take more damage until the curse is lifted.
        PassiveCase{"Shiyan", CASTERS,
                    [](PassiveBattle& b) {
                        const auto enemy = b.FirstEnemy();
                        const std::string up = "c-se-shiyan-passive-utility-damage-taken-f-up";
                        b.Act(b.Cadet("shiyan"), "c-sa-shiyan-flash-curse-of-life", {enemy});
                        ASSERT_GT(b.Stacks(enemy, "c-se-shiyan-curse-of-life"), 0);
                        EXPECT_GT(b.Stacks(enemy, up), 0);
                        // No frame is stepped after the removal, so the extra damage taken has to
                        // go in the same call that lifts the curse.
                        enemy->StatusEffectHandler()->RemoveStatusEffect("c-se-shiyan-curse-of-life");
                        EXPECT_EQ(b.Stacks(enemy, up), 0);
                    }},
        // Deployed, Conrad takes his phantom step.
        PassiveCase{"Conrad", CASTERS,
                    [](PassiveBattle& b) { EXPECT_EQ(b.Stacks(b.Cadet("conrad"), "c-se-conrad-phantom-step"), 1); }},
        // Two hits of one damage action of Lily's combat skill power her up; one does not.
        PassiveCase{"Lily", CASTERS,
                    [](PassiveBattle& b) {
                        const auto lily = b.Cadet("lily");
                        const auto& combat = lily->CombatSkillControllers().at(0);
                        // One target gives one result, which then serves as a building block for
                        // the made-up skill results below. The size is asserted because hits[0] is
                        // used without a further check.
                        const ActionResultList hits = b.Act(lily, "lily-combat-skill-damage-1", {b.FirstEnemy()});
                        ASSERT_EQ(hits.size(), 1u);
                        // Read after the real hit, so whatever that hit did itself is not counted
                        // as the passive's work.
                        const int before = b.Stacks(lily, "generic-atk-up");
                        combat->RaiseEventDoSkillActionsFinished({{"lily-combat-skill-damage-1", hits}});
                        EXPECT_EQ(b.Stacks(lily, "generic-atk-up"), before);
                        // The same result listed twice under one action id stands for an action
                        // that hit twice. One entry left the count as it was; two entries add
                        // exactly one stack.
                        combat->RaiseEventDoSkillActionsFinished({{"lily-combat-skill-damage-2", {hits[0], hits[0]}}});
                        EXPECT_EQ(b.Stacks(lily, "generic-atk-up"), before + 1);
                    }},
        // An ally falling to 40 % makes Max taunt the enemy, once in his cool-down.
        PassiveCase{"Max", KEEPERS,
                    [](PassiveBattle& b) {
                        const auto enemy = b.FirstEnemy();
                        const auto anne = b.Cadet("anne");
                        const auto& stats = anne->StatsController();
                        EXPECT_EQ(b.Stacks(enemy, "generic-taunt"), 0);
                        // The damage is what separates her present health from 39 % of the
                        // maximum: at 900 of 1000 it is 510, which leaves 390. Aiming at 39 % and
                        // not at 40 % keeps rounding from leaving her just above the threshold.
                        stats->TakeDamage(stats->Health() - stats->MaxHealth() * 0.39f, ActionClassEnum::DamageDirect,
                                          ElementTypeEnum(), enemy->GetUId());
                        const int taunts = b.Stacks(enemy, "generic-taunt");
                        EXPECT_GT(taunts, 0);
                        // Anne is still under the threshold, so this blow would call for another
                        // taunt if his cool-down did not hold it back. The count is compared with
                        // the earlier one because the size of the first taunt is not what is being
                        // tested.
                        stats->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(), enemy->GetUId());
                        EXPECT_EQ(b.Stacks(enemy, "generic-taunt"), taunts);
                    }},
        // With no opponent left to taunt (the last has just fallen and left the stage), an ally's fall to 40 % has
        // Max show nothing, and ask after no result that his taunt never had.
        PassiveCase{"MaxWithNoOpponentLeft", KEEPERS,
                    [](PassiveBattle& b) {
                        // Keeps the enemy past its return to the pool, since its id is still
                        // needed as the attacker of the blow on Anne.
                        const auto last = b.FirstEnemy();
                        for (const auto& enemy : b.Enemies())
                            enemy->StatsController()->TakeDamage(enemy->StatsController()->MaxHealth() * 3,
                                                                 ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                                 Guid());
                        // Walks a copy, because returning a character to the pool takes it off the
                        // stage and may change the battle's own list under the loop.
                        for (const auto& enemy : CharacterList(b.Enemies()))
                            b.Battle().GetStageManager()->ReturnCharacterToPool(enemy.Get());
                        const auto& stats = b.Cadet("anne")->StatsController();
                        stats->TakeDamage(stats->Health() - stats->MaxHealth() * 0.39f, ActionClassEnum::DamageDirect,
                                          ElementTypeEnum(), last->GetUId());
                        // The proof lies in the log: a taunt without targets has no result, and
                        // the passive must not go looking for one.
                        EXPECT_EQ(b.CountLogged("Failed to get result for action id"), 0);
                    }},
        // Locke holds a cheat death from his deployment, and a lethal blow leaves him standing.
        PassiveCase{"Locke", KEEPERS,
                    [](PassiveBattle& b) {
                        const auto locke = b.Cadet("locke");
                        ASSERT_TRUE(locke->StatusEffectHandler()->HasCheatDeath());
                        const auto& stats = locke->StatsController();
                        // Three times his maximum is lethal from any health. The frames that
                        // follow give the battle time to settle either his death or his rescue
                        // before it is read.
                        stats->TakeDamage(stats->MaxHealth() * 3, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                          b.FirstEnemy()->GetUId());
                        b.Steps(3);
                        EXPECT_FALSE(locke->IsDead());
                        EXPECT_GT(stats->Health(), 0);
                    }},
        // Chris's cloud, raised where he stands, finds him inside: it strengthens him and blinds him too, his passive
        // being a basic one.
        PassiveCase{"Chris", KEEPERS,
                    [](PassiveBattle& b) {
                        const auto chris = b.Cadet("chris");
                        b.Summons().Summon("chris_area", 10.0f, chris->GetTransform()->Position(), chris.Get(), false);
                        b.Steps(5);
                        // Asserted because the first entry is used by index below, and because a
                        // second cloud could add stacks of its own.
                        ASSERT_EQ(b.Summons().SummonedObjectList().size(), 1u);
                        EXPECT_EQ(b.Stacks(chris, "c-se-chris-atk-up"), 1);
                        EXPECT_EQ(b.Stacks(chris, "c-se-chris-fumes"), 1);
                        // Its mark on the ground is as wide as its reach: twice the range of its data.
                        const auto* cloud =
                            dynamic_cast<const BaseSummonObjectController*>(b.Summons().SummonedObjectList()[0].Get());
                        ASSERT_TRUE(cloud);
                        const Ref<engine::DecalProjector> mark =
                            cloud->GetComponentInChildren<engine::DecalProjector>();
                        ASSERT_TRUE(mark);
                        // The projector's size is in its own local units, so it has to be
                        // multiplied by the world scale to give the width on the ground. A width
                        // of 7 stands for a range of 3.5.
                        EXPECT_NEAR(mark->Size().x * mark->GetTransform()->WorldScale().x, 7.0f, 0.01f);
                    }},
        // A successful heal of Anne's echoes on whom it reached when the roll allows.
        PassiveCase{"Anne", KEEPERS,
                    [](PassiveBattle& b) {
                        const auto anne = b.Cadet("anne");
                        const auto max = b.Cadet("max");
                        const auto& stats = max->StatsController();
                        // Takes half of Max's health first, which leaves room for both the heal
                        // and its echo; at full health neither could be seen.
                        stats->DeductHP(stats->MaxHealth() * 0.5f, ActionClassEnum::DamageDirect);
                        const ActionResultList heal = b.Act(anne, "c-sa-anne-combat-heal", {max});
                        ASSERT_FALSE(heal.empty());
                        // Read after the direct heal, so the gain checked at the end can come from
                        // the echo alone.
                        const float healed = stats->Health();
                        // Sets the next roll to 0, the value on which the echo goes off. It has to
                        // stand right before the event, or something else in the battle could use
                        // the roll up.
                        Random::Script({0.0f});
                        anne->CombatSkillControllers().at(0)->RaiseEventDoSkillActionsFinished(
                            {{"c-sa-anne-combat-heal", heal}});
                        EXPECT_GT(stats->Health(), healed);
                    }},
        // Wakaba's basic attack marks its target: weakened, and she strengthened; its death takes her buff away.
        PassiveCase{"Wakaba", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto wakaba = b.Cadet("wakaba");
                        const auto enemy = b.FirstEnemy();
                        // Damage by Wakaba that is not a basic attack must not mark anybody. The
                        // next blow differs from this one in its action class alone.
                        enemy->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                             wakaba->GetUId());
                        EXPECT_EQ(b.Stacks(wakaba, "c-se-wakaba-final-attack-up"), 0);
                        enemy->StatsController()->TakeDamage(1, ActionClassEnum::NormalAttack, ElementTypeEnum(),
                                                             wakaba->GetUId());
                        EXPECT_EQ(b.Stacks(enemy, "c-se-wakaba-final-attack-down"), 1);
                        EXPECT_EQ(b.Stacks(wakaba, "c-se-wakaba-final-attack-up"), 1);
                        // Sara strikes the killing blow, so the buff has to go because the marked
                        // enemy died and not because Wakaba killed it. The two frames afterwards
                        // let the death be worked off.
                        enemy->StatsController()->TakeDamage(enemy->StatsController()->MaxHealth() * 2,
                                                             ActionClassEnum::NormalAttack, ElementTypeEnum(),
                                                             b.Cadet("sara")->GetUId());
                        b.Steps(2);
                        EXPECT_EQ(b.Stacks(wakaba, "c-se-wakaba-final-attack-up"), 0);
                    }},
        // A new mark leaves the old one weakened; the old one's death no longer takes Wakaba's buff away.
        PassiveCase{"WakabaSwitch", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto wakaba = b.Cadet("wakaba");
                        // A copy, so the two indices go on meaning the same two enemies after the
                        // first of them falls.
                        const CharacterList enemies = b.Enemies();
                        ASSERT_GE(enemies.size(), 2u);
                        const auto strike = [&](const Ref<BaseCharacterController>& enemy, float amount) {
                            enemy->StatsController()->TakeDamage(amount, ActionClassEnum::NormalAttack,
                                                                 ElementTypeEnum(), wakaba->GetUId());
                        };
                        strike(enemies[0], 1);
                        strike(enemies[1], 1);
                        EXPECT_EQ(b.Stacks(enemies[0], "c-se-wakaba-final-attack-down"), 1);
                        EXPECT_EQ(b.Stacks(enemies[1], "c-se-wakaba-final-attack-down"), 1);
                        // The number of stacks after the switch is left open on purpose; what
                        // matters is that the old mark's death does not change it.
                        const int buffs = b.Stacks(wakaba, "c-se-wakaba-final-attack-up");
                        EXPECT_GE(buffs, 1);
                        // The blow is direct damage from Sara, so that it kills the old mark
                        // without laying a new one for Wakaba.
                        enemies[0]->StatsController()->TakeDamage(enemies[0]->StatsController()->MaxHealth() * 2,
                                                                  ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                                  b.Cadet("sara")->GetUId());
                        b.Steps(2);
                        EXPECT_EQ(b.Stacks(wakaba, "c-se-wakaba-final-attack-up"), buffs);
                    }},
        // After Naru's flash skill she strikes the closest living enemy.
        PassiveCase{"Naru", HUNTERS,
                    [](PassiveBattle& b) {
                        auto& naru = dynamic_cast<PlayerCharacterController&>(*b.Cadet("naru"));
                        const CharacterList enemies = b.Enemies();
                        // Notes the health of every enemy before the strike. The raw pointers are
                        // good as keys because the copied list holds on to the characters.
                        std::map<BaseCharacterController*, float> before;
                        for (const auto& enemy : enemies)
                            before[enemy.Get()] = enemy->StatsController()->Health();
                        // Worked out before the strike and from her targeting position, which need
                        // not be the same point as her transform.
                        const Ref<BaseCharacterController> closest =
                            TargetingHelper::GetClosestTarget(naru.ReferencePositionAsTarget(), enemies);
                        naru.GetFlashSkillController()->EventCutsceneSkillFinished(&naru, {});
                        // Counting the enemies that lost health shows that the strike hit one and
                        // no more. No frame runs in between, so the others' attacks cannot blur
                        // the count.
                        int struck = 0;
                        for (const auto& enemy : enemies)
                            struck += enemy->StatsController()->Health() < before[enemy.Get()] ? 1 : 0;
                        EXPECT_EQ(struck, 1);
                        EXPECT_LT(closest->StatsController()->Health(), before[closest.Get()]);
                    }},
        // Oswald's last combat shot brings three more, a quarter of a game second apart.
        PassiveCase{"Oswald", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto oswald = b.Cadet("oswald");
                        int hits = 0;
                        // Counts each hit that an enemy takes from Oswald, whichever attack it
                        // comes from, and leaves out the hits of his squad mates.
                        for (const auto& enemy : b.Enemies())
                            enemy->EventCharacterDamageTaken.Add(
                                b.Listener(),
                                [&hits, uid = oswald->GetUId()](BaseCharacterController*, const DamageTakenInfo& info) {
                                    hits += info.AttackerUId == uid ? 1 : 0;
                                });
                        const std::string shot = "c-sa-oswald-combat-damage";
                        // Describes a shot that is about to be fired, as the combat skill would,
                        // and raises the event by hand. The shot itself is not carried out here,
                        // so the hits counted are the added ones.
                        CombatSkillEventsHandler::PreDoCombatActionModel model;
                        model.SkillId = oswald->CombatSkillControllers().at(0)->GetSkillData()->Id;
                        model.ActionId = shot;
                        model.ActionValue = SkillActionHelper::TryGetSkillActionValue(shot, 1, {}, 0);
                        model.MainTarget = b.FirstEnemy();
                        oswald->GetCombatSkillEventsHandler()->EventPreDoCombatSkillAction(model);
                        // A quarter of a second is 15 frames, so the added shots fall due at about
                        // frames 15, 30 and 45. The three readings come after 10, 20 and 60 frames
                        // and find 0, 1 and 3.
                        b.Steps(10);
                        EXPECT_EQ(hits, 0);
                        b.Steps(10);
                        EXPECT_EQ(hits, 1);
                        b.Steps(40);
                        EXPECT_EQ(hits, 3);
                    }},
        // Zenith's third void mark on a target bursts: the marks go, a splash hits it, and it is muted.
        PassiveCase{"Zenith", std::vector<std::string>{"zenith", "jeff", "nora", "lan"},
                    [](PassiveBattle& b) {
                        auto& zenith = dynamic_cast<PlayerCharacterController&>(*b.Cadet("zenith"));
                        const auto enemy = b.FirstEnemy();
                        const std::string mark = "c-sa-zenith-combat-void-mark";
                        // Laying the mark and answering it are two steps: Act adds the stack, and
                        // the display event is what makes the handler count the marks and decide
                        // on a burst.
                        for (int i = 0; i < 2; ++i)
                            zenith.EventCombatSkillDisplayActionResult(mark, b.Act(b.Cadet("zenith"), mark, {enemy}));
                        EXPECT_EQ(b.Stacks(enemy, "c-se-zenith-void-mark"), 2);
                        EXPECT_EQ(b.Stacks(enemy, "generic-mute"), 0);
                        // Read just before the third mark, so the loss checked below covers that
                        // mark and its burst and nothing earlier.
                        const float health = enemy->StatsController()->Health();
                        zenith.EventCombatSkillDisplayActionResult(mark, b.Act(b.Cadet("zenith"), mark, {enemy}));
                        EXPECT_EQ(b.Stacks(enemy, "c-se-zenith-void-mark"), 0);
                        EXPECT_LT(enemy->StatsController()->Health(), health);
                        EXPECT_EQ(b.Stacks(enemy, "generic-mute"), 1);
                    }},
        // The void marks of Zenith's flash skill wait for the end of its cut-scene: only then can they burst.
        PassiveCase{"ZenithFlash", std::vector<std::string>{"zenith", "jeff", "nora", "lan"},
                    [](PassiveBattle& b) {
                        auto& zenith = dynamic_cast<PlayerCharacterController&>(*b.Cadet("zenith"));
                        const auto& flash = zenith.GetFlashSkillController();
                        const auto enemy = b.FirstEnemy();
                        const std::string mark = "c-sa-zenith-flash-void-mark"; // two stacks each
                        // Lays the marks and reports the skill's actions as finished, and ends the
                        // cut-scene only when asked to. That lets the check pile up marks while
                        // the burst is held back.
                        const auto markAndEnd = [&](bool isCutsceneEnded) {
                            flash->RaiseEventDoSkillActionsFinished({{mark, b.Act(b.Cadet("zenith"), mark, {enemy})}});
                            if (isCutsceneEnded)
                                flash->EventCutsceneSkillFinished(&zenith, {});
                        };
                        // Two marks are below the three that a burst needs, so this cut-scene ends
                        // without one.
                        markAndEnd(true);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-zenith-void-mark"), 2);
                        // Four marks are enough for a burst, but the cut-scene has not ended, so
                        // they must stay and the target must not be muted yet.
                        markAndEnd(false);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-zenith-void-mark"), 4);
                        EXPECT_EQ(b.Stacks(enemy, "generic-mute"), 0);
                        const float health = enemy->StatsController()->Health();
                        flash->EventCutsceneSkillFinished(&zenith, {});
                        EXPECT_EQ(b.Stacks(enemy, "c-se-zenith-void-mark"), 0);
                        EXPECT_LT(enemy->StatsController()->Health(), health);
                        EXPECT_EQ(b.Stacks(enemy, "generic-mute"), 1);
                        // Worked off once: a later cut-scene end finds nothing left to burst.
                        flash->EventCutsceneSkillFinished(&zenith, {});
                        EXPECT_EQ(b.Stacks(enemy, "generic-mute"), 1);
                    }},
        // The turret of Sara's flash skill sharpens her while it stands.
        PassiveCase{"SaraTurret", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto sara = b.Cadet("sara");
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-crit-rate-up"), 0);
                        b.Act(sara, "c-sa-sara-flash-main", {sara});
                        // Half a second for the turret to take its place before the buff is read.
                        b.Steps(30);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-crit-rate-up"), 1);
                        // Gone after its fifteen seconds, it takes the buff with it.
                        b.Steps(60 * 16);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-crit-rate-up"), 0);
                    }},
        // An Ex Sara's turret raises her cross damage beside her critical rate and sharpens its own critical hits; at
        // its end she loses both of hers.
        PassiveCase{"SaraTurretEx", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto sara = b.Cadet("sara");
                        b.Act(sara, "c-sa-sara-flash-main", {sara});
                        b.Steps(30);
                        // Summons of several kinds can share this list, and some, like Chris's
                        // cloud, are not characters. The cast picks out the one that is, since
                        // status effects are read from a character.
                        Ref<BaseCharacterController> turret;
                        for (const Ref<ISummonAble>& summon : b.Summons().SummonedObjectList())
                            if (auto* character = dynamic_cast<BaseCharacterController*>(summon.Get()))
                                turret = character;
                        ASSERT_TRUE(turret) << "the flash skill stands a turret";
                        // The bonus to critical damage belongs to the turret alone, while the
                        // critical rate and the cross damage belong to Sara. Reading both sides
                        // catches an effect that lands on the wrong one.
                        EXPECT_EQ(b.Stacks(turret, "c-se-sara-turret-crit-damage"), 1);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-turret-crit-damage"), 0);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-crit-rate-up"), 1);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-cross-damage-up"), 1);
                        b.Steps(60 * 16);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-crit-rate-up"), 0);
                        EXPECT_EQ(b.Stacks(sara, "c-se-sara-cross-damage-up"), 0);
                    },
                    EX_QUALITY},
        // From her third stack of thick skin an Ex Nora deals more damage; a removal that leaves her below three stacks
        // takes the bonus away.
        PassiveCase{"NoraEx", GUARDS,
                    [](PassiveBattle& b) {
                        const auto nora = b.Cadet("nora");
                        const std::string skin = "c-se-nora-passive-damage-taken-f-down";
                        const std::string dealt = "c-se-nora-passive-ex-damage-dealt-f-up";
                        // Enemies may have hit her during the first frames. Clearing the skin
                        // makes the first blow below her first stack, on which the expected list
                        // depends.
                        if (b.Stacks(nora, skin) > 0)
                            nora->StatusEffectHandler()->RemoveStatusEffect(skin);
                        std::vector<int> bonus;
                        for (int hit = 0; hit < 4; ++hit) {
                            nora->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                                b.FirstEnemy()->GetUId());
                            bonus.push_back(b.Stacks(nora, dealt));
                        }
                        ASSERT_EQ(b.Stacks(nora, skin), 4);
                        // After the four hits she has 1, 2, 3 and 4 stacks, so the bonus reads 0,
                        // 0, 1, 1: it arrives with the third and does not grow with the fourth.
                        EXPECT_EQ(bonus, (std::vector<int>{0, 0, 1, 1}));
                        // Four stacks become three, which still meets the threshold, so the bonus
                        // stays. The next removal leaves two and takes it away.
                        nora->StatusEffectHandler()->RemoveStatusEffectStack(skin, 1);
                        EXPECT_EQ(b.Stacks(nora, dealt), 1);
                        nora->StatusEffectHandler()->RemoveStatusEffectStack(skin, 1);
                        EXPECT_EQ(b.Stacks(nora, dealt), 0);
                    },
                    EX_QUALITY},
        // An Ex Momiji's echo brings her critical rate up beside her evasion; both go with the echo.
        PassiveCase{"MomijiEx", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        const auto momiji = b.Cadet("momiji");
                        // The Ex flash skill lays an echo with an id of its own, so both the
                        // action and the effect removed later carry the ex ending. The basic id
                        // would not find this echo.
                        b.Act(momiji, "c-sa-momiji-flash-apply-echo-ex", {momiji});
                        ASSERT_GT(b.Stacks(momiji, "c-se-momiji-flash-damage-echo-ex"), 0);
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-evasion"), 1);
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-crit-rate"), 1);
                        momiji->StatusEffectHandler()->RemoveStatusEffect("c-se-momiji-flash-damage-echo-ex");
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-evasion"), 0);
                        EXPECT_EQ(b.Stacks(momiji, "c-se-momiji-crit-rate"), 0);
                    },
                    EX_QUALITY},
        // An Ex Rosetta's thorns come with any shield and go when her last shield breaks.
        PassiveCase{"RosettaEx", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto rosetta = b.Cadet("rosetta");
                        // The same foreign shield that leaves the basic Rosetta without thorns.
                        // The thorns are an effect of their own here too, with an id apart from
                        // the basic one.
                        rosetta->StatsController()->GainShield("other", 50, 10, ActionClassEnum::ShieldDirect,
                                                               rosetta->GetUId());
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns-ex"), 1);
                        rosetta->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                                               b.FirstEnemy()->GetUId());
                        EXPECT_EQ(b.Stacks(rosetta, "c-se-rosetta-thorns-ex"), 0);
                    },
                    EX_QUALITY},
        // An Ex Roy takes transferred damage at half while shielded; other damage, or any damage unshielded, stays.
        PassiveCase{"RoyEx", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto roy = b.Cadet("roy");
                        const Ref<BasePassiveSkillController> passive =
                            dynamic_cast<PlayerCharacterController&>(*roy).PassiveSkillController();
                        // Puts 100 damage to the passive's hook without hurting Roy, so the shield
                        // he gains in between stays whole for the last two questions.
                        const auto taken = [&](ActionClassEnum actionClass) {
                            return passive->OnPreTakeDamage(100, actionClass, ElementTypeEnum(), Guid(), true, false,
                                                            false, false, false);
                        };
                        EXPECT_EQ(taken(ActionClassEnum::DamageTransfer), 100);
                        roy->StatsController()->GainShield("s1", 50, 10, ActionClassEnum::ShieldDirect, roy->GetUId());
                        // The hook's answer is optional. An answer left out becomes 0 here and
                        // fails the comparison, where reading it directly would not give a plain
                        // failed check.
                        EXPECT_FLOAT_EQ(taken(ActionClassEnum::DamageTransfer).value_or(0), 50);
                        EXPECT_EQ(taken(ActionClassEnum::DamageDirect), 100);
                    },
                    EX_QUALITY},
        // An Ex Vistamaria's two bonuses add up against a blinded target: blindness is an ailment too.
        PassiveCase{"VistamariaEx", STRIKERS,
                    [](PassiveBattle& b) {
                        const auto vistamaria = b.Cadet("vistamaria");
                        const auto enemy = b.FirstEnemy();
                        EXPECT_EQ(b.AttackBonus(vistamaria, enemy, BonusStatTypeEnum::CritDamage), 0);
                        b.Act(vistamaria, "c-sa-vistamaria-combat-blind", {enemy});
                        EXPECT_FLOAT_EQ(b.AttackBonus(vistamaria, enemy, BonusStatTypeEnum::CritDamage), 35 + 25);
                    },
                    EX_QUALITY},
        // Each basic hit of an Ex Wakaba's counts twice.
        PassiveCase{"WakabaEx", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto wakaba = b.Cadet("wakaba");
                        const auto enemy = b.FirstEnemy();
                        enemy->StatsController()->TakeDamage(1, ActionClassEnum::NormalAttack, ElementTypeEnum(),
                                                             wakaba->GetUId());
                        // One blow, two stacks on each side; the basic passive gives one of each
                        // for the same blow.
                        EXPECT_EQ(b.Stacks(enemy, "c-se-wakaba-final-attack-down"), 2);
                        EXPECT_EQ(b.Stacks(wakaba, "c-se-wakaba-final-attack-up"), 2);
                    },
                    EX_QUALITY},
        // An Ex Marin's chill also slows its bearer's anima recharge.
        PassiveCase{"MarinEx", CASTERS,
                    [](PassiveBattle& b) {
                        const auto enemy = b.FirstEnemy();
                        b.Act(b.Cadet("marin"), "c-sa-marin-combat-chill", {enemy});
                        ASSERT_GT(b.Stacks(enemy, "generic-chill-dot"), 0);
                        EXPECT_GT(b.Stacks(enemy, "generic-frost-bite"), 0);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-marin-anima-recharge-down"), 1);
                    },
                    EX_QUALITY},
        // An Ex Shiyan's curse also caps the healing of whoever is not a boss; the curse's end takes both away.
        PassiveCase{"ShiyanEx", CASTERS,
                    [](PassiveBattle& b) {
                        const auto enemy = b.FirstEnemy();
                        // The cap on healing spares bosses, so the check means something only if
                        // this enemy is not one.
                        ASSERT_FALSE(enemy->IsBoss());
                        b.Act(b.Cadet("shiyan"), "c-sa-shiyan-flash-curse-of-life", {enemy});
                        ASSERT_GT(b.Stacks(enemy, "c-se-shiyan-curse-of-life"), 0);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-shiyan-passive-utility-damage-taken-f-up"), 1);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-shiyan-passive-utility-heal-cap"), 1);
                        enemy->StatusEffectHandler()->RemoveStatusEffect("c-se-shiyan-curse-of-life");
                        EXPECT_EQ(b.Stacks(enemy, "c-se-shiyan-passive-utility-damage-taken-f-up"), 0);
                        EXPECT_EQ(b.Stacks(enemy, "c-se-shiyan-passive-utility-heal-cap"), 0);
                    },
                    EX_QUALITY},
        // An Ex Vicky standing still also strikes truer, and loses both as she moves.
        PassiveCase{"VickyEx", SKIRMISHERS,
                    [](PassiveBattle& b) {
                        const auto vicky = b.Cadet("vicky");
                        // Standing still must bring both effects and moving must take both away,
                        // since a passive that cleared the evasion alone would leave her critical
                        // rate raised.
                        vicky->MovementController()->EventCharacterMoveStateChanged(false);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-evasion"), 1);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-crit-rate"), 1);
                        vicky->MovementController()->EventCharacterMoveStateChanged(true);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-evasion"), 0);
                        EXPECT_EQ(b.Stacks(vicky, "c-se-vicky-crit-rate"), 0);
                    },
                    EX_QUALITY},
        // An Ex Max shields himself as he taunts.
        PassiveCase{"MaxEx", KEEPERS,
                    [](PassiveBattle& b) {
                        const auto max = b.Cadet("max");
                        const auto anne = b.Cadet("anne");
                        const auto& stats = anne->StatsController();
                        // Kept so that the check measures the shield gained with the taunt,
                        // whatever shield he held already.
                        const float shield = max->StatsController()->TotalShield();
                        stats->TakeDamage(stats->Health() - stats->MaxHealth() * 0.39f, ActionClassEnum::DamageDirect,
                                          ElementTypeEnum(), b.FirstEnemy()->GetUId());
                        EXPECT_GT(b.Stacks(b.FirstEnemy(), "generic-taunt"), 0);
                        // The gain is 15 % of Max's own maximum, not of Anne's: with 1000 it is
                        // 150, give or take 1 for rounding.
                        EXPECT_NEAR(max->StatsController()->TotalShield() - shield,
                                    max->StatsController()->MaxHealth() * 0.15f, 1);
                    },
                    EX_QUALITY},
        // A charged Ex Oswald adds five hits, and with his Ex combat skill each of them stuns.
        PassiveCase{"OswaldEx", HUNTERS,
                    [](PassiveBattle& b) {
                        const auto oswald = b.Cadet("oswald");
                        // Stops everyone from fighting on their own. Otherwise Oswald's ordinary
                        // attacks would add to the hits, and stuns from elsewhere to the stuns.
                        for (const auto& character : b.Battle().CharactersInCombat())
                            character->DisableCombatLogic();
                        b.Act(oswald, "c-sa-oswald-flash-charged", {oswald});
                        // The charge has to be on him before the shot is announced, because it is
                        // what raises the number of added hits to five.
                        ASSERT_EQ(b.Stacks(oswald, "oswald-damage-multiplier-up"), 1);
                        int hits = 0, stuns = 0;
                        for (const auto& enemy : b.Enemies())
                            enemy->EventCharacterDamageTaken.Add(
                                b.Listener(),
                                [&hits, uid = oswald->GetUId()](BaseCharacterController*, const DamageTakenInfo& info) {
                                    hits += info.AttackerUId == uid ? 1 : 0;
                                });
                        // Counts successful stuns on anyone in the battle; one that was refused
                        // does not count. As nobody else is fighting, the number must match the
                        // hits.
                        b.Battle().EventCharacterStatusEffectAdded.Add(
                            b.Listener(), [&stuns](BaseCharacterController*, const StatusEffectReceiveInfo& info) {
                                stuns += info.IsAddSuccess && info.EffectID == "generic-stun" ? 1 : 0;
                            });
                        const std::string shot = "c-sa-oswald-combat-damage";
                        CombatSkillEventsHandler::PreDoCombatActionModel model;
                        model.SkillId = oswald->CombatSkillControllers().at(0)->GetSkillData()->Id;
                        model.ActionId = shot;
                        model.ActionValue = SkillActionHelper::TryGetSkillActionValue(shot, 1, {}, 0);
                        model.MainTarget = b.FirstEnemy();
                        oswald->GetCombatSkillEventsHandler()->EventPreDoCombatSkillAction(model);
                        // Five shots at the basic spacing of 15 frames need 75, so 90 frames let
                        // the last one land.
                        b.Steps(90);
                        EXPECT_EQ(hits, 5);
                        EXPECT_EQ(stuns, hits);
                    },
                    EX_QUALITY},
        // An Ex Zenith's burst marks whom it hit again: those that this brings to three marks burst in a chain.
        PassiveCase{"ZenithEx", std::vector<std::string>{"zenith", "jeff", "nora", "lan"},
                    [](PassiveBattle& b) {
                        auto& zenith = dynamic_cast<PlayerCharacterController&>(*b.Cadet("zenith"));
                        const std::string mark = "c-sa-zenith-combat-void-mark";
                        const std::string marks = "c-se-zenith-void-mark";
                        // Brings each enemy to two marks, one short of a burst. No display event
                        // is raised here, so nothing bursts before the whole field is ready.
                        for (const auto& enemy : b.Enemies()) {
                            for (int i = 0; i < 2; ++i)
                                b.Act(b.Cadet("zenith"), mark, {enemy});
                            ASSERT_EQ(b.Stacks(enemy, marks), 2);
                        }
                        const auto first = b.FirstEnemy();
                        zenith.EventCombatSkillDisplayActionResult(mark, b.Act(b.Cadet("zenith"), mark, {first}));
                        // The third mark sets off the burst, which clears all three and then lays
                        // one again: 3, 0, 1. The basic passive ends at 0.
                        EXPECT_EQ(b.Stacks(first, marks), 1) << "its marks burst, and the burst marked it again";
                        EXPECT_EQ(b.Stacks(first, "generic-mute"), 1);
                        int chained = 0;
                        for (const auto& enemy : b.Enemies()) {
                            // An enemy without the mute was out of the splash's reach and still
                            // has its two marks, so it is passed over. The count at the end makes
                            // sure that at least one was reached.
                            if (enemy == first || b.Stacks(enemy, "generic-mute") == 0)
                                continue;
                            EXPECT_EQ(b.Stacks(enemy, marks), 0) << "a third mark from the burst bursts in the chain";
                            ++chained;
                        }
                        EXPECT_GT(chained, 0);
                    },
                    EX_QUALITY},
        // Momiji enters with four fifths of her flash skill's cost, and has gained a little since.
        PassiveCase{"MomijiHandler", std::vector<std::string>{"momiji", "jeff", "nora", "lan"},
                    [](PassiveBattle& b) {
                        auto& momiji = dynamic_cast<PlayerCharacterController&>(*b.Cadet("momiji"));
                        const float cost = momiji.StatsController()->FlashSkillCost();
                        // With a cost of 100 she must hold at least 80 and less than 81. The
                        // narrow band leaves room for what two frames bring in and for nothing
                        // more.
                        EXPECT_GE(momiji.Energy(), cost * 0.8f);
                        EXPECT_LT(momiji.Energy(), cost * 0.81f);
                    }}),
    CaseName);

// At quality 5 the same passives are their Ex ones, and go further than the basic ones above.
TEST_F(PassiveBattle, ExPassivesGoFurtherThanTheirBasicOnes) {
    Enter({"locke", "conrad", "dantalia", "lan"}, 5);
    Steps(2);
    // Looks the cadet up anew on each call. The cast to a player character throws if the id
    // belongs to any other kind.
    const auto passive = [this](const std::string& id) {
        return dynamic_cast<PlayerCharacterController&>(*Cadet(id)).PassiveSkillController();
    };
    // Asserted for all four, because at a lower quality the checks below would fail one after
    // another without showing the cause.
    for (const char* id : {"locke", "conrad", "dantalia", "lan"})
        ASSERT_EQ(passive(id)->SkillQuality(), CharacterSkillQualityEnum::Ex) << id;

    // Dantalia also strikes harder at a target still at or above four fifths of its health.
    const auto dantalia = Cadet("dantalia");
    const auto enemy = FirstEnemy();
    const auto& enemyStats = enemy->StatsController();
    // The bonus has two bands with a gap between them: 85 % is in the upper one and gives 25, 50 %
    // is in neither and gives 0, 30 % is in the lower one and gives 25 again. SetHealth can also
    // raise health, so the order of the shares does not matter.
    for (const auto& [share, bonus] : {std::pair(0.85f, 25.0f), std::pair(0.5f, 0.0f), std::pair(0.3f, 25.0f)}) {
        enemyStats->SetHealth(enemyStats->MaxHealth() * share, ActionClassEnum::DamageDirect);
        EXPECT_FLOAT_EQ(AttackBonus(dantalia, enemy, BonusStatTypeEnum::DMGMultiplier), bonus) << share;
    }

    // Lan hardens without losing her aim.
    const auto lan = Cadet("lan");
    const auto& lanStats = lan->StatsController();
    // Takes her to 40 % in one blow, past the half at which the passive answers. The basic Lan
    // gets both effects here; the Ex one must get the defence without the reckless effect.
    lanStats->DeductHP(lanStats->Health() - lanStats->MaxHealth() * 0.4f, ActionClassEnum::DamageDirect);
    Steps(1);
    EXPECT_EQ(Stacks(lan, "generic-def-up"), 1);
    EXPECT_EQ(Stacks(lan, "c-se-lan-reckless"), 0);

    // Conrad's deployment brought his phantom shot along with his step; from then on a second step while the first
    // is on brings the shot alone.
    const auto conrad = Cadet("conrad");
    EXPECT_EQ(Stacks(conrad, "c-se-conrad-phantom-step"), 1);
    const int shots = Stacks(conrad, "c-se-conrad-phantom-shot");
    EXPECT_GE(shots, 1);
    // Calls the hook that runs before an effect is received, as a second step would. The step must
    // stay at one stack, and the shot must be no fewer than before.
    passive("conrad")->OnPreGetStatusEffect("c-se-conrad-phantom-step");
    EXPECT_EQ(Stacks(conrad, "c-se-conrad-phantom-step"), 1);
    EXPECT_GE(Stacks(conrad, "c-se-conrad-phantom-shot"), shots);
    EXPECT_FALSE(passive("conrad")->TriggerSkill()) << "the shot is not the step that the trigger is judged on";

    // Locke cheats death twice: the second chance comes back after his cool-down, and no third after the next one.
    const auto locke = Cadet("locke");
    const auto& lockeStats = locke->StatsController();
    const auto& lockePassive = dynamic_cast<LockePassiveSkillController&>(*passive("locke"));
    // Two lethal blows, the same steps each time. After the first wait the cheat death is back,
    // which the ASSERT at the top of the second round needs; after the second wait it must stay
    // away.
    for (int blow = 0; blow < 2; ++blow) {
        SCOPED_TRACE(blow);
        ASSERT_TRUE(locke->StatusEffectHandler()->HasCheatDeath());
        lockeStats->TakeDamage(lockeStats->MaxHealth() * 3, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
        Steps(3);
        ASSERT_FALSE(locke->IsDead());
        // The rescue uses the effect up and starts the cool-down, so he has no protection while
        // that runs.
        EXPECT_TRUE(lockePassive.IsOnCooldown());
        EXPECT_FALSE(locke->StatusEffectHandler()->HasCheatDeath());
        // Restores him to full, since he goes through the long wait without a cheat death and a
        // stray hit could otherwise kill him.
        lockeStats->SetHealth(lockeStats->MaxHealth(), ActionClassEnum::HealDirect);
        // Steps frame by frame until the cool-down ends, for 40 game seconds at most, so a
        // cool-down that never ends fails the next check and does not hang the test.
        for (int frame = 0; frame < 60 * 40 && lockePassive.IsOnCooldown(); ++frame)
            Steps(1);
        EXPECT_FALSE(lockePassive.IsOnCooldown());
        Steps(2);
        // True after the first blow and false after the second: the chance is renewed once.
        EXPECT_EQ(locke->StatusEffectHandler()->HasCheatDeath(), blow == 0);
    }
    LeaveBattle();
}

// The Ex passives of a second squad: Jeff steadies his allies too, and Lily's power-up refills her flash skill.
TEST_F(PassiveBattle, ExPassivesReachFurther) {
    Enter({"lily", "jeff", "anne", "ashford"}, 5);
    Steps(2);
    // Anyone in the squad carries the effect that the basic Jeff is checked to have on himself.
    for (const char* id : {"lily", "jeff", "anne", "ashford"})
        EXPECT_EQ(Stacks(Cadet(id), "c-se-jeff-sturdy"), 1) << id;

    auto& lily = dynamic_cast<PlayerCharacterController&>(*Cadet("lily"));
    const float cost = lily.StatsController()->FlashSkillCost();
    // She must start short of the cost, or finding exactly the cost afterwards would prove
    // nothing.
    ASSERT_LT(lily.Energy(), cost);
    const ActionResultList hits = Act(Cadet("lily"), "lily-combat-skill-damage-1", {FirstEnemy()});
    ASSERT_EQ(hits.size(), 1u);
    // The same result twice makes a double hit, which is what powers her up. Her energy then
    // equals the full cost, whatever it was before.
    lily.CombatSkillControllers().at(0)->RaiseEventDoSkillActionsFinished(
        {{"lily-combat-skill-damage-3", {hits[0], hits[0]}}});
    EXPECT_FLOAT_EQ(lily.Energy(), cost);
    LeaveBattle();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// One boss and the numbers its gauge should show. The boss id also becomes the test's name, so the
// characters allowed in a test name apply to it too.
struct GaugeCase {
    const char* boss;
    // What one direct blow adds, however small its damage: the test strikes for 1.
    float gainPerHit;
    /// What the boss's own second event does to its gauge: a broken shield LadyHinaB's, the enrage RegiusUmbra's.
    float secondChange = 0;
};

/// A boss alone in both waves of an act, whose passive moves its hyper gauge as it is hurt.
class BossGauge : public PassiveBattle, public testing::WithParamInterface<GaugeCase> {
protected:
    // Returns null if the boss is not on the field, so each caller asserts the result before using
    // it. The waves are changed after the sign-in and before the battle is entered, since the
    // battle is built from them.
    Ref<EnemyCharacterController> EnterWithBoss(const std::string& boss) {
        Server().EditStarter(
            R"({"characters": ["jeff", "nora", "lan", "ashford"], "squad": ["jeff", "nora", "lan", "ashford"]})");
        SignIn();
        for (const char* wave : TEST_COURTYARD_WAVES) {
            // The four lists run in parallel, one entry for each enemy. They must keep the same
            // length, or an enemy would be left without a spawn place or a level.
            Wave(wave).EnemyIDs = {boss};
            Wave(wave).EnemySpawnIndices = {0};
            Wave(wave).EnemyLevel = {1};
            Wave(wave).EnemyCombatSkillsLevels = {1};
        }
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        for (const Ref<BaseCharacterController>& enemy : Enemies()) {
            if (enemy && enemy->GetGameDataID() == boss)
                return dynamic_cast<EnemyCharacterController*>(enemy.Get());
        }
        return nullptr;
    }
};

TEST_P(BossGauge, CountsDirectBlowsNotDamageOverTimeAndItsOwnSecondEvent) {
    const Ref<EnemyCharacterController> boss = EnterWithBoss(GetParam().boss);
    ASSERT_TRUE(boss);
    const auto& gauge = boss->HyperGaugeController();
    ASSERT_TRUE(gauge);
    const Guid attacker = Cadet("jeff")->GetUId();
    gauge->EnableHyperGauge();
    // Fills the gauge part of the way, so it has room to fall by 25 for one boss and to rise by 15
    // for another without meeting either end.
    gauge->IncreaseGauge(50);
    const float before = gauge->CurrentGauge();
    // Neither damage over time nor an echo may move the gauge. No frame is stepped between the
    // readings, so nothing but these blows can change it.
    boss->StatsController()->TakeDamage(1, ActionClassEnum::DamageOverTime, ElementTypeEnum(), attacker);
    boss->StatsController()->TakeDamage(1, ActionClassEnum::DamageEcho, ElementTypeEnum(), attacker);
    EXPECT_FLOAT_EQ(gauge->CurrentGauge(), before);
    boss->StatsController()->TakeDamage(1, ActionClassEnum::DamageDirect, ElementTypeEnum(), attacker);
    EXPECT_FLOAT_EQ(gauge->CurrentGauge(), before + GetParam().gainPerHit);

    // LadyHinaB loses the second parameter with each broken shield; RegiusUmbra gains it as he enrages.
    const float beforeSecond = gauge->CurrentGauge();
    // The id is a C string, so it is compared through std::string; comparing the bare pointers
    // would compare addresses and not text. A boss that matches neither branch, as magus does, has
    // no second event to test.
    if (GetParam().boss == std::string("lady_hina_2")) {
        boss->StatsController()->GainShield("s1", 10, 10, ActionClassEnum::ShieldDirect, boss->GetUId());
        // The blow of 30 breaks the shield of 10 and also counts as a direct blow, so both changes
        // apply: 0.5 - 25 = -24.5.
        boss->StatsController()->TakeDamage(30, ActionClassEnum::DamageDirect, ElementTypeEnum(), attacker);
        EXPECT_FLOAT_EQ(gauge->CurrentGauge(), beforeSecond + GetParam().gainPerHit + GetParam().secondChange);
    } else if (GetParam().boss == std::string("regius_umbra")) {
        // The enrage comes from an action and not from a blow, so only the second change is
        // expected: a gauge at 50.4 goes to 65.4.
        Act(boss, "c-sa-regius_umbra-combat-03-enraged", {boss});
        ASSERT_EQ(Stacks(boss, RegiusUmbraPassiveSkillController::ENRAGE_EFFECT_ID), 1);
        EXPECT_FLOAT_EQ(gauge->CurrentGauge(), beforeSecond + GetParam().secondChange);
    }
    LeaveBattle();
}

// The gains are the first of each boss's gauge parameters, and the second change its second one.
INSTANTIATE_TEST_SUITE_P(Bosses, BossGauge,
                         testing::Values(GaugeCase{"lady_hina_2", 0.5f, -25}, GaugeCase{"magus", 0.4f},
                                         GaugeCase{"regius_umbra", 0.4f, 15}),
                         [](const testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.boss); });

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Both lookups take an optional list of characters. With one they filter it and keep its order;
// without one they go by the characters on the stage.
TEST_F(PassiveBattle, SidesComeFromAGivenSampleInItsOrderOrElseFromTheStage) {
    Enter({"wakaba", "oswald"});
    const Ref<BaseCharacterController> wakaba = Cadet("wakaba"), oswald = Cadet("oswald"), enemy = FirstEnemy();
    // The enemy stands first and Wakaba last on purpose, so a result built in any other order, or
    // with the asker put first, would not match.
    const CharacterList sample{enemy, oswald, wakaba};
    // A character counts among its own allies, so Wakaba is in her own list, in the place that the
    // sample gives her. Without a character to ask for, the result is empty.
    EXPECT_TRUE(GameplayFactionHelper::GetAllies(wakaba.Get(), &sample) == (CharacterList{oswald, wakaba}));
    EXPECT_TRUE(GameplayFactionHelper::GetOpponents(wakaba.Get(), &sample) == (CharacterList{enemy}));
    EXPECT_TRUE(GameplayFactionHelper::GetOpponents(enemy.Get(), &sample) == (CharacterList{oswald, wakaba}));
    EXPECT_TRUE(GameplayFactionHelper::GetAllies(nullptr, &sample).empty());

    // The order on the stage is left open here, so these checks look at who is present and not at
    // where.
    const CharacterList allies = wakaba->GetAllies(), opponents = wakaba->GetOpponents();
    EXPECT_TRUE(Contains(allies, wakaba) && Contains(allies, oswald) && !Contains(allies, enemy));
    EXPECT_TRUE(Contains(opponents, enemy) && !Contains(opponents, oswald));
}

// The enemy Shiyan always blesses: an ally of hers striking a cursed cadet is healed once for each curse she laid,
// and not at all once the curse is over.
TEST_F(PassiveBattle, ShiyansBlessingFollowsHerCursesAndEndsWithThem) {
    Server().EditStarter(
        R"({"characters": ["jeff", "nora", "lan", "ashford"], "squad": ["jeff", "nora", "lan", "ashford"]})");
    SignIn();
    for (const char* wave : TEST_COURTYARD_WAVES) {
        // Two enemies, so that Shiyan has an ally whose blows she can bless; the brute is the one
        // that gets healed.
        Wave(wave).EnemyIDs = {"shiyan_enemy", "vesper_brute"};
        Wave(wave).EnemySpawnIndices = {0, 1};
        Wave(wave).EnemyLevel = {1, 1};
        Wave(wave).EnemyCombatSkillsLevels = {1, 1};
    }
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    Ref<BaseCharacterController> shiyan, brute;
    // The choice picks which of the two variables to assign, so whoever is not Shiyan becomes the
    // brute. That works because the wave holds just these two.
    for (const Ref<BaseCharacterController>& enemy : Enemies())
        (enemy->GetGameDataID() == "shiyan_enemy" ? shiyan : brute) = enemy;
    ASSERT_TRUE(shiyan && brute);
    auto* handler = dynamic_cast<ShiyanCharacterHandler*>(shiyan->CharacterHandler().Get());
    ASSERT_TRUE(handler);
    // Counts direct heals on the brute alone, so a heal of another class does not spoil the
    // numbers.
    int heals = 0;
    brute->EventCharacterHealingReceived.Add(&listener, [&](BaseCharacterController*, const HealingReceivedInfo& info) {
        heals += info.ActionClass == ActionClassEnum::HealDirect ? 1 : 0;
    });
    const auto jeff = Cadet("jeff");
    const auto strike = [&](ActionClassEnum actionClass) {
        jeff->StatsController()->TakeDamage(1, actionClass, ElementTypeEnum(), brute->GetUId());
    };

    Act(shiyan, "c-sa-shiyan-flash-curse-of-life", {jeff});
    ASSERT_GT(Stacks(jeff, "c-se-shiyan-curse-of-life"), 0);
    // The handler keeps an entry for each curse it has laid, so the size of its list is the number
    // of heals that one blow should bring.
    const int curses = static_cast<int>(handler->CacheAffectedCharacters().size());
    ASSERT_GE(curses, 1);
    // A blow from damage over time is not blessed, though its attacker and its target are the same
    // as in the next one.
    strike(ActionClassEnum::DamageOverTime);
    EXPECT_EQ(heals, 0);
    strike(ActionClassEnum::DamageDirect);
    EXPECT_EQ(heals, curses);

    // Curses the same cadet again and reads the list anew, without assuming how far it has grown.
    // The counter goes back to 0, so that it holds the heals of one blow and can be compared
    // directly.
    Act(shiyan, "c-sa-shiyan-flash-curse-of-life", {jeff});
    const int more = static_cast<int>(handler->CacheAffectedCharacters().size());
    heals = 0;
    strike(ActionClassEnum::DamageDirect);
    EXPECT_EQ(heals, more);

    // Lifting the effect must empty the handler's list at once. An entry left behind would go on
    // healing the brute for a curse that is over.
    jeff->StatusEffectHandler()->RemoveStatusEffect("c-se-shiyan-curse-of-life");
    EXPECT_TRUE(handler->CacheAffectedCharacters().empty());
    heals = 0;
    strike(ActionClassEnum::DamageDirect);
    EXPECT_EQ(heals, 0);
    LeaveBattle();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST(MagusStackEffects, EachThresholdHasItsEffect) {
    // Pairs of a stack count and the index expected for it. The steps begin at 1, 4 and 7 and give
    // 0, 1 and 2; with no stacks, or a negative count, the index is -1. Both edges of the lower
    // two steps are tested.
    const std::vector<std::pair<int, int>> stacksToIndex = {{-1, -1}, {0, -1}, {1, 0}, {3, 0},
                                                            {4, 1},   {6, 1},  {7, 2}, {9, 2}};
    for (const auto& [stack, index] : stacksToIndex)
        EXPECT_EQ(MagusUniqueStatusEffectVFXHandler::GetVFXIndex(stack), index) << stack;
}

// Magus fights with his triple thrust and is never left paused by it; at his death he is put back where he was
// deployed, at his normal size.
TEST_F(BossGauge, MagusThrustsAndIsPutBackAtHisDeath) {
    // This and the next test are plain TEST_F on a parameterised fixture, so they name the boss
    // themselves and must not call GetParam, which has no value here.
    const Ref<EnemyCharacterController> magus = EnterWithBoss("magus");
    ASSERT_TRUE(magus);
    auto* handler = dynamic_cast<MagusCharacterHandler*>(magus->CharacterHandler().Get());
    ASSERT_TRUE(handler);
    // Taken before any frame is stepped, while he still stands where he was deployed.
    const Vector3 deployedAt = magus->GetTransform()->Position();
    int thrusts = 0;
    magus->EventCombatSkillFinished.Add(Listener(), [&](BaseSkillController* skill) {
        thrusts += skill->GetSkillData()->Id == MagusCharacterHandler::TRIPLE_THRUST_COMBAT_SKILL_ID ? 1 : 0;
    });
    // Lets him fight by himself until three thrusts are done, for 40 game seconds at most. It also
    // ends if he dies, and one finished thrust is enough for the check below.
    for (int frame = 0; frame < 60 * 40 && thrusts < 3 && !magus->IsDead(); ++frame)
        Steps(1);
    EXPECT_GE(thrusts, 1);
    Steps(60);
    // Being paused in the middle of a thrust is allowed while his automatic skill is still
    // starting up, as he may have begun another one. Any other pause during a thrust would mean
    // that he is stuck.
    EXPECT_FALSE(handler->IsThrusting() && magus->CombatController()->IsPause() &&
                 !magus->CombatController()->AutoSkillBehavior()->IsInInitiationState());

    // Doubled by hand, so that finding him at size 1 after his death shows a reset and not merely
    // a size that had never changed.
    magus->GetTransform()->SetLocalScale({2, 2, 2});
    magus->StatsController()->TakeDamage(magus->StatsController()->MaxHealth() * 5, ActionClassEnum::DamageDirect,
                                         ElementTypeEnum(), Cadet("jeff")->GetUId());
    Steps(2);
    ASSERT_TRUE(magus->IsDead());
    EXPECT_FALSE(handler->IsThrusting());
    EXPECT_FALSE(magus->CombatController()->IsPause());
    EXPECT_EQ(magus->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // Allows a distance of 3, so he has to be near the spot where he was deployed and not exactly
    // on it.
    EXPECT_NEAR(glm::distance(magus->GetTransform()->Position(), deployedAt), 0, 3);
    LeaveBattle();
}

// Each thrust of one triple thrust goes to an opponent not yet thrust at while there are three or more, and to none
// once all were; with two left the thrusts alternate, with one left it takes that one, and with none it finds nobody
// and says so.
TEST_F(BossGauge, MagussThrustsGoToOpponentsNotYetHitAndAlternateBetweenTwo) {
    const Ref<EnemyCharacterController> magus = EnterWithBoss("magus");
    ASSERT_TRUE(magus);
    auto* handler = dynamic_cast<MagusCharacterHandler*>(magus->CharacterHandler().Get());
    ASSERT_TRUE(handler);
    const Ref<BaseCombatSkillController> thrust =
        magus->GetCombatSkillController(MagusCharacterHandler::TRIPLE_THRUST_COMBAT_SKILL_ID);
    ASSERT_TRUE(thrust && thrust->GetSkillData());
    // Refers to data reached through the skill controller, which the variable above holds for the
    // whole test.
    const SkillData& data = *thrust->GetSkillData();
    // Checks the death at once, since the choice of target depends on how many opponents are still
    // standing. No frame is stepped in this test, so the battle makes no thrusts of its own in
    // between.
    const auto kill = [this](const char* id) {
        const Ref<BaseCharacterController> cadet = Cadet(id);
        cadet->StatsController()->TakeDamage(cadet->StatsController()->MaxHealth() * 5, ActionClassEnum::DamageDirect,
                                             ElementTypeEnum(), Guid());
        EXPECT_TRUE(cadet->IsDead()) << id;
    };

    // The battle may have thrust already: the four give targets that differ from all it hit, then nobody.
    CharacterList chosen;
    // Each call counts as a thrust and makes the handler remember whom it chose, so asking is not
    // free of effects. Five tries for four cadets leave one that must come back empty.
    for (int i = 0; i < 5; ++i) {
        const Ref<BaseCharacterController> target = handler->TryGetAutoTarget(data);
        if (!target)
            break;
        EXPECT_EQ(std::ranges::count(chosen, target), 0) << "thrust " << i;
        chosen.push_back(target);
    }
    // Fewer than four is fine, and so is none, because cadets already thrust at before this point
    // are not offered again.
    EXPECT_LE(chosen.size(), 4u);
    EXPECT_FALSE(handler->TryGetAutoTarget(data)) << "every opponent was hit";

    kill("jeff");
    kill("nora");
    // With lan and ashford left, the first answer may be either of them; from then on each answer
    // must differ from the one before.
    Ref<BaseCharacterController> last = handler->TryGetAutoTarget(data);
    ASSERT_TRUE(last);
    for (int i = 0; i < 6; ++i) {
        const Ref<BaseCharacterController> next = handler->TryGetAutoTarget(data);
        ASSERT_TRUE(next);
        EXPECT_NE(next, last) << "thrust " << i;
        last = next;
    }
    kill("lan");
    // Asked twice, because the rule of alternating must not leave him without a target when a
    // single opponent remains.
    EXPECT_EQ(handler->TryGetAutoTarget(data), Cadet("ashford"));
    EXPECT_EQ(handler->TryGetAutoTarget(data), Cadet("ashford"));
    kill("ashford");
    // Announced before the call that logs it, so that the error counts as expected and does not
    // fail the test.
    ExpectError("TryGetAutoTarget, Target is empty");
    EXPECT_FALSE(handler->TryGetAutoTarget(data));
    LeaveBattle();
}

} // namespace
} // namespace pellinor
