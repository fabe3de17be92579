/*
 * Fights two seeded battles to their end and compares a text of the result with a stored one, so a
 * change in any fighter's rounded damage, in the length or in the winner fails the test. The
 * case's parameter gives both the number of enemies and the expected text. Each run enters the
 * battle, starts recording, fights, compares and leaves, in that order.
 */
#include "fixed_battle.h"

#include <cstdlib>

namespace pellinor {
namespace {

// The outcomes as the battle's step decided them before it was made cheap: a change that only saves time keeps them
// to the unit. Set PRINT_OUTCOME to print what a run gives.
constexpr const char* FOUR_AGAINST_EIGHT = R"(all enemies dead after 1872 frames
anne#0 dealt 956 took 585
ashford#0 dealt 2026 took 1638
lily#0 dealt 6586 took 605
max#0 dealt 930 took 2598
vesper_archer#0 dealt 559 took 584
vesper_archer#1 dealt 559 took 629
vesper_archer#2 dealt 559 took 582
vesper_archer#3 dealt 506 took 548
vesper_archer#4 dealt 470 took 535
vesper_archer#5 dealt 572 took 539
vesper_archer#6 dealt 618 took 605
vesper_archer#7 dealt 518 took 528
vesper_imp#0 dealt 197 took 768
vesper_imp#1 dealt 38 took 766
vesper_imp#2 dealt 209 took 721
vesper_imp#3 dealt 38 took 741
vesper_imp#4 dealt 42 took 717
vesper_imp#5 dealt 157 took 765
vesper_imp#6 dealt 199 took 761
vesper_imp#7 dealt 184 took 709
)";

// Lines follow the string order of the names, so vesper_archer#10 to #19 stand between #1 and #2.
// Fighters without a hit keep their line, as vesper_imp#8 does with 0 and 0, because recording
// names everyone at the start.
constexpr const char* FOUR_AGAINST_SIXTY = R"(all players dead after 292 frames
anne#0 dealt 265 took 1116
ashford#0 dealt 455 took 1653
lily#0 dealt 2156 took 983
max#0 dealt 148 took 2031
vesper_archer#0 dealt 88 took 0
vesper_archer#1 dealt 216 took 0
vesper_archer#10 dealt 149 took 0
vesper_archer#11 dealt 149 took 0
vesper_archer#12 dealt 88 took 0
vesper_archer#13 dealt 216 took 0
vesper_archer#14 dealt 260 took 0
vesper_archer#15 dealt 88 took 0
vesper_archer#16 dealt 216 took 0
vesper_archer#17 dealt 44 took 0
vesper_archer#18 dealt 110 took 0
vesper_archer#19 dealt 216 took 0
vesper_archer#2 dealt 216 took 0
vesper_archer#20 dealt 193 took 0
vesper_archer#21 dealt 88 took 0
vesper_archer#22 dealt 48 took 0
vesper_archer#23 dealt 0 took 0
vesper_archer#24 dealt 237 took 0
vesper_archer#25 dealt 88 took 0
vesper_archer#26 dealt 88 took 0
vesper_archer#27 dealt 237 took 0
vesper_archer#28 dealt 73 took 0
vesper_archer#29 dealt 88 took 0
vesper_archer#3 dealt 88 took 0
vesper_archer#4 dealt 88 took 0
vesper_archer#5 dealt 88 took 0
vesper_archer#6 dealt 88 took 0
vesper_archer#7 dealt 149 took 0
vesper_archer#8 dealt 149 took 0
vesper_archer#9 dealt 88 took 0
vesper_imp#0 dealt 42 took 0
vesper_imp#1 dealt 38 took 0
vesper_imp#10 dealt 38 took 0
vesper_imp#11 dealt 42 took 0
vesper_imp#12 dealt 42 took 111
vesper_imp#13 dealt 46 took 231
vesper_imp#14 dealt 63 took 0
vesper_imp#15 dealt 63 took 0
vesper_imp#16 dealt 101 took 231
vesper_imp#17 dealt 63 took 0
vesper_imp#18 dealt 63 took 0
vesper_imp#19 dealt 38 took 0
vesper_imp#2 dealt 63 took 0
vesper_imp#20 dealt 63 took 0
vesper_imp#21 dealt 101 took 231
vesper_imp#22 dealt 133 took 231
vesper_imp#23 dealt 63 took 0
vesper_imp#24 dealt 96 took 0
vesper_imp#25 dealt 101 took 231
vesper_imp#26 dealt 0 took 0
vesper_imp#27 dealt 77 took 768
vesper_imp#28 dealt 77 took 497
vesper_imp#29 dealt 42 took 0
vesper_imp#3 dealt 42 took 0
vesper_imp#4 dealt 101 took 261
vesper_imp#5 dealt 63 took 0
vesper_imp#6 dealt 105 took 0
vesper_imp#7 dealt 46 took 231
vesper_imp#8 dealt 0 took 0
vesper_imp#9 dealt 42 took 0
)";

struct OutcomeCase {
    int Enemies;
    const char* Outcome;
};

class FixedBattleOutcome : public FixedBattle, public testing::WithParamInterface<OutcomeCase> {};

// Each size of the benchmarks' battles, fought to its end: who won, when, and what each fighter dealt and took.
TEST_P(FixedBattleOutcome, IsWhatTheStepDecidedBefore) {
    // Entering forgets earlier tallies, but hits are noted only once RecordOutcome has run. It has
    // to come before the fight, or the first hits would be missing from the sums.
    EnterFixedBattle(GetParam().Enemies);
    RecordOutcome();
    ASSERT_TRUE(Fight(600));
    // Only the variable's presence counts, so even an empty value prints. It is done before the
    // comparison, and the text has the same form as the constants above.
    if (std::getenv("PRINT_OUTCOME"))
        fmt::print("{}", Outcome());
    // EXPECT lets the test go on to leave the battle after a mismatch.
    EXPECT_EQ(Outcome(), GetParam().Outcome);
    LeaveBattle();
}

// The last argument names each case by its size, FourAgainst8 and FourAgainst60. Test names must
// be unique, so a second case with the same number of enemies would need another naming.
INSTANTIATE_TEST_SUITE_P(Sizes, FixedBattleOutcome,
                         testing::Values(OutcomeCase{8, FOUR_AGAINST_EIGHT}, OutcomeCase{60, FOUR_AGAINST_SIXTY}),
                         [](const auto& info) { return fmt::format("FourAgainst{}", info.param.Enemies); });

} // namespace
} // namespace pellinor
