/*
 * Plays story acts in the sandbox and checks the screen, the state of the storytelling machine and
 * the requests the sandbox server counted. A test enters the lobby, starts an act through the
 * story manager, then alternates between waiting for a line or speaker and tapping on to the next.
 * Acts with a battle go on through the squad step and the fight, which the helpers read from the
 * fixture's machine. Waits come before checks because lines, popups and battle states arrive over
 * several frames. Tests that stop partway through an act cancel it.
 */
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/services/localization/localization_helper.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/story/visualizers/dialogue_visualizer.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// Story acts played through the act runner, the storytelling machine and the dialogue scene, against the sandbox.
class StoryJourney : public LobbyJourney {
protected:
    /// The machine of this test stands in for the game's own, so it is ticked here as the game ticks that one.
    void Frame(double seconds = FRAME) override {
        // The base frame runs first, then the machine gets the same time step. The null check
        // allows frames to run while there is no machine.
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Gives null unless GamePlaying is the current state, so a wait can poll it before, during and
    // after a battle. The machine itself must exist by then.
    GameplayStateController* Battle() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        // The cast relies on the state registered as GamePlaying deriving from
        // BaseGameplayingState. The controller is only borrowed, so callers ask again on each poll
        // instead of keeping the pointer.
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        return host.GetGameplayStateController().Get();
    }
    // Gives null until the battle has reached its Result state. The checks run in this order
    // because each one reads through the one before, and the type comparison is what justifies the
    // cast.
    GameplayResultState* Result() const {
        GameplayStateController* battle = Battle();
        if (!battle || !battle->CurrentState() || battle->CurrentStateType() != GameplayStateType::Result->TypeIndex)
            return nullptr;
        return static_cast<GameplayResultState*>(battle->CurrentState().Get());
    }
    /// Skips the rest of the conversation on screen through its summary.
    void SkipConversation() {
        // The skip button only opens the summary. The conversation is skipped at the confirm
        // button, while the popup's cancel button would let it go on.
        Press("skipButton");
        Press("StorySummaryPopup/confirmButton");
    }
    StorytellingManager& Story() const { return *Game().GetStorytellingManager(); }
    StorytellingStateController& Storytelling() const { return *Game().GetStorytellingStateController(); }
    ConversationManager& Conversation() const { return *Game().GetConversationManager(); }
    bool IsIn(StorytellingStateTypeEnum state) const { return Storytelling().IsCurrentState(state); }
    // The chapter is selected before the act is started. It is fixed to main-story_01, so tests of
    // other chapters or story types make both calls themselves.
    void StartAct(const std::string& actId) {
        Story().SelectStoryChapter("main-story_01", StoryType::Main);
        Story().StartStoryAct(actId, StoryType::Main, false);
    }
    // A hidden line reads as an empty string, so a wait for a new line also has to check that the
    // text is not empty.
    std::string Line() { return IsVisible("lineText") ? TextOf("lineText") : std::string(); }
    // Narration hides the nameplate and so reads as an empty name, whatever text the hidden label
    // may still hold.
    std::string Speaker() { return IsVisible("nameplate") ? TextOf("dialogueCanvas/nameText") : std::string(); }
    // Compares only the beginning, so a few words are enough to recognise a line. An empty start
    // would match at once. The text is held as a view and must live until the wait returns, which
    // a temporary passed in the call does.
    void WaitForLine(std::string_view start) {
        WaitUntil([this, start] { return Line().starts_with(start); },
                  std::string("the line \"") + std::string(start) + "\"");
    }
    // Lets 0.2 seconds pass, taps, and returns without waiting for the next line. The caller waits
    // for that line before tapping again.
    void Continue() {
        Seconds(0.2);
        Tap("continueButton");
    }
    // Searches the stored story progress as plain text, so pass a full act id, since part of one
    // would match too. Call AwaitBackend first, so that a report still on its way has been
    // handled.
    bool IsActRecorded(std::string_view actId) {
        return Server().ReadPlayer("/GameProgressions/Story").find(actId) != std::string::npos;
    }
};

