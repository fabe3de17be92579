/*
 * Checks how a player's progress decides which modes, acts, stories and chapter rewards are open,
 * and how the remembered act or difficulty moves on after a battle. Two kinds of state are in
 * play: the client's copy of the progression, which tests overwrite directly, and the record kept
 * by the progression manager, which is read back after a relaunch. A typical test signs in, plants
 * one or both, then asks the progression helper, the mission handler or the manager. Expected
 * errors are announced just before the call that logs them. The final test fights a battle instead
 * of planting the win.
 */
#include "combat/battle_run.h"
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/models/progression_models.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/mission_mode_handler.h"
#include "game/operation/player_progression_helper.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// The second act must directly follow the first in the game data: the tests expect playing the
// first to open the second, and a win in the first to move the selection there.
constexpr std::string_view FIRST_ACT = "exped_01_n_01", SECOND_ACT = "exped_01_n_02";

// The helpers work on the running game, so tests that use them sign in first. Played changes what
// the player has done, ReturnFromBattle triggers the update of the remembered selection, and
// MissionCurrentAct reads the result.
class ProgressionTest : public BackendTest {
protected:
    /// Marks the acts of the mode as played, with no objective, on the client's copy of the player.
    void Played(GameProgressionEnum kind, std::initializer_list<std::string_view> actIds) {
        // The table starts from the mode's current model when there is one, so repeated calls add
        // up. Tests rely on this when they mark a long list of acts one at a time.
        GameProgressionTable table;
        auto& progression = Game().GetUserDataManager()->UserData().GetPlayerGameProgression();
        if (const Shared<GameProgressionModel> current = progression.TryGetGameProgression(kind))
            table[kind] = current;
        else
            table[kind] = MakeShared<GameProgressionModel>();
        // An act counts as played by having an entry at all. Marking an act again replaces its
        // entry with an empty one, so objectives recorded for it earlier are dropped.
        for (std::string_view id : actIds)
            table[kind]->ActProgression[std::string(id)] = MakeShared<ActProgressionModel>();
        // The table handed over holds only the requested mode; entries of other modes are not
        // copied into it.
        progression.SetData(table);
    }

    GameplayProgressionManager& Store() { return *Game().GetGameplayProgressionManager(); }

    // "(none)" covers both a missing memory and a memory whose act is null, so callers can compare
    // plain strings without dereferencing either.
    std::string MissionCurrentAct() {
        const auto data = Store().GetPlayerPrefsModeProgression(GameplayModeEnum::Mission);
        return data && data->CurrentActID ? *data->CurrentActID : std::string("(none)");
    }

    /// Ends a battle of the act as the battle state does on its way back to the lobby.
    void ReturnFromBattle(std::string_view actId) {
        // The closing update is told only the mode, not the act. The mode is therefore selected
        // first, then the act is set up on that mode's handler, and only then does the update run.
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        // A failed assertion here leaves only this helper: the update is skipped, while the
        // calling test carries on and checks a selection that was never updated.
        ASSERT_TRUE(modes.GameModeHandler()->TrySetupSelectStageInfo(std::string(actId)));
        Store().UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum::Mission);
    }
};

