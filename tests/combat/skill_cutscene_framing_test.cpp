#include "battle_screen.h"

#include "engine/animation/animation_system.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/service.h"
#include "engine/ui/ui_component.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/widgets/ui_transition_overlay_canvas.h"
#include "game/combat/states/gameplay_cutscene_states.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "support/engine/framing.h"

#include <algorithm>

namespace pellinor {
namespace {

/// One skill cut-scene of the game: who casts it, from which side, and its asset.
struct CutsceneCase {
    std::string CasterId;
    std::string SkillId;
    std::string Path;
    bool IsFoe = false;
};

/// Every skill cut-scene that the game data gives a cadet or a foe.
std::vector<CutsceneCase> EveryCutscene(const GameDataManager& data) {
    std::vector<CutsceneCase> cases;
    Set<std::string> seen;
    const auto add = [&](const Shared<CutsceneSkillData>& skill, bool isFoe) {
        if (skill && skill->HasCutscene() && seen.insert(skill->CutsceneAssetPath))
            cases.push_back({skill->CharacterId, skill->Id, skill->CutsceneAssetPath, isFoe});
    };
    const Table<PlayableCharacterData> cadets = data.GetAllActivePlayableCharacterData();
    for (const Shared<CutsceneSkillData>& skill : data.GetAllCutsceneSkillData())
        if (cadets.TryGet(skill->CharacterId))
            add(skill, false);
    for (const auto& [id, foe] : data.GetAllActiveEnemyCharacterData()) {
        add(data.TryGetEnemyCutsceneSkillData(id), true);
        add(data.TryGetEnemyUltimateSkillData(id), true);
    }
    std::ranges::sort(cases, {}, &CutsceneCase::Path);
    return cases;
}

/// What a frame shows, in the shares of the picture that a model's box takes.
struct ShotFaults {
    std::optional<float> casterOut, casterCut, casterSpeck, targetOut, targetCut, covered;
    std::string targetName;

