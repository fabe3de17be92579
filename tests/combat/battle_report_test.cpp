/*
 * Sends damage, healing and shields through the stats controllers of two characters and checks
 * what a battle report adds up from them. The fixture puts one character on each side and starts
 * the report without a summon manager; each test starts tracking itself, then reads totals and
 * record counts under the id "member". Every blow names its attacker by Guid, which the report has
 * to trace to a character or, for a summon, to its owner. Totals build up within a test, so the
 * order of the steps matters.
 */
#include "combat/battle_character_test.h"
#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/skills/summons/summon_manager.h"

namespace pellinor {
namespace {

/// A squad member and an enemy, reported by a battle that keeps no report of the enemy side.
class BattleReportTest : public BattleCharacterTest {
protected:
    BattleReportTest() {
        member = Spawn("member", {0, 0, -2}, 0, 1);
        enemy = Spawn("enemy", {0, 0, 2}, 0, 1);
        // The list names the factions for which no report is kept. The enemy's characters are
        // still handed over below, so that the report knows both sides.
        report->Initialize(nullptr, {GameplayFactionEnum::Enemy});
        report->SetCharacters(GameplayFactionEnum::Player, {member});
        report->SetCharacters(GameplayFactionEnum::Enemy, {enemy});
    }

    ~BattleReportTest() override { report->Dispose(); }

    // The reference outlives the local Shared, so it is good only while the report itself holds
    // the data.
    const BattleReportData& Of(BattleReportStatType statType) const {
        const Shared<BattleReportData> data =
            report->TryGetStatTypeBattleReportData(statType, GameplayFactionEnum::Player);
        EXPECT_TRUE(data);
        return *data;
    }

    // A member without an entry reads as -1, so an expected 0 also proves that the entry exists.
    float Value(BattleReportStatType statType) const { return Of(statType).CharacterStats.GetOr("member", -1); }

    size_t Records(BattleReportStatType statType) const {
        const std::vector<ActionRecordModel>* records = Of(statType).CharacterActionRecords.TryGet("member");
        return records ? records->size() : 0;
    }

    // The defender comes first. The report is not called here: it has to learn of the blow from
    // the defender's stats.
    void Hit(BaseCharacterController& defender, const BaseCharacterController& attacker, float amount,
             ActionClassEnum actionClass = ActionClassEnum::DamageDirect) {
        defender.StatsController()->TakeDamage(amount, actionClass, {}, attacker.GetUId());
    }