TEST_F(ProgressionTest, ModesOpenByTheirConditionsAndTheExpeditionAndStoryAlways) {
    SignIn();
    using PlayerProgressionHelper::IsGameModeUnlocked;
    // Receives the conditions that still keep a mode closed. It is passed to every call below, so
    // the single row found after the Gauntlet call also shows that the open modes left nothing
    // behind.
    Rows<GameConditionData> standing;
    EXPECT_TRUE(IsGameModeUnlocked(GameModeEnum::Mission, &standing));
    EXPECT_TRUE(IsGameModeUnlocked(GameModeEnum::Story, &standing));
    EXPECT_TRUE(IsGameModeUnlocked(GameModeEnum::Arena, &standing)) << "level 1 suffices";
    EXPECT_TRUE(IsGameModeUnlocked(GameModeEnum::TacticalDrill, &standing));
    EXPECT_FALSE(IsGameModeUnlocked(GameModeEnum::Gauntlet, &standing)) << "a new player is below level 3";
    // The size is asserted before indexing, as reading the first row of an empty list would be
    // undefined.
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0]->UnlockCondition, GameConditionEnum::IsPlayerReachLevel);
    // Condition parameters are text, so the required level is compared as the string "3" and not
    // as a number.
    EXPECT_EQ(standing[0]->UnlockConditionParams, std::vector<std::string>{"3"});

    ExpectError("PlayerProgressionHelper| IsGameModeUnlocked: Game mode type None is invalid.");
    EXPECT_FALSE(IsGameModeUnlocked(GameModeEnum::None, &standing));
    EXPECT_TRUE(standing.empty()) << "the list starts over on every call";
}

TEST_F(ProgressionTest, TheChosenExpeditionStageTellsItsGoals) {
    SignIn();
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Mission);
    // The manager hands out the handler of the selected mode under its base type, so Mission has
    // to be selected first. With another kind of handler the cast gives null and the next
    // assertion ends the test.
    auto* mission = dynamic_cast<MissionModeHandler*>(modes.GameModeHandler().Get());
    ASSERT_TRUE(mission);
    EXPECT_TRUE(mission->TryGetSelectedMissionObjectiveInfos().empty()) << "no stage chosen yet";

    ASSERT_TRUE(mission->TrySetupSelectStageInfo(std::string(FIRST_ACT)));
    const std::vector<Shared<ObjectiveInfo>> goals = mission->TryGetSelectedMissionObjectiveInfos();
    // The expected goals come from the act's own data instead of being written out here, so
    // changing the act's objectives does not break the test.
    const auto expected =
        Game().GetGameDataManager()->TryGetMissionActData(FIRST_ACT)->TryGetGameplayObjectiveInfos({});
    ASSERT_TRUE(expected);
    ASSERT_EQ(goals.size(), expected->size());
    // Without this check two empty lists would pass, because the loop below would compare nothing.
    ASSERT_FALSE(goals.empty());
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i]->ObjectiveID, (*expected)[i]->ObjectiveID);
        EXPECT_EQ(goals[i]->ObjectiveType, (*expected)[i]->ObjectiveType);
    }
}

// The testing flag that opens every mode is off in the game; set, the expedition answers every act as played and open,
// the harder chapters included, and it reads the flag afresh at each question.
TEST_F(ProgressionTest, TheForceUnlockFlagOpensTheExpeditionWhileItIsSetAndNoLonger) {
    SignIn();
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Mission);
    auto* mission = dynamic_cast<MissionModeHandler*>(modes.GameModeHandler().Get());
    ASSERT_TRUE(mission);
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const Shared<MissionModeActData> second = data->TryGetMissionActData(SECOND_ACT);
    const Shared<MissionModeChapterGroupData> group = data->GetFirstMissionChapterGroupData();
    ASSERT_TRUE(second && group);
    // The hard chapter is reached through its group, so the test names no hard act id and follows
    // the game data.
    const Shared<MissionModeChapterData> hard = data->GetMissionChapterDataByID(group->HardModeChapterId);
    ASSERT_TRUE(hard && !hard->ActIds.empty());
    const Shared<MissionModeActData> firstHard = data->TryGetMissionActData(hard->ActIds.front());
    ASSERT_TRUE(firstHard);
    GameTestingController& flags = *Game().GetGameTestingController();
    // The first pass shows that the acts are closed to a new player, the second that the flag
    // alone opens them, and the third that nothing of the forced state sticks. The last pass also
    // leaves the flag off.
    for (const bool isForced : {false, true, false}) {
        flags.SetForceUnlockGameplay(isForced);
        // Nothing has been played in this test, so the answer can be true only through the flag.
        EXPECT_EQ(mission->HasPlayed(std::string(SECOND_ACT)), isForced);
        EXPECT_EQ(mission->IsActLocked(*second), !isForced);
        EXPECT_EQ(mission->IsActLocked(*firstHard), !isForced) << "it waits for the normal chapter's last act";
    }
}

