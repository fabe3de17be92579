/*
 * Plays the skill-event scene from loading to the last hit, the way a user would, by tapping its
 * texts. The fixture mounts the assets, starts a scene and waits until the manager in
 * SharedContext reports that its setup is complete. One test then follows a flash skill into the
 * partner's cross skill, and the other loads a scene with gaps in its squad and enemy lists.
 * Waiting on conditions keeps the steps in order, since each cut-scene takes time to start and
 * finish.
 */
#include "support/journey.h"

#include "engine/scene/asset.h"
#include "engine/scene/scenes.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/debug/skill_event_test.h"
#include "game/foundation/shared_context.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// A squad whose second entry has no character, and an enemy with no spawn point of its own.
constexpr char GAPS_XML[] = R"(<assets>
  <TestSkillEventPlayer address="SkillEventGapSquad">
    <characters><stats id="ashford" character_type="playable" base_hp="1500" base_atk="120" base_def="70"
                       base_atk_range="1.6" base_move_spd="4.5"/>
      <progressions CharacterId="ashford" XP="4000" Quality="2"/></characters>
    <characters><progressions CharacterId=""/></characters>
    <characters><stats id="lily" character_type="playable" base_hp="900"/><progressions CharacterId="lily"/></characters>
  </TestSkillEventPlayer>
  <TestSkillEventEnemy address="SkillEventGapEnemies">
    <enemies id="vesper_imp" base_hp="620" Level="3" SpawnLocationIndex="0"/>
    <enemies id="vesper_imp" base_hp="620" Level="3" SpawnLocationIndex="9"/>
  </TestSkillEventEnemy>
  <scene address="SkillEventGaps"><use template="SkillEventTestStage" squad="SkillEventGapSquad"
                                       enemies="SkillEventGapEnemies"/></scene>
</assets>)";

/// The skill-event scene as it ships, against the sandbox: it fetches the configuration and the game data itself.
class SkillEventSceneJourney : public Journey {
protected:
    // Both mounts come before StartGame, because the scene, its squad and its enemies are found by
    // address. A failed wait is recorded but does not stop construction, so each test asserts the
    // manager first.
    explicit SkillEventSceneJourney(const std::string& scene = "SkillEventTest") {
        MountContent();
        AssetLibrary::MountFile("skill-event-gaps.xml", GAPS_XML);
        StartGame(scene);
        EXPECT_TRUE(RunUntil([this] {
            // Fetched again on every poll, since the manager is not there until the scene has
            // loaded. The last value stays in the member for the tests.
            manager = SharedContext::Get<TestSkillEventManager>();
            return manager && manager->IsSetupCompleted();
        }));
    }

    void Picture(const std::string& name) {
        // Without this environment variable no picture is written, and the checks run the same
        // either way.
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    Ref<TestSkillEventManager> manager;
};

class SkillEventGapsJourney : public SkillEventSceneJourney {
protected:
    SkillEventGapsJourney() : SkillEventSceneJourney("SkillEventGaps") {}
};

TEST_F(SkillEventSceneJourney, AFlashSkillOnAChosenEnemyBringsThePartnersCrossSkillAfterItsCutscene) {
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->PlayerControllers().size(), 4u) << "the whole squad of the asset";
    // Asserted, not just expected, because the second enemy is taken by index below.
    ASSERT_EQ(manager->EnemyControllers().size(), 3u);
    const Ref<PlayerCharacterController> main = manager->MainPlayerController();
    ASSERT_EQ(main->GetGameDataID(), "ashford");
    const Ref<PlayerCharacterController> partner = manager->GetPlayableCharacter("lily");
    ASSERT_TRUE(partner && partner->GetCrossSkillController());
    EXPECT_EQ(main->GetFlashSkillController()->SkillLevel(), 1) << "the scene's own flash level for the main character";

    // The counters are subscribed before the first tap, so neither skill can finish unnoticed.
    int flashFinished = 0, crossFinished = 0;
    main->GetFlashSkillController()->EventSkillFinished.Add(&listener, [&](BaseSkillController*) { ++flashFinished; });
    partner->GetCrossSkillController()->EventSkillFinished.Add(&listener,
                                                               [&](BaseSkillController*) { ++crossFinished; });
    const Ref<BaseCharacterController> target = manager->EnemyControllers()[1];
    const float healthBefore = target->StatsController()->Health();

    // The order of taps matters: choosing the skill fills the target list, choosing a target
    // selects it, and only then does the use button have something to fire at.
    Tap("text=Flash Skill");
    Tap("targets/text=" + target->GetGameDataID());
    Picture("skill-event-flash-target");
    Tap("text=Use Skill");
    EXPECT_TRUE(RunUntil([&] { return main->GetFlashSkillController()->IsCutscenePlaying(); }, 5))
        << "the flash skill's cut-scene plays";
    Seconds(1);
    EXPECT_EQ(manager->GetTimeController()->CurrentGameSpeedEnum(), GameSpeedEnum::Cutscene);
    Picture("skill-event-flash-cutscene");
    EXPECT_TRUE(RunUntil([&] { return flashFinished == 1; }, 30));
    // The partner's cross skill is never tapped. It has to start by itself after the flash skill
    // has finished, which is why this wait follows the one above.
    EXPECT_TRUE(RunUntil([&] { return partner->GetCrossSkillController()->IsCutscenePlaying(); }, 10))
        << "the partner answers with its cross skill";
    Seconds(1);
    Picture("skill-event-cross-cutscene");
    EXPECT_TRUE(RunUntil([&] { return crossFinished == 1; }, 30));
    Seconds(0.5);
    // Read half a second after the finish event, not in the same frame, so the speed has time to
    // return from Cutscene to Combat.
    EXPECT_EQ(manager->GetTimeController()->CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "after the cut-scenes";
    Picture("skill-event-after");
    // Only a drop is checked, as the exact damage depends on the game data and not on this test.
    EXPECT_LT(target->StatsController()->Health(), healthBefore) << "the chosen enemy took both skills";
}

TEST_F(SkillEventGapsJourney, AnEntryWithoutACharacterEndsTheSquadAndAnEnemyWithoutASpawnPointIsNoTarget) {
    ASSERT_TRUE(manager);
    // The third entry, lily, is complete, yet she is not loaded either: the empty second entry
    // ends the loading instead of being skipped.
    ASSERT_EQ(manager->PlayerControllers().size(), 1u) << "loading stops at the entry without a character";
    EXPECT_EQ(manager->MainPlayerController()->GetGameDataID(), "ashford");
    EXPECT_FALSE(manager->GetPlayableCharacter("lily"));
    ASSERT_EQ(manager->EnemyControllers().size(), 1u) << "the enemy whose spawn point is missing is left out";
    // Both enemies share the id vesper_imp, so a single label shows that the one at location 9 did
    // not reach the target list.
    EXPECT_EQ(FindAll("targets/text=vesper_imp").size(), 1u);
    // Pairings follow the entries of the asset, not the characters that were loaded: three entries
    // give three pairings beside one controller. An index into one list must not be used on the
    // other.
    EXPECT_EQ(manager->GetCharacterPairingInfos().size(), 3u) << "one pairing an entry, none with a partner";
    // -1 stands for no partner.
    EXPECT_EQ(manager->GetCharacterPairingInfos()[2].PartnerSquadIndex, -1);
}

} // namespace
} // namespace pellinor
