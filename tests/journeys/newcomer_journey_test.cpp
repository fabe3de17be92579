#include "journeys/newcomer_journey.h"

#include "engine/animation/animation_system.h"
#include "engine/core/service.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/foundation/shared_context.h"
#include "game/story/timeline_player.h"
#include "support/engine/framing.h"

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

namespace pellinor {
namespace {

// A brand-new account plays the prologue and then every lesson as its condition allows, and ends in the lobby with
// every lesson recorded and nothing over it.
TEST_F(NewcomerJourney, ANewAccountTakesEveryLessonFromTheFirstScreenToTheLobby) {
    ReachTheSkipQuestion();
    AnswerPlayIt();
    PlayTheOpeningLesson();
    PlayThePrologueLesson("tut-prologue-story-01");
    PlayThePrologueLesson("tut-prologue-story-02");
    WaitForLobby();
    PlaySquadLesson();
    PlayMachinaLesson();
    PlayRecruitmentLesson();
    PlayTheMenuLessons();

    // Every lesson of the game's order is recorded, and the lobby stands with nothing over it.
    const std::string recorded = Server().ReadPlayer("/Tutorials");
    for (const Ref<BaseTutorialSequence>& lesson : Tutorials().TutorialSequences())
        EXPECT_NE(recorded.find(fmt::format("\"{}\"", lesson->TutorialId())), std::string::npos)
            << lesson->TutorialId();
    EXPECT_EQ(Tutorials().TutorialSequences().size(), 23u);
    WaitForLobby();
    Seconds(2);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/blackOverlay"));
    EXPECT_FALSE(IsVisible("TutorialOverlayCanvas/tutorialDialogPanel"));
    EXPECT_THAT(Warnings(), testing::IsEmpty());
}

// "Skip" records the battle lessons and leads to the lobby, where the menu lessons begin.
TEST_F(NewcomerJourney, TheSkipOfThePrologueLeadsToTheLobby) {
    ReachTheSkipQuestion();
    AnswerSkip();
    WaitFor("nameAdjustmentPopup/nameConfirm", 90);
    Seconds(0.6);
    Tap("nameAdjustmentPopup/nameConfirm");
    WaitForLobby();
    for (const char* id : {"tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02"})
        EXPECT_TRUE(HasTutorial(id)) << id;
}

// A quit in the middle of the first battle, once its clip is recorded, leaves the battle unrecorded: the next launch
// offers the prologue again and plays the battle from its start, without the clip, to its record.
TEST_F(NewcomerJourney, AQuitInTheFirstBattleStartsTheBattleAgainWithoutTheClip) {
    ReachTheSkipQuestion();
    AnswerPlayIt();
    WaitForLesson("tut-umbra-01");
    FollowTheLessonUntil([this] { return IsVisible("CombatTutorialPanel/rosettaDragGuide"); }, "the flash skill", 600);
    EXPECT_TRUE(HasTutorial("tut-opening-01"));
    EXPECT_FALSE(HasTutorial("tut-umbra-01"));

    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    WaitFor("ConfirmPopup/secondaryConfirmButton", 60);
    Seconds(0.6);
    AnswerPlayIt();
    WaitForLesson("tut-umbra-01");
    bool isClipShown = false;
    FollowTheLessonUntil([this] { return IsVisible("CombatTutorialPanel/rosettaDragGuide"); }, "the flash skill again",
                         600, [&] { isClipShown = isClipShown || IsVisible("OpeningCanvas/skipOpeningButton"); });
    EXPECT_FALSE(isClipShown);
    PlayTheOpeningLesson();
    PlayThePrologueLesson("tut-prologue-story-01");
}

// While the opening waits for Rosetta's drag, its line stands clear of the drag's way, of the battle's timer and of
// the boss's bar, at 16:9, 4:3 and 19.5:9.
TEST_F(NewcomerJourney, TheOpeningsDragLineLeavesTheTimerAndTheBossBarInSightAtEveryShape) {
    ReachTheSkipQuestion();
    AnswerPlayIt();
    WaitForLesson("tut-umbra-01");
    FollowTheLessonUntil(
        [this] {
            return IsVisible("CombatTutorialPanel/rosettaDragGuide") &&
                   IsVisible("CombatTutorialPanel/rosettaAimTarget") && !ShownLine().empty();
        },
        "the line asking for Rosetta's drag", 600);
    const char* folder = std::getenv("PELLINOR_PICTURES");
    for (const auto& [shape, width, height] :
         {std::tuple{"16x9", 1280, 720}, {"4x3", 1440, 1080}, {"19.5x9", 1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.5);
        const Rect line = RectOf(ShownNode());
        for (const char* kept : {"CombatTutorialPanel/rosettaDragPath", "GameplayPanel/timer", "BossHPBar/plate"}) {
            ASSERT_TRUE(IsVisible(kept)) << kept << " at " << shape;
            EXPECT_FALSE(LessonFit::Overlap(line, RectOf(kept)))
                << "\"" << ShownLine() << "\" covers " << kept << " at " << shape;
        }
        if (folder)
            Shot(std::filesystem::path(folder) / (std::string("opening-drag-line-") + shape + ".png"));
    }
    if (folder) {
        TutorialDialogVisualizer& dialog = Tutorials().GetTutorialSequenceHandler().DialogVisualizer();
        ThaiPictures(folder, "opening-drag-line", ShownLineKey(),
                     [&dialog](const std::string& key) { dialog.SetDialogText(key); });
    }
}

// The opening battle ends on Rosetta's flash skill. Drawn at every frame, as a window draws it, its cut-scene shows
// Rosetta in each shot, neither a speck nor cut, and from the blow on the enemies that it strikes beside her.
TEST_F(NewcomerJourney, TheOpeningBattlesFinishingCutsceneFramesRosettaAndHerTargets) {
    ReachTheSkipQuestion();
    AnswerPlayIt();
    WaitForLesson("tut-umbra-01");
    const auto drawn = [] { Service<AnimationSystem>().ShowPoses(); };
    FollowTheLessonUntil(
        [this] {
            return IsVisible("CombatTutorialPanel/rosettaDragGuide") &&
                   IsVisible("CombatTutorialPanel/rosettaAimTarget");
        },
        "Rosetta's flash skill", 600, drawn);
    Seconds(0.5);
    DragAt(Reach("flashSkillPanel/slot3"), RectOf("CombatTutorialPanel/rosettaAimTarget").Center());
    const auto cutscene = [] {
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        const Ref<CharacterCutsceneController> playing =
            battle ? battle->GetCharacterSkillCutsceneManager()->CurrentCutsceneCharacterController() : nullptr;
        return playing && playing->IsActiveInHierarchy() ? playing : nullptr;
    };
    WaitUntil(
        [&] {
            drawn();
            return static_cast<bool>(cutscene());
        },
        "the finishing cut-scene", 30);
    const Ref<CharacterCutsceneController> playing = cutscene();
    const Ref<TimelinePlayer> timeline = playing->GetTimelinePlayer();
    ASSERT_TRUE(playing->OwnerCutsceneCharacter());
    SceneObject& rosetta = *playing->OwnerCutsceneCharacter()->GetSceneObject();
    std::vector<Ref<SceneObject>> targets;
    for (const auto& [uid, target] : playing->VisibleCutsceneCharacters())
        if (target && target != playing->OwnerCutsceneCharacter())
            targets.push_back(target->GetSceneObject());
    EXPECT_FALSE(targets.empty()) << "the enemies struck stand in the cut-scene";

    CutsceneFramingWatch watch;
    int frames = 0;
    float nextPicture = 0.6f;
    while (cutscene() && frames < 600) {
        Frames(1);
        drawn();
        ++frames;
        const float at = timeline->GetCurrentTime();
        if (!cutscene() || at < 0.1f)
            continue;
        const Ref<Camera> camera = Camera::Shown();
        ASSERT_TRUE(camera);
        watch.Watch(*camera, rosetta, targets, at, 1.5f);
        if (at >= nextPicture) {
            if (const char* folder = std::getenv("PELLINOR_PICTURES"))
                Shot(std::filesystem::path(folder) / fmt::format("opening-finishing-cutscene-{:.1f}.png", at));
            nextPicture += 0.6f;
        }
    }
    EXPECT_GT(frames, 60) << "the cut-scene was drawn for too few frames";
    watch.Expect("Rosetta's finishing cut-scene");
}

// The boss of the opening strikes through its own cut-scene once, after its lines: each frame holds it whole, its crown
// under the picture's top, with the cadets that it strikes in view once the blow lands.
TEST_F(NewcomerJourney, TheOpeningBosssOwnCutscenesHoldItWholeWithTheCadetsItStrikes) {
    ReachTheSkipQuestion();
    AnswerPlayIt();
    WaitForLesson("tut-umbra-01");
    const auto drawn = [] { Service<AnimationSystem>().ShowPoses(); };
    const auto bossCutscene = [] {
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        const Ref<CharacterCutsceneController> playing =
            battle ? battle->GetCharacterSkillCutsceneManager()->CurrentCutsceneCharacterController() : nullptr;
        return playing && playing->IsActiveInHierarchy() && playing->OwnerCutsceneCharacter() &&
                       playing->GetSceneObject()->Name().starts_with("Ultimate_")
                   ? playing
                   : nullptr;
    };
    int watched = 0;
    FollowTheLessonUntil(
        [&] { return !IsRunning("tut-umbra-01"); }, "the end of the lesson", 600,
        [&] {
            drawn();
            if (IsVisible("CombatTutorialPanel/rosettaDragGuide") && IsVisible("CombatTutorialPanel/rosettaAimTarget"))
                DragAt(Reach("flashSkillPanel/slot3"), RectOf("CombatTutorialPanel/rosettaAimTarget").Center());
            const Ref<CharacterCutsceneController> playing = bossCutscene();
            if (!playing)
                return;
            ++watched;
            const Ref<TimelinePlayer> timeline = playing->GetTimelinePlayer();
            SceneObject& boss = *playing->OwnerCutsceneCharacter()->GetSceneObject();
            std::vector<Ref<SceneObject>> targets;
            for (const auto& [uid, target] : playing->VisibleCutsceneCharacters())
                if (target && target != playing->OwnerCutsceneCharacter())
                    targets.push_back(target->GetSceneObject());
            EXPECT_FALSE(targets.empty()) << "the cadets struck stand in the cut-scene";
            CutsceneFramingWatch watch;
            std::optional<float> crownCut, cadetCut;
            int frames = 0;
            float nextPicture = 0.3f;
            while (bossCutscene() && frames < 600) {
                Frames(1);
                drawn();
                ++frames;
                const float at = timeline->GetCurrentTime();
                if (!bossCutscene() || at < 0.1f)
                    continue;
                const Ref<Camera> camera = Camera::Shown();
                ASSERT_TRUE(camera);
                watch.Watch(*camera, boss, targets, at, 0.5f);
                if (FrameOf(*camera, boss).Max.y > 1.0f && !crownCut)
                    crownCut = at;
                // A cadet in the picture stands in it whole, not as a back that fills a corner.
                for (const Ref<SceneObject>& target : targets) {
                    const Framed seen = FrameOf(*camera, *target);
                    const bool isShown =
                        !seen.IsBehind && seen.Max.x > 0 && seen.Min.x < 1 && seen.Max.y > 0 && seen.Min.y < 1;
                    if (isShown && (seen.Min.x < 0 || seen.Min.y < 0 || seen.Max.x > 1) && !cadetCut)
                        cadetCut = at;
                }
                if (at >= nextPicture) {
                    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
                        Shot(std::filesystem::path(folder) /
                             fmt::format("opening-boss-cutscene-{}-{:.1f}.png", watched, at));
                    nextPicture += 0.3f;
                }
            }
            EXPECT_GT(frames, 60) << "the cut-scene was drawn for too few frames";
            const std::string what = fmt::format("the boss's cut-scene {}", watched);
            watch.Expect(what);
            EXPECT_FALSE(crownCut) << what << " at " << crownCut.value_or(0) << ": the picture's top cuts the boss";
            EXPECT_FALSE(cadetCut) << what << " at " << cadetCut.value_or(0)
                                   << ": the picture's edges cut a cadet that it strikes";
        });
    EXPECT_EQ(watched, 1) << "the boss's cut-scenes in the lesson";
}

} // namespace
} // namespace pellinor
