/*
 * Plays the main story menu end to end against the sandbox server: hub card, chapter list, act
 * list, dialogue, squad, battle and the way back. The fixture's helpers form a chain of lookups
 * from the menu state to the operation state to the story state, and most waits poll them until a
 * screen is both entered and loaded. Tests press controls by path, then compare what is drawn with
 * the storytelling manager's cached ids and with the player record on the server. Screens and
 * reports arrive at different times, so the order of waits, backend syncs and checks matters. A
 * parameterised fixture at the end repeats the two lists in each language.
 */
#include "engine/ui/text.h"
#include "game/app/game_state_controller.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/main_story_state.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/visualizers/main_story_visualizer.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/ui/widgets/game_toggle.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

// Player patch with chapter 1's first act recorded as played. An entry with an empty objective
// list is enough to count, so in the tests that use it act node 1 is the first unplayed one.
constexpr const char* FIRST_ACT_PLAYED =
    R"({"GameProgressions": {"Story": {"ActProgression": {"main-story_01_01": {"CompletedObjectives": []}}}}})";

/// The main story menu, from the hub's card to a story act and back, against the sandbox.
class MainStoryJourney : public LobbyJourney {
protected:
    // Steps the state machine's logic after the base frame, with the same elapsed time, so menus
    // and battle advance together. The null check lets frames pass while there is no machine yet.
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Looks the operation menu up by its type, whether or not it is the current menu, and
    // downcasts without a check. A reference from here therefore doesn't prove that the player is
    // in the operations; IsInOperations does.
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    // The order of the tests matters: the menu must be current and a substate must exist before
    // its type is read. Short-circuiting makes this usable as a wait condition in the middle of a
    // transition, where it just yields false.
    bool IsInOperations(OperationMenuStateTypeEnum state) const {
        return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
               Operations().GetCurrentState()->Type() == state->TypeIndex;
    }
    // Precondition: the current operation substate is the main story. The cast is unchecked and
    // the substate is dereferenced, so call it only after IsInOperations has returned true for
    // MainStory.
    MainStoryState& MainStory() const { return static_cast<MainStoryState&>(*Operations().GetCurrentState()); }
    // Adds one level to IsInOperations: the story's own controller may still be null after the
    // main story state is entered, and that counts as not being there.
    bool IsInStory(StoryStateTypeEnum state) const {
        return IsInOperations(OperationMenuStateTypeEnum::MainStory) && MainStory().GetStateController() &&
               MainStory().GetStateController()->IsCurrentState(state);
    }
    // Entering the act selection is not enough, since its content loads afterwards. The cast is
    // reached only once IsInStory has confirmed the type of the current state.
    bool IsActListShown() const {
        if (!IsInStory(StoryStateTypeEnum::ActSelection))
            return false;
        return static_cast<MainStoryActSelectionState&>(*MainStory().GetStateController()->CurrentState())
            .IsLoadCompleted();
    }
    // Null outside the GamePlaying state, and also while that state has no gameplay controller
    // yet. Poll it with a null check until the battle is up; the machine itself must already
    // exist.
    GameplayStateController* Battle() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying))
            .GetGameplayStateController()
            .Get();
    }
    // Null until the battle's current state is the result, so a non-null answer also means that
    // the fight is over. The panel may still be on its way then, which is why callers ask
    // IsResultPanelShown as well.
    GameplayResultState* Result() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        GameplayStateController* battle = host.GetGameplayStateController().Get();
        if (!battle || !battle->CurrentState() || battle->CurrentStateType() != GameplayStateType::Result->TypeIndex)
            return nullptr;
        return static_cast<GameplayResultState*>(battle->CurrentState().Get());
    }
    StorytellingManager& Story() const { return *Game().GetStorytellingManager(); }
    // Asks the storytelling controller, which runs apart from the menus: IsInStory says which
    // story screen is open, this says what the dialogue playback is doing. An act can have ended
    // here before its list is back.
    bool IsIn(StorytellingStateTypeEnum state) const {
        return Game().GetStorytellingStateController()->IsCurrentState(state);
    }
    /// From the lobby's button through the hub's card to the chapter list.
    void EnterMainStory(std::string_view playerPatch = {}, std::string_view language = "EN") {
        // The patch goes in with the lobby entry, before a story screen is opened, so the lists
        // are first built from the patched progression.
        EnterLobby(playerPatch);
        // The language is changed while still in the lobby, so the story's pages open in it.
        // Switching with a list already open is a separate case, which the chapter list test
        // covers.
        if (language != "EN")
            SwitchLanguage(std::string(language));
        Press("operationButton");
        // The hub's state becomes current before its main panel is shown, so both are awaited
        // before a card is pressed.
        WaitUntil(
            [this] {
                return IsInOperations(OperationMenuStateTypeEnum::Selection) &&
                       static_cast<OperationSelectionState&>(*Operations().GetCurrentState()).IsMainPanelShowed();
            },
            "the hub");
        Press("storyDot");
        Seconds(1); // the board turns to its story page
        Press("mainStoryButton/operationButton");
        WaitUntil(
            [this] {
                return IsInStory(StoryStateTypeEnum::ChapterSelection) &&
                       static_cast<MainStoryChapterSelectionState&>(*MainStory().GetStateController()->CurrentState())
                           .IsLoadCompleted();
            },
            "the chapter list");
        Seconds(0.5); // the page eases in
    }
    // The index is the node's place in the list. The prologue takes place 0, so here it equals the
    // chapter's number: 1 presses "MainStoryChapterNode-rented[1]/chapterButton" and opens Chapter
    // 1. A locked chapter never reaches the act list, so the wait would fail.
    void OpenChapter(int index) {
        Press("MainStoryChapterNode-rented[" + std::to_string(index) + "]/chapterButton");
        WaitUntil([this] { return IsActListShown(); }, "the act list");
        Seconds(0.5);
    }
    // Skipping takes two presses, as the skip button brings up a summary that has to be confirmed.
    // It returns without waiting for what comes next, which depends on the act: a reward, or the
    // squad screen when a battle follows.
    void SkipConversation() {
        Press("skipButton");
        Press("StorySummaryPopup/confirmButton");
    }
    // Reads the server's copy of the story progression, not the client's, and looks for the id as
    // plain text, so pass the whole act id. Call AwaitBackend first, or a report still under way
    // is missed.
    bool IsActRecorded(std::string_view actId) {
        return Server().ReadPlayer("/GameProgressions/Story").find(actId) != std::string::npos;
    }
};

