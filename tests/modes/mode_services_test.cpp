/*
 * Runs the arena, blitz, tower, harvest and drill services of a signed-in player against a sandbox
 * server and checks what they report back. A typical test selects a mode, subscribes to a
 * handler's or manager's event under the fixture's listener, makes the call, lets the backend
 * settle with AwaitBackend, and then compares the collected answers with the requests the server
 * saw. Faults are injected into the server just before the call they are meant to hit, and log
 * errors are announced before the code that raises them. Checks placed before an AwaitBackend are
 * deliberate: they show that an answer came without waiting for the server.
 */
#include "game/backend/models/arena_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/models/tower_models.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/blitz_requests.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/exploration/hangout_manager.h"
#include "game/foundation/text/json_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/modes/harvest/anima_harvest_mode_handler.h"
#include "game/modes/tower/tower_manager.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {

namespace {

/// The mode services of a signed-in player, against the sandbox.
class ModeServices : public BackendTest {
protected:
    void SetUp() override { SignIn(); }

    // The mode has to be selected before the handler is read, because GameModeHandler() hands out
    // the handler of the current mode. The caller names the concrete type that fits the mode.
    template <class Handler>
    Ref<Handler> Select(GameModeEnum mode) {
        Game().GetGameModeManager()->SelectMode(mode);
        return Game().GetGameModeManager()->GameModeHandler().As<Handler>();
    }
    // Scans the fields of the last request to the path and returns the first one with that name. A
    // missing field gives an empty string, so a test that searches the result for a fragment fails
    // on its expectation instead of stopping on an absent value.
    std::string LastField(std::string_view path, std::string_view name) {
        for (const auto& [key, value] : Server().LastRequest(path))
            if (key == name)
                return value;
        return {};
    }
    // Collects the end results that handlers raise. The test framework builds a new fixture for
    // each test, so it starts empty; a test that loops over several handlers has to clear it
    // between rounds.
    std::vector<EndGameplayResultInfoModel> ends;
};

// Reduces opponents to their codes and keeps their order, so two draws compare equal only if they
// offer the same opponents in the same sequence.
std::vector<std::string> Codes(const std::vector<SelectedOpponentModel>& opponents) {
    std::vector<std::string> codes;
    for (const SelectedOpponentModel& opponent : opponents)
        codes.push_back(opponent.PlayerCode);
    return codes;
}

} // namespace

TEST_F(ModeServices, TheArenaSeasonIsTheOneRunningAndBeforeTheFirstOneBothLookupsAnswerTheFirst) {
    ArenaManager& arena = *Game().GetArenaManager();
    const DateTime now = ServerNow();
    // The shift of 100 * 86400 seconds is 100 days either way. Now, season 02 runs and 03 follows;
    // 100 days on, the last season stays the current one and nothing follows; 100 days back, both
    // lookups give season 01. An empty string in a row stands for a lookup that finds no season.
    const struct {
        DateTime when;
        std::string current, next;
    } cases[] = {
        {now, "arena-season-02", "arena-season-03"},
        {now.AddSeconds(100 * 86400.0), "arena-season-03", ""}, // every season has ended
        {now.AddSeconds(-100 * 86400.0), "arena-season-01", "arena-season-01"},
    };
    ExpectError("If you don't have a previous ended arena season.");
    for (const auto& c : cases) {
        const Shared<ArenaCampaignData> current = arena.TryGetArenaCampaign(c.when);
        const Shared<ArenaCampaignData> next = arena.TryGetNextArenaCampaign(c.when);
        EXPECT_EQ(current ? current->Id : "", c.current);
        EXPECT_EQ(next ? next->Id : "", c.next);
    }
    // The id comes back through the argument even when the answer is false. With season 02 running
    // it is season 01, and saving exactly that id is what turns the second answer to true.
    std::string previous;
    EXPECT_FALSE(arena.IsPreviousArenaSeasonResultSeen(previous));
    EXPECT_EQ(previous, "arena-season-01");
    arena.SaveSeenArenaSeasonResultCampaignInPlayerPref(previous);
    EXPECT_TRUE(arena.IsPreviousArenaSeasonResultSeen(previous));
}

