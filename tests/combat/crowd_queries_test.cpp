#include "fixed_battle.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "game/combat/skills/targeting/targeting_helper.h"

namespace pellinor {
namespace {

/// A fixed battle of each size, asked the fighters' questions about one another at every frame as it is fought: each
/// answer must be the one that the plain form (a copy of the side's list, searched in order) gives. The small one
/// comes on in waves, so the stage's list changes under the questions.
class CrowdQueries : public FixedBattle, public testing::WithParamInterface<int> {
protected:
    /// Calls `ask` for every fighter on the stage at every frame of the battle; answers how many frames there were.
    int AtEveryFrame(const std::function<void(const BaseCharacterController&)>& ask) {
        EnterFixedBattle(GetParam());
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        int frames = 0;
        for (; frames < 600 * 60 && !battle->IsStageCompleted(); ++frames) {
            const CharacterList onStage = battle->GetStageManager()->CharactersOnStage();
            for (const Ref<BaseCharacterController>& character : onStage) {
                if (character)
                    ask(*character);
            }
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
        LeaveBattle();
        return frames;
    }
};

// From the fighter's own place and from places around it, with and without the wish for opponents that have sighted
// someone: the same opponent, or none, as the closest of its opponent list.
TEST_P(CrowdQueries, TheClosestOpponentIsTheClosestOfTheOpponentList) {
    RandomStream random(29);
    int asked = 0, found = 0, sightedOnly = 0;
    const int frames = AtEveryFrame([&](const BaseCharacterController& character) {
        const Vector3 own = character.ReferencePositionAsTarget();
        const Vector3 around = own + Vector3(random.Range(-8.0f, 8.0f), 0, random.Range(-8.0f, 8.0f));
        for (const Vector3& position : {own, around}) {
            for (const bool allowDetected : {false, true}) {
                const Ref<BaseCharacterController> plain =
                    TargetingHelper::GetClosestTarget(position, character.GetOpponents(), allowDetected);
                const Ref<BaseCharacterController> closest =
                    TargetingHelper::GetClosestOpponent(character, position, allowDetected);
                ASSERT_EQ(closest.Get(), plain.Get()) << character.GetName() << " at " << position.x << ", "
                                                      << position.z << " with allowDetected " << allowDetected;
                ++asked;
                found += plain != nullptr;
                sightedOnly += allowDetected && plain != nullptr;
            }
        }
    });
    EXPECT_GT(frames, 200);
    EXPECT_GT(asked, 50'000);
    // The battle's answers are mostly someone, and the sighted ones are a real choice too.
    EXPECT_GT(found, asked / 2);
    EXPECT_GT(sightedOnly, asked / 8);
}

// The split that the closest-opponent question reads, against the stage's list filtered afresh at every frame: the
// small battle's second wave changes the list under it.
TEST_P(CrowdQueries, EachSidesOpponentsAreTheStagesCharactersOfTheOtherSideInTheirOrder) {
    int frames = 0, changes = 0;
    CharacterList before;
    EnterFixedBattle(GetParam());
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    const StageManager& stage = *battle->GetStageManager();
    for (; frames < 600 * 60 && !battle->IsStageCompleted(); ++frames) {
        const CharacterList& onStage = stage.CharactersOnStage();
        changes += onStage != before;
        before = onStage;
        for (const GameplayFactionEnum side : {GameplayFactionEnum::Player, GameplayFactionEnum::Enemy}) {
            CharacterList plain;
            for (const Ref<BaseCharacterController>& character : onStage) {
                if (character && character->GameplayFaction() != side)
                    plain.push_back(character);
            }
            ASSERT_EQ(stage.OpponentsOnStage(side), plain) << "frame " << frames;
        }
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    }
    LeaveBattle();
    EXPECT_GT(frames, 200);
    EXPECT_GE(changes, GetParam() == 8 ? 2 : 1);
}

// The sight rays from the camera to every fighter, answered from what each met before while nothing has moved, against
// each cast again; the see-through colliders are sent away, brought back and switched off and on, and the camera lifted
// and lowered, part-way.
TEST_P(CrowdQueries, ASightRayKeptFromAnEarlierStepMeetsWhatItMeetsCastAgain) {
    TransparentController::SetChecking(true);
    const int differencesBefore = TransparentController::CheckedDifferences();
    EnterFixedBattle(GetParam());
    const Ref<TimeController> clock = SharedContext::Get<TimeController>();
    const std::vector<Ref<Collider>> walls = Physics::Colliders(LayerMask::Of({"TransparentObject"}));
    ASSERT_FALSE(walls.empty());
    int frames = 0;
    for (; frames < 600 && !battle->IsStageCompleted(); ++frames) {
        const Ref<Collider>& wall = walls[frames / 40 % walls.size()];
        switch (frames % 40) {
        case 10: wall->GetTransform()->SetPosition(wall->GetTransform()->Position() + Vector3(0, 50, 0)); break;
        case 14: wall->GetTransform()->SetPosition(wall->GetTransform()->Position() - Vector3(0, 50, 0)); break;
        case 20: wall->SetEnabled(false); break;
        case 24: wall->SetEnabled(true); break;
        case 30:
            Camera::Main()->GetTransform()->SetPosition(Camera::Main()->GetTransform()->Position() + Vector3(0, 3, 0));
            break;
        case 34:
            Camera::Main()->GetTransform()->SetPosition(Camera::Main()->GetTransform()->Position() - Vector3(0, 3, 0));
            break;
        default: break;
        }
        battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    }
    const int kept = battle->GameplayHandler()->GetTransparentController()->KeptRayCount();
    LeaveBattle();
    TransparentController::SetChecking(false);
    EXPECT_EQ(TransparentController::CheckedDifferences(), differencesBefore);
    EXPECT_GT(frames, 200);
    EXPECT_GT(kept, frames * GetParam() / 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrowdQueries, testing::Values(8, 60));

} // namespace
} // namespace pellinor
