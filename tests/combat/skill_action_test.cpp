/*
 * Runs combat skill actions by id on spawned characters and compares damage, healing, shields,
 * status effects, displacement and summons with figures worked out by hand. Chance is removed by
 * Random::Script, which sets the rolls that the next run draws in order: for a plain blow a hit
 * roll and, if it lands, a critical roll. Run does one action, while RunAll does several that
 * share their results, so that an echo or a drain can read the hits before it and their order
 * matters. Some tests go below that and call the damage sequence or a skill controller directly.
 * Errors that a run should log are announced with ExpectError before that run.
 */
#include "skill_action_fixture.h"

#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/displace_effect.h"
#include "game/combat/skills/actions/combat_logic_sequence_helper.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/aoe_area_pool.h"
#include "game/services/assets/asset_manager.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Faction = GameplayFactionEnum;

/// A user that is no character, as the stage's modifiers are: no stats, standing at the origin.
class StageUser : public Object, public ISkillUser {
public:
    bool IsCharacter() const override { return false; }
    std::string GetName() const override { return "stage"; }
    Vector3 GetWorldPosition() const override { return VECTOR_ZERO; }
    std::string GetGameDataID() const override { return {}; }
    Guid GetUId() const override { return id; }
    // The null model is what sends the last test down the path for users without stats.
    Shared<CharacterStatsModel> GetStatsModel() const override { return nullptr; }
    ElementTypeEnum GetElement(int) const override { return {}; }
    // The user names no characters itself, so the hit and the heal of the last test have to find
    // their targets without these lists.
    CharacterList GetAllies() const override { return {}; }
    CharacterList GetOpponents() const override { return {}; }
    Ref<BaseCharacterController> GetCharacterController() const override { return nullptr; }
    Vector3 GetNormalizedStartSideVector() const override { return VECTOR_ZERO; }
    Vector3 GetNormalizedTowardSideVector() const override { return VECTOR_ZERO; }
    Ref<BaseCharacterController> GetCurrentTarget() const override { return nullptr; }
    bool IsDead() const override { return false; }
    GameplayFactionEnum GetGameplayFaction() const override { return GameplayFactionEnum::Player; }

    // Made once for each object, so GetUId gives the same id for as long as the user lives.
    Guid id = Guid::NewGuid();
};

/// The one result of a run; it holds the result, so that it outlives the list.
template <class Result>
Shared<Result> Only(const ActionResultList& results) {
    // EXPECT_EQ records a failure and goes on, so a list of two results fails the test but still
    // yields its first one.
    EXPECT_EQ(results.size(), 1u);
    const Shared<Result> result = results.at(0).As<Result>();
    // The ASSERT macros of gtest need a function that returns void. A throw ends the test instead,
    // before a caller can follow a null pointer.
    if (!result)
        throw std::logic_error("the result is of another class");
    return result;
}

// Sums the damage over the whole list, so a test can check an action's total without naming the
// result class.
float Dealt(const ActionResultList& results) {
    return SkillActionHelper::GetTotalDamage(results);
}