TEST_F(ModeServices, EveryArenaClaimIsAnsweredAlsoWhenTheBackendRefusesOrTheCallIsLost) {
    ArenaManager& arena = *Game().GetArenaManager();
    // Holds one entry per answer, so the final comparison catches a claim that is never answered
    // as well as one that is answered twice.
    std::vector<bool> answers;
    arena.EventClaimSeasonRewardCallback.Add(
        &listener, [&](bool isSuccess, Shared<ClaimRewardModel>) { answers.push_back(isSuccess); });
    AllowError("OnClaimSeasonRewardResponse: request has failed due to");
    AllowError("NetworkBackendManager");
    // No fault is set yet, so this first failure is the backend's own refusal of the claim.
    arena.ClaimSeasonReward("arena-season-01");
    AwaitBackend();
    // Injected only after the first claim has been answered, so that the cut connection hits the
    // second claim and the two kinds of failure stay apart.
    Server().InjectFault({.path = "/api/ArenaSeasonReward/claim", .kind = sandbox::FaultKind::Cut});
    arena.ClaimSeasonReward("arena-season-01");
    AwaitBackend();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(ModeServices, EveryBlitzClaimIsAnsweredAlsoWhenTheBackendRefusesOrTheCallIsLost) {
    BlitzManager& blitz = *Game().GetBlitzManager();
    // The failure event carries no argument, so the calls are counted: one for the refused claim
    // and one for the cut one make the 2 expected at the end.
    int failures = 0;
    blitz.EventClaimRewardFailed.Add(&listener, [&] { ++failures; });
    AllowError("OnClaimRewardResponse: request has failed due to");
    AllowError("NetworkBackendManager");
    blitz.ClaimAll("blitz-season-02");
    AwaitBackend();
    Server().InjectFault({.path = "/api/BossRaidReward/claim_all", .kind = sandbox::FaultKind::Cut});
    blitz.ClaimAll("blitz-season-02");
    AwaitBackend();
    EXPECT_EQ(failures, 2);
}

TEST_F(ModeServices, DrillTicketsAreCountedByTheirOwnKindAndMissingOnesCountNone) {
    // The text has an s after Drill that the enumerator lacks, so the parser can't rely on the two
    // spellings being the same.
    EXPECT_EQ(DrillsTicketTypeEnum::FromString("TacticalDrillsTicket"), DrillsTicketTypeEnum::TacticalDrillTicket);
    DrillsTicketManager& tickets = *SharedContext::Get<DrillsTicketManager>();
    // Replaces the ticket data with an empty value, which leaves no entry for the kind asked
    // about. The count must then be 0, and asking for a single ticket must fail.
    Game().GetUserDataManager()->UserData().GetPlayerDrillsTicket().SetData({});
    EXPECT_EQ(tickets.GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket), 0);
    EXPECT_FALSE(tickets.HasEnoughTicket(DrillsTicketTypeEnum::GauntletDrillsTicket, 1));
}

