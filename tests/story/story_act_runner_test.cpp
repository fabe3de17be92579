/*
 * Runs story acts against the sandbox server and checks three things that have to agree: the state
 * the machine rests in, the requests the server counted and the endings reported to the game.
 * StartAct begins an act and AwaitBackend lets the replies come in before the results are read. In
 * endings, true stands for a reported win and false for an act closed because its start failed,
 * while some acts close with no entry. Faults are injected before StartAct, since they have to be
 * in place when the request goes out. Tests that leave a battle act running cancel it themselves.
 */
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/records/act_data.h"
#include "game/operation/story_mode_handler.h"
#include "story/story_test.h"

namespace pellinor {
namespace {

using sandbox::FaultKind;

TEST_F(StoryTest, AnActWithoutDialogueOrBattleIsReportedAsWonUnderItsStartSession) {
    StartAct("story_test_plain");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u);
    EXPECT_THAT(endings, testing::ElementsAre(true));
    // The stored progress is read back as well, because a counted request alone does not show that
    // the server recorded the act.
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Story").find("story_test_plain"), std::string::npos);
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    EXPECT_FALSE(Story().IsPlayingStory());
}

// The end of an act without a battle can only be reported under the session its start reply gives.
TEST_F(StoryTest, AnActWithoutBattleWaitsForALateStartReplyAndIsClosedUnreportedWhenTheStartFails) {
    Server().InjectFault({.path = "/api/Story/Start", .kind = FaultKind::Delay, .delay = std::chrono::seconds(3)});
    StartAct("story_test_plain");
    // Three frames are far shorter than the delay of three seconds, so the act reaches End while
    // its start is still unanswered.
    Frames(3);
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::End));
    EXPECT_TRUE(Story().IsWaitingForStartReply());
    // Four seconds go past the delay, so the reply has come and the held end can be sent.
    Seconds(4);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u);
    EXPECT_THAT(endings, testing::ElementsAre(true));

    // The second half runs on the same server and listeners, so its counts carry on from the
    // first: End stays at 1 and endings grows from one entry to two.
    ExpectError("start story request has failed");
    AllowError("There is an error code:5240002");
    Server().InjectFault({.path = "/api/Story/Start", .kind = FaultKind::Refuse, .errorCode = "5240002"});
    StartAct("story_test_plain");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u) << "no clear is sent without a session";
    EXPECT_THAT(endings, testing::ElementsAre(true, false));
    // The refusal carries 5240002 but the player is shown 5240001, so passing on the server's code
    // alone would not satisfy this.
    EXPECT_THAT(ShownErrors(), testing::Contains("5240001"));
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    EXPECT_FALSE(Story().IsPlayingStory());
}

TEST_F(StoryTest, AnExemptActSendsNothingAndEndsQuietly) {
    StartAct("story_test_plain", true);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u);
    // There is no entry at all, unlike the false that a failed start leaves.
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
}

TEST_F(StoryTest, AStageThatCannotBeSetUpClosesTheActSoTheNextOneStarts) {
    ExpectError("cannot be set up");
    AllowError("doesn't contain StageData");
    AllowError("doesn't contain story stage data");
    StartAct("story_test_broken");
    // Nothing is awaited here, so the act has to be closed by the time StartAct returns.
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 0u);

    // An act still counted as running would turn this one away, as the next test shows.
    StartAct("story_test_battle");
    EXPECT_TRUE(Story().IsPlayingStory());
    EXPECT_EQ(Story().ActData()->ID, "story_test_battle");
    Story().CancelStoryAct();
}

TEST_F(StoryTest, ASecondActWhileOneRunsChangesNothing) {
    StartAct("story_test_battle");
    ExpectError("doesn't end, can not start new story");
    // The refused call differs from the running act in its id, its type and its last flag, so the
    // checks below would show any of these being stored before the refusal.
    Story().StartStoryAct("story_test_plain", StoryType::Side, true);
    EXPECT_EQ(Story().ActData()->ID, "story_test_battle");
    EXPECT_EQ(Story().CurrentStoryType(), StoryType::Main);
    EXPECT_FALSE(Story().IsNotRequiredUpdateProgression());
    EXPECT_EQ(Story().CacheSideStoryActId(), "");
    Story().CancelStoryAct();
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
}

TEST_F(StoryTest, ABattleIsNeverReportedUnderTheSessionOfAnEarlierAct) {
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Story);
    // A session is planted first, because finding an empty one at the end would otherwise prove
    // nothing.
    modes.GameModeHandler()->UpdateSessionId("earlier-session");
    ExpectError("start story request has failed");
    AllowError("There is an error code:5240002");
    Server().InjectFault({.path = "/api/Story/Start", .kind = FaultKind::Refuse, .errorCode = "5240002"});
    StartAct("story_test_battle");
    AwaitBackend();
    EXPECT_EQ(modes.GameModeHandler()->SessionId(), "");
    Story().CancelStoryAct();
}