// Damage = base × 1 (multiplier) × 1 (taken) × (1 − defence ÷ (defence + 200 + 30 × level)) × critical × 1 × 1.
TEST_F(SkillActionTest, DirectDamageFollowsTheFormula) {
    struct Case {
        const char* name;
        float defense;
        // At 500 the chance to be hit is 0.5, so a roll of 0.4 lands and one of 0.6 does not.
        float evasion;
        int level;
        // A missed blow has no critical roll, so the row that misses scripts one roll only.
        std::deque<float> rolls; // hit, then critical
        float damage;
        bool isHit;
        bool isCritical;
    };
    // The defence row gives 150 × 230/330, about 104.5. At level 3 the action is worth 150% + 2 ×
    // 10% = 170% of 100 attack. The critical row gives 150 × 1.5 = 225, because a roll of 0.0 is
    // critical and one of 0.7 is not.
    const Case cases[] = {
        {"150% of 100 attack on no defence", 0, 0, 1, {0.5f, 0.7f}, 150, true, false},
        {"100 defence keeps 230/330", 100, 0, 1, {0.5f, 0.7f}, 150 * (1 - 100.0f / 330), true, false},
        {"level 3 adds 2 × 10%", 0, 0, 3, {0.5f, 0.7f}, 170, true, false},
        {"a critical hit is 1.5 times", 0, 0, 1, {0.5f, 0.0f}, 225, true, true},
        {"500 evasion halves the chance: 0.6 misses", 0, 500, 1, {0.6f}, 0, false, false},
        {"500 evasion halves the chance: 0.4 hits", 0, 500, 1, {0.4f, 0.7f}, 150, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are emptied for each row, so that the single result that Only asks for
        // belongs to this row's target and not to one left from the row before.
        roster->allies.clear();
        roster->opponents.clear();
        const auto user = Spawn("user", Faction::Player);
        const auto target = Spawn("target", Faction::Enemy, {.defense = c.defense, .evasion = c.evasion});
        // Scripted after the spawning and right before the action, so that its first draw is the
        // hit roll.
        Random::Script(c.rolls);
        // The level comes in through ValueOf, which supplies the action's value for that level;
        // user and target are spawned without it.
        const ActionResultList results = SkillActionHelper::DoSkillActionByActionId(
                                             user, "skill", "hit", ValueOf("hit", c.level), {}, {}, {}, {}, {})
                                             .value();
        const auto result = Only<DamageDirectResultModel>(results);
        EXPECT_EQ(result->IsSuccess(), c.isHit);
        EXPECT_EQ(result->AttackResultModel->IsCriticalHit, c.isCritical);
        // The expected figure and the code under test may round in a different order, so a small
        // tolerance is allowed here.
        EXPECT_NEAR(result->AttackResultModel->OutgoingDamage, c.damage, 0.01f);
        EXPECT_NEAR(Health(target), 1000 - c.damage, 0.01f);
    }
}

TEST_F(SkillActionTest, TheDamageLogRecordHoldsEveryFactorOfOneHitAsWorkedOutByHand) {
    const auto user = Spawn("user", Faction::Player);
    // Health of 100 is below the 156.8 that the blow works out to, so the non-lethal rule has
    // something to cut. Defence of 100 makes the reduction factor differ from 1.
    const auto target = Spawn("target", Faction::Enemy, {.health = 100, .defense = 100});
    const Shared<SkillActionData> action = data->TryGetSkillActionDataById("hit-soft");
    DamageLogMessageModel record;
    Random::Script({0.5f, 0.0f}); // a hit, and a critical one
    // The first flag makes a hit sure and is off here, so the hit roll counts; the second asks for
    // non-lethal damage. The last argument is filled in by the call, which is why the record is
    // checked only afterwards.
    const std::optional<AttackResultModel> attack = CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(
        user.Get(), target.Get(), false, true, *action, 150, AdditionalFormulaParams(), record);
    // The optional is dereferenced below, so the test has to stop here if the sequence gave no
    // result.
    ASSERT_TRUE(attack);

    // Base 150% of 100 attack; M = 1; T = 1; R = 1 - 100 / (100 + 200 + 30 × 1) = 230/330; K = 1.5; L = 1; E = 1.
    const float formula = 150.0f * 1 * 1 * (230.0f / 330) * 1.5f * 1 * 1;
    EXPECT_EQ(record.AttackerName, "user");
    EXPECT_EQ(record.DefenderUId, target->GetUId());
    EXPECT_EQ(record.ActionId, "hit-soft");
    EXPECT_EQ(record.ActionClass, "damage_direct");
    EXPECT_TRUE(record.IsHit);
    EXPECT_TRUE(record.IsCrit);
    EXPECT_TRUE(record.IsNonLethal);
    EXPECT_FLOAT_EQ(record.BaseDamage, 150);
    EXPECT_FLOAT_EQ(record.DamageMultiplier, 1);
    EXPECT_FLOAT_EQ(record.DamageTakenMultiplier, 1);
    EXPECT_FLOAT_EQ(record.DamageReductionMultiplier, 230.0f / 330);
    EXPECT_FLOAT_EQ(record.CritDMGMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(record.LevelPenaltyMultiplier, 1);
    EXPECT_FLOAT_EQ(record.ElementDMGMultiplier, 1);
    EXPECT_FLOAT_EQ(record.TransferDamageAmount, 0);
    // 156.8 would kill a target of 100 health, so the non-lethal rule leaves it 1.
    EXPECT_FLOAT_EQ(record.ReduceFromNonLethalDamageAmount, formula - 99);
    // Of 156.82 the target can lose 100 − 1 = 99. The other 57.82 is recorded as held back, and
    // the record and the returned model both carry the reduced figure.
    EXPECT_FLOAT_EQ(record.OutgoingDamage, 99);
    EXPECT_FLOAT_EQ(attack->OutgoingDamage, 99);
    EXPECT_EQ(Health(target), 1);

    // The substrings match the message character by character, with the colour tags, the blank
    // before the closing tag and the line feed. Whole numbers appear without decimals, as 150 and
    // 99 do, so a change of number format shows up here too.
    const std::string text = record.ToDamageDirectLogMessage();
    EXPECT_THAT(text, testing::HasSubstr("[BaseDamage] : <color=yellow>150 </color>\n"));
    EXPECT_THAT(text, testing::HasSubstr("[CritDMGMultiplier] : <color=yellow>1.5 </color>\n"));
    EXPECT_THAT(text, testing::HasSubstr("<color=red>[OUTGOIN DMG]</color> : <color=yellow>99 </color>\n"));
}

// A hit on the fallen still runs, and its record says that the target was dead before it.
TEST_F(SkillActionTest, AHitOnTheFallenSaysThatItsTargetWasAlreadyDead) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy, {.health = 100});
    target->MarkRented(); // as its pool does
    const Shared<SkillActionData> action = data->TryGetSkillActionDataById("hit");
    std::vector<bool> alreadyDead;
    for (int i = 0; i < 2; ++i) {
        // No rolls are scripted, since none can change the outcome: the hit is sure, and 150
        // damage exceeds 100 health with or without a critical hit.
        const std::optional<AttackResultModel> attack =
            CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(user.Get(), target.Get(), true, false,
                                                                             *action, 150, AdditionalFormulaParams());
        ASSERT_TRUE(attack);
        // The flag tells the state before the blow. The first blow kills and still reports false;
        // the second finds the target dead and reports true.
        alreadyDead.push_back(attack->IsTargetAlreadyDead);
    }
    EXPECT_TRUE(target->IsDead());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(alreadyDead, (std::vector{false, true}));
}

