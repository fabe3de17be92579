#include "battle_screen.h"

#include "engine/animation/animation_system.h"
#include "engine/core/service.h"
#include "engine/render/renderer.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/records/skill_data.h"
#include "game/story/timeline_player.h"
#include "support/engine/framing.h"

namespace pellinor {
namespace {

/// Each cadet's flash skill played through its cut-scene, over the first act's battle, with the shots checked
/// against where the caster and the targets stand.
class CutsceneFraming : public BattleScreen {
protected:
    /// Enters the first act with the cadet and three others and fights until an enemy stands near the cadet; the
    /// living enemies, or none when the cadet never found one.
    CharacterList Approach(const std::string& cadet) {
        // Three others at its side keep the cadet standing until its aim reaches someone.
        std::string squad = fmt::format("\"{}\"", cadet);
        for (const char* other : {"max", "jeff", "ashford", "lily"})
            if (other != cadet && std::count(squad.begin(), squad.end(), ',') < 3)
                squad += fmt::format(", \"{}\"", other);
        Server().EditStarter(fmt::format(R"({{"characters": [{0}], "squad": [{0}]}})", squad));
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        Game().GetGameplaySettingManager()->SetCutscenePlayMode(CutscenePlayModeEnum::FullCutscene);
        cutscenes = battle->GetCharacterSkillCutsceneManager();
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            if (character->StatsController()->CharacterID() == cadet)
                caster = character.As<PlayerCharacterController>();
        if (!caster)
            return {};
        // The fight runs until an enemy stands near.
        const auto living = [this] {
            CharacterList enemies;
            for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
                if (!enemy->IsDead() && enemy->CharacterUId() != Guid() &&
                    enemy->GetSceneObject()->IsActiveInHierarchy())
                    enemies.push_back(enemy);
            return enemies;
        };
        for (int frame = 0; frame < 600; ++frame) {
            const CharacterList enemies = living();
            if (!enemies.empty() && Distance(enemies.front()->GetWorldPosition(), caster->GetWorldPosition()) < 5)
                break;
            FightFor(FRAME);
        }
        return living();
    }

    /// False when the cadet's flash skill found nobody to hit.
    bool PlayFlashCutscene(const std::string& cadet) {
        const CharacterList enemies = Approach(cadet);
        if (enemies.empty())
            return false;
        // The skill's own aim picks its targets, or, for an aim that a player sweeps by hand, the living enemies
        // stand in for them.
        const std::string& skillId = caster->GetFlashSkillController()->GetSkillData()->Id;
        const Ref<TargetingBehavior> aim = caster->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(skillId);
        aim->UpdateDefaultAimingIndicator(enemies.front()->GetWorldPosition(), 1);
        if (aim->ActiveSkillTargetList().empty())
            aim->SetMockupActiveSkillTargetList(enemies);
        if (aim->ActiveSkillTargetList().empty())
            return false;
        // As the cut-scene states do, deaths wait for the cut-scene's end.
        battle->BlockCharactersDeadEvent();
        EXPECT_TRUE(caster->GetFlashSkillController()->TriggerSkill()) << cadet;
        cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
        RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
        WaitUntil([&] { return !setup.IsRunning(); }, "the cut-scene's set-up");
        timeline = cutscenes->PlayCutscene(CharacterSkillTypeEnum::Flash);
        return static_cast<bool>(timeline);
    }