TEST_F(StoryJourney, ADialogueOnlyActShowsItsLinesHistoryAutoPlayAndSkipThenIsReportedAndRewarded) {
    EnterLobby();
    StartAct("main-story_01_01");
    // An act without a battle also plays its dialogue in PreCombat. It goes from there to End, and
    // to Idle once its rewards are closed.
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::PreCombat));
    WaitForLine("Night over the academy.");
    EXPECT_EQ(Speaker(), "") << "narration has no speaker";
    Seconds(1);
    Picture("story-dialogue-narration");

    Continue();
    WaitUntil([this] { return Speaker() == "Lucille"; }, "Lucille's line");
    // The name is read from the user data, so the expected line holds for whatever name the
    // sandbox player has.
    const std::string playerName = Game().GetUserDataManager()->GetUserName();
    EXPECT_EQ(Line(), "Captain " + playerName + "! The east lantern is cold. Not dim — cold.")
        << "the player's name fills the line";
    Seconds(1);
    Picture("story-dialogue-speaker");
    // The same line is pictured on a narrower and a wider screen: 1440/1080 is about 1.33 and
    // 2340/1080 about 2.17, against 1.78 for 1920x1080. Two frames run after each change of size,
    // before the picture is taken.
    for (const auto& [width, height, name] : {std::tuple{1440, 1080, "4x3"}, std::tuple{2340, 1080, "19x9"}}) {
        Service<Screen>().SetSize(width, height);
        Frames(2);
        Picture(std::string("story-dialogue-") + name);
    }
    // Without this the rest of the test would go on at the last size of the loop, 2340x1080.
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    Continue();
    WaitUntil([this, &playerName] { return Speaker() == playerName; }, "the player's own line");

    // The history lists the lines so far, oldest first, each as what it is; the conversation waits under it.
    Press("historyButton");
    WaitFor("HistoryPopup");
    Seconds(0.5);
    // Three lines have been shown by now: the narration, Lucille's line and the player's own.
    EXPECT_EQ(Conversation().CacheDialogueHistory().size(), 3u);
    EXPECT_TRUE(
        IsVisible("HistoryPopup/text=Night over the academy. Three great lanterns keep the dark beyond the walls."));
    EXPECT_TRUE(IsVisible("HistoryPopup/text=Lucille"));
    EXPECT_TRUE(IsVisible("HistoryPopup/text=" + playerName));
    EXPECT_TRUE(Conversation().DialogueController()->IsPaused());
    Picture("story-dialogue-history");
    Press("HistoryPopup/closeButton");
    WaitUntilGone("HistoryPopup");
    EXPECT_FALSE(Conversation().DialogueController()->IsPaused());

    // Auto-play: the mark shows at once, the lines move on by themselves after the delay.
    Press("autoModeButton");
    EXPECT_TRUE(IsVisible("autoModeIndicator"));
    const std::string before = Line();
    // No tap is sent here, so a changed line can only come from auto-play. The check for empty
    // text keeps a line hidden between two others from counting as the next one.
    WaitUntil([this, &before] { return Line() != before && !Line().empty(); }, "the next line by itself");
    EXPECT_TRUE(Conversation().IsAutoPlay());
    Press("autoModeButton");
    EXPECT_FALSE(IsVisible("autoModeIndicator"));
    EXPECT_FALSE(Conversation().IsAutoPlay());

    // Skip: the summary names the act and what happens; cancelling goes on, confirming skips to the end.
    Press("skipButton");
    WaitFor("StorySummaryPopup");
    Seconds(0.5);
    EXPECT_EQ(TextOf("StorySummaryPopup/titleText"), "A Cold Wick");
    EXPECT_EQ(TextOf("StorySummaryPopup/summaryText"),
              "Lucille finds the east lantern empty, with a red thread caught on its door.");
    Picture("story-dialogue-summary");
    Press("StorySummaryPopup/cancelButton");
    WaitUntilGone("StorySummaryPopup");
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::PreCombat));
    // Cancelling left the act in PreCombat, so the summary can be opened a second time and
    // confirmed.
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");

    WaitFor("GenericRewardPopup");
    // The counts are read only after pending requests are done. They are compared exactly, so an
    // act reported twice fails as well as one not reported.
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u);
    EXPECT_TRUE(IsActRecorded("main-story_01_01"));
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::End)) << "the act ends when its rewards are seen";
    Seconds(0.5);
    Picture("story-act-rewards");
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the end of the act");
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_FALSE(Storytelling().IsReady()) << "the dialogue went with the act";
}

