/*
 * Runs the tutorial state machine and several tutorial page visualizers in a game driven frame by
 * frame, checking what is on screen, what the test server has stored for the player and which
 * errors are raised. Scripted sequences stand in for real lessons: a test registers one with the
 * machine, signs in, and then watches or steers it through its public flags and counters. The
 * machine owns what is registered, so tests hold only references. Starter data, expected errors
 * and injected faults have to be in place before the step that uses them. The page tests build
 * their own visualizers instead and take them through load, show, tap and dispose.
 */
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_skip_tutorial_sequence.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/opening_visualizer.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_character_selection_visualizer.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/tutorial/ui/tutorial_edit_name_popup_visualizer.h"
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"
#include "game/tutorial/ui/tutorial_hangout_visualizer.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"
#include "game/tutorial/ui/tutorial_story_mode_visualizer.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "support/backend_test.h"
#include "support/engine/assets_dir.h"

#include <cstdlib>
#include <fstream>

namespace pellinor {
namespace {

/// A sequence of one dialog line on a dark layer, with one checkpoint.
class ScriptedSequence : public BaseTutorialSequence {
public:
    ScriptedSequence(pellinor::GameController& game, std::string id, std::string required)
        : BaseTutorialSequence(game), id(std::move(id)), required(std::move(required)) {}

    std::string TutorialId() const override { return id; }
    std::string RequiredTutorialId() const override { return required; }
    TutorialTypeEnum TutorialType() const override { return TutorialTypeEnum::Exploration; }
    // The answer follows a flag that tests flip through their reference, so a sequence can be
    // registered and its requirement met while it is still held back.
    bool CanStartSequence() const override { return canStart; }
    // Takes the data, the dialogs and the callback by value, so the coroutine frame keeps its own
    // copies while it is suspended.
    Routine DoSetupTutorialSequenceRoutine(Shared<TutorialData> data, std::vector<Shared<TutorialDialogData>> dialogs,
                                           Callback<bool> callback) override {
        // Counted before the failure branch, so a refused set-up counts as an attempt too; tests
        // rely on this to tell "tried once and failed" from "never tried".
        ++setups;
        if (isSetupFailing) {
            // The callback has to be called on this path as well, since the base set-up that would
            // otherwise report the result is never reached.
            callback(false);
            co_return;
        }
        co_await BaseTutorialSequence::DoSetupTutorialSequenceRoutine(data, dialogs, callback);
    }

    using BaseTutorialSequence::HideSquareHighlightUI;
    using BaseTutorialSequence::RaiseEventSetLeftDialogBubbleActiveStatus;
    using BaseTutorialSequence::RaiseEventSetRightDialogBubbleActiveStatus;
    using BaseTutorialSequence::RaiseEventSetRightDialogNodeActiveStatus;
    using BaseTutorialSequence::ShowSquareHighlightUI;

    // Both flags are read at the moment of use, not at registration, so a change made in the
    // middle of a test affects the next start check or the next set-up.
    bool canStart = true, isSetupFailing = false;
    int setups = 0;
    // Set by the script and never cleared by it. A test that waits for a second run has to reset
    // it first, or the wait ends at once on the old value.
    bool isDialogShown = false;

protected:
    // The script is suspended at two points: until the dialog's callback marks the line finished,
    // and until the checkpoint process returns. Completion is reported only after both, so a
    // listener for completion can count on the checkpoint having been dealt with.
    Routine DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) override {
        RaiseEventSetBlackOverlayActiveStatus(true);
        // Uses at(0), which throws for a sequence without dialog data, so a scripted sequence
        // needs an id for which the game data has at least one line.
        RaiseEventShowDialog(TutorialDialogList.at(0), Bind(this, [this] { IsCurrentDialogFinished = true; }));
        // Set only after the overlay and dialog events have been raised, so a test that sees the
        // flag knows the line has already been asked for.
        isDialogShown = true;
        co_await WaitUntil([this] { return IsCurrentDialogFinished; });
        RaiseEventSetBlackOverlayActiveStatus(false);
        co_await UpdateCheckPointProcess();
        onTutorialCompleted();
    }

private:
    std::string id, required;
};

/// Records the skip and ends.
class ScriptedSkipSequence : public BaseSkipTutorialSequence {
public:
    using BaseSkipTutorialSequence::BaseSkipTutorialSequence;
    std::string SkipTutorialId() const override { return "tut-skip-gameplay-0001"; }

protected:
    Routine DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted) override {
        // The flag is shared between the coroutine and the callback, so a reply that arrives after
        // the coroutine's frame is gone still writes to live memory.
        const auto answered = std::make_shared<bool>(false);
        // The reply's value is ignored: true and false both release the wait, so the script goes
        // on to its end even when the skip is refused.
        RaiseEventSendSkipTutorialToBackend(Unguarded([answered](bool) { *answered = true; }));
        co_await WaitUntil([answered] { return *answered; });
        // The base routine comes last because it is handed the completion callback; calling it
        // before the reply would let the skip finish while the request is still open.
        co_await BaseSkipTutorialSequence::DoSkipTutorialSequenceRoutine(onSkipTutorialCompleted);
    }
};

// Gives each test a starter player who has already done tut-umbra-01, so a lesson that requires it
// is due as soon as the player signs in. Tests call SignIn themselves, which leaves room to
// register sequences, edit the starter or inject faults beforehand.
class TutorialMachineTest : public BackendTest {
protected:
    void SetUp() override {
        // Replaces the starter's tutorials before any sign-in; a test that needs another starting
        // point calls EditStarter again before its own SignIn.
        Server().EditStarter(R"({"tutorials": ["tut-umbra-01"]})");
        LoadGameData();
        Instantiate("UIRoot");
        pages->Init();
    }
    // Takes the UI down in steps: first the machine's dialog layer, then two frames, then the page
    // loader and last the UI parents.
    void TearDown() override {
        Dialog().Unload();
        Frames(2);
        // The loader is disposed only while the shared context still has one, so a test that ends
        // without it does not dispose it here.
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
    }

