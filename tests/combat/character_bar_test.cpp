/*
 * Runs a real battle scene and reads back bar fills, active flags, texts, screen rectangles and
 * pixels. Some tests speak straight to one bar widget; others go through the visualizer, which
 * loads, pools and releases bars and passes battle reports to the bar of the character named.
 * Loading and easing take frames, so the time a test waits before a check is part of what it
 * tests. Where a bar must be caught while still loading, the test makes a second visualizer beside
 * the battle's and disposes it itself.
 */
#include "battle_screen.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/data/records/status_effect_data.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/widgets/ui_generic_bar.h"

namespace pellinor {

TEST_F(BattleScreen, EveryFighterCarriesABarThatFollowsTheirHealth) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    CharacterList fighters = battle->PlayerCharacters();
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
        fighters.push_back(enemy);
    for (const Ref<BaseCharacterController>& fighter : fighters) {
        const auto bar = bars->TryGetCharacterBar(fighter.Get());
        ASSERT_TRUE(bar) << fighter->GetName();
        EXPECT_TRUE(bar->Bar->IsShown());
        EXPECT_FLOAT_EQ(bar->Bar->HPBarFill()->CurrentPercentValue(), 1);
    }

    // The simulation logs this for a character that falls while its skill recharges.
    AllowError("is dead but try to set skill to ready");
    FightFor(14);
    Picture("battle-bars-16x9");
    // Counts living fighters below full health. Without it the loop would also pass on a fight in
    // which nobody was touched, since full bars match full health.
    int hurt = 0;
    for (const Ref<BaseCharacterController>& fighter : fighters) {
        // A death sends the fighter's bar to the pool, so looking it up here would fail the
        // assertion below.
        if (fighter->IsDead())
            continue;
        const auto bar = bars->TryGetCharacterBar(fighter.Get());
        ASSERT_TRUE(bar) << fighter->GetName();
        const CharacterStatsController& stats = *fighter->StatsController();
        // A heal eases the fill upward, so the bar may trail the true share a little. At 300 of
        // 400 health the share is 0.75, and a fill from 0.73 to 0.77 passes.
        EXPECT_NEAR(bar->Bar->HPBarFill()->CurrentPercentValue(), stats.Health() / stats.MaxHealth(), 0.02)
            << fighter->GetName();
        hurt += stats.Health() < stats.MaxHealth();
    }
    EXPECT_GT(hurt, 0) << "a fight leaves marks";
    Service<Screen>().SetSize(1440, 1080);
    FightFor(1);
    Picture("battle-bars-4x3");
}

} // namespace pellinor

namespace pellinor {

// A battle already entered and shown, with the first player character and its bar at hand. Tests
// drive that bar directly or report events to the visualizer in the fighter's name, without
// waiting for the simulation to cause them.
class CharacterBarWidgets : public BattleScreen {
protected:
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        fighter = battle->PlayerCharacters().front();
        bar = bars->TryGetCharacterBar(fighter.Get())->Bar;
    }
    // Starts the bar over at a known share, so that one test can run several cases in a row
    // without the fades or the shield of the last one. Reset(50, 100) gives a fill of 0.5.
    void Reset(float health, float maxHealth) {
        bar->Init(health, maxHealth, battle->CharacterBarColor()->Data().PlayerColors(), 5, true, nullptr);
    }
    float Hp() const { return bar->HPBarFill()->CurrentPercentValue(); }
    // The fade layer trails the main fill: after a hit the main fill stands at the new health at
    // once, while this one still eases down from the old.
    float HpFade() const { return bar->HPBarFillFade()->CurrentPercentValue(); }
    float ShieldFade() const { return bar->ShieldBarFillFade()->CurrentPercentValue(); }
    // Builds the report of an effect gained, as the visualizer receives it. Handing it over tells
    // the bars alone; a test that needs the effect on the character must also add it to the
    // fighter's own status handler.
    StatusEffectReceiveInfo Effect(const std::string& id, int stacks = 1) const {
        StatusEffectReceiveInfo info;
        info.EffectID = id;
        info.StackCount = stacks;
        info.IsAddSuccess = true;
        return info;
    }

    Ref<BaseCharacterController> fighter;
    // Does not keep the bar alive: once the instance is destroyed the reference tests false, which
    // the unloading test relies on.
    Ref<UICharacterBar> bar;
};

