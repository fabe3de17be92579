/*
 * Checks game-mode rules by calling the rule code directly on small hand-built data, without any
 * widgets: summing ticket refill steps, picking arena opponents, judging an arena stage,
 * snapshotting a squad's progression and choosing the act a page opens on. Three of the tests walk
 * a table whose rows pair an input with its expected outcome, so a new rule usually means a new
 * row. The other two build one scenario and compare what comes back, the opponent picks over
 * repeated rounds because they are random.
 */
#include "engine/core/random.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/squad_models.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/player_possessions.h"
#include "game/data/records/config_data.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/squad_progression_snapshot.h"
#include "game/modes/ticket_manager.h"
#include "support/engine/engine_test.h"

namespace pellinor {

namespace {

// The arguments run cost, currency, amount: Step(20, CurrencyId::SoftCurrency, 2) charges 20 soft
// currency for a refill amount of 2.
Shared<RefillStepModel> Step(int cost, CurrencyId currency, int amount) {
    auto step = MakeShared<RefillStepModel>();
    step->RefillCost = cost;
    step->RefillCurrency = currency;
    step->RefillAmount = amount;
    return step;
}

Shared<ArenaLeaderboardItemModel> Entry(std::string code) {
    auto entry = MakeShared<ArenaLeaderboardItemModel>();
    entry->PlayerCode = std::move(code);
    return entry;
}

// Keeps the order of the picks, which lets a test tell by index which pool an opponent came from.
std::vector<std::string> Codes(const std::vector<SelectedOpponentModel>& opponents) {
    std::vector<std::string> codes;
    for (const SelectedOpponentModel& opponent : opponents)
        codes.push_back(opponent.PlayerCode);
    return codes;
}

} // namespace

using TicketRefillSteps = EngineTest;

// RefillNumber says how many steps are already bought, so the sum starts at that index and covers
// the next count steps. With 2 bought and 2 asked for, it takes s3 and s4: amount 3 + 4 = 7, cost
// 30 hard and 5 soft. Asking for 3 at that point runs past the four steps and gives no result at
// all, which differs from a result the wallet can't pay.
TEST_F(TicketRefillSteps, RefillsAreSummedFromTheStepsAlreadyBoughtAndOneUnaffordableStepSpoilsTheWhole) {
    BaseTicketData ladder;
    ladder.RefillSteps = {{"s1", Step(10, CurrencyId::HardCurrency, 1)},
                          {"s2", Step(20, CurrencyId::SoftCurrency, 2)},
                          {"s3", Step(30, CurrencyId::HardCurrency, 3)},
                          {"s4", Step(5, CurrencyId::SoftCurrency, 4)}};
    PlayerWallet wallet;
    // 35 sits between the 30 that s3 costs alone and the 40 that s1 and s3 cost together, so the
    // same step is affordable in one row and not in another. Soft currency is plentiful and never
    // decides.
    wallet.SetPlayerCurrency(CurrencyId::HardCurrency, 35);
    wallet.SetPlayerCurrency(CurrencyId::SoftCurrency, 1000);
    PlayerTicketModel model;
    model.Id = "ticket-id";
    const struct {
        int bought, count;
        bool isPossible;
        int amount, hardCost, softCost;
        bool hasEnough;
    } cases[] = {
        {2, 2, true, 7, 30, 5, true},    // the third and fourth steps
        {2, 3, false, 0, 0, 0, false},   // more than are left
        {0, 3, true, 6, 40, 20, false},  // the hard currency runs out at the third step
        {0, 4, true, 10, 40, 25, false}, // and stays out, although the fourth is cheap
        {1, 0, true, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // The ladder and the wallet are shared by the rows; the sum is expected to leave the
        // wallet's 35 and 1000 untouched from row to row.
        model.RefillNumber = c.bought;
        const std::optional<TicketRefillInfo> info = SumTicketRefillSteps(model, ladder, c.count, wallet);
        // Compared before the value is read, since a refused row has no info to look into.
        ASSERT_EQ(info.has_value(), c.isPossible) << c.bought << "+" << c.count;
        if (!info)
            continue;
        EXPECT_EQ(info->TicketID, "ticket-id");
        EXPECT_EQ(info->RefillAmount, c.amount) << c.bought << "+" << c.count;
        // A currency that no summed step uses may have no entry, as in the row of zero steps, so a
        // missing one reads as 0.
        EXPECT_EQ(info->RefillCost.GetOr(CurrencyId::HardCurrency, 0), c.hardCost);
        EXPECT_EQ(info->RefillCost.GetOr(CurrencyId::SoftCurrency, 0), c.softCost);
        EXPECT_EQ(info->HasEnoughCurrency, c.hasEnough) << c.bought << "+" << c.count;
    }
}

using OpponentPicks = EngineTest;

// The pools are handled in order. With b and d offered last time, the first pool gives a or c, the
// empty one adds no entry, the {a, c} pool gives whichever is left, and {b} has to give b. In the
// last pool b is now taken and d was seen, so the memory of last time is dropped and d is picked.
TEST_F(OpponentPicks, APoolAvoidsTheLastOffersAndThePicksBeforeItUntilNobodyIsLeft) {
    Random::Seed(7);
    AllowError("SelectOpponentsRandom: Unable to find squad model for player code");
    const ArenaOpponentPoolManager::OpponentPools pools = {
        {Entry("a"), Entry("b"), Entry("c")}, {}, {Entry("a"), Entry("c")}, {Entry("b")}, {Entry("b"), Entry("d")},
    };
    // One round could satisfy the rules by luck, so twenty draws follow from the one seed.
    for (int round = 0; round < 20; ++round) {
        // Starts empty in every round. PickOpponents fills it with the codes taken, and a size of
        // 4 at the end also shows that the four picks are distinct.
        Set<std::string> chosen;
        const std::vector<std::string> codes =
            Codes(ArenaOpponentPoolManager::PickOpponents(pools, nullptr, {"b", "d"}, chosen));
        ASSERT_EQ(codes.size(), 4u) << "the empty pool offers nobody";
        EXPECT_NE(codes[0], "b") << "offered last time";
        EXPECT_NE(codes[1], codes[0]) << "already taken from an earlier pool";
        EXPECT_EQ(codes[2], "b") << "a pool of one is taken whole";
        EXPECT_EQ(codes[3], "d") << "with every entry taken or seen, what was seen is forgotten before a pick repeats";
        EXPECT_EQ(chosen.size(), 4u);
    }
}

// The forfeit row has living cadets and an enemy at 0 health and still loses, so a forfeit
// outranks both. On a time-out, 40 against 40 is a loss and 40.5 against 40 a win, which also
// rules out comparing health cut to whole numbers. Without either flag, nobody alive loses and one
// survivor wins.
TEST(ArenaResult, AForfeitLosesAndATimeOutWinsOnlyWithStrictlyMoreHealthLeft) {
    const Owned<ArenaModeHandler> handler = MakeOwned<ArenaModeHandler>();
    const struct {
        int alive;
        bool isTimeOut, isForfeit;
        float playerHP, enemyHP;
        StageResultEnum result;
    } cases[] = {{2, false, true, 100, 0, StageResultEnum::LOSE},
                 {2, true, false, 40, 40, StageResultEnum::LOSE},
                 {2, true, false, 40.5f, 40, StageResultEnum::WIN},
                 {0, false, false, 0, 10, StageResultEnum::LOSE},
                 {1, false, false, 10, 0, StageResultEnum::WIN}};
    for (const auto& c : cases) {
        StageResultData data;
        data.PlayableCharacterAliveAmount = c.alive;
        data.IsTimeOut = c.isTimeOut;
        data.IsForfeit = c.isForfeit;
        data.PlayerFactionTotalHPModel = FactionTotalHPModel(GameplayFactionEnum::Player, 100, c.playerHP);
        data.EnemyFactionTotalHPModel = FactionTotalHPModel(GameplayFactionEnum::Enemy, 100, c.enemyHP);
        EXPECT_EQ(handler->GetStageResult(data), c.result) << c.alive << c.isTimeOut << c.isForfeit << c.playerHP;
    }
}

using SquadSnapshot = EngineTest;

// What the arena and blitz report of a squad: the pact member's own progression in its slot, though the player owns a
// copy of that cadet too; the player's for the others; zeros for an empty slot and for a cadet the player lacks.
TEST_F(SquadSnapshot, APactMembersSlotTakesItsOwnProgressionAndAnEmptyOrUnknownSlotNone) {
    const auto owned = [](const char* id, int xp, int quality) {
        auto character = MakeShared<PlayerCharacterModel>();
        character->CharacterID = id;
        character->XP = xp;
        character->Quality = quality;
        // The owned cadets have limit break 1 and preset 2 and the lent one has them the other way
        // round, so a slot filled from the wrong source shows up in these fields too.
        character->LimitBreak = 1;
        character->EnhancementPresetIndex = 2;
        return character;
    };
    PlayerCharacter characters;
    // The player's own max has 5 XP and quality 1, far from the lent 900 and 3.
    characters.SetData(std::vector{owned("ashford", 100, 2), owned("max", 5, 1)});
    SquadInfo squad(0, SquadTypeEnum::ArenaOffense, "", TeamFormationEnum(), {"ashford", "max", "", "ghost"}, true);
    RentalCharacterModel lent;
    lent.Id = "max";
    lent.XP = 900;
    lent.Quality = 3;
    lent.LimitBreak = 2;
    lent.EnhancementPresetIndex = 1;
    // The lent model's Id matches the second slot, and that slot alone takes its values; ashford
    // still reads the player's data.
    squad.RentedCharacter = MakeShared<SquadRentedCharacterInfo>("BOT00024", lent);
    std::vector<std::tuple<std::string, int, int, int, int>> slots;
    for (const BaseCharacterWithProgressionModel& slot : SnapshotSquadProgression(squad, &characters))
        slots.emplace_back(slot.Id, slot.XP, slot.Quality, slot.LimitBreak, slot.EnhancementPresetIndex);
    // One comparison covers the number and order of the slots as well. An unknown cadet keeps its
    // id, "ghost", beside the zeros.
    EXPECT_EQ(slots, (std::vector<std::tuple<std::string, int, int, int, int>>{
                         {"ashford", 100, 2, 1, 2}, {"max", 900, 3, 2, 1}, {"", 0, 0, 0, 0}, {"ghost", 0, 0, 0, 0}}));
}

// The act that a drill, harvest or gauntlet page opens on. Acts 1, 2 and 4 have been played, 3 has not; 3 and 4 are
// locked.
TEST(ActChoice, TheAskedActComesFirstThenTheKeptOneThenTheSavedOneWhileOpenThenTheLastOfTheLeadingPlayedRun) {
    struct Act {
        std::string ID;
    };
    const std::vector<Shared<Act>> acts = {MakeShared<Act>("a1"), MakeShared<Act>("a2"), MakeShared<Act>("a3"),
                                           MakeShared<Act>("a4")};
    // Gives the choice its lookup by id; "b1" is in no act here, which is how the last two rows
    // reach the case of a saved act from elsewhere.
    const auto find = [&](const std::string& id) { return OperationActStepCore::FindById(acts, id); };
    const struct {
        Shared<Act> target;
        // An empty optional means that no act was kept, which is a separate state from an optional
        // holding a null act.
        std::optional<Shared<Act>> cached;
        // No saved id and an empty one differ: with nothing else given, the first leads to a2 and
        // the second to a1.
        std::optional<std::string> saved;
        bool isSavedActOfChapterOnly;
        std::string chosen;
        std::string refusedSavedAct;
    } cases[] = {
        {acts[2], acts[0], "a1", false, "a3", ""},    // the act asked for, locked or not
        {nullptr, acts[3], "a1", false, "a4", ""},    // the act that the mode's menu kept
        {nullptr, std::nullopt, "", false, "a1", ""}, // first filling, nothing saved
        {nullptr, std::nullopt, "a2", false, "a2", ""},
        {nullptr, std::nullopt, "a3", false, "a2", ""}, // a locked saved act gives way to the played run
        {nullptr, std::nullopt, std::nullopt, false, "a2", ""},
        {nullptr, std::nullopt, "b1", false, "a2", ""},  // an act of no chapter here
        {nullptr, std::nullopt, "b1", true, "a1", "b1"}, // the gauntlet opens the first grade and says so
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a refusal reported in one row can't leak into the next.
        std::string refused;
        OperationActStepCore::ActChoice<Act> choice{
            .Acts = acts,
            .Target = c.target,
            .Cached = c.cached,
            .SavedActID = c.saved,
            .FindAct = find,
            .IsLocked = [](const Act& act) { return act.ID == "a3" || act.ID == "a4"; },
            .IsPlayed = [](const Act& act) { return act.ID != "a3"; }};
        // Setting this callback changes the choice as well as reporting it: for "b1" the result is
        // a1 with it and a2 without.
        if (c.isSavedActOfChapterOnly)
            choice.OnSavedActNotInChapter = [&](const std::string& id) { refused = id; };
        const Shared<Act> chosen = OperationActStepCore::ChooseAct(choice);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->ID, c.chosen) << c.saved.value_or("(not the first filling)");
        EXPECT_EQ(refused, c.refusedSavedAct);
    }
}

} // namespace pellinor