TEST_F(MainStoryJourney, TheChapterListShowsEachChapterWithItsLockAndTheLatestOpenOneSelected) {
    EnterMainStory();
    EXPECT_EQ(TextOf("titleText"), "Main Story");
    // The prologue comes first, named without a number, and open from the start.
    EXPECT_EQ(TextOf("MainStoryChapterNode-rented[0]/chapterHeaderText"), "");
    EXPECT_EQ(TextOf("MainStoryChapterNode-rented[0]/chapterNameText"), "Prologue: First Night");
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[0]/lockedIcon"));
    // With nothing chosen before, the selection falls on the last open chapter instead of the
    // first: 0 and 1 are open and 2 is locked, so 1 has the frame.
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[0]/selectedFrame")) << "a later chapter is open";
    EXPECT_EQ(TextOf("MainStoryChapterNode-rented[1]/chapterHeaderText"), "Chapter 1");
    EXPECT_EQ(TextOf("MainStoryChapterNode-rented[1]/chapterNameText"), "The Missing Flame");
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[1]/lockedIcon"));
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[1]/notificationIcon")) << "its first act is new";
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[1]/selectedFrame")) << "the last open chapter";
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[2]/lockedIcon")) << "the second chapter waits for the first";
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[2]/requiredLevelIcon")) << "no level stands in its way";
    // One lock stands on the locked cover: its plate's, with nothing of another peeking out beside it.
    int locks = 0;
    // Each comparison adds 1 for a text that draws the lock glyph and 0 for another, so the sum
    // counts the locks anywhere under this cover.
    for (const Ref<Text>& text : Find("MainStoryChapterNode-rented[2]")->GetComponentsInChildren<Text>())
        locks += text->Glyph() == "lock";
    EXPECT_EQ(locks, 1) << "lock glyphs shown on the locked chapter";
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[2]/notificationIcon"));
    EXPECT_FALSE(IsVisible("operationCanvas")) << "the hub's panel is switched off";
    // Dividing the offset by the cover's width cancels the screen's scale. At half scale a cover
    // is 260 wide and the second one starts 276 from the row's edge: 276 / 260 is about 1.06, the
    // same as 552 / 520. A cover at the row's edge would give 0.
    const Rect latest = RectOf("MainStoryChapterNode-rented[1]"), row = RectOf("chapterSelectionArea");
    // A cover is 520 wide and the row's gap 32, at whatever scale the screen has.
    EXPECT_NEAR((latest.x - row.x) / latest.width, (520.0f + 32) / 520, 0.01f)
        << "the latest chapter stands second, after the row's own gap";
    Picture("main-story-chapters");
    // The title and the chapters' numbers and names follow a change of language while the list is open.
    ExpectThaiIn({"titleText", "MainStoryChapterNode-rented[0]/chapterNameText",
                  "MainStoryChapterNode-rented[1]/chapterHeaderText", "MainStoryChapterNode-rented[1]/chapterNameText",
                  "MainStoryChapterNode-rented[2]/chapterNameText"});
    SwitchLanguage("TH");
    Picture("main-story-chapters-thai");
    SwitchLanguage("EN");

    Press("MainStoryChapterNode-rented[2]/chapterButton");
    // The right outcome is that nothing happens, so there is no event to wait for. Two frames give
    // a press that was wrongly accepted the chance to change the state before the check.
    Frames(2);
    EXPECT_TRUE(IsInStory(StoryStateTypeEnum::ChapterSelection)) << "a locked chapter does not open";

    Press("backButton");
    WaitUntil([this] { return IsInOperations(OperationMenuStateTypeEnum::Selection); }, "the hub");
}

