#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_flash_skill_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial of a new account done, which leaves the flash and cross skill battles due.
constexpr std::string_view BATTLES_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01"]
})";

/// The opening battle was played, which opens the first act of the main story.
constexpr std::string_view OPENING_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}}}}})";

/// The battle tutorials that the framework leaves out of its list, taken by a player for whom they are due.
class BattleTutorialsJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    GameplayStateController* TutorialBattle() {
        if (!IsIn(GameStateType::Tutorial))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        return host.GetGameplayStateController().Get();
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    /// At 16:9, 4:3 and in Thai; only when pictures are asked for. A line already typed is written again in Thai.
    void Pictures(const std::string& name, const std::string& dialogKey = {}) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.1);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.1);
        if (!dialogKey.empty())
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(dialogKey);
        Seconds(0.1);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        if (!dialogKey.empty())
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(dialogKey);
        Seconds(0.1);
    }
    /// A new account with the story's progress patched in, signed in and past the start button.
    void StartNewAccount(std::string_view starter, std::string_view progress) {
        Server().EditStarter(starter);
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitUntil([this] { return !Server().PlayerIds().empty(); }, "the new account");
        Server().EditPlayer(progress);
    }
    std::string ShownLine() {
        for (const char* node : {"leftDialogNode/dialogText", "rightDialogNode/dialogText"})
            if (IsVisible(node))
                return TextOf(node);
        return {};
    }
    /// Taps through the tutorial's lines and the act's conversations until the condition holds.
    void ReadLinesUntil(const std::function<bool()>& condition, std::string_view what, double limit = 120) {
        std::string previous;
        WaitUntil(
            [&] {
                if (condition())
                    return true;
                Offer("skipButton");
                Offer("StorySummaryPopup/confirmButton");
                Offer("GenericRewardPopup/closeButton");
                const std::string line = ShownLine();
                if (!line.empty() && line == previous)
                    Offer("tabToContinue");
                previous = line;
                return false;
            },
            what, limit);
    }
    bool HasTutorial(std::string_view id) {
        return Server().ReadPlayer("/Tutorials").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }
    /// The sequence is registered again after the restart, so that a tutorial left unrecorded would be offered.
    template <class TSequence>
    void ExpectNothingOfferedAfterARestart() {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        Tutorials().RegisterTutorialSequence(MakeOwned<TSequence>(Require<GameController>()));
        WaitFor("welcomePanel/startButton");
        PressStart();
        WaitForLobby();
        EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    }
};

TEST_F(BattleTutorialsJourney, TheFirstActTeachesAshfordsFlashSkillByADragAndRecordsIt) {
    AllowError("doesn't contain bond progression with");
    Server().EditStarter(BATTLES_DUE);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    Tutorials().RegisterTutorialSequence(MakeOwned<TutorialFlashSkillSequence>(Require<GameController>()));
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    WaitUntil([this] { return !Server().PlayerIds().empty(); }, "the new account");
    Server().EditPlayer(OPENING_PLAYED);
    WaitUntil([this] { return IsRunning("tut-cb-01"); }, "the flash skill tutorial", 60);

    // The act's conversation leads into the battle, which stops on the first line before the start.
    ReadLinesUntil([this] { return ShownLine() == "Scouts ahead, Captain. Tap Start when the squad is ready."; },
                   "the first line");
    Seconds(1);
    Pictures("tutorial-flash-first-line", "tutorial/tut-cb-01/00");
    ReadLinesUntil(
        [this] {
            Offer("startButton");
            return ShownLine() == "My energy is full. That means my flash skill is ready.";
        },
        "the flash skill's lines", 240);
    auto& sequence = static_cast<TutorialFlashSkillSequence&>(*Tutorials().ActiveTutorialSequence());
    EXPECT_TRUE(sequence.IsFirstFlashSkillReady());
    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel/ashfordDragGuide"); }, "the drag guide");

    // A tap on the card is refused; a drag of it onto the field starts the skill.
    Seconds(1);
    Pictures("tutorial-flash-drag", "tutorial/tut-cb-01/02");
    const Vector2 card = Reach("flashSkillPanel/slot1");
    Tap("flashSkillPanel/slot1");
    Seconds(1);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordDragGuide")) << "a tap does not start the skill";
    DragAt(card, card + Vector2(0, -420));
    WaitUntil([this] { return !IsVisible("CombatTutorialPanel/ashfordDragGuide"); }, "the flash skill", 30);

    // The battle runs on to its result, the act to its end, and the tutorial is recorded.
    WaitUntil(
        [this] {
            const GameplayStateController* battle = TutorialBattle();
            return !battle || battle->CurrentStateType() == GameplayStateType::Result->TypeIndex ||
                   battle->CurrentStateType() == GameplayStateType::End->TypeIndex;
        },
        "the result", BATTLE_LIMIT);
    Seconds(1);
    Offer("continueButton");
    ReadLinesUntil([this] { return HasTutorial("tut-cb-01"); }, "the checkpoint", 240);
    WaitForLobby();
    ExpectNothingOfferedAfterARestart<TutorialFlashSkillSequence>();
}

} // namespace
} // namespace pellinor