    void Expect(const std::string& what) const {
        const auto at = [](std::optional<float> time) { return fmt::format("{:.2f} s", time.value_or(0)); };
        EXPECT_FALSE(casterOut) << what << " at " << at(casterOut) << ": the caster is out of the picture";
        EXPECT_FALSE(casterCut) << what << " at " << at(casterCut) << ": the picture's edges cut the caster";
        EXPECT_FALSE(casterSpeck) << what << " at " << at(casterSpeck) << ": the caster is a speck";
        EXPECT_FALSE(targetOut) << what << " at " << at(targetOut) << ": " << targetName
                                << ", struck, is out of the picture";
        EXPECT_FALSE(targetCut) << what << " at " << at(targetCut) << ": the picture's edges cut " << targetName
                                << ", struck";
        EXPECT_FALSE(covered) << what << " at " << at(covered)
                              << ": the closing sweep covers the picture, which shows nothing of the scene";
    }
};

/// A model that reaches past an edge by more than this share of the picture is cut.
constexpr float CUT_MARGIN = 0.01f;
/// A closing sweep whose shade is this opaque leaves nothing of the scene to see.
constexpr float BLANK_SHADE = 0.8f;

/// How far a model reaches in the picture: the middles of its renderers' box faces, which lie on the figure's outline
/// where its box's corners stand off it.
Framed ReachOf(const Camera& camera, SceneObject& model) {
    Framed framed;
    for (const Ref<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
        if (!renderer->GetSceneObject()->IsActiveInHierarchy())
            continue;
        const Bounds bounds = renderer->GetBounds();
        for (int face = 0; face < 6; ++face) {
            Vector3 offset(0, 0, 0);
            offset[face / 2] = face % 2 ? bounds.extents[face / 2] : -bounds.extents[face / 2];
            const Vector3 seen = camera.WorldToViewportPoint(bounds.center + offset);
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

bool IsCut(const Framed& seen) {
    return seen.IsBehind || seen.Min.x < -CUT_MARGIN || seen.Min.y < -CUT_MARGIN || seen.Max.x > 1 + CUT_MARGIN ||
           seen.Max.y > 1 + CUT_MARGIN;
}

/// The battle's squad and first wave, with the cut-in overlay loaded as its states load it: each cut-scene of the game
/// plays in turn as the cut-scene state plays it, the battlefield hidden and the closing sweep at its time, with the
/// caster's actor on the caster's mark and the actors of three fighters of the other side in the slots where a
/// skill's targets stand.
class SkillCutsceneFraming : public BattleScreen {
protected:
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        overlay.Init();
        bool isLoaded = false;
        overlay.LoadTransitionOverlayCanvas(Bind(&listener, [&] { isLoaded = true; }));
        WaitUntil([&] { return isLoaded; }, "the cut-in overlay");
        pool = MakeOwned<CutsceneCharacterPool>();
        pool->Initialize();
        data = Game().GetGameDataManager();
        cutscenes = battle->GetCharacterSkillCutsceneManager();
        // The bosses' actors measured once, to strike the tallest of them.
        for (const auto& [id, foe] : data->GetAllActiveEnemyCharacterData()) {
            if (foe->CharacterType != CharacterTypeEnum::Boss)
                continue;
            if (const Ref<CutsceneCharacter> actor = Rent(id)) {
                Bounds box;
                bool isFirst = true;
                for (const Ref<Renderer>& renderer : actor->GetSceneObject()->GetComponentsInChildren<Renderer>()) {
                    if (isFirst)
                        box = renderer->GetBounds();
                    else
                        box.Encapsulate(renderer->GetBounds());
                    isFirst = false;
                }
                actorHeights[id] = box.extents.y * 2;
                actor->Return();
            }
        }
        battle->GetStageManager()->DisableStageComponents();
    }

    void TearDown() override {
        if (pool)
            pool->Dispose();
        overlay.Dispose();
        BattleScreen::TearDown();
    }

    /// Those whom a skill of that side strikes: for a cadet's, the tallest boss with two common foes; for a foe's,
    /// three cadets.
    std::vector<std::string> TargetsOf(bool isFoe) const {
        std::vector<std::string> ids;
        if (isFoe) {
            for (const auto& [id, cadet] : data->GetAllActivePlayableCharacterData())
                if (Count(ids) < 3)
                    ids.push_back(id);
            return ids;
        }
        std::string boss;
        float bossScale = 0;
        for (const auto& [id, foe] : data->GetAllActiveEnemyCharacterData()) {
            const auto height = actorHeights.find(id);
            const float scale = height == actorHeights.end() ? 0 : height->second;
            if (foe->CharacterType == CharacterTypeEnum::Boss && scale > bossScale) {
                boss = id;
                bossScale = scale;
            } else if (foe->CharacterType == CharacterTypeEnum::Enemy && Count(ids) < 2) {
                ids.push_back(id);
            }
        }
        if (!boss.empty())
            ids.insert(ids.begin(), boss);
        return ids;
    }

    Ref<CutsceneCharacter> Rent(const std::string& id) {
        const Shared<BaseCharacterAssetData> look = data->TryGetCharacterAssetData(id);
        EXPECT_TRUE(look) << id;
        Ref<CutsceneCharacter> rented;
        bool isDone = false;
        StartRoutine(pool->Rent(look ? look->CutsceneCharacterModelPath : "",
                                cutscenes->InitialCutsceneCharacterPosition(),
                                Bind(&listener, [&](Ref<CutsceneCharacter> model) {
                                    rented = model;
                                    isDone = true;
                                })));
        WaitUntil([&] { return isDone; }, "the actor of " + id);
        return rented;
    }

    /// Plays the cut-scene through, checking each frame, and writes a picture every `pictureEvery` seconds when
    /// PELLINOR_PICTURES names a folder.
    ShotFaults Play(const CutsceneCase& shot, float pictureEvery = 0.3f) {
        ShotFaults faults;
        const CutsceneLoader::CutsceneLoadResult load =
            cutscenes->GetCutsceneLoader()->LoadCutsceneController(shot.Path, nullptr);
        Ref<CharacterCutsceneController> cutscene;
        WaitUntil(
            [&] {
                return static_cast<bool>(
                    cutscene = cutscenes->GetCutsceneLoader()->GetCutsceneControllerFromLoadId(load.LoadId));
            },
            "the cut-scene " + shot.Path);
        // Played here without the battle's records of what the skill did, so its signals go to no one.
        cutscenes->UnsubscribeCutsceneController(cutscene.Get());
        if (!cutscene->IsInitialized())
            cutscene->Initialize(pool.Get());

        // The caster stands on the mark as the battle's own cadet would, through its asset's actor.
        const Ref<BaseCharacterController> owner = battle->PlayerCharacters().front();
        const Shared<BaseCharacterAssetData> ownerLook = data->TryGetCharacterAssetData(owner->GetGameDataID());
        const Shared<BaseCharacterAssetData> casterLook = data->TryGetCharacterAssetData(shot.CasterId);
        EXPECT_TRUE(casterLook) << shot.CasterId;
        if (!casterLook)
            return faults;
        Map<Guid, CharacterCutsceneSetupParam> targets;
        for (const std::string& id : TargetsOf(shot.IsFoe)) {
            const Shared<BaseCharacterData> target = data->TryGetCharacterData(id);
            const Guid uid = Guid::NewGuid();
            targets.TryAdd(
                uid, CharacterCutsceneSetupParam{uid, data->TryGetCharacterAssetData(id)->CutsceneCharacterModelPath,
                                                 target->CharacterType, target->Size});
        }
        const std::string ownActor = ownerLook->CutsceneCharacterModelPath;
        ownerLook->CutsceneCharacterModelPath = casterLook->CutsceneCharacterModelPath;
        cutscene->SetupCutscene(owner.Get(), targets, cutscenes->InitialCutsceneCharacterPosition());
        WaitUntil([&] { return !cutscene->IsSetupRunning(); }, "the actors of " + shot.Path);
        ownerLook->CutsceneCharacterModelPath = ownActor;

        std::optional<float> blowAt;
        cutscene->EventSkillActionTrigger.Add(&listener, [&](const std::string&) {
            if (!blowAt)
                blowAt = cutscene->GetTimelinePlayer()->GetCurrentTime();
        });
        bool isEnded = false;
        cutscene->EventCutsceneEnded.Add(&listener, [&] { isEnded = true; });
        cutscene->SetActive(true);
        cutscene->TriggerCharacterCutscene(1);
        const Ref<CutsceneCharacter> caster = cutscene->OwnerCutsceneCharacter();
        EXPECT_TRUE(caster) << shot.Path << ": the caster has no actor";
        std::vector<std::pair<std::string, Ref<SceneObject>>> struck;
        for (const auto& [uid, target] : cutscene->VisibleCutsceneCharacters())
            if (target)
                struck.emplace_back(target->GetSceneObject()->Name(), target->GetSceneObject());
        EXPECT_EQ(Count(struck), Count(targets)) << shot.Path << ": a struck fighter has no place in the picture";

        Ref<SceneObject> close;
        for (Transform* part : cutscene->GetTransform()->Children())
            if (part->GetSceneObject()->Name() == "close")
                close = part->GetSceneObject();
        EXPECT_TRUE(close) << shot.Path << " has no close shot";
        const Ref<TimelinePlayer> timeline = cutscene->GetTimelinePlayer();
        const float duration = timeline->GetDuration();
        bool isSweeping = false;
        float nextPicture = 0.1f;
        for (int frame = 0; frame < 600 && !isEnded && caster; ++frame) {
            Frames(1);
            Service<AnimationSystem>().ShowPoses();
            if (isEnded)
                break;
            const float at = timeline->GetCurrentTime();
            // The cut-scene state's closing sweep.
            if (!isSweeping && at > duration - GameplayCutsceneState::CUT_OUT_DURATION) {
                isSweeping = true;
                overlay.PlayDefaultCutsceneTransition();
            }
            if (at < 0.1f)
                continue;
            const Ref<Camera> camera = Camera::Shown();
            EXPECT_TRUE(camera);
            if (!camera)
                break;
            const Framed seen = FrameOf(*camera, *caster->GetSceneObject());
            if (!seen.IsCentreOnScreen() && !faults.casterOut)
                faults.casterOut = at;
            if (IsCut(ReachOf(*camera, *caster->GetSceneObject())) && !faults.casterCut)
                faults.casterCut = at;
            if (seen.Height() <= 0.15f && !faults.casterSpeck)
                faults.casterSpeck = at;
            // The close shot is the caster's; the others show the field where the blow lands.
            const Ref<CameraBrain> brain = camera->GetComponent<CameraBrain>();
            const bool isCloseShot =
                brain && brain->LiveCamera() && brain->LiveCamera()->GetSceneObject() == close.Get();
            // A struck fighter in the picture stands in it whole, never as a back that fills a corner.
            for (const auto& [name, target] : struck) {
                const Framed framed = FrameOf(*camera, *target);
                const bool isShown = framed.IsCentreOnScreen();
                if (isShown && IsCut(ReachOf(*camera, *target)) && !faults.targetCut) {
                    faults.targetCut = at;
                    faults.targetName = name;
                }
            }
            if (blowAt && at >= *blowAt + 0.1f && !isCloseShot)
                for (const auto& [name, target] : struck) {
                    const Framed framed = FrameOf(*camera, *target);
                    if (!framed.IsCentreOnScreen() && !faults.targetOut) {
                        faults.targetOut = at;
                        faults.targetName = name;
                    }
                    if (IsCut(ReachOf(*camera, *target)) && !faults.targetCut) {
                        faults.targetCut = at;
                        faults.targetName = name;
                    }
                }
            if (SweepShade() >= BLANK_SHADE && !faults.covered)
                faults.covered = at;
            if (at >= nextPicture) {
                Picture(fmt::format("cutscene-{}-{:.1f}", shot.Path, at));
                nextPicture += pictureEvery;
            }
        }
        EXPECT_TRUE(isEnded) << shot.Path << " did not end";
        EXPECT_TRUE(blowAt) << shot.Path << " never struck";
        cutscene->EventSkillActionTrigger.Remove(&listener);
        cutscene->EventCutsceneEnded.Remove(&listener);
        cutscenes->GetCutsceneLoader()->UnloadCutsceneController(load.LoadId);
        // The sweep ends before the next cut-scene.
        Seconds(0.5);
        return faults;
    }

    /// How opaque the closing sweep's shade stands over the picture now.
    float SweepShade() const {
        const Ref<UITransitionOverlayCanvas> canvas = overlay.Overlay();
        return canvas ? ShadeBelow(*canvas->GetTransform()) : 0;
    }
    static float ShadeBelow(Transform& branch) {
        float shade = 0;
        if (branch.GetSceneObject()->Name() == "shade" && branch.GetSceneObject()->IsActiveInHierarchy()) {
            shade = 1;
            for (Transform* step = &branch; step; step = step->Parent())
                if (const Ref<CanvasGroup> group = step->GetSceneObject()->GetComponent<CanvasGroup>())
                    shade *= group->Alpha();
        }
        for (Transform* child : branch.Children())
            shade = std::max(shade, ShadeBelow(*child));
        return shade;
    }

    CutsceneTransitionVisualizer overlay;
    Owned<CutsceneCharacterPool> pool;
    Ref<GameDataManager> data;
    Ref<CharacterSkillCutsceneManager> cutscenes;
    std::map<std::string, float> actorHeights;
};

// Each skill cut-scene of the game, a cadet's or a foe's, frames its caster whole in every shot, the fighters that it
// strikes whole once the blow has landed, and something of the scene to its last frame.
TEST_F(SkillCutsceneFraming, EveryCutsceneHoldsItsCasterAndTheStruckWholeToItsLastFrame) {
    const std::vector<CutsceneCase> cases = EveryCutscene(*data);
    ASSERT_GT(Count(cases), 40);
    EXPECT_TRUE(std::ranges::any_of(cases, &CutsceneCase::IsFoe)) << "the foes' own cut-scenes are played too";
    // PELLINOR_CUTSCENE=<part of an asset's name> plays only those, for their pictures.
    const char* only = std::getenv("PELLINOR_CUTSCENE");
    for (const CutsceneCase& shot : cases) {
        if (only && shot.Path.find(only) == std::string::npos)
            continue;
        SCOPED_TRACE(shot.Path);
        Play(shot).Expect(fmt::format("{} ({}'s {})", shot.Path, shot.CasterId, shot.SkillId));
    }
}

} // namespace
} // namespace pellinor
