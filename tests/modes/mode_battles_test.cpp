/*
 * Plays battles of the drill, gauntlet, harvest, tower, blitz and arena modes against the sandbox
 * server. A test signs in, prepares the player, enters a battle and mostly lets FightToTheEnd
 * return the result. It then compares what the mode's handler holds, what the client knows of the
 * player and what the server has recorded. Request counts show whether a start, update, cancel or
 * end was sent as often as it should be; they add up over a whole test.
 */
#include "combat/battle_run.h"
#include "engine/core/json.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/models/tower_models.h"
#include "game/backend/request_slot.h"
#include "game/backend/requests/blitz_requests.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_match_history_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/drill/drill_mode_handler.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/modes/tower/tower_manager.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/operation/gameplay_progression_manager.h"
#include "sandbox/sandbox.h"

namespace pellinor {

namespace {

/// A battle of one mode fought against the sandbox through the real battle controller on auto.
class ModeBattle : public BattleRun {
protected:
    // FightToTheEnd does not leave the battle, and a failed assertion can end a test in the middle
    // of one, so the fixture leaves it here.
    ~ModeBattle() override { LeaveBattle(); }

    /// What the mode's menu has set by the time its squad step starts a battle.
    void EnterChapter(std::string_view chapterId) {
        // The chapter's id doubles as the name of the gameplay mode, so it must be one that
        // FromString knows.
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::FromString(chapterId));
    }

    /// Fights the stage to its end and hands the result to the mode.
    EndGameplayResultInfoModel FightToTheEnd() {
        // Throws because an ASSERT cannot be used in a function that returns a value. The
        // exception fails the test, and no result is taken from an unfinished battle.
        if (!Fight())
            throw std::runtime_error("the battle did not end");
        return Finish();
    }
    // The client's live player data. The server's own record is read with ReadPlayer, and tests
    // compare the two.
    UserDataModel& Player() const { return Game().GetUserDataManager()->UserData(); }
    /// A start that the backend refuses ends the attempt, with the handler's own line in the log and the mode's error
    /// on the screen.
    void ExpectRefusedStart(GameModeEnum mode, std::string_view chapter, const std::string& act, std::string path,
                            std::string_view line, const std::string& code) {
        // The network manager may log a line of its own about the refusal, apart from the
        // handler's line that is expected below.
        AllowError("NetworkBackendManager");
        SignIn();
        EnterChapter(chapter);
        ExpectError(std::string(line));
        // The fault is set from the callback that EnterBattle runs before the start is sent, so
        // signing in is over by then. The refused start makes EnterBattle throw.
        EXPECT_THROW(
            EnterBattle(
                mode, act, {},
                [&] { Server().InjectFault({.path = path, .kind = sandbox::FaultKind::Refuse, .errorCode = code}); }),
            std::runtime_error);
        // back() on an empty list is undefined, so the list is checked first.
        ASSERT_FALSE(ShownErrors().empty());
        EXPECT_EQ(ShownErrors().back(), code);
        // A refused start must leave no session behind that a later request could name.
        EXPECT_TRUE(handler->SessionId().empty());
    }
    /// What the blitz menu does on entry and on its easy difficulty: it reads the running season and selects the mode.
    Ref<BlitzModeHandler> SelectBlitz() {
        SignIn();
        // The season has to be in the player's data before the mode is selected, so the reply is
        // stored and awaited first.
        SendRequest<BlitzGetCurrentBackendRequest>(
            PlayerId(), Bind(&listener, [this](const EventResponseModel<BlitzGetCurrentResponseModel>& reply) {
                ASSERT_TRUE(reply.IsSuccess && reply.Data);
                Player().UpdatePlayerFromBlitzGet(*reply.Data);
            }));
        AwaitBackend();
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Blitz);
        const Ref<BlitzModeHandler> blitz = modes.GameModeHandler().As<BlitzModeHandler>();
        // As gives null when the selected handler is of another type. The null is passed on, and
        // the tests assert on the returned reference.
        if (blitz)
            blitz->SetSelectedDifficulty(DifficultyEnum::Easy);
        return blitz;
    }
    // Gives the first field of that name in the last request to the path. An absent field gives an
    // empty string, the same as a field that was sent empty.
    std::string LastField(std::string_view path, std::string_view name) {
        for (const auto& [key, value] : Server().LastRequest(path))
            if (key == name)
                return value;
        return {};
    }
};

} // namespace