// A skill's own run gathers the results of each action it does.
TEST_F(SkillActionTest, ASkillGathersTheResultsOfItsRunAndReadsItsValuesFromTheGameData) {
    const auto user = Spawn("user", Faction::Player);
    const auto near = Spawn("near", Faction::Enemy, {}, {0, 0, 3});
    const auto far = Spawn("far", Faction::Enemy, {}, {0, 0, 7});
    for (const auto& character : {user, near, far})
        character->MarkRented(); // as their pool does
    // This local hides the fixture's member of the same name for the rest of the test.
    auto data = MakeShared<EnemyCombatSkillData>();
    data->Id = "slam";
    data->ActionIds = {"hit", "echo"};
    data->TargetGroupFilter = TargetGroupFilterEnum::Opposing;
    data->AnimationStateName = "CombatSkill1_Attack";
    const Owned<EnemyCombatSkillController> skill = MakeOwned<EnemyCombatSkillController>();
    skill->Initialize(user.Get(), data, 2, {}, 0);
    ASSERT_TRUE(skill->IsInitialized());

    const Shared<SkillActionValue> atTwo = skill->TryGetSkillActionValues("hit", 2, {}, 0);
    ASSERT_TRUE(atTwo);
    EXPECT_FLOAT_EQ(atTwo->BaseActionValue, ValueOf("hit", 2)->BaseActionValue);
    // One level above the first adds 10 to 150. The literal is checked besides ValueOf, so that an
    // error shared by both lookups would still be noticed.
    EXPECT_FLOAT_EQ(atTwo->BaseActionValue, 160);
    // An id that has no values gives null and does not throw.
    EXPECT_FALSE(skill->TryGetSkillActionValues("no-such-action", 2, {}, 0));

    // Two rolls are enough for both actions: the hit uses them, and the echo takes its damage from
    // the hit.
    Random::Script({0.5f, 0.7f});
    skill->DoSkillAction("hit", {near});
    ASSERT_TRUE(skill->SkillActionResults().TryGet("hit"));
    // Has to follow the hit, whose stored result supplies both the target and the damage to echo.
    skill->DoSkillAction("echo", {near});
    // The keys come back in the order in which the actions ran.
    EXPECT_EQ(skill->SkillActionResults().Keys(), (std::vector<std::string>{"hit", "echo"}));
    EXPECT_EQ(skill->SkillActionResults().TryGet("echo")->size(), 1u) << "the echo reaches the one it inherits";

    int finished = 0;
    // The handler holds a reference to the local counter, which goes out of scope before the skill
    // does, so the event must not fire once the test body has ended.
    skill->EventSkillFinished.Add(&listener, [&finished](BaseSkillController*) { ++finished; });
    skill->InvokeSkillFinished();
    EXPECT_EQ(finished, 1);
    // The skill test tools lend the skill to another user.
    skill->SetMockupCharacterController(far.Get());
    EXPECT_EQ(skill->CharacterController(), far);
    skill->Dispose();
}