TEST_F(ProgressionTest, AnActOpensWhenTheOneBeforeIsPlayedAndTheNextExpeditionActFollows) {
    SignIn();
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const Shared<MissionModeActData> second = data->TryGetMissionActData(SECOND_ACT);
    ASSERT_TRUE(second);
    EXPECT_TRUE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Mission, *data->TryGetMissionActData(FIRST_ACT)));
    EXPECT_FALSE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Mission, *second));
    // With nothing played, the latest available act is the first one and not an empty id.
    EXPECT_EQ(PlayerProgressionHelper::GetLatestAvailableMissionActId(), FIRST_ACT);

    // Only the client's copy is changed; the same act record asked about above now gets the
    // opposite answer, with no new lookup.
    Played(GameProgressionEnum::Missions, {FIRST_ACT});
    EXPECT_TRUE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Mission, *second));
    EXPECT_EQ(PlayerProgressionHelper::GetLatestAvailableMissionActId(), SECOND_ACT);

    // With every normal act played, the hub shows the last one rather than nothing.
    const Rows<MissionModeActData> normal = data->GetSortedMissionActData({DifficultyEnum::Normal});
    // Each call marks one act on top of those before it, so after the loop the whole normal list
    // is played. No unplayed normal act is then left to offer, which forces the fallback to the
    // last one.
    for (const auto& act : normal)
        Played(GameProgressionEnum::Missions, {act->ID});
    EXPECT_EQ(PlayerProgressionHelper::GetLatestAvailableMissionActId(), normal.back()->ID);

    // An act without a condition group of its own stays closed.
    MissionModeActData stray = *second;
    // Only the id of the copy differs from the second act, which was found open above. The refusal
    // therefore comes from the missing condition group and not from an unplayed predecessor. The
    // shared record in the game data stays untouched.
    stray.ID = "exped_unknown";
    ExpectError("Can't find game condition group with id : [exped_unknown]");
    EXPECT_FALSE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Mission, stray));
}