TEST_F(ModeBattle, ATacticalDrillActCostsItsTicketAndAWinUnlocksTheNextAct) {
    SignIn();
    Server().Give("TacticalDrillsTicket", 3);
    // The tickets were given on the server, and the client learns of them only through this
    // refresh.
    RefreshPlayer();
    EnterChapter("artillery-drill");
    // The count is read rather than assumed to be 3, because the player may own tickets already.
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"));
    EnterBattle(GameModeEnum::TacticalDrill, "artillery-drill_01");
    const auto& drill = *handler.As<DrillModeHandler>();
    EXPECT_EQ(drill.EntryCurrency(), CurrencyId::TacticalDrillsTicket);
    EXPECT_EQ(drill.EntryRequiredAmount(), 1);
    EXPECT_TRUE(drill.IsCurrencyEnough());
    EXPECT_FALSE(drill.SessionId().empty());

    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::WIN);
    // The session that the start opened is cleared once the end has been reported.
    EXPECT_TRUE(drill.SessionId().empty());
    EXPECT_EQ(Server().RequestCount("/api/training/end"), 1u);
    const Ref<DrillsTicketManager> tickets = SharedContext::Get<DrillsTicketManager>();
    // Checked in the client and then on the server, so a client that only guessed the new count,
    // or missed it, would show.
    EXPECT_EQ(tickets->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket), ticketsBefore - 1);
    EXPECT_EQ(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"), std::to_string(ticketsBefore - 1));
    EXPECT_TRUE(Player().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Training, "artillery-drill_01", 1));
    // The next act is returned even when it cannot be entered, so callers must look at IsAvailable
    // as well as at the result.
    const std::optional<BaseGameModeHandler::NextAct> next = handler->TryGetNextActData();
    ASSERT_TRUE(next && next->ActData);
    EXPECT_EQ(next->ActData->ID, "artillery-drill_02");
    EXPECT_FALSE(next->IsAvailable) << "the next act also asks for level 8";
}

TEST_F(ModeBattle, ARefusedDrillStartIsTheDrillHandlersToSay) {
    // The expected line names DrillModeHandler, so a refusal reported by another handler would not
    // match. The server's code must also reach the screen unchanged.
    ExpectRefusedStart(GameModeEnum::TacticalDrill, "artillery-drill", "artillery-drill_01", "training/start",
                       "DrillModeHandler| OnTacticalDrillStartRespond: start tactical drill request has failed due to",
                       "5070002");
}

TEST_F(ModeBattle, ARefusedHarvestStartIsTheHarvestHandlersToSay) {
    // The same steps with the harvest path and its own handler's line, which keeps the two modes'
    // reports apart.
    ExpectRefusedStart(
        GameModeEnum::AnimaHarvest, "vesper-hunt", "vesper-hunt_01", "harvest/start",
        "AnimaHarvestModeHandler| OnAnimaHarvestStartRespond: start anima harvest request has failed due to",
        "5060002");
}

TEST_F(ModeBattle, AGauntletActCostsAGauntletTicketAndSkipsTheTacticalDrillsOrder) {
    SignIn();
    // A player of the level that opens the gauntlet.
    Server().EditPlayer(R"({"XP": 1500})");
    // The experience and the tickets are both changed on the server, so one refresh after them
    // brings the client up to date.
    Server().Give("GauntletDrillsTicket", 2);
    RefreshPlayer();
    EnterChapter("regius-gauntlet");
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current"));
    // Entered without any tactical drill fought before it, as the gauntlet does not depend on
    // their order.
    EnterBattle(GameModeEnum::Gauntlet, "regius-gauntlet_01");
    EXPECT_EQ(handler->EntryCurrency(), CurrencyId::GauntletDrillsTicket);
    // The gauntlet shares the progression and the end request of the tactical drills, and differs
    // in the ticket it costs.
    EXPECT_EQ(handler->GameProgression(), GameProgressionEnum::Training);
    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_EQ(Server().RequestCount("/api/training/end"), 1u);
    // Either outcome is accepted, since the ticket is charged for a win alone: with 2 tickets
    // before, a win leaves 1 and a loss leaves 2.
    EXPECT_EQ(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current"),
              std::to_string(result.StageResult == StageResultEnum::WIN ? ticketsBefore - 1 : ticketsBefore));
}