TEST_F(SkillActionTest, AnEchoLogsWhatItEchoedAndByHowMuch) {
    const auto user = Spawn("user", Faction::Player);
    Spawn("target", Faction::Enemy);
    Random::Script({0.5f, 0.7f});
    RunAll(user, {"hit", "echo"});
    int echoes = 0;
    for (const LogEntry& entry : Logged()) {
        // Entries of other kinds may be in the log as well, so the loop picks the echo's entry by
        // its heading.
        if (entry.text.find("Damage Echo Log Message Info") == std::string::npos)
            continue;
        ++echoes;
        EXPECT_THAT(entry.text, testing::HasSubstr("[PreviousDamage] : <color=yellow>150 </color>"));
        EXPECT_THAT(entry.text, testing::HasSubstr("[EchoMultiplier] : <color=yellow>0.5 </color>"));
        EXPECT_THAT(entry.text, testing::HasSubstr("[OUTGOIN DMG]</color> : <color=yellow>75 </color>"));
    }
    // Without this count a log that held no echo entry would pass, because the checks in the loop
    // would never run.
    EXPECT_EQ(echoes, 1);
}

// A roll of 0.99 misses a defender of 500 evasion, yet a sure hit lands, and so does any blow on a stunned defender,
// as does an effect of a 35% chance.
TEST_F(SkillActionTest, ASureHitAndAStunnedDefenderAreHitWithoutARoll) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy, {.evasion = 500});
    const Shared<SkillActionData> action = data->TryGetSkillActionDataById("hit");
    Random::Script({0.99f});
    EXPECT_FALSE(CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(user.Get(), target.Get(), false,
                                                                                  false, *action, 10, {})
                     ->IsHit);
    // With a sure hit the one scripted roll serves as the critical roll. Taken as a hit roll, 0.7
    // would miss against a chance of 0.5.
    Random::Script({0.7f});
    EXPECT_TRUE(CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(user.Get(), target.Get(), true, false,
                                                                                 *action, 10, {})
                    ->IsHit);

    auto stun = MakeShared<CrowdControlEffectParam>();
    stun->StatusEffectID = "stun";
    stun->CrowdControlType = CrowdControlTypeEnum::Stun;
    stun->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    stun->Duration = 10;
    ASSERT_TRUE(
        CombatLogicSequenceHelper::DoCrowdControlEffectActionSequence(user.Get(), target.Get(), true, 1, stun).IsAdded);
    // The next check proves something only if the stun is really active, so the test stops here
    // otherwise.
    ASSERT_TRUE(target->StatusEffectHandler()->IsStunned());
    // The same flags and a roll of 0.99 missed above, so only the stun can account for this hit.
    Random::Script({0.99f, 0.7f});
    EXPECT_TRUE(CombatLogicSequenceHelper::DoDamageActionWithGameFormulaSequence(user.Get(), target.Get(), false, false,
                                                                                 *action, 10, {})
                    ->IsHit);
    // 0.99 is far above the 35% chance, so this effect too lands because of the stun.
    Random::Script({0.99f});
    EXPECT_TRUE(Only<ApplyStatusEffectWithChanceResultModel>(Run(user, "weaken-maybe"))->IsSuccess());
}

// Both halves deal 150 to a target of 100 health. The first stops at 1; the second has a flag that
// can't be read, which logs an error and lets the blow kill.
TEST_F(SkillActionTest, NonLethalDamageStopsAtOneAndABadFlagIsLethal) {
    const auto user = Spawn("user", Faction::Player);
    const auto soft = Spawn("soft", Faction::Enemy, {.health = 100});
    Random::Script({0.5f, 0.7f});
    Run(user, "hit-soft");
    EXPECT_EQ(Health(soft), 1);

    // Replaces the whole list, so that the second run has only the new target and leaves the first
    // one out.
    roster->opponents = {Spawn("hard", Faction::Enemy, {.health = 100})};
    ExpectError("can't get is lethal status due to action params maybe is invalid");
    Random::Script({0.5f, 0.7f});
    Run(user, "hit-bad-param");
    EXPECT_EQ(Health(roster->opponents[0].As<PlayerCharacterController>()), 0);
}

TEST_F(SkillActionTest, EchoAndDrainReadTheEarlierHitsOfTheRun) {
    const auto user = Spawn("user", Faction::Player, {.health = 1000});
    const auto target = Spawn("target", Faction::Enemy);
    // Puts the user 100 below the health it was spawned with, so there is room for the whole heal
    // of 45.
    user->StatsController()->SetHealth(900, ActionClassEnum::None);
    Random::Script({0.5f, 0.7f});
    // The order carries the result: the echo needs the 150 of the hit, and the drain needs both,
    // (150 + 75) × 0.2 = 45. Only the hit has rolls scripted.
    const ActionResultMap results = RunAll(user, {"hit", "echo", "drain"});
    // The echo is 50% of the 150 dealt; the drain heals 20% of all 225 dealt to opponents.
    EXPECT_FLOAT_EQ(Dealt(results.at("echo")), 75);
    EXPECT_FLOAT_EQ(Health(target), 1000 - 150 - 75);
    EXPECT_FLOAT_EQ(Health(user), 900 + 45);
}

