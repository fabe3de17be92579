#include "battle_screen.h"

#include "engine/render/renderer.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/records/skill_data.h"
#include "game/story/timeline_player.h"

namespace pellinor {
namespace {

/// Where a model shows in the picture: its renderers' box in viewport units (0 to 1 across the screen).
struct Framed {
    Vector2 Min{1e9f, 1e9f};
    Vector2 Max{-1e9f, -1e9f};
    bool IsBehind = false;

    Vector2 Centre() const { return (Min + Max) * 0.5f; }
    bool IsCentreOnScreen() const {
        const Vector2 centre = Centre();
        return !IsBehind && centre.x > 0.05f && centre.x < 0.95f && centre.y > 0.05f && centre.y < 0.95f;
    }
    float Height() const { return Max.y - Min.y; }
};

/// Each cadet's flash skill played through its cut-scene, over the first act's battle, with the shots checked
/// against where the caster and the targets stand.
class CutsceneFraming : public BattleScreen {
protected:
    /// False when the cadet's flash skill found nobody to hit.
    bool PlayFlashCutscene(const std::string& cadet) {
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
        Ref<PlayerCharacterController> caster;
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            if (character->StatsController()->CharacterID() == cadet)
                caster = character.As<PlayerCharacterController>();
        if (!caster)
            return false;
        const std::string& skillId = caster->GetFlashSkillController()->GetSkillData()->Id;
        const Ref<TargetingBehavior> aim = caster->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(skillId);
        // The fight runs until an enemy stands near; the skill's own aim picks its targets, or, for an aim that a
        // player sweeps by hand, the living enemies stand in for them.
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
        const CharacterList enemies = living();
        if (enemies.empty())
            return false;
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

    static Framed Frame(const Camera& camera, SceneObject& model) {
        Framed framed;
        for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
            if (!renderer->GetSceneObject()->IsActiveInHierarchy())
                continue;
            const Bounds bounds = renderer->GetBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 point =
                    bounds.center +
                    Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1) * bounds.extents;
                const Vector3 seen = camera.WorldToViewportPoint(point);
                if (seen.z <= 0) {
                    framed.IsBehind = true;
                    continue;
                }
                framed.Min = glm::min(framed.Min, Vector2(seen.x, seen.y));
                framed.Max = glm::max(framed.Max, Vector2(seen.x, seen.y));
            }
        }
        return framed;
    }

    Ref<CharacterSkillCutsceneManager> cutscenes;
    Ref<TimelinePlayer> timeline;
};

const std::vector<std::string> CADETS = {"anne",  "ashford",    "chris",   "conrad", "dantalia", "jeff",   "lan",
                                         "lily",  "locke",      "lucille", "marin",  "max",      "momiji", "naru",
                                         "nora",  "oswald",     "rosetta", "roy",    "ruvozoda", "sara",   "shiyan",
                                         "vicky", "vistamaria", "wakaba",  "zenith"};

class EachCadet : public CutsceneFraming, public testing::WithParamInterface<std::string> {};

// Every shot shows the caster whole enough to read, and once the blow lands its targets stand in the picture too.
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

    const float duration = timeline->GetDuration();
    int shot = 0;
    for (const float at : {0.6f, 1.5f, duration - 0.2f}) {
        WaitUntil([&] { return !cutscene->IsActiveSelf() || timeline->GetCurrentTime() >= at; }, "the shot", 10);
        ASSERT_TRUE(cutscene->IsActiveSelf()) << cadet << ": the cut-scene ended before " << at;
        const Ref<Camera> camera = Camera::Shown();
        ASSERT_TRUE(camera);
        const Framed caster = Frame(*camera, *owner->GetSceneObject());
        EXPECT_TRUE(caster.IsCentreOnScreen()) << cadet << " at " << at << ": the caster is out of the picture";
        EXPECT_LT(caster.Height(), 1.1f) << cadet << " at " << at << ": the caster is cut by the picture's edges";
        EXPECT_GT(caster.Height(), 0.15f) << cadet << " at " << at << ": the caster is a speck";
        if (at >= 1.5f)
            for (const Ref<SceneObject>& target : targets)
                EXPECT_TRUE(Frame(*camera, *target).IsCentreOnScreen())
                    << cadet << " at " << at << ": a target is out of the picture";
        Picture(fmt::format("cutscene-{}-{}", cadet, ++shot));
    }
}

INSTANTIATE_TEST_SUITE_P(, EachCadet, testing::ValuesIn(CADETS), [](const auto& info) { return info.param; });

} // namespace
} // namespace pellinor