// The cast stands on a stage of its own, seen through its own camera; the lobby's pages would be drawn over that
// camera, so they are put away while the stage shows and come back with it gone.
TEST_F(StoryJourney, TheStageStandsApartWithItsOwnCameraAndThePagesUnderItComeBackAfterIt) {
    // The player's progress already holds the act before the one played here. Its list of
    // completed objectives is empty, but the act is on record.
    EnterLobby(
        R"({"GameProgressions": {"Story": {"ActProgression": {"main-story_01_01": {"CompletedObjectives": []}}}}})");
    Service<Screen>().SetSize(1440, 1080);
    LocalizationHelper::SetLanguage("TH");
    // The language change takes time to finish. The act starts only after it, so that its lines
    // come up in Thai.
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    // Fetched while the menu is still enabled and kept, so that the same canvas can be checked
    // while the stage stands and after it has gone.
    const Ref<engine::Canvas> menu = Find<engine::Canvas>("MainmenuCanvas");
    ASSERT_TRUE(menu && menu->IsEnabled());
    StartAct("main-story_01_02");
    // Any text ends this wait, because the line is in Thai and an English opening would not match.
    WaitUntil([this] { return !Line().empty(); }, "the first line");
    const Ref<GIDialogueScene> stage = Storytelling().GetDialogueVisualizer()->Scene();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->GetTransform()->Position(), GIDialogueScene::DIALOGUE_SCENE_POS);
    EXPECT_TRUE(Camera::Shown() && Camera::Shown()->GetTransform()->IsChildOf(stage->GetTransform()))
        << "the stage's own camera shows it";
    EXPECT_FALSE(menu->IsEnabled()) << "the main menu would cover the stage";
    EXPECT_TRUE(stage->CurrentGlobalVolumeIndex()) << "a place lights the stage";
    Continue();
    WaitUntil([this] { return !Speaker().empty(); }, "a speaker");
    Seconds(1);
    // Both stand on the 4:3 points, the speaker on the left.
    for (const auto& [name, actor] : stage->CurrentActorInfos()) {
        if (actor.IsInsideScene)
            EXPECT_NEAR(std::abs(actor.Character->GetTransform()->LocalPosition().x), 1.05f, 0.01f) << name;
    }
    Picture("story-dialogue-4x3-thai");
    SkipConversation();
    WaitUntil([this] { return !Storytelling().GetDialogueVisualizer()->Scene(); }, "the stage to go");
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_FALSE(Camera::Shown() && Camera::Shown()->GetTransform()->Position().x > 500) << "the lobby's camera again";
    // This act has a battle after its first dialogue, so skipping the conversation does not end
    // it. The cancel does.
    Story().CancelStoryAct();
}

TEST_F(StoryJourney, AnEventPictureHidesTheCastAndTheTextUntilItEndsOrIsSkipped) {
    EnterLobby();
    StartAct("main-story_01_01");
    WaitForLine("Night over the academy.");
    // Each line is awaited before the next tap, so no tap is spent on a line that has not arrived.
    // Three taps lead from the narration to \"Someone did.\", and the fourth, after the loop,
    // brings the event picture.
    for (const char* next : {"Captain ", "Cold?", "Someone did."}) {
        Continue();
        WaitForLine(next);
    }
    Continue();
    WaitFor("skipEventCGButton");
    EXPECT_FALSE(IsVisible("lineText")) << "the picture has the screen to itself";
    Seconds(1);
    Picture("story-event-picture");
    Press("skipEventCGButton");
    // Skipping the picture leads straight to the next line, with no tap on the continue button.
    WaitForLine("Under the moon at the forest");
    EXPECT_FALSE(IsVisible("skipEventCGButton"));
    Continue();
    WaitUntil([this] { return Speaker() == "Ashford"; }, "Ashford's line");
    Seconds(1);
    Picture("story-dialogue-after-picture");
    Story().CancelStoryAct();
    // There is no wait here: the machine has to be in Idle as soon as the cancel returns.
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u) << "an abandoned act is not reported";
}