    /// False when the cadet's cross skill found nobody to hit. The cross skill follows a partner's flash skill that
    /// played in full, on the enemies that the flash skill left standing.
    bool PlayCrossCutscene(const std::string& cadet) {
        const CharacterList enemies = Approach(cadet);
        if (enemies.empty())
            return false;
        Ref<BaseCharacterController> partner;
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            if (character != caster && !character->IsDead())
                partner = character;
        const Owned<CrossSkillController>& cross = caster->GetCrossSkillController();
        if (!partner || !cross)
            return false;
        cutscenes->InitSkillActionResult(CharacterSkillTypeEnum::Flash);
        cutscenes->GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum::Flash)->ShouldPlayCutscene = true;
        if (cross->SetupCrossSkillTargets(partner.Get(), enemies).empty())
            return false;
        battle->BlockCharactersDeadEvent();
        EXPECT_TRUE(cross->TriggerSkill()) << cadet;
        cutscenes->LoadCrossSkillCutscene();
        WaitUntil([&] { return cutscenes->GetCutsceneLoader()->IsCurrentCrossSkillLoadDone(); },
                  "the cross cut-scene's loading");
        cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Cross);
        RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Cross));
        WaitUntil([&] { return !setup.IsRunning(); }, "the cut-scene's set-up");
        timeline = cutscenes->PlayCutscene(CharacterSkillTypeEnum::Cross);
        return static_cast<bool>(timeline);
    }

    /// Draws every frame of the cut-scene as a window does and checks each against where the caster and the
    /// targets stand: the caster in the picture, neither a speck nor cut by its edges, and from the blow on the
    /// targets beside it. A failure names the first frame that breaks each rule.
    void ExpectFramed(SceneObject& cutscene, SceneObject& caster, const std::vector<Ref<SceneObject>>& targets,
                      const std::string& what, float blowAt = 1.5f) {
        CutsceneFramingWatch watch;
        int frames = 0, shot = 0;
        float nextPicture = 0.6f;
        const float duration = timeline->GetDuration();
        while (cutscene.IsActiveSelf() && timeline->GetCurrentTime() < duration - 0.05f && frames < 600) {
            Frames(1);
            Service<AnimationSystem>().ShowPoses();
            ++frames;
            const float at = timeline->GetCurrentTime();
            // The first frames blend in from the battle's camera.
            if (!cutscene.IsActiveSelf() || at < 0.1f)
                continue;
            const Ref<Camera> camera = Camera::Shown();
            ASSERT_TRUE(camera);
            watch.Watch(*camera, caster, targets, at, blowAt);
            if (at >= nextPicture) {
                Picture(fmt::format("cutscene-{}-{}", what, ++shot));
                nextPicture += 0.6f;
            }
        }
        EXPECT_GT(frames, 30) << what << ": the cut-scene was drawn for too few frames";
        watch.Expect(what);
    }

    /// Plays the rest of the cut-scene as a window draws it and names the first moment at which a solid part of
    /// its stage (the impact burst) stands between the camera and a target's face.
    std::optional<float> FirstFaceCovered(SceneObject& cutscene, const std::vector<Ref<SceneObject>>& targets) {
        const Ref<SceneObject> burst = cutscene.FindById("burst");
        if (!burst)
            return std::nullopt;
        const float duration = timeline->GetDuration();
        for (int frames = 0; cutscene.IsActiveSelf() && timeline->GetCurrentTime() < duration - 0.05f && frames < 600;
             ++frames) {
            Frames(1);
            Service<AnimationSystem>().ShowPoses();
            const Ref<Camera> camera = Camera::Shown();
            if (!camera || !burst->IsActiveInHierarchy())
                continue;
            for (const Ref<MeshRenderer>& solid : burst->GetComponentsInChildren<MeshRenderer>()) {
                if (!solid->GetSceneObject()->IsActiveInHierarchy())
                    continue;
                const Framed seen = FrameOf(*camera, *solid->GetSceneObject());
                const float solidDepth = camera->WorldToViewportPoint(solid->GetBounds().center).z;
                for (const Ref<SceneObject>& target : targets) {
                    // The point that blows aim at sits at the height of a figure's face.
                    const Ref<SceneObject> aim = target->FindById("aim");
                    if (!aim)
                        continue;
                    const Vector3 face = camera->WorldToViewportPoint(aim->GetTransform()->Position());
                    if (face.z > solidDepth && face.x > seen.Min.x && face.x < seen.Max.x && face.y > seen.Min.y &&
                        face.y < seen.Max.y)
                        return timeline->GetCurrentTime();
                }
            }
        }
        return std::nullopt;
    }

    Ref<CharacterSkillCutsceneManager> cutscenes;
    Ref<PlayerCharacterController> caster;
    Ref<TimelinePlayer> timeline;
};

