#include "battle_run.h"

#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/data/records/act_data.h"
#include "game/data/records/progression_data.h"

#include <cstdlib>
#include <iostream>
#include <regex>

namespace pellinor {
namespace {

/// How long an act on auto may last at its recommended level: long enough to try the skills that the lessons teach,
/// short enough that an act is not a chore.
constexpr float SHORTEST_ACT = 40;
constexpr float LONGEST_ACT = 120;
/// A Hard act is lost on auto by a squad this many levels under its recommended level.
constexpr int HARD_MARGIN = 3;
constexpr uint64_t SEED = 31;

struct ActPace {
    std::string actId;
    int squadLevel = 0;
    bool isWon = false;
    float seconds = 0;
};

/// The starter squad, every member at one level, plays expedition acts on auto with the seeded draw.
class ActPaceRun : public BattleRun {
protected:
    void SetUp() override {
        BattleRun::SetUp();
        FinishTutorials();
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

        EnterBattle(GameModeEnum::Mission, actId, SEED);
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

// The sample game's pace, act by act: at its recommended level an act is won on auto in 40 to 120 s, and three levels
// under, a Hard act is lost. PRINT_ACT_PACE prints the table.
TEST_F(ActPaceRun, EachActLastsLikeARealFightAtItsLevelAndTheHardActsOutclassASquadThreeLevelsUnder) {
    const bool isPrinted = std::getenv("PRINT_ACT_PACE") != nullptr;
    for (const char* chapter : {"01", "02"})
        for (const char* difficulty : {"n", "h", "m"})
            for (int number = 1; number <= 5; ++number) {
                const std::string actId = fmt::format("exped_{}_{}_0{}", chapter, difficulty, number);
                const int level = RecommendedLevel(actId);
                const ActPace atLevel = Play(actId, level);
                EXPECT_TRUE(atLevel.isWon) << actId << " lost at level " << level;
                EXPECT_GE(atLevel.seconds, SHORTEST_ACT) << actId << " at level " << level;
                EXPECT_LE(atLevel.seconds, LONGEST_ACT) << actId << " at level " << level;
                std::optional<ActPace> under;
                if (std::string_view(difficulty) == "h") {
                    under = Play(actId, level - HARD_MARGIN);
                    EXPECT_FALSE(under->isWon) << actId << " won at level " << under->squadLevel;
                }
                if (isPrinted)
                    std::cout << fmt::format("{} level {}: {} in {:.1f} s", actId, level,
                                             atLevel.isWon ? "won" : "lost", atLevel.seconds)
                              << (under ? fmt::format("; level {}: {} in {:.1f} s", under->squadLevel,
                                                      under->isWon ? "won" : "lost", under->seconds)
                                        : "")
                              << "\n";
            }
}

} // namespace pellinor
