#include "battle_run.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/os/preferences.h"
#include "engine/render/render_world.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/stage/stage_end_condition_handler.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/stage/substage_pool.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/status_effect_helper.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/combat/skills/targeting/skill_indicator_pool.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/data/squad/enemy_squad_info.h"

#include <map>

namespace pellinor {

/// The last act of the expedition's hardest chapter.
constexpr const char* LAST_ACT = "exped_02_m_05";

/// Battles of the sample game's acts as they stand, the first one included.
class SampleActRun : public BattleRun {
protected:
    SampleActRun() : BattleRun(false) {}
};

TEST_F(BattleRun, AnExpeditionActIsFoughtToItsEndAndReported) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    EXPECT_EQ(battle->PlayerCharacters().size(), 4u);
    EXPECT_FALSE(battle->EnemyCharacters().empty());
    ASSERT_TRUE(Fight());
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::WIN);
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllEnemyCharacterDead);
    LeaveBattle();
}

TEST_F(BattleRun, TheStagesPreloadLeavesItsBattleNothingToCreate) {
    // The second wave of imps comes on while the first is still falling, and every enemy aims a skill.
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<SkillIndicatorPool> indicators = battle->GetStageManager()->GetSkillIndicatorPool();
    const int idleIndicators = indicators->IdleCount("single-enemy");
    ASSERT_TRUE(Fight());
    EXPECT_EQ(CountLogged("Create new enemy character during gameplay"), 0);
    EXPECT_EQ(CountLogged("consider pre-create this skill indicator pool"), 0);
    EXPECT_EQ(CountLogged("consider pre-create"), 0);

    // A restart's preload completes what is missing and adds nothing to what was kept. Its progress passes the
    // squad's cut-scenes before it is whole.
    battle->RestartGameplay();
    bool isLoaded = false;
    std::vector<std::pair<float, bool>> progress;
    battle->LoadStageComponents(
        Bind(&listener, [&] { isLoaded = true; }),
        Bind(&listener, [&](float value, bool isDone) { progress.emplace_back(value, isDone); }));
    WaitUntil([&] { return isLoaded; }, "the stage to load again");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), std::pair(1.0f, true));
    EXPECT_EQ(progress[progress.size() - 2],
              std::pair(BaseGameplayHandler::PRELOAD_CHARACTERS_CUTSCENE_PROGRESS_VALUE, false));
    EXPECT_EQ(indicators->IdleCount("single-enemy"), idleIndicators);
    EXPECT_EQ(CountLogged("consider pre-create"), 0);
    LeaveBattle();
}

// A wave that a cut-scene skill sweeps away still lies there when the one after it falls as fast, so the preload holds
// as many of each enemy as three waves in a row bring: here five, four and five shamans, not the nine of two waves.
TEST_F(BattleRun, TheStagesPreloadHoldsTheEnemiesOfThreeWavesInARow) {
    Server().PublishGameData(R"({"mission_substage": {"test_courtyard_s1": {"enemy_wave_ids": ["test_courtyard_w1",
        "test_courtyard_w2", "test_courtyard_w1"]}}})");
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<CharacterPool> pool = engine::FindComponent<CharacterPool>(true);
    ASSERT_TRUE(pool);
    int shamans = pool->IdleCount("vesper_shaman");
    for (const auto& enemy : battle->EnemyCharacters())
        shamans += enemy->GetGameDataID() == "vesper_shaman";
    EXPECT_EQ(shamans, 14);
    LeaveBattle();
}

/// Notes the frame in which each scene first has objects in the world.
Routine WatchScenesArrive(std::vector<std::string> names, std::map<std::string, int64_t>& arrivals) {
    while (arrivals.size() < names.size()) {
        for (const std::string& name : names)
            if (!arrivals.contains(name) && !Scenes::Roots(name).empty())
                arrivals[name] = Clock::FrameCount();
        co_await NextFrame();
    }
}

// A stage dressed by two scenes loads them side by side, not the second after the first.
TEST_F(BattleRun, AStagesScenesLoadTogether) {
    Server().PublishGameData(
        R"({"mission_stage": {"test_courtyard": {"additive_scenes": ["Sky_courtyard", "Sky_forest"]}}})");
    std::map<std::string, int64_t> arrivals;
    RoutineSlot watch;
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", {}, {},
                [&] { watch.Restart(WatchScenesArrive({"Sky_courtyard", "Sky_forest"}, arrivals)); });
    ASSERT_FALSE(hasLoadFailed);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals["Sky_courtyard"], arrivals["Sky_forest"]) << "both in the same frame";
    EXPECT_EQ(CountLogged("load success"), 2);
    LeaveBattle();
}

// A scene of the stage that cannot load is logged and left out; the battle is fought with the others, and leaving it
// unloads only what loaded.
TEST_F(BattleRun, AStagesSceneThatCannotLoadIsLoggedAndTheBattleGoesOnWithTheOthers) {
    Server().PublishGameData(
        R"({"mission_stage": {"test_courtyard": {"additive_scenes": ["Sky_nowhere", "Sky_forest"]}}})");
    AllowError("Fail to load additive scene:Sky_nowhere");
    AllowError("The scene Sky_nowhere cannot be loaded");
    AllowError("Failed to load asset Sky_nowhere");
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    ASSERT_FALSE(hasLoadFailed);
    EXPECT_EQ(CountLogged("Fail to load additive scene:Sky_nowhere"), 1);
    EXPECT_EQ(CountLogged("load success"), 1);
    LeaveBattle();
}

// A wave's enemies aim their skills from the moment it comes on: with no indicator idle, every one that the wave asks
// for loads at the same time as the others, not after the one before it.
TEST_F(BattleRun, TheSkillIndicatorsOfAWaveLoadTogether) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<SkillIndicatorPool> pool = battle->GetStageManager()->GetSkillIndicatorPool();
    std::vector<Ref<BaseSkillIndicator>> held;
    while (pool->IdleCount("circle-enemy") > 0) {
        RoutineSlot taking;
        taking.Restart(
            pool->Rent("circle-enemy", Bind(&listener, [&held](Ref<BaseSkillIndicator> one) { held.push_back(one); })));
    }
    ASSERT_FALSE(held.empty());
    bool hasWaveCome = false;
    std::vector<int64_t> arrivals;
    battle->GetStageManager()->EventSetEnemyCharactersCompleted.Add(&listener,
                                                                    [&](const CharacterList&) { hasWaveCome = true; });
    pool->EventSkillIndicatorLoadCompleted.Add(&listener, [&](const Ref<BaseSkillIndicator>&) {
        if (hasWaveCome)
            arrivals.push_back(Clock::FrameCount());
    });
    ASSERT_TRUE(Fight());
    ASSERT_GE(arrivals.size(), 2u) << "the second wave's imps each aim a skill";
    EXPECT_EQ(std::ranges::count(arrivals, arrivals.front()), Count(arrivals)) << "all in the same frame";
    LeaveBattle();
}

// The sample game's balance, on auto with the starter squad: the first act is won within the ninety seconds of its
// time objective, even without the cut-scene skills that this run leaves out, and the last act of the expedition is
// beyond the squad.
TEST_F(SampleActRun, TheStarterSquadWinsTheFirstActOnAutoInTimeForItsTimeObjective) {
    SignIn();
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    ASSERT_TRUE(Fight(90)) << "still fighting after ninety seconds";
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllEnemyCharacterDead);
    EXPECT_EQ(Finish().StageResult, StageResultEnum::WIN);
    LeaveBattle();
}