    Owned<BattleReportController> report = MakeOwned<BattleReportController>();
    Ref<EnemyCharacterController> member;
    Ref<EnemyCharacterController> enemy;
};

TEST_F(BattleReportTest, OnlyTrackedBlowsThatCanKillAndHealsThatRestoreAreCounted) {
    using Stat = BattleReportStatType;
    Hit(*enemy, *member, 10);
    EXPECT_EQ(Value(Stat::DamageDealt), 0) << "nothing is recorded before tracking starts";

    report->StartTracking();
    // Has to come before the first blow on the member: once health is missing, the same heal would
    // restore some of it and count.
    member->StatsController()->TakeHealing(50, ActionClassEnum::HealDirect, member->GetUId());
    EXPECT_EQ(Value(Stat::HealingOuput), 0) << "a heal of a member at full health restores nothing";
    Hit(*member, *enemy, 30);
    Hit(*member, *enemy, 5, ActionClassEnum::NonLethalDamageOverTime);
    Hit(*enemy, *member, 25);
    EXPECT_EQ(Value(Stat::DamageTaken), 30) << "damage that cannot kill is left out";
    EXPECT_EQ(Records(Stat::DamageTaken), 1u);
    EXPECT_EQ(Value(Stat::DamageDealt), 25) << "the enemy's side keeps no report, its damage taken goes nowhere";
    EXPECT_FALSE(report->TryGetFactionBattleReportData(GameplayFactionEnum::Enemy));

    // At least the 30 of the first blow is missing by now, so the whole 20 is restored and
    // counted.
    member->StatsController()->TakeHealing(20, ActionClassEnum::HealDirect, member->GetUId());
    EXPECT_EQ(Value(Stat::HealingOuput), 20);
    member->StatsController()->GainShield("guard", 15, 10, ActionClassEnum::ShieldDirect, member->GetUId());
    EXPECT_EQ(Value(Stat::HealingOuput), 35) << "shields count as given";
    EXPECT_EQ(Records(Stat::HealingOuput), 2u);

    // Enough to fell the member through what is left of its health and the shield of 15. The total
    // becomes 30 + 500 = 530, with nothing taken off for the shield.
    Hit(*member, *enemy, 500);
    const float taken = Value(Stat::DamageTaken);
    EXPECT_EQ(taken, 530) << "the whole blow counts, past the health that was left";
    Hit(*member, *enemy, 40);
    EXPECT_EQ(Value(Stat::DamageTaken), taken) << "a blow on the fallen changes nothing";

    // A blow counted after this would make the total 25 + 25 = 50.
    report->StopTracking();
    Hit(*enemy, *member, 25);
    EXPECT_EQ(Value(Stat::DamageDealt), 25);
    EXPECT_EQ(Of(Stat::DamageDealt).MVPCharacterID, "member");
}

/// A summon as the report sees it: its ids and its owner's.
struct Summoned : ISummonAble {
    Summoned(Guid summon, Guid owner) : summonGuid(summon), ownerGuid(owner) {}
    // The calls that would run a summon do nothing, because the test raises the summon event
    // itself and needs only the ids.
    void InitSummon(Guid, const std::string&, std::optional<float>, Shared<SummonObjectData>, ISkillUser*) override {}
    void DeploySummon() override {}
    void UndeploySummon() override {}
    std::string GetSummonId() const override { return "spirit"; }
    Guid GetSummonGuid() const override { return summonGuid; }
    // The stray gives this id too, so only its empty owner Guid sets it apart. A report that went
    // by this id would credit the member with 12 + 30 = 42.
    std::string GetOwnerGameDataId() const override { return "member"; }
    Guid GetOwnerGuid() const override { return ownerGuid; }
    bool IsExpired() const override { return false; }
    void UpdateLogic(float) override {}
    void SetVFXSpeed(float) override {}
    void SetAnimatorSpeed(float) override {}
    void Dispose() override {}
    void SetVisibleComponentActiveStatus(bool) override {}
    bool ShouldCountInStage() const override { return false; }

    Guid summonGuid;
    Guid ownerGuid;
};

TEST_F(BattleReportTest, ASummonsBlowsAreCreditedToItsOwner) {
    using Stat = BattleReportStatType;
    SummonManager summons;
    // The fixture gave the report no summon manager, so it is set up again with one, in the same
    // order: initialize, characters, tracking.
    report->Initialize(&summons, {GameplayFactionEnum::Enemy});
    report->SetCharacters(GameplayFactionEnum::Player, {member});
    report->SetCharacters(GameplayFactionEnum::Enemy, {enemy});
    report->StartTracking();
    Summoned spirit(Guid::NewGuid(), member->GetUId());
    Summoned stray(Guid::NewGuid(), Guid());
    // A blow carries only the summon's Guid, so the report must hear of both summons before they
    // strike.
    summons.EventSummonNewObject(&spirit);
    summons.EventSummonNewObject(&stray);

    enemy->StatsController()->TakeDamage(12, ActionClassEnum::DamageDirect, {}, spirit.GetSummonGuid());
    enemy->StatsController()->TakeDamage(30, ActionClassEnum::DamageDirect, {}, stray.GetSummonGuid());
    EXPECT_EQ(Value(Stat::DamageDealt), 12) << "a summon without an owner credits nobody";
    ASSERT_EQ(Records(Stat::DamageDealt), 1u);
    // The record, too, carries the owner's id and not "spirit".
    EXPECT_EQ(Of(Stat::DamageDealt).CharacterActionRecords.at("member").front().CharacterId, "member");
    EXPECT_EQ(Of(Stat::DamageDealt).CharacterStats.size(), 1u) << "the summon is no character of the report";
}

} // namespace
} // namespace pellinor
