#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/states/operation_blitz_state.h"
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/localization/localization_helper.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

class BlitzJourney : public LobbyJourney {
protected:
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    bool IsInBlitz() const {
        return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
               Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Blitz->TypeIndex;
    }
    OperationBlitzState& Blitz() const { return static_cast<OperationBlitzState&>(*Operations().GetCurrentState()); }
    /// From the lobby through the hub's blitz card to the blitz page with its main face shown.
    void EnterBlitz(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("operationButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
        WaitUntil(
            [this] {
                const Ref<BaseState> hub = Operations().GetCurrentState();
                return hub && static_cast<OperationSelectionState&>(*hub).IsMainPanelShowed();
            },
            "the hub");
        Press("blitzButton/operationButton");
        WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page");
        WaitFor("Blitz_Default_Panel/enterButton");
        Seconds(0.6);
    }
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    GameplayStateController* Battle() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
        return host.GetGameplayStateController().Get();
    }
    GameplayResultState* Result() const {
        GameplayStateController* battle = Battle();
        if (!battle || !battle->CurrentState() || battle->CurrentStateType() != GameplayStateType::Result->TypeIndex)
            return nullptr;
        return static_cast<GameplayResultState*>(battle->CurrentState().Get());
    }
    void Pictures(const std::string& name) {
        Picture(name + "-16x9");
        Service<Screen>().SetSize(1440, 1080);
        Frames(2);
        Picture(name + "-4x3");
        Service<Screen>().SetSize(1920, 1080);
        Frames(2);
    }
};

TEST_F(BlitzJourney, TheBlitzCardOpensTheSeasonWithItsDifficultiesRoomsAndStanding) {
    EnterBlitz();
    EXPECT_EQ(Blitz().CurrentCampaignData()->Id, "blitz-season-02");
    EXPECT_EQ(Blitz().CacheDifficulty(), DifficultyEnum::Easy) << "a new player starts on easy";
    EXPECT_FALSE(TextOf("endDateCountdownText").empty());
    EXPECT_EQ(TextOf("easyDifficultyButton/difficultyText"), "Easy");
    EXPECT_TRUE(IsVisible("easyDifficultyButton/selectedIndicator"));
    EXPECT_TRUE(IsVisible("normalDifficultyButton/lockedIndicator")) << "normal waits for easy to be cleared";
    EXPECT_EQ(TextOf("baseScoreText"), "5000");
    EXPECT_EQ(TextOf("currentSeasonRankText"), "-");
    EXPECT_EQ(TextOf("totalSeasonScoreText"), "-");
    EXPECT_TRUE(IsVisible("room1/portraitFrame1"));
    EXPECT_TRUE(IsVisible("intensityLevelLockIndicator")) << "easy's intensities wait for easy to be cleared";
    EXPECT_EQ(TextOf("enterButtonText"), "Deploy");
    Pictures("blitz-main");

    Press("intensityLevelButton");
    WaitFor("ToastPopup_Panel");
    EXPECT_FALSE(Blitz().IsSelectingIntensity());

    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Blitz().OnDifficultySelectionButtonClicked(DifficultyEnum::Easy);
    Frames(2);
    Picture("blitz-main-thai");
}

TEST_F(BlitzJourney, ARunFightsBothRoomsOnAutoAndTheScoreReachesTheSeasonAndThePage) {
    EnterBlitz();
    // The squad of a room opens on the squad screen, and closing it shows the page again.
    Press("room2/squadSettingButton");
    WaitFor("SquadDisplayPanel");
    Seconds(0.6);
    Picture("blitz-squad");
    Press("backButton");
    WaitFor("Blitz_Default_Panel/enterButton");
    EXPECT_FALSE(Blitz().IsSubscribedSquadMenu());

    // The enemy's cut-in roar is not among the sounds that the battle loads beforehand.
    AllowError("Fail to find asset lookup for soundId: s-sfx-roar");
    Press("enterButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 1u);
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the first room's result", 900);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 1u) << "a won room is reported at once";
    Seconds(1);
    Pictures("blitz-room1-result");
    Press("continueButton");
    WaitUntil([this] { return !Result(); }, "the second room");
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the second room's result", 900);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 2u);
    const std::string score = Server().ReadPlayer("/ActiveBossRaid/HighestDailyScore");
    EXPECT_GT(std::stoi(score), 5000) << "easy's base score and the time left";
    WaitUntil([&] { return IsVisible("totalScoreText") && TextOf("totalScoreText") == score; }, "the score", 20);
    Seconds(1);
    Pictures("blitz-room2-result");

    // The run's end leads back to the blitz page with the day's best score.
    Press("continueButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page again", 60);
    WaitFor("Blitz_Default_Panel/enterButton");
    EXPECT_EQ(TextOf("dailyScoreText"), score);
    EXPECT_EQ(Blitz().CacheDifficulty(), DifficultyEnum::Easy) << "the choice comes back from the battle";
    EXPECT_TRUE(IsVisible("normalDifficultyButton/unlockedIndicator")) << "clearing easy opens normal";
    Seconds(0.6);
    Pictures("blitz-after-run");

    // The season's rank and total come from the leaderboard, which is read again once its cached answer is old.
    Press("backButton");
    WaitUntil([this] { return !IsInBlitz(); }, "the hub");
    Seconds(301);
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page once more");
    WaitFor("Blitz_Default_Panel/enterButton");
    EXPECT_EQ(TextOf("totalSeasonScoreText"), Server().ReadPlayer("/Private/BlitzScores/blitz-season-02"));
    EXPECT_EQ(TextOf("currentSeasonRankText"), std::to_string(Blitz().CurrentRank()));
    EXPECT_GT(Blitz().CurrentRank(), 0);
    Seconds(0.6);
    Pictures("blitz-ranked");
}

} // namespace
} // namespace pellinor