const std::vector<std::string> CADETS = {"anne",  "ashford",    "chris",   "conrad", "dantalia", "jeff",   "lan",
                                         "lily",  "locke",      "lucille", "marin",  "max",      "momiji", "naru",
                                         "nora",  "oswald",     "rosetta", "roy",    "ruvozoda", "sara",   "shiyan",
                                         "vicky", "vistamaria", "wakaba",  "zenith"};

class EachCadet : public CutsceneFraming, public testing::WithParamInterface<std::string> {};

// Every drawn frame shows the caster whole enough to read, and once the blow lands its targets stand in the picture
// too. The frames are drawn as a window draws them, since the shots' camera moves play only in a drawn frame.
TEST_P(EachCadet, TheFlashCutsceneFramesItsCasterAndItsTargets) {
    const std::string cadet = GetParam();
    // The passive of a caster that raises its own damage taken is recorded once per blow of the cut-scene.
    AllowError("Action result already contain action Id:c-sa-shiyan-passive-utility-damage-taken-f-up");
    ASSERT_TRUE(PlayFlashCutscene(cadet)) << cadet << "'s flash skill reached nobody";
    const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
    const Ref<CutsceneCharacter> owner = cutscene->OwnerCutsceneCharacter();
    ASSERT_TRUE(owner);
    std::vector<Ref<SceneObject>> targets;
    for (const auto& [uid, target] : cutscene->VisibleCutsceneCharacters())
        if (target && target != owner)
            targets.push_back(target->GetSceneObject());
    ASSERT_FALSE(targets.empty()) << cadet << ": no target stands in the cut-scene";
    ExpectFramed(*cutscene->GetSceneObject(), *owner->GetSceneObject(), targets, cadet);
}

// The flash of the blow lands between the caster and its targets without hiding a target's face.
TEST_P(EachCadet, TheFlashCutscenesBurstLeavesTheTargetsFacesInSight) {
    const std::string cadet = GetParam();
    AllowError("Action result already contain action Id:c-sa-shiyan-passive-utility-damage-taken-f-up");
    ASSERT_TRUE(PlayFlashCutscene(cadet)) << cadet << "'s flash skill reached nobody";
    const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
    const Ref<CutsceneCharacter> owner = cutscene->OwnerCutsceneCharacter();
    ASSERT_TRUE(owner);
    std::vector<Ref<SceneObject>> targets;
    for (const auto& [uid, target] : cutscene->VisibleCutsceneCharacters())
        if (target && target != owner)
            targets.push_back(target->GetSceneObject());
    ASSERT_FALSE(targets.empty()) << cadet << ": no target stands in the cut-scene";
    const std::optional<float> covered = FirstFaceCovered(*cutscene->GetSceneObject(), targets);
    EXPECT_FALSE(covered) << cadet << " at " << covered.value_or(0) << ": the burst hides a target's face";
}

// The cross skill's leap from the far side holds its caster in the picture from the first far shot on, and its
// targets from the blow.
TEST_P(EachCadet, TheCrossCutsceneFramesItsCasterAndItsTargets) {
    const std::string cadet = GetParam();
    AllowError("Action result already contain action Id:c-sa-shiyan-passive-utility-damage-taken-f-up");
    ASSERT_TRUE(PlayCrossCutscene(cadet)) << cadet << "'s cross skill reached nobody";
    const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
    const Ref<CutsceneCharacter> owner = cutscene->OwnerCutsceneCharacter();
    ASSERT_TRUE(owner);
    std::vector<Ref<SceneObject>> targets;
    for (const auto& [uid, target] : cutscene->VisibleCutsceneCharacters())
        if (target && target != owner)
            targets.push_back(target->GetSceneObject());
    ASSERT_FALSE(targets.empty()) << cadet << ": no target stands in the cut-scene";
    ExpectFramed(*cutscene->GetSceneObject(), *owner->GetSceneObject(), targets, "cross-" + cadet);
}
INSTANTIATE_TEST_SUITE_P(, EachCadet, testing::ValuesIn(CADETS), [](const auto& info) { return info.param; });

} // namespace
} // namespace pellinor