TEST_F(CharacterBarWidgets, OneCharactersBarIsDimmedAloneAndLitAgain) {
    const Ref<BaseCharacterController> other = battle->EnemyCharacters().front();
    const Ref<UICharacterBar> otherBar = bars->TryGetCharacterBar(other.Get())->Bar;
    bars->UpdateCharacterBarBlackMask(fighter.Get(), true);
    EXPECT_TRUE(bar->IsBlackMaskShown());
    EXPECT_FALSE(otherBar->IsBlackMaskShown());
    bars->UpdateCharacterBarBlackMask(fighter.Get(), false);
    EXPECT_FALSE(bar->IsBlackMaskShown());
    bars->UpdateCharacterBarBlackMask(nullptr, true); // a character without a bar changes nothing
    EXPECT_FALSE(bar->IsBlackMaskShown() || otherBar->IsBlackMaskShown());
}

TEST_F(CharacterBarWidgets, EachElementHasItsOwnBarrierTextOutline) {
    const BarrierIndicatorTextData& outlines = battle->BarrierIndicatorTextConfig()->Data();
    using E = ElementTypeEnum;
    // The table holds addresses inside the battle's own config, so the check is for the very same
    // outline object. An element given another's outline fails even if the two are styled alike.
    const std::pair<ElementTypeEnum, const TextOutlineStyle*> cases[] = {
        {E::Spirit, &outlines.SpiritColorOutlineMaterial()}, {E::Blood, &outlines.BloodColorOutlineMaterial()},
        {E::Sin, &outlines.SinColorOutlineMaterial()},       {E::Shadow, &outlines.ShadowOutlineMaterial()},
        {E::Fang, &outlines.FangColorOutlineMaterial()},     {E::Void, &outlines.VoidColorOutlineMaterial()},
    };
    for (const auto& [element, outline] : cases)
        EXPECT_EQ(bars->GetElementOutlineMaterial(element), outline) << element.ToString();
    // The error has to be announced before the call that logs it. NONE has no outline, so a null
    // pointer comes back along with the message.
    ExpectError("GetElementOutlineMaterial: can't get color outline material for");
    EXPECT_EQ(bars->GetElementOutlineMaterial(E::NONE), nullptr);
}

TEST_F(CharacterBarWidgets, AnEmptyCrossSkillChanceClearsTheTextAndItsKey) {
    bar->SetCrossSkillPercentText("50");
    const Ref<Text>& chance = bar->CrossSkillPercentText();
    EXPECT_NE(std::string(chance->GetText()).find("50"), std::string::npos);
    bar->SetCrossSkillPercentText("");
    EXPECT_EQ(chance->GetText(), "");
    EXPECT_EQ(chance->GetComponent<LocalizedText>()->LocalizationKey(), "")
        << "no change of language brings the last chance back";
}

TEST_F(CharacterBarWidgets, AHitAlwaysEndsOnTheHealthItLeft) {
    // A hit that lands while a heal is rising leaves the fade layer below the new health: the bar still drops to it.
    Reset(50, 100);
    // The bar starts at 0.5 and rises toward 1. Two frames later the rise has barely begun, so the
    // hit down to 60 arrives while the layers are still short of 0.6.
    bar->OnHealingReceived(100);
    Frames(2);
    // The arguments are the health before and after, then the shield before and after. The health
    // before is 100 as the battle counts it, though the bar has not drawn that much yet.
    bar->OnDamageTaken(100, 60, 0, 0);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Hp(), 0.6f);

    // A broken shield drains its fade layer all the way, and its edge marker goes with it.
    Reset(100, 100);
    // The shield must be on the bar before the hit, or its fade layer would have nothing to drain.
    // Here 30 of 100 puts it at 0.3, and the hit takes it to 0 while health stays at 100.
    bar->UpdateCurrentShieldInstantly(30);
    bar->OnDamageTaken(100, 100, 30, 0);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(ShieldFade(), 0);
    EXPECT_FALSE(bar->ShieldBarIndicatorPointer()->IsActiveSelf());

    // The two fades of one hit share a second: 0.2 of shield in 0.4 s, then 0.3 of health in 0.6 s.
    Reset(100, 100);
    // The second is shared out by size: 20 / 100 = 0.2 and 30 / 100 = 0.3 make 0.5 together, so
    // the shield gets 0.2 / 0.5 = 0.4 s and the health 0.3 / 0.5 = 0.6 s.
    bar->UpdateCurrentShieldInstantly(20);
    bar->OnDamageTaken(100, 70, 20, 0);
    EXPECT_FLOAT_EQ(Hp(), 0.7f) << "the main layer shows the hit at once";
    Seconds(0.3);
    EXPECT_GT(ShieldFade(), 0);
    EXPECT_FLOAT_EQ(HpFade(), 1) << "the health waits for the shield";
    // Now 0.5 s have passed. The shield ended at 0.4 s and the health fade is 0.1 s into its 0.6
    // s, so it lies between 1 and 0.7; the next wait brings the total to 1.1 s, past the end of
    // both.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ShieldFade(), 0);
    EXPECT_GT(HpFade(), 0.7f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(HpFade(), 0.7f);
    EXPECT_TRUE(bar->HPBarIndicatorPointer()->IsActiveSelf());

    // The argument is the health reached, not the amount gained: 100 takes the bar from 0.7 to
    // full.
    bar->OnHealingReceived(100);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(Hp(), 1);
    EXPECT_FALSE(bar->HPBarIndicatorPointer()->IsActiveSelf()) << "a full bar has no edge to mark";
}