// A chapter counts the objectives of its acts in play order up to the first act not played yet; a chapter reward can be
// claimed from its threshold on until it is claimed; a difficulty that a group has no chapter for is logged and counts
// nothing.
TEST_F(ProgressionTest, AChapterCountsItsActsUpToTheFirstUnplayedOneAndOffersEachRewardFromItsThresholdUntilClaimed) {
    SignIn();
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Mission);
    auto* mission = dynamic_cast<MissionModeHandler*>(modes.GameModeHandler().Get());
    ASSERT_TRUE(mission);
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const Shared<MissionModeChapterGroupData> group = data->GetFirstMissionChapterGroupData();
    ASSERT_TRUE(group);
    const Shared<MissionModeChapterData> normal = data->GetMissionChapterDataByID(group->NormalModeChapterId);
    // Three acts are the least that allow a gap, with a played act on either side of an unplayed
    // one.
    ASSERT_TRUE(normal && normal->ActIds.size() >= 3);
    // The thresholds are pinned because the sums below are picked around them: 3 is under 5, and 6
    // lies between 5 and 10. If the data changes, this stops the test before the later checks
    // mislead.
    ASSERT_EQ(normal->FirstRewardObjectives, 5);
    ASSERT_EQ(normal->SecondRewardObjectives, 10);
    // These are references into the chapter record, valid as long as the shared pointer above
    // holds it.
    const std::string& first = normal->ActIds[0];
    const std::string& second = normal->ActIds[1];
    const std::string& third = normal->ActIds[2];
    // Unlike Played, this builds a new model on every call, so each scenario starts clean and
    // nothing adds up between calls. The objective ids are invented, since the checks below depend
    // on how many there are per act.
    const auto progress = [&](std::vector<std::pair<std::string, int>> acts, std::vector<std::string> claimed) {
        auto mode = MakeShared<GameProgressionModel>();
        for (const auto& [id, objectives] : acts) {
            mode->ActProgression[id] = MakeShared<ActProgressionModel>();
            for (int i = 0; i < objectives; ++i)
                mode->ActProgression[id]->CompletedObjectives.push_back("objective-" + std::to_string(i));
        }
        mode->ClaimedRewards = std::move(claimed);
        GameProgressionTable table;
        table[GameProgressionEnum::Missions] = mode;
        Game().GetUserDataManager()->UserData().GetPlayerGameProgression().SetData(table);
    };
    using Progression = MissionModeHandler::ChapterProgression;
    const int total = normal->TotalObjectives;

    // The first act brings 3, the second has no entry, and the count stops there, giving 3.
    // Skipping over the gap would give 3 + 2 = 5, which would reach the first threshold and also
    // fail the claim checks below.
    progress({{first, 3}, {third, 2}}, {});
    EXPECT_EQ(mission->GetChapterProgression(*normal), (Progression{3, total})) << "the unplayed second act ends it";
    EXPECT_EQ(mission->GetChapterGroupProgression(*group, DifficultyEnum::Normal), (Progression{3, total}));
    // Only the completed count is compared, because the total at hand belongs to the normal
    // chapter.
    EXPECT_EQ(mission->GetChapterGroupProgression(*group, DifficultyEnum::Hard).CompletedObjectives, 0);
    ExpectError("No handle case for difficulty easy");
    // For a difficulty without a chapter the result is a default progression, so callers get a
    // value and not a failure.
    EXPECT_EQ(mission->GetChapterGroupProgression(*group, DifficultyEnum::Easy), Progression{});
    // The questions about a single act do not look at the gap. The first act has an entry and 3
    // objectives, so both its rewards count as claimed; the third has an entry but only 2, so its
    // full-clear reward does not; the second has no entry at all.
    EXPECT_TRUE(mission->HasClaimedFirstClearReward(first));
    EXPECT_TRUE(mission->HasClaimedAllObjectiveClearReward(first));
    EXPECT_FALSE(mission->HasClaimedAllObjectiveClearReward(third));
    EXPECT_FALSE(mission->HasClaimedFirstClearReward(second));
    EXPECT_FALSE(mission->CanClaimFirstObjective(*normal));
    EXPECT_FALSE(mission->HasClaimableChapterReward(*normal));

    // Filling the gap with one objective lets the count run through all three acts: 3 + 1 + 2 = 6,
    // past the first threshold of 5 and short of the second at 10.
    progress({{first, 3}, {second, 1}, {third, 2}}, {});
    EXPECT_EQ(mission->GetChapterProgression(*normal).CompletedObjectives, 6);
    EXPECT_TRUE(mission->CanClaimFirstObjective(*normal));
    EXPECT_FALSE(mission->CanClaimSecondObjective(*normal));
    EXPECT_TRUE(mission->HasClaimableChapterReward(*normal));
    // Same objectives, but the first reward is now in the claimed list. Reaching the threshold and
    // having something to collect are separate questions: the first stays true, the second turns
    // false.
    progress({{first, 3}, {second, 1}, {third, 2}}, {normal->FirstRewardID});
    EXPECT_TRUE(mission->CanClaimFirstObjective(*normal)) << "claimed or not";
    EXPECT_FALSE(mission->HasClaimableChapterReward(*normal)) << "the next threshold is not reached";
    EXPECT_FALSE(mission->IsChapterGroupCompleted(*group));
}
// A gauntlet act opens by its mode and its own conditions alone; the drill act beside it also waits for the act before
// it, and every act waits for its mode.
TEST_F(ProgressionTest, AGauntletActIgnoresTheActBeforeItWhereADrillActWaitsForIt) {
    SignIn();
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const Shared<GameplayModeActData> gauntlet =
        data->TryGetGameplayModeActDataByID("regius-gauntlet_02", GameModeEnum::Gauntlet);
    const Shared<GameplayModeActData> drill =
        data->TryGetGameplayModeActDataByID("enforcer-drill_02", GameModeEnum::TacticalDrill);
    ASSERT_TRUE(gauntlet && drill);
    // The act must have a predecessor, otherwise opening it would not show that the predecessor is
    // ignored.
    ASSERT_FALSE(gauntlet->PreviousActID.empty());
    EXPECT_FALSE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Gauntlet, *gauntlet)) << "level 1";

    // The experience is edited on the server, and the refresh then brings it to the client, where
    // the unlock checks look. Without the refresh the gauntlet would still be judged by the old
    // level.
    Server().EditPlayer(R"({"XP": 770})");
    RefreshPlayer();
    // The gauntlet's previous act is still unplayed at this point, so the level alone has opened
    // it.
    EXPECT_TRUE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::Gauntlet, *gauntlet));
    EXPECT_FALSE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::TacticalDrill, *drill));
    // The mode value carries the kind of progression its acts are recorded under, so the
    // predecessor is marked where the drill's check will look for it.
    Played(GameModeEnum::TacticalDrill->GameProgression, {drill->PreviousActID});
    EXPECT_TRUE(PlayerProgressionHelper::IsActUnlocked(GameModeEnum::TacticalDrill, *drill));
}

