#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "journeys/badge_check.h"
#include "journeys/cover_check.h"
#include "journeys/lobby_journey.h"
#include "journeys/untranslated_texts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <regex>

namespace pellinor {
namespace {

/// Blitz, arena, drills and towers as a player takes them, in English and in Thai: from the hub's card through the
/// menus, a battle on auto and its result back to the mode, each screen looked at in the three shapes of common
/// screens. On each, no text runs into another or is cut short, no button lies off the screen or under something, and
/// no text is a key or, in Thai, English.
class ModeShapesJourney : public LobbyJourney, public testing::WithParamInterface<const char*> {
protected:
    static constexpr double BATTLE_LIMIT = 900;

    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    bool IsThai() const { return std::string_view(GetParam()) == "TH"; }

    /// A guest with a trained squad, so that the fights are won, in the lobby in the language of the run and on to
    /// the operations hub.
    void EnterHub(std::string_view playerPatch = {}) {
        SignIn();
        const std::string characters =
            std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
        Server().EditPlayer(R"({"Characters": )" + characters + "}");
        SwitchLanguage(GetParam());
        EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("operationButton");
        WaitFor("blitzButton/operationButton");
        Seconds(0.6);
    }

    /// Waits for `sign` and for the screen to come to rest, then checks what `scope` shows (the whole screen when it
    /// is empty) at 16:9, 4:3 and 19.5:9, and `check` there too, with a picture of each when PELLINOR_PICTURES names a
    /// folder.
    void Look(std::string_view name, std::string_view sign, std::string_view scope = {},
              const std::function<void()>& check = {}) {
        WaitFor(sign);
        Seconds(1);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [shapeWidth, shapeHeight, shape] :
             {std::tuple{width, height, "16x9"}, std::tuple{1440, 1080, "4x3"}, std::tuple{2340, 1080, "19x9"}}) {
            screen.SetSize(shapeWidth, shapeHeight);
            Seconds(0.3);
            const std::string where = fmt::format("{} at {} in {}", name, shape, GetParam());
            EXPECT_THAT(OverlappingTexts(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(CutTexts(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(BadgesOffScreen(*this, scope), testing::IsEmpty()) << where;
            EXPECT_THAT(MisplacedPressables(scope), testing::IsEmpty()) << where;
            EXPECT_THAT(UntranslatedTexts(Tree(scope), IsThai()), testing::IsEmpty()) << where;
            if (check) {
                SCOPED_TRACE(where);
                check();
            }
            if (const char* folder = std::getenv("PELLINOR_PICTURES"))
                Shot(std::filesystem::path(folder) / fmt::format("shapes-{}-{}-{}.png", name, GetParam(), shape));
        }
        screen.SetSize(width, height);
        Seconds(0.3);
    }

    /// The task news that the result brings lies over no reward's count, no button, no score of the result, no
    /// member's level, the timer or the title's glow, and none reaches under that glow, between its round ends, down
    /// to the timer.
    void ExpectToastsClearOfRewardsAndButtons() {
        const std::vector<Ref<SceneObject>> lines = FindAll("ToastPopup_Panel/messageText");
        ASSERT_FALSE(lines.empty()) << "the result shows no task news";
        std::vector<Ref<SceneObject>> held = FindAll("rewardAmount");
        for (const char* part : {"continueButton", "battleReportButton", "nextStageButton", "summaryBlock",
                                 "characterLevelText", "gameplayTimer", "victoryGlow"})
            std::ranges::move(FindAll(part), std::back_inserter(held));
        ASSERT_FALSE(held.empty());
        std::optional<Rect> underTitle;
        if (IsVisible("victoryGlow") && IsVisible("gameplayTimer")) {
            const Rect glow = RectOf("victoryGlow"), timer = RectOf("gameplayTimer");
            underTitle = Rect{glow.x + glow.height / 2, timer.YMax(), glow.width - glow.height, glow.y - timer.YMax()};
        }
        for (const Ref<SceneObject>& text : lines) {
            const Rect line = RectTransform::Of(text->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
            for (const Ref<SceneObject>& thing : held)
                EXPECT_FALSE(line.Overlaps(RectTransform::Of(thing.Get())->ScreenRect()))
                    << text->GetComponent<Text>()->GetText() << " lies over " << thing->Path();
            if (underTitle)
                EXPECT_FALSE(line.Overlaps(*underTitle))
                    << text->GetComponent<Text>()->GetText() << " lies under the title";
        }
    }

    /// After the result's steps have played and the screen has changed its shape, the summary's blocks are drawn where
    /// their column lays them out: one under the other, an equal gap apart, the rewards under the cadets' row rather
    /// than where the step that brought them in left them at the former shape.
    void ExpectTheSummaryWhereItsColumnPutsIt() {
        // The blitz's, the arena's and the tower's summaries: the score, rank or floor over the rewards, the column's
        // gap apart (24 units of the 900 that the summary's block is wide) and under its middle.
        for (const char* panel : {"blitzSummaryPanel", "arenaSummaryPanel", "towerSummaryPanel"}) {
            const std::string summary = fmt::format("{}/summaryBlock", panel);
            const std::string rewards = fmt::format("{}/rewardPanel", panel);
            if (!IsVisible(summary) || !IsVisible(rewards))
                continue;
            const Rect above = RectOf(summary), below = RectOf(rewards);
            EXPECT_NEAR(above.y - below.YMax(), 24 * above.width / 900, 1.5f) << "the rewards away from " << summary;
            EXPECT_NEAR(below.x + below.width / 2, above.x + above.width / 2, 1.5f) << rewards << " off the middle";
        }
        if (!IsVisible("stageSummaryPanel/rewardBlock"))
            return;
        const Rect team = RectOf("stageSummaryPanel/teamBlock"), squad = RectOf("stageSummaryPanel/squadBlock"),
                   rewards = RectOf("stageSummaryPanel/rewardBlock");
        const float squadGap = team.y - squad.YMax(), rewardGap = squad.y - rewards.YMax();
        EXPECT_GE(squadGap, 0) << "the cadets' row over the team's block";
        EXPECT_NEAR(rewardGap, squadGap, 1.5f) << "the rewards away from the cadets' row";
    }

    /// The result's task news gives way to a popup over it: none stays, or comes back, over the battle report.
    void ExpectNoTaskNews() {
        std::vector<std::string> shown;
        for (const Ref<SceneObject>& text : FindAll("ToastPopup_Panel/messageText"))
            shown.push_back(text->GetComponent<Text>()->GetText());
        EXPECT_THAT(shown, testing::IsEmpty()) << "task news lies over the battle report";
    }

    GameplayStateController* Battle() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying))
            .GetGameplayStateController()
            .Get();
    }
    bool IsResultShown() const {
        GameplayStateController* battle = Battle();
        return battle && battle->IsCurrentState(GameplayStateType::Result) &&
               static_cast<GameplayResultState&>(*battle->CurrentState()).IsResultPanelShown();
    }
    /// These fights show no winner's art, so the result's summary and its buttons take the middle of each shape.
    void ExpectCentredWithoutArt(std::string_view mode) {
        const std::string panel = mode == "blitz"   ? "blitzSummaryPanel"
                                  : mode == "arena" ? "arenaSummaryPanel"
                                  : mode == "tower" ? "towerSummaryPanel"
                                                    : "stageSummaryPanel";
        // A lost fight shows the retry panel, which keeps to the middle whatever the fight.
        if (!IsVisible(panel) && IsVisible("retryPanel"))
            return;
        std::vector<std::string> parts{panel + "/buttonRow"};
        if (panel == "stageSummaryPanel")
            parts.push_back(panel + "/summaryColumn");
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        for (const auto& [shapeWidth, shapeHeight] : {std::pair{width, height}, {1440, 1080}, {2340, 1080}}) {
            screen.SetSize(shapeWidth, shapeHeight);
            Seconds(0.3);
            for (const std::string& part : parts) {
                const Rect area = RectOf(part);
                EXPECT_NEAR(area.x + area.width / 2, shapeWidth / 2.0f, 2) << part << " at " << shapeWidth;
            }
        }
        screen.SetSize(width, height);
        Seconds(0.3);
    }

    /// The pre-combat panel (that of the mode's modifiers, `modifierPanel`, when it has some), then the fight on auto
    /// to its result screen and its battle report, the page `reportPage`, which `checkReport` reads.
    void FightToTheResult(std::string_view mode, std::string_view modifierPanel,
                          std::string_view reportPage = "ResultReportPanel",
                          const std::function<void()>& checkReport = {}) {
        WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
        const std::string modifiers = fmt::format("{}/startButton", modifierPanel);
        WaitUntil([&] { return IsVisible(modifiers) || IsVisible("defaultObjectivePanel/startButton"); },
                  "the pre-combat panel", 60);
        const std::string start = IsVisible(modifiers) ? modifiers : "defaultObjectivePanel/startButton";
        Look(fmt::format("{}-precombat", mode), start, start.substr(0, start.find('/')));
        // The panel starts the fight by itself after a while.
        if (IsVisible(start))
            Tap(start);
        WaitUntil([this] { return Battle()->IsCurrentState(GameplayStateType::Combat); }, "the fight", 30);
        Press("settingsGroup/pauseButton");
        Look(fmt::format("{}-pause", mode), "pausePopup/overviewPanel", "pausePopup");
        Press("buttonGroup/resumeButton");
        WaitUntil([this] { return IsResultShown(); }, "the result", BATTLE_LIMIT);
        if (IsVisible("rankUpdatePopup")) {
            Look(fmt::format("{}-result-rank", mode), "rankUpdatePopup/closeButton", "rankUpdatePopup");
            Press("rankUpdatePopup/closeButton");
            WaitUntilGone("rankUpdatePopup");
        }
        const bool bringsNews = mode == "drill" || mode == "blitz";
        Look(fmt::format("{}-result", mode), "continueButton", {}, [this, bringsNews] {
            ExpectTheSummaryWhereItsColumnPutsIt();
            if (bringsNews)
                ExpectToastsClearOfRewardsAndButtons();
        });
        ExpectCentredWithoutArt(mode);
        Press("battleReportButton");
        Look(fmt::format("{}-report", mode), fmt::format("{}/closeButton", reportPage), reportPage,
             [this] { ExpectNoTaskNews(); });
        if (checkReport)
            checkReport();
        Press("closeButton");
        WaitUntilGone("closeButton");
    }
};

TEST_P(ModeShapesJourney, BlitzFromItsCardThroughARunAndItsReportBackToThePage) {
    EnterHub(R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})");
    Press("blitzButton/operationButton");
    Look("blitz-main", "Blitz_Default_Panel/enterButton");
    Press("room1/infoButton");
    Look("blitz-enemies", "BlitzEnemyInfoPopup/closeButton", "BlitzEnemyInfoPopup");
    Press("BlitzEnemyInfoPopup/closeButton");
    Press("leaderBoardButton");
    Look("blitz-leaderboard", "BlitzLeaderboardPopup/closeButton", "BlitzLeaderboardPopup");
    Press("BlitzLeaderboardPopup/BlitzLeaderboardPlayerScoreNode-rented/playerSquadInfoButton");
    Look("blitz-player", "BlitzPlayerInfoPopup/closeButton", "BlitzPlayerInfoPopup");
    // Each squad's cadets and their stars lie inside the squad's own panel, below its name.
    for (const char* squad : {"firstSquadInfo", "secondSquadInfo"}) {
        const Rect well = RectOf(fmt::format("BlitzPlayerInfoPopup/{}", squad));
        const Rect name = RectOf(fmt::format("BlitzPlayerInfoPopup/{}Name", squad));
        for (const char* part : {"P1A", "P1AStars", "P2B", "P2BStars"}) {
            const Rect inner = RectOf(fmt::format("BlitzPlayerInfoPopup/{}{}", squad, part));
            EXPECT_TRUE(inner.x >= well.x && inner.y >= well.y && inner.XMax() <= well.XMax() &&
                        inner.YMax() <= well.YMax())
                << squad << part << " runs out of its panel: " << inner.y << ".." << inner.YMax() << " in " << well.y
                << ".." << well.YMax();
            EXPECT_FALSE(inner.Overlaps(name)) << squad << part << " lies over the squad's name";
        }
    }
    Press("BlitzPlayerInfoPopup/closeButton");
    WaitUntilGone("BlitzPlayerInfoPopup");
    Press("BlitzLeaderboardPopup/closeButton");
    WaitUntilGone("BlitzLeaderboardPopup");
    Press("rewardButton");
    Look("blitz-rewards", "BlitzLeaderboardPopup/totalScoreRewardsTabButton", "BlitzLeaderboardPopup");
    Press("BlitzLeaderboardPopup/totalScoreRewardsTabButton");
    Look("blitz-score-rewards", "BlitzLeaderboardPopup/claimAllButton", "BlitzLeaderboardPopup");
    Press("BlitzLeaderboardPopup/closeButton");
    WaitUntilGone("BlitzLeaderboardPopup");
    Press("room2/squadSettingButton");
    Look("blitz-squad", "SquadDisplayPanel/formationButton");
    Press("HeaderBarCanvas/backButton");

