#pragma once

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "journeys/dark_layer_check.h"
#include "journeys/menu_lessons.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace pellinor {

/// A brand-new account from the first screen through the lessons, as a newcomer plays them: while a lesson runs, only
/// what it points to (its copies, its dialog's continue) and the free choices it leaves are tapped; between lessons the
/// newcomer plays on, acts on auto and the menus, until the next lesson's condition holds. The server's player is never
/// edited. One step a lesson; a test chains them.
class NewcomerJourney : public MenuLessons {
protected:
    /// From an empty data folder through the first screens to the question whether to play the prologue.
    void ReachTheSkipQuestion() {
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitFor("ConfirmPopup/secondaryConfirmButton", 60);
        Seconds(0.6);
    }
    void AnswerPlayIt() { Tap("ConfirmPopup/secondaryConfirmButton"); }
    void AnswerSkip() { Tap("ConfirmPopup/cancelButton"); }

    /// The battle that the tutorial state hosts, or none.
    GameplayStateController* TutorialBattle() {
        if (!IsIn(GameStateType::Tutorial))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        return host.GetGameplayStateController().Get();
    }
    bool HasTutorial(std::string_view id) {
        return Server().ReadPlayer("/Tutorials").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }

    /// Goes through what a battle lesson puts up until `condition` holds: its lines, read once typed out, and the
    /// free choices of the story it plays (skipping a conversation, its summary, the act's rewards, the result's
    /// continue and the name offered). `during` answers what the lesson itself asks for.
    void FollowTheLessonUntil(const std::function<bool()>& condition, std::string_view what, double limit,
                              const std::function<void()>& during = {}) {
        std::string previous;
        WaitUntil(
            [&] {
                if (condition())
                    return true;
                if (during)
                    during();
                Offer("skipButton");
                Offer("StorySummaryPopup/confirmButton");
                Offer("GenericRewardPopup/closeButton");
                Offer("nameAdjustmentPopup/nameConfirm");
                Offer("OpeningCanvas/skipOpeningButton");
                if (const GameplayStateController* battle = TutorialBattle();
                    battle && battle->CurrentStateType() == GameplayStateType::Result->TypeIndex)
                    Offer("continueButton");
                const std::string line = ShownLine();
                if (!line.empty() && line == previous && IsVisible("tabToContinue")) {
                    // The lesson's first line and, line by line, its last.
                    if (line != lineSeen)
                        StepPictures();
                    // A black ground that the lesson fades in lies under its lines, which are read over it.
                    if (IsVisible("fadeBlackBG"))
                        EXPECT_TRUE(IsVisible("tutorialPagesUnderDialog/fadeBlackBG")) << line;
                    lineSeen = line;
                    Offer("tabToContinue");
                }
                previous = line;
                return false;
            },
            what, limit);
    }

    /// The opening: its clip, skipped once the skip comes, and the first battle, won by the flash skill that its
    /// guide asks for with a drag of the card onto the mark.
    void PlayTheOpeningLesson() {
        WaitForLesson("tut-umbra-01");
        FollowTheLessonUntil([this] { return !IsRunning("tut-umbra-01"); }, "the opening's end", 600,
                             [this] {
                                 if (IsVisible("CombatTutorialPanel/rosettaDragGuide") &&
                                     IsVisible("CombatTutorialPanel/rosettaAimTarget"))
                                     DragAt(Reach("flashSkillPanel/slot3"),
                                            RectOf("CombatTutorialPanel/rosettaAimTarget").Center());
                             });
        EXPECT_TRUE(HasTutorial("tut-umbra-01"));
        EXPECT_TRUE(HasTutorial("tut-opening-01"));
    }
    /// A prologue act: its conversation, its battle on the lesson's terms and its closing, to its checkpoint.
    void PlayThePrologueLesson(std::string_view id) {
        WaitForLesson(id);
        FollowTheLessonUntil([this, id] { return !IsRunning(id); }, id, 900);
        EXPECT_TRUE(HasTutorial(id));
    }

