#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/states/gameplay_combat_state.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/operation/gameplay_progression_manager.h"
#include "journeys/lobby_journey.h"

#include <fmt/ranges.h>

#include <cstdlib>
#include <iostream>
#include <regex>

namespace pellinor {
namespace {

/// How long an act on auto may last at its recommended level, as the player sees it on the battle's clock: long enough
/// to try the skills that the lessons teach, short enough that an act is not a chore.
constexpr float SHORTEST_ACT = 40;
constexpr float LONGEST_ACT = 120;
/// A Hard act is lost on auto by a squad this many levels under its recommended level.
constexpr int HARD_MARGIN = 3;

/// The starter squad, and the squad that the automatic formation builds from the roster after the first recruitment
/// (Ruvozoda owned, all at one level).
const std::vector<std::string> STARTER = {"ashford", "lily", "max", "anne"};
const std::vector<std::string> AUTO_FORMATION = {"vistamaria", "lily", "max", "anne"};

/// A row of the pace table: a squad, a seed of the battle's draw, and the chapter whose acts it plays on one
/// difficulty, at their recommended level or, for the Hard acts, three levels under.
struct PaceRow {
    std::string name;
    std::vector<std::string> squad;
    uint64_t seed;
    std::string chapter;
    std::string difficulty;
    bool isUnder = false;
};
std::vector<PaceRow> PaceRows(bool isUnderPlayed) {
    std::vector<PaceRow> rows;
    for (const auto& [squadName, squad] : {std::pair{"Starter", STARTER}, {"AutoFormation", AUTO_FORMATION}})
        for (const uint64_t seed : {31u, 7u})
            for (const char* chapter : {"01", "02"})
                for (const auto& [difficulty, isUnder] :
                     {std::pair{"n", false}, {"h", false}, {"m", false}, {"h", true}})
                    rows.push_back({fmt::format("{}{}_Chapter{}_{}{}", squadName, seed, chapter,
                                                std::string_view(difficulty) == "n"   ? "Normal"
                                                : std::string_view(difficulty) == "h" ? "Hard"
                                                                                      : "Nightmare",
                                                isUnder ? "ThreeUnder" : ""),
                                    squad, seed, chapter, difficulty, isUnder});
    std::erase_if(rows, [&](const PaceRow& row) { return row.isUnder != isUnderPlayed; });
    return rows;
}
void PrintTo(const PaceRow& row, std::ostream* out) {
    *out << row.name;
}

struct ActPace {
    bool isWon = false;
    float seconds = 0;
    /// The cadets still standing at the end.
    int standing = 0;
};

/// A finished account whose squad plays expedition acts on auto through the battle's own states, from the lobby to the
/// result screen, with automatic machina on: every skill is played as a player sees it, cut-scenes included.
class ActPaceJourney : public LobbyJourney, public testing::WithParamInterface<PaceRow> {
protected:
    /// The machine of this test stands in for the game's own, so it is ticked here as the game ticks that one.
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }

