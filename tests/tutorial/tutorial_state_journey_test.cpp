/*
 * Plays the game from first launch to the lobby with a battle tutorial that the test holds open,
 * and checks that the tutorial state lasts exactly as long as that sequence. The sequence is
 * registered at the title, starts once the top-level machine enters the tutorial state, and ends
 * when the test sets its flag. Its checkpoint then goes to the server and the lobby follows. While
 * it is held, the test also raises a restart error.
 */
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "support/journey.h"

namespace pellinor {
namespace {

/// A battle tutorial that runs while the top-level machine is in the tutorial state, until the test lets it end.
class HeldBattleSequence : public BaseTutorialSequence {
public:
    using BaseTutorialSequence::BaseTutorialSequence;

    std::string TutorialId() const override { return "tut-reroll-unlock-01"; }
    std::string RequiredTutorialId() const override { return ""; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Gameplay; }
    // The sequence is registered while the game is still at the title, so this must refuse until
    // the state changes. The pointer is tested first because it may be null.
    bool CanStartSequence() const override {
        return GameStateController && GameStateController->IsCurrentState(GameStateType::Tutorial);
    }

    // Polled by the routine below; the test sets it to true to let the tutorial finish.
    bool isReleased = false;

protected:
    // The checkpoint is awaited before completion is reported, so the id is already stored when
    // the machine moves on. Swapping the two would let the lobby appear before the server has the
    // record.
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
        co_await WaitUntil([this] { return isReleased; });
        co_await UpdateCheckPointProcess();
        onTutorialCompleted();
    }
};

class TutorialStateJourney : public Journey {
protected:
    GameController& Game() { return Require<GameController>(); }
    // Get is tried first so that polling simply answers false while no GameController is
    // registered, rather than going through Require.
    bool IsIn(GameStateType::Id state) {
        return SharedContext::Get<GameController>() && Game().GetStateController()->IsCurrentState(state);
    }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return IsIn(state); }, "the state");
    }
    // Walks the first-launch screens in their fixed order: language, terms, asset download, guest
    // login. Each panel is awaited before it is tapped, and the function returns with the start
    // button shown but not pressed.
    void StartToTheTitle() {
        StartGame();
        WaitFor("languageSettingPanel/text=English");
        Tap("languageSettingPanel/text=English");
        WaitFor("termOfServicePanel/checkBox");
        Tap("checkBox");
        Tap("acceptButton");
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
    }
};

TEST_F(TutorialStateJourney, ABattleTutorialHoldsTheStateWhichStillTakesARestartErrorThenTheLobbyFollows) {
    // The opening and the prologue acts are done, so the lobby comes after this one.
    Server().EditStarter(
        R"({"tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02"]})");
    StartToTheTitle();
    Owned<HeldBattleSequence> owned = MakeOwned<HeldBattleSequence>(Game());
    // Taken before the move below, which hands the sequence to the machine and leaves owned empty.
    const Ref<HeldBattleSequence> battle = owned.Get();
    TutorialStateController& machine = *Game().GetTutorialStateController();
    machine.RegisterTutorialSequence(std::move(owned));
    Tap("startButton");

    WaitForState(GameStateType::Tutorial);
    WaitUntil([&] { return machine.ActiveTutorialSequence() == battle; }, "the battle tutorial");
    // Gives the state time to leave by mistake; without this pause the next check would only
    // repeat the wait above.
    Seconds(1);
    EXPECT_TRUE(IsIn(GameStateType::Tutorial));

    // Outside a battle the state is ready for a restart, so the error that needs one is shown at once.
    std::vector<std::string> shown;
    Game().GetErrorMessageController()->EventShowErrorMessage.Add(
        &listener, [&](const ErrorMessageDetails& details) { shown.push_back(details.ErrorCodeInfo->ErrorCode); });
    EXPECT_TRUE(Game().IsReadyForGameRestart());
    ExpectError("7000002");
    Game().GetErrorMessageController()->ShowRestartError("7000002");
    Frames(2);
    EXPECT_EQ(shown, std::vector<std::string>{"7000002"});

    battle->isReleased = true;
    WaitForState(GameStateType::Lobby);
    // The held tutorial's id is appended after the four starter ids, which shows that its
    // checkpoint reached the server and kept the earlier entries.
    EXPECT_EQ(
        Server().ReadPlayer("/Tutorials"),
        R"(["tut-umbra-01","tut-opening-01","tut-prologue-story-01","tut-prologue-story-02","tut-reroll-unlock-01"])");
    EXPECT_FALSE(machine.HasActiveTutorialSequence());
}

} // namespace
} // namespace pellinor