TEST_F(SkillActionTest, HealsAndShieldsScaleByTheUsersStat) {
    const auto user = Spawn("user", Faction::Player, {.attack = 200});
    const auto ally = Spawn("ally", Faction::Player);
    Spawn("enemy", Faction::Enemy);
    // Both characters are lowered first, so that each has room for the full heal of 80.
    ally->StatsController()->SetHealth(500, ActionClassEnum::None);
    user->StatsController()->SetHealth(900, ActionClassEnum::None);
    // 40% and 30% of 200 attack.
    const ActionResultList heals = Run(user, "heal");
    // The user is among those it heals and the enemy is not, which gives two results and a total
    // of 2 × 80 = 160.
    EXPECT_EQ(heals.size(), 2u);
    EXPECT_FLOAT_EQ(Health(user), 900 + 80);
    EXPECT_FLOAT_EQ(Health(ally), 500 + 80);
    EXPECT_FLOAT_EQ(SkillActionHelper::GetTotalHeal(heals), 160);

    const ActionResultList shields = Run(user, "shield");
    // The cast to a reference throws if the result is of another class, so a wrong class can't
    // pass unnoticed.
    EXPECT_FLOAT_EQ(dynamic_cast<const ShieldDirectResultModel&>(*shields.at(0)).ShieldAmount, 60);
    EXPECT_FLOAT_EQ(ally->StatsController()->TotalShield(), 60);
}

TEST_F(SkillActionTest, DirectDamageSetsOffBothSidesExtraActionsAndAMissOnlyTheDefenders) {
    const auto extra = [](const Ref<PlayerCharacterController>& holder, const char* id,
                          CombatUtilityEffectTypeEnum type, const char* actionId) {
        auto param = MakeShared<CombatUtilityEffectParam>();
        param->StatusEffectID = id;
        param->Type = StatusEffectTypeEnum::Positive;
        param->CombatUtilityType = type;
        // The parameter is JSON, so the id is wrapped in quotes to parse as a string; a bare word
        // would not be valid JSON.
        param->ActionParam = JsonValue::Parse(fmt::format(R"("{}")", actionId));
        param->SkillActionLevel = 1;
        param->Duration = 30;
        holder->StatusEffectHandler()->DebugAddStatusEffect(param, false, true);
    };
    using Type = CombatUtilityEffectTypeEnum;
    for (const bool isHit : {true, false}) {
        const auto attacker = Spawn(isHit ? "attacker" : "missing attacker", Faction::Player);
        const auto defender = Spawn(isHit ? "defender" : "dodging defender", Faction::Enemy, {.evasion = 500});
        extra(defender, "brace", Type::DoActionAfterTakeDirectDamageIncludeMiss, "shield");
        // Hangs on the same trigger as the shield but names a damaging action. It is there to show
        // that an extra action does not strike back.
        extra(defender, "riposte", Type::DoActionAfterTakeDirectDamageIncludeMiss, "hit");
        extra(attacker, "press", Type::DoActionAfterDealDirectDamage, "heal");
        attacker->StatsController()->SetHealth(900, ActionClassEnum::None);
        // 0.4 hits and 0.6 misses half a chance; then no critical hit.
        Random::Script(isHit ? std::deque{0.4f, 0.7f} : std::deque{0.6f});
        Run(attacker, "hit");
        // The shield is 30% of the defender's 100 attack. It arrives after the blow, so the blow
        // has worn none of it away and it stands at 30 in both rows.
        EXPECT_FLOAT_EQ(defender->StatsController()->TotalShield(), 30) << isHit << ": the defender braces either way";
        // The attacker heals itself by 40 % of its attack after a hit; the riposte, direct damage, never comes.
        EXPECT_FLOAT_EQ(Health(attacker), isHit ? 940 : 900) << isHit;
        // Clears this pair away, so that the next round's attacker meets only its own defender.
        roster->allies.clear();
        roster->opponents.clear();
    }
}