// The prologue, which the story lesson opens, has a card of its own but no number.
TEST_F(MainStoryJourney, ThePrologueOpensFromItsCardUnderTheMainStoryTitleAndStaysChosenAfterwards) {
    EnterMainStory();
    OpenChapter(0);
    EXPECT_EQ(MainStory().SelectedChapter(), "main-story_00");
    EXPECT_EQ(TextOf("titleText"), "Main Story") << "no chapter number to name";
    EXPECT_EQ(TextOf("actSelectionArea/chapterNumberText"), "");
    EXPECT_EQ(TextOf("actSelectionArea/chapterNameText"), "Prologue: First Night");
    EXPECT_EQ(TextOf("MainStoryActNode-rented[0]/actNameText"), "The King at the Gate") << "the opening's battle first";

    Press("backButton");
    WaitUntil(
        [this] {
            return IsInStory(StoryStateTypeEnum::ChapterSelection) &&
                   static_cast<MainStoryChapterSelectionState&>(*MainStory().GetStateController()->CurrentState())
                       .IsLoadCompleted();
        },
        "the chapter list");
    // Going back from the act list keeps the chapter's id cached, and the chapter list selects by
    // it. That is why node 0 has the frame here, although chapter 1 is open and would be selected
    // on a first visit.
    EXPECT_EQ(Story().CacheMainStoryChapterId(), "main-story_00") << "the chosen chapter stays in the manager";
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[0]/selectedFrame")) << "the chapter opened last";
    EXPECT_FALSE(IsVisible("MainStoryChapterNode-rented[1]/selectedFrame"));
    const Rect chosen = RectOf("MainStoryChapterNode-rented[0]"), row = RectOf("chapterSelectionArea");
    // The expected offset is the same 552 / 520 as for chapter 1 on a first visit, though this is
    // node 0. The place in the row goes with being selected, not with the index.
    EXPECT_NEAR((chosen.x - row.x) / chosen.width, (520.0f + 32) / 520, 0.01f) << "the chosen chapter stands second";
}