TEST_F(ModeServices, TheBlitzRewardBadgeLightsForAnUnclaimedRewardWithinTheScore) {
    auto blitz = MakeShared<BlitzModel>();
    blitz->ClaimedRewardIds = {"blitz-score-5k"};
    Game().GetUserDataManager()->UserData().GetPlayerBlitz().SetData(blitz);
    // One reward is already claimed. At 19999 nothing unclaimed is within reach, while at 20000
    // the badge lights, so a score equal to a reward's threshold counts as reaching it. A score of
    // 0 reaches nothing.
    const struct {
        int score;
        bool isLit;
    } cases[] = {{0, false}, {19999, false}, {20000, true}, {400000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BlitzLeaderboardNotificationHelper::HasNotification(c.score), c.isLit) << c.score;
}

TEST_F(ModeServices, ADefenceResultFromTheHubIsRaisedOnlyForThePlayerItNames) {
    ArenaManager& arena = *Game().GetArenaManager();
    // The test makes no call to start listening: the manager must already be subscribed once the
    // player has signed in.
    EXPECT_TRUE(arena.IsListeningSignalR());
    std::vector<int> ranks;
    arena.EventArenaDefenseSignalRCallback.Add(
        &listener, [&](const UpdateArenaDefenseSignalRModel& update) { ranks.push_back(update.Rank); });
    Server().Push("UPDATE_ARENA_DEFENSE_RESULT", R"({"PlayerId": "someone-else", "Rank": 3})", true);
    // In the format string the doubled braces stand for literal JSON braces, and the single pair
    // takes the signed-in player's id.
    Server().Push("UPDATE_ARENA_DEFENSE_RESULT", fmt::format(R"({{"PlayerId": "{}", "Rank": 4}})", PlayerId()), true);
    ExpectError("ArenaManager: fail to TryDeserializeObject of type: UpdateArenaDefenseSignalRModel Exception: ");
    ExpectError("Base64 text ends early"); // the exception itself, logged before the line that names the payload
    // A payload that can't be unpacked must be logged and dropped without raising the event. Of
    // the three pushes only the second one counts, so the ranks end up as just 4: the 3 belonged
    // to someone else and this one has no rank to give.
    Server().Push("UPDATE_ARENA_DEFENSE_RESULT", "not gzip", false);
    AwaitBackend();
    EXPECT_EQ(ranks, std::vector<int>{4});
}

TEST_F(ModeServices, AnArenaTicketRefillReportsTheTicketsGainedOrNoneAndMinusOne) {
    ArenaTicketManager& tickets = *SharedContext::Get<ArenaTicketManager>();
    std::vector<std::pair<ArenaTicketTypeEnum, int>> refills;
    tickets.EventPlayerArenaTicketRefilled.Add(
        &listener, [&](ArenaTicketTypeEnum kind, int gained) { refills.emplace_back(kind, gained); });
    int updates = 0;
    tickets.EventPlayerArenaTicketUpdated.Add(&listener, [&] { ++updates; });
    // Read before the refill so that the later checks measure the gain, whatever number of tickets
    // the player starts with.
    const int before = tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket);
    tickets.RefillArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket, 2);
    AwaitBackend();
    ASSERT_EQ(refills.size(), 1u);
    EXPECT_EQ(updates, 1);
    // The explicit conversion gives the expected pair the same type as the entries in refills. The
    // event carries the tickets gained, here 2, and not the new total.
    EXPECT_EQ(refills[0], std::pair(ArenaTicketTypeEnum(ArenaTicketTypeEnum::PrimeArenaTicket), 2));
    EXPECT_EQ(tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket), before + 2);
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/PrimeArenaTicket/RefillNumber"), "2");

    Server().InjectFault({.path = "/api/ArenaTicket/refill", .kind = sandbox::FaultKind::Refuse});
    AllowError("NetworkBackendManager");
    ExpectError("OnArenaTicketRefillRespond:refill arena ticket request has failed due to");
    tickets.RefillArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket, 1);
    AwaitBackend();
    ASSERT_EQ(refills.size(), 2u);
    // A refusal is still answered, with a default kind and -1, so a listener has to look at the
    // number before it uses the kind. The ticket count stays at before + 2, because the refused
    // refill of 1 adds nothing.
    EXPECT_EQ(refills[1], std::pair(ArenaTicketTypeEnum(), -1));
    EXPECT_EQ(tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket), before + 2);
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5290001"});
}

// The rank that the result shows for the opponent is the rank of the one picked, also when the offer was dropped
// between the pick and the start, never the rank of an earlier fight's opponent.
TEST_F(ModeServices, TheArenaCachesTheRankOfTheOpponentPickedEvenWhenTheOfferWasDroppedSince) {
    ArenaManager& manager = *Game().GetArenaManager();
    manager.Get();
    // The optional tells a callback that never came from one that came with an empty list; the
    // assertion after the wait needs that difference.
    std::optional<std::vector<SelectedOpponentModel>> offered;
    manager.ArenaOpponentPoolManager()->GetSelectedOpponentSquadRandom(
        Bind(&listener, [&](bool, const std::vector<SelectedOpponentModel>& opponents) { offered = opponents; }));
    AwaitBackend();
    ASSERT_TRUE(offered && offered->size() >= 2u);
    // If the two ranks were equal, the last check would pass even with the first opponent's rank
    // still cached, so the test insists that they differ.
    ASSERT_NE((*offered)[0].Rank, (*offered)[1].Rank);
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    arena->SetSelectedEnemySquadInfo((*offered)[0]);
    // Caches the first opponent's rank, which becomes the stale value that the second round must
    // replace.
    arena->CacheCurrentRanks(20);
    EXPECT_EQ(arena->CurrentOpponentRank(), (*offered)[0].Rank);

    arena->SetSelectedEnemySquadInfo((*offered)[1]);
    // Empties the pool between the pick and the caching, so the rank can no longer be looked up in
    // the offer and has to come from the opponent that was selected.
    manager.ArenaOpponentPoolManager()->ClearCachedOpponents();
    arena->CacheCurrentRanks(20);
    EXPECT_EQ(arena->CurrentPlayerRank(), 20);
    EXPECT_EQ(arena->CurrentOpponentRank(), (*offered)[1].Rank);
}