TEST_F(SampleActRun, TheStarterSquadLosesTheLastActOnAuto) {
    // The starter squad as it is, with the act before the last one cleared, and the acts that open its chapter.
    SignIn();
    Server().EditPlayer(R"({"GameProgressions": {"Missions": {"ActProgression": {
        "exped_01_m_05": {"CompletedObjectives": []}, "exped_02_h_05": {"CompletedObjectives": []},
        "exped_02_m_04": {"CompletedObjectives": []}}}}})");
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    EnterBattle(GameModeEnum::Mission, LAST_ACT);
    ASSERT_FALSE(hasLoadFailed);
    ASSERT_TRUE(Fight());
    EXPECT_NE(battle->GameEndType(), GameEndTypeEnum::AllEnemyCharacterDead);
    EXPECT_EQ(Finish().StageResult, StageResultEnum::LOSE);
    LeaveBattle();
}

TEST_F(BattleRun, AForfeitEndsTheBattleAndSendsNothing) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    Fight(2);
    battle->ForfeitStage();
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::Forfeit);
    battle->WinByAdditionalCondition();
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::Forfeit) << "a second end changes nothing";
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_FALSE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::Forfeit);
    LeaveBattle();
}

TEST_F(BattleRun, AWinBeforeTheFirstCombatFrameIsNoTimeOut) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    // The stage time holds the limit from the start, so this ends as a win, not as a time-out.
    battle->WinByAdditionalCondition();
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AdditionalCondition);
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::WIN);
    LeaveBattle();
}

TEST_F(BattleRun, TheOnceADayRecordStartsAfreshOnANewDayOrFromABadText) {
    const std::string today = DateTime::Today().ToString("dd-MM-yyyy");
    const struct {
        std::string stored;
        std::vector<std::string> ids;
    } cases[] = {{R"({"Date": "01-01-2001", "IdList": ["max"]})", {}},
                 {"{not a record", {}},
                 {fmt::format(R"({{"Date": "{}", "IdList": ["lily"]}})", today), {"lily"}}};
    AllowError("not a record");
    AllowError("JSON");
    for (const auto& c : cases) {
        Service<Preferences>().SetString(GameplayController::ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY, c.stored);
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
        ASSERT_TRUE(battle->CachePlayedCutscene()) << c.stored;
        EXPECT_EQ(battle->CachePlayedCutscene()->Date, today) << c.stored;
        EXPECT_EQ(battle->CachePlayedCutscene()->IdList, c.ids) << c.stored;
        battle->AddPlayedCutsceneToCache("anne");
        battle->ForfeitStage();
        EXPECT_NE(
            Service<Preferences>().GetString(GameplayController::ONCE_A_DAY_CUTSCENE_PLAYER_PREF_KEY).find("anne"),
            std::string::npos)
            << "the end writes the record back";
        Finish();
        LeaveBattle();
    }
}

TEST_F(BattleRun, OneBarrierStandsUntilTheLastShieldIsGoneAndANewOneOutlivesTheOld) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<BaseCharacterController> guard = battle->PlayerCharacters().front();
    CharacterStatsController& stats = *guard->StatsController();
    CharacterVFXController& effects = *guard->VFXController();
    const auto barriers = [&] {
        return std::ranges::count_if(effects.AliveVFXList(), [](const Ref<VFXContainer>& effect) {
            return dynamic_cast<BarrierVFXContainer*>(effect.Get()) != nullptr;
        });
    };
    stats.GainShield("first", 50, 100, ActionClassEnum::ShieldDirect, guard->GetUId());
    stats.GainShield("second", 50, 100, ActionClassEnum::ShieldDirect, guard->GetUId());
    ASSERT_TRUE(RunUntil([&] { return barriers() > 0; }));
    Frames(10);
    EXPECT_EQ(barriers(), 1) << "a second shield shows no second barrier";
    stats.TryRemoveShieldById("first", true);
    stats.TryRemoveShieldById("second", true);
    // The old barrier fades; a new shield at once shows a new barrier, which the old one's end must leave alone.
    stats.GainShield("third", 50, 100, ActionClassEnum::ShieldDirect, guard->GetUId());
    Seconds(3);
    EXPECT_EQ(barriers(), 1);
    stats.TryRemoveShieldById("third", true);
    Seconds(3);
    EXPECT_EQ(barriers(), 0) << "the new barrier was still known, and could fade";
    battle->ForfeitStage();
    Finish();
    LeaveBattle();
}

TEST_F(BattleRun, AUsersEffectLeavesEveryEarlierTargetOnBothSidesAndAnothersStays) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const CharacterList players = battle->PlayerCharacters();
    const CharacterList enemies = battle->EnemyCharacters();
    ASSERT_GE(players.size(), 3u);
    ASSERT_GE(enemies.size(), 2u);
    const Ref<BaseCharacterController> user = players[0];
    const Ref<BaseCharacterController> other = players[1];
    const auto mark = [](const Ref<BaseCharacterController>& by, const Ref<BaseCharacterController>& on) {
        auto param = MakeShared<TokenEffectParam>();
        param->StatusEffectUser = by.Get();
        param->Type = StatusEffectTypeEnum::Negative;
        param->StatusEffectID = "mark";
        param->Duration = 60;
        on->StatusEffectHandler()->DebugAddStatusEffect(param, true, true);
    };
    mark(user, enemies[0]);
    mark(other, enemies[0]);
    mark(user, enemies[1]);
    mark(user, players[2]);
    const auto stacks = [](const Ref<BaseCharacterController>& on) {
        return on->StatusEffectHandler()->GetActiveStatusEffectStack("mark");
    };
    ASSERT_EQ(stacks(enemies[0]), 2);
    StatusEffectHelper::RemoveStatusEffectFromEffectUser(user.Get(), "mark");
    EXPECT_EQ(stacks(enemies[0]), 1);
    EXPECT_EQ(enemies[0]->StatusEffectHandler()->ActiveStatusEffectContainer().at("mark").front()->StatusEffectUser(),
              other.Get());
    EXPECT_EQ(stacks(enemies[1]), 0);
    EXPECT_EQ(stacks(players[2]), 0);
    LeaveBattle();
}

TEST_F(BattleRun, TheCurrentWaveIsCountedDownAsItsEnemiesFall) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Owned<BaseGameplayHandler>& handler = battle->GameplayHandler();
    const Ref<StageManager> stage = battle->GetStageManager();
    const CharacterList wave = battle->EnemyCharacters();
    ASSERT_GE(wave.size(), 2u);
    EXPECT_EQ(stage->EnemyInCurrentWave(), wave);
    EXPECT_EQ(handler->AliveEnemyAmountInCurrentWave(), static_cast<int>(wave.size()));
    EXPECT_FALSE(stage->HasMiniBossInCurrentWave()) << "the first act has imps only";

    wave.front()->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    Frames(2);
    EXPECT_EQ(handler->AliveEnemyAmountInCurrentWave(), static_cast<int>(wave.size()) - 1);
    LeaveBattle();
}