    TutorialStateController& Machine() { return *Game().GetTutorialStateController(); }
    // Hands the sequence over to the machine and returns a reference for the test to watch. The
    // reference is taken before the move, because the local owner no longer holds the sequence
    // afterwards.
    Ref<ScriptedSequence> Register(const std::string& id, const std::string& required) {
        Owned<ScriptedSequence> sequence = MakeOwned<ScriptedSequence>(Game(), id, required);
        const Ref<ScriptedSequence> ref = sequence.Get();
        Machine().RegisterTutorialSequence(std::move(sequence));
        return ref;
    }
    // This is the machine's own dialog visualizer, the one lessons draw on. The test of repeated
    // loading builds a separate instance and leaves this one alone.
    TutorialDialogVisualizer& Dialog() { return Machine().GetTutorialSequenceHandler().DialogVisualizer(); }
    /// Written only when PELLINOR_PICTURES names a folder.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
};

// The game offers its lessons in one order, each after the one it needs, and has one skip: that of the battles.
TEST_F(TutorialMachineTest, TheLessonsAreRegisteredInTheirOrderWithTheOneSkip) {
    // Pairs of lesson id and required id, where an empty second part means that no other lesson is
    // needed. The order of the rows matters, since the whole list is compared at once.
    const std::vector<std::pair<std::string, std::string>> TABLE = {
        {"tut-umbra-01", ""},
        {"tut-prologue-story-01", "tut-umbra-01"},
        {"tut-prologue-story-02", "tut-prologue-story-01"},
        {"tut-squad-01", "tut-umbra-01"},
        {"tut-cb-03", "tut-umbra-01"},
        {"tut-recruit-01", "tut-prologue-story-02"},
        {"tut-levelup-01", "tut-recruit-01"},
        {"tut-squad-02", "tut-levelup-01"},
        {"tut-reroll-unlock-01", ""},
        {"tut-reroll-01", ""},
        {"tut-beginner-task-01", "tut-squad-02"},
        {"tut-task-01", "tut-beginner-task-01"},
        {"tut-hunt-01", ""},
        {"tut-tactical-01", ""},
        {"tut-blitz-01", ""},
        {"tut-blitz-intensity-01", ""},
        {"tut-side-story-01", ""},
        {"tut-hangout-01", ""},
        {"tut-alchemy-01", ""},
        {"tut-pact-member-01", ""},
        {"tut-enhance-01", ""},
        {"tut-skill-01", ""},
        {"tut-bond-01", ""},
    };
    // Read without signing in or registering anything, so the list holds just what the game itself
    // registered at start.
    std::vector<std::pair<std::string, std::string>> registered;
    for (const Ref<BaseTutorialSequence>& sequence : Machine().TutorialSequences())
        registered.emplace_back(sequence->TutorialId(), sequence->RequiredTutorialId());
    EXPECT_EQ(registered, TABLE);
    ASSERT_EQ(Machine().SkipTutorialSequencesById().size(), 1u);
    EXPECT_TRUE(Machine().SkipTutorialSequencesById().contains("tut-skip-gameplay-0001"));
    // The battles are of the battle kind, so that the tutorial state hosts them; the rest are the menus'.
    for (const Ref<BaseTutorialSequence>& sequence : Machine().TutorialSequences()) {
        const std::string id = sequence->TutorialId();
        // Five of the listed ids match: tut-umbra-01, the two prologue stories, tut-cb-03 and
        // tut-reroll-unlock-01. tut-reroll-01 does not, although its id looks close. Since the
        // check is an equality, a menu lesson marked as Gameplay fails just as a battle lesson
        // without it does.
        const bool isBattle =
            id == "tut-umbra-01" || id.starts_with("tut-prologue") || id == "tut-cb-03" || id == "tut-reroll-unlock-01";
        EXPECT_EQ(sequence->TutorialType() == TutorialTypeEnum::Gameplay, isBattle) << id;
    }
}