TEST_F(ProgressionTest, TheMainStoryHasANewActUntilItsActsArePlayed) {
    SignIn();
    const StoryModeInfo fresh = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::MainStory);
    ASSERT_TRUE(fresh.CurrentChapterData);
    EXPECT_TRUE(fresh.HasNewAvailableAct);
    // Every act of every main story chapter is marked, one call at a time, relying on Played to
    // keep the earlier ones.
    for (const auto& chapter : Game().GetGameDataManager()->GetSortedStoryChapterDataByType(StoryTypeEnum::MainStory))
        for (const std::string& act : chapter->Acts)
            Played(GameProgressionEnum::Story, {act});
    const StoryModeInfo done = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::MainStory);
    EXPECT_FALSE(done.HasNewAvailableAct);
    EXPECT_TRUE(done.CurrentChapterData) << "the last chapter looked at";
}

TEST_F(ProgressionTest, ANewRecordHasNullGauntletsAndAStoredUnlockOutlivesARelaunch) {
    SignIn();
    // Serialises a record that nothing has been written to. Readers have to cope with two forms of
    // "nothing yet": a gauntlet entry is null itself, while a drill entry is an object whose act
    // is null.
    const std::string fresh = ToJson(PlayerPrefsGameProgression());
    EXPECT_NE(fresh.find(R"("RegiusGauntletProgression":null)"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find(R"("EnforcerDrillProgression":{"CurrentActID":null})"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find(R"("PlayerXP":0)"), std::string::npos) << fresh;

    // The call takes the act that was fought, and the selection later lands on its successor. It
    // is made twice to show that recording the same unlock again does no harm.
    Store().UpdateUnlockStateForNextActID(GameplayModeEnum::Mission, std::string(FIRST_ACT));
    Store().UpdateUnlockStateForNextActID(GameplayModeEnum::Mission, std::string(FIRST_ACT));
    // What the next sign-in reads back.
    Relaunch();
    SignIn();
    // Marked after the second sign-in because Played touches only the client's copy, while the
    // unlock has to come back from storage by itself. The return needs both: the stored unlock and
    // the fought act counted as played.
    Played(GameProgressionEnum::Missions, {FIRST_ACT});
    ReturnFromBattle(FIRST_ACT);
    EXPECT_EQ(MissionCurrentAct(), SECOND_ACT) << "a first win moves the expedition on to the act it opened";
}

// Each mode's memory is written under its own key, whether by its own setter or by the mode; a mode's memory of the
// wrong kind leaves its entry empty.
TEST_F(ProgressionTest, EachModesMemoryIsKeptUnderItsOwnKey) {
    const struct {
        GameplayModeEnum mode;
        // A pointer to the mode's own setter, so that one loop can drive all the setters as well
        // as the general SetModeData.
        void (PlayerPrefsGameProgression::*set)(PlayerPrefsGameProgression::ModeData);
        std::string_view key;
    } cases[] = {
        {GameplayModeEnum::EnforcerDrill, &PlayerPrefsGameProgression::SetEnforcerDrillData, "EnforcerDrill"},
        {GameplayModeEnum::GuardianDrill, &PlayerPrefsGameProgression::SetGuardianDrillData, "GuardianDrill"},
        {GameplayModeEnum::SupportDrill, &PlayerPrefsGameProgression::SetSupportDrillData, "SupportDrill"},
        {GameplayModeEnum::ArtilleryDrill, &PlayerPrefsGameProgression::SetArtilleryDrillData, "ArtilleryDrill"},
        {GameplayModeEnum::OperativeDrill, &PlayerPrefsGameProgression::SetOperativeDrillData, "OperativeDrill"},
        {GameplayModeEnum::RangerDrill, &PlayerPrefsGameProgression::SetRangerDrillData, "RangerDrill"},
        {GameplayModeEnum::RegiusGauntlet, &PlayerPrefsGameProgression::SetRegiusGauntletData, "RegiusGauntlet"},
        {GameplayModeEnum::HinaGauntlet, &PlayerPrefsGameProgression::SetHinaGauntletData, "HinaGauntlet"},
        {GameplayModeEnum::MagusGauntlet, &PlayerPrefsGameProgression::SetMagusGauntletData, "MagusGauntlet"},
        {GameplayModeEnum::VesperHunt, &PlayerPrefsGameProgression::SetVesperHuntData, "VesperHunt"},
        {GameplayModeEnum::Gathering, &PlayerPrefsGameProgression::SetGatheringData, "Gathering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Doubled braces are literal braces for the formatter. For the key EnforcerDrill the text
        // is "EnforcerDrillProgression":{"CurrentActID":"EnforcerDrill-act"}.
        const std::string expected = fmt::format(R"("{}Progression":{{"CurrentActID":"{}-act"}})", c.key, c.key);
        // The first pass writes through the mode's own setter, the second through SetModeData.
        // Each gets a new record, so a value left by one path cannot make the other pass.
        for (const bool isOwnSetter : {true, false}) {
            PlayerPrefsGameProgression record;
            auto data = MakeShared<BasePlayerPrefsGameModeData>();
            data->SetData(fmt::format("{}-act", c.key));
            if (isOwnSetter)
                (record.*c.set)(data);
            else
                record.SetModeData(c.mode, data);
            EXPECT_EQ(record.GetModeData(c.mode), data);
            const std::string json = ToJson(record);
            EXPECT_NE(json.find(expected), std::string::npos) << json;
            // The first and the last match being at the same place means the act was written once.
            // A setter that also filled a second mode's entry would be caught here.
            EXPECT_EQ(json.find("-act\""), json.rfind("-act\"")) << "one entry alone";
        }
    }
    PlayerPrefsGameProgression record;
    auto mission = MakeShared<PlayerPrefsMissionModeData>();
    mission->SetData("chapter", "normal", "exped-act");
    record.SetMissionData(mission);
    EXPECT_EQ(record.GetModeData(GameplayModeEnum::Mission), mission);
    auto blitz = MakeShared<PlayerPrefsBlitzModeData>();
    blitz->SetData("season", "hard", {}, "", 12);
    record.SetBlitzData(blitz);
    EXPECT_EQ(record.GetModeData(GameplayModeEnum::Blitz), blitz);
    // The entry already holds a valid blitz memory. Storing the wrong kind clears it instead of
    // keeping the old value, so the check below expects null.
    record.SetModeData(GameplayModeEnum::Blitz, mission);
    EXPECT_FALSE(record.GetModeData(GameplayModeEnum::Blitz)) << "a mission's memory is not a blitz memory";
}

TEST_F(ProgressionTest, ALostFirstAttemptLeavesTheExpeditionOnTheSameAct) {
    SignIn();
    // The unlock is recorded but the act is not marked as played, which is the state after a lost
    // first attempt.
    Store().UpdateUnlockStateForNextActID(GameplayModeEnum::Mission, std::string(FIRST_ACT));
    ReturnFromBattle(FIRST_ACT);
    EXPECT_EQ(MissionCurrentAct(), "(none)") << "the act fought has not been played, so its successor is locked";

    // The successor would be open now, yet the selection does not move: a return uses up the
    // recorded unlock whether or not it could be followed. Otherwise an old unlock could pull the
    // selection along after some later battle.
    Played(GameProgressionEnum::Missions, {FIRST_ACT});
    ReturnFromBattle(FIRST_ACT);
    EXPECT_EQ(MissionCurrentAct(), "(none)") << "the unlock was cleared by the first return";

    // A fresh unlock together with its played act works again, so the earlier lost attempt has no
    // lasting effect.
    Store().UpdateUnlockStateForNextActID(GameplayModeEnum::Mission, std::string(SECOND_ACT));
    Played(GameProgressionEnum::Missions, {SECOND_ACT});
    ReturnFromBattle(SECOND_ACT);
    EXPECT_EQ(MissionCurrentAct(), "exped_01_n_03");
}

TEST_F(ProgressionTest, AStoreWithoutItsCacheKeepsTheStoredRecord) {
    SignIn();
    auto mission = MakeShared<PlayerPrefsMissionModeData>();
    mission->SetData("exped_01", "normal", std::string(SECOND_ACT));
    Store().SavePlayerPrefsModeProgression(GameplayModeEnum::Mission, mission);

    // A second store that missed the sign-in has no cache of its own.
    const Owned<GameplayProgressionManager> late = MakeOwned<GameplayProgressionManager>();
    ExpectError("cachedPlayerPrefsProgression is null");
    // Saving without a cache is logged and writes nothing over the stored record. Had it started
    // from an empty record, the mission memory saved above would be gone.
    late->SavePlayerPrefsModeProgression(GameplayModeEnum::EnforcerDrill, MakeShared<BasePlayerPrefsGameModeData>());
    const auto kept = late->GetPlayerPrefsModeProgression(GameplayModeEnum::Mission);
    ASSERT_TRUE(kept && kept->CurrentActID);
    EXPECT_EQ(*kept->CurrentActID, SECOND_ACT);

    // Story has no entry in the record, so asking for it is reported as an error and answered with
    // null.
    ExpectError("GameplayProgressionManager : GetPlayerPrefsModeProgression - No handle case for mode story.");
    EXPECT_FALSE(Store().GetPlayerPrefsModeProgression(GameplayModeEnum::Story));
}

// A blitz battle at the difficulty that was opened last opens the one after it, none after the last, and takes the
// player's experience; a battle at an older difficulty changes nothing. The choices of the player stay as they were.
TEST_F(ProgressionTest, ABlitzBattleAtTheNewestDifficultyOpensTheNextAndAtTheLastNone) {
    SignIn();
    Server().EditPlayer(R"({"XP": 130})");
    RefreshPlayer();
    // The fields are the difficulty fought, the newest one opened before the battle, the newest
    // one expected afterwards, and the experience expected in the memory.
    struct Case {
        std::string current, recent, opened;
        int xp;
    };
    // Row one fights easy while easy is the newest, so normal opens and the player's 130 is
    // stored. Row two fights the last difficulty, so none opens but the 130 is still taken. Row
    // three fights easy while hard is already open, so hard and the saved 0 both remain.
    for (const Case& test : std::vector<Case>{
             {"easy", "easy", "normal", 130}, {"apocalypse", "apocalypse", "", 130}, {"easy", "hard", "hard", 0}}) {
        SCOPED_TRACE(test.current + " after " + test.recent);
        auto saved = MakeShared<PlayerPrefsBlitzModeData>();
        // The saved experience starts at 0, which tells a battle that updated the memory (130)
        // from one that left it alone (0).
        saved->SetData("blitz_season_01", test.current, {{test.current, {"mod-enemy-level"}}}, test.recent, 0);
        Store().SavePlayerPrefsModeProgression(GameplayModeEnum::Blitz, saved);
        Store().UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum::Blitz);
        // Relaunching before reading makes the checks see what was stored, not what the manager
        // still had in memory.
        Relaunch();
        SignIn();
        const auto blitz =
            Store().GetPlayerPrefsModeProgression(GameplayModeEnum::Blitz).As<PlayerPrefsBlitzModeData>();
        ASSERT_TRUE(blitz);
        EXPECT_EQ(blitz->RecentlyUnlockDifficulty.value_or("(none)"), test.opened);
        EXPECT_EQ(blitz->PlayerXP, test.xp);
        // The update may change only the newest difficulty and the experience; the chosen
        // difficulty, campaign and modifiers have to come back as they were saved.
        EXPECT_EQ(blitz->CurrentDifficulty.value_or("(none)"), test.current);
        EXPECT_EQ(blitz->CurrentCampaignId.value_or("(none)"), "blitz_season_01");
        EXPECT_EQ(blitz->GetIntensityModifierIds(test.current), std::vector<std::string>{"mod-enemy-level"});
    }
}

// A won expedition battle remembers the act it opened: once the return to the lobby has moved the act selection
// on to it, a replay of the act before leaves the selection where the player put it.
TEST_F(BattleRun, AWonExpeditionRemembersTheActItOpenedSoAReplayStaysPut) {
    SignIn();
    GameplayProgressionManager& store = *Game().GetGameplayProgressionManager();
    store.SetCurrentGameplayMode(GameplayModeEnum::Mission);
    // Auto combat is switched on before entering, as the test gives no orders during the fight.
    Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    EnterBattle(GameModeEnum::Mission, std::string(FIRST_ACT));
    ASSERT_TRUE(Fight());
    ASSERT_EQ(Finish().StageResult, StageResultEnum::WIN);
    LeaveBattle();
    // Reads the store anew on every call, so it can be used before and after the replay. This test
    // runs on the battle fixture, which lacks the helper of the class above.
    const auto currentAct = [&] {
        const auto data = store.GetPlayerPrefsModeProgression(GameplayModeEnum::Mission);
        return data && data->CurrentActID ? *data->CurrentActID : std::string("(none)");
    };
    // The unlock is not planted here as in the tests above, so the move to the second act shows
    // that the won battle recorded it.
    store.UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum::Mission);
    EXPECT_EQ(currentAct(), SECOND_ACT);

    // Stands for the player picking the first act again by hand; no second battle is fought.
    auto replay = MakeShared<PlayerPrefsMissionModeData>();
    replay->SetData("exped_01", "normal", std::string(FIRST_ACT));
    store.SavePlayerPrefsModeProgression(GameplayModeEnum::Mission, replay);
    // The first act is played and the second is open, so a leftover unlock would move the
    // selection again. It stays because the first return has already used the unlock up.
    store.UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum::Mission); // the replay's return
    EXPECT_EQ(currentAct(), FIRST_ACT);
}

} // namespace
} // namespace pellinor
