/*
 * Tests the handlers that give single bosses their own rules, within a running battle against a
 * squad of four. The fixture sets up the squad and waves, enters the battle and keeps the boss.
 * Most tests then wait until the fight is joined, shape it by dealing damage straight to stats
 * controllers, and step until the handler reacts. The mark links most of them: damage records
 * choose its target, its timer feeds the shield's duration, and its end or the breaking of the
 * shield decides whether a strike follows.
 */
#include "battle_run.h"

#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/lady_hina_b_character_handler.h"
#include "game/combat/skills/character_handlers/magus_character_handler.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/data/records/skill_data.h"

namespace pellinor {
namespace {

/// A boss alone in both waves of the first act, against a squad of four.
class HandledBoss : public BattleRun {
protected:
    void Enter(const std::string& bossId) {
        // The starter account is edited before signing in, so that the session begins with these
        // four as characters and squad.
        Server().EditStarter(
            R"({"characters": ["jeff", "nora", "lan", "ashford"], "squad": ["jeff", "nora", "lan", "ashford"]})");
        SignIn();
        for (const char* wave : TEST_COURTYARD_WAVES) {
            Wave(wave).EnemyIDs = {bossId};
            Wave(wave).EnemySpawnIndices = {0};
            Wave(wave).EnemyLevel = {1};
            Wave(wave).EnemyCombatSkillsLevels = {1};
        }
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            if (enemy && enemy->GetGameDataID() == bossId)
                boss = dynamic_cast<EnemyCharacterController*>(enemy.Get());
        ASSERT_TRUE(boss);
    }
    void TearDown() override { LeaveBattle(); }
    // Throws on an unknown id, so callers can use the result without a null check and a mistyped
    // name ends the test with a clear message.
    Ref<BaseCharacterController> Cadet(const std::string& id) const {
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            if (character->GetGameDataID() == id)
                return character;
        throw std::runtime_error("not in the squad: " + id);
    }
    // Deals direct damage without an element, bypassing skills and animations. The attacker's id
    // decides in whose name the handler records it.
    void Hit(const std::string& who, float amount) {
        boss->StatsController()->TakeDamage(amount, ActionClassEnum::DamageDirect, ElementTypeEnum(),
                                            Cadet(who)->GetUId());
    }
    /// Steps the battle until the condition holds or the seconds run out.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        for (double elapsed = 0; elapsed < seconds && !condition(); elapsed += FRAME) {
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
        return condition();
    }

    Ref<EnemyCharacterController> boss;
};

/// Lady Hina's second form.
class LadyHinaBattle : public HandledBoss {
protected:
    void SetUp() override {
        Enter("lady_hina_2");
        // The cast gives null when the boss carries another handler, which the assertion below
        // turns into a failed setup.
        handler = dynamic_cast<LadyHinaBCharacterHandler*>(boss->CharacterHandler().Get());
        ASSERT_TRUE(handler);
    }