// Three sequences cover the three cases: squad is due because its requirement is in the starter,
// later waits for squad, and done is already recorded and must not run again.
TEST_F(TutorialMachineTest, ADueSequenceRunsItsDialogAndCheckpointThenTheNextOneIsOffered) {
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    const Ref<ScriptedSequence> later = Register("tut-squad-02", "tut-squad-01");
    const Ref<ScriptedSequence> done = Register("tut-umbra-01", "");
    SignIn();

    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
    EXPECT_TRUE(Machine().HasActiveTutorialSequence());
    EXPECT_EQ(Machine().ActiveTutorialSequence(), squad);
    // The counters only ever grow, so a sum of zero proves that neither of the two was set up.
    EXPECT_EQ(done->setups + later->setups, 0);
    ASSERT_TRUE(Dialog().Canvas());
    EXPECT_TRUE(Dialog().Canvas()->IsBlackOverlayShown());

    // The first tap completes the line being typed, the next releases it, since the line asks for a touch.
    Seconds(0.1);
    Tap("tabToContinue");
    const std::string line = "Captain, your first expedition is waiting. Open Operations.";
    EXPECT_EQ(Dialog().Panel()->Node(DialogSide::Right).DialogText(), line);
    Picture("tutorial-dialog");
    // The speaker's bubble can fade out and in again, its portrait staying; the left speaker's bubble brings its
    // node with it.
    squad->RaiseEventSetRightDialogBubbleActiveStatus(false);
    // Leaves time for the fade; checking right after the event could still find the bubble in its
    // former state.
    Seconds(0.3);
    EXPECT_FALSE(IsVisible("text=Captain, your first expedition"));
    EXPECT_TRUE(IsVisible("rightDialogNode/characterImage"));
    squad->RaiseEventSetRightDialogBubbleActiveStatus(true);
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("text=Captain, your first expedition"));
    // The node goes as a whole, staying active for its animator, and fades in again.
    squad->RaiseEventSetRightDialogNodeActiveStatus(false);
    Frames(2);
    EXPECT_FALSE(IsVisible("rightDialogNode/characterImage"));
    // Visibility and the active flag are checked apart on purpose: the node is out of sight and
    // reports itself as not shown, yet its scene object is still active.
    EXPECT_TRUE(Dialog().Panel()->Node(DialogSide::Right).GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(Dialog().Panel()->Node(DialogSide::Right).IsShown());
    squad->RaiseEventSetRightDialogNodeActiveStatus(true);
    Frames(2);
    EXPECT_TRUE(Dialog().Panel()->Node(DialogSide::Right).IsShown());
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("text=Captain, your first expedition"));
    squad->RaiseEventSetLeftDialogBubbleActiveStatus(true);
    EXPECT_TRUE(Dialog().Panel()->Node(DialogSide::Left).GetSceneObject()->IsActiveSelf());
    squad->RaiseEventSetLeftDialogBubbleActiveStatus(false);
    // A square frame over a point of the screen, and gone again.
    squad->ShowSquareHighlightUI({Vector3(0, 0, 0)}, Vector2(300, 200));
    EXPECT_TRUE(IsVisible("squareHighlightContainer"));
    squad->HideSquareHighlightUI();
    EXPECT_FALSE(IsVisible("squareHighlightContainer"));
    // None of the bubble, node and highlight changes above may end the lesson; only the tap that
    // follows lets the script go on.
    EXPECT_TRUE(Machine().HasActiveTutorialSequence());
    // This tap finishes the line, which resumes the script and sends its checkpoint. The stored
    // player is read only after the backend has been awaited, or the new id might not be there
    // yet.
    Tap("tabToContinue");
    AwaitBackend();

    EXPECT_EQ(Server().ReadPlayer("/Tutorials"), R"(["tut-umbra-01","tut-squad-01"])");
    // Idle collects again, so the sequence that needed this one is due now.
    ASSERT_TRUE(RunUntil([&] { return later->isDialogShown; }));
    // Once recorded, the lesson is not offered again when the machine looks for due sequences, so
    // its set-up count stays at one.
    EXPECT_EQ(squad->setups, 1);
}

// A checkpoint that the backend refuses is told to the player by the error that restarts the game; the script hears
// that the reply came, is not held by it and runs on to its end, and nothing is recorded.
TEST_F(TutorialMachineTest, ARefusedCheckpointShowsTheRestartErrorAndTheSequenceStillEnds) {
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    // Keeps the lesson from starting during sign-in, so that the test can start it later with the
    // event, after the first verification round is known to be over.
    squad->canStart = false;
    std::vector<std::string> completed;
    Machine().GetTutorialSequenceHandler().EventTutorialSequenceCompleted.Add(
        &listener, [&](const std::string& id) { completed.push_back(id); });
    // The same code, 7000002, is followed all the way: from the injected refusal, through the
    // expected error text, to the list of errors shown to the player.
    Server().InjectFault({.path = "/api/Tutorial/Update", .kind = sandbox::FaultKind::Refuse, .errorCode = "7000002"});
    ExpectError("Update tutorial <tut-squad-01> request has failed due to");
    ExpectError("There is an error code:7000002");
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return Machine().IsVerifyAvailableSequenceCompleted(); }));
    squad->canStart = true;
    GameEvents::Raise(GameEventKeys::Tutorial::VERIFY_CAN_START);
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
    // The refused checkpoint leaves the lesson unrecorded, so it would be due again as soon as it
    // ends. Clearing the flag while it runs keeps the machine in Idle for the checks below.
    squad->canStart = false;

    Seconds(0.1);
    // Two taps are needed: the first completes the typed line, and the second releases it and
    // sends the checkpoint.
    Tap("tabToContinue");
    Tap("tabToContinue");
    AwaitBackend();
    ASSERT_TRUE(RunUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, std::vector<std::string>{"tut-squad-01"});
    EXPECT_TRUE(squad->HasEnded());
    EXPECT_TRUE(Machine().IsCurrentState(TutorialStateTypeEnum::Idle));
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"7000002"});
    EXPECT_EQ(Server().ReadPlayer("/Tutorials"), R"(["tut-umbra-01"])");
}

// A failed set-up must not be retried within the same session, or the machine would loop on the
// same lesson. A restart forgets the failure, and the same registered object is then offered
// again.
TEST_F(TutorialMachineTest, ASequenceWhoseSetUpFailsGivesWayUntilTheNextRestart) {
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    squad->isSetupFailing = true;
    ExpectError("tutorial sequence setup tutorial sequence process can't be completed for tutorial id tut-squad-01");
    ExpectError("Tutorial sequence tut-squad-01 could not start");
    SignIn();

    // The count reaches one at the very start of the set-up, before the refusal is handled, so the
    // wait also asks for the verification round to be complete.
    ASSERT_TRUE(RunUntil([&] { return squad->setups == 1 && Machine().IsVerifyAvailableSequenceCompleted(); }));
    // Thirty more frames give the machine the chance to try again; the count must still be one
    // after them.
    Frames(30);
    EXPECT_FALSE(Machine().HasActiveTutorialSequence());
    EXPECT_TRUE(Machine().IsCurrentState(TutorialStateTypeEnum::Idle));
    EXPECT_EQ(squad->setups, 1);
    EXPECT_EQ(Server().ReadPlayer("/Tutorials"), R"(["tut-umbra-01"])");

    squad->isSetupFailing = false;
    Game().RestartGame(false, false, false);
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
}

