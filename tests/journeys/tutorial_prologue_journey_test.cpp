#include "game/app/game_controller.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial done but the second act of the prologue.
constexpr std::string_view STARTER = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-squad-01", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01"]
})";

/// The first act was played in the tutorial before, with its progress recorded.
constexpr std::string_view FIRST_ACT_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []}}}}})";

class PrologueTutorialJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    /// The battle that the tutorial state hosts.
    GameplayStateController* TutorialBattle() {
        if (!IsIn(GameStateType::Tutorial))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        return host.GetGameplayStateController().Get();
    }
    void SkipConversation() {
        Press("skipButton");
        Press("StorySummaryPopup/confirmButton");
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_F(PrologueTutorialJourney, TheSecondActIsPlayedBeforeTheLobbyAndIsNotPlayedAgainAfterARestart) {
    // The story act's cadets come with the act's own bond levels rather than the player's.
    AllowError("doesn't contain bond progression with");
    Server().EditStarter(STARTER);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    // The account is made by the sign-in that the start button sends.
    WaitUntil([this] { return !Server().PlayerIds().empty(); }, "the new account");
    Server().EditPlayer(FIRST_ACT_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");

    // The act's own conversation comes first, uncovered by the loading screen.
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    Seconds(1);
    Picture("tutorial-prologue-second-conversation");
    SkipConversation();

    // The act's battle runs in the tutorial state, on the battle scene that it loads once the conversation is over.
    WaitUntil([this] { return TutorialBattle() != nullptr; }, "the act's battle", 60);
    EXPECT_TRUE(IsRunning("tut-prologue-story-02"));
    WaitUntil(
        [this] {
            const GameplayStateController* battle = TutorialBattle();
            return !battle || battle->CurrentStateType() == GameplayStateType::Result->TypeIndex;
        },
        "the result", BATTLE_LIMIT);
    Seconds(1);
    Picture("tutorial-prologue-second-result");
    if (IsVisible("continueButton"))
        Tap("continueButton");
    WaitUntil(
        [this] {
            Offer("skipButton");
            Offer("StorySummaryPopup/confirmButton");
            Offer("GenericRewardPopup/closeButton", [this] { Picture("tutorial-prologue-second-reward"); });
            return !Tutorials().HasActiveTutorialSequence();
        },
        "the act's end", 120);
    WaitForLobby();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-prologue-story-02"), std::string::npos);

    // From nothing but the server's record, the next start goes straight to the lobby.
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_FALSE(IsRunning("tut-prologue-story-02"));
}

} // namespace
} // namespace pellinor