    Ref<LadyHinaBCharacterHandler> handler;
};

TEST_F(HandledBoss, MagusCarriesOneEffectForEachThresholdOfHisBuff) {
    Enter("magus");
    const Ref<MagusUniqueStatusEffectVFXHandler> effects =
        boss->GetSceneObject()->GetComponent<MagusUniqueStatusEffectVFXHandler>();
    ASSERT_TRUE(effects);
    // Compared with the size of the threshold table, so a new threshold without its effect fails
    // here.
    EXPECT_EQ(effects->EffectCount(), MagusUniqueStatusEffectVFXHandler::STACK_THRESHOLDS.size());
}

TEST_F(LadyHinaBattle, TheMarkGoesToTheLivingCharacterThatHurtHerMostTheFirstRecordedAmongEquals) {
    // Five is the squad of four and the boss.
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20)) << "the fight is joined";
    // An attacker without a record counts as zero, so the sums below also work for someone who has
    // not hit yet.
    const auto total = [&](const std::string& who) {
        const auto found = handler->AttackerDamageRecords().find(Cadet(who)->GetUId());
        return found == handler->AttackerDamageRecords().end() ? 0.0f : found->second;
    };
    // The fight has already recorded damage, so the blows are sized to pass the highest total
    // whatever it is.
    float top = 0;
    for (const auto& [uid, damage] : handler->AttackerDamageRecords())
        top = std::max(top, damage);
    // With a top of 130.4 and nora at 50, the blow is 130 + 64 - 50 = 144 and brings her to 194,
    // clear of everyone. With lan at 30 the next blow is 164, which brings him level.
    Hit("nora", std::floor(top) + 64 - total("nora"));
    Hit("lan", total("nora") - total("lan"));
    // The tie must be exact, or the check below would test the larger total and not the order of
    // recording.
    ASSERT_EQ(total("nora"), total("lan"));
    // Which of the two was recorded first depends on how the fight went, so it is read from the
    // order of the records.
    std::string first;
    for (const auto& [uid, damage] : handler->AttackerDamageRecords())
        if (first.empty() && (uid == Cadet("nora")->GetUId() || uid == Cadet("lan")->GetUId()))
            first = uid == Cadet("nora")->GetUId() ? "nora" : "lan";
    EXPECT_EQ(handler->GetAliveHighestDamageAttacker(), Cadet(first)) << "a tie goes to the one recorded first";
    // From a tie at 194 this makes 210 against 202, so lan leads by 8.
    Hit("lan", 16);
    Hit("nora", 8);
    EXPECT_EQ(handler->GetAliveHighestDamageAttacker(), Cadet("lan"));
    // A blow far beyond any health kills lan at once. His total is still the larger one, so nora
    // can be chosen only because he is dead.
    Cadet("lan")->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum(), boss->GetUId());
    EXPECT_EQ(handler->GetAliveHighestDamageAttacker(), Cadet("nora")) << "the dead are passed over";
}

// The mark runs for the seconds of its action's parameter; while it runs her shield shows the mark's time left.
TEST_F(LadyHinaBattle, AMarkThatRunsItsTimeDropsTheShieldAndStrikesTheMarkedCharacter) {
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20)) << "the fight is joined";
    const Ref<BaseCombatSkillController> skill =
        boss->GetCombatSkillController(LadyHinaBCharacterHandler::COMBAT_01_SKILL_ID);
    ASSERT_TRUE(skill);
    // She has to be between skills before one can be forced on her here, so the test waits for the
    // selection state.
    ASSERT_TRUE(RunUntil([&] { return boss->CombatController()->AutoSkillBehavior()->IsInSelectionState(); }, 10));
    boss->CombatController()->AutoSkillBehavior()->ForceSetAvailableSkill(skill.Get());
    ASSERT_TRUE(RunUntil([&] { return handler->MarkingHandler().IsTimerStarted(); }, 20)) << "she marks someone";
    const Ref<BaseCharacterController> marked = handler->MarkingHandler().TargetCharacter();
    ASSERT_TRUE(marked);
    // Checked with no step in between, so the records are still those the mark was given on.
    EXPECT_EQ(marked, handler->GetAliveHighestDamageAttacker());
    // The shield can come a little after the mark, hence the separate wait.
    ASSERT_TRUE(RunUntil(
        [&] { return boss->StatsController()->Shield().contains(LadyHinaBCharacterHandler::COMBAT_01_SHEILD_ID); }, 3));
    const std::optional<float> shown = handler->TryGetMaxRemainingShieldDuration();
    ASSERT_TRUE(shown);
    // Both times are read in the same step and must agree: the duration shown on the shield is the
    // mark's own.
    EXPECT_NEAR(*shown, handler->MarkingHandler().GetRemainingMarkDuration(), 1e-4);
    EXPECT_GT(*shown, 0);
    // Nobody breaks the shield while the mark runs.
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        cadet->DisableCombatLogic();
    ASSERT_TRUE(RunUntil([&] { return handler->IsStriking(); }, 12)) << "the strike follows the mark's end";
    // By the time she strikes, the shield has already been taken down, although nobody broke it.
    EXPECT_FALSE(boss->StatsController()->Shield().contains(LadyHinaBCharacterHandler::COMBAT_01_SHEILD_ID));
    // The strike has to end by itself, and only then is her combat logic looked at.
    ASSERT_TRUE(RunUntil([&] { return !handler->IsStriking(); }, 6));
    EXPECT_TRUE(boss->CombatController()->IsEnableCombatLogic()) << "she fights on after the strike";
}