/// A battle with Sara on the squad, whose flash calls a turret that can be struck; the turret's data decides whether it
/// goes with its wave and its owner.
class SummonRun : public BattleRun {
protected:
    void Enter() {
        Server().EditStarter(
            R"({"characters": ["sara", "max", "ashford", "anne"], "squad": ["sara", "max", "ashford", "anne"]})");
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        sara = battle->PlayerCharacters().front();
        ASSERT_EQ(sara->GetGameDataID(), "sara");
    }
    /// The turret as `caller` calls it, on the caller's side.
    Ref<BaseCharacterController> Summon(const Ref<BaseCharacterController>& caller) {
        Ref<BaseCharacterController> turret;
        battle->GetSummonManager()->EventSummonNewObject.Add(
            &listener, [&](ISummonAble* made) { turret = dynamic_cast<BaseCharacterController*>(made); });
        const std::string action = "c-sa-sara-flash-main";
        SkillActionHelper::DoSkillActionByActionId(
            caller.Get(), "test-skill", action, SkillActionHelper::TryGetSkillActionValue(action, 1, {}, 0), {caller},
            {caller}, caller->GetAllies(), caller->GetOpponents(),
            AdditionalFormulaParams::For(CharacterSkillTypeEnum::Flash), {}, {}, nullptr, true);
        WaitUntil([&] { return bool(turret); }, "the turret");
        battle->GetSummonManager()->EventSummonNewObject.Remove(&listener);
        return turret;
    }
    /// From now on the turret outlasts its wave and its owner.
    void MakeTurretsLast() {
        const Shared<SummonObjectData> data = Game().GetGameDataManager()->TryGetSummonObjectData("sara_turret");
        data->ExpireWhenOwnerDead = data->ExpireWhenWaveEnded = false;
    }
    /// One frame of the battle's own update.
    void Step() {
        battle->UpdateLogic(SharedContext::Get<TimeController>()->UpdateLogic(1 / 60.0f));
        Frame();
    }
    static void Kill(const Ref<BaseCharacterController>& character) {
        character->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    }

    Ref<BaseCharacterController> sara;
};

// A summon that can be struck and outlasts its wave and its owner counts as one of the squad: it keeps the battle
// going after the last member falls, and its fall ends it. Sara's turret, which goes with its wave and its owner,
// counts for nothing, and its fall ends nothing.
TEST_F(SummonRun, ACountedSummonHoldsTheBattleOpenAndOneThatIsNotCountsForNothing) {
    Enter();
    const Owned<BaseGameplayHandler>& handler = battle->GameplayHandler();
    int allFallen = 0;
    handler->EventAllPlayerCharacterDied.Add(&listener, [&](BaseCharacterController*) { ++allFallen; });
    const int squad = handler->AlivePlayerCharacterAmount();
    ASSERT_EQ(squad, 4);
    const int wave = handler->AliveEnemyAmountInCurrentWave();
    const int enemies = handler->TotalRemainingEnemy();

    const Ref<BaseCharacterController> turret = Summon(sara);
    ASSERT_TRUE(turret->CanBeHit());
    EXPECT_FALSE(turret->ShouldCountInStage());
    EXPECT_EQ(handler->AlivePlayerCharacterAmount(), squad);
    EXPECT_EQ(handler->TryGetCharacterId(turret->GetUId()), "sara_turret") << "known by its id all the same";
    EXPECT_FALSE(handler->TryGetCharacter(turret->GetUId())) << "on neither side's list";
    Kill(turret);
    Frames(2);
    EXPECT_EQ(handler->AlivePlayerCharacterAmount(), squad);
    EXPECT_EQ(std::tuple(handler->AliveEnemyAmountInCurrentWave(), handler->TotalRemainingEnemy()),
              std::tuple(wave, enemies));

    MakeTurretsLast();
    const Ref<BaseCharacterController> lasting = Summon(sara);
    ASSERT_TRUE(lasting->ShouldCountInStage());
    EXPECT_EQ(handler->AlivePlayerCharacterAmount(), squad + 1);
    for (const Ref<BaseCharacterController>& member : battle->PlayerCharacters())
        Kill(member);
    Frames(2);
    EXPECT_EQ(handler->AlivePlayerCharacterAmount(), 1);
    EXPECT_EQ(allFallen, 0);
    EXPECT_FALSE(battle->IsStageCompleted()) << "the turret still stands";
    Kill(lasting);
    Frames(2);
    EXPECT_EQ(handler->AlivePlayerCharacterAmount(), 0);
    EXPECT_EQ(allFallen, 1);
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllPlayerCharacterDead);
    EXPECT_EQ(std::tuple(handler->AliveEnemyAmountInCurrentWave(), handler->TotalRemainingEnemy()),
              std::tuple(wave, enemies));
    LeaveBattle();
}

// On the enemies' side a counted summon joins the wave: the wave stays open while it stands, though every enemy that
// came with the wave has fallen, and ends with its fall.
TEST_F(SummonRun, AnEnemysCountedSummonHoldsItsWaveOpenUntilItFalls) {
    Enter();
    const Owned<BaseGameplayHandler>& handler = battle->GameplayHandler();
    int wavesEnded = 0;
    handler->EventCurrentEnemyWaveEnded.Add(&listener, [&] { ++wavesEnded; });
    const CharacterList wave = battle->EnemyCharacters();
    const int enemies = handler->TotalRemainingEnemy();
    MakeTurretsLast();
    const Ref<BaseCharacterController> turret = Summon(wave.front());
    ASSERT_EQ(turret->GetGameplayFaction(), GameplayFactionEnum::Enemy);
    EXPECT_EQ(handler->AliveEnemyAmountInCurrentWave(), Count(wave) + 1);
    EXPECT_EQ(handler->TotalRemainingEnemy(), enemies + 1);
    for (const Ref<BaseCharacterController>& enemy : wave)
        Kill(enemy);
    Frames(2);
    EXPECT_EQ(handler->AliveEnemyAmountInCurrentWave(), 1);
    EXPECT_EQ(wavesEnded, 0) << "the turret holds the wave open";
    Kill(turret);
    Frames(2);
    EXPECT_EQ(wavesEnded, 1);
    EXPECT_EQ(handler->TotalRemainingEnemy(), enemies - Count(wave));
    EXPECT_FALSE(battle->IsStageCompleted()) << "the second wave is to come";
    LeaveBattle();
}

// Sara's turret goes with its owner and with its wave: another member's fall leaves it standing, its caller's fall ends
// it, and so does the end of the wave it was called in. It ends without a fall of its own: no death animation plays.
TEST_F(SummonRun, ATurretEndsWithItsCallerOrItsWaveAndOutlivesAnotherMembersFall) {
    Enter();
    const CharacterList squad = battle->PlayerCharacters();
    ASSERT_GE(squad.size(), 3u);
    const Ref<BaseCharacterController> turret = Summon(sara);
    ASSERT_TRUE(turret->IsExpireWhenOwnerDied() && turret->IsExpireWhenWaveEnd());
    struct Ending {
        bool wasExpired;
        bool isDeathAnimationPlayed;
    };
    std::vector<Ending> endings;
    const auto watch = [&](const Ref<BaseCharacterController>& summon) {
        summon->EventCharacterDied.Add(
            &listener, [&endings](BaseCharacterController* ended) { endings.push_back({ended->IsExpired(), false}); });
        summon->AnimationController()->EventDeathAnimStarted.Add(&listener, [&endings] {
            if (!endings.empty())
                endings.back().isDeathAnimationPlayed = true;
        });
    };
    watch(turret);
    Kill(squad[1]);
    Frames(2);
    ASSERT_NE(squad[1]->GetGameDataID(), sara->GetGameDataID());
    EXPECT_TRUE(endings.empty()) << "another member's fall";
    ASSERT_TRUE(turret);
    EXPECT_FALSE(turret->IsDead());
    Kill(sara);
    ASSERT_EQ(endings.size(), 1u) << "its caller's fall ends it";
    EXPECT_FALSE(endings[0].wasExpired) << "those told of its end still see it standing";
    EXPECT_FALSE(endings[0].isDeathAnimationPlayed);
    EXPECT_TRUE(!turret || turret->IsExpired());
    Step();
    EXPECT_TRUE(!turret || turret->IsDisposed()) << "taken off the field";

    const Ref<BaseCharacterController> second = Summon(squad[2]);
    watch(second);
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
        Kill(enemy);
    ASSERT_EQ(endings.size(), 2u) << "the wave's end ends it";
    EXPECT_FALSE(endings[1].isDeathAnimationPlayed);
    Step();
    EXPECT_TRUE(!second || second->IsDisposed());
    LeaveBattle();
}