TEST_F(MainStoryJourney, ADialogueActStartsFromTheActListAndOpensTheNextActWhenItEnds) {
    EnterMainStory();
    OpenChapter(1);
    EXPECT_EQ(TextOf("titleText"), "Chapter 1");
    EXPECT_EQ(TextOf("chapterNameText"), "The Missing Flame");
    EXPECT_EQ(TextOf("MainStoryActNode-rented[0]/actNameText"), "A Cold Wick");
    // The title, the chapter's number and name and the acts' names follow a change of language while the list is open.
    ExpectThaiIn({"titleText", "actSelectionArea/chapterNumberText", "actSelectionArea/chapterNameText",
                  "MainStoryActNode-rented[0]/actNameText"});
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[0]/battleIcon")) << "dialogue only";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/notification"));
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/selectedMarker")) << "the latest open act";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/rewardGroup")) << "its first clear pays diamonds";
    EXPECT_EQ(TextOf("MainStoryActNode-rented[0]/rewardAmountText"), "×40");
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[0]/rewardClaimedIcon"));
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[1]/lockContent")) << "the next act shows its lock";
    // The list shows one act beyond the open ones. Now 0 is open, 1 is locked and 2 is hidden;
    // once act 0 is cleared, 1 opens and 2 appears with a lock, which the checks after the
    // dialogue rely on.
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[2]")) << "later acts stay hidden";
    Picture("main-story-acts");

    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[1]/enterButton")) << "a locked act offers no way in";

    Press("MainStoryActNode-rented[0]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    // The id is stored when the act is entered, not when it ends, and it is emptied again once the
    // act is cleared. Only an unplayed act is stored; a replay leaves it empty.
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "main-story_01_01")
        << "an unplayed act is remembered as entered";
    Seconds(1);
    Picture("main-story-dialogue");
    Press("historyButton");
    WaitFor("HistoryPopup");
    Press("HistoryPopup/closeButton");
    // The history has to be gone before the conversation is skipped, so that the next press meets
    // the dialogue's own button and not the pop-up.
    WaitUntilGone("HistoryPopup");
    SkipConversation();
    WaitFor("GenericRewardPopup");
    // The reward being on screen doesn't prove that the server has handled the act's report, so
    // outstanding requests are let through before its record is read.
    AwaitBackend();
    EXPECT_TRUE(IsActRecorded("main-story_01_01"));
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the end of the act");
    // The playback coming to rest and the act list being loaded are two separate events, so each
    // has its own wait. The two frames after them let the nodes take on the new progression.
    WaitUntil([this] { return IsActListShown(); }, "the act list again");
    Frames(2);

    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[1]/lockContent")) << "the next act is open";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[1]/battleIcon"));
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[2]/lockContent"));
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/rewardClaimedIcon")) << "its reward is taken";
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "") << "the entered act is cleared";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[1]/notification"));

    Press("backButton");
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::ChapterSelection); }, "the chapter list");
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// The prologue ends with a dialogue act: playing it through closes the chapter and forgets it as the one to reopen.
TEST_F(MainStoryJourney, TheLastActOfAChapterPlayedThroughGoesBackToTheChapterList) {
    // Joins one entry per act, with a comma before every entry but the first. These five acts fill
    // nodes 0 to 4, which leaves main-story_00_05, at node 5, as the only unplayed one.
    std::string played;
    for (const char* act :
         {"opening_story_01", "main-story_00_01", "main-story_00_02", "main-story_00_03", "main-story_00_04"})
        played += std::string(played.empty() ? "" : ", ") + "\"" + act + "\": {\"CompletedObjectives\": []}";
    EnterMainStory(R"({"GameProgressions": {"Story": {"ActProgression": {)" + played + "}}}}");
    OpenChapter(0);
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[5]/selectedMarker")) << "the last act, the only one unplayed";
    Press("MainStoryActNode-rented[5]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "main-story_00_05");
    SkipConversation();
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    Press("GenericRewardPopup/closeButton");
    // Ending the chapter's last act leads to the chapter list, not to the act list as for an act
    // in the middle of a chapter.
    WaitUntil(
        [this] {
            return IsInStory(StoryStateTypeEnum::ChapterSelection) &&
                   static_cast<MainStoryChapterSelectionState&>(*MainStory().GetStateController()->CurrentState())
                       .IsLoadCompleted();
        },
        "the chapter list");
    // With both cached ids empty the chapter list has nothing to reopen and falls back to the last
    // open chapter. Compare the prologue test, where backing out keeps the id and the selection
    // stays on node 0.
    EXPECT_EQ(Story().CacheMainStoryChapterId(), "") << "the finished chapter is not the one to reopen";
    EXPECT_EQ(Story().CacheMainStoryActId(), "");
    // The chapter is named in the call, as none is cached as the current one any more.
    EXPECT_EQ(Story().GetUnclearActEnteredFromPlayerPref("main-story_00"), "");
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[0]/clearedIcon"));
    EXPECT_TRUE(IsVisible("MainStoryChapterNode-rented[1]/selectedFrame")) << "the last open chapter";
}

// One run covers three ends of an act in a row: cancelled at the squad, won in battle, and
// replayed. Each part starts from what the one before left, so the order can't be changed without
// revising the expected markers and locks.
TEST_F(MainStoryJourney, AnActWithABattleGoesThroughTheStorySquadToItsBattleAndBackToTheActList) {
    EnterMainStory(FIRST_ACT_PLAYED);
    // The result screen finds its way back through the navigation routes, which the lobby's own entry builds.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenChapter(1);
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[1]/selectedMarker")) << "the first unplayed act";
    Press("MainStoryActNode-rented[1]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    // An act with a battle goes from its opening dialogue to the squad, with no reward yet. The
    // reward comes only after the closing dialogue.
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    WaitFor("deployButton");
    Seconds(0.5);
    Picture("main-story-squad");
    EXPECT_FALSE(IsVisible("Operation_MainStoryPanel/titleText")) << "the story's title under the squad screen's";
    // The mode is set while the squad is still being chosen, before the battle exists. Leaving for
    // the main menu sets it back to None, which the cancelling test checks.
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::Story);

    // Cancelling drops the act and comes back to the list behind the loading screen.
    Press("backButton");
    WaitUntil([this] { return IsActListShown(); }, "the act list");
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_TRUE(IsVisible("background"));

    // After a cancel the act starts over with its dialogue; it doesn't resume at the squad.
    Press("MainStoryActNode-rented[1]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    Press("deployButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    // By now the opening dialogue has been played twice and one attempt cancelled. None of that
    // may report the act as ended, as its battle has not been fought.
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u);

    // Paused, the overview names the act's goal under its header, as the squad screen's act did.
    WaitUntil([this] { return Battle() && Battle()->IsCurrentState(GameplayStateType::Combat); }, "the fight", 60);
    Press("settingsGroup/pauseButton");
    // Battle() is used without a null check from here on, because the wait for the fight has shown
    // that it exists and pausing doesn't leave the GamePlaying state.
    WaitUntil([this] { return Battle()->IsCurrentState(GameplayStateType::Pause); }, "the pause", 5);
    WaitFor("pausePopup/overviewPanel");
    EXPECT_EQ(TextOf("overviewPanel/objectiveTitleText"), "OBJECTIVE");
    EXPECT_TRUE(IsVisible("overviewPanel/text=Defeat every enemy")) << "the story act's goal";
    Seconds(0.4);
    Picture("main-story-pause-overview");
    // A story act plays its cut-scenes as the player chose, but the choice is not changed in the middle of one.
    Press("settingTabToggle");
    EXPECT_FALSE(Find<DropdownWithEvent>("cutsceneOptionDropdown")->IsInteractable());
    Press("buttonGroup/resumeButton");

    // The won battle's closing dialogue plays back in the lobby, and the act list comes back with the next act open.
    WaitUntil(
        [this] {
            // The condition also acts: on each poll with the result panel shown it taps continue
            // again, so the result is left even if one tap is not enough. Result() is null during
            // the fight and after it is left, hence the check. The wait spans a whole battle,
            // which explains the 900.
            if (Result() && Result()->IsResultPanelShown())
                Tap("continueButton");
            return IsIn(StorytellingStateTypeEnum::PostCombat);
        },
        "the battle and the closing dialogue", 900);
    WaitUntil([this] { return IsVisible("lineText"); }, "the closing dialogue");
    SkipConversation();
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    EXPECT_TRUE(IsActRecorded("main-story_01_02"));
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsActListShown(); }, "the act list after the battle", 60);
    Frames(2);
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[2]/lockContent")) << "the third act is open";
    // The list was back before the act's report: the progression that the report brings forgets the entered act
    // while the list is shown, so the act just played, not the one its win opened, stays chosen.
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "") << "the entered act is cleared";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[1]/selectedMarker")) << "the act just played stays chosen";
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[2]/selectedMarker")) << "the act the win opened";
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[2]/notification")) << "the opened act is new";
    Seconds(1); // the reward pop-up fades out
    Picture("main-story-acts-after-win");

    // A replay of a cleared act keeps that act chosen when it ends, with nothing remembered as entered.
    Press("MainStoryActNode-rented[0]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the replayed act's first line");
    // This act is already recorded as played, so entering it stores nothing. The selection
    // afterwards must come from the cached act instead of the remembered one.
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "") << "a played act is not remembered";
    SkipConversation();
    WaitUntil(
        [this] {
            // The pop-up is closed if it appears but is not required. Waiting for it outright
            // would make the test depend on a replay paying a reward.
            if (IsVisible("GenericRewardPopup/closeButton"))
                Tap("GenericRewardPopup/closeButton");
            return IsIn(StorytellingStateTypeEnum::Idle);
        },
        "the end of the replay", 60);
    // The selection is checked only after the replay's report has been answered, so a progression
    // update that comes in late can't move the marker after the check.
    AwaitBackend();
    WaitUntil([this] { return IsActListShown(); }, "the act list after the replay");
    Frames(2);
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/selectedMarker")) << "the act replayed stays chosen";
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[1]/selectedMarker"));
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[2]/selectedMarker"));
}