TEST_F(StoryJourney, AutoPlayStartsAfterItsDelayAndAnEventPictureHoldsItUntilItEnds) {
    EnterLobby();
    StartAct("main-story_01_01");
    WaitForLine("Night over the academy.");
    // A second tap within the delay takes the first back.
    Press("autoModeButton");
    EXPECT_TRUE(IsVisible("autoModeIndicator"));
    EXPECT_FALSE(Conversation().IsAutoPlay()) << "the line on screen can still be read";
    Press("autoModeButton");
    EXPECT_FALSE(IsVisible("autoModeIndicator"));
    // Three seconds outlast the delay, so auto-play would be on by now if the first tap still
    // counted.
    Seconds(3);
    EXPECT_FALSE(Conversation().IsAutoPlay());
    EXPECT_TRUE(Line().starts_with("Night over the academy."));

    Press("autoModeButton");
    WaitUntil([this] { return Conversation().IsAutoPlay(); }, "auto-play");
    // Auto-play has to bring the remaining lines before the picture by itself, and the limit of 60
    // leaves room for that.
    WaitFor("skipEventCGButton", 60);
    EXPECT_FALSE(Conversation().IsAutoPlay()) << "the picture holds auto-play";
    EXPECT_TRUE(IsVisible("autoModeIndicator")) << "and remembers it";
    // The picture is left to end by itself here, unlike in the test that presses its skip button.
    WaitUntilGone("skipEventCGButton");
    WaitUntil([this] { return Conversation().IsAutoPlay(); }, "auto-play again after the picture");
    // A narrated line comes between the picture and Ashford, so reaching him takes at least one
    // step made by auto-play.
    WaitUntil([this] { return Speaker() == "Ashford"; }, "the next line by itself");
    Story().CancelStoryAct();
}

// Auto-play asked for just before an event picture waits out the picture too, and comes on after it.
TEST_F(StoryJourney, AutoPlayAskedForJustBeforeAnEventPictureComesOnOnlyAfterIt) {
    EnterLobby();
    StartAct("main-story_01_01");
    WaitForLine("Night over the academy.");
    for (const char* next : {"Captain ", "Cold?", "Someone did."}) {
        Continue();
        WaitForLine(next);
    }
    Press("autoModeButton");
    EXPECT_FALSE(Conversation().IsAutoPlay()) << "the line on screen can still be read";
    // This tap follows 0.2 seconds after the auto-play button, well within the delay, so the
    // switch to auto-play would fall due while the picture is showing.
    Continue();
    WaitFor("skipEventCGButton");
    double shown = 0;
    bool isAutoPlayDuringPicture = false;
    // Samples every 0.1 seconds until the picture's skip button goes. One sample with auto-play on
    // is enough to set the flag for good, and the cap of 30 seconds ends the loop if the picture
    // never does.
    for (; IsVisible("skipEventCGButton") && shown < 30; shown += 0.1) {
        isAutoPlayDuringPicture = isAutoPlayDuringPicture || Conversation().IsAutoPlay();
        Seconds(0.1);
    }
    // Gives the next check its meaning: a picture shorter than the delay would end before
    // auto-play was due, and nothing would have been held back.
    EXPECT_GT(shown, 2) << "the picture plays past the delay";
    EXPECT_FALSE(isAutoPlayDuringPicture) << "the picture holds the auto-play that was on its way";
    EXPECT_TRUE(IsVisible("autoModeIndicator"));
    WaitUntil([this] { return Conversation().IsAutoPlay(); }, "auto-play after the picture");
    WaitUntil([this] { return Speaker() == "Ashford"; }, "the next line by itself");
    Story().CancelStoryAct();
}