// The squad stands in formation order: the front first, the sturdiest leading; then the middle from the strongest
// down; then the back from the weakest up. Each takes its own place of the layout.
TEST_F(BattleRun, TheSquadStandsInItsFormationOrder) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    struct Member {
        int index, priority;
        float attack, defense;
        Vector3 position;
    };
    std::vector<Member> members;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
        auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
        ASSERT_TRUE(player && player->FormationIndex());
        const auto* data = dynamic_cast<const PlayableCharacterData*>(player->CharacterData().Get());
        ASSERT_TRUE(data);
        members.push_back({*player->FormationIndex(), data->PositionPriority, player->GetStatsModel()->Attack,
                           player->GetStatsModel()->Defense, player->GetTransform()->Position()});
    }
    ASSERT_EQ(members.size(), 4u);
    std::ranges::sort(members, {}, &Member::index);
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(members[place].index, place) << "each place once";
    for (int place = 1; place < 4; ++place) {
        const Member& before = members[place - 1];
        const Member& after = members[place];
        SCOPED_TRACE(place);
        EXPECT_LE(before.priority, after.priority);
        if (before.priority != after.priority)
            continue;
        if (after.priority == 1)
            EXPECT_GE(before.defense, after.defense);
        else if (after.priority == 2)
            EXPECT_GE(before.attack, after.attack);
        else
            EXPECT_LE(before.attack, after.attack);
        EXPECT_GT(Distance(before.position, after.position), 0.1f);
    }
    LeaveBattle();
}

// A wave's starting health is a share of each enemy's own maximum; a share of 0 or less is refused and leaves it whole.
TEST_F(BattleRun, AWavesEnemiesStartWithTheShareOfHealthItNames) {
    SignIn();
    EnemyWaveData& first = Wave(TEST_COURTYARD_WAVES[0]);
    first.StartHPs = {50, 0, -10, 100};
    ExpectError("Start HP is less than or equal to 0. This is not allowed. Enemy wave id: test_courtyard_w1, index: 1");
    ExpectError("Start HP is less than or equal to 0. This is not allowed. Enemy wave id: test_courtyard_w1, index: 2");
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<StageManager> stage = battle->GetStageManager();
    const Shared<EnemySquadInfo>& squad = stage->EnemySquadInCurrentWave();
    ASSERT_TRUE(squad);
    const std::vector<float> expected = {0.5f, 1, 1, 1, 1, 1};
    ASSERT_EQ(battle->EnemyCharacters().size(), expected.size());
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters()) {
        const std::optional<int> index = squad->TryGetIndexOfCharacterUId(enemy->GetUId());
        ASSERT_TRUE(index);
        const CharacterStatsController& stats = *enemy->StatsController();
        EXPECT_FLOAT_EQ(stats.Health() / stats.MaxHealth(), expected[*index]) << "enemy " << *index;
    }
    LeaveBattle();
}

// The report counts kills by enemy and squad losses while it tracks, and a wave that is replaced counts no more.
TEST_F(BattleRun, TheMissionReportCountsKillsByEnemyAndLossesWhileItTracks) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Owned<MissionReportController>& reports = battle->GetMissionReportController();
    // The knight first, then the shamans, whatever order their rents completed in.
    CharacterList wave = battle->EnemyCharacters();
    std::ranges::stable_partition(wave, [](const auto& enemy) { return enemy->GetGameDataID() == "vesper_knight"; });
    const CharacterList squad = battle->PlayerCharacters();
    ASSERT_EQ(wave.size(), 6u);
    ASSERT_EQ(wave[0]->GetGameDataID(), "vesper_knight");
    ASSERT_FALSE(squad.empty());
    const auto kill = [this](const Ref<BaseCharacterController>& character) {
        character->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
        Frames(1);
    };
    kill(wave[0]);
    kill(wave[1]);
    kill(wave[2]);
    kill(squad[0]);
    Shared<GameplayReportModel> report = reports->GetGameplayReportModel();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->KilledEnemiesCount, 3);
    EXPECT_EQ(report->KilledEnemies, (Map<std::string, int>{{"vesper_knight", 1}, {"vesper_shaman", 2}}));
    EXPECT_EQ(report->DeathCharactersCount, 1);

    reports->StopTracking();
    kill(wave[3]);
    reports->StartTracking();
    reports->SetEnemyCharacters(CharacterList{wave[5]});
    kill(wave[4]);
    report = reports->GetGameplayReportModel();
    EXPECT_EQ(report->KilledEnemiesCount, 3) << "a fall while not tracking, and one of a replaced wave, count nowhere";
    EXPECT_EQ(report->KilledEnemies.size(), 2u);
    kill(wave[5]);
    EXPECT_EQ(reports->GetGameplayReportModel()->KilledEnemies.at("vesper_shaman"), 3);
    LeaveBattle();
}

// The stage's modifiers act on each list as it is deployed: the squad is the modifiers' allies and each wave their
// opponents. One without a time acts before the list stands on the stage; one with a time waits for the battle clock,
// and a wave that comes after that time gets it at the wait's first look, the next frame.
TEST_F(BattleRun, TheStagesModifiersActOnEachListAsItIsDeployedAndATimedOneAtItsTime) {
    SignIn();
    Game().GetGameDataManager()->TryGetGameplayModifierData("mod-arena-overtime")->ActivationTime = 1;
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", std::nullopt, [&] {
        handler->SelectedStageInfo()->GameplayModifierIds = {"mod-enemy-attack", "mod-arena-overtime"};
    });
    const auto carried = [](const Ref<BaseCharacterController>& character) {
        std::string effects;
        for (const char* effect : {"m-se-enemy-attack", "m-se-arena-overtime"})
            if (character->StatusEffectHandler()->GetActiveStatusEffectStack(effect) > 0)
                effects += std::string(effects.empty() ? "" : " ") + effect;
        return effects;
    };
    const CharacterList squad = battle->PlayerCharacters();
    const CharacterList firstWave = battle->EnemyCharacters();
    ASSERT_FALSE(squad.empty());
    ASSERT_FALSE(firstWave.empty());
    for (const Ref<BaseCharacterController>& cadet : squad)
        EXPECT_EQ(carried(cadet), "") << cadet->GetGameDataID();
    for (const Ref<BaseCharacterController>& enemy : firstWave)
        EXPECT_EQ(carried(enemy), "m-se-enemy-attack") << enemy->GetGameDataID();

    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    const auto step = [&] {
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    };
    while (battle->GetGameTime() < 1 && !battle->IsStageCompleted())
        step();
    ASSERT_FALSE(battle->IsStageCompleted());
    step();
    for (const Ref<BaseCharacterController>& cadet : squad)
        EXPECT_EQ(carried(cadet), "m-se-arena-overtime") << cadet->GetGameDataID();
    for (const Ref<BaseCharacterController>& enemy : firstWave)
        if (!enemy->IsDead())
            EXPECT_EQ(carried(enemy), "m-se-enemy-attack m-se-arena-overtime") << enemy->GetGameDataID();

    // The second wave comes on with the first, and has the second a frame later.
    CharacterList secondWave;
    for (double elapsed = 0; secondWave.empty() && elapsed < 300 && !battle->IsStageCompleted(); elapsed += FRAME) {
        step();
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            if (enemy->IsDeployed() && !enemy->IsDead() && std::ranges::find(firstWave, enemy) == firstWave.end())
                secondWave.push_back(enemy);
    }
    ASSERT_FALSE(secondWave.empty());
    step();
    for (const Ref<BaseCharacterController>& enemy : secondWave)
        EXPECT_EQ(carried(enemy), "m-se-enemy-attack m-se-arena-overtime") << enemy->GetGameDataID();
    LeaveBattle();
}