TEST_F(CharacterBarWidgets, TheRowShowsTheLowestOrdersAndMarksTheRest) {
    const char* effects[] = {"generic-atk-up",      "generic-atk-down",     "generic-def-up",
                             "generic-def-down",    "generic-atk-speed-up", "generic-atk-speed-down",
                             "generic-crit-rate-up"};
    // Five effects fill the row exactly and seven overflow it. Five nodes must be lit in both
    // cases.
    for (int count : {5, 7}) {
        for (int i = 0; i < count; i++)
            bars->OnStatusEffectAdded(fighter.Get(), Effect(effects[i], 3));
        int shown = 0;
        for (const Ref<UICharacterBarStatusNode>& node : bar->StatusIconNodes())
            shown += node->GetSceneObject()->IsActiveSelf();
        EXPECT_EQ(shown, 5) << count;
        // The whole list is removed even after the pass that added five, so the removal of an
        // effect the bar does not carry has to pass quietly. The next pass needs an empty row.
        for (const char* effect : effects)
            bars->OnStatusEffectRemoved(fighter.Get(), effect, 0);
    }
    const auto more = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(
        GameplayCharacterBarVisualizer::STATUS_EFFECT_ICON_ATLAS,
        GameplayCharacterBarVisualizer::MORE_STATUS_ICON_NAME);
    for (int i = 0; i < 7; i++)
        bars->OnStatusEffectAdded(fighter.Get(), Effect(effects[i], 3));
    // With seven effects the fifth and last node carries the marker in place of an effect. That
    // leaves four nodes for effects, and the marker stands for the other three.
    const Ref<UICharacterBarStatusNode> last = bar->StatusIconNodes()[4];
    EXPECT_EQ(last->GetSceneObject()->GetComponentInChildren<Image>()->GetSprite(), more);
    Picture("battle-status-row");

    // Resetting the row hides every node, and the next redraw shows them again.
    bar->ResetStatusBar();
    for (const Ref<UICharacterBarStatusNode>& node : bar->StatusIconNodes())
        EXPECT_FALSE(node->GetSceneObject()->IsActiveSelf());
    // Removing one of seven leaves six, still more than the row holds, so the redraw must light
    // the five nodes again.
    bars->OnStatusEffectRemoved(fighter.Get(), effects[0], 0);
    int shown = 0;
    for (const Ref<UICharacterBarStatusNode>& node : bar->StatusIconNodes())
        shown += node->GetSceneObject()->IsActiveSelf();
    EXPECT_EQ(shown, 5);
}

