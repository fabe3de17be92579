#include "battle_screen.h"

#include "game/combat/skills/skill_action_result_model.h"

namespace pellinor {

class ActionValues : public BattleScreen {
protected:
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        attacker = battle->PlayerCharacters().front();
        target = battle->EnemyCharacters().front();
    }
    DamageTakenInfo Hit(ActionClassEnum actionClass, float value, bool isHit = true) const {
        DamageTakenInfo info;
        info.DefenderTransform = target->GetTransform();
        info.ActionClass = actionClass;
        info.DamageValue = value;
        info.IsHit = isHit;
        return info;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const Ref<UICombatActionValueText>& text : values->Panel()->ActionValueTexts())
            texts.push_back(text->Text());
        return texts;
    }
    /// A hit of `value` on `defender`, by the squad's first cadet unless another `by` is named.
    Shared<SkillActionResultModel> Damage(BaseCharacterController* defender, float value,
                                          BaseCharacterController* by = nullptr) const {
        BaseCharacterController* const user = by ? by : attacker.Get();
        AttackResultModel attack;
        attack.AttackUser = static_cast<ISkillUser*>(user);
        attack.DefenderCharacterController = defender;
        attack.IsHit = true;
        attack.DamageTakenInfo = DamageTakenInfo{};
        attack.DamageTakenInfo->DamageValue = value;
        return MakeShared<DamageDirectResultModel>(attack, user, defender);
    }

    Ref<BaseCharacterController> attacker;
    Ref<BaseCharacterController> target;
};

TEST_F(ActionValues, EachResultPopsTheRightWordOrNumberAndGoesBackToThePool) {
    const struct {
        DamageTakenInfo hit;
        std::vector<std::string> shown;
    } cases[] = {
        {Hit(ActionClassEnum::NormalAttack, 1234.56f), {"1234"}},
        {Hit(ActionClassEnum::DamageDirect, 99.96f), {"100"}},
        {Hit(ActionClassEnum::DamageDirect, 50, false), {"MISS"}},
        {Hit(ActionClassEnum::DamageOverTime, 7), {"7"}},
        {Hit(ActionClassEnum::NonLethalDamageOverTime, 7), {}},
    };
    for (const auto& c : cases) {
        values->PopulateDamageValue(c.hit);
        EXPECT_EQ(Shown(), c.shown) << c.hit.ActionClass.ToString();
        values->Clear();
    }

    HealingReceivedInfo heal;
    heal.ReceiverTransform = attacker->GetTransform();
    heal.ActionClass = ActionClassEnum::HealDirect;
    heal.HealingAmount = 12.3f;
    values->PopulateHealingValue(heal);
    EXPECT_EQ(Shown(), std::vector<std::string>{"<sprite name=\"HealIcon\">12"});

    StatusEffectReceiveInfo effect;
    effect.EffectTargetTransform = target->GetTransform();
    effect.IsImmune = true;
    values->PopulateStatusEffectValue(effect);
    effect.IsImmune = false;
    values->PopulateStatusEffectValue(effect);
    effect.IsAddSuccess = true;
    values->PopulateStatusEffectValue(effect);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"<sprite name=\"HealIcon\">12", "IMMUNE", "MISS"}));
    Seconds(1);
    EXPECT_TRUE(Shown().empty()) << "each shows for 0.8 s and returns";

    // Quick hits on one fighter never stack on the same spot; damage over time always rises from one place.
    for (int i = 0; i < 6; i++)
        values->PopulateDamageValue(Hit(ActionClassEnum::NormalAttack, 10));
    const auto& texts = values->Panel()->ActionValueTexts();
    for (size_t i = 1; i < texts.size(); i++)
        EXPECT_GE(std::abs(texts[i]->OffsetVector().x - texts[i - 1]->OffsetVector().x), 0.4f - 1e-4f) << i;
    values->PopulateDamageValue(Hit(ActionClassEnum::DamageOverTime, 3));
    values->PopulateDamageValue(Hit(ActionClassEnum::DamageOverTime, 3));
    EXPECT_EQ(texts[6]->OffsetVector(), texts[7]->OffsetVector());

    ExpectError("UICombatActionValueDisplayPanel| GetElementTextColorGradient: can't get color gradient for");
    EXPECT_EQ(values->Panel()->GetElementTextColorGradient(ElementTypeEnum::NONE), nullptr);
}

TEST_F(ActionValues, ABattleShowsItsHitsOverTheFighters) {
    AllowError("is dead but try to set skill to ready");
    FightFor(12);
    Picture("battle-numbers-16x9");
    EXPECT_FALSE(values->Panel()->ActionValueTexts().empty()) << "a fight under way shows numbers";
}

TEST_F(ActionValues, TheTotalCountsUpFromZeroAndSkipsWhatHitsNobody) {
    totals->DisplayTotalDamageValue({Damage(battle->PlayerCharacters()[1].Get(), 500)}, false);
    Frames(2);
    EXPECT_FALSE(totals->IsPanelShown()) << "hits on allies are not counted";

    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000), Damage(target.Get(), 234.5f)}, false);
    EXPECT_TRUE(totals->IsPanelShown());
    EXPECT_EQ(totals->Panel()->Text(), "0");
    Seconds(0.45);
    EXPECT_EQ(totals->Panel()->Text(), "0") << "the panel shows for half a second before counting";
    Seconds(0.45);
    EXPECT_EQ(totals->Panel()->Text(), "1234");
    Picture("battle-total-damage");

    // A second batch while counting goes on from the number shown, with no pause.
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    Frames(3);
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    EXPECT_GT(totals->DisplayedTotalDamageValue(), 1234);
    Seconds(0.4);
    EXPECT_EQ(totals->Panel()->Text(), "3234");
}