    void SetUp() override {
        LobbyJourney::SetUp();
        Server().EditStarter(fmt::format(R"({{"characters": ["ashford", "max", "anne", "lily", "vicky", "naru", "jeff",
                                             "lan", "vistamaria", "ruvozoda"], "squad": ["{}"]}})",
                                         fmt::join(GetParam().squad, R"(", ")")));
        SignIn();
        // With the downloaded content, so that every skill's cut-scene plays.
        MountContent();
        // Every act open.
        std::string acts;
        for (const char* chapter : {"01", "02"})
            for (const char* difficulty : {"n", "h", "m"})
                for (int act = 1; act <= 5; ++act)
                    acts += fmt::format(R"({}"exped_{}_{}_0{}": {{"CompletedObjectives": []}})",
                                        acts.empty() ? "" : ",", chapter, difficulty, act);
        EnterLobby(R"({"MasterLevel": 60, "XP": 37170, "GameProgressions": {"Missions": {"ActProgression": {)" + acts +
                   "}}}}");
        // Left for their own mends: what the pace depends on is the clock, not these.
        AllowError("SetCurrentMachinaSkillComponents: Unable to character in combat");
        AllowError("Fail to get cutscene character");
        AllowError("Fail to load cutscene character");
        AllowError("Failed to load asset , Status Failed");
        // As the settings page turns it on.
        Game().GetGameplaySettingManager()->SetAutoMachinaStatus(true);
    }

    BaseGameplayingState& Host() const {
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
    }
    GameplayStateController* Battle() const {
        return machine->IsCurrentState(GameStateType::GamePlaying) ? Host().GetGameplayStateController().Get()
                                                                   : nullptr;
    }
    int BattleState() const { return Battle() && Battle()->CurrentState() ? Battle()->CurrentStateType() : -1; }
    void WaitForBattleState(GameplayStateType state, double limit) {
        WaitUntil([&] { return BattleState() == state->TypeIndex; }, state.Value(), limit);
    }

    /// Puts every cadet at `level`, with stamina and the day's attempts for one more play, as the lobby reads them.
    void SetSquadLevel(const std::string& actId, int level) {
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
        Server().EditPlayer(fmt::format(R"({{"Stamina": {{"Current": 999}}, "Characters": {},
                                            "GameProgressions": {{"Missions": {{"PlayedCounts": {{"{}": 0}}}}}}}})",
                                        characters, actId));
        RefreshPlayer();
    }

    /// Starts the act from the lobby as the expedition's squad step does, turns auto on with the battle's own button
    /// once the fight is on, and reads the battle's clock off the result.
    ActPace Play(const std::string& actId, int level) {
        SetSquadLevel(actId, level);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        const Ref<BaseGameModeHandler> handler = modes.GameModeHandler();
        if (!handler || !handler->TrySetupSelectStageInfo(actId))
            throw std::runtime_error("the act cannot be selected: " + actId);
        std::optional<bool> started;
        handler->EventStartStageCallback.Add(&listener, [&](bool isSuccess) { started = isSuccess; });
        handler->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main));
        AwaitBackend();
        handler->EventStartStageCallback.Remove(&listener);
        if (!started || !*started)
            throw std::runtime_error("the stage did not start: " + actId);
        Random::Seed(GetParam().seed);
        Game().InvokeTransitionToGameplaying();

        WaitForBattleState(GameplayStateType::Combat, 60);
        auto& combat = static_cast<GameplayCombatState&>(*Battle()->TryGetStateByIndex(GameplayStateType::Combat));
        if (!combat.IsAutoCombatEnabled())
            Press("autoButton");
        WaitUntil([&] { return combat.IsAutoCombatEnabled(); }, "auto", 5);
        WaitForBattleState(GameplayStateType::Result, 600);
        auto& result = static_cast<GameplayResultState&>(*Battle()->TryGetStateByIndex(GameplayStateType::Result));
        WaitUntil([&] { return result.IsResultPanelShown(); }, "the result", 60);
        const ActPace pace{.isWon = result.GetStageResult() == StageResultEnum::WIN,
                           .seconds = SharedContext::Get<GameplayController>()
                                          ->GetMissionReportController()
                                          ->GetGameplayReportModel()
                                          ->ClearTime,
                           .standing = static_cast<int>(std::ranges::count_if(
                               SharedContext::Get<GameplayController>()->PlayerCharacters(),
                               [](const auto& character) { return character && !character->IsDead(); }))};
        WaitFor("continueButton");
        Seconds(0.6);
        Tap("continueButton");
        WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && Lobby().IsSceneLoaded(); },
                  "the lobby", 60);
        if (isDismissingSpecialOffers)
            DismissSpecialOffers(MainMenu());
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

// A row of the sample game's pace, as a player sees it on auto: at its recommended level each act of the chapter is won
// in 40 to 120 s on the battle's clock; three levels under, each Hard act is lost. PRINT_ACT_PACE prints the times.
TEST_P(ActPaceJourney, EachActLastsLikeARealFightAtItsLevelAndTheHardActsOutclassASquadThreeLevelsUnder) {
    const PaceRow& row = GetParam();
    const bool isPrinted = std::getenv("PRINT_ACT_PACE") != nullptr;
    for (int number = 1; number <= 5; ++number) {
        const std::string actId = fmt::format("exped_{}_{}_0{}", row.chapter, row.difficulty, number);
        const int recommended = RecommendedLevel(actId);
        const int level = row.isUnder ? recommended - HARD_MARGIN : recommended;
        const ActPace pace = Play(actId, level);
        if (row.isUnder) {
            EXPECT_FALSE(pace.isWon) << actId << " won at level " << level << " in " << pace.seconds << " s";
        } else {
            EXPECT_TRUE(pace.isWon) << actId << " lost at level " << level;
            EXPECT_GE(pace.seconds, SHORTEST_ACT) << actId << " at level " << level;
            EXPECT_LE(pace.seconds, LONGEST_ACT) << actId << " at level " << level;
        }
        if (isPrinted)
            std::cout << fmt::format("PACE {} {} level {}: {} in {:.1f} s, {} standing\n", row.name, actId, level,
                                     pace.isWon ? "won" : "lost", pace.seconds, pace.standing);
    }
}

INSTANTIATE_TEST_SUITE_P(, ActPaceJourney, testing::ValuesIn(PaceRows(false)),
                         [](const auto& info) { return info.param.name; });
// Each Hard act is a race against its clock that a squad at the act's level wins on auto with every skill played, and
// that a squad three levels under loses, to the enemies or to the clock: these rows play the Hard acts so.
INSTANTIATE_TEST_SUITE_P(Under, ActPaceJourney, testing::ValuesIn(PaceRows(true)),
                         [](const auto& info) { return info.param.name; });

} // namespace pellinor