TEST_F(CharacterBarWidgets, DeathAndUnloadingLeaveNothingBehind) {
    // A barrier without an icon still shows its glow, and its removal still takes the glow away.
    const Shared<StatusEffectData> barrier =
        Game().GetGameDataManager()->TryGetStatusEffectData("generic-void-barrier");
    // The record is shared with the game data, so clearing the name here changes what a later
    // lookup of the effect finds. It has to happen before the effect is reported.
    barrier->StatusIconName.clear();
    bars->OnStatusEffectAdded(fighter.Get(), Effect("generic-void-barrier"));
    const Ref<Animator> glow = bar->GetSceneObject()
                                   ->GetComponentInChildren<UICharacterBarBarrierEffect>()
                                   ->GetSceneObject()
                                   ->GetComponent<Animator>();
    Seconds(0.5);
    EXPECT_TRUE(glow->IsInState("Glow"));
    bars->OnStatusEffectRemoved(fighter.Get(), "generic-void-barrier", 0);
    Seconds(0.5);
    EXPECT_TRUE(glow->IsInState("FadeIn"));

    // A mark pooled at death is hidden.
    const Ref<UIElementWeaknessIndicatorGroup> mark = bars->TryGetElementWeaknessIndicatorGroup(fighter.Get());
    // The mark must be up first, or the check after the death would pass on a mark that had not
    // been shown at all.
    bars->UpdateElementWeaknessIndicator(fighter.Get(), {true, false, ElementTypeEnum::Blood});
    EXPECT_TRUE(mark->IsShown());
    // Gives the fighter a status entry, so that the count of zero after the death shows a removal
    // and not a row that was empty from the start.
    bars->OnStatusEffectAdded(fighter.Get(), Effect("generic-atk-up"));
    bars->OnCharacterDied(fighter.Get());
    EXPECT_FALSE(mark->IsShown());
    EXPECT_EQ(bars->PooledCharacterBarCount(), 1);
    EXPECT_EQ(bars->ActiveStatusEffectBarCount(), 0);

    // A bar still loading when its character falls is cancelled, and the next load for that character is not refused.
    Owned<GameplayCharacterBarVisualizer> other = MakeOwned<GameplayCharacterBarVisualizer>();
    // This visualizer has an empty pool, so its load cannot be answered at once with a pooled bar
    // and can be caught halfway.
    other->Init(battle->CharacterBarColor(), battle->BarrierIndicatorTextConfig());
    other->LoadCharacterBar(fighter.Get(), 10, 100, nullptr, true);
    // The death comes in the same frame as the request. Three frames are enough for a bar to
    // arrive, as the second load shows, yet here neither a live bar nor a handle may be left.
    other->OnCharacterDied(fighter.Get());
    Frames(3);
    EXPECT_EQ(other->LiveCharacterBarCount(), 0);
    EXPECT_EQ(other->CharacterBarHandleCount(), 0);
    other->LoadCharacterBar(fighter.Get(), 10, 100, nullptr, true);
    Frames(3);
    EXPECT_EQ(other->LiveCharacterBarCount(), 1);
    other->Dispose();

    // Unloading with everyone dead still releases the pooled bars.
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
        bars->OnCharacterDied(character.Get());
    for (const Ref<BaseCharacterController>& character : battle->EnemyCharacters())
        bars->OnCharacterDied(character.Get());
    // Every character has now been reported dead, the first fighter twice, so the pool holds the
    // bars and unloading has to look there, not just among the live ones.
    const Ref<UICharacterBar> pooled = bar;
    bars->UnloadAllCharacterBars();
    Frame();
    EXPECT_EQ(bars->PooledCharacterBarCount(), 0);
    EXPECT_EQ(bars->CharacterBarHandleCount(), 0);
    EXPECT_FALSE(pooled) << "the instance is released";
}

