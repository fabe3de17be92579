#include "battle_run.h"

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/data/records/act_data.h"
#include "game/data/records/progression_data.h"

#include <fmt/ranges.h>

#include <cstdlib>
#include <iostream>
#include <regex>

namespace pellinor {
namespace {

/// How long an act on auto lasts at its recommended level when it is stepped without its cut-scene skills. What a
/// player sees, with every skill played, is held to 40 to 120 s by the act-pace journey; without those skills the same
/// acts take longer, up to some 140 s, and a squad at the act's level may fall before the last enemy does.
constexpr float SHORTEST_ACT = 40;
constexpr float LONGEST_ACT = 150;
/// A Hard act is a race that a squad at its level wins only with every skill played, against a clock; without the
/// cut-scene skills the squad falls, some 30 s in on the first chapter's acts.
constexpr float SHORTEST_HARD_ACT = 25;
/// A Hard act is lost on auto by a squad this many levels under its recommended level.
constexpr int HARD_MARGIN = 3;

/// A squad that a player has at some point of the expedition, the acts it plays (those whose id starts so), and a
/// seed of the battle's draw.
struct PaceCase {
    const char* name;
    std::vector<std::string> squad;
    std::string_view acts;
    uint64_t seed;
    /// Whether the Hard acts are played three levels under as well, to be lost.
    bool isPlayedUnder = false;
};
/// The starter squad; the squad that the squad lesson leaves (Vistamaria in the second place), which a newcomer
/// keeps until the lesson on the automatic formation, through the first chapter's Normal acts at most; and the squad
/// that the automatic formation builds from the roster after the first recruitment (Ruvozoda owned, all at one level).
const std::vector<std::string> STARTER = {"ashford", "lily", "max", "anne"};
const std::vector<std::string> AFTER_SQUAD_LESSON = {"ashford", "vistamaria", "max", "anne"};
const std::vector<std::string> AUTO_FORMATION = {"vistamaria", "lily", "max", "anne"};
const PaceCase CASES[] = {
    {"Starter31", STARTER, "exped_", 31, true},
    {"Starter7", STARTER, "exped_", 7},
    {"Starter4242", STARTER, "exped_", 4242},
    {"SquadLesson31", AFTER_SQUAD_LESSON, "exped_01_n_", 31},
    {"SquadLesson7", AFTER_SQUAD_LESSON, "exped_01_n_", 7},
    {"SquadLesson4242", AFTER_SQUAD_LESSON, "exped_01_n_", 4242},
    {"AutoFormation31", AUTO_FORMATION, "exped_", 31},
    {"AutoFormation7", AUTO_FORMATION, "exped_", 7},
    {"AutoFormation4242", AUTO_FORMATION, "exped_", 4242},
};
void PrintTo(const PaceCase& paceCase, std::ostream* out) {
    *out << paceCase.name;
}

struct ActPace {
    std::string actId;
    int squadLevel = 0;
    bool isWon = false;
    float seconds = 0;
};

/// A squad of the table, every member at one level, plays expedition acts on auto with the case's seeded draw. The
/// battle is stepped without its states, so no cut-scene skill is played: neither the squad's flash and cross skills
/// nor the enemies' cut-scene skills, nor the machina skills. The times are those of basic attacks and combat skills
/// alone, longer than a played act takes.
class ActPaceRun : public BattleRun, public testing::WithParamInterface<PaceCase> {
protected:
    ActPaceRun() : BattleRun(false) {}