TEST_F(LadyHinaBattle, AShieldBrokenBeforeTheMarkEndsStopsTheMarkAndNoStrikeFollows) {
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20));
    boss->CombatController()->AutoSkillBehavior()->ForceSetAvailableSkill(
        boss->GetCombatSkillController(LadyHinaBCharacterHandler::COMBAT_01_SKILL_ID).Get());
    ASSERT_TRUE(RunUntil(
        [&] { return boss->StatsController()->Shield().contains(LadyHinaBCharacterHandler::COMBAT_01_SHEILD_ID); },
        20));
    // The squad stops fighting, so that the single blow below is what breaks the shield.
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        cadet->DisableCombatLogic();
    // One point more than all her shields together, enough to break them in a single blow.
    Hit("jeff", boss->StatsController()->TotalShield() + 1);
    EXPECT_FALSE(boss->StatsController()->Shield().contains(LadyHinaBCharacterHandler::COMBAT_01_SHEILD_ID));
    // No step lies between the blow and these checks, so the mark stops within the damage call
    // itself and not on a later update.
    EXPECT_FALSE(handler->MarkingHandler().IsTimerStarted()) << "the mark stops with its shield";
    EXPECT_EQ(handler->TryGetMaxRemainingShieldDuration(), std::nullopt);
    // Waits the same 12 seconds that the test above allows for a strike to come, so its absence
    // means something.
    EXPECT_FALSE(RunUntil([&] { return handler->IsStriking(); }, 12)) << "no strike follows a broken shield";
}

TEST_F(LadyHinaBattle, AMarkedCharacterThatFallsPassesTheMarkWithItsTimeToTheNextDamageDealer) {
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20));
    boss->CombatController()->AutoSkillBehavior()->ForceSetAvailableSkill(
        boss->GetCombatSkillController(LadyHinaBCharacterHandler::COMBAT_01_SKILL_ID).Get());
    ASSERT_TRUE(RunUntil([&] { return handler->MarkingHandler().IsTimerStarted(); }, 20));
    // With the squad idle, the damage records and the marked character's health stay out of the
    // fight's hands until the blow below.
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        cadet->DisableCombatLogic();
    const Ref<BaseCharacterController> first = handler->MarkingHandler().TargetCharacter();
    // Lets a second of the mark run off. A mark started afresh would then have more time left than
    // the old one, and the comparison at the end would notice.
    RunUntil([] { return false; }, 1);
    const float left = handler->MarkingHandler().GetRemainingMarkDuration();
    first->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum(), boss->GetUId());
    // Read straight after the killing blow, without a step, so the new target must be chosen while
    // the death is handled.
    const Ref<BaseCharacterController> next = handler->MarkingHandler().TargetCharacter();
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    EXPECT_FALSE(next->IsDead());
    EXPECT_NEAR(handler->MarkingHandler().GetRemainingMarkDuration(), left, 1e-4) << "the mark keeps its time";
}

/// A summon that stands for nothing but its own id and its owner's.
class StandInSummon : public ISummonAble {
public:
    StandInSummon(Guid summon, Guid owner) : summon(summon), owner(owner) {}
    void InitSummon(Guid, const std::string&, std::optional<float>, Shared<SummonObjectData>, ISkillUser*) override {}
    void DeploySummon() override {}
    void UndeploySummon() override {}
    std::string GetSummonId() const override { return "stand-in"; }
    Guid GetSummonGuid() const override { return summon; }
    std::string GetOwnerGameDataId() const override { return {}; }
    Guid GetOwnerGuid() const override { return owner; }
    bool IsExpired() const override { return false; }
    void UpdateLogic(float) override {}
    void SetVFXSpeed(float) override {}
    void SetAnimatorSpeed(float) override {}
    void Dispose() override {}
    void SetVisibleComponentActiveStatus(bool) override {}
    bool ShouldCountInStage() const override { return false; }

private:
    Guid summon, owner;
};

