#include "journeys/newcomer_journey.h"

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

} // namespace
} // namespace pellinor