TEST_F(StoryJourney, ATutorialActPlaysItsPrologueSceneAndReportsNothing) {
    EnterLobby();
    Story().SelectStoryChapter("main-story_00", StoryType::Tutorial);
    Story().StartStoryAct("main-story_00_03", StoryType::Tutorial, true);
    WaitForLine("The watch hall smells of lamp oil");
    Continue();
    WaitUntil([this] { return Speaker() == "Rosetta"; }, "Rosetta's line");
    Continue();
    const std::string playerName = Game().GetUserDataManager()->GetUserName();
    WaitForLine(playerName + ", Captain.");
    Seconds(1);
    Picture("story-prologue-roll-call");
    Continue();
    WaitForLine("Good answer.");
    // The tap after the last line ends the act. No reward popup has to be closed before Idle,
    // unlike in the main story.
    Continue();
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the end of the act");
    // Pending requests are finished first, so that a late report cannot slip past the check for
    // none.
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/Start") + Server().RequestCount("/api/Story/End"), 0u)
        << "the tutorial reports its own acts";
    // A tutorial act leaves its id in this cache too, and it is still there once the act has
    // ended.
    EXPECT_EQ(Story().CacheSideStoryActId(), "main-story_00_03");
}

TEST_F(StoryJourney, ASideStoryPlaysItsScene) {
    EnterLobby();
    Story().SelectStoryChapter("side-story_05", StoryType::Side);
    Story().StartStoryAct("side-story_05_01", StoryType::Side, true);
    WaitForLine("A thunderstorm over the library roof");
    Continue();
    WaitUntil([this] { return Speaker() == "Oswald"; }, "Oswald's line");
    Continue();
    WaitUntil([this] { return Speaker() == "Sara"; }, "Sara's line");
    Seconds(1);
    Picture("story-side-story");
    // For a side story the id is already cached while the act is still playing.
    EXPECT_EQ(Story().CacheSideStoryActId(), "side-story_05_01");
    Story().CancelStoryAct();
}

TEST_F(StoryJourney, AnActWithABattleOpensItsSquadFightsWithTheStoryCastAndClosesWithItsSecondDialogue) {
    EnterLobby(
        R"({"GameProgressions": {"Story": {"ActProgression": {"main-story_01_01": {"CompletedObjectives": []}}}}})");
    // Started here rather than from the story menu, the act leaves the progression without a mode to record.
    AllowError("UpdatePlayerPrefsProgressionWhenGameplayEnded: There's no handle case for mode None");
    // Both tests that go into a battle build the navigation route from the lobby before the act
    // starts. The dynamic cast gives null if the lobby state is not an IStateTraversal.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    std::optional<SquadMenuHandlerParams> squadStep;
    // Keeps a copy of the parameters, so the test can tell that the step was opened and also
    // examine the squad it was opened with.
    Story().EventOpenStorySquad.Add(&listener, [&](const SquadMenuHandlerParams& params) { squadStep = params; });
    StartAct("main-story_01_02");
    WaitForLine("The thread runs across the courtyard");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 1u);
    Continue();
    WaitUntil([this] { return Speaker() == "Max"; }, "Max's line");
    Seconds(1);
    Picture("story-dialogue-two-actors");
    SkipConversation();

    // The squad step opens with the act's fixed cast, paired as the act says.
    WaitUntil([&] { return squadStep.has_value(); }, "the squad step");
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Combat));
    ASSERT_TRUE(squadStep->CustomSquad);
    // Comparing vectors also compares order, so the same four characters in another order would
    // fail.
    EXPECT_EQ(squadStep->CustomSquad->Characters, (std::vector<std::string>{"ashford", "lily", "max", "anne"}));
    EXPECT_EQ(squadStep->CustomCharacterModels.size(), 4u);
    EXPECT_TRUE(Story().TryGetStoryCharacterOverrideStat("lily").has_value());

    // The deploy button starts the battle without a request of its own.
    Story().StartStoryCombat();
    WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
    bool isPictured = false;
    // This condition acts as well as checks. On each poll it takes the one battle picture if the
    // fight is on, taps past the result panel if that is up, and ends the wait when the story
    // reaches PostCombat.
    WaitUntil(
        [&] {
            if (!isPictured && Battle() && Battle()->CurrentState() &&
                Battle()->CurrentStateType() == GameplayStateType::Combat->TypeIndex) {
                // Set before the three seconds pass, so the picture is taken once. It also proves
                // after the wait that the Combat state was really seen.
                isPictured = true;
                EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u) << "the act reports itself after its dialogue";
                Seconds(3);
                Picture("story-battle");
            }
            // The result state is looked up afresh, because the battle may have moved on during
            // the three seconds above.
            if (Result() && Result()->IsResultPanelShown())
                Tap("continueButton");
            return IsIn(StorytellingStateTypeEnum::PostCombat);
        },
        "the battle and the closing dialogue", 900);
    EXPECT_TRUE(isPictured) << "the story cast fought";
    ASSERT_TRUE(Story().StoryResult());
    EXPECT_EQ(Story().StoryResult()->StageResult, StageResultEnum::WIN);
    EXPECT_EQ(Story().StoryResult()->ActId, "main-story_01_02");
    EXPECT_FALSE(Story().StoryResult()->SessionId.empty()) << "the battle is reported under its own session";

    EXPECT_FALSE(Lobby().IsLoading()) << "the closing dialogue waits for the lobby's loading screen to go";

    // Back in the lobby the closing dialogue plays, and only then is the act reported.
    WaitForLine("The last Vesper scatters");
    Continue();
    WaitUntil([this] { return Speaker() == "Lily"; }, "Lily's line");
    SkipConversation();
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u);
    EXPECT_TRUE(IsActRecorded("main-story_01_02"));
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the end of the act");
    EXPECT_FALSE(Story().StorySquad()) << "the story squad went with the act";
}