// A stage that is won when a named enemy falls to a share of its health watches each one as its wave is set, and
// ends the battle the frame after one of them is at that share or below, counted up to the whole percent.
TEST_F(BattleRun, ANamedEnemyBroughtToTheShareOfItsHealthThatTheStageNamesWinsTheBattle) {
    SignIn();
    ASSERT_TRUE(Game().GetGameDataManager()->LoadDocument(R"({"stage_end_condition": {"brute-yields": {
        "id": "brute-yields", "condition_name": "enemy_hp_equal_or_less_than", "parameters": ["vesper_brute", "40"]}}})"));
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    StageEndConditionHandler conditions;
    conditions.Init();
    conditions.StartTracking("brute-yields");

    // The first wave has no brute; the second has two.
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
        enemy->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    Ref<BaseCharacterController> brute;
    for (double elapsed = 0; !brute && elapsed < 120 && !battle->IsStageCompleted(); elapsed += FRAME) {
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            if (enemy->IsDeployed() && !enemy->IsDead() && enemy->GetGameDataID() == "vesper_brute")
                brute = enemy;
    }
    ASSERT_TRUE(brute);
    ASSERT_FALSE(battle->IsStageCompleted());
    // From here only the routines run: the squad lands no blow of its own.
    CharacterStatsController& stats = *brute->StatsController();
    const auto bringTo = [&](float share) {
        while (stats.Health() > share * stats.MaxHealth())
            stats.TakeDamage(stats.Health() - share * stats.MaxHealth(), ActionClassEnum::DamageDirect,
                             ElementTypeEnum::NONE, Guid());
    };
    bringTo(0.401f); // 40.1 %, which counts as 41
    Frames(3);
    EXPECT_FALSE(battle->IsStageCompleted());
    bringTo(0.395f);
    EXPECT_FALSE(battle->IsStageCompleted()) << "the end waits a frame";
    Frame();
    EXPECT_TRUE(battle->IsStageCompleted());
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AdditionalCondition);
    conditions.StopAllTracking();
    conditions.Dispose();
    LeaveBattle();
}

// A listener of a projectile attack may turn its one shot into several: each leaves when the battle clock has run
// the interval of the one before it.
TEST_F(BattleRun, AProjectileAttackMadeIntoThreeShotsLaunchesThemAtTheirIntervalsOfBattleTime) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    Ref<BaseCharacterController> shaman;
    for (double elapsed = 0; !shaman && elapsed < 60 && !battle->IsStageCompleted(); elapsed += FRAME) {
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            if (enemy->GetGameDataID() == "vesper_shaman" && enemy->CombatController()->BasicAttackTarget() &&
                !enemy->GetNormalAttackEventsHandler()->CurrentBasicAttackId().empty())
                shaman = enemy;
    }
    ASSERT_TRUE(shaman);
    // From here only the clock and the routines run, and the shaman's own animation sends no event.
    shaman->GetComponent<Animator>()->SetEnabled(false);
    NormalAttackEventsHandler& attacks = *shaman->GetNormalAttackEventsHandler();
    using Shot = NormalAttackEventsHandler::OverrideProjectileAttackModel;
    attacks.EventPreDoProjectileAttack.Add(&listener, [&](const Shot& shot) {
        std::vector<Shot> shots(3, shot);
        shots[0].NextProjectileInterval = 0.21f;
        shots[1].NextProjectileInterval = 0.51f;
        attacks.SetOverrideProjectileAttack(std::move(shots));
    });
    // A shot counts from the moment it is asked for: one that the pool has to make first comes on a frame later.
    const CharacterProjectileController& projectiles = *shaman->ProjectileController();
    const auto asked = [&] { return projectiles.ActiveProjectiles().size() + projectiles.RunningSpawnCount(); };
    size_t seen = asked();
    std::vector<float> launches;
    const float start = battle->GetGameTime();
    const auto look = [&] {
        for (; seen < asked(); ++seen)
            launches.push_back(battle->GetGameTime() - start);
    };
    attacks.DoProjectileAttack(0);
    look();
    for (int frame = 0; frame < 120 && launches.size() < 4; ++frame) {
        clock->UpdateLogic(static_cast<float>(FRAME));
        Frame();
        look();
    }
    // Each leaves in the first frame at which its wait has run, counted from the one before it.
    ASSERT_EQ(launches.size(), 3u);
    const float frame = static_cast<float>(FRAME);
    EXPECT_EQ(launches[0], 0);
    EXPECT_THAT(launches[1] - launches[0], testing::AllOf(testing::Ge(0.21f), testing::Lt(0.21f + frame)));
    EXPECT_THAT(launches[2] - launches[1], testing::AllOf(testing::Ge(0.51f), testing::Lt(0.51f + frame)));
    LeaveBattle();
}

TEST_F(BattleRun, AWaveThatPutsNobodyOnTheStageEndsItsSpawnInsteadOfHanging) {
    SignIn();
    Wave(TEST_COURTYARD_WAVES[0]).EnemyLevel = {1, 1};
    ExpectError("Enemy ID amount is not matched with enemy level amount");
    ExpectError("DoSpawnEnemiesProcess: the wave put nobody on the stage");
    AllowError("not found in characters list");
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    EXPECT_TRUE(hasLoadFailed) << "the loading hears of the failure, and the player of an error";
    EXPECT_TRUE(battle->EnemyCharacters().empty());
    LeaveBattle();
}

// A stage that cannot be set up, for want of the selected stage or of the pool that holds its ground, reports the
// sub-stage failure, which takes the player back with an error, instead of leaving the loading screen up.
TEST_F(BattleRun, AStageThatCannotBeSetUpReportsTheSubstageFailure) {
    const struct {
        const char* name;
        const char* error;
        std::function<void()> breakIt;
    } CASES[] = {
        {"no selected stage", "DoPreloadStageProcess: GameModeHandler is null",
         [this] { Game().GetGameModeManager()->SelectMode(GameModeEnum::Tower); }},
        {"no sub-stage pool", "Missing Substage Pool while trying to load substages",
         [this] {
             DestroyImmediate(battle->GetStageManager()->GetComponent<SubstagePool>().Get());
             Frame();
         }},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.name);
        ExpectError(each.error);
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", {}, {}, each.breakIt);
        EXPECT_TRUE(hasSubstageLoadFailed);
        LeaveBattle();
    }
}