TEST_F(SkillActionTest, StatusEffectsLandByTheirChanceAndStackDamageCountsStacks) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy);
    // A base chance of 1 lands on any roll; "35" lands on 0.34, not on 0.36.
    EXPECT_TRUE(Only<ApplyStatusEffectResultModel>(Run(user, "weaken"))->IsSuccess());
    EXPECT_EQ(Stacks(target, "atk-down"), 1);
    // Active effects are kept by id, with a list under each id; the first entry is the one that
    // was just applied.
    EXPECT_EQ(
        target->StatusEffectHandler()->ActiveStatusEffectContainer().at("atk-down").at(0)->UserCharacterController(),
        user)
        << "the effect knows whose it is";
    Random::Script({0.36f});
    EXPECT_FALSE(Only<ApplyStatusEffectWithChanceResultModel>(Run(user, "weaken-maybe"))->IsSuccess());
    Random::Script({0.34f});
    EXPECT_TRUE(Only<ApplyStatusEffectWithChanceResultModel>(Run(user, "weaken-maybe"))->IsSuccess());

    // Without stacks nothing is dealt; with 3 stacks 3 × 40.
    const auto unmarked = Only<DamageScaleWithStackResultModel>(Run(user, "per-mark"));
    // A target without the stack makes this action fail, but it still returns a result, with a
    // count of 0.
    EXPECT_FALSE(unmarked->IsSuccess());
    EXPECT_EQ(unmarked->StackCount, 0);
    Run(user, "mark3");
    EXPECT_EQ(Stacks(target, "mark"), 3);
    // One pair of rolls covers all three stacks: it is a single blow of 3 × 40, not three blows.
    Random::Script({0.5f, 0.7f});
    const auto marked = Only<DamageScaleWithStackResultModel>(Run(user, "per-mark"));
    EXPECT_EQ(marked->StackCount, 3);
    EXPECT_FLOAT_EQ(marked->AttackResultModel->OutgoingDamage, 120);
}

TEST_F(SkillActionTest, RemovalsTakeWholeStacksAndSucceedOnNothing) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy);
    // Nothing is on the target yet, and a removal that finds nothing still reports success.
    EXPECT_TRUE(Only<RemoveStatusEffectActionResultModel>(Run(user, "cleanse"))->IsSuccess());
    Run(user, "mark3");
    // A value of 2.9 takes 2.
    Run(user, "unmark");
    EXPECT_EQ(Stacks(target, "mark"), 1);
    // The negative stat effect goes; the token is of another group and stays.
    Run(user, "weaken");
    const auto cleansed = Only<RemoveStatusEffectActionResultModel>(Run(user, "cleanse"));
    EXPECT_TRUE(cleansed->IsSuccess());
    // Success alone would not prove a removal, since it is also reported for none, so the number
    // of removed effects is checked too.
    EXPECT_EQ(cleansed->RemoveStatusEffectResultModel.RemovedStatusEffects.size(), 1u);
    EXPECT_EQ(Stacks(target, "atk-down"), 0);
    EXPECT_EQ(Stacks(target, "mark"), 1);
}

// The splash reaches every opponent whatever its radius, each with its own roll; the base target only when asked.
TEST_F(SkillActionTest, SplashDamageHitsEveryoneTheFilterAdmitsAndPassesThemOn) {
    // The manager is a local whose address is registered on the next line, so it has to be taken
    // out again before the test ends.
    AssetManager assets;
    SharedContext::Add(&assets);
    Mount(R"(<object address="CylinderAOEArea"><CircularAOEArea/><object id="collider"><CylinderCollider/></object>
             </object>)");
    const Owned<AOEAreaPool> pool = MakeOwned<AOEAreaPool>();
    // The asset has to be mounted and the manager registered before this call. Loading is not
    // finished when it returns, so the next line waits for it.
    pool->Init();
    ASSERT_TRUE(RunUntil([&] { return pool->IsAOELoaded(); }));

    const auto user = Spawn("user", Faction::Player);
    const auto nearest = Spawn("nearest", Faction::Enemy, {}, {0, 0, 2});
    // At 40 units this one is far beyond its neighbour, yet the splash is expected to reach it;
    // its defence makes its damage differ from the other's.
    const auto far = Spawn("far", Faction::Enemy, {.defense = 100}, {0, 0, 40});
    struct Case {
        // The plain splash spares its base target and needs one pair of rolls; the other form
        // includes it and needs two. The far target loses 50 × 230/330, about 34.85, in both rows.
        const char* actionId;
        std::deque<float> rolls;
        std::vector<float> damage; // in target order
    };
    // 50% of 100 attack, and 230/330 of it through 100 defence.
    const Case cases[] = {
        {"splash", {0.5f, 0.7f}, {1000, 1000 - 50 * (1 - 100.0f / 330)}},
        {"splash-all", {0.5f, 0.7f, 0.5f, 0.7f}, {1000 - 50, 1000 - 50 * (1 - 100.0f / 330)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionId);
        // Health is put back for each row, because the expected figures are counted from 1000.
        for (const auto& character : {nearest, far})
            character->StatsController()->SetHealth(1000, ActionClassEnum::None);
        Random::Script(c.rolls);
        const auto splash = Only<SplashDamageResultModel>(Run(user, c.actionId));
        EXPECT_TRUE(splash->IsSuccess());
        // The base target is named in the result even in the row where it takes no damage.
        EXPECT_EQ(splash->Target, nearest);
        EXPECT_NEAR(Health(nearest), c.damage[0], 0.01f);
        EXPECT_NEAR(Health(far), c.damage[1], 0.01f);
    }
    ExpectError("action params true, true is invalid");
    Random::Script({0.5f, 0.7f});
    // The parameters are refused with an error, but the splash still runs and hits one defender,
    // as it does when the base target is not asked for.
    EXPECT_EQ(Only<SplashDamageResultModel>(Run(user, "splash-short"))->AOEAttackResults.size(), 1u);

    // The defenders that the splash hit are inherited, and hit for sure.
    for (const auto& character : {nearest, far})
        character->StatsController()->SetHealth(1000, ActionClassEnum::None);
    // Two rolls go to the splash and the third is the follow-up's critical roll; its hit is sure
    // and takes none.
    Random::Script({0.5f, 0.7f, 0.7f});
    const ActionResultMap results = RunAll(user, {"splash", "follow-up"});
    EXPECT_EQ(results.at("follow-up").size(), 1u);
    // The splash left out its base target, so the far one is the only defender there is to
    // inherit.
    EXPECT_EQ(results.at("follow-up").at(0)->Target, far);
    // The pool is disposed while the asset manager is still registered, and only then is the
    // manager removed.
    pool->Dispose();
    SharedContext::Remove(&assets);
}

TEST_F(SkillActionTest, AFinalStatChangeLastsForTheRestOfItsRunOnly) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy);
    // The stat change takes the first roll; the hit uses the other two, as its hit and critical
    // rolls.
    Random::Script({0.5f, 0.5f, 0.7f});
    // 150% of 100 + 100 attack.
    const ActionResultMap results = RunAll(user, {"sharpen", "hit"});
    EXPECT_FLOAT_EQ(Dealt(results.at("hit")), 300);
    // Read after the run: the added 100 attack counted for the hit and is gone again.
    EXPECT_FLOAT_EQ(user->StatsController()->Attack(), 100);
}