// A special act's pre-combat panel lists the act's objective; its start first brings in the objective that the act
// turns out to have, and the fight begins once that has played.
TEST_F(StoryJourney, ASpecialActsStartBringsInItsTrueObjectiveBeforeTheFightBegins) {
    // All acts listed here come before main-story_02_02, the act this test plays.
    EnterLobby(R"({"GameProgressions": {"Story": {"ActProgression": {
        "main-story_01_01": {"CompletedObjectives": []}, "main-story_01_02": {"CompletedObjectives": []},
        "main-story_01_03": {"CompletedObjectives": []}, "main-story_02_01": {"CompletedObjectives": []}}}}})");
    AllowError("UpdatePlayerPrefsProgressionWhenGameplayEnded: There's no handle case for mode None");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    bool isSquadStep = false;
    Story().EventOpenStorySquad.Add(&listener, [&](const SquadMenuHandlerParams&) { isSquadStep = true; });
    Story().SelectStoryChapter("main-story_02", StoryType::Main);
    Story().StartStoryAct("main-story_02_02", StoryType::Main, false);
    WaitUntil([this] { return !Line().empty(); }, "the first line");
    SkipConversation();
    WaitUntil([&] { return isSquadStep; }, "the squad step");
    Story().StartStoryCombat();
    // Battle() stays null until the battle is the current state, so it is tested first on every
    // poll.
    WaitUntil([this] { return Battle() && Battle()->CurrentStateType() == GameplayStateType::PreCombat->TypeIndex; },
              "the pre-combat panel", 60);
    WaitFor("storyGroup/storyLine1/normalText");
    Seconds(0.6);
    // One objective line has two texts, of which one shows at a time: the normal text before the
    // start button is tapped and the override text after it.
    EXPECT_EQ(TextOf("storyGroup/storyLine1/normalText"), "Defeat every enemy");
    EXPECT_FALSE(IsVisible("storyGroup/storyLine1/overrideText"));
    Tap("defaultObjectivePanel/startButton");
    Seconds(1);
    EXPECT_EQ(TextOf("storyGroup/storyLine1/overrideText"), "Bring Lady Hina down to 30% HP");
    EXPECT_FALSE(IsVisible("storyGroup/storyLine1/normalText")) << "the act's first objective has given way";
    EXPECT_EQ(Battle()->CurrentStateType(), GameplayStateType::PreCombat->TypeIndex) << "the fight waits";
    Picture("story-precombat-special-act");
    // No second tap is sent: the fight has to follow from the one start, within the limit of 10.
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Combat->TypeIndex; }, "the fight", 10);
    // The test ends where the fight begins, so the act is cancelled and never gets a result.
    Story().CancelStoryAct();
}

} // namespace
} // namespace pellinor