// What a summon deals her counts for its owner; a summon without an owner counts for itself.
TEST_F(LadyHinaBattle, ASummonsDamageCountsForItsOwner) {
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20));
    // Without the squad's blows the records change only through the damage dealt here.
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        cadet->DisableCombatLogic();
    const Guid owner = Cadet("lan")->GetUId();
    const auto total = [&](Guid uid) {
        const auto found = handler->AttackerDamageRecords().find(uid);
        return found == handler->AttackerDamageRecords().end() ? 0.0f : found->second;
    };
    // A default id stands for no owner.
    StandInSummon owned(Guid::NewGuid(), owner), stray(Guid::NewGuid(), Guid());
    // The handler learns who owns a summon from this event, so it is raised before the summon
    // deals any damage.
    battle->GetSummonManager()->EventSummonNewObject(&owned);
    battle->GetSummonManager()->EventSummonNewObject(&stray);
    const auto all = [&] {
        float sum = 0;
        for (const auto& [uid, damage] : handler->AttackerDamageRecords())
            sum += damage;
        return sum;
    };
    // The growth of the owner's total is compared with the growth of all totals, not with 40, so
    // the check holds even if the recorded amount differs from the amount dealt. Equal growth
    // means that nobody else was credited.
    const float ownerBefore = total(owner), allBefore = all();
    boss->StatsController()->TakeDamage(40, ActionClassEnum::DamageDirect, ElementTypeEnum(), owned.GetSummonGuid());
    EXPECT_GT(total(owner), ownerBefore);
    EXPECT_NEAR(total(owner) - ownerBefore, all() - allBefore, 1e-3) << "all of it went to the owner";
    // The summon must not have an entry of its own beside its owner's, or the damage would count
    // twice.
    EXPECT_FALSE(handler->AttackerDamageRecords().contains(owned.GetSummonGuid()));
    boss->StatsController()->TakeDamage(25, ActionClassEnum::DamageDirect, ElementTypeEnum(), stray.GetSummonGuid());
    EXPECT_GT(total(stray.GetSummonGuid()), 0);
}

// Her template carries her 1.5 forward between 0.15 and 0.45 of the animation and grows her to 1.25 by 0.5.
TEST_F(LadyHinaBattle, HerPhaseSkillCarriesHerAlongItsWindowAndLeavesHerAtItsScale) {
    ASSERT_TRUE(RunUntil([&] { return battle->CharactersInCombat().size() >= 5; }, 20));
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        cadet->DisableCombatLogic();
    const Ref<CharacterAnimationController> animation = boss->AnimationController();
    // Takes her down to 45 percent of her health, just under the half that starts the phase: with
    // 900 left of 1000 the blow is 450.
    Hit("jeff", boss->StatsController()->Health() - boss->StatsController()->MaxHealth() * 0.45f);
    ASSERT_TRUE(RunUntil(
        [&] { return animation->IsAnimationPlaying(LadyHinaBCharacterHandler::ANIM_HASH_STATE_PHASE_SKILL_01); }, 10))
        << "half her health starts her phase skill";
    // Taken as soon as the animation is seen playing, before the part of it that moves her.
    const Vector3 before = boss->GetTransform()->Position();
    ASSERT_TRUE(RunUntil(
        [&] { return !animation->IsAnimationPlaying(LadyHinaBCharacterHandler::ANIM_HASH_STATE_PHASE_SKILL_01); }, 10));
    // The distance may be off by a tenth, from 1.35 to 1.65, since the movement is made in frames;
    // the scale has to be reached exactly.
    EXPECT_NEAR(glm::distance(boss->GetTransform()->Position(), before), 1.5f, 0.15f);
    EXPECT_NEAR(boss->GetTransform()->LocalScale().x, 1.25f, 1e-4);
}

TEST_F(LadyHinaBattle, AtHerDeathSheStandsWhereSheWasDeployedAtHerOwnScale) {
    const Vector3 deployedAt = boss->GetTransform()->Position();
    // She is first enlarged and moved about 4.2 units away, so that the return to her place and
    // scale can be seen.
    boss->GetTransform()->SetLocalScale({2, 2, 2});
    boss->GetTransform()->SetPosition(deployedAt + Vector3(3, 0, 3));
    // Five times her full health is meant to kill her outright, whatever she has left.
    Hit("jeff", boss->StatsController()->MaxHealth() * 5);
    // The result is ignored: this just gives the battle a moment to handle her death before the
    // checks.
    RunUntil([] { return false; }, 2.0 / 60);
    ASSERT_TRUE(boss->IsDead());
    EXPECT_EQ(boss->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(glm::distance(boss->GetTransform()->Position(), deployedAt), 0, 1e-3);
}

} // namespace
} // namespace pellinor
