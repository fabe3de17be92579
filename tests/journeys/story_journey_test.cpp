#include "game/data/player/user_data_manager.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// Story acts played through the act runner, the storytelling machine and the dialogue scene, against the sandbox.
class StoryJourney : public LobbyJourney {
protected:
    StorytellingManager& Story() const { return *Game().GetStorytellingManager(); }
    StorytellingStateController& Storytelling() const { return *Game().GetStorytellingStateController(); }
    ConversationManager& Conversation() const { return *Game().GetConversationManager(); }
    bool IsIn(StorytellingStateTypeEnum state) const { return Storytelling().IsCurrentState(state); }
    void StartAct(const std::string& actId) {
        Story().SelectStoryChapter("main-story_01", StoryType::Main);
        Story().StartStoryAct(actId, StoryType::Main, false);
    }
    std::string Line() { return IsVisible("lineText") ? TextOf("lineText") : std::string(); }
    std::string Speaker() { return IsVisible("nameplate") ? TextOf("dialogueCanvas/nameText") : std::string(); }
    void WaitForLine(std::string_view start) {
        WaitUntil([this, start] { return Line().starts_with(start); },
                  std::string("the line \"") + std::string(start) + "\"");
    }
    void Continue() {
        Seconds(0.2);
        Tap("continueButton");
    }
    bool IsActRecorded(std::string_view actId) {
        return Server().ReadPlayer("/GameProgressions/Story").find(actId) != std::string::npos;
    }
};

TEST_F(StoryJourney, ADialogueOnlyActShowsItsLinesHistoryAutoPlayAndSkipThenIsReportedAndRewarded) {
    EnterLobby();
    StartAct("main-story_01_01");
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::PreCombat));
    WaitForLine("Night over the academy.");
    EXPECT_EQ(Speaker(), "") << "narration has no speaker";
    Seconds(1);
    Picture("story-dialogue-narration");

    Continue();
    WaitUntil([this] { return Speaker() == "Lucille"; }, "Lucille's line");
    const std::string playerName = Game().GetUserDataManager()->GetUserName();
    EXPECT_EQ(Line(), "Captain " + playerName + "! The east lantern is cold. Not dim — cold.")
        << "the player's name fills the line";
    Seconds(1);
    Picture("story-dialogue-speaker");
    Continue();
    WaitUntil([this, &playerName] { return Speaker() == playerName; }, "the player's own line");

    // The history lists the lines so far, oldest first, each as what it is; the conversation waits under it.
    Press("historyButton");
    WaitFor("HistoryPopup");
    Seconds(0.5);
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
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");

    WaitFor("GenericRewardPopup");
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

} // namespace
} // namespace pellinor