TEST_F(CharacterBarWidgets, ABarThatComesLateShowsWhatBefellItsCharacterMeanwhile) {
    // A second set of bars has no pooled bar, so this one is still on its way while the character is hit and stunned.
    Owned<GameplayCharacterBarVisualizer> late = MakeOwned<GameplayCharacterBarVisualizer>();
    late->Init(battle->CharacterBarColor(), battle->BarrierIndicatorTextConfig());
    CharacterStatsController& stats = *fighter->StatsController();
    // The request carries the health of this moment, and the numbers go stale while the bar loads.
    // The bar must therefore look at the character again when it arrives.
    late->LoadCharacterBar(fighter.Get(), stats.Health(), stats.MaxHealth(), nullptr, true);
    late->LoadElementWeaknessIndicator(fighter.Get(), nullptr);
    ASSERT_EQ(late->LiveCharacterBarCount(), 0) << "the bar is not there yet";
    stats.SetHealth(stats.MaxHealth() / 4, ActionClassEnum::None);
    Shared<CrowdControlEffectParam> stun = MakeShared<CrowdControlEffectParam>();
    stun->StatusEffectID = "generic-stun";
    stun->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    stun->Duration = 30;
    stun->CrowdControlType = CrowdControlTypeEnum::Stun;
    // The stun goes on the character itself, because a late bar can learn of it there; the reports
    // sent below reach no bar. Its 30 seconds far outlast the frames run here.
    ASSERT_TRUE(fighter->StatusEffectHandler()->TryAddStatusEffect(stun));
    // What the battle reports meanwhile finds no bar, and says nothing of it: the bar is coming.
    late->OnDamageTaken(fighter.Get(), stats.MaxHealth(), stats.Health(), 0, 0);
    late->OnStatusEffectAdded(fighter.Get(), Effect("generic-stun"));
    late->UpdateElementWeaknessIndicator(fighter.Get(), {true, false, ElementTypeEnum::Blood});
    Frames(3);
    const auto arrived = late->TryGetCharacterBar(fighter.Get());
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(arrived->Bar->HPBarFill()->CurrentPercentValue(), 0.25f, 0.01f) << "the health it has now";
    int shown = 0;
    for (const Ref<UICharacterBarStatusNode>& node : arrived->Bar->StatusIconNodes())
        shown += node->GetSceneObject()->IsActiveSelf();
    EXPECT_EQ(shown, 1) << "the stun it carries";
    // The fighter belongs to the battle, not to this second visualizer, so the stun is taken off
    // before the test ends.
    fighter->StatusEffectHandler()->RemoveStatusEffect("generic-stun");
    late->Dispose();
}

TEST_F(CharacterBarWidgets, TheBossBarWritesRealHealthAndItsGauge) {
    const Ref<UIBossCharacterBar> boss =
        Build(R"(<canvas><use template="BossHPBar"/></canvas>)")->GetComponentInChildren<UIBossCharacterBar>();
    UIBossCharacterBarModel model;
    model.BossNameLocalizationKey = "character/magus/name";
    model.HasHyperGauge = true;
    // The gauge is written as a percentage: 50 of 200 reads 25, and a full 200 reads 100.
    model.MaxHyperGauge = 200;
    model.InitialRageGauge = 50;
    boss->Init(model, 1234.9f, 2000, battle->CharacterBarColor()->Data().BossColors(), 6, true, nullptr);
    const auto text = [&] { return TextOf("bossHpText"); };
    // The fraction is cut off, not rounded: 1234.9 reads 1234.
    EXPECT_EQ(text(), "1234/2000") << "the starting health, not the maximum";
    EXPECT_EQ(TextOf("bossHyperGaugeText"), "25");
    boss->OnDamageTaken(1234.9f, 800, 0, 0);
    EXPECT_EQ(text(), "800/2000");
    boss->OnHealingReceived(1500);
    EXPECT_EQ(text(), "1500/2000");
    boss->UpdateMaxHP(3000);
    boss->UpdateCurrentHPInstantly(1500);
    EXPECT_EQ(text(), "1500/3000");
    boss->OnHyperGaugeUpdated(200);
    EXPECT_EQ(TextOf("bossHyperGaugeText"), "100");
    Seconds(0.6);
    Picture("battle-boss-bar");
}