    /// The squad lesson: the copies of Operations, the expedition and its Enter lead to the squad, where the lesson's
    /// cadet takes the second place through the copies of the place, her tile and the confirm, and the copy of Deploy
    /// starts the battle. The battle records it, with the machina lesson.
    void PlaySquadLesson() {
        WaitForLesson("tut-squad-01");
        ReadLine();
        Take("UITutorialSquad/operationButton");
        Take("TutorialCameraCanvas/expeditionButton/operationButton");
        ReadLine();
        Take("UITutorialSquad/enterExpeditionButton");
        if (!IsVisible("UITutorialSquad/squadDeployButton")) {
            Take("UITutorialSquad/squadEmptyButton");
            Take("UITutorialSquad/squadCharacterNode/slotButton");
            Take("UITutorialSquad/squadConfirmButton");
        }
        Take("UITutorialSquad/squadDeployButton");
        WaitForLessonEnd();
    }
    /// The first battle from the menus stops for the machina wheel: held, slid onto Ashford's skill and let go, it
    /// fires the skill, and the battle is the player's again to its result, whose continue leads to the main menu.
    void PlayMachinaLesson() {
        WaitForLesson("tut-cb-03");
        FollowTheLessonUntil([this] { return IsVisible("CombatTutorialPanel3/machinaWheelHandGuiding"); },
                             "the wheel's prompt", BATTLE_LIMIT);
        Seconds(1);
        StepPictures();
        const int pointsBefore = std::stoi(TextOf("machinaPanel/wheel/currentPowerText"));
        Input& input = Service<Input>();
        const Vector2 wheel = Reach("CombatTutorialPanel3/wheel");
        input.FeedMouseMove(wheel);
        input.FeedMouseButton(true);
        Frames(10);
        const Vector2 skill = Reach("CombatTutorialPanel3/tutorialSkill");
        for (int step = 1; step <= 12; ++step) {
            input.FeedMouseMove(Lerp(wheel, skill, float(step) / 12));
            Frames(1);
        }
        Frames(10);
        StepPictures();
        input.FeedMouseButton(false);
        // Let go on the skill, it plays its cut-in and spends its points.
        WaitUntil([this] { return IsVisible("machinaCutinPanel/text=Rally"); }, "the machina skill's cut-in", 10);
        WaitUntil([&] { return std::stoi(TextOf("machinaPanel/wheel/currentPowerText")) < pointsBefore; },
                  "the machina points spent", 10);
        WaitUntil([this] { return HasTutorial("tut-cb-03"); }, "the machina lesson's checkpoint", 60);
        EXPECT_TRUE(HasTutorial("tut-squad-01"));
        WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
        Press("continueButton");
        WaitForLobby();
    }

    /// The recruitment lesson: two lines, the copy of Recruit, the copies of the one-roll and its confirm on the
    /// tutorial's own banner; the seal opened, as a newcomer does; the reveal names the cadet that the server gave,
    /// and the copies of the result's OK and of Home lead back to the main menu.
    void PlayRecruitmentLesson() {
        WaitForLesson("tut-recruit-01");
        ReadLines(2);
        Take("UITutorial3/recruitmentShortcutButton");
        const std::string before = Server().ReadPlayer("/Characters");
        Take("UITutorial3/recruitmentOneRollButton");
        WaitFor("UITutorial3/recruitmentConfirmButton");
        Seconds(0.6);
        ExpectReadsThroughDarkLayer(*this, "TutorialOverlayCanvas/blackOverlay", "Recruitment_ConfirmPopup/content");
        Take("UITutorial3/recruitmentConfirmButton");
        Take("stampArea");
        WaitFor("UITutorial3/recruitmentResultButton", 60);
        const std::string revealed = TextOf("nameText");
        const std::vector<JsonValue> owned = JsonValue::Parse(Server().ReadPlayer("/Characters")).Elements();
        ASSERT_EQ(owned.size(), JsonValue::Parse(before).Elements().size() + 1) << "one cadet received";
        const std::string received = owned.back()["Id"].Text();
        EXPECT_EQ(revealed, LocalizationHelper::GetLocalizedString(fmt::format("character/{}/name", received)))
            << "the reveal shows the cadet received, " << received;
        // The tutorial campaign stays open while the lesson runs, so recruit again is offered at the price just paid.
        const std::string again = TextOf("ResultRecruitOverlayCanvas/recruitButton");
        EXPECT_TRUE(again.starts_with("Recruit ") && again.ends_with(" 0")) << "recruit again reads " << again;
        Take("UITutorial3/recruitmentResultButton");
        ReadLine();
        Take("UITutorial3/recruitmentHomeButton");
        WaitForLessonEnd();
        EXPECT_TRUE(HasTutorial("tut-recruit-01"));
        WaitForLobby();
    }
};

} // namespace pellinor