TEST_F(ModeBattle, AnAnimaHarvestActCostsStaminaAndBringsExperience) {
    SignIn();
    // More than the 10 that the act asks for, so a later refusal cannot come from a lack of
    // stamina.
    Server().Give("AnimaPower", 40);
    RefreshPlayer();
    EnterChapter("vesper-hunt");
    EnterBattle(GameModeEnum::AnimaHarvest, "vesper-hunt_01");
    EXPECT_EQ(handler->EntryCurrency(), CurrencyId::StaminaCurrency);
    EXPECT_EQ(handler->EntryRequiredAmount(), 10);
    EXPECT_TRUE(handler->IsCurrencyEnough());

    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::WIN);
    EXPECT_EQ(Server().RequestCount("/api/harvest/end"), 1u);
    EXPECT_TRUE(Player().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Harvest, "vesper-hunt_01", 1));
    // Compared with the server's figure instead of a sum worked out here, so the check holds
    // whatever else changes the stamina.
    EXPECT_EQ(Player().GetPlayerStamina().LastUpdatedStamina(), std::stoi(Server().ReadPlayer("/Stamina/Current")));
    const std::optional<BaseGameModeHandler::NextAct> next = handler->TryGetNextActData();
    ASSERT_TRUE(next && next->ActData);
    EXPECT_EQ(next->ActData->ID, "vesper-hunt_02");
    EXPECT_FALSE(next->IsAvailable)
        << "the stamina is there, but the next act asks for level 8, which its set-up checks";
    EXPECT_FALSE(handler->TrySetupNextStageAsSelectedStage());
}

TEST_F(ModeBattle, ATowerFloorIsStartedAndEndedThroughTheTowerAndRaisesTheClearedFloor) {
    SignIn();
    GameModeManager& modes = *Game().GetGameModeManager();
    modes.SelectMode(GameModeEnum::Tower);
    const Ref<TowerModeHandler> tower = modes.GameModeHandler().As<TowerModeHandler>();
    // The mode is selected first, because the handler belongs to the selected mode, and the
    // campaign is set on that handler before the battle. The campaign's id is written with hyphens
    // and the floor's, just below, with underscores.
    ASSERT_TRUE(tower && tower->TrySetupSelectCampaignInfo("tower-east-01"));
    EnterBattle(GameModeEnum::Tower, "tower_east_01");
    EXPECT_EQ(tower->SelectedFloorData()->FloorNumber, 1);
    EXPECT_FALSE(tower->SessionId().empty());

    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_EQ(result.StageResult, StageResultEnum::WIN);
    EXPECT_TRUE(tower->SessionId().empty());
    const Shared<TowerModel> standing = Game().GetTowerManager()->GetPlayerTowerModel();
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->ActiveCampaigns.at("tower-east-01")->HighestFloorCleared, 1);
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/HighestFloorCleared"), "1");

    // The floor paid its reward with the win; a cleared floor whose reward has not been paid, as after the tower's
    // reset, is paid by the claim.
    EXPECT_FALSE(result.StageRewards.empty());
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/ClaimedRewards"), "[1]");
    // Empties the list of paid rewards but does not touch the cleared floor, so floor 1 counts as
    // cleared and unpaid.
    Server().EditPlayer(R"({"ActiveTower": {"ActiveCampaigns": {"tower-east-01": {"ClaimedRewards": []}}}})");
    // Stays empty until the callback runs, so a missing answer can be told from a refusal.
    std::optional<bool> claimed;
    Game().GetTowerManager()->EventTowerClaimAvailableRewardCallback.Add(
        &listener, [&](bool isSuccess, Shared<TowerClaimAvailableRewardResponseModel>) { claimed = isSuccess; });
    Game().GetTowerManager()->ClaimAvailableReward("tower-east-01");
    AwaitBackend();
    ASSERT_EQ(claimed, std::optional<bool>(true));
    // The model is fetched again, so the check does not depend on whether the claim replaced the
    // one that standing points to.
    EXPECT_EQ(Game().GetTowerManager()->GetPlayerTowerModel()->ActiveCampaigns.at("tower-east-01")->ClaimedRewards,
              std::vector<int>{1});
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/ClaimedRewards"), "[1]");
}

