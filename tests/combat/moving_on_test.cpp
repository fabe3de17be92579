#include "battle_run.h"

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"

namespace pellinor {
namespace {

/// Between fights: the squad walking on to the next zone, and the stage placing the zones ahead of it.
class MovingOn : public BattleRun {
protected:
    /// Steps the battle for that many game seconds.
    void Run(double seconds) {
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        for (double elapsed = 0; elapsed < seconds; elapsed += FRAME) {
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
    }
    void TearDown() override {
        if (battle) {
            battle->ForfeitStage();
            LeaveBattle();
        }
    }
};

TEST_F(MovingOn, WithoutAFormationTheSquadKeepsToFourLanesAndTheOneAheadWaitsForTheOthers) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    bool isWaveOver = false;
    battle->EventCurrentEnemyWaveEnded.Add(&listener, [&] { isWaveOver = true; });
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    for (double elapsed = 0; elapsed < 60 && !isWaveOver; elapsed += FRAME) {
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    }
    // The first wave has fallen and the next stands far ahead, out of sight: the squad moves on.
    ASSERT_TRUE(isWaveOver);
    const float centre = battle->GetStageManager()->PlacedSubstages().GetOr(0)->GetWalkableCenter().x;
    const CharacterList squad = battle->PlayerCharacters();
    ASSERT_EQ(squad.size(), 4u);
    for (const Ref<BaseCharacterController>& cadet : squad) {
        ASSERT_TRUE(cadet->MovementController()->IsMovingToNextZone());
        cadet->MovementController()->SetNextZoneTargetPosition(std::nullopt);
    }
    // Where each stands across the ground, from the centre, and the lane each then heads for. One exactly at the
    // centre counts as right of it.
    const struct {
        float across[4];
        float lanes[4];
    } rows[] = {{{-3, -1, 1, 3}, {-2.5f, -1, 1, 2.5f}},
                {{1, 2, 3, 4}, {-2.5f, -1, 1, 2.5f}},
                {{0, 0.5f, -0.5f, 2}, {-1, 1, -2.5f, 2.5f}},
                {{-0.2f, 0.2f, 5, -5}, {-1, 1, 2.5f, -2.5f}}};
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i)
            squad[i]->GetTransform()->SetPosition(Vector3(centre + row.across[i], 0, 4 + 0.1f * i));
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(squad[i]->MovementController()->GetTargetPosition().x - centre, row.lanes[i], 0.001f)
                << row.across[0] << " " << i;
    }

    // Once they have all left the fight behind them, one cadet has gone on 6.5 ahead of the others, beyond the 6 at
    // which it stops for them.
    for (double elapsed = 0;
         elapsed < 3 &&
         std::ranges::any_of(
             squad, [](const Ref<BaseCharacterController>& cadet) { return cadet->IsCoolDownAfterCombat(); });
         elapsed += FRAME)
        Run(FRAME);
    for (int i = 0; i < 4; ++i)
        squad[i]->GetTransform()->SetPosition(Vector3(centre - 3 + 2 * i, 0, i == 0 ? 10.5f : 4));
    // The others close the gap at about 4.5 a second.
    Run(4 * FRAME);
    CharacterMovementController& ahead = *squad[0]->MovementController();
    EXPECT_NEAR(squad[0]->GetTransform()->Position().z, 10.5f, 0.01f);
    EXPECT_TRUE(ahead.Obstacle()->IsEnabled());
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(squad[i]->GetTransform()->Position().z, 4.1f) << i;
    // It goes on once the last of them is within 6 of it.
    Run(1);
    const float behind = std::min({squad[1]->GetTransform()->Position().z, squad[2]->GetTransform()->Position().z,
                                   squad[3]->GetTransform()->Position().z});
    EXPECT_GT(squad[0]->GetTransform()->Position().z, 10.55f);
    EXPECT_GT(behind, 4.5f);
}

/// Seven sub-stages, the third and the fifth without waves, each wave a single imp.
class SevenSubstages : public MovingOn {
protected:
    SevenSubstages() : MovingOn() {
        std::string substages;
        std::string waves;
        std::string midway;
        for (int i = 0; i < 7; ++i) {
            const bool hasWave = i != 2 && i != 4;
            substages += fmt::format(R"({}"chain_s{}": {{"id": "chain_s{}", "prefab_path": "Substage_courtyard",
                "enemy_wave_ids": [{}], "division_amount": 4}})",
                                     i ? "," : "", i, i, hasWave ? fmt::format("\"chain_w{}\"", i) : "");
            waves += fmt::format(R"({}"chain_w{}": {{"id": "chain_w{}", "division": 2, "enemy_ids": ["vesper_imp"],
                "enemy_spawn_indices": [0], "enemy_level": [1], "combat_skills_levels": [1]}})",
                                 i ? "," : "", i, i);
            if (i > 0 && i < 6)
                midway += fmt::format("{}\"chain_s{}\"", i > 1 ? "," : "", i);
        }
        Server().PublishGameData(fmt::format(R"({{
            "mission_mode_act": {{"exped_01_n_01": {{"stage_id": "chain"}}}},
            "mission_stage": {{"chain": {{"id": "chain", "localization_name": "expedition/act/1-1",
                "currency_required": "AnimaPower", "currency_required_amount": 6, "time_limit": 600,
                "display_enemy_ids": ["vesper_imp"], "starting_substage_id": "chain_s0", "substage_ids": [{}],
                "end_substage_id": "chain_s6", "additive_scenes": ["Sky_courtyard"], "sound_id": "s-bgm-battle"}}}},
            "mission_substage": {{{}}},
            "mission_enemy_wave": {{{}}}}})",
                                             midway, substages, waves));
    }
};

TEST_F(SevenSubstages, ZonesWithoutWavesArePassedInOneStepAndAtMostFourZonesStandAtOnce) {
    // At each move to a further zone: its index, then the zones standing and where each lies.
    std::vector<std::string> moves;
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", {}, {}, [&] {
        battle->GetStageManager()->EventSubStageDataIndexIncreased.Add(&listener, [&](int index) {
            std::string move = fmt::format("{}:", index);
            for (const auto& [placed, substage] : battle->GetStageManager()->PlacedSubstages())
                move += fmt::format(" {}@{:.0f}", placed, substage->GetTransform()->Position().z);
            moves.push_back(move);
        });
    });
    ASSERT_FALSE(hasLoadFailed);
    ASSERT_TRUE(Fight());
    EXPECT_EQ(battle->GameEndType(), GameEndTypeEnum::AllEnemyCharacterDead);
    // Each zone lies one walkable length (24) beyond the one before it; the one three behind goes back to the pool.
    EXPECT_EQ(moves, (std::vector<std::string>{"1: 0@0 1@24 2@48", "3: 1@24 2@48 3@72 4@96", "5: 3@72 4@96 5@120 6@144",
                                               "6: 4@96 5@120 6@144"}));
    EXPECT_EQ(CountLogged("No substage available in pool"), 0);
}

} // namespace
} // namespace pellinor