// The boss's status icons keep off its hyper gauge and its percent, and off the health bar, inside the plate.
TEST_F(CharacterBarWidgets, TheBossStatusIconsStandClearOfTheHyperGauge) {
    const Ref<UIBossCharacterBar> boss =
        Build(R"(<canvas><use template="BossHPBar"/></canvas>)")->GetComponentInChildren<UIBossCharacterBar>();
    UIBossCharacterBarModel model;
    model.BossNameLocalizationKey = "character/magus/name";
    model.HasHyperGauge = true;
    model.MaxHyperGauge = 200;
    model.InitialRageGauge = 150;
    boss->Init(model, 1000, 2000, battle->CharacterBarColor()->Data().BossColors(), 6, true, nullptr);
    // Six effects light all six nodes, the row at its longest, and two stacks on each make the
    // icons show a count as well.
    boss->CharacterBar()->UpdateStatusBar(
        std::vector<StatusEffectComponent>(6, StatusEffectComponent{"stun", nullptr, 2}));
    Frame();
    const auto box = [&](const char* path) { return RectTransform::Of(Find(path))->ScreenRect(); };
    const Rect plate = box("plate");
    const std::vector<std::pair<const char*, Rect>> apart = {{"gauge", box("bossHyperGaugeObject")},
                                                             {"gauge percent", box("bossHyperGaugeText")},
                                                             {"health bar", box("hpRow/characterBar/track")}};
    int shown = 0;
    for (const Ref<UICharacterBarStatusNode>& node : boss->CharacterBar()->StatusIconNodes()) {
        if (!node->GetSceneObject()->IsActiveSelf())
            continue;
        ++shown;
        const Rect icon = RectTransform::Of(node->GetSceneObject())->ScreenRect();
        for (const auto& [name, rect] : apart)
            EXPECT_FALSE(icon.Overlaps(rect)) << "icon " << shown << " lies over the " << name;
        // Half a pixel is taken off the far corner so that an icon ending right on the plate's
        // edge still counts as inside.
        EXPECT_TRUE(plate.Contains(icon.Min()) && plate.Contains(icon.Max() - Vector2(0.5f, 0.5f)))
            << "icon " << shown << " leaves the plate";
    }
    // Guards the loop above: with no icon lit there would be nothing to overlap, and the test
    // would pass without checking a thing.
    EXPECT_EQ(shown, 6);
    Seconds(0.3);
    Picture("battle-boss-bar-status");
}

// The shield badge and its countdown keep off the health figures, with the longest boss name, in each shape and
// language.
TEST_F(CharacterBarWidgets, TheBossShieldBadgeKeepsOffTheHealthFigures) {
    const Ref<UIBossCharacterBar> boss =
        Build(R"(<canvas><use template="BossHPBar"/></canvas>)")->GetComponentInChildren<UIBossCharacterBar>();
    UIBossCharacterBarModel model;
    model.BossNameLocalizationKey = "character/lady_hina_2/name";
    model.TypeIconAtlasName = std::string(CharacterTypeColumns::CharacterTypeIconAtlasName);
    model.TypeIconSpriteName = "BossEnemyIcon";
    boss->Init(model, 14151, 16426, battle->CharacterBarColor()->Data().BossColors(), 6, true, nullptr);
    boss->SetActiveSheildStatusObject(true);
    boss->UpdateShieldDurationText("6");
    const auto box = [&](const char* path) { return RectTransform::Of(Find(path))->ScreenRect(); };
    for (const char* language : {"EN", "TH"}) {
        LocalizationHelper::SetLanguage(language);
        // The body runs before the condition is first read, which gives the change of language two
        // frames to begin before the loop asks whether it has ended.
        do
            Frames(2);
        while (LocalizationHelper::IsSettingLocalization());
        // The first entry names std::tuple and so sets the element type of the list; the two plain
        // braces after it convert to that type.
        for (const auto& [width, height, shape] :
             {std::tuple{1920, 1080, "16x9"}, {1440, 1080, "4x3"}, {2340, 1080, "19.5x9"}}) {
            Service<Screen>().SetSize(width, height);
            Frames(2);
            const Rect badge = box("shieldStatusObject");
            const Rect health = box("bossHpText");
            EXPECT_FALSE(badge.Overlaps(health)) << language << " " << shape;
            // Not overlapping is not enough: a gap of four pixels is asked for. A badge ending at
            // x = 500 passes when the figures start at 504 and fails when they start at 503.
            EXPECT_GE(health.Min().x - badge.Max().x, 4) << language << " " << shape << ": the badge touches the text";
            EXPECT_GE(health.Min().x - box("bossNameText").Max().x, 4)
                << language << " " << shape << ": the name touches the text";
            EXPECT_TRUE(OverlappingTexts().empty())
                << language << " " << shape << testing::PrintToString(OverlappingTexts());
            EXPECT_TRUE(CutTexts().empty()) << language << " " << shape << testing::PrintToString(CutTexts());
            Picture(fmt::format("battle-boss-bar-shield-{}-{}", shape, language));
        }
    }
    // The language is a setting shared by the whole program, so it is put back for the tests that
    // run after this one.
    LocalizationHelper::SetLanguage("EN");
}