TEST_F(ModeBattle, ABlitzRunStartsItsSessionInTheFirstRoomAndReportsTheWonRoom) {
    const Ref<BlitzModeHandler> blitz = SelectBlitz();
    ASSERT_TRUE(blitz);
    // Gives the id of the room to enter, or nothing when the run cannot be set up. SelectBlitz
    // chose the easy difficulty, hence the ending.
    const std::optional<std::string> firstRoom = blitz->TrySetupCampaignInfo();
    ASSERT_TRUE(firstRoom);
    EXPECT_TRUE(firstRoom->ends_with("_easy_1"));

    EnterBattle(GameModeEnum::Blitz, *firstRoom);
    EXPECT_FALSE(blitz->SessionId().empty()) << "the manager hands the start's session to the handler";
    EXPECT_TRUE(Game().GetBlitzManager()->HasStarted());
    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    ASSERT_EQ(result.StageResult, StageResultEnum::WIN);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 1u);
    // The Data field holds JSON as text, so it is parsed before its members are read.
    const auto update = JsonValue::Parse(LastField("/api/bossraid/update", "Data"));
    EXPECT_GT(update["MvpPairDamage"].To<float>(), 0) << "the best pair is credited with its damage";
    EXPECT_EQ(update["Characters"].Elements().size(),
              Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz)->Characters.size());
    ASSERT_TRUE(blitz->CurrentScoreModel());
    EXPECT_GT(blitz->CurrentScoreModel()->TotalScore, 0);
    EXPECT_GT(blitz->TimeLeftSec(), 0);
    // With the first room won, the handler names the second one. After that is fought the same
    // call gives nothing, which marks the end of the run.
    const std::optional<std::string> secondRoom = blitz->TryGetAvailableNextCombatActId();
    ASSERT_TRUE(secondRoom);
    EXPECT_TRUE(secondRoom->ends_with("_easy_2"));
    Shared<SquadInfo> first;
    // Squads are numbered from 0, while the room ids end in numbers from 1, so index 0 belongs to
    // the room that ends in 1.
    ASSERT_TRUE(blitz->TryGetCachedBlitzSquadInfos(0, first));
    EXPECT_TRUE(first);
    // Taken before the run continues, to be compared with the limit of the second room: the two
    // rooms share one clock, and the second begins with what the first has left.
    const float timeLeft = blitz->TimeLeftSec();

    // The second squad goes on in the session that the update handed out, without a start of its own.
    blitz->OnGameplayResultContinue();
    LeaveBattle();
    EnterBattle(GameModeEnum::Blitz, *secondRoom);
    // Still 1 after two battles, since the second room sends no start.
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 1u);
    EXPECT_EQ(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz)->SquadIndex, 1);
    EXPECT_FLOAT_EQ(Game().GetGameDataManager()->TryGetBlitzStageDataById(*secondRoom)->TimeLimit, timeLeft);
    const EndGameplayResultInfoModel second = FightToTheEnd();
    EXPECT_TRUE(second.IsSuccess);
    EXPECT_FALSE(blitz->TryGetAvailableNextCombatActId()) << "the run has two rooms";
}