    Press("easyDifficultyButton/selectButton");
    Press("enterButton");
    Press("optionHolder/BlitzIntensityOption[0]/toggleButton");
    Look("blitz-intensity", "intensityLevelPanel");
    Press("enterButton");
    // The first room's victory goes on to the second room by itself.
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    Press("blitzModifierPanel/startButton");
    WaitUntil([this] { return Battle() && Battle()->IsCurrentState(GameplayStateType::Result); }, "the first result",
              BATTLE_LIMIT);
    WaitUntil([this] { return !Battle()->IsCurrentState(GameplayStateType::Result); }, "the second room", 60);
    FightToTheResult("blitz", "blitzModifierPanel", "BlitzResultReportPanel");
    Press("battleReportButton");
    Press("secondSquadToggleButton");
    Look("blitz-report-second", "BlitzResultReportPanel/closeButton", "BlitzResultReportPanel");
    Press("closeButton");
    WaitUntilGone("closeButton");
    Press("continueButton");
    Look("blitz-after-run", "Blitz_Default_Panel/enterButton");
}

TEST_P(ModeShapesJourney, ArenaFromItsCardThroughAnAttackBackToTheArena) {
    EnterHub();
    Press("arenaButton/operationButton");
    // The season that ended while the player was away shows its best players first, then the reward of a rank.
    Look("arena-top-rank", "ArenaSeasonRankPopup/closeButton", "ArenaSeasonRankPopup");
    Press("ArenaSeasonRankPopup/closeButton");
    WaitUntilGone("ArenaSeasonRankPopup");
    Seconds(1);
    if (IsVisible("GenericRewardPopup")) {
        Press("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    Look("arena-main", "Arena_MainPanel/attackTeam/button");
    AtEachShape([this] {
        ExpectInside("seasonRank/leaderboardButton", "Arena_MainPanel/seasonRank");
        ExpectInside("seasonRank/rewardsButton", "Arena_MainPanel/seasonRank");
    });
    Press("Arena_MainPanel/leaderboardButton");
    Look("arena-leaderboard", "ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented", "ArenaLeaderboardPopup");
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    Press("Arena_MainPanel/rewardsButton");
    Look("arena-rewards", "ArenaLeaderboardPopup/ArenaLeaderboardHighestRankRewardNode", "ArenaLeaderboardPopup");
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    Press("Arena_MainPanel/historyButton");
    Look("arena-history", "ArenaHistoryPopup/closeButton", "ArenaHistoryPopup", [this] {
        const Rect badge = RectOf("ArenaHistoryPopup/popupBadge");
        for (const char* tab : {"typeAllButton", "typeAttackButton", "typeDefendButton"})
            EXPECT_FALSE(RectOf(fmt::format("ArenaHistoryPopup/{}", tab)).Overlaps(badge))
                << tab << " lies under the popup's badge";
    });
    Press("ArenaHistoryPopup/closeButton");
    WaitUntilGone("ArenaHistoryPopup");
    Press("Arena_MainPanel/defenseTeam/button");
    Look("arena-defense", "SquadDisplayPanel/formationButton");
    Press("HeaderBarCanvas/backButton");
    Press("Arena_MainPanel/shopButton");
    Look("arena-shop", "Shop_Default_Canvas");
    Press("HeaderBarCanvas/backButton");

    Press("Arena_MainPanel/attackTeam/button");
    Look("arena-attack", "opponent0/selectButton");
    Press("opponent0/selectButton");
    Look("arena-squad", "SquadDisplayPanel/arenaDeployButton");
    // The squad stands in the middle of the screen: the arena's panels keep above the heads, and its deploy button
    // goes with the formation buttons.
    AtEachShape([this] {
        EXPECT_GE(RectOf("SquadDisplayPanel/arenaOpponentSquad").Min().y, RectOf("hideUIButton").Min().y);
        EXPECT_GE(RectOf("SquadDisplayPanel/arenaModifierPanel").Min().y, RectOf("hideUIButton").Min().y);
        EXPECT_GE(RectOf("SquadDisplayPanel/arenaMachinaButton").Min().y, RectOf("hideUIButton").Min().y);
        const Rect deploy = RectOf("SquadDisplayPanel/arenaDeployButton"),
                   column = RectOf("SquadDisplayPanel/actionColumn");
        EXPECT_TRUE(deploy.x >= column.x - 1 && deploy.XMax() <= column.XMax() + 1 && deploy.Min().y >= column.YMax())
            << "the deploy button (" << deploy.x << ", " << deploy.y << ") is not over the formation buttons ("
            << column.x << ", " << column.y << ")";
    });
    // Hiding the interface and showing it again brings back what was shown, and only that.
    ASSERT_FALSE(IsVisible("SquadDisplayPanel/deployButton")) << "the arena deploys with its own button";
    ASSERT_FALSE(IsVisible("SquadDisplayPanel/nextSquadButton")) << "one arena squad, nothing to page through";
    Press("hideUIButton");
    for (const char* shown : {"arenaOpponentSquad", "arenaDeployButton", "arenaMachinaButton", "formationButton"})
        EXPECT_FALSE(IsVisible(fmt::format("SquadDisplayPanel/{}", shown))) << shown << " stays with a hidden UI";
    Press("showUIButton");
    for (const char* shown : {"arenaOpponentSquad", "arenaDeployButton", "arenaMachinaButton", "formationButton"})
        EXPECT_TRUE(IsVisible(fmt::format("SquadDisplayPanel/{}", shown))) << shown << " is not back";
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/deployButton"));
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/nextSquadButton"));
    EXPECT_TRUE(IsVisible("hideUIButton"));
    EXPECT_FALSE(IsVisible("showUIButton"));
    Press("SquadDisplayPanel/arenaMachinaButton");
    Look("arena-machina", "ArenaMachinaPopup/closeButton", "ArenaMachinaPopup");
    Press("ArenaMachinaPopup/closeButton");
    WaitUntilGone("ArenaMachinaPopup/closeButton");
    Press("SquadDisplayPanel/arenaDeployButton");
    FightToTheResult("arena", "arenaModifierPanel", "ArenaResultReportPanel", [this] {
        // Each column is headed by its side: the player's name over the squad, the opponent's over theirs.
        EXPECT_EQ(TextOf("ArenaResultReportPanel/info0/nameText"), Game().GetUserDataManager()->GetUserName());
        EXPECT_FALSE(TextOf("ArenaResultReportPanel/info1/nameText").empty());
        EXPECT_FALSE(TextOf("ArenaResultReportPanel/info0/stageResultText").empty());
        EXPECT_NE(TextOf("ArenaResultReportPanel/info0/stageResultText"),
                  TextOf("ArenaResultReportPanel/info1/stageResultText"));
    });
    Press("continueButton");
    Look("arena-attack-after", "opponent0/selectButton");
}

TEST_P(ModeShapesJourney, DrillsFromTheirCardThroughAnActAndASweepBackToTheActs) {
    EnterHub();
    Press("tacticalDrillsButton/operationButton");
    Look("drill-chapters", "TacticalDrillModeNode-rented[0]/button", "tacticalDrillModePanel");
    // The six chapters are more than the screen holds: a drag brings the last one in.
    const Rect view = RectOf("tacticalDrillModePanel/scroll");
    EXPECT_GT(RectOf("TacticalDrillModeNode-rented[5]/button").XMax(), view.XMax() + 1);
    Drag("TacticalDrillModeNode-rented[3]/button", "TacticalDrillModeNode-rented[0]/button");
    Seconds(1.5);
    EXPECT_LE(RectOf("TacticalDrillModeNode-rented[5]/button").XMax(), view.XMax() + 1);
    Look("drill-chapters-last", "TacticalDrillModeNode-rented[5]/button", "tacticalDrillModePanel");
    Drag("TacticalDrillModeNode-rented[1]/button", "TacticalDrillModeNode-rented[4]/button");
    Seconds(1.5);
    Press("TacticalDrillModeNode-rented[0]/button");
    // The chapter's three acts show whole beside the arrows, none cut at the row's edge, and the first act, not yet
    // cleared, keeps its sweep behind a lock that hides the controls.
    Look("drill-acts", "Operation_TacticalDrillPanel/enterButton", {}, [this] {
        ExpectHidesWhatLiesUnder(*this, "Operation_TacticalDrillPanel/sweepLockObject");
        const size_t acts = FindAll("Operation_TacticalDrillPanel/GenericActNode-rented").size();
        EXPECT_EQ(acts, 3u);
        for (size_t act = 0; act < acts; act++)
            ExpectInside(fmt::format("Operation_TacticalDrillPanel/GenericActNode-rented[{}]", act),
                         "Operation_TacticalDrillPanel/actSelection/scrollRect");
    });
    Press("Operation_TacticalDrillPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    FightToTheResult("drill", "defaultObjectivePanel");
    Press("continueButton");
    Look("drill-acts-after", "Operation_TacticalDrillPanel/enterButton");

    Press("GenericActNode-rented[0]/button");
    Press("Operation_TacticalDrillPanel/increaseSweepButton");
    Look("drill-sweep", "Operation_TacticalDrillPanel/sweepButton");
    Press("Operation_TacticalDrillPanel/sweepButton");
    Look("drill-sweep-rewards", "GenericRewardPopup/closeButton", "GenericRewardPopup");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
}

TEST_P(ModeShapesJourney, TowersFromTheirCardThroughAFloorBackToTheFloors) {
    EnterHub();
    Press("towerButton/operationButton");
    Look("tower-main", "TowerModePanel/rightTower/enterButton");
    Press("TowerModePanel/shopButton");
    Look("tower-shop", "Shop_Default_Canvas");
    Press("HeaderBarCanvas/backButton");
    Press("TowerModePanel/rightTower/enterButton");
    // Each bonus reads on two lines at most, rather than leave a word alone on a third.
    Look("tower-floors", "TowerLevelPanel/enterButton", {}, [this] {
        for (const char* bonus : {"TowerLevelPanel/mainBonus", "TowerLevelPanel/subBonus"})
            EXPECT_LE(Find(bonus)->GetComponent<Text>()->LineCount(), 2) << TextOf(bonus);
    });
    Press("TowerLevelPanel/mainInfo");
    Look("tower-bonus", "TowerLevelPanel/tooltipPanel", "TowerLevelPanel/tooltipPanel");
    Press("TowerLevelPanel/hideTooltipButton");
    WaitUntilGone("TowerLevelPanel/hideTooltipButton");
    Press("TowerLevelPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    FightToTheResult("tower", "towerModifierPanel");
    Press("continueButton");
    Look("tower-floors-after", "TowerLevelPanel/enterButton");
}

INSTANTIATE_TEST_SUITE_P(Languages, ModeShapesJourney, testing::Values("EN", "TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace pellinor