    void SetUp() override {
        BattleRun::SetUp();
        FinishTutorials();
        Server().EditStarter(fmt::format(R"({{"characters": ["ashford", "max", "anne", "lily", "vicky", "naru", "jeff",
                                             "lan", "vistamaria", "ruvozoda"], "squad": ["{}"]}})",
                                         fmt::join(GetParam().squad, R"(", ")")));
        SignIn();
        // Every act open, with stamina for all of them.
        std::string acts;
        for (const char* chapter : {"01", "02"})
            for (const char* difficulty : {"n", "h", "m"})
                for (int act = 1; act <= 5; ++act)
                    acts += fmt::format(R"({}"exped_{}_{}_0{}": {{"CompletedObjectives": []}})",
                                        acts.empty() ? "" : ",", chapter, difficulty, act);
        Server().EditPlayer(
            R"({"MasterLevel": 60, "XP": 37170, "GameProgressions": {"Missions": {"ActProgression": {)" + acts +
            "}}}}");
        Game().GetGameplaySettingManager()->SetAutoCombatStatus(true);
    }

    ActPace Play(const std::string& actId, int level) {
        const GameDataManager& data = *Game().GetGameDataManager();
        int limitBreak = 0;
        for (const auto& [step, cap] : data.GetPlayerCharacterLimitBreakData())
            if (cap->MaxLevel < level)
                limitBreak = std::max(limitBreak, step + 1);
        const int xp = data.TryGetCharacterXPDataByLevel(level)->CumulativeXPRequired;
        std::string characters = Server().ReadPlayer("/Characters");
        characters = std::regex_replace(characters, std::regex(R"("XP": ?[0-9]+)"), fmt::format(R"("XP": {})", xp));
        characters = std::regex_replace(characters, std::regex(R"("LimitBreak": ?[0-9]+)"),
                                        fmt::format(R"("LimitBreak": {})", limitBreak));
        // Stamina, and the Hard acts' attempts of the day, for as many plays as the test makes.
        Server().EditPlayer(fmt::format(R"({{"Stamina": {{"Current": 999}}, "Characters": {},
                                            "GameProgressions": {{"Missions": {{"PlayedCounts": {{"{}": 0}}}}}}}})",
                                        characters, actId));
        RefreshPlayer();

        EnterBattle(GameModeEnum::Mission, actId, GetParam().seed);
        if (hasLoadFailed)
            throw std::runtime_error("the act did not load: " + actId);
        if (!Fight())
            throw std::runtime_error("the act did not end: " + actId);
        ActPace pace{.actId = actId,
                     .squadLevel = level,
                     .isWon = battle->GameEndType() == GameEndTypeEnum::AllEnemyCharacterDead,
                     .seconds = battle->GetMissionReportController()->GetGameplayReportModel()->ClearTime};
        Finish();
        LeaveBattle();
        return pace;
    }

    int RecommendedLevel(const std::string& actId) {
        const Shared<MissionModeActData> act = Game().GetGameDataManager()->TryGetMissionActData(actId);
        if (!act || !act->RecommendLevel)
            throw std::runtime_error("no recommended level for " + actId);
        return *act->RecommendLevel;
    }
};

} // namespace

// The sample game's pace without cut-scene skills, act by act, for each squad and seed of the table: at its recommended
// level an act ends on auto in 40 to 150 s (a Hard act in 25 s or more); three levels under, the starter squad loses
// each Hard act on the first seed (with PRINT_ACT_PACE every row plays the Hard acts under as well, and prints its
// times).
TEST_P(ActPaceRun, EachActLastsLikeARealFightAtItsLevelAndTheHardActsOutclassASquadThreeLevelsUnder) {
    const bool isPrinted = std::getenv("PRINT_ACT_PACE") != nullptr;
    for (const char* chapter : {"01", "02"})
        for (const char* difficulty : {"n", "h", "m"})
            for (int number = 1; number <= 5; ++number) {
                const std::string actId = fmt::format("exped_{}_{}_0{}", chapter, difficulty, number);
                if (!actId.starts_with(GetParam().acts))
                    continue;
                const int level = RecommendedLevel(actId);
                const ActPace atLevel = Play(actId, level);
                EXPECT_GE(atLevel.seconds, std::string_view(difficulty) == "h" ? SHORTEST_HARD_ACT : SHORTEST_ACT)
                    << actId << " at level " << level;
                EXPECT_LE(atLevel.seconds, LONGEST_ACT) << actId << " at level " << level;
                std::optional<ActPace> under;
                if (std::string_view(difficulty) == "h" && (GetParam().isPlayedUnder || isPrinted)) {
                    under = Play(actId, level - HARD_MARGIN);
                    if (GetParam().isPlayedUnder)
                        EXPECT_FALSE(under->isWon) << actId << " won at level " << under->squadLevel;
                }
                if (isPrinted)
                    std::cout << fmt::format("{} {} level {}: {} in {:.1f} s", GetParam().name, actId, level,
                                             atLevel.isWon ? "won" : "lost", atLevel.seconds)
                              << (under ? fmt::format("; level {}: {} in {:.1f} s", under->squadLevel,
                                                      under->isWon ? "won" : "lost", under->seconds)
                                        : "")
                              << "\n";
            }
}

INSTANTIATE_TEST_SUITE_P(, ActPaceRun, testing::ValuesIn(CASES), [](const auto& info) { return info.param.name; });

} // namespace pellinor