TEST_F(ModeServices, AFailedUploadOfTheOffenceSquadAnswersTheArenaStartWithFalse) {
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    SelectedOpponentModel opponent;
    opponent.PlayerCode = "opponent";
    opponent.SquadModel = MakeShared<ArenaSquadModel>();
    arena->SetSelectedEnemySquadInfo(opponent);
    ASSERT_TRUE(arena->TrySetupSelectStageInfo(""));
    std::vector<bool> starts;
    arena->EventStartStageCallback.Add(&listener, [&](bool isSuccess) { starts.push_back(isSuccess); });
    // Starting a fight uploads the squad first and asks for the start afterwards. Refusing the
    // upload must end that chain: one false reaches the callback and no start request goes out.
    Server().InjectFault({.path = "/api/squadpreset/", .kind = sandbox::FaultKind::Refuse});
    AllowError("NetworkBackendManager");
    AllowError("SquadManager");
    arena->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense));
    AwaitBackend();
    EXPECT_EQ(starts, std::vector<bool>{false}) << "the squad step waits for an answer";
    EXPECT_EQ(Server().RequestCount("/api/arena/start"), 0u);
}

TEST_F(ModeServices, AForfeitedArenaFightIsReportedAsALossThatChangesNothingOfThePlayers) {
    ArenaManager& manager = *Game().GetArenaManager();
    manager.Get();
    std::optional<std::vector<SelectedOpponentModel>> offered;
    manager.ArenaOpponentPoolManager()->GetSelectedOpponentSquadRandom(
        Bind(&listener, [&](bool, const std::vector<SelectedOpponentModel>& opponents) { offered = opponents; }));
    AwaitBackend();
    ASSERT_TRUE(offered && !offered->empty());
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    arena->SetSelectedEnemySquadInfo(offered->front());
    ASSERT_TRUE(arena->TrySetupSelectStageInfo(""));
    const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense);
    arena->StartSelectedStage(squad);
    AwaitBackend();
    // Makes sure the fight really started; without a session the forfeit below would not be tested
    // as the end of a running fight.
    ASSERT_FALSE(arena->SessionId().empty());
    // The arena model and the wallet are read after the start has been answered, so a difference
    // found later can only come from the end of the fight.
    const Shared<ArenaModel> before = manager.GetPlayerArenaModel();
    const int wallet =
        Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::ArenaCurrency);

    arena->EventEndStageCallback.Add(&listener, [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
    StageResultData forfeit;
    forfeit.IsForfeit = true;
    arena->EndSelectedStage(forfeit, squad, MakeShared<GameplayReportModel>(), std::nullopt);
    AwaitBackend();
    // The arena sends a forfeit as result 1 and shows it as LOSE, unlike the tower, which sends 3
    // and keeps Forfeit as a result of its own.
    EXPECT_NE(LastField("/api/arena/end", "Data").find(R"("Result":1)"), std::string::npos);
    ASSERT_EQ(ends.size(), 1u);
    // IsSuccess tells whether the end was processed, not whether the fight was won, so a loss
    // arrives with true here.
    EXPECT_TRUE(ends[0].IsSuccess);
    EXPECT_EQ(ends[0].StageResult, StageResultEnum::LOSE);
    EXPECT_EQ(manager.GetPlayerArenaModel(), before);
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::ArenaCurrency),
              wallet);
}

TEST_F(ModeServices, AnArenaEndWithoutAnOpponentEndsAsAnErrorWithoutARequest) {
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    arena->EventEndStageCallback.Add(&listener, [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
    ExpectError("EndSelectedStage: selectedStageInfo or enemy squad is null");
    // Nothing has been selected and the squad and report are null. The handler must still raise
    // exactly one end result, since a caller waiting on the callback would otherwise get no
    // answer.
    arena->EndSelectedStage({}, nullptr, nullptr, std::nullopt);
    AwaitBackend();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].IsSuccess);
    EXPECT_EQ(ends[0].StageResult, StageResultEnum::Error);
    EXPECT_EQ(Server().RequestCount("/api/arena/end"), 0u);
}