TEST_F(SkillActionTest, AnEffectAfterAMissLandsOnlyWhenTheActionBeforeItMissed) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy, {.evasion = 500});
    struct Case {
        std::deque<float> rolls;
        int stacks;
    };
    // A hit chance of 0.5: 0.4 hits and leaves the target alone, 0.6 misses and marks it.
    for (const Case& c : {Case{{0.4f, 0.7f}, 0}, Case{{0.6f}, 1}}) {
        // Both rows use the same target, so the row that leaves no stack has to come first. In the
        // other order the stack from the miss would still be there when 0 is expected.
        Random::Script(c.rolls);
        RunAll(user, {"hit", "on-miss"});
        EXPECT_EQ(Stacks(target, "atk-down"), c.stacks);
    }
}

TEST_F(SkillActionTest, AFailedFixedChanceStoresAnEmptyList) {
    const auto user = Spawn("user", Faction::Player);
    const auto target = Spawn("target", Faction::Enemy);
    Random::Script({0.5f});
    // The failed chance skips the blow itself, so there is not even a result that reports a miss.
    EXPECT_TRUE(Run(user, "hit-sometimes").empty());
    EXPECT_EQ(Health(target), 1000);
    // The first roll decides whether the action happens at all, and its chance lies between 0.2
    // and 0.5. The hit and critical rolls follow only once it has passed.
    Random::Script({0.2f, 0.5f, 0.7f});
    EXPECT_FLOAT_EQ(Dealt(Run(user, "hit-sometimes")), 150);
}