TEST_F(ActionValues, AnEnemysSkillCountsItsHitsOnTheSquadAndNotThoseOnItsOwnSide) {
    // A boss's skill strikes every cadet, and an enemy beside it; the total is the cadets' share alone.
    BaseCharacterController* const boss = target.Get();
    std::vector<Shared<SkillActionResultModel>> batch;
    for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
        batch.push_back(Damage(cadet.Get(), 138, boss));
    ASSERT_EQ(batch.size(), 4u);
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
        batch.push_back(Damage(enemy.Get(), 500, boss));
    totals->DisplayTotalDamageValue({Damage(battle->EnemyCharacters().back().Get(), 500, boss)}, false);
    Frames(2);
    EXPECT_FALSE(totals->IsPanelShown()) << "a hit on the boss's own side alone shows nothing";
    totals->DisplayTotalDamageValue(batch, false);
    EXPECT_TRUE(totals->IsPanelShown());
    Seconds(0.9);
    EXPECT_EQ(totals->Panel()->Text(), "552");
    Picture("battle-total-damage-enemy");
}

TEST_F(ActionValues, TheTotalAskedToHideWhileTheFightStandsStillIsGoneAtOnce) {
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    Seconds(1);
    ASSERT_TRUE(IsVisible("totalDamageActionValuePanel"));
    // A lesson stops the fight for its lines after the skill; its cut-scene's end then puts the total away.
    totals->Panel()->SetAnimatorSpeed(0);
    totals->HideTotalDamageValuePanel();
    Seconds(1);
    EXPECT_FALSE(IsVisible("totalDamageActionValuePanel")) << "the total stays under the lesson's lines";
    totals->Panel()->SetAnimatorSpeed(1);
    totals->ResetTotalDamageValue();
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("totalDamageActionValuePanel")) << "the next skill's total shows again";
}

TEST_F(ActionValues, TheTotalPutAwayWhileItCountsStaysAway) {
    // A skill's cut-scene may end while its hits are still counting up (a skipped flash skill puts its total away
    // 0.75 s after showing it); the fight then goes on without them.
    for (const double hideAfter : {0.2, 0.75}) {
        SCOPED_TRACE(hideAfter);
        totals->ResetTotalDamageValue();
        totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
        Seconds(hideAfter);
        ASSERT_TRUE(IsVisible("totalDamageActionValuePanel"));
        totals->HideTotalDamageValuePanel();
        Seconds(1.5);
        EXPECT_FALSE(IsVisible("totalDamageActionValuePanel")) << "the count's end brought the total back";
    }
    Picture("battle-total-put-away");
    totals->ResetTotalDamageValue();
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    Seconds(1);
    EXPECT_TRUE(IsVisible("totalDamageActionValuePanel")) << "the next skill's total shows again";
    EXPECT_EQ(totals->Panel()->Text(), "1000");
}

// The result and a skill that dealt no damage put away a total that is already gone: it stays gone instead of
// flashing up with the last skill's number and fading out. One that is up still fades out.
TEST_F(ActionValues, ATotalAlreadyPutAwayStaysAwayWhenPutAwayAgain) {
    totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
    Seconds(1.5);
    ASSERT_TRUE(IsVisible("totalDamageActionValuePanel"));
    totals->HideTotalDamageValuePanel();
    Frames(2);
    EXPECT_TRUE(IsVisible("totalDamageActionValuePanel")) << "a total that is up fades out";
    WaitUntilGone("totalDamageActionValuePanel");
    for (int hide = 0; hide < 2; ++hide) {
        totals->HideTotalDamageValuePanel();
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            ASSERT_FALSE(IsVisible("totalDamageActionValuePanel")) << "hide " << hide << ", frame " << frame;
            if (frame == 3)
                Picture("battle-total-put-away-again");
        }
    }
    totals->ResetTotalDamageValue();
    totals->DisplayTotalDamageValue({Damage(target.Get(), 500)}, false);
    Seconds(1.5);
    EXPECT_TRUE(IsVisible("totalDamageActionValuePanel")) << "the next skill's total shows again";
    EXPECT_EQ(totals->Panel()->Text(), "500");
}

TEST_F(ActionValues, AHitThatDealsNothingLeavesTheCountOfTheHitsBeforeItRunning) {
    // A skill's second hit may miss or land on a barrier while its first hit's total is still being shown; the
    // total then counts up to what the first hit dealt instead of standing at 0.
    for (const double missAfter : {0.1, 0.6}) {
        SCOPED_TRACE(missAfter);
        totals->ResetTotalDamageValue();
        totals->DisplayTotalDamageValue({Damage(target.Get(), 1000)}, false);
        Seconds(missAfter);
        totals->DisplayTotalDamageValue({Damage(target.Get(), 0)}, false);
        Seconds(1.5);
        EXPECT_TRUE(IsVisible("totalDamageActionValuePanel"));
        EXPECT_EQ(totals->Panel()->Text(), "1000") << "the total stood at what it showed when the miss came";
        totals->HideTotalDamageValuePanel();
        Seconds(1);
    }
}

} // namespace pellinor