// A forfeited room ends the run with the cancel's answer; a lost room is reported at once, sends no update, shows the
// squad that never fought with an empty report, and cancels the run when the player leaves its result.
TEST_F(ModeBattle, ABlitzRunEndsWithItsCancelAfterAForfeitAndAfterALostRoomIsLeft) {
    const Ref<BlitzModeHandler> blitz = SelectBlitz();
    ASSERT_TRUE(blitz);
    int ends = 0;
    // Serves only as the owner under which the callback is registered.
    Object counter;
    blitz->EventEndStageCallback.Add(&counter, [&](const EndGameplayResultInfoModel&) { ++ends; });

    std::optional<std::string> room = blitz->TrySetupCampaignInfo();
    ASSERT_TRUE(room);
    EnterBattle(GameModeEnum::Blitz, *room);
    // Given up without a fight, so Finish is called directly instead of FightToTheEnd.
    battle->ForfeitStage();
    const EndGameplayResultInfoModel forfeited = Finish();
    EXPECT_TRUE(forfeited.IsSuccess);
    EXPECT_EQ(forfeited.StageResult, StageResultEnum::Forfeit);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 0u);
    EXPECT_FALSE(Game().GetBlitzManager()->HasStarted());
    EXPECT_EQ(ends, 1);
    // The forfeit has ended the run, so leaving its result must send nothing more. Waiting for the
    // backend lets a stray request arrive and be counted.
    blitz->OnGameplayResultContinue();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 1u) << "the forfeit has cancelled the run already";
    LeaveBattle();

    // A run whose time is up before its first room is won.
    Game().GetBlitzManager()->GetCurrentBlitzCampaign()->TotalTimeLimit = 1;
    room = blitz->TrySetupCampaignInfo();
    ASSERT_TRUE(room);
    EnterBattle(GameModeEnum::Blitz, *room);
    // The counts include the forfeited run: two starts by now, and still the one cancel.
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 2u);
    const EndGameplayResultInfoModel lost = FightToTheEnd();
    EXPECT_TRUE(lost.IsSuccess);
    EXPECT_EQ(lost.StageResult, StageResultEnum::LOSE);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 1u) << "the run is cancelled when its result is left";
    EXPECT_FALSE(blitz->TryGetAvailableNextCombatActId());
    const Shared<SquadInfo> second = Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, 1);
    ASSERT_TRUE(second);
    // The second squad never entered a room, yet it has a report, so a result screen can list it.
    const Shared<BattleReportData> unfought = blitz->TryGetCacheBattleReportData(1, BattleReportStatType::DamageDealt);
    ASSERT_TRUE(unfought);
    for (const std::string& id : second->Characters)
        if (!id.empty())
            EXPECT_EQ(unfought->CharacterStats.GetOr(id, -1), 0) << id;
    EXPECT_EQ(ends, 2);

    // Only now is the lost run cancelled, which brings the count to two and clears the reports
    // kept for its squads.
    blitz->OnGameplayResultContinue();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/cancel"), 2u);
    EXPECT_FALSE(Game().GetBlitzManager()->HasStarted());
    EXPECT_EQ(ends, 2) << "the loss was reported with the result";
    EXPECT_FALSE(blitz->TryGetCacheBattleReportData(1, BattleReportStatType::DamageDealt));
}