// The battle's clock goes before its bars: a boss bar still easing down from a hit must stop with the bars, and not
// read the clock of a battle that has gone.
TEST_F(BattleScreen, ABossBarStillEasingStopsWithTheBattle) {
    SignIn();
    // Each listed wave is cut down to a single enemy, so the front of the enemy list is the boss.
    // The waves must be rewritten before the battle is entered and reads them.
    for (const char* wave : TEST_COURTYARD_WAVES) {
        Wave(wave).EnemyIDs = {"regius_umbra"};
        Wave(wave).EnemySpawnIndices = {0};
        Wave(wave).EnemyLevel = {1};
        Wave(wave).EnemyCombatSkillsLevels = {1};
    }
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<BaseCharacterController> boss = battle->EnemyCharacters().front();
    ASSERT_TRUE(boss && boss->IsUsingBossCharacterBar());
    const auto found = bars->TryGetCharacterBar(boss.Get());
    ASSERT_TRUE(found && found->IsBossCharacter);
    const Ref<UICharacterBar> bar = found->Bar;
    const float maxHealth = boss->StatsController()->MaxHealth();
    // Half the health goes, so the fade eases from 1 toward 0.5. Two frames later it must still be
    // above 0.55, or there would be no running ease left for the shutdown to stop.
    bars->OnDamageTaken(boss.Get(), maxHealth, maxHealth / 2, 0, 0);
    Frames(2);
    ASSERT_GT(bar->HPBarFillFade()->CurrentPercentValue(), 0.55f) << "the fade is still on its way down";

    battle->ExitGameplay();
    // The order is the point of the test: the battle goes first and the bars after it, while the
    // ease is still under way. The frames that follow would let a leftover ease run and log its
    // message.
    battle->Dispose();
    bars->Dispose();
    Frames(3);
    EXPECT_EQ(CountLogged("not initialized or has been disposed"), 0);
    EXPECT_FALSE(bar) << "the released bar is gone";
    Scenes::Unload("Gameplay");
    Frame();
    // The battle is disposed and its scene unloaded by now, so the fixture's member is cleared and
    // does not keep pointing at it.
    battle = nullptr;
}

// The boss's avatar and a flash skill's portrait, with the shade over its foot, lie within the rounded corners of their
// boxes: where the rounding leaves the box, the battle looks the same with or without what the box holds, which shows
// in the middle (the box's clip alone is square). The portrait's plate is rounded wide at the top left and bottom
// right.
TEST_F(CharacterBarWidgets, TheBossAvatarAndAFlashSkillPortraitKeepWithinTheirRoundedCorners) {
    const Ref<UIBossCharacterBar> boss =
        Build(R"(<canvas><use template="BossHPBar"/></canvas>)")->GetComponentInChildren<UIBossCharacterBar>();
    UIBossCharacterBarModel model;
    model.BossNameLocalizationKey = "character/magus/name";
    model.BossAvatarAtlasName = "Portrait_Atlas";
    model.BossAvatarSpriteName = "lily";
    boss->Init(model, 1000, 2000, battle->CharacterBarColor()->Data().BossColors(), 6, true, nullptr);
    const Ref<UICharacterFlashSkill> flash =
        Build(R"(<canvas order="40"><use template="FlashSkillPortrait" anchor="center"/></canvas>)")
            ->GetComponentInChildren<UICharacterFlashSkill>();
    BaseUIGameplayCharacterIconParams portrait;
    portrait.IconAtlasName = "Portrait_Atlas";
    portrait.IconSpriteName = "lily";
    flash->Init(portrait);

    // allCorners is false for the portrait, whose plate is rounded wide at two opposite corners;
    // just those two are sampled there.
    struct Case {
        const char* picture;
        bool allCorners;
    };
    for (const Case& test : {Case{"avatarFrame/bossAvatarImage", true}, Case{"plate/normalCharacterPortrait", false}}) {
        SCOPED_TRACE(test.picture);
        const Ref<Image> image = Find<Image>(test.picture);
        // The sprite may arrive some time after Init, and a shot taken too soon would show no
        // picture, so the test waits for it with a limit of 10.
        ASSERT_TRUE(RunUntil([&] { return image->GetSprite() != nullptr; }, 10));
        Seconds(0.2);
        const TexturePtr with = Shot();
        const Ref<SceneObject> holder = image->GetTransform()->Parent()->GetSceneObject();
        // The children are hidden while the holder stays on, so the second shot lacks the contents
        // but the box keeps its place for the rectangle read below.
        for (Transform* child : holder->GetTransform()->Children())
            child->GetSceneObject()->SetActive(false);
        Frame();
        const TexturePtr without = Shot();
        for (Transform* child : holder->GetTransform()->Children())
            child->GetSceneObject()->SetActive(true);

        const Rect box = RectTransform::Of(holder)->ScreenRect();
        const auto same = [&](Vector2 point) {
            return with->GetPixel(int(point.x), int(point.y)) == without->GetPixel(int(point.x), int(point.y));
        };
        // If the picture failed to draw, both shots would be equal everywhere and the corner
        // checks would pass for the wrong reason.
        EXPECT_FALSE(same(box.Center())) << "the picture shows";
        // Samples lie 1.5 pixels in from both edges. With a corner radius of 8 that is 6.5 from
        // the arc's centre each way, about 9.2 in a straight line, and so outside the arc. A
        // radius below about 5 would put the sample inside it.
        const float in = 1.5f;
        // The screen's rows run upward: the top left corner is at the box's largest y.
        std::vector<Vector2> corners = {Vector2(box.x + in, box.YMax() - in), Vector2(box.XMax() - in, box.y + in)};
        if (test.allCorners)
            corners.insert(corners.end(), {Vector2(box.x + in, box.y + in), Vector2(box.XMax() - in, box.YMax() - in)});
        for (const Vector2& corner : corners)
            EXPECT_TRUE(same(corner)) << "what the box holds shows beyond the rounding at " << corner.x << ", "
                                      << corner.y;
    }
    Frame();
    Picture("battle-rounded-pictures");
    flash->Dispose();
}

} // namespace pellinor