// The test act fights on the stage of the first chapter's second act, whose set-up is then cached.
TEST_F(StoryTest, ActsSharingAStageAreEachReportedUnderTheirOwnId) {
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Story);
    // The cast to a reference throws if the selected mode has another handler, so Story has to be
    // selected first.
    auto& handler = dynamic_cast<StoryModeHandler&>(*modes.GameModeHandler());
    ASSERT_TRUE(handler.TrySetupSelectStageInfo("main-story_01_02"));
    const Shared<GameplayStageInfo> first = handler.SelectedStageInfo();
    ASSERT_TRUE(handler.TrySetupSelectStageInfo("story_test_battle"));
    // The stage is shared but the act is not: ActID follows the act asked for, while StageID and
    // the starting sub-stage match the first set-up.
    EXPECT_EQ(handler.SelectedStageInfo()->ActID, "story_test_battle");
    EXPECT_EQ(handler.SelectedStageInfo()->StageID, "main-story_01_02");
    EXPECT_EQ(handler.SelectedStageInfo()->StartSubStageData, first->StartSubStageData);
    ASSERT_TRUE(handler.TrySetupSelectStageInfo("main-story_01_02"));
    EXPECT_EQ(handler.SelectedStageInfo(), first) << "the act that built the set-up keeps the cached one";
}

TEST_F(StoryTest, ABattleActHoldsInCombatWithItsSquadAndARestartThereCancelsIt) {
    std::optional<SquadMenuHandlerParams> squadStep;
    // The listener is added before the act starts, and squadStep stays without a value unless the
    // event is raised.
    Story().EventOpenStorySquad.Add(&listener, [&](const SquadMenuHandlerParams& params) { squadStep = params; });
    StartAct("story_test_battle");
    AwaitBackend();
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Combat));
    ASSERT_TRUE(squadStep && squadStep->CustomSquad);
    // An empty slot stays empty, and its partner is bonded to nobody.
    EXPECT_EQ(squadStep->CustomSquad->Characters, (std::vector<std::string>{"ashford", "lily", "max", ""}));
    // Index 3 is the empty fourth slot, so the models line up with the names by position.
    EXPECT_FALSE(squadStep->CustomCharacterModels[3]);
    EXPECT_TRUE(Story().TryGetStoryCharacterOverrideStat("max").has_value());
    ExpectError("doesn't contain character model for character:anne");
    // Max stands in the squad and has stats to give. Anne is in none of the four slots, so the
    // lookup logs an error and returns no value.
    EXPECT_FALSE(Story().TryGetStoryCharacterOverrideStat("anne").has_value());

    // The test raises the event itself, so only what listens to it can cancel the act. Closing it
    // this way must not send an end.
    Game().EventPreRestart();
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    EXPECT_FALSE(Story().IsPlayingStory());
    EXPECT_FALSE(Machine().IsReady());
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u);
}

TEST_F(StoryTest, ABattleThatLeftNoResultIsClosedLikeALoss) {
    StartAct("story_test_battle");
    AwaitBackend();
    ASSERT_TRUE(IsIn(StorytellingStateTypeEnum::Combat));
    AllowError("Missing StoryModeHandler");
    Machine().ChangeState(StorytellingStateTypeEnum::PostCombat); // as the lobby does once it is back
    AwaitBackend();
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
    // No battle was fought, so there is no win to report: no end is sent, and the game hears of no
    // ending, not even a false one.
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 0u);
    EXPECT_TRUE(endings.empty());
}

TEST_F(StoryTest, ADialogueThatCannotBeFoundLetsTheActGoOnWithoutIt) {
    ExpectError("Dialogue Data ID: no_such_dialogue doesn't exist in game data");
    ExpectError("cannot be shown");
    StartAct("story_test_lost_dialogue");
    AwaitBackend();
    // The missing dialogue is logged, yet the act still runs to its end and is reported once.
    EXPECT_EQ(Server().RequestCount("/api/Story/End"), 1u);
    EXPECT_TRUE(IsIn(StorytellingStateTypeEnum::Idle));
}

TEST_F(StoryTest, TheActLastEnteredUnclearedIsRememberedPerChapter) {
    // The chapter is chosen first because the calls for the current chapter take no chapter id.
    Story().SelectStoryChapter("main-story_01", StoryType::Main);
    Story().SaveUnclearActEnteredPlayerPref("main-story_01_02");
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "main-story_01_02");
    // A chapter with nothing remembered gives an empty string, and what was saved for the first
    // chapter does not leak into the second.
    EXPECT_EQ(Story().GetUnclearActEnteredFromPlayerPref("main-story_02"), "");
    Story().DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
    EXPECT_EQ(Story().GetCurrentChapterUnclearActEnteredFromPlayerPref(), "");
    // A side-story act leaves the main story's memory alone; a main chapter choice empties its act.
    StartAct("story_test_battle");
    Story().CancelStoryAct();
    // The cached act outlives its cancellation; it is the chapter choice below that empties it.
    EXPECT_EQ(Story().CacheMainStoryActId(), "story_test_battle");
    Story().SelectStoryChapter("main-story_01", StoryType::Main);
    EXPECT_EQ(Story().CacheMainStoryChapterId(), "main-story_01");
    EXPECT_EQ(Story().CacheMainStoryActId(), "");
}

} // namespace
} // namespace pellinor