TEST_F(ModeBattle, AnArenaFightAgainstAPooledOpponentCostsATicketAndIsReportedWithTheNewRank) {
    SignIn();
    ArenaManager& arena = *Game().GetArenaManager();
    // The player's standing is loaded first, and opponents are asked for once it is there.
    arena.Get();
    AwaitBackend();
    ASSERT_TRUE(arena.GetPlayerArenaModel());
    std::optional<std::vector<SelectedOpponentModel>> offered;
    arena.ArenaOpponentPoolManager()->GetSelectedOpponentSquadRandom(
        Bind(&listener, [&](bool isSuccess, const std::vector<SelectedOpponentModel>& opponents) {
            ASSERT_TRUE(isSuccess);
            offered = opponents;
        }));
    AwaitBackend();
    // offered stays empty if the callback never ran, so this covers a missing answer as well as an
    // empty pool. The first opponent is used below.
    ASSERT_TRUE(offered && !offered->empty());
    for (const SelectedOpponentModel& opponent : *offered)
        EXPECT_NE(opponent.PlayerCode, Game().GetUserDataManager()->GetUserCode()) << "the player is never offered";
    const ArenaTicketManager& tickets = *SharedContext::Get<ArenaTicketManager>();
    const int ticketsBefore = tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::StandardArenaTicket);
    ASSERT_GT(ticketsBefore, 0);

    // An arena fight is entered here without an act id. The opponent is chosen in the callback,
    // when the handler exists but the start, which needs the opponent, has not been sent.
    EnterBattle(GameModeEnum::Arena, "", std::nullopt, [&] {
        handler.As<ArenaModeHandler>()->SetSelectedEnemySquadInfo(offered->front());
        EXPECT_EQ(handler->EntryCurrency(), CurrencyId::StandardArenaTicket);
        EXPECT_TRUE(handler->IsCurrencyEnough());
    });
    const Ref<ArenaModeHandler> fight = handler.As<ArenaModeHandler>();
    EXPECT_FALSE(fight->SessionId().empty());
    // The arena ticket is gone as soon as the fight has started, unlike the gauntlet's, which is
    // charged after a win.
    EXPECT_EQ(tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::StandardArenaTicket), ticketsBefore - 1)
        << "the start's reply carries the tickets left";
    fight->CacheCurrentRanks(7);
    // The opponent's rank comes from the opponent that was selected, not from the number passed
    // in.
    EXPECT_EQ(fight->CurrentOpponentRank(), offered->front().Rank);

    const EndGameplayResultInfoModel result = FightToTheEnd();
    ASSERT_TRUE(result.IsSuccess);
    EXPECT_TRUE(fight->SessionId().empty());
    // Ending the fight clears the session and the opponent's code together, so neither can be
    // taken into the next fight.
    EXPECT_TRUE(fight->OpponentCode().empty());
    EXPECT_TRUE(fight->SelectedEnemyArenaSquad()) << "the handler keeps its opponent after the pool is cleared";
    EXPECT_FALSE(arena.ArenaOpponentPoolManager()->TryGetSelectedOpponentModel(offered->front().PlayerCode));
    EXPECT_EQ(Server().RequestCount("/api/arena/end"), 1u);

    // The fight is in the season's history as an attack, and not as a defence.
    Map<ArenaHistoryTypeEnum, size_t> found;
    for (ArenaHistoryTypeEnum type :
         {ArenaHistoryTypeEnum::All, ArenaHistoryTypeEnum::Attack, ArenaHistoryTypeEnum::Defend}) {
        // Each search is answered before the next is sent. type is copied into the callback, so
        // every answer is filed under the search it belongs to.
        arena.ArenaMatchHistoryManager()->SearchArenaMatchHistory(
            type, 1, Bind(&listener, [&, type](bool isSuccess, Shared<PagingModel<ArenaMatchHistoryModel>> page) {
                ASSERT_TRUE(isSuccess && page);
                found[type] = page->Data.size();
            }));
        AwaitBackend();
    }
    EXPECT_EQ(found.GetOr(ArenaHistoryTypeEnum::All, 0), 1u);
    EXPECT_EQ(found.GetOr(ArenaHistoryTypeEnum::Attack, 0), 1u);
    // The fallback is 9 because 0 is the expected count: a search that was never answered must not
    // pass for an empty one.
    EXPECT_EQ(found.GetOr(ArenaHistoryTypeEnum::Defend, 9), 0u);
    std::optional<bool> refused;
    ExpectError("SearchArenaMatchHistory: pageNumber and howManyPerPage can't be zero or lower.");
    // Pages count from 1, so page 0 is refused. There is no wait for the backend here, because the
    // callback has run by the time the call returns.
    arena.ArenaMatchHistoryManager()->SearchArenaMatchHistory(
        ArenaHistoryTypeEnum::All, 0,
        Bind(&listener, [&](bool isSuccess, Shared<PagingModel<ArenaMatchHistoryModel>>) { refused = isSuccess; }));
    EXPECT_EQ(refused, std::optional<bool>(false)) << "a refused search is answered at once";
}

} // namespace pellinor