namespace pellinor {

// A boss's bar, like anyone's, may come a few frames after the boss: it shows the boss as it is when it comes.
TEST_F(BattleScreen, ABossBarThatComesLateShowsWhatBefellTheBossMeanwhile) {
    SignIn();
    for (const char* wave : TEST_COURTYARD_WAVES) {
        Wave(wave).EnemyIDs = {"regius_umbra"};
        Wave(wave).EnemySpawnIndices = {0};
        Wave(wave).EnemyLevel = {1};
        Wave(wave).EnemyCombatSkillsLevels = {1};
    }
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<BaseCharacterController> boss = battle->EnemyCharacters().front();
    ASSERT_TRUE(boss && boss->IsUsingBossCharacterBar());
    CharacterStatsController& stats = *boss->StatsController();

    Owned<GameplayCharacterBarVisualizer> late = MakeOwned<GameplayCharacterBarVisualizer>();
    late->Init(battle->CharacterBarColor(), battle->BarrierIndicatorTextConfig());
    late->LoadCharacterBar(boss.Get(), stats.Health(), stats.MaxHealth(), nullptr, false);
    ASSERT_FALSE(late->BossCharacterBar()) << "the boss bar is not there yet";
    // Health and stun change on the boss itself and, unlike in the test for ordinary bars, nothing
    // is reported to the visualizer. The bar can have them from the boss alone.
    stats.SetHealth(stats.MaxHealth() / 4, ActionClassEnum::None);
    Shared<CrowdControlEffectParam> stun = MakeShared<CrowdControlEffectParam>();
    stun->StatusEffectID = "generic-stun";
    stun->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    stun->Duration = 30;
    stun->CrowdControlType = CrowdControlTypeEnum::Stun;
    ASSERT_TRUE(boss->StatusEffectHandler()->TryAddStatusEffect(stun));
    Frames(3);

    const Ref<UIBossCharacterBar> arrived = late->BossCharacterBar();
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(arrived->CharacterBar()->HPBarFill()->CurrentPercentValue(), 0.25f, 0.01f) << "the health it has now";
    int shown = 0;
    for (const Ref<UICharacterBarStatusNode>& node : arrived->CharacterBar()->StatusIconNodes())
        shown += node->GetSceneObject()->IsActiveSelf();
    EXPECT_EQ(shown, 1) << "the stun it carries";
    boss->StatusEffectHandler()->RemoveStatusEffect("generic-stun");
    late->Dispose();
}

} // namespace pellinor