TEST_F(SkillActionTest, DisplacementPushesAwayFromTheAimedCircleOrTheAimLine) {
    const auto user = Spawn("user", Faction::Player);
    Spawn("target", Faction::Enemy, {}, {2, 0, 5});
    struct Case {
        const char* actionId;
        // The point that the user aims at. The circle pushes away from this point itself, while
        // the line only takes its direction from it.
        Vector3 indicator;
        // For the line from the origin to (0, 0, 10), the point nearest to the target at (2, 0, 5)
        // is (0, 0, 5). Without a direction the source stays at the origin.
        Vector3 source;
    };
    // A line aimed along +z pushes sideways from its nearest point; a line aimed at the user has no direction.
    const Case cases[] = {
        {"push", {1, 0, 1}, {1, 0, 1}}, {"push-line", {0, 0, 10}, {0, 0, 5}}, {"push-line", {0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionId);
        const auto result = Only<DisplaceActionResultModel>(Run(user, c.actionId, c.indicator));
        ASSERT_TRUE(result->IsSuccess());
        // A reference into the result, so the result has to be kept in its own variable while the
        // effect is read.
        const auto& effect = result->DisplaceResultModel.DisplaceEffect;
        EXPECT_EQ(effect->SourcePosition(), c.source);
        EXPECT_FLOAT_EQ(effect->ExpectedTotalDisplacement(), 3);
        EXPECT_FLOAT_EQ(effect->TotalDuration(), 0.5f);
    }
    // Without an aim point there is nothing to push away from. The action fails but still returns
    // a result.
    EXPECT_FALSE(Only<DisplaceActionResultModel>(Run(user, "push"))->IsSuccess());
}

TEST_F(SkillActionTest, ProjectilesNeedALevelAndAnArrayOfActionIds) {
    const auto user = Spawn("user", Faction::Player);
    Spawn("target", Faction::Enemy);
    ExpectError("this action require skill level!!");
    // Without a level the run stops early and yields no result at all; the cases below get a
    // result that reports failure.
    EXPECT_TRUE(Run(user, "shoot").empty());
    ExpectError("cannot deserialize [] into string[]");
    // The final argument is the level. With 1 the run gets past the first check and reaches the
    // reading of the action ids.
    EXPECT_FALSE(Only<SpawnProjectileActionResultModel>(Run(user, "shoot", {}, nullptr, 1))->IsSuccess());
    ExpectError("cannot deserialize {\"hit\": 1} into string[]");
    EXPECT_FALSE(Only<SpawnProjectileActionResultModel>(Run(user, "shoot-bad", {}, nullptr, 1))->IsSuccess());
}

TEST_F(SkillActionTest, SummonsAlwaysSucceedAtTheAimOrTheTarget) {
    const auto user = Spawn("user", Faction::Player);
    Spawn("target", Faction::Enemy, {}, {4, 0, 0});
    // No aim is given, so the summon appears where the target stands.
    EXPECT_EQ(Only<SummonActionResultModel>(Run(user, "call"))->SummonResultModel.SummonPosition, Vector3(4, 0, 0));
    // The target is still at (4, 0, 0), so this shows that a given aim takes precedence over it.
    const auto aimed = Only<SummonActionResultModel>(Run(user, "call", Vector3(1, 0, 2)));
    EXPECT_TRUE(aimed->IsSuccess());
    EXPECT_EQ(aimed->SummonResultModel.SummonPosition, Vector3(1, 0, 2));
}

TEST_F(SkillActionTest, ClassesWithoutAHandlerAndBarrierResetsOnCadetsDoNothing) {
    const auto user = Spawn("user", Faction::Player);
    Spawn("target", Faction::Enemy);
    ExpectError("Action handler not found for action class: damage_over_time");
    // One run logs both errors, so both are announced before it: first that the class has no
    // handler, then that the action left no result.
    ExpectError("Can't find result of Action Id tick");
    EXPECT_TRUE(Run(user, "tick").empty());
    // Unlike the action above, this one has a handler, so it returns a result, only without
    // success.
    EXPECT_FALSE(Only<ResetBarrierCooldownActionResultModel>(Run(user, "barrier-reset"))->IsSuccess());

    // Running an action again into the same results replaces its list, with a warning in the log.
    ActionResultMap results;
    // Holds the rolls for both runs, a pair for each.
    Random::Script({0.5f, 0.7f, 0.5f, 0.7f});
    Run(user, "hit", {}, &results);
    ExpectError("Action result already contain action Id:hit, previous result will be override");
    Run(user, "hit", {}, &results);
    // One entry and not two shows that the second list took the place of the first and was not
    // added to it.
    EXPECT_EQ(results.at("hit").size(), 1u);
}

// A user without stats counts as stats of 0: base damage 1, every multiplier 1, no critical hit, heals as written.
TEST_F(SkillActionTest, AUserWithoutStatsDealsItsBaseAndNeverCrits) {
    // Held here for the whole test, since the runs below are given only a raw pointer to it.
    const Owned<StageUser> stage = MakeOwned<StageUser>();
    const auto target = Spawn("target", Faction::Enemy);
    // A critical roll of 0.0 makes a user with stats crit, as in the formula test, so the plain
    // hit here comes from the missing stats.
    Random::Script({0.5f, 0.0f});
    const auto hit = Only<DamageDirectResultModel>(Run(stage.Get(), "hit"));
    EXPECT_FALSE(hit->AttackResultModel->IsCriticalHit);
    EXPECT_FLOAT_EQ(hit->AttackResultModel->OutgoingDamage, 1);

    const auto ally = Spawn("ally", Faction::Player);
    ally->StatsController()->SetHealth(500, ActionClassEnum::None);
    Run(stage.Get(), "heal");
    // The action's 40 is used as a flat amount, 500 + 40, where a user with stats heals 40% of its
    // attack.
    EXPECT_FLOAT_EQ(Health(ally), 540);
}

} // namespace
} // namespace pellinor