TEST_F(BattleRun, ASquadOutmatchedLosesWhenItsLastMemberFalls) {
    SignIn();
    for (const char* wave : TEST_COURTYARD_WAVES)
        Wave(wave).EnemyLevel.assign(Wave(wave).EnemyIDs.size(), 60);
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    ASSERT_TRUE(Fight());
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllPlayerCharacterDead);
    EXPECT_TRUE(battle->GameEndedTriggerCharacter());
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::LOSE);
    LeaveBattle();
}

TEST_F(BattleRun, TheClockEndsABattleThatOutlastsItsLimit) {
    SignIn();
    Stage(TEST_COURTYARD).TimeLimit = 3;
    std::vector<float> ticks;
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    battle->EventTimerElapseUpdated.Add(&listener, [&](float left) { ticks.push_back(left); });
    ASSERT_TRUE(Fight());
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::Timeout);
    // One a game second; the last comes with the end when that second completes in the same frame, and none after.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 2, 0.05);
    EXPECT_NEAR(ticks[1], 1, 0.05);
    EXPECT_NEAR(battle->GetMissionReportController()->GetGameplayReportModel()->ClearTime, 3, 0.05);
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_EQ(result.StageResult, StageResultEnum::LOSE);
    LeaveBattle();
}

TEST_F(BattleRun, ALaneAheadEndsWhereTheGroundEnds) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<SubstageContainer> last = battle->GetStageManager()->LatestSubstage();
    ASSERT_TRUE(last);
    const float end = last->GetEndZPosition();
    // A few steps short of the end, as a wave's last enemy stands while nobody is in its sight.
    const Ref<BaseCharacterController> walker = battle->PlayerCharacters().front();
    CharacterMovementController& movement = *walker->MovementController();
    for (const float shortOfEnd : {12.0f, 4.0f, 0.5f}) {
        walker->GetTransform()->SetPosition(Vector3(last->GetWalkableCenter().x, 0, end - shortOfEnd));
        movement.SetIsMovingToNextZone(true);
        const Vector3 heading = movement.GetTargetPosition();
        EXPECT_LE(heading.z, end) << shortOfEnd;
        EXPECT_GT(heading.z, std::min(end - shortOfEnd + 9, end - 2)) << shortOfEnd;
        EXPECT_TRUE(Navigation::TrySamplePosition(heading, 0.01f)) << "the heading is on the mesh, " << shortOfEnd;
    }

    // A ray from above meets the stage's ground; one that misses it leaves its source.
    const StageManager& stage = *battle->GetStageManager();
    const Vector3 above(last->GetWalkableCenter().x, 20, end - 4);
    const Vector3 ground = stage.GetCalculatedPositionOnStage(above, {0, -1, 0});
    EXPECT_NEAR(ground.y, 0, 0.01f);
    EXPECT_NEAR(ground.z, end - 4, 0.01f);
    EXPECT_EQ(stage.GetCalculatedPositionOnStage(above, {0, 1, 0}), above);
    // A wave needs skill indicators when one of its skills aims at less than everyone.
    const struct {
        std::vector<std::string> skills;
        bool needsIndicators;
    } waves[] = {{{}, false},
                 {{"vesper_shaman_skill_01"}, false},
                 {{"vesper_shaman_skill_01", "vesper_brute_skill_01"}, true},
                 {{"vesper_imp_skill_01"}, true}};
    for (const auto& wave : waves)
        EXPECT_EQ(stage.IsSetupEnemyCombatSkillIndicatorValid(wave.skills), wave.needsIndicators) << wave.skills.size();
    ExpectError("IsSetupEnemyCombatSkillIndicatorValid: can't get combat skill data with combatSkillID : nobody");
    EXPECT_FALSE(stage.IsSetupEnemyCombatSkillIndicatorValid({"nobody", "vesper_brute_skill_01"}));
    battle->ForfeitStage();
    Finish();
    LeaveBattle();
}

TEST_F(BattleRun, ACircleSkillReachesTheOpponentsWithinItsWidthOfItsAim) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Shared<EnemyCombatSkillData> data =
        Game().GetGameDataManager()->TryGetEnemyCombatSkillData("vesper_brute_skill_01");
    ASSERT_TRUE(data);
    const Owned<EnemyCombatSkillController> skill = MakeOwned<EnemyCombatSkillController>();
    skill->Initialize(battle->EnemyCharacters().front().Get(), data, 1, {}, 0);
    ASSERT_EQ(skill->TargetingType(), SkillTargetingTypeEnum::Circle);
    const Ref<BaseCharacterController> aimed = battle->PlayerCharacters().front();
    const Vector3 aim = aimed->GetTransform()->Position();
    skill->SetIndicatorStartingPosition(aim);
    const CharacterList reached = skill->GetTargetsInArea();
    EXPECT_TRUE(std::ranges::find(reached, aimed) != reached.end());
    for (const Ref<BaseCharacterController>& character : reached) {
        EXPECT_EQ(character->GameplayFaction(), GameplayFactionEnum::Player) << character->GetName();
        EXPECT_LE(InGameCoordinateHelper::ToGameDistance(glm::distance(aim, character->GetTransform()->Position())),
                  data->SkillWidth)
            << character->GetName();
    }
    skill->SetIndicatorStartingPosition(aim + Vector3(0, 0, -60));
    EXPECT_TRUE(skill->GetTargetsInArea().empty()) << "nobody stands there";
    skill->Dispose();
    // A skill whose group holds nobody says so, as a circle or as a fan.
    auto partnerOnly = MakeShared<EnemyCombatSkillData>(*data);
    partnerOnly->TargetGroupFilter = TargetGroupFilterEnum::Partner;
    for (const char* const indicator : {"circle-enemy", "fan-enemy"}) {
        partnerOnly->PlayerFactionIndicatorId = partnerOnly->EnemyFactionIndicatorId = indicator;
        const Owned<EnemyCombatSkillController> lonely = MakeOwned<EnemyCombatSkillController>();
        lonely->Initialize(battle->EnemyCharacters().front().Get(), partnerOnly, 1, {}, 0);
        lonely->SetMainTarget(aimed);
        lonely->SetIndicatorStartingPosition(aim);
        ExpectError("TryGetTargetsInCircularArea Target group list is empty");
        EXPECT_TRUE(lonely->GetTargetsInArea().empty()) << indicator;
        lonely->Dispose();
    }
    battle->ForfeitStage();
    Finish();
    LeaveBattle();
}

TEST_F(BattleRun, TheSameSeedFightsTheSameBattle) {
    SignIn();
    // A lost battle changes nothing but stamina, so the second fight starts where the first did.
    Stage(TEST_COURTYARD).TimeLimit = 8;
    std::string reports[2];
    for (std::string& report : reports) {
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 1234);
        ASSERT_TRUE(Fight());
        report = BattleReportJson();
        Finish();
        LeaveBattle();
    }
    EXPECT_GT(reports[0].size(), 100u);
    EXPECT_EQ(reports[0], reports[1]);
}

