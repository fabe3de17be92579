#include "fixed_battle.h"

namespace pellinor {
namespace {

/// Seeded battles fought one after another in the same process, as the game fights them: each must end as it does
/// when it is the first, whatever was fought before it.
class BattleHistory : public FixedBattle {
protected:
    explicit BattleHistory(bool isOnTestCourtyard = true) : FixedBattle(isOnTestCourtyard) {}

    std::string FightFixed(int enemies, uint64_t seed = 7) {
        ForgetTheLastBattle();
        EnterFixedBattle(enemies, seed);
        return FightRecorded();
    }

    std::string FightAct(const std::string& actId, uint64_t seed) {
        ForgetTheLastBattle();
        EnterRecordedBattle(GameModeEnum::Mission, actId, seed);
        return FightRecorded();
    }

    /// A won battle raises the squad's levels: every battle is fought by the squad as it stood before the first.
    void ForgetTheLastBattle() {
        if (squadBefore.empty())
            return;
        Server().EditPlayer(fmt::format(R"({{"Stamina": {{"Current": 999}}, "Characters": {}}})", squadBefore));
        RefreshPlayer();
    }

private:
    std::string squadBefore;

    std::string FightRecorded() {
        if (squadBefore.empty())
            squadBefore = Server().ReadPlayer("/Characters");
        RecordOutcome();
        if (!Fight(600))
            throw std::runtime_error("the battle did not end");
        std::string outcome = Outcome();
        Finish();
        LeaveBattle();
        return outcome;
    }
};

/// The sample game's acts as they stand, with the starter squad.
class SampleActHistory : public BattleHistory {
protected:
    SampleActHistory() : BattleHistory(false) {}
};

// The same battle twice in a row, after a bigger one and after a smaller one, and a second seed between them.
TEST_F(BattleHistory, AFixedBattleEndsAlikeWhateverWasFoughtBeforeIt) {
    const std::string eight = FightFixed(8);
    EXPECT_EQ(FightFixed(8), eight) << "right after itself";
    const std::string sixty = FightFixed(60);
    EXPECT_EQ(FightFixed(8), eight) << "after the battle of sixty";
    EXPECT_EQ(FightFixed(60), sixty) << "after the battle of eight";
    const std::string otherSeed = FightFixed(8, 31);
    EXPECT_NE(otherSeed, eight);
    EXPECT_EQ(FightFixed(60), sixty) << "after another seed";
    EXPECT_EQ(FightFixed(8, 31), otherSeed) << "after the battle of sixty";
}

// Acts of each difficulty of the first chapter, each fought again after the others.
TEST_F(SampleActHistory, AnActEndsAlikeWhateverWasFoughtBeforeIt) {
    FinishTutorials();
    SignIn();
    // Every act of the first chapter open.
    std::string open;
    for (const char* difficulty : {"n", "h"})
        for (int act = 1; act <= 5; ++act)
            open += fmt::format(R"({}"exped_01_{}_0{}": {{"CompletedObjectives": []}})", open.empty() ? "" : ",",
                                difficulty, act);
    Server().EditPlayer(R"({"MasterLevel": 60, "XP": 37170, "GameProgressions": {"Missions": {"ActProgression": {)" +
                        open + "}}}}");
    RefreshPlayer();
    const char* const acts[] = {"exped_01_n_01", "exped_01_n_05", "exped_01_h_01"};
    std::vector<std::string> first;
    for (const char* actId : acts)
        first.push_back(FightAct(actId, 31));
    for (size_t again = std::size(acts); again-- > 0;)
        EXPECT_EQ(FightAct(acts[again], 31), first[again]) << acts[again] << " after the others";
}

} // namespace
} // namespace pellinor