// A lesson that the game data does not know is refused as it is made active, and the next due lesson starts instead.
TEST_F(TutorialMachineTest, ALessonTheGameDataLacksGivesWayToTheNextOne) {
    // Registered first and without a requirement, so it comes ahead of squad and has to be refused
    // before squad can start.
    const Ref<ScriptedSequence> ghost = Register("tut-no-such-lesson", "");
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    ExpectError("missing tutorial data for tutorial id tut-no-such-lesson");
    ExpectError("Tutorial sequence tut-no-such-lesson could not start");
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
    // Zero set-ups show that the refusal comes before the sequence's own set-up routine is called,
    // unlike a set-up that runs and reports false.
    EXPECT_EQ(ghost->setups, 0);
    EXPECT_EQ(Machine().ActiveTutorialSequence(), squad);
    EXPECT_TRUE(Machine().IsCurrentState(TutorialStateTypeEnum::Active));
}

TEST_F(TutorialMachineTest, NothingStartsBeforeTheStartConditionAndARestartCleansUp) {
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    squad->canStart = false;
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return Machine().IsVerifyAvailableSequenceCompleted(); }));
    Frames(5);
    EXPECT_FALSE(Machine().HasActiveTutorialSequence());

    squad->canStart = true;
    // The sequence is active on the very next line with no frame in between, so the event is
    // handled while it is being raised. The dialog itself may take further frames, hence the wait
    // after it.
    GameEvents::Raise(GameEventKeys::Tutorial::VERIFY_CAN_START);
    EXPECT_TRUE(Machine().HasActiveTutorialSequence());
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));

    // No frame runs between the restart and the checks, so the active sequence, the verification
    // flag, the dialog layer and the state all have to be reset within the call.
    Game().RestartGame(false, false, false);
    EXPECT_FALSE(Machine().HasActiveTutorialSequence());
    EXPECT_FALSE(Machine().IsVerifyAvailableSequenceCompleted());
    EXPECT_EQ(Dialog().CurrentState(), TutorialDialogVisualizer::State::None);
    EXPECT_TRUE(Machine().IsCurrentState(TutorialStateTypeEnum::Idle));
}

TEST_F(TutorialMachineTest, TheSkipPopupsCancelButtonRunsTheSkipSequence) {
    // Overrides the fixture's starter with a player who has done nothing. The skip is refused once
    // all the tutorials it requires are completed, so this leaves it something to do.
    Server().EditStarter(R"({"tutorials": []})");
    Machine().RegisterSkipTutorialSequence(MakeOwned<ScriptedSkipSequence>(Game()));
    int scripted = 0;
    // The container holds base pointers, so the cast picks out the scripted skip and yields null
    // for other kinds. The loop then checks that the map key equals the id the sequence reports.
    for (const auto& [id, sequence] : Machine().SkipTutorialSequencesById())
        if (dynamic_cast<const ScriptedSkipSequence*>(sequence.Get())) {
            ++scripted;
            EXPECT_EQ(id, sequence->SkipTutorialId());
        }
    EXPECT_EQ(scripted, 1) << "the registered skip is kept under its own id";
    SignIn();
    int cancels = 0;
    Machine().EventCancelSkipTutorialPopup.Add(&listener, [&] { ++cancels; });

    Machine().ShowGameplaySkipTutorialConfirmPopup();
    WaitFor("ConfirmPopup/cancelButton");
    Seconds(0.6);
    Picture("tutorial-skip-popup");
    Tap("ConfirmPopup/cancelButton");
    // The popup answers once it has faded out.
    Seconds(1.5);
    EXPECT_EQ(cancels, 1);
    AwaitBackend();
    ASSERT_TRUE(RunUntil([&] { return !Machine().HasActiveSkipTutorialSequence(); }));
    EXPECT_TRUE(Game().GetTutorialManager()->IsTutorialGameplayFullyCompleted());

    // The first skip has completed the gameplay tutorials, so the same call now ends in an error.
    // The expectation is placed before the call because the refusal is raised from it, with no
    // frame run afterwards.
    ExpectError("Skip tutorial <tut-skip-gameplay-0001> is not valid, all required tutorials are completed.");
    Machine().ShowGameplaySkipTutorialConfirmPopup();
}