// The squad screen's way home drops the act that waits for its battle and leaves the story.
TEST_F(MainStoryJourney, TheStorySquadLeftForTheMainMenuCancelsTheAct) {
    EnterMainStory(FIRST_ACT_PLAYED);
    OpenChapter(1);
    Press("MainStoryActNode-rented[1]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    WaitFor("deployButton");
    // The act counts as being played while it waits at the squad for its battle. This is the state
    // that the way home has to undo, along with the gameplay mode.
    EXPECT_TRUE(Story().IsPlayingStory());
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::None);
    // The main menu can be current before the storytelling has come to rest, so this is awaited
    // instead of checked at once.
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the storytelling at rest");
}

// The task screens and the result's next stage name a chapter and an act.
// The pause button takes its first press from the frame it shows, as the start-of-stage sequence brings it in after
// the objectives close: a short touch at once opens the pause, and the resume gives the fight back.
TEST_F(MainStoryJourney, TheFirstPressOfPauseAsSoonAsTheBattleShowsItOpensThePause) {
    EnterMainStory(FIRST_ACT_PLAYED);
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenChapter(1);
    Press("MainStoryActNode-rented[1]/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    Press("deployButton");
    // Battle() is tested first, as this wait begins while the game may still be outside the
    // GamePlaying state.
    WaitUntil([this] { return Battle() && IsVisible("defaultObjectivePanel/startButton"); }, "the objectives", 120);
    Press("defaultObjectivePanel/startButton");
    EXPECT_FALSE(IsVisible("settingsGroup/pauseButton")) << "the button comes in with the fight";
    // Polling ends as soon as the button is seen, and no settling time follows. Adding a pause
    // before the touch would make the test pass without covering the button's first moments.
    WaitUntil([this] { return IsVisible("settingsGroup/pauseButton"); }, "the pause button", 30);
    EXPECT_TRUE(Battle()->IsCurrentState(GameplayStateType::Combat));
    HoldAt(RectOf("settingsGroup/pauseButton").Center(), 0.1);
    // Checked with no wait in between: the pause must be in effect by the time the 0.1 touch has
    // ended.
    EXPECT_TRUE(Battle()->IsCurrentState(GameplayStateType::Pause)) << "the first press pauses";
    WaitFor("pausePopup/overviewPanel");
    Press("buttonGroup/resumeButton");
    WaitUntil([this] { return Battle()->IsCurrentState(GameplayStateType::Combat); }, "the fight again", 5);
    EXPECT_TRUE(IsVisible("settingsGroup/pauseButton"));
}

TEST_F(MainStoryJourney, ANavigationOpensTheNamedChapterAndSelectsTheNamedAct) {
    EnterLobby(FIRST_ACT_PLAYED);
    // The routes have to be built before Navigate is called, as the navigation to the act list
    // runs along them.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    StateNavigationHelper::Navigate(
        "MainStoryActSelectionState",
        MakeNavigationData({{StateNavigationAdditionalDataKeys::CHAPTER_ID, std::string("main-story_01")},
                            {StateNavigationAdditionalDataKeys::ACT_ID, std::string("main-story_01_01")}}));
    WaitUntil([this] { return IsActListShown(); }, "the act list", 60);
    EXPECT_EQ(MainStory().SelectedChapter(), "main-story_01");
    // The patch makes act 0 a played one, so by default the marker would stand on node 1, as in
    // the battle test. Finding it on node 0 shows that the act id in the navigation data decided.
    EXPECT_TRUE(IsVisible("MainStoryActNode-rented[0]/selectedMarker")) << "the named act, not the latest open one";
    EXPECT_FALSE(IsVisible("MainStoryActNode-rented[1]/selectedMarker"));
}