TEST_F(ModeServices, ARefreshDrawsAgainFromTheSameCandidatesAndStartsACoolDown) {
    ArenaOpponentPoolManager& pool = *Game().GetArenaManager()->ArenaOpponentPoolManager();
    std::vector<std::vector<SelectedOpponentModel>> draws;
    const auto draw = [&] {
        pool.GetSelectedOpponentSquadRandom(Bind(
            &listener, [&](bool, const std::vector<SelectedOpponentModel>& offered) { draws.push_back(offered); }));
        AwaitBackend();
    };
    draw();
    EXPECT_FALSE(pool.IsRefreshOpponentsOnCooldown());
    // A refresh discards the current choice but keeps the candidates. The next draw therefore
    // picks anew without contacting the server, which is why both request counts stay at 1 after
    // two draws.
    pool.RefreshOpponents();
    EXPECT_TRUE(pool.IsRefreshOpponentsOnCooldown());
    // The cool-down runs on the server's clock, as its countdown does: whole seconds from the full cool-down down.
    ASSERT_TRUE(pool.CachedRefreshOpponentsCooldownEnd());
    // Measured right after the refresh with no backend wait in between, so the whole configured
    // cool-down must still be left.
    EXPECT_EQ(Require<TimeManager>().GetTimeLeftBeforeDate(*pool.CachedRefreshOpponentsCooldownEnd()),
              TimeSpan::FromSeconds(Game().GetGameDataManager()->GetGameConfig()->ArenaRefreshOpponentCooldown));
    draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_pool"), 1u) << "the candidates are kept";
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_squad"), 1u);
    draw();
    EXPECT_EQ(Codes(draws[2]), Codes(draws[1])) << "the choice holds until a refresh";
    // Clearing goes further than a refresh: it drops the candidates and ends the cool-down as
    // well, so the following draw has to fetch the pool a second time.
    pool.ClearCachedOpponents();
    EXPECT_FALSE(pool.IsRefreshOpponentsOnCooldown());
    draw();
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_pool"), 2u);
}

TEST_F(ModeServices, ABotOpponentFieldsTheSeasonBotsCharactersUnderTheirOwnIds) {
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    SelectedOpponentModel bot;
    bot.PlayerCode = "bot";
    bot.SquadModel = MakeShared<ArenaSquadModel>();
    bot.SquadModel->IsBot = true;
    // Placeholder ids that must not survive: when the selected squad is read back, the bot flag
    // has caused them to be replaced with the season's four characters.
    bot.SquadModel->Characters = {"x", "y"};
    arena->SetSelectedEnemySquadInfo(bot);
    EXPECT_EQ(arena->SelectedEnemyArenaSquad()->Characters, (std::vector<std::string>{"jeff", "vicky", "lan", "naru"}));
    EXPECT_FALSE(arena->SelectedEnemyArenaSquad()->CharacterPairings.empty()) << "the pairs are worked out again";
    EXPECT_TRUE(arena->TryGetCharacterOverrideStatByGameMode("jeff", nullptr, GameplayFactionEnum::Enemy));
}

// A player's squad is fielded from the progressions and the bonds that came with it: one that came without either is
// refused, even where its cadets have no partner to take a bond from, while empty ones field them.
TEST_F(ModeServices, APlayersArenaSquadThatCameWithoutProgressionsOrBondsIsNotFielded) {
    const Ref<ArenaModeHandler> arena = Select<ArenaModeHandler>(GameModeEnum::Arena);
    const std::string progressions = R"("CharacterProgressionModels": [{"Id": "max", "XP": 40}])";
    // Each row holds the JSON fields spliced in behind the character list. An empty Bonds object
    // is accepted, while a null one counts the same as an absent one and is refused, as are
    // missing progressions.
    const struct {
        std::string fields;
        bool fielded;
    } cases[] = {
        {progressions + R"(, "Bonds": {})", true},
        {progressions, false},
        {progressions + R"(, "Bonds": null)", false},
        {R"("Bonds": {})", false},
    };
    AllowError("doesn't contain progressions or bonds");
    AllowError("Missing OverrideStatConfig of character max");
    for (const auto& c : cases) {
        SelectedOpponentModel opponent;
        opponent.PlayerCode = "opponent";
        opponent.SquadModel = MakeShared<ArenaSquadModel>(
            FromJson<ArenaSquadModel>(R"({"Characters": ["max", "", "", ""], )" + c.fields + "}"));
        arena->SetSelectedEnemySquadInfo(opponent);
        // The log keeps growing over the rows, so the count is taken before the lookup and
        // subtracted after it. It is read once the squad is set, which ties the difference, 0 or
        // 1, to the lookup alone.
        const int refusals = CountLogged("doesn't contain progressions or bonds");
        const std::optional<OverrideStatConfig> config =
            arena->TryGetCharacterOverrideStatByGameMode("max", nullptr, GameplayFactionEnum::Enemy);
        EXPECT_EQ(config.has_value(), c.fielded) << c.fields;
        EXPECT_EQ(CountLogged("doesn't contain progressions or bonds") - refusals, c.fielded ? 0 : 1) << c.fields;
    }
}

