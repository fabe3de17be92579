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

} // namespace
} // namespace pellinor