// The skip chosen while a lesson runs first clears that lesson away, recording nothing of it; once the skip has run,
// the lesson is due again from its start.
TEST_F(TutorialMachineTest, ASkipChosenWhileALessonRunsClearsTheLessonFirstAndItIsOfferedAgainAfterwards) {
    Machine().RegisterSkipTutorialSequence(MakeOwned<ScriptedSkipSequence>(Game()));
    const Ref<ScriptedSequence> squad = Register("tut-squad-01", "tut-umbra-01");
    SignIn();
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
    // The lesson's layers stand over every popup; this one lets the popup be pressed.
    Dialog().HideBlackOverlay();
    Dialog().SetContinueButtonActiveStatus(false);

    Machine().ShowGameplaySkipTutorialConfirmPopup();
    WaitFor("ConfirmPopup/cancelButton");
    Seconds(0.6);
    Tap("ConfirmPopup/cancelButton");
    // The popup answers once it has faded out.
    ASSERT_TRUE(RunUntil([&] { return Machine().HasActiveSkipTutorialSequence(); }));
    EXPECT_TRUE(Machine().IsCurrentState(TutorialStateTypeEnum::Skip));
    EXPECT_FALSE(Machine().HasActiveTutorialSequence());
    EXPECT_EQ(Dialog().CurrentState(), TutorialDialogVisualizer::State::None) << "the lesson's lines are gone";
    // Tells being cleared from being finished: a lesson that ran to its end reports HasEnded, as
    // in the refused checkpoint test, while this one was dropped halfway.
    EXPECT_FALSE(squad->HasEnded()) << "cleared away, not ended";

    // Still true from the first run, so without this reset the next wait would return at once and
    // prove nothing about the second run.
    squad->isDialogShown = false;
    ASSERT_TRUE(RunUntil([&] { return squad->isDialogShown; }));
    // One set-up for the interrupted run and one for the new offer, which shows that the lesson
    // goes through its whole set-up again and is not resumed.
    EXPECT_EQ(squad->setups, 2);
    EXPECT_EQ(Machine().ActiveTutorialSequence(), squad);
    const std::string recorded = Server().ReadPlayer("/Tutorials");
    // The record must lack the interrupted lesson but hold the prologue story, which the starter
    // did not contain and the skip added. The text is printed on failure.
    EXPECT_EQ(recorded.find("tut-squad-01"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("tut-prologue-story-02"), std::string::npos) << recorded;
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Follows one visualizer through its life. Loading spans several frames, and a repeated load is
// refused for two different reasons: by the state while the first load runs, and by the kept load
// routine after an unload has set the state back to None.
TEST_F(TutorialMachineTest, TheOpeningPagesSkipButtonIsPressedOncePerTapAndTheVisualizerLoadsOnce) {
    SignIn();
    Owned<OpeningVisualizer> opening = MakeOwned<OpeningVisualizer>();
    opening->Init();
    opening->ShowSkipOpeningButton(); // without the page, nothing happens
    opening->Load();
    EXPECT_EQ(opening->CurrentState(), OpeningVisualizer::State::Loading);
    ExpectError("Load: Can't perform loading process in Loading state.");
    opening->Load();
    ASSERT_TRUE(RunUntil([&] { return opening->CurrentState() == OpeningVisualizer::State::Loaded; }));

    int skips = 0;
    opening->EventSkipOpeningButtonClicked.Add(&listener, [&] { ++skips; });
    opening->Show();
    opening->ShowSkipOpeningButton();
    WaitFor("OpeningCanvas/skipOpeningButton");
    Picture("tutorial-opening-skip");
    Tap("OpeningCanvas/skipOpeningButton");
    EXPECT_EQ(skips, 1);
    opening->HideSkipOpeningButton();
    Frames(1);
    EXPECT_FALSE(IsVisible("OpeningCanvas/skipOpeningButton"));

    opening->Unload();
    EXPECT_EQ(opening->CurrentState(), OpeningVisualizer::State::None);
    // The state is None here, so the state check no longer stops the call; the message names the
    // routine left from the first load instead.
    ExpectError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    opening->Load();
    opening->Dispose();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// The dialog layer is asked for once; a second load while the first runs, or after it, is refused and says so.
TEST_F(TutorialMachineTest, TheDialogLayerRefusesASecondLoadWithItsState) {
    SignIn();
    Owned<TutorialDialogVisualizer> dialog = MakeOwned<TutorialDialogVisualizer>();
    dialog->Load(std::nullopt);
    EXPECT_EQ(dialog->CurrentState(), TutorialDialogVisualizer::State::Loading);
    ExpectError("TutorialDialogVisualizer| Load: Can't perform loading process in Loading state.");
    dialog->Load(std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return dialog->CurrentState() == TutorialDialogVisualizer::State::Loaded; }));
    // The message carries the state's name, so the refusal during the load and the one after it
    // are two separate expectations.
    ExpectError("TutorialDialogVisualizer| Load: Can't perform loading process in Loaded state.");
    dialog->Load(std::nullopt);
    dialog->Unload();
    EXPECT_EQ(dialog->CurrentState(), TutorialDialogVisualizer::State::None);
    dialog->Dispose();
}

// A line types itself at a hundred characters a second, whatever the frames: on frames of 35 ms three or four come
// each frame, what is left of a frame carrying over to the next, and it ends, calling back once, when it is whole.
TEST_F(TutorialMachineTest, ALineTypesAtAHundredCharactersASecondWhateverTheFrames) {
    SignIn();
    Dialog().Load(std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return Dialog().CurrentState() == TutorialDialogVisualizer::State::Loaded; }));
    const Shared<TutorialDialogData> line = Game().GetGameDataManager()->TryGetTutorialDialogData("tut-squad-01-00");
    ASSERT_TRUE(line);
    const std::string text = LocalizationHelper::GetLocalizedString(line->LocalizationText);
    // An assertion, since the frame counts further down are worked out for exactly 59 characters;
    // if the game data's text changes, they have to be worked out again.
    ASSERT_EQ(text.size(), 59u) << text;
    Dialog().ShowDialogPanel();
    // The panel is shown and filled with the line's data before the typing routine starts, as the
    // typed text is then read from the right-hand node.
    Dialog().Populate(*line);
    int ended = 0;
    RoutineSlot typing;
    typing.Restart(Dialog().DoShowDialogSequenceRoutine(line->LocalizationText, Unguarded([&] { ++ended; })));
    const auto shown = [this] { return Dialog().Panel()->Node(DialogSide::Right).DialogText().size(); };

    // At a hundred characters a second, 35 ms is worth 3.5 characters. A whole number is shown
    // each frame and the half carries over, so four frames add 14 characters, in steps such as 3,
    // 4, 3 and 4.
    constexpr double STEP = 0.035;
    std::vector<size_t> counts;
    // Stops on the frame that calls back, so the last count belongs to the ending frame. The limit
    // of thirty keeps a line that never ends from hanging the test.
    for (int frame = 0; frame < 30 && !ended; ++frame) {
        Frame(STEP);
        counts.push_back(shown());
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(Dialog().Panel()->Node(DialogSide::Right).DialogText(), text);
    // 59 characters take 0.59 s: seventeen frames of 35 ms type them, and the eighteenth shows the line whole.
    EXPECT_EQ(counts.size(), 18u);
    // Leaves out the first frame, which has no predecessor, and the last, which only ends the
    // line. With 18 counts, indexes 1 to 16 are compared. The counts are unsigned, so a text that
    // shrank would wrap to a huge difference and fail the upper bound.
    for (size_t frame = 1; frame + 1 < counts.size(); ++frame) {
        EXPECT_GE(counts[frame] - counts[frame - 1], 3u) << "frame " << frame;
        EXPECT_LE(counts[frame] - counts[frame - 1], 4u) << "frame " << frame;
    }
    // Runs on after the end to show that the finished routine does not call back a second time.
    Frames(5);
    EXPECT_EQ(ended, 1);
}