namespace {

/// The playable cast, so that every one of them fights on the squad.
std::vector<std::string> PlayableCast(const GameDataManager& data) {
    std::vector<std::string> ids;
    for (const auto& [id, character] : data.GetAllActivePlayableCharacterData()) {
        // The story's own versions are not the player's to own.
        if (id.find("_story") == std::string::npos)
            ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST_F(BattleRun, SeededBattlesOverTheWholeCastAllEnd) {
    FinishTutorials();
    const int battles = std::getenv("PELLINOR_BATTLES") ? std::atoi(std::getenv("PELLINOR_BATTLES")) : 24;
    LoadGameData();
    const std::vector<std::string> cast = PlayableCast(*Game().GetGameDataManager());
    ASSERT_GE(cast.size(), 4u);
    std::string owned;
    for (const std::string& id : cast)
        owned += (owned.empty() ? "\"" : ", \"") + id + "\"";
    Server().EditStarter(fmt::format(R"({{"characters": [{}]}})", owned));
    SignIn();
    // The acts in the order that they open, moving on when one is won, so that the whole enemy cast fights too.
    std::vector<std::string> acts;
    for (const char* difficulty : {"n", "h", "m"})
        for (const char* chapter : {"01", "02"})
            for (int act = 1; act <= 5; ++act)
                acts.push_back(fmt::format("exped_{}_{}_0{}", chapter, difficulty, act));
    size_t reached = 0;
    std::map<GameEndTypeEnum, int> ends;
    for (int run = 0; run < battles; ++run) {
        std::vector<std::string> squad;
        for (int slot = 0; slot < 4; ++slot)
            squad.push_back(cast[(run * 4 + slot) % cast.size()]);
        Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main)->Characters = squad;
        if (run % 10 == 9) // enough stamina for the next ten
            Server().EditPlayer(R"({"Stamina": {"Current": 200}})");
        EnterBattle(GameModeEnum::Mission, acts[reached], 1000 + run);
        ASSERT_TRUE(Fight()) << "battle " << run << " did not end";
        ++ends[battle->GameEndType()];
        if (Finish().StageResult == StageResultEnum::WIN)
            reached = (reached + 1) % acts.size();
        LeaveBattle();
    }
    for (const auto& [end, count] : ends)
        RecordProperty(fmt::format("end{}", static_cast<int>(end)), count);
}

} // namespace pellinor

#include "game/backend/models/arena_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/arena_requests.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/modes/arena/arena_mode_handler.h"

namespace pellinor {

/// An arena fight against the first opponent of the pool, whose name is kept.
class ArenaRun : public BattleRun {
protected:
    void EnterArena() {
        EnterBattle(GameModeEnum::Arena, "", std::nullopt, [&] {
            Shared<ArenaLeaderboardItemModel> opponent;
            SendRequest<ArenaListOpponentPoolBackendRequest>(
                PlayerId(), Bind(&listener, [&](const EventResponseModel<ArenaListOpponentPoolResponseModel>& reply) {
                    if (reply.Data)
                        for (const auto& pool : reply.Data->OpponentLeaderboardItemPools)
                            if (!pool.empty() && !opponent)
                                opponent = pool.front();
                }));
            AwaitBackend();
            ASSERT_TRUE(opponent);
            Shared<ArenaSquadModel> squad;
            SendRequest<ArenaListOpponentSquadBackendRequest>(
                PlayerId(), opponent->PlayerCode,
                Bind(&listener, [&](const EventResponseModel<ArenaListOpponentSquadResponseModel>& reply) {
                    if (reply.Data)
                        squad = reply.Data->OpponentSquads.GetOr(opponent->PlayerCode);
                }));
            AwaitBackend();
            ASSERT_TRUE(squad);
            SelectedOpponentModel chosen;
            chosen.PlayerCode = opponent->PlayerCode;
            chosen.PlayerName = opponent->PlayerName;
            chosen.SquadModel = squad;
            opponentName = opponent->PlayerName;
            handler.As<ArenaModeHandler>()->SetSelectedEnemySquadInfo(std::move(chosen));
        });
    }

    std::string opponentName;
};

TEST_F(ArenaRun, AnArenaFightEndsWhenOneSquadHasFallenAndIsReported) {
    EnterArena();
    EXPECT_EQ(battle->EnemyCharacters().size(), 4u);
    // The opposing squad stands in its own four slots, each one of the enemies.
    for (const Ref<PlayerCharacterController>& opponent : battle->GetStageManager()->EnemyArenaCharacterControllers())
        EXPECT_TRUE(opponent && std::ranges::count(battle->EnemyCharacters(), Ref<BaseCharacterController>(opponent)));
    ASSERT_TRUE(Fight());
    EXPECT_NE(battle->GameEndType(), GameEndTypeEnum::None);
    const FactionTotalHPModel player = battle->GameplayHandler()->GetFactionTotalHP(GameplayFactionEnum::Player);
    EXPECT_GT(player.TotalHP, 0);
    const EndGameplayResultInfoModel result = Finish();
    EXPECT_TRUE(result.IsSuccess);
    LeaveBattle();
}

// Both teams are named, the player's by the player's own name; a side's health is the share of its whole health
// left, its fallen counted with all of theirs. The opponent's last fall ends the fight before the wave is said to
// have ended, and the fallen stay where they fell instead of going back to the pool.
TEST_F(ArenaRun, TheTeamsAreNamedTheirHealthSharedOutAndTheOpponentsFallenStayWhereTheyFell) {
    EnterArena();
    const Owned<BaseGameplayHandler>& arena = battle->GameplayHandler();
    ASSERT_FALSE(opponentName.empty());
    EXPECT_EQ(arena->GetFactionTeamName(GameplayFactionEnum::Enemy), opponentName);
    EXPECT_EQ(arena->GetFactionTeamName(GameplayFactionEnum::Player),
              Game().GetUserDataManager()->UserData().GetPlayerData().Name());
    const CharacterList opponents = battle->EnemyCharacters();
    ASSERT_EQ(opponents.size(), 4u);
    float total = 0;
    for (const Ref<BaseCharacterController>& opponent : opponents)
        total += opponent->StatsController()->MaxHealth();
    const auto kill = [](const Ref<BaseCharacterController>& character) {
        character->StatsController()->TakeDamage(1e9f, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    };
    kill(opponents[0]);
    const FactionTotalHPModel hurt = arena->GetFactionTotalHP(GameplayFactionEnum::Enemy);
    EXPECT_FLOAT_EQ(hurt.TotalHP, total) << "the fallen count with their whole health";
    EXPECT_FLOAT_EQ(hurt.RemainingHP, total - opponents[0]->StatsController()->MaxHealth());
    EXPECT_NEAR(hurt.RemainingHPPercent, hurt.RemainingHP / total * 100, 1e-3);

    std::optional<bool> endedFirst;
    arena->EventCurrentEnemyWaveEnded.Add(&listener, [&] { endedFirst = battle->IsStageCompleted(); });
    for (size_t i = 1; i < opponents.size(); ++i)
        kill(opponents[i]);
    ASSERT_TRUE(endedFirst.has_value());
    EXPECT_TRUE(*endedFirst) << "the fight is over before the wave is said to end";
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllEnemyCharacterDead);
    EXPECT_EQ(arena->GetFactionTotalHP(GameplayFactionEnum::Enemy).RemainingHPPercent, 0);
    Seconds(5);
    for (const Ref<BaseCharacterController>& opponent : opponents)
        EXPECT_TRUE(opponent->IsRented()) << opponent->GetGameDataID() << " went back to the pool";
    LeaveBattle();
}

// The scenery dims while a flash skill is aimed, the machina wheel is open or the battle shows a skill's targets; the
// first of the ends brings the light back, whatever else is still under way.
TEST_F(BattleRun, TheSceneryDimsWhileASkillIsAimedOrItsTargetsShownAndTheFirstEndLightsItAgain) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const RenderWorld& world = Service<RenderWorld>();
    const auto light = [&world] {
        std::vector<float> values;
        for (const char* name : {"_GlowbalLightVolume", "_GlowbalLightVolume1", "_GlowbalLightVolume2"})
            values.push_back(world.GetGlobalFloat(name, -1));
        return values;
    };
    const std::vector<float> normal(3, 1.0f), dimmed(3, 0.3f);
    EXPECT_EQ(light(), normal) << "set when the battle starts";
    const Owned<FlashSkillInputHandler>& flash = battle->GetSkillInputController()->FlashSkillInputHandler();
    const Owned<MachinaSkillInputHandler>& machina = battle->GetSkillInputController()->MachinaSkillInputHandler();
    ASSERT_TRUE(flash && machina);