TEST_F(ModeServices, ALostBlitzRoomIsReportedAtOnceAndItsSessionIsCancelledWhenTheResultIsLeft) {
    // The set-up below works from the player's blitz record, so the current blitz is fetched and
    // copied into the user data first.
    SendRequest<BlitzGetCurrentBackendRequest>(
        PlayerId(), Bind(&listener, [this](const EventResponseModel<BlitzGetCurrentResponseModel>& reply) {
            Game().GetUserDataManager()->UserData().UpdatePlayerFromBlitzGet(*reply.Data);
        }));
    AwaitBackend();
    const Ref<BlitzModeHandler> blitz = Select<BlitzModeHandler>(GameModeEnum::Blitz);
    blitz->SetSelectedDifficulty(DifficultyEnum::Easy);
    // Set-up returns the id of the room to fight in, or nothing. The same id then selects the
    // stage and later names the stage in the result.
    const std::optional<std::string> room = blitz->TrySetupCampaignInfo();
    ASSERT_TRUE(room && blitz->TrySetupSelectStageInfo(*room));
    std::optional<bool> started;
    blitz->EventStartStageCallback.Add(&listener, [&](bool isSuccess) { started = isSuccess; });
    const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
    blitz->StartSelectedStage(squad);
    AwaitBackend();
    ASSERT_EQ(started, std::optional<bool>(true));

    blitz->EventEndStageCallback.Add(&listener, [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
    AllowError("CacheBattleReport: Fail to get battle report data.");
    StageResultData lost;
    lost.StageID = *room;
    blitz->EndSelectedStage(lost, squad, MakeShared<GameplayReportModel>(), std::nullopt);
    // There is no wait between ending the stage and this check, which proves that the loss is
    // reported without a reply from the server.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].IsSuccess);
    EXPECT_EQ(ends[0].StageResult, StageResultEnum::LOSE);
    EXPECT_FALSE(blitz->TryGetAvailableNextCombatActId());
    // Leaving the result screen is what sends the cancel. A lost room never goes through the
    // update request, so the counts must be 0 updates and 1 cancel.
    blitz->OnGameplayResultContinue();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 1u);
    EXPECT_EQ(ends.size(), 1u) << "the cancel's reply adds nothing to a reported loss";
    EXPECT_TRUE(blitz->SessionId().empty());
    EXPECT_FALSE(Game().GetBlitzManager()->HasStarted());
}

TEST_F(ModeServices, ATowerFloorIsKeptApartFromAnotherCampaignsFloorOnTheSameStage) {
    const Ref<TowerModeHandler> tower = Select<TowerModeHandler>(GameModeEnum::Tower);
    GameDataManager& data = *Game().GetGameDataManager();
    // Puts both floors on one stage by changing the loaded game data, before either floor is set
    // up. With different stages, a set-up cached by stage id alone would go unnoticed; now it
    // would return the east floor when the west one is asked for.
    data.TryGetTowerFloorDataById("tower_west_01")->StageId = data.TryGetTowerFloorDataById("tower_east_01")->StageId;
    ASSERT_TRUE(tower->TrySetupSelectCampaignInfo("tower-east-01"));
    ASSERT_TRUE(tower->TrySetupSelectStageInfo("tower_east_01"));
    ASSERT_TRUE(tower->TrySetupSelectCampaignInfo("tower-west-01"));
    ASSERT_TRUE(tower->TrySetupSelectStageInfo("tower_west_01"));
    EXPECT_EQ(tower->SelectedStageInfo()->ActID, "tower_west_01");
    EXPECT_EQ(tower->SelectedStageInfo()->GameplayModifierIds,
              data.TryGetTowerCampaignDataById("tower-west-01")->ModifierIds);
}

TEST_F(ModeServices, AForfeitedTowerFloorIsReportedAsForfeitAndAMissingSelectionEndsAsAnError) {
    const Ref<TowerModeHandler> tower = Select<TowerModeHandler>(GameModeEnum::Tower);
    tower->EventEndStageCallback.Add(&listener, [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
    ExpectError("missing some stage data");
    // Called before any campaign or floor is selected. The listener stays subscribed for the
    // second half, so this error is ends[0] and the forfeit becomes ends[1].
    tower->EndSelectedStage({}, nullptr, nullptr, std::nullopt);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].IsSuccess);
    EXPECT_EQ(ends[0].StageResult, StageResultEnum::Error);

    ASSERT_TRUE(tower->TrySetupSelectCampaignInfo("tower-east-01"));
    ASSERT_TRUE(tower->TrySetupSelectStageInfo("tower_east_01"));
    const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Tower);
    tower->StartSelectedStage(squad);
    AwaitBackend();
    StageResultData forfeit;
    forfeit.IsForfeit = true;
    // The forfeit is ended without a gameplay report, and the end request must go out all the
    // same.
    tower->EndSelectedStage(forfeit, squad, nullptr, std::nullopt);
    AwaitBackend();
    EXPECT_NE(LastField("/api/tower/end", "Data").find(R"("Result":3)"), std::string::npos);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].StageResult, StageResultEnum::Forfeit);
    EXPECT_TRUE(tower->SessionId().empty());
}

