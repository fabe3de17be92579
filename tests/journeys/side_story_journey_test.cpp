/*
 * Drives the side story menu as a player would, through button presses and simulated frames, and
 * checks what the screens, the story manager and the sandbox server then hold. The fixture adds to
 * the lobby journey state probes such as IsChapterListShown, which the tests poll with WaitUntil,
 * and routes such as EnterSideStory and OpenChapter. Control runs from lobby to hub to chapter
 * list to act list, then into dialogue, squad, battle and back. The order matters: the node and
 * view helpers assume the side story state is current, so a test waits for a list before it reads
 * from it.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_state_controller.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/states/side_story_state.h"
#include "game/operation/visualizers/side_story_visualizer.h"
#include "game/operation/widgets/ui_side_story.h"
#include "game/services/localization/localization_helper.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

// Player patch whose story progress already holds the first act of the first chapter. The key's
// presence is what marks the act as played, as in IsActRecorded; its list of completed objectives
// can stay empty.
constexpr const char* FIRST_ACT_PLAYED =
    R"({"GameProgressions": {"Story": {"ActProgression": {"side-story_01_01": {"CompletedObjectives": []}}}}})";

/// The side story menu, from the hub's card to a side-story act and back, against the sandbox. The new player owns
/// the cadets of the first four chapters; the fourth also needs a hangout, and the last three need cadets they lack.
class SideStoryJourney : public LobbyJourney {
protected:
    // Each simulated frame also advances the game's state machine, so waits built on frames can
    // see a battle begin and end. The machine may still be null early in a test, hence the check.
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Looks the state up by index, so it does not depend on which menu is current. The result is
    // dereferenced unchecked: call it once the menus exist.
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    // The order of the conditions is a guard: the menu must be current and hold a sub-state before
    // that sub-state's type is read. While menus change over, this gives false instead of reading
    // null.
    bool IsInOperations(OperationMenuStateTypeEnum state) const {
        return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
               Operations().GetCurrentState()->Type() == state->TypeIndex;
    }
    // An unchecked downcast of the current operations state, valid only while
    // IsInOperations(SideStory) is true. View() and the probes below rest on the same condition.
    SideStoryState& SideStory() const { return static_cast<SideStoryState&>(*Operations().GetCurrentState()); }
    SideStoryVisualizer& View() const { return *SideStory().GetSideStoryVisualizer(); }
    // IsInOperations comes first because it makes the cast in SideStory() valid; the controller is
    // then checked for null, so this can be polled while the state is still being set up.
    bool IsInStory(StoryStateTypeEnum state) const {
        return IsInOperations(OperationMenuStateTypeEnum::SideStory) && SideStory().GetStateController() &&
               SideStory().GetStateController()->IsCurrentState(state);
    }
    // Being in the state is not enough, since the state becomes current before its content has
    // loaded. Waiting on both keeps a test from pressing nodes that are not there yet.
    bool IsChapterListShown() const {
        return IsInStory(StoryStateTypeEnum::ChapterSelection) &&
               static_cast<SideStoryChapterSelectionState&>(*SideStory().GetStateController()->CurrentState())
                   .IsLoadCompleted();
    }
    // The same two-part condition for the acts. The cast is reached only after IsInStory has
    // confirmed that the act selection is the current state.
    bool IsActListShown() const {
        return IsInStory(StoryStateTypeEnum::ActSelection) &&
               static_cast<SideStoryActSelectionState&>(*SideStory().GetStateController()->CurrentState())
                   .IsLoadCompleted();
    }
    // The battle's result state, or null while there is none: outside GamePlaying, before the
    // battle has a controller or a current state, or during an earlier phase of the battle.
    // Callers can therefore poll it on each turn of a wait.
    GameplayResultState* Result() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        // The cast is sound because GamePlaying was just found to be the current state.
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        GameplayStateController* battle = host.GetGameplayStateController().Get();
        if (!battle || !battle->CurrentState() || battle->CurrentStateType() != GameplayStateType::Result->TypeIndex)
            return nullptr;
        return static_cast<GameplayResultState*>(battle->CurrentState().Get());
    }
    StorytellingManager& Story() const { return *Game().GetStorytellingManager(); }
    bool IsIn(StorytellingStateTypeEnum state) const {
        return Game().GetStorytellingStateController()->IsCurrentState(state);
    }
    /// From the lobby's button through the hub's story page to the chapter list.
    void EnterSideStory(std::string_view playerPatch = {}) {
        // The patch goes in before the lobby opens; an empty one leaves the sandbox's new player
        // as it is.
        EnterLobby(playerPatch);
        Press("operationButton");
        WaitUntil(
            [this] {
                return IsInOperations(OperationMenuStateTypeEnum::Selection) &&
                       static_cast<OperationSelectionState&>(*Operations().GetCurrentState()).IsMainPanelShowed();
            },
            "the hub");
        Press("storyDot");
        Seconds(1); // the board turns to its story page
        Press("sideStoryButton/operationButton");
        WaitUntil([this] { return IsChapterListShown(); }, "the chapter list");
        Seconds(0.5); // the page eases in
    }
    /// Pooled nodes carry their pool's mark in their names.
    std::string Chapter(int index) const { return "SideStoryChapterNode-rented[" + std::to_string(index) + "]"; }
    // Side-story acts are shown with the same node type as main story acts, hence the name.
    // Indexes start at 0, so Act(1) is the chapter's second act.
    std::string Act(int index) const { return "MainStoryActNode-rented[" + std::to_string(index) + "]"; }
    // Expects the chapter list to be shown and the chapter to be unlocked. A locked chapter stays
    // on the list, so the wait for the acts would not be met.
    void OpenChapter(int index) {
        Press(Chapter(index) + "/chapterButton");
        WaitUntil([this] { return IsActListShown(); }, "the act list");
        Seconds(0.5);
    }
    // Skipping takes two steps: the skip button brings up a summary, and the story goes on only
    // once that is confirmed.
    void SkipConversation() {
        Press("skipButton");
        Press("StorySummaryPopup/confirmButton");
    }
    // Searches the text of the server's story record for the act's ID, so it tells what the
    // backend has stored and not what the client shows. A report still on its way gives false.
    bool IsActRecorded(std::string_view actId) {
        return Server().ReadPlayer("/GameProgressions/Story").find(actId) != std::string::npos;
    }
    /// At 16:9, then at 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // Only the variable's presence counts: set to an empty value, it still turns the pictures
        // on.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // The size is kept before the change so that it can be put back below; later steps of the
        // test then run in the shape they started in.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        // Gives the layout time to settle in the new shape before the picture is taken.
        Seconds(0.2);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.2);
    }
};

TEST_F(SideStoryJourney, TheChapterListPagesItsSevenChaptersAndShowsWhatEachLockedOneNeeds) {
    EnterSideStory();
    EXPECT_EQ(TextOf("titleText"), "Side Story");
    // Seven chapters at six to a page make two groups, the second holding a single chapter. That
    // is why only the next button shows here.
    EXPECT_EQ(View().ChapterNodeGroupCount(), 2) << "six chapters to a page";
    EXPECT_FALSE(IsVisible("prevButton"));
    EXPECT_TRUE(IsVisible("nextButton"));
    EXPECT_FALSE(IsVisible("operationCanvas")) << "the hub's panel is switched off";

    EXPECT_EQ(TextOf(Chapter(0) + "/chapterNameText"), "Burnt Crusts");
    EXPECT_FALSE(IsVisible(Chapter(0) + "/lockPanel")) << "the player has both of its cadets";
    EXPECT_TRUE(IsVisible(Chapter(0) + "/notificationIcon")) << "its first act is new";
    // Counts the chapter's own portraits, with the node looked up by chapter ID. Chapter(0) and
    // side-story_01 are the same chapter.
    EXPECT_EQ(View().TryGetChapterNode("side-story_01")->RelatedCharacterParent()->ChildCount(), 2);

    // Jeff and Lan are both recruited, but have not met in a hangout.
    EXPECT_TRUE(IsVisible(Chapter(3) + "/lockPanel"));
    // The two kinds of lock are told apart here: the fourth chapter shows the hangout requirement
    // and no cadet locks, while the fifth, below, shows cadet locks and no hangout.
    EXPECT_TRUE(IsVisible(Chapter(3) + "/requireHangoutObject"));
    EXPECT_FALSE(IsVisible(Chapter(3) + "/requiredCharacterParent/lockPanel")) << "both cadets are owned";
    EXPECT_EQ(TextOf(Chapter(3) + "/requiresText"), "Needed to open") << "the lock does not ask to recruit them";
    EXPECT_FALSE(IsVisible(Chapter(3) + "/notificationIcon"));
    // Sara and Oswald are not recruited: each shows its lock, and the link takes the colour of their bond.
    EXPECT_TRUE(IsVisible(Chapter(4) + "/lockPanel"));
    EXPECT_FALSE(IsVisible(Chapter(4) + "/requireHangoutObject"));
    EXPECT_TRUE(IsVisible(Chapter(4) + "/requiredCharacterParent/SideStoryCharacterNode-rented[0]/lockPanel"));
    EXPECT_TRUE(IsVisible(Chapter(4) + "/requiredCharacterParent/SideStoryCharacterNode-rented[1]/lockPanel"));
    // Under a lock only the two cadets that it needs show; the chapter's own portraits do not peek out above it.
    for (int locked = 3; locked < 6; ++locked)
        EXPECT_FALSE(IsVisible(Chapter(locked) + "/relatedCharacterParent/SideStoryCharacterNode-rented")) << locked;
    // The counterpart to the loop above: the same path is found visible on an open chapter, so the
    // hidden results do not merely come from a path that matches nothing.
    EXPECT_TRUE(IsVisible(Chapter(0) + "/relatedCharacterParent/SideStoryCharacterNode-rented"));
    Pictures("side-story-chapters");

    Tap(Chapter(4) + "/chapterButton");
    // Two frames give the tap time to take effect; checked at once, the state would be unchanged
    // whether or not the chapter opened.
    Frames(2);
    EXPECT_TRUE(IsInStory(StoryStateTypeEnum::ChapterSelection)) << "a locked chapter does not open";

    Press("nextButton");
    Frames(2);
    // The group index starts at 0, so 1 is the second and last page.
    EXPECT_EQ(View().CurrentChapterGroupIndex(), 1);
    EXPECT_TRUE(IsVisible("prevButton"));
    EXPECT_FALSE(IsVisible("nextButton")) << "the last page";
    Picture("side-story-chapters-page-2");
    Press("prevButton");
    Frames(2);
    EXPECT_EQ(View().CurrentChapterGroupIndex(), 0);

    // Back leads one level up, to the hub, whereas mainMenuButton leaves the operations menu
    // altogether.
    Press("backButton");
    WaitUntil([this] { return IsInOperations(OperationMenuStateTypeEnum::Selection); }, "the hub");
}

// The hint above the chapters lies over the ground's sky and spires: its letters stand out from what lies behind
// them, at 16:9 and at 4:3, in English and in Thai.
TEST_F(SideStoryJourney, TheChapterHintReadsClearlyOverTheGround) {
    EnterSideStory();
    Screen& screen = Service<Screen>();
    // English comes first because the journey starts in it; only the Thai pass needs a switch.
    for (const char* language : {"EN", "TH"}) {
        if (std::string_view(language) == "TH") {
            SwitchLanguage("TH");
            Seconds(0.5);
        }
        // The hint is found by its own text, so the path has to be rebuilt after the language
        // changes; the English path would not match the Thai label.
        const std::string hint = "chapterSelectionArea/text=" +
                                 LocalizationHelper::GetLocalizedString("operations/story/side-story/chapter-hint");
        for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
            screen.SetSize(width, height);
            Seconds(0.3);
            // Measured anew for each size, after the layout has settled, because the label's place
            // and extent change with the screen.
            const Rect box = RectOf(hint);
            const TexturePtr shot = Shot();
            std::vector<float> lightness;
            for (int y = int(box.y); y < int(box.YMax()); ++y)
                for (int x = int(box.x); x < int(box.XMax()); ++x) {
                    // Lightness is the plain mean of the three channels, taken for each pixel
                    // inside the label's box.
                    const Color pixel = shot->GetPixel(x, y);
                    lightness.push_back((pixel.r + pixel.g + pixel.b) / 3);
                }
            // Guards the indexing below and the meaning of the percentiles: an empty or tiny box
            // stops the test here instead of giving a contrast drawn from a few pixels.
            ASSERT_GT(lightness.size(), 1000u) << language;
            // Sorting turns positions into percentiles. With 2000 pixels, index 2000 * 97 / 100 =
            // 1940 stands for the letters and index 1000 for the ground. The median is ground as
            // long as the letters cover less than half of the box.
            std::ranges::sort(lightness);
            // The brightest of the letters against the middle of what shows between them.
            const float letters = lightness[lightness.size() * 97 / 100], ground = lightness[lightness.size() / 2];
            // The difference is signed, so the letters must be lighter than the ground, by more
            // than half of the lightness range.
            EXPECT_GT(letters - ground, 0.5f) << language << " at " << width << "x" << height;
        }
    }
}

TEST_F(SideStoryJourney, ADialogueActOpensTheNextActAndTheLastActWithItsBattleClearsTheChapter) {
    EnterSideStory();
    // The result screen finds its way back through the navigation routes, which the lobby's own entry builds.
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    OpenChapter(0);
    EXPECT_EQ(TextOf("actSelectionArea/chapterNameText"), "Burnt Crusts");
    EXPECT_EQ(View().ActSelectionCharacterCount(), 2) << "Ashford and Max";
    EXPECT_EQ(TextOf(Act(0) + "/actNameText"), "Burnt Crusts");
    EXPECT_FALSE(IsVisible(Act(0) + "/battleIcon")) << "dialogue only";
    EXPECT_TRUE(IsVisible(Act(0) + "/notification"));
    EXPECT_TRUE(IsVisible(Act(0) + "/selectedMarker")) << "the latest open act";
    EXPECT_EQ(TextOf(Act(0) + "/rewardAmountText"), "×40");
    EXPECT_TRUE(IsVisible(Act(1) + "/lockContent")) << "the next act shows its lock";
    Pictures("side-story-acts");

    Press(Act(0) + "/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    EXPECT_EQ(Story().CurrentStoryType(), StoryType::Side);
    // The act is noted as entered as soon as it starts; the checks further down expect the note to
    // be empty again once the act is done.
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "side-story_01_01");
    SkipConversation();
    WaitFor("GenericRewardPopup");
    // The reward popup can show before the server has stored the report, so the record is read
    // only after the backend has answered.
    AwaitBackend();
    EXPECT_TRUE(IsActRecorded("side-story_01_01"));
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsIn(StorytellingStateTypeEnum::Idle); }, "the end of the act");
    // Idle alone is not enough: the story's end and the reload of the act list are separate steps,
    // and the nodes are read only after the second.
    WaitUntil([this] { return IsActListShown(); }, "the act list again");
    Frames(2);
    EXPECT_FALSE(IsVisible(Act(1) + "/lockContent")) << "the list is refreshed and the next act is open";
    EXPECT_TRUE(IsVisible(Act(1) + "/battleIcon"));
    EXPECT_TRUE(IsVisible(Act(0) + "/rewardClaimedIcon"));
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "") << "the entered act is cleared";

    // The battle act goes through the story squad; closing it comes back to the list.
    Press(Act(1) + "/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    WaitFor("deployButton");
    Seconds(0.5);
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::Story);
    Picture("side-story-squad");
    Press("backButton");
    WaitUntil([this] { return IsActListShown(); }, "the act list");
    // Leaving the squad must undo what entering the act set up. A story still marked as playing,
    // or a mode left at Story, would carry over into whatever is opened next.
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::None);

    // Leaving the squad ended the act, so it starts over from its dialogue.
    Press(Act(1) + "/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    // The act's squad is its two cadets: the two empty places are passed over quietly.
    Press("deployButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    WaitUntil(
        [this] {
            // The condition also acts: on each poll with the result panel up it taps continue,
            // since the battle's end cannot be foreseen. Result() is tested first because it is
            // null for most of the wait.
            if (Result() && Result()->IsResultPanelShown())
                Tap("continueButton");
            // Both parts are needed: the lobby may return before the report is stored, and the
            // report may be stored while the battle is still the current state.
            return machine->IsCurrentState(GameStateType::Lobby) && IsActRecorded("side-story_01_02");
        },
        "the battle and its report", 900);
    // The chapter's last act is played: the menu comes back to the chapter list, with the chapter cleared, also
    // though the report is answered while the lobby comes back, before the act list listens.
    Press("GenericRewardPopup/closeButton");
    // The list can be loaded while the story is still closing, so the wait also asks that no story
    // is playing before the entered act is checked.
    WaitUntil([this] { return IsChapterListShown() && !Story().IsPlayingStory(); }, "the chapter list after the battle",
              120);
    EXPECT_FALSE(IsActListShown());
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "") << "the record of the entered act goes";
    // Waited for, not checked at once, since the icon may appear a little after the list has
    // loaded.
    WaitFor(Chapter(0) + "/clearedIcon");
    EXPECT_FALSE(IsVisible(Chapter(0) + "/notificationIcon"));
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

TEST_F(SideStoryJourney, ANavigationAfterABattleLandsOnTheNamedChapterOnceTheChapterListHasLoaded) {
    // Starts with one act of the first chapter already on record, as after a played battle,
    // without having to play it.
    EnterLobby(FIRST_ACT_PLAYED);
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    // Skips the hub and the chapter buttons: the target is named by its state and the chapter
    // travels as data. The routes must have been generated first, as above.
    StateNavigationHelper::Navigate(
        "SideStoryActSelectionState",
        MakeNavigationData({{StateNavigationAdditionalDataKeys::CHAPTER_ID, std::string("side-story_02")}}));
    WaitUntil([this] { return IsActListShown(); }, "the act list", 60);
    // The chapter ID has to survive the loading of the chapter list, which comes before the acts
    // on this route. The title below shows that the view followed as well.
    EXPECT_EQ(SideStory().SelectedChapter(), "side-story_02");
    EXPECT_EQ(TextOf("actSelectionArea/chapterNameText"), "Flowers of Fire");
    EXPECT_TRUE(IsVisible(Act(0) + "/selectedMarker"));
    // The story type is checked because no side story button was pressed here; the navigation
    // itself must have set it.
    EXPECT_EQ(Story().CurrentStoryType(), StoryType::Side);
}

TEST_F(SideStoryJourney, TheChapterAndActListsFollowALiveSwitchToThai) {
    EnterSideStory();
    ExpectThaiIn({"titleText", Chapter(0) + "/chapterNameText", Chapter(3) + "/chapterNameText"});
    SwitchLanguage("TH");
    EXPECT_EQ(TextOf("titleText"), "เนื้อเรื่องเสริม");
    Picture("side-story-chapters-thai");
    // Back to English first, so that the act list is built in English and its Thai text has to
    // come from a live switch.
    SwitchLanguage("EN");
    OpenChapter(0);
    ExpectThaiIn({"titleText", "actSelectionArea/chapterNameText", Act(0) + "/actNameText"});
    SwitchLanguage("TH");
    Picture("side-story-acts-thai");
}

/// From the hub through the chapters and a dialogue act, a battle act and its result back to the chapters, in
/// `language` and at every shape of screen.
class SideStoryTour : public SideStoryJourney, public testing::WithParamInterface<std::string> {};

// Repeats the route step by step instead of calling EnterSideStory, which enters the lobby itself
// and leaves no room to build the routes and switch the language in between.
TEST_P(SideStoryTour, TheSideStoryScreensFitEveryShapeFromTheHubToTheResultAndBack) {
    const std::string language = GetParam();
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    SwitchLanguage(language);
    // Joins the screen's name to a common prefix, so "acts" is reported as "side-story-acts", and
    // limits the check to the panel named by the scope.
    const auto look = [&](const std::string& name, std::string_view scope) {
        ExpectFitsEachShape("side-story-" + name, language, scope);
    };
    Press("operationButton");
    WaitUntil([this] { return IsInOperations(OperationMenuStateTypeEnum::Selection); }, "the hub");
    Press("storyDot");
    Seconds(1);
    Press("sideStoryButton/operationButton");
    WaitUntil([this] { return IsChapterListShown(); }, "the chapter list");
    Seconds(0.5);
    look("chapters", "Operation_SideStoryPanel");
    OpenChapter(0);
    look("acts", "Operation_SideStoryPanel");

    Press(Act(0) + "/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    Seconds(1);
    look("dialogue", "DialogueButtonPanel");
    // The two halves of SkipConversation are done apart here, because the summary between them is
    // a screen to look at.
    Press("skipButton");
    WaitFor("StorySummaryPopup/confirmButton");
    Seconds(0.5);
    look("summary", "StorySummaryPopup");
    Press("StorySummaryPopup/confirmButton");
    WaitFor("GenericRewardPopup/closeButton");
    AwaitBackend();
    Seconds(1);
    look("act-reward", "GenericRewardPopup");
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsActListShown(); }, "the act list again");

    Press(Act(1) + "/enterButton");
    WaitUntil([this] { return IsVisible("lineText"); }, "the first line");
    SkipConversation();
    WaitUntil([this] { return IsInStory(StoryStateTypeEnum::Squad); }, "the story squad");
    WaitFor("deployButton");
    Seconds(0.5);
    look("squad", "SquadDisplayPanel");
    Press("deployButton");
    // A story battle's result shows its victory, then the story goes on by itself.
    bool hasLookedAtResult = false;
    WaitUntil(
        [&] {
            // The condition is polled many times, so the flag keeps this to a single picture.
            // Nothing is tapped, unlike in the battle test above: the result must give way without
            // help.
            if (Result() && !hasLookedAtResult) {
                hasLookedAtResult = true;
                Seconds(0.3);
                Picture("side-story-result-" + language);
            }
            return machine->IsCurrentState(GameStateType::Lobby) && IsActRecorded("side-story_01_02");
        },
        "the battle and its report", 900);
    // The wait can also end without the result state ever being seen, for instance if it passes
    // between two polls; this check makes that a failure.
    EXPECT_TRUE(hasLookedAtResult);
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return IsChapterListShown() && !Story().IsPlayingStory(); }, "the chapter list after the battle",
              120);
    Seconds(0.5);
    look("chapters-after", "Operation_SideStoryPanel");
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// Runs the tour once for each value, as two separate tests, so a failure in one language does not
// hide the outcome in the other.
INSTANTIATE_TEST_SUITE_P(InEachLanguage, SideStoryTour, testing::Values("EN", "TH"));

} // namespace
} // namespace pellinor