// The visualizer only reports taps; it is the caller who marks a card as picked and turns on the
// confirm button. The test plays the part of the sequence here.
TEST_F(TutorialMachineTest, ThePickedCharacterCardShowsItsArtAndDescriptionAndTakesNoMoreTaps) {
    SignIn();
    Owned<TutorialCharacterSelectionVisualizer> choice = MakeOwned<TutorialCharacterSelectionVisualizer>();
    choice->Init();
    choice->Load();
    ASSERT_TRUE(RunUntil([&] { return choice->CurrentState() == TutorialPageState::Loaded; }));
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel")) << "hidden until the sequence shows it";
    EXPECT_EQ(choice->GetAllCharacterCardIds(), (Set<std::string>{"momiji", "locke", "conrad"}));

    std::vector<std::string> tapped;
    int confirms = 0;
    choice->EventCharacterCardClicked.Add(&listener, [&](const std::string& id) { tapped.push_back(id); });
    choice->EventConfirmButtonClicked.Add(&listener, [&] { ++confirms; });
    choice->ShowCharacterSelectionPanel();
    WaitFor("TutorialCharacterSelectionPanel/card1");
    EXPECT_TRUE(IsVisible("selectCharacterText"));
    Tap("TutorialCharacterSelectionPanel/card1");
    ASSERT_EQ(tapped, std::vector<std::string>{"locke"});

    choice->SetCharacterCardSelectStatus("locke", true);
    choice->SetActiveConfirmButton(true);
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("selectCharacterText"));
    const std::string detail = LocalizationHelper::GetLocalizedString(
        Game().GetGameDataManager()->TryGetPlayableCharacterProfileData("locke")->LocalizaitonCharacterDetail);
    // Guards the comparison below, which would also pass if the localized text and the label were
    // both empty.
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(TextOf("characterDescriptionText"), detail);
    Picture("tutorial-character-selection");
    // Reaching the button must throw, which is how the test shows that a picked card cannot be
    // pressed, without having to tap it and wait for nothing.
    EXPECT_THROW(Reach("TutorialCharacterSelectionPanel/card1/gameButton"), DriveError) << "a picked card";

    // Picking another releases the first, which takes taps again.
    choice->SetCharacterCardSelectStatus("locke", false);
    choice->SetCharacterCardSelectStatus("momiji", true);
    Seconds(0.5);
    Tap("TutorialCharacterSelectionPanel/card1");
    Tap("TutorialCharacterSelectionPanel/confirmButton");
    // The second "locke" comes from the tap after the card was released. Marking momiji by call
    // adds nothing to the list, as only taps raise the event.
    EXPECT_EQ(tapped, (std::vector<std::string>{"locke", "locke"}));
    EXPECT_EQ(confirms, 1);
    choice->Dispose();
    Frames(2);
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel"));
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(TutorialMachineTest, TheFlashAndCrossSkillPageStartsHiddenAndShowsOnlyThePiecesAsked) {
    SignIn();
    Owned<TutorialFlashCrossSkillVisualizer> page = MakeOwned<TutorialFlashCrossSkillVisualizer>();
    page->Init(Game().GetGameDataManager().Get());
    page->Load();
    // Showing the panel during the load is an error and is not remembered: once the page has
    // loaded, the panel is still hidden and has to be asked for again.
    ExpectError("ShowPanel: missing panel");
    page->ShowPanel(); // still loading: no later effect
    ASSERT_TRUE(RunUntil([&] { return page->CurrentState() == TutorialFlashCrossSkillVisualizer::State::Loaded; }));
    Frames(2);
    EXPECT_FALSE(IsVisible("CombatTutorialPanel"));

    page->ShowPanel();
    page->SetActiveAshfordCharacterSlot(true);
    page->SetActiveAshfordDragGuide(true);
    Frames(2);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordCharacterSlot"));
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordDragGuide"));
    // The two slots that were not asked for are checked as well, since a page that showed
    // everything would pass the checks above.
    EXPECT_FALSE(IsVisible("CombatTutorialPanel/vistamariaCharacterSlot"));
    EXPECT_FALSE(IsVisible("CombatTutorialPanel/rosettaCharacterSlot"));
    Picture("tutorial-flash-skill");

    page->SetFadeBlackBGActive(true);
    page->FadeInBlackBG();
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/fadeBlackBG"));
    ExpectError("Load: Can't perform loading process in Loaded state.");
    page->Load();
    page->Dispose();
    Frames(2);
    EXPECT_FALSE(IsVisible("CombatTutorialPanel"));
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Both chapter buttons report into one list, so the order of the taps decides what each check
// reads: the harvest chapter comes first and the drill last.
TEST_F(TutorialMachineTest, TheCameraCanvasChapterCopyShowsTheHuntingGroundAndNamesItWhenTapped) {
    SignIn();
    Owned<TutorialCameraCanvasVisualizer> camera = MakeOwned<TutorialCameraCanvasVisualizer>();
    camera->Load();
    ASSERT_TRUE(RunUntil([&] { return camera->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; }));
    std::vector<std::string> chapters;
    camera->EventAnimaHarvestChapterButtonClicked.Add(&listener,
                                                      [&](const std::string& id) { chapters.push_back(id); });
    ExpectError(
        "SetAnimaHarvestChapterButtonData: Game data doesn't contain anima harvest chapter data for id [nowhere]");
    // An unknown id raises an error and nothing more; the same button can be given valid data
    // right afterwards.
    camera->SetAnimaHarvestChapterButtonData("nowhere");
    camera->SetAnimaHarvestChapterButtonData("vesper-hunt");
    camera->ShowBlackOverlay();
    camera->SetActiveAnimaHarvestChapterButton(true);
    WaitFor("TutorialCameraCanvas/animaHarvestChapterButton/modeNameText");
    Seconds(0.3);
    EXPECT_EQ(TextOf("TutorialCameraCanvas/animaHarvestChapterButton/modeNameText"),
              LocalizationHelper::GetLocalizedString(
                  Game().GetGameDataManager()->AnimaHarvestChapterData().at("vesper-hunt")->LocalizationName));
    Picture("tutorial-camera-harvest-chapter");
    Tap("TutorialCameraCanvas/animaHarvestChapterButton");
    ASSERT_EQ(chapters.size(), 1u);
    // The event carries the chapter field of the data record, not the key under which the record
    // was looked up, so the expected value is read from the record.
    EXPECT_EQ(chapters[0],
              Game().GetGameDataManager()->AnimaHarvestChapterData().at("vesper-hunt")->AnimaHarvestChapter);
    camera->SetActiveAnimaHarvestChapterButton(false);

    // The drill's card carries its featured rewards too.
    camera->EventTacticalDrillChapterButtonClicked.Add(&listener,
                                                       [&](const std::string& id) { chapters.push_back(id); });
    camera->SetTacticalDrillChapterButtonData("artillery-drill");
    camera->SetActiveTacticalDrillChapterButton(true);
    WaitFor("TutorialCameraCanvas/tacticalDrillChapterButton/reward1");
    Seconds(0.3);
    Picture("tutorial-camera-drill-chapter");
    Tap("TutorialCameraCanvas/tacticalDrillChapterButton");
    // The harvest entry is already in the list, so a drill tap that raised no event would leave
    // that one at the back and fail here.
    EXPECT_EQ(chapters.back(), "artillery-drill");
    camera->Dispose();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Without the shared tutorial canvas an overlay page is never asked for. The recruitment, hangout and story-mode pages
// then stay loading for good, and the recruitment page says on its way out that it has no canvas to put back in
// order; the squad and level-up pages go back to having nothing loaded.
TEST_F(TutorialMachineTest, WithoutTheSharedCanvasAPageStaysLoadingUnlessItsKindGoesBackToNothing) {
    SignIn();
    const std::string overlay = "tutorial/overlay.xml";
    std::ifstream file(AssetsDir() / "content" / overlay, std::ios::binary);
    // The empty braces make a default stream iterator, which marks the end of input, so the whole
    // file is read into the string byte for byte.
    const std::string original{std::istreambuf_iterator<char>(file), {}};
    // Makes sure that the file was read and really defines the canvas; a failed open would give an
    // empty string, which would then be mounted back as the original.
    ASSERT_THAT(original, testing::HasSubstr("UITutorialOverlayCanvas"));
    AssetLibrary::MountFile(overlay, "<assets/>");
    AllowError("TutorialOverlayCanvas");
    ExpectError("LoadUIProcess: Canvas can not be null.");

    Owned<TutorialRecruitmentVisualizer> recruitment = MakeOwned<TutorialRecruitmentVisualizer>();
    recruitment->Load();
    Owned<TutorialHangoutVisualizer> hangout = MakeOwned<TutorialHangoutVisualizer>();
    hangout->Init();
    hangout->Load();
    Owned<TutorialStoryModeVisualizer> storyMode = MakeOwned<TutorialStoryModeVisualizer>();
    storyMode->Load();
    Owned<TutorialSquadVisualizer> squad = MakeOwned<TutorialSquadVisualizer>();
    Owned<TutorialLevelUpVisualizer> levelUp = MakeOwned<TutorialLevelUpVisualizer>();
    // The result is kept and asserted only further down. An assertion returns from the test at
    // once, and here that would leave the emptied overlay file mounted.
    const bool isSettled = RunUntil([&] {
        return squad->CurrentState() == TutorialPageState::None && levelUp->CurrentState() == TutorialPageState::None;
    });
    Frames(3);
    // Puts the real content back before any assertion that can leave the test early.
    AssetLibrary::MountFile(overlay, original);
    ASSERT_TRUE(isSettled) << "the squad and level-up pages go back to nothing loaded";
    // The list's type is spelled out because the pointers have different derived types, from which
    // no common element type could be deduced.
    for (const BaseTutorialPageVisualizer* page :
         std::initializer_list<const BaseTutorialPageVisualizer*>{recruitment.Get(), hangout.Get(), storyMode.Get()})
        EXPECT_EQ(page->CurrentState(), TutorialPageState::Loading);
    EXPECT_FALSE(recruitment->TutorialCanvas());

    ExpectError("ResetCanvasSortingOrder: can't reset canvas sorting order due to missing ref");
    // Disposed apart from the others, since its complaint about the missing canvas is the one
    // expected just above.
    recruitment->Dispose();
    for (BaseTutorialPageVisualizer* page :
         std::initializer_list<BaseTutorialPageVisualizer*>{hangout.Get(), storyMode.Get(), squad.Get(), levelUp.Get()})
        page->Dispose();
    // The page was still Loading a few lines earlier, so disposing also has to bring a load that
    // never finished back to None.
    EXPECT_EQ(hangout->CurrentState(), TutorialPageState::None);
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// The name popup's page is loaded once in the visualizer's life: a second load while it loads is refused by its state,
// and one after it has let the page go by the load already made.
TEST_F(TutorialMachineTest, TheNamePopupIsLoadedOnceInItsLife) {
    SignIn();
    Owned<TutorialEditNamePopupVisualizer> naming = MakeOwned<TutorialEditNamePopupVisualizer>();
    naming->Init();
    naming->Load();
    ExpectError("Load: Can't perform loading process in Loading state.");
    naming->Load();
    ASSERT_TRUE(RunUntil([&] { return naming->CurrentState() == TutorialEditNamePopupVisualizer::State::Loaded; }));

    naming->Unload();
    EXPECT_EQ(naming->CurrentState(), TutorialEditNamePopupVisualizer::State::None);
    ExpectError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    naming->Load();
    // Gives a wrongly started load two frames to show itself before the state is checked.
    Frames(2);
    EXPECT_EQ(naming->CurrentState(), TutorialEditNamePopupVisualizer::State::None) << "nothing is loaded again";
    naming->Dispose();
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

/// Asks for the skip and waits until the test lets it finish.
class HeldSkipSequence : public BaseSkipTutorialSequence {
public:
    using BaseSkipTutorialSequence::BaseSkipTutorialSequence;
    std::string SkipTutorialId() const override { return "tut-skip-gameplay-0001"; }

    bool isReleased = false;
    std::vector<bool> answers;

protected:
    Routine DoSkipTutorialSequenceRoutine(Callback<> onSkipTutorialCompleted) override {
        // The callback captures the sequence itself, so the sequence has to outlive any answer
        // still to come.
        RaiseEventSendSkipTutorialToBackend(Unguarded([this](bool isSuccess) { answers.push_back(isSuccess); }));
        co_await WaitUntil([this] { return isReleased; });
        co_await BaseSkipTutorialSequence::DoSkipTutorialSequenceRoutine(onSkipTutorialCompleted);
    }
};

// A skip restarted while its script runs stops the first script; nobody listening means nothing is asked; a restart
// before the set-up has nothing to let go.
TEST_F(TutorialMachineTest, ASkipStartedAgainStopsItsFirstScriptAndAsksNothingWithoutAListener) {
    SignIn();
    // Kept local and never registered with the machine, so nothing listens to its events and the
    // test has to make each call of its life cycle itself, in order.
    HeldSkipSequence skip(Game());
    skip.Initialize();
    skip.OnPreRestart();
    EXPECT_FALSE(skip.HasEnded());

    bool isSetUp = false;
    RoutineSlot setup;
    setup.Restart(skip.DoSetupSkipTutorialSequenceRoutine(
        Game().GetGameDataManager()->TryGetTutorialSkipData(skip.SkipTutorialId()),
        Unguarded([&](bool isSuccess) { isSetUp = isSuccess; })));
    Frames(1);
    ASSERT_TRUE(isSetUp);

    // Taken as a baseline, so that the later check is about requests made by the two starts below
    // and not about earlier ones.
    const size_t skips = Server().RequestCount("/api/tutorial/skip");
    int firstEnds = 0, secondEnds = 0;
    skip.StartSkipTutorialSequence(Unguarded([&] { ++firstEnds; }));
    EXPECT_FALSE(skip.HasEnded());
    skip.StartSkipTutorialSequence(Unguarded([&] { ++secondEnds; }));
    // Released only after both starts. Had the first script survived, it would pass its wait now
    // as well and raise firstEnds.
    skip.isReleased = true;
    Seconds(1);
    AwaitBackend();
    EXPECT_EQ(firstEnds, 0) << "the first script was stopped";
    EXPECT_EQ(secondEnds, 1);
    // Without a listener the callback is not called at all, not even with false, so a script that
    // waited for an answer would wait for good.
    EXPECT_TRUE(skip.answers.empty()) << "nobody listened, so nothing was asked";
    EXPECT_EQ(Server().RequestCount("/api/tutorial/skip"), skips);
    skip.EndSkipTutorialSequence();
    EXPECT_TRUE(skip.HasEnded());

    // A listener gets the skip's id and hands the answer's flag back to the script.
    std::vector<std::string> asked;
    skip.EventSendSkipTutorialToBackend.Add(&listener, [&](const Shared<SkipTutorialToBackendParam>& param) {
        asked.push_back(param->SkipTutorialId);
        // Answers with a refusal from within the event itself, so the script already has its
        // answer by the time it reaches its wait.
        param->Callback(false, nullptr);
    });
    // Still true from the earlier runs; unless it is cleared, the new script would run straight
    // through and could not be seen waiting.
    skip.isReleased = false;
    skip.StartSkipTutorialSequence(Unguarded([&] { ++secondEnds; }));
    Frames(2);
    EXPECT_FALSE(skip.HasEnded());
    EXPECT_EQ(asked, std::vector<std::string>{"tut-skip-gameplay-0001"});
    // Exactly one answer, and it is false, while the sequence has not ended: the refusal reaches
    // the script but does not finish it.
    EXPECT_EQ(skip.answers, std::vector<bool>{false});
    // The listener refers to the local list of asked ids, so it is taken off before the sequence
    // is disposed and the locals go.
    skip.EventSendSkipTutorialToBackend.Remove(&listener);
    skip.Dispose();
}

} // namespace
} // namespace pellinor