TEST_F(ModeServices, ABlitzForfeitWithoutARunToCancelEndsAtOnce) {
    const Ref<BlitzModeHandler> blitz = Select<BlitzModeHandler>(GameModeEnum::Blitz);
    // The record is built by hand and names just the active campaign, which is enough to set up a
    // room. The stage is never started, so there is no run that could be cancelled.
    Game().GetUserDataManager()->UserData().GetPlayerBlitz().SetData([] {
        auto record = MakeShared<BlitzModel>();
        record->ActiveCampaignId = "blitz-season-02";
        return record;
    }());
    blitz->SetSelectedDifficulty(DifficultyEnum::Easy);
    const std::optional<std::string> room = blitz->TrySetupCampaignInfo();
    ASSERT_TRUE(room && blitz->TrySetupSelectStageInfo(*room));
    blitz->EventEndStageCallback.Add(&listener, [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
    ExpectError("CancelSelectedStage: Cannot cancel because blitz hasn't start.");
    AllowError("CacheBattleReport: Fail to get battle report data.");
    StageResultData forfeit;
    forfeit.IsForfeit = true;
    blitz->EndSelectedStage(forfeit, nullptr, nullptr, std::nullopt);
    ASSERT_EQ(ends.size(), 1u);
    // Without a run the cancel fails, so success is false, yet the result stays Forfeit rather
    // than turning into Error. It arrives without a wait, and no cancel request is sent.
    EXPECT_FALSE(ends[0].IsSuccess);
    EXPECT_EQ(ends[0].StageResult, StageResultEnum::Forfeit);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 0u);
}

// The harvest owns up to a forfeit before it asks for an act, the drill asks for the act first; neither tells the
// backend of a battle that it never started.
TEST_F(ModeServices, AForfeitWithNoActSelectedIsAForfeitInTheHarvestAndAnErrorInTheDrill) {
    const struct {
        GameModeEnum Mode;
        StageResultEnum Expected;
        const char* EndPath;
    } rows[] = {{GameModeEnum::AnimaHarvest, StageResultEnum::Forfeit, "/api/harvest/end"},
                {GameModeEnum::TacticalDrill, StageResultEnum::Error, "/api/training/end"}};
    StageResultData forfeit;
    forfeit.IsForfeit = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.EndPath);
        ends.clear();
        // The base type is enough for both modes, as the loop uses nothing beyond the common event
        // and the common end call.
        const Ref<BaseGameModeHandler> handler = Select<BaseGameModeHandler>(row.Mode);
        ASSERT_TRUE(handler);
        handler->EventEndStageCallback.Add(&listener,
                                           [&](const EndGameplayResultInfoModel& end) { ends.push_back(end); });
        // Only the drill logs this error. The harvest recognises the forfeit before it looks for a
        // selected act, so it never gets that far.
        if (row.Expected == StageResultEnum::Error)
            ExpectError("selectedStageInfo is null");
        handler->EndSelectedStage(forfeit, nullptr, nullptr, std::nullopt);
        // Gives a wrongly sent end request time to reach the server, so that the count of 0 below
        // means something.
        AwaitBackend();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends[0].IsSuccess);
        EXPECT_EQ(ends[0].StageResult, row.Expected);
        EXPECT_FALSE(ends[0].PlayerLevelUpResult);
        EXPECT_EQ(Server().RequestCount(row.EndPath), 0u);
        // Unsubscribes before the next row, so that a later end raised by this handler can't add
        // to that row's results.
        handler->EventEndStageCallback.Remove(&listener);
    }
}

