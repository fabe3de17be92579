#include "support/journey.h"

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

/// The skill-event scene as it ships, against the sandbox: it fetches the configuration and the game data itself.
class SkillEventSceneJourney : public Journey {
protected:
    SkillEventSceneJourney() {
        MountContent();
        StartGame("SkillEventTest");
        EXPECT_TRUE(RunUntil([this] {
            manager = SharedContext::Get<TestSkillEventManager>();
            return manager && manager->IsSetupCompleted();
        }));
    }

    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    Ref<TestSkillEventManager> manager;
};

TEST_F(SkillEventSceneJourney, AFlashSkillOnAChosenEnemyBringsThePartnersCrossSkillAfterItsCutscene) {
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->PlayerControllers().size(), 4u) << "the whole squad of the asset";
    ASSERT_EQ(manager->EnemyControllers().size(), 3u);
    const Ref<PlayerCharacterController> main = manager->MainPlayerController();
    ASSERT_EQ(main->GetGameDataID(), "ashford");
    const Ref<PlayerCharacterController> partner = manager->GetPlayableCharacter("lily");
    ASSERT_TRUE(partner && partner->GetCrossSkillController());
    EXPECT_EQ(main->GetFlashSkillController()->SkillLevel(), 1) << "the scene's own flash level for the main character";

    int flashFinished = 0, crossFinished = 0;
    main->GetFlashSkillController()->EventSkillFinished.Add(&listener, [&](BaseSkillController*) { ++flashFinished; });
    partner->GetCrossSkillController()->EventSkillFinished.Add(&listener,
                                                               [&](BaseSkillController*) { ++crossFinished; });
    const Ref<BaseCharacterController> target = manager->EnemyControllers()[1];
    const float healthBefore = target->StatsController()->Health();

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
    EXPECT_TRUE(RunUntil([&] { return partner->GetCrossSkillController()->IsCutscenePlaying(); }, 10))
        << "the partner answers with its cross skill";
    Seconds(1);
    Picture("skill-event-cross-cutscene");
    EXPECT_TRUE(RunUntil([&] { return crossFinished == 1; }, 30));
    Seconds(0.5);
    EXPECT_EQ(manager->GetTimeController()->CurrentGameSpeedEnum(), GameSpeedEnum::Combat) << "after the cut-scenes";
    Picture("skill-event-after");
    EXPECT_LT(target->StatsController()->Health(), healthBefore) << "the chosen enemy took both skills";
}

} // namespace
} // namespace pellinor