    flash->EventSkillAimingStarted("ashford");
    EXPECT_EQ(light(), dimmed);
    battle->TriggerTargetHighlightEnable();
    flash->EventSkillAimingStopped("ashford");
    EXPECT_EQ(light(), normal) << "the ends do not wait for the other starts";
    machina->EventMachinaSkillSelectionStarted();
    EXPECT_EQ(light(), dimmed);
    machina->EventMachinaSkillSelectionStopped();
    EXPECT_EQ(light(), normal);
    battle->TriggerTargetHighlightEnable();
    EXPECT_EQ(light(), dimmed);
    battle->TriggerTargetHighlightDisable();
    EXPECT_EQ(light(), normal);
    LeaveBattle();
}

// A wave may field a custom cadet: it is that cadet, built as a cadet at the entry's level, fighting for the enemy on
// its own, and turned to face the squad.
TEST_F(BattleRun, AnEnemyNamedAfterACustomCadetFightsAsThatCadetOnItsOwn) {
    Server().PublishGameData(R"({"custom_player_character": {"rival_lan": {"id": "rival_lan", "character_id": "lan",
        "level": 20, "quality": 3, "basic_attack_level": 2, "flash_skill_level": 3, "cross_skill_level": 1,
        "machina_skill_level": 1, "passive_skill_level": 1, "combat_skill_level": 2, "equipment_offensive_level": 1,
        "equipment_offensive_tier": 1, "equipment_defensive_level": 1, "equipment_defensive_tier": 1,
        "equipment_utility_level": 1, "equipment_utility_tier": 1}}})");
    SignIn();
    Wave(TEST_COURTYARD_WAVES[0]).EnemyIDs[1] = "rival_lan";
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    ASSERT_FALSE(hasLoadFailed);
    const Shared<EnemySquadInfo>& squad = battle->GetStageManager()->EnemySquadInCurrentWave();
    ASSERT_TRUE(squad);
    Ref<PlayerCharacterController> rival;
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
        if (squad->TryGetIndexOfCharacterUId(enemy->GetUId()) == 1)
            rival = dynamic_cast<PlayerCharacterController*>(enemy.Get());
    ASSERT_TRUE(rival) << "the second enemy is a cadet";
    EXPECT_EQ(rival->GetGameDataID(), "lan");
    EXPECT_EQ(rival->GetGameplayFaction(), GameplayFactionEnum::Enemy);
    ASSERT_TRUE(rival->GetStatsModel());
    EXPECT_EQ(rival->GetStatsModel()->Level, 20);
    EXPECT_GT(rival->StatsController()->MaxHealth(), 0);
    const auto* behaviour = rival->CombatController() ? dynamic_cast<const PlayerCharacterAutoSkillBehavior*>(
                                                            rival->CombatController()->AutoSkillBehavior().Get())
                                                      : nullptr;
    ASSERT_TRUE(behaviour);
    EXPECT_TRUE(behaviour->IsEnableAutoFlashSkill()) << "whatever the player's own setting";
    EXPECT_NEAR(rival->GetTransform()->EulerAngles().y, 180, 0.01f);
    EXPECT_EQ(battle->EnemyCharacters().size(), 6u);
    Fight();
    LeaveBattle();
}

// A wave's boss stands at its sub-stage's boss point and the others at their spawn points, each turned to face the
// squad.
TEST_F(BattleRun, AWavesBossStandsAtTheBossPointAndTheOthersAtTheirSpawnPointsFacingTheSquad) {
    SignIn();
    EnemyWaveData& first = Wave(TEST_COURTYARD_WAVES[0]);
    first.EnemyIDs[0] = "regius_umbra";
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    ASSERT_FALSE(hasLoadFailed);
    const Ref<StageManager> stage = battle->GetStageManager();
    const Shared<EnemySquadInfo>& squad = stage->EnemySquadInCurrentWave();
    ASSERT_TRUE(squad);
    ASSERT_EQ(battle->EnemyCharacters().size(), first.EnemyIDs.size());
    for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters()) {
        const std::optional<int> index = squad->TryGetIndexOfCharacterUId(enemy->GetUId());
        ASSERT_TRUE(index);
        SCOPED_TRACE(*index);
        const Ref<SubstageContainer> substage = enemy->CurrentSubstage();
        ASSERT_TRUE(substage) << "it stands on the stage";
        Vector3 point;
        if (*index == 0) {
            ASSERT_TRUE(substage->BossSpawnPoint());
            point = substage->BossSpawnPoint()->Position();
        } else {
            const std::optional<Vector3> spawn = substage->TryGetSpawnPointByIndex(first.EnemySpawnIndices[*index]);
            ASSERT_TRUE(spawn);
            point = *spawn;
        }
        // The content's points lie on the walkable ground, which the enemies standing there now cut away.
        EXPECT_LT(Distance(enemy->GetTransform()->Position(), point), 0.01f);
        EXPECT_NEAR(enemy->GetTransform()->EulerAngles().y, 180, 0.01f);
    }
    LeaveBattle();
}

// A squad with an empty slot takes the layout for its own number, in its formation order.
TEST_F(BattleRun, ASquadOfThreeStandsOnTheThreePlaceLayoutInItsFormationOrder) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", {}, [&] {
        // As the squad menu leaves a squad whose second cadet has been taken out.
        SquadInfo& squad =
            *Game().GetSquadManager()->TryGetActiveSquadInfo(GameModeEnum(GameModeEnum::Mission)->SquadType);
        squad.Characters[1].clear();
        squad.GenerateDefaultAutoMachinaSettings();
    });
    ASSERT_FALSE(hasLoadFailed);
    ASSERT_EQ(battle->PlayerCharacters().size(), 3u);
    std::map<int, Vector3> places;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
        auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
        ASSERT_TRUE(player && player->FormationIndex());
        places[*player->FormationIndex()] = player->GetTransform()->Position();
    }
    ASSERT_EQ(places.size(), 3u);
    ASSERT_TRUE(places.contains(0) && places.contains(1) && places.contains(2));
    // The three-place layout sets its second place 1.2 ahead of its third; the four-place one sets them abreast.
    EXPECT_NEAR(places[1].z - places[2].z, 1.2f, 0.05f);
    EXPECT_NEAR(places[0].z - places[1].z, 1.2f, 0.05f);
    LeaveBattle();
}

} // namespace pellinor