// A player who came to the story by a task or a result, and never saw the hub, goes back to the hub's story page.
TEST_F(MainStoryJourney, BackFromAStoryOpenedByANavigationLandsOnTheHubsStoryPage) {
    EnterLobby(FIRST_ACT_PLAYED);
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    StateNavigationHelper::Navigate(
        "MainStoryActSelectionState",
        MakeNavigationData({{StateNavigationAdditionalDataKeys::CHAPTER_ID, std::string("main-story_01")},
                            {StateNavigationAdditionalDataKeys::ACT_ID, std::string("main-story_01_01")}}));
    WaitUntil([this] { return IsActListShown(); }, "the act list", 60);
    Press("backButton");
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::ChapterSelection); }, "the chapter list");
    Seconds(0.5);
    Press("backButton");
    WaitUntil(
        [this] {
            return IsInOperations(OperationMenuStateTypeEnum::Selection) &&
                   static_cast<OperationSelectionState&>(*Operations().GetCurrentState()).IsMainPanelShowed();
        },
        "the hub");
    Seconds(1);
    // Both edges are compared with the screen horizontally. The card exists on the board whichever
    // page is turned to, so its position tells whether the story page is the one in view.
    const Rect story = RectOf("mainStoryButton/operationButton");
    EXPECT_GE(story.x, 0.0f) << "the main story's card is on screen";
    EXPECT_LE(story.XMax(), static_cast<float>(Service<Screen>().Width()));
    Picture("main-story-back-to-hub");
}

// Takes the language as its parameter and inherits all the navigation helpers, so a run differs
// from the other tests only in the language set in the lobby.
class MainStoryTour : public MainStoryJourney, public testing::WithParamInterface<std::string> {};

TEST_P(MainStoryTour, TheChapterAndActListsFitEveryShape) {
    const std::string language = GetParam();
    EnterMainStory({}, language);
    // Each list is measured while it is open: the chapters first, then the acts of chapter 1,
    // under the same panel name, as both lists belong to the main story panel.
    ExpectFitsEachShape("main-story-chapters", language, "Operation_MainStoryPanel");
    OpenChapter(1);
    ExpectFitsEachShape("main-story-acts", language, "Operation_MainStoryPanel");
}

// No name generator is given, so the runs are numbered in the order of the values: the suffix /0
// is English and /1 is Thai.
INSTANTIATE_TEST_SUITE_P(InEachLanguage, MainStoryTour, testing::Values("EN", "TH"));

} // namespace
} // namespace pellinor