TEST_F(ModeServices, AHarvestActsCostFollowsTheActSelectedAlsoFromTheCacheAndAfterAFailedSetUp) {
    // Marks the first two acts as cleared in the server's copy of the player, which opens the
    // second and third. The refresh afterwards is needed to bring that progress to the client.
    Server().EditPlayer(R"({"GameProgressions": {"Harvest": {"ActProgression": {"vesper-hunt_01":
        {"CompletedObjectives": ["obj-clear"]}, "vesper-hunt_02": {"CompletedObjectives": ["obj-clear"]}}}}})");
    RefreshPlayer();
    // The later acts also ask for levels that a new player lacks.
    for (const char* act : {"vesper-hunt_02", "vesper-hunt_03"})
        Game().GetGameDataManager()->TryGetGameConditionGroupByID(act)->Conditions.emplace();
    const Ref<AnimaHarvestModeHandler> harvest = Select<AnimaHarvestModeHandler>(GameModeEnum::AnimaHarvest);
    ASSERT_TRUE(harvest->TrySetupSelectStageInfo("vesper-hunt_01"));
    ASSERT_TRUE(harvest->TrySetupSelectStageInfo("vesper-hunt_02"));
    EXPECT_EQ(harvest->EntryRequiredAmount(), 15);
    // The first act was already set up above, so this selection is answered from the cache. If the
    // cost were set only when an act is first read, it would still be the second act's 15 instead
    // of 10.
    ASSERT_TRUE(harvest->TrySetupSelectStageInfo("vesper-hunt_01"));
    EXPECT_EQ(harvest->EntryRequiredAmount(), 10) << "the cached act brings its own cost";
    // A set-up that fails once the act has been read leaves the selected act's cost.
    Game().GetGameDataManager()->TryGetAnimaHarvestActDataByID("vesper-hunt_03")->StageID = "no-such-stage";
    ExpectError("GameDataManager doesn't contain stage data of stageID : no-such-stage");
    EXPECT_FALSE(harvest->TrySetupSelectStageInfo("vesper-hunt_03"));
    EXPECT_EQ(harvest->EntryRequiredAmount(), 10);
    EXPECT_EQ(harvest->SelectedStageInfo()->ActID, "vesper-hunt_01");
}

} // namespace pellinor

namespace pellinor {

TEST_F(ModeServices, ARestartWithAnArenaCallInFlightLeavesNothingOfTheAccountBehind) {
    Game().GetHangoutManager()->GetHangoutCharacterFromBackend();
    Game().GetTowerManager()->SetIsSkipSquad(true);
    const Ref<TowerModeHandler> tower = Select<TowerModeHandler>(GameModeEnum::Tower);
    ASSERT_TRUE(tower->TrySetupSelectCampaignInfo("tower-east-01"));
    // Lets the hangout reply arrive before the restart, so that there is account data in place to
    // be dropped.
    AwaitBackend();
    bool isAnswered = false;
    Game().GetArenaManager()->EventGetArenaCallback.Add(
        &listener, [&](bool, Shared<GetArenaResponseModel>) { isAnswered = true; });
    Server().InjectFault(
        {.path = "/api/Arena/get", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(5)});
    Game().GetArenaManager()->Get();
    // Runs one frame so that the delayed call is under way when the game restarts.
    Frame();

    Game().RestartGame(false, true, false);
    // Moves the server 10 seconds on, past the 5 seconds of delay, so the old reply falls due
    // after the restart. Without this step the callback would stay silent merely because the reply
    // was still pending.
    Server().Advance(std::chrono::seconds(10));
    AwaitBackend();
    EXPECT_FALSE(isAnswered) << "the old account's reply is dropped";
    EXPECT_FALSE(Game().GetHangoutManager()->AlreadyHangoutCharacterIds());
    EXPECT_FALSE(Game().GetTowerManager()->GetIsSkipSquad());
    EXPECT_FALSE(Game().GetGameModeManager()->GameModeHandler());
    // The reference held by the test doesn't keep the handler alive; it turns false once the
    // handler is gone.
    EXPECT_FALSE(tower) << "the handlers are dropped with the account";
}

} // namespace pellinor
