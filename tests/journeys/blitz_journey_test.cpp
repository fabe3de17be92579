#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/results/result_visualizer.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/modes/blitz/blitz_mode_handler.h"
#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_popup.h"
#include "game/modes/blitz/states/operation_blitz_state.h"
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/leaderboard_manager.h"
#include "game/ui/loading_screen.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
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
    /// The sprites of the recommended elements that a room panel or the squad screen shows, in order.
    std::vector<std::string> RecommendedIcons(std::string_view panel, std::string_view node = "recommend",
                                              int count = 4, std::string_view image = "") {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            const std::string path = fmt::format("{}/{}{}{}", panel, node, i, image);
            if (!IsVisible(path))
                continue;
            const Ref<Image> image = Find<Image>(path);
            names.push_back(image && image->GetSprite() ? image->GetSprite()->Name() : std::string("none"));
        }
        return names;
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
    EXPECT_FALSE(IsVisible("normalDifficultyButton/requiredLevelLabel")) << "no team level opens it: no bare \"Lv.\"";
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
}

// Each blitz squad fights its own room: the squad screen recommends the elements that the room panel of the squad on
// show recommends, and switching squads there, by its squad buttons or its arrows, switches the recommendation.
TEST_F(BlitzJourney, TheSquadScreenRecommendsTheRoomOfTheSquadOnShow) {
    EnterBlitz();
    const std::vector<std::string> first = RecommendedIcons("room1"), second = RecommendedIcons("room2");
    ASSERT_EQ(first.size(), 3u) << "the first room's enemies are weak to fang, sin and void";
    ASSERT_EQ(second.size(), 2u) << "the second room's to fang and sin";

    Press("room1/squadSettingButton");
    WaitFor("SquadDisplayPanel/blitz0/selected");
    Seconds(0.6);
    EXPECT_EQ(RecommendedIcons("SquadDisplayPanel"), first);
    Press("SquadDisplayPanel/blitz1");
    WaitFor("SquadDisplayPanel/blitz1/selected");
    EXPECT_EQ(RecommendedIcons("SquadDisplayPanel"), second);
    Picture("blitz-squad-second-room");
    Press("SquadDisplayPanel/previousSquadButton");
    WaitFor("SquadDisplayPanel/blitz0/selected");
    EXPECT_EQ(RecommendedIcons("SquadDisplayPanel"), first);
    Press("SquadDisplayPanel/nextSquadButton");
    WaitFor("SquadDisplayPanel/blitz1/selected");
    EXPECT_EQ(RecommendedIcons("SquadDisplayPanel"), second);
}

// A room lost shows, among the defeat's suggestions, the elements that the room's panel recommends.
TEST_F(BlitzJourney, ALostRoomsDefeatRecommendsTheElementsOfItsRoomPanel) {
    EnterBlitz();
    const std::vector<std::string> first = RecommendedIcons("room1");
    ASSERT_EQ(first.size(), 3u);
    const Shared<BlitzStageData> room = Game().GetGameDataManager()->GetBlitzStageDataListByCampaignIdAndDifficulty(
        Blitz().CurrentCampaignData()->Id, Blitz().CacheDifficulty())[0];
    ASSERT_EQ(room->RoomOrder, 1);
    Blitz().CurrentCampaignData()->TotalTimeLimit = 3; // the run's time runs out in the first room
    Press("enterButton");
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the first room's result", 120);
    ASSERT_EQ(Result()->GetStageResult(), StageResultEnum::LOSE);
    WaitFor("retryPanel/matchingElementCard");
    const auto shown = [this] { return RecommendedIcons("matchingElementCard", "element", 3, "/elementImage"); };
    WaitUntil([&] { return !shown().empty() && std::ranges::count(shown(), "none") == 0; }, "the element icons");
    Seconds(1);
    EXPECT_EQ(shown(), first);
    Pictures("blitz-defeat");
}

// The elements' card of a defeat holds its three elements and their names whole, Void's long Thai name too, at the
// wide shape as at the usual one.
TEST_F(BlitzJourney, ALostRoomsElementCardHoldsItsThreeElementsWholeInThai) {
    EnterBlitz();
    LocalizationHelper::SetLanguage("TH");
    Blitz().CurrentCampaignData()->TotalTimeLimit = 3; // the run's time runs out in the first room
    Press("enterButton");
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the first room's result", 120);
    WaitFor("retryPanel/matchingElementCard/element2/elementText");
    Seconds(1);
    ASSERT_EQ(TextOf("matchingElementCard/element2/elementText"), "ความว่างเปล่า");
    AtEachShape([this] {
        Seconds(0.2);
        const Rect card = RectOf("retryPanel/matchingElementCard");
        for (const std::string node : {"element0", "element1", "element2"}) {
            const Rect shown = RectOf("matchingElementCard/" + node);
            EXPECT_TRUE(card.x <= shown.x && shown.XMax() <= card.XMax()) << node << " stands inside the card";
        }
        EXPECT_THAT(CutTexts("retryPanel/matchingElementCard"), testing::IsEmpty());
    });
    Service<Screen>().SetSize(1680, 720);
    Seconds(0.2);
    Picture("blitz-defeat-elements-th-wide");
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

    // The second room goes in one cadet short.
    const Shared<SquadInfo> second = Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, 1);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->Characters.size(), 4u);
    second->Characters[3].clear();
    second->GenerateDefaultAutoMachinaSettings();

    Press("enterButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 1u);
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    // A won room with another after it shows its victory and goes on to the next room by itself.
    WaitUntil([this] { return Result() != nullptr; }, "the first room's result", 900);
    const std::optional<std::string> secondRoom =
        Game().GetGameModeManager()->GameModeHandler()->TryGetAvailableNextCombatActId();
    ASSERT_TRUE(secondRoom);
    const size_t beforeSecondRoom = Service<Analytics>().Recorded().size();
    WaitUntil([this] { return !Result(); }, "the second room");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 1u) << "a won room is reported at once";
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 1u) << "the run's session goes on";
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the second room's result", 900);
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 2u);
    // The second room's deploy names each cadet with the number of cadets deployed, empty slots left out.
    {
        const Shared<SquadInfo> active = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Blitz);
        ASSERT_TRUE(active);
        ASSERT_EQ(active->CharacterCount(), 3);
        ASSERT_EQ(active->Characters.size(), 4u);
        std::vector<int64_t> counts;
        const std::vector<AnalyticsEvent>& recorded = Service<Analytics>().Recorded();
        for (size_t index = beforeSecondRoom; index < recorded.size(); ++index)
            if (recorded[index].name == "Operations_gameplay_deploy_character")
                for (const auto& [key, value] : recorded[index].parameters)
                    if (key == "squadCount")
                        counts.push_back(std::get<int64_t>(value));
        EXPECT_EQ(counts, std::vector<int64_t>(active->CharacterCount(), active->CharacterCount()));
        // The squad's deploy names the room's act and counts the squads from one.
        std::map<std::string, AnalyticsValue> deploy;
        for (size_t index = beforeSecondRoom; index < recorded.size(); ++index)
            if (recorded[index].name == "Operations_gameplay_deploy")
                deploy.insert(recorded[index].parameters.begin(), recorded[index].parameters.end());
        EXPECT_EQ(deploy["stageID"], AnalyticsValue(*secondRoom));
        EXPECT_EQ(deploy["squadNumber"], AnalyticsValue(int64_t(active->SquadIndex + 1)));
        EXPECT_EQ(deploy["averageLevel"], AnalyticsValue(int64_t(active->AverageLevel)));
    }
    // The battle report can show either squad, so the result knows the characters of both, the first room's too.
    const auto& shown = Result()->GetResultVisualizer()->ResultCharacterSlotDatas();
    std::size_t members = 0;
    for (const int index : {0, 1}) {
        const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, index);
        ASSERT_TRUE(squad);
        for (const std::string& id : squad->Characters)
            if (!id.empty()) {
                ++members;
                EXPECT_TRUE(shown.contains(id)) << id << " of squad " << index;
            }
    }
    EXPECT_EQ(shown.size(), members) << "both squads and nobody else";
    Press("battleReportButton");
    WaitFor("BlitzResultReportPanel/closeButton");
    Seconds(1);
    Pictures("blitz-report-first-squad");
    Press("secondSquadToggleButton");
    Seconds(1);
    Pictures("blitz-report-second-squad");
    Press("BlitzResultReportPanel/closeButton");
    Seconds(0.6);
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
    // The run's score has moved the player on the board, so the standing is read afresh, not served from before it.
    EXPECT_EQ(TextOf("totalSeasonScoreText"), Server().ReadPlayer("/Private/BlitzScores/blitz-season-02"));
    EXPECT_GT(Blitz().CurrentRank(), 0);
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

// A next room whose start is refused ends the battle from the first room: no second room is loaded or fought, and the
// player is back on the blitz page with no loading screen left over it and the refusal's error shown over the page
// until it is answered.
TEST_F(BlitzJourney, ANextRoomWhoseStartIsRefusedEndsTheBattleWithoutAnotherRoom) {
    EnterBlitz();
    Instantiate("ErrorPopupCanvas");
    Press("enterButton");
    AwaitBackend();
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    std::vector<int> entered;
    Battle()->OnStarting.Add(&listener, [&](BaseState& state) { entered.push_back(state.Type()); });
    WaitUntil([this] { return Result() != nullptr; }, "the first room's result", 900);
    const size_t presets = Server().RequestCount("/api/squadpreset/update");
    Server().InjectFault({.path = "/api/squadpreset/update", .kind = sandbox::FaultKind::Refuse});
    for (const char* line : {"There is an error code", "update squad preset request has failed",
                             "Fail to start selected stage with act Id"})
        AllowError(line);
    WaitUntil([this] { return !Battle(); }, "the end of the battle", 120);
    EXPECT_GT(Server().RequestCount("/api/squadpreset/update"), presets) << "the next room was asked for";
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[entered.size() - 2], GameplayStateType::NextCombat->TypeIndex);
    EXPECT_EQ(entered.back(), GameplayStateType::End->TypeIndex);
    WaitUntil(
        [this] {
            return machine->IsCurrentState(GameStateType::Lobby) && Lobby().IsSceneLoaded() && !Lobby().IsLoading() &&
                   Lobby().GetMenuStateController();
        },
        "the lobby", 60);
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page", 60);
    Seconds(1);
    const Ref<ILoadingCanvas> canvas = SharedContext::Get<ILoadingCanvas>();
    EXPECT_FALSE(canvas && canvas->IsLoadingProgressScreenEnabled()) << "no loading screen stays up";
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 1u) << "only the first room was fought";
    ASSERT_TRUE(IsVisible("errorPopup/okButton")) << "the refusal is shown over the blitz page";
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5010009");
    Picture("blitz-next-room-refused");
    Seconds(3);
    ASSERT_TRUE(IsVisible("errorPopup/okButton")) << "the refusal stays until it is answered";
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_TRUE(Blitz().IsMainPanelShown());
}

// A pact member fights for the room but belongs to its lender: the run starts with it and reports it without
// looking for a record of the player's.
TEST_F(BlitzJourney, ARoomFoughtWithAPactMemberStartsAndReportsIt) {
    EnterBlitz();
    const Shared<SquadInfo> first = Game().GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, 0);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Characters.size(), 4u);
    ASSERT_FALSE(Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("roy"));
    RentalCharacterModel roy;
    roy.Id = "roy";
    roy.XP = 4000;
    roy.Quality = 2;
    first->Characters[3] = "roy";
    first->RentedCharacter = MakeShared<SquadRentedCharacterInfo>("BOT00004", roy);
    first->GenerateDefaultAutoMachinaSettings();

    Press("enterButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 1u);
    EXPECT_EQ(Server().ReadPlayer("/Squad/BossRaid/Squads/0/RentedCharacter/Id"), R"("roy")");
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    const Shared<PregameInfo> pregame = Game().GetGameModeManager()->GameModeHandler()->GetPregameInfo();
    ASSERT_TRUE(pregame);
    EXPECT_EQ(pregame->SquadCharacterIds[3], "roy");
    EXPECT_EQ(pregame->CharacterXPInfos.size(), 3u) << "the player's own three and not the pact member";
    WaitUntil([this] { return Result() != nullptr; }, "the first room's result", 900);
    WaitUntil([this] { return !Result(); }, "the second room");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/update"), 1u);
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the second room's result", 900);
    EXPECT_TRUE(Result()->GetResultVisualizer()->ResultCharacterSlotDatas().contains("roy"));
    Press("battleReportButton");
    WaitFor("BlitzResultReportPanel/closeButton");
    Seconds(4);
    Picture("blitz-report-pact-member");
    Press("BlitzResultReportPanel/closeButton");
    Seconds(0.6);
    Press("continueButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page again", 60);
}

/// A player who has cleared easy: normal is open, and so are the intensities of easy and of normal.
constexpr const char* EASY_CLEARED = R"({"ActiveBossRaid": {"HighestDifficultyCleared": "easy"}})";

TEST_F(BlitzJourney, IntensitiesAreChosenOnTheirOwnFaceAndTravelWithTheRunsStart) {
    EnterBlitz(EASY_CLEARED);
    EXPECT_EQ(Blitz().CacheDifficulty(), DifficultyEnum::Normal) << "the next open difficulty after the cleared one";
    EXPECT_TRUE(IsVisible("intensityLevelUnlockIndicator")) << "normal's intensities open with normal itself";
    Press("easyDifficultyButton/selectButton");
    WaitUntil([this] { return Blitz().CacheDifficulty() == DifficultyEnum::Easy; }, "easy");
    EXPECT_TRUE(IsVisible("intensityLevelUnlockIndicator"));

    // With intensities open, the first press of enter shows their choice instead of starting.
    Press("enterButton");
    WaitFor("intensityLevelPanel");
    EXPECT_TRUE(Blitz().IsSelectingIntensity());
    EXPECT_FALSE(IsVisible("difficultySelectionComponent"));
    EXPECT_EQ(TextOf("enterButtonText"), "Next");
    EXPECT_EQ(TextOf("intensityPercentText"), "0%");
    Press("optionHolder/BlitzIntensityOption[1]/toggleButton");
    WaitUntil([this] { return TextOf("intensityPercentText") == "33%"; }, "one of three chosen");
    EXPECT_TRUE(IsVisible("optionHolder/BlitzIntensityOption[1]/selectedIndicator"));
    EXPECT_TRUE(IsVisible("segment2")) << "a third lies in the second of four segments";
    EXPECT_FALSE(IsVisible("segment1"));
    // Select-all chooses every option; a second press clears them.
    Press("selectAllOptionToggleButton/toggleButton");
    WaitUntil([this] { return TextOf("intensityPercentText") == "100%"; }, "all chosen");
    EXPECT_TRUE(IsVisible("segment4"));
    Press("selectAllOptionToggleButton/toggleButton");
    WaitUntil([this] { return TextOf("intensityPercentText") == "0%"; }, "none chosen");
    EXPECT_EQ(Blitz().CachedIntensityModifierIds(DifficultyEnum::Easy), nullptr);
    Press("optionHolder/BlitzIntensityOption[0]/toggleButton");
    Press("optionHolder/BlitzIntensityOption[2]/toggleButton");
    WaitUntil([this] { return TextOf("intensityPercentText") == "67%"; }, "two of three chosen");
    Seconds(0.6);
    Pictures("blitz-intensity");

    // Back closes the choice and stays; the choice is kept while the page is shown.
    Press("Blitz_Default_Panel/backButton");
    WaitFor("difficultySelectionComponent");
    EXPECT_TRUE(IsInBlitz());
    EXPECT_TRUE(IsVisible("intensityLevelActiveIndicator"));
    Press("enterButton");
    WaitFor("intensityLevelPanel");
    Press("enterButton");
    AwaitBackend();
    WaitUntil([this] { return Battle() != nullptr; }, "the first room", 60);
    EXPECT_EQ(Server().ReadPlayer("/ActiveBossRaid/IntensityIds"), R"(["mod-enemy-level","mod-enemy-defense"])");
    EXPECT_EQ(Server().ReadPlayer("/ActiveBossRaid/SelectedDifficulty"), R"("easy")");
    const auto saved = Game()
                           .GetGameplayProgressionManager()
                           ->GetPlayerPrefsModeProgression(GameplayModeEnum::Blitz)
                           .As<PlayerPrefsBlitzModeData>();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentDifficulty, "easy") << "enter saves the choice";
    EXPECT_EQ(saved->GetIntensityModifierIds("easy"),
              (std::vector<std::string>{"mod-enemy-level", "mod-enemy-defense"}));
    // The battle's opening panel lists the season's modifiers and the intensity chosen.
    WaitFor("blitzModifierPanel");
    Seconds(0.5);
    Picture("blitz-precombat");
    EXPECT_TRUE(IsVisible("text=Intensity 67%"));

    // Paused, the overview names the blitz objectives and lists the same modifiers, with easy's enemy level.
    Press("blitzModifierPanel/startButton");
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Combat->TypeIndex; }, "the fight", 30);
    // Once the room's mini-boss has made its entrance, which holds the clock.
    Seconds(1);
    WaitUntil([this] { return !Battle()->GetEnemyEncounterHandler()->IsEncounteringEnemy(); }, "the entrance", 30);
    Seconds(0.5);
    Press("settingsGroup/pauseButton");
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Pause->TypeIndex; }, "the pause", 5);
    WaitFor("pausePopup/overviewPanel");
    EXPECT_EQ(TextOf("overviewPanel/objectiveTitleText"), "BLITZ OBJECTIVES") << "the label look is set in capitals";
    EXPECT_TRUE(IsVisible("overviewPanel/modifierList/text=Intensity 67%"));
    EXPECT_TRUE(IsVisible("overviewPanel/recommendLevelNumberText"));
    const auto easy = Game().GetGameDataManager()->TryGetBlitzDifficultyDataByDifficulty("easy");
    ASSERT_TRUE(easy);
    EXPECT_EQ(TextOf("overviewPanel/recommendLevelNumberText"), std::to_string(easy->EnemyLevel));
    // The room's enemies are weak to fang and sin, and to void: one icon each.
    EXPECT_TRUE(IsVisible("overviewPanel/recommendElementTitle"));
    EXPECT_TRUE(IsVisible("overviewPanel/element3"));
    EXPECT_FALSE(IsVisible("overviewPanel/element4"));
    Seconds(0.4);
    Pictures("blitz-pause-overview");
    // Paused again, the slots made the first time are filled again rather than added to.
    Press("buttonGroup/resumeButton");
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Combat->TypeIndex; }, "resumed", 5);
    Press("settingsGroup/pauseButton");
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Pause->TypeIndex; }, "paused", 5);
    EXPECT_EQ(FindAll("overviewPanel/modifierList/text=Intensity 67%").size(), 1u);
    Press("buttonGroup/resumeButton");
    WaitUntil([this] { return Battle()->CurrentStateType() == GameplayStateType::Combat->TypeIndex; }, "resumed", 5);
}

TEST_F(BlitzJourney, TheRoomsEnemiesTheLeaderboardAndTheSeasonEndAreOneTapAway) {
    EnterBlitz();
    Press("room1/infoButton");
    WaitFor("BlitzEnemyInfoPopup/enemyListPanel");
    Seconds(0.6);
    EXPECT_EQ(Find<UIOperationCharacterInfoCardPanel>("BlitzEnemyInfoPopup/enemyListPanel")->GroupCount(), 2)
        << "a group for each room";
    Pictures("blitz-enemies");
    // Each enemy's art keeps within its rarity frame, which is square: the art's box is the frame's.
    const std::vector<Ref<SceneObject>> arts = FindAll("BlitzEnemyInfoPopup/characterImage");
    const std::vector<Ref<SceneObject>> frames = FindAll("BlitzEnemyInfoPopup/characterRarityFrame");
    ASSERT_EQ(arts.size(), frames.size());
    ASSERT_FALSE(arts.empty());
    for (size_t i = 0; i < arts.size(); ++i) {
        const Rect art = RectTransform::Of(arts[i].Get())->ScreenRect();
        const Rect frame = RectTransform::Of(frames[i].Get())->ScreenRect();
        EXPECT_NEAR(art.width, art.height, 0.5f) << "the art runs past the frame's sides, card " << i;
        EXPECT_NEAR(art.x, frame.x, 0.5f) << i;
        EXPECT_NEAR(art.width, frame.width, 0.5f) << i;
    }
    // The elements tab takes the list's place, and the enemies tab brings it back.
    Press("BlitzEnemyInfoPopup/elementPropertiesTabButton");
    Seconds(0.3);
    EXPECT_FALSE(IsVisible("BlitzEnemyInfoPopup/enemyListPanel"));
    EXPECT_TRUE(IsVisible("BlitzEnemyInfoPopup/elementPropertiesPanel"));
    Pictures("blitz-elements");
    Press("BlitzEnemyInfoPopup/enemyListTabButton");
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("BlitzEnemyInfoPopup/enemyListPanel"));
    EXPECT_FALSE(IsVisible("BlitzEnemyInfoPopup/elementPropertiesPanel"));
    // A tap beside the popup closes it as its close button does.
    TapAt({40, RectOf("BlitzEnemyInfoPopup/frame").Center().y});
    WaitUntilGone("BlitzEnemyInfoPopup");
    Press("room1/infoButton");
    WaitFor("BlitzEnemyInfoPopup/enemyListPanel");
    Press("BlitzEnemyInfoPopup/closeButton");
    WaitUntilGone("BlitzEnemyInfoPopup");

    Press("leaderBoardButton");
    WaitFor("BlitzLeaderboardPopup");
    Seconds(0.8);
    Pictures("blitz-leaderboard");
    Press("BlitzLeaderboardPopup/closeButton");
    WaitUntilGone("BlitzLeaderboardPopup");

    // Once the season is over, every action says so and leads back to the hub.
    Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromDays(22).Ticks());
    Press("enterButton");
    WaitFor("ConfirmPopup/text=Season Ended");
    Seconds(0.6);
    Picture("blitz-season-ended");
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return !IsInBlitz(); }, "the hub");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/start"), 0u);
}

// Each tier fetches its own window of rows; a shorter one leaves pooled rows hidden in the list, and the last tier's
// window holds nobody yet, which a line says in place of a blank list.
TEST_F(BlitzJourney, DraggingTheLeaderboardNamesARowOnShowInEveryTier) {
    EnterBlitz();
    Press("leaderBoardButton");
    WaitFor("BlitzLeaderboardPopup/playerScroll");
    Seconds(0.8);
    const Ref<UIBlitzLeaderboardRankingInfoPanel> panel =
        Find<UIBlitzLeaderboardRankingInfoPanel>("BlitzLeaderboardPopup");
    const Vector2 list = Reach("BlitzLeaderboardPopup/playerScroll");
    const auto dragUpAndDown = [&] {
        for (const float pull : {-260.0f, 260.0f, -900.0f}) {
            Input& input = Service<Input>();
            input.FeedMouseMove(list);
            input.FeedMouseButton(true);
            for (int i = 1; i <= 8; i++) {
                Frames(1);
                input.FeedMouseMove(list + Vector2{0, pull * float(i) / 8});
            }
            input.FeedMouseButton(false);
            Seconds(0.5);
        }
    };
    const auto selectedBadges = [&] {
        return std::ranges::count_if(panel->BadgeButtons(), [](const auto& badge) { return badge->IsSelected(); });
    };
    dragUpAndDown();
    EXPECT_EQ(selectedBadges(), 1);
    const int tiers = Count(panel->BadgeButtons());
    ASSERT_GE(tiers, 2);
    for (int i = tiers - 1; i >= 0; --i) {
        Press("BlitzLeaderboardPopup/badgeContainer/BlitzLeaderboardRankBadge[" + std::to_string(i) + "]");
        AwaitBackend();
        Seconds(0.6);
        EXPECT_EQ(IsVisible("BlitzLeaderboardPopup/emptyObject/text=No one is ranked in this tier yet."),
                  i == tiers - 1)
            << "tier " << i;
        if (i == tiers - 1)
            LobbyJourney::Pictures("blitz-leaderboard-empty-tier");
        dragUpAndDown();
        EXPECT_EQ(selectedBadges(), 1) << "tier " << i;
    }
}

// A window asked while another is still being read is read in its turn: the list shows the rows of what was asked
// last, under its badge, and never the other window's rows.
TEST_F(BlitzJourney, ATierAskedWhileAnotherIsReadShowsItsOwnRows) {
    EnterBlitz();
    Press("leaderBoardButton");
    WaitFor("BlitzLeaderboardPopup/playerScroll");
    Seconds(0.8);
    const Ref<UIBlitzLeaderboardRankingInfoPanel> panel =
        Find<UIBlitzLeaderboardRankingInfoPanel>("BlitzLeaderboardPopup");
    const std::string campaign = Blitz().CurrentCampaignData()->Id;
    const std::size_t reads = Server().RequestCount("/api/BossRaidLeaderboard/list_range_by_server");
    // The second tier's window begins at rank 2, the third's at rank 4.
    Server().InjectFault(
        {.path = "list_range_by_server", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(1)});
    Blitz().OnRankTypeButtonClicked(campaign, campaign + "-tier-2");
    Seconds(0.2);
    Blitz().OnRankTypeButtonClicked(campaign, campaign + "-tier-3");
    Seconds(1.5);
    AwaitBackend();
    Seconds(0.6);
    EXPECT_EQ(Server().RequestCount("/api/BossRaidLeaderboard/list_range_by_server"), reads + 2);
    ASSERT_FALSE(panel->PlayerScoreNodes().empty());
    EXPECT_EQ(panel->PlayerScoreNodes().front()->PlayerRank(), 4) << "the third tier's rows";
    // The list lands on the window's first row, whole at the top of the view.
    const float rowTop = RectTransform::Of(panel->PlayerScoreNodes().front()->GetSceneObject())->WorldCorners()[1].y;
    const float viewTop = Find<ScrollView>("BlitzLeaderboardPopup/playerScroll")->Viewport().WorldCorners()[1].y;
    EXPECT_NEAR(rowTop, viewTop, 4) << "not cut by the view's top edge, nor below it";
    ASSERT_GE(panel->BadgeButtons().size(), 3u);
    EXPECT_TRUE(panel->BadgeButtons()[2]->IsSelected());
    EXPECT_FALSE(panel->BadgeButtons()[1]->IsSelected());
}

// The leaderboard opened before its first window has come shows the rows once they come.
TEST_F(BlitzJourney, TheLeaderboardOpenedBeforeItsRowsCameFillsWhenTheyCome) {
    Server().InjectFault(
        {.path = "list_range_by_server", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(3)});
    EnterBlitz();
    Press("leaderBoardButton");
    WaitFor("BlitzLeaderboardPopup/playerScroll");
    const Ref<UIBlitzLeaderboardRankingInfoPanel> panel =
        Find<UIBlitzLeaderboardRankingInfoPanel>("BlitzLeaderboardPopup");
    ASSERT_TRUE(panel->PlayerScoreNodes().empty()) << "the first window is still on its way";
    Seconds(4);
    AwaitBackend();
    Seconds(0.6);
    ASSERT_FALSE(panel->PlayerScoreNodes().empty());
    EXPECT_EQ(panel->PlayerScoreNodes().front()->PlayerRank(), 1);
    EXPECT_FALSE(IsVisible("BlitzLeaderboardPopup/emptyObject"));
    EXPECT_TRUE(panel->BadgeButtons().front()->IsSelected());
    Picture("blitz-leaderboard-late-rows");
}

// Paging stops only at the board's own ends: above the first rank and below the last player. A window whose one row is
// the last player still pages up, and one whose one row is the first rank still pages down.
TEST_F(BlitzJourney, PagingStopsAtTheFirstRankAboveAndAtTheLastPlayerBelow) {
    EnterBlitz();
    Press("leaderBoardButton");
    WaitFor("BlitzLeaderboardPopup/playerScroll");
    Seconds(0.8);
    const std::string campaign = Blitz().CurrentCampaignData()->Id;
    const struct {
        int rank;
        bool isLast, isFetchingUp, isRead;
    } cases[] = {
        {1, false, true, false}, {1, false, false, true}, {11, true, false, false},
        {11, true, true, true},  {11, false, true, true}, {11, false, false, true},
    };
    for (const auto& c : cases) {
        auto row = MakeShared<BossRaidLeaderboardItemModel>();
        row->PlayerCode = "edge";
        row->Rank = c.rank;
        row->IsLast = c.isLast;
        // The window that the state holds is the last one the leaderboard answered.
        Game().GetLeaderboardManager()->EventFetchBossRaidLeaderboardCallback(true, BossRaidLeaderboardItemList{row});
        const std::size_t reads = Server().RequestCount("/api/BossRaidLeaderboard/list_range_by_server");
        Blitz().OnLeaderboardFetchingTriggered(campaign, c.isFetchingUp);
        Seconds(0.3);
        AwaitBackend();
        EXPECT_EQ(Server().RequestCount("/api/BossRaidLeaderboard/list_range_by_server"), reads + (c.isRead ? 1 : 0))
            << "rank " << c.rank << (c.isLast ? ", the last player" : "") << (c.isFetchingUp ? ", up" : ", down");
    }
}

TEST_F(BlitzJourney, ThePreviousSeasonsRewardIsOfferedOnEntryAndClaimedOnce) {
    EnterBlitz(R"({"PreviousBossRaidSeason": {"Id": "blitz-season-01", "TierId": "blitz-season-01-tier-3",
                   "AccumulatedScore": 41250, "Rank": 7, "IsClaimable": true}})");
    WaitFor("BlitzSeasonRankPopup/claimButton");
    EXPECT_EQ(TextOf("BlitzSeasonRankPopup/scoreText"), "41250");
    EXPECT_EQ(TextOf("BlitzSeasonRankPopup/rankText"), "7");
    EXPECT_TRUE(IsVisible("BlitzSeasonRankPopup/rankIconImage"));
    EXPECT_FALSE(IsVisible("BlitzSeasonRankPopup/doneButton"));
    Seconds(0.6);
    Pictures("blitz-previous-season");
    const int gems = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Press("BlitzSeasonRankPopup/claimButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), gems + 300) << "the third tier's gems";
    EXPECT_EQ(Server().ReadPlayer("/PreviousBossRaidSeason/IsClaimable"), "false");
    Seconds(0.8);
    Tap("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    EXPECT_FALSE(IsVisible("BlitzSeasonRankPopup"));
}

// A result whose tier the game data does not know offers nothing to claim: a dash for the score and the rank, no
// icon, and only the done button, which closes the popup without a claim.
TEST_F(BlitzJourney, APreviousSeasonOfAnUnknownTierShowsDashesAndClosesWithDone) {
    AllowError("Fail to find tier data with id [blitz-season-01-tier-9]");
    EnterBlitz(R"({"PreviousBossRaidSeason": {"Id": "blitz-season-01", "TierId": "blitz-season-01-tier-9",
                   "AccumulatedScore": 41250, "Rank": 7, "IsClaimable": true}})");
    WaitFor("BlitzSeasonRankPopup/doneButton");
    EXPECT_EQ(TextOf("BlitzSeasonRankPopup/scoreText"), "-");
    EXPECT_EQ(TextOf("BlitzSeasonRankPopup/rankText"), "-");
    EXPECT_FALSE(IsVisible("BlitzSeasonRankPopup/claimButton"));
    EXPECT_FALSE(IsVisible("BlitzSeasonRankPopup/rankIconImage"));
    Seconds(0.6);
    Picture("blitz-previous-season-unknown-tier");
    Press("BlitzSeasonRankPopup/doneButton");
    WaitUntilGone("BlitzSeasonRankPopup");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/BossRaidSeasonReward/claim"), 0u);
    EXPECT_EQ(Server().ReadPlayer("/PreviousBossRaidSeason/IsClaimable"), "true");
    EXPECT_TRUE(Blitz().IsMainPanelShown());
}

TEST_F(BlitzJourney, ASeasonThatEndedSinceTheLastVisitIsReplacedByTheRunningOneFromTheServer) {
    EnterLobby();
    // The player's data still names last season's campaign, as after a season change while the game was open.
    SharedContext::Get<UserDataManager>()->UserData().GetPlayerBlitz().Blitz()->ActiveCampaignId = "blitz-season-01";
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/get_current"), 1u);
    EXPECT_EQ(Blitz().CurrentCampaignData()->Id, "blitz-season-02");
}

TEST_F(BlitzJourney, ReachedScoreRewardsAreClaimedTogetherAndAnotherPlayersRoomsOpenFromTheirRow) {
    EnterBlitz(R"({"Private": {"BlitzScores": {"blitz-season-02": 21000}},
                   "ActiveBossRaid": {"HighestDailyScore": 21000}})");
    EXPECT_EQ(Blitz().CurrentTotalScore(), 21000);
    EXPECT_TRUE(IsVisible("rewardButton/normalNotification")) << "the 5k and 20k rewards wait";
    Press("rewardButton");
    WaitFor("BlitzLeaderboardPopup/totalScoreRewardsTabButton");
    Press("BlitzLeaderboardPopup/totalScoreRewardsTabButton");
    Picture("blitz-score-rewards");
    const int gems = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Press("BlitzLeaderboardPopup/claimAllButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), gems + 30 + 50) << "both reached rewards";
    EXPECT_EQ(Server().ReadPlayer("/ActiveBossRaid/ClaimedRewardIds"), R"(["blitz-score-5k","blitz-score-20k"])");
    Seconds(0.8);
    Tap("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    EXPECT_FALSE(IsVisible("rewardButton/normalNotification")) << "the score panel is refreshed after the claim";
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("BlitzLeaderboardPopup/claimAllButton")->IsInteractable());
    EXPECT_FALSE(IsVisible("BlitzLeaderboardPopup/claimButtonGlowEffect")) << "nothing is left to claim";
    Picture("blitz-score-rewards-claimed");

    Press("BlitzLeaderboardPopup/rankingTabButton");
    Press("BlitzLeaderboardPopup/BlitzLeaderboardPlayerScoreNode-rented/playerSquadInfoButton");
    AwaitBackend();
    WaitFor("BlitzPlayerInfoPopup");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/get_ranking_record"), 1u);
    Seconds(0.8);
    Picture("blitz-player-record");
}

// The day turns while the page is open: the lobby reads the player again, and the score panel shows the new day's best
// score, which no run has set yet, beside the season's total that the day keeps.
TEST_F(BlitzJourney, TheDayTurningWhileThePageIsOpenShowsTheNewDaysBestScore) {
    EnterBlitz(R"({"Private": {"BlitzScores": {"blitz-season-02": 21000}},
                   "ActiveBossRaid": {"HighestDailyScore": 21000}})");
    EXPECT_EQ(TextOf("dailyScoreText"), "21000");
    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    WaitUntil([this] { return TextOf("dailyScoreText") == "-"; }, "the new day's best score");
    EXPECT_EQ(Server().ReadPlayer("/ActiveBossRaid/HighestDailyScore"), "0");
    EXPECT_EQ(TextOf("totalSeasonScoreText"), "21000");
    EXPECT_TRUE(IsInBlitz());
    Press("rewardButton");
    WaitFor("BlitzLeaderboardPopup/totalScoreRewardsTabButton");
}

TEST_F(BlitzJourney, ARefusedSeasonReadLeavesForTheHubAndARefusedStartStaysOnThePage) {
    EnterLobby();
    SharedContext::Get<UserDataManager>()->UserData().GetPlayerBlitz().Blitz()->ActiveCampaignId = "blitz-season-01";
    Server().InjectFault(
        {.path = "/api/bossraid/get_current", .kind = sandbox::FaultKind::Refuse, .errorCode = "5220004"});
    ExpectError("OperationBlitzState|OnFinishedGetBlitzFromBackend: get blitz request has failed due to");
    AllowError("5220004");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Press("blitzButton/operationButton");
    AwaitBackend();
    WaitUntil(
        [this] {
            const Ref<BaseState> state = Operations().GetCurrentState();
            return state && state->Type() == OperationMenuStateTypeEnum::Selection->TypeIndex;
        },
        "the hub");
    EXPECT_EQ(Server().RequestCount("/api/bossraid/get_current"), 1u);

    // The season is read again on the next visit; a start that the server refuses leaves the page usable.
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page");
    Server().InjectFault({.path = "/api/bossraid/start", .kind = sandbox::FaultKind::Refuse, .errorCode = "5220001"});
    AllowError("5220001");
    AllowError("start");
    Press("enterButton");
    AwaitBackend();
    Frames(2);
    EXPECT_TRUE(IsInBlitz());
    EXPECT_FALSE(machine->IsCurrentState(GameStateType::GamePlaying));
    Press("room1/infoButton");
    WaitFor("BlitzEnemyInfoPopup"); // the page still answers
}

TEST_F(BlitzJourney, AForceDisabledBlitzCardStaysShutWhileItsCountdownRuns) {
    Server().PublishGameData(R"({"force_disable_configs": {"display_text_localization_key": "notice/closed-for-now",
                                                          "disable_blitz": true}})");
    EnterLobby();
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    WaitUntil(
        [this] {
            const Ref<BaseState> hub = Operations().GetCurrentState();
            return hub && static_cast<OperationSelectionState&>(*hub).IsMainPanelShowed();
        },
        "the hub");
    EXPECT_TRUE(IsVisible("blitzButton/lockedObjectContainer"));
    // The countdown refreshes the card every minute; each refresh shuts it again.
    Seconds(125);
    EXPECT_TRUE(IsVisible("blitzButton/lockedObjectContainer"));
    EXPECT_FALSE(IsVisible("blitzButton/unlockedObjectContainer"));
    Press("blitzButton/operationButton");
    WaitFor("ToastPopup_Panel");
    EXPECT_FALSE(IsInBlitz());
}

// A saved choice counts for its own season; a difficulty opened by the last battle is offered once the player's XP has
// moved on since that battle.
TEST_F(BlitzJourney, TheDifficultyOnEntryFollowsTheSavedChoiceTheNewlyOpenedOneOrTheHighestCleared) {
    EnterBlitz(EASY_CLEARED);
    const int xp = Game().GetUserDataManager()->GetUserXP();
    struct Case {
        const char* campaign;
        const char* current;
        const char* recent;
        int savedXP;
        DifficultyEnum expected;
    };
    for (const Case& row : {Case{"blitz-season-02", "easy", "normal", xp, DifficultyEnum::Easy},
                            Case{"blitz-season-02", "easy", "normal", xp + 50, DifficultyEnum::Normal},
                            Case{"blitz-season-02", "easy", "hard", xp + 50, DifficultyEnum::Easy},
                            Case{"blitz-season-02", "easy", "", xp + 50, DifficultyEnum::Easy}}) {
        PlayerPrefsBlitzModeData saved;
        saved.SetData(row.campaign, row.current, {}, row.recent, row.savedXP);
        EXPECT_EQ(Blitz().GetSelectedDifficulty(&saved), row.expected)
            << row.current << " then " << row.recent << (row.savedXP == xp ? " at the same XP" : " with new XP");
    }
    EXPECT_EQ(Blitz().GetSelectedDifficulty(nullptr), DifficultyEnum::Normal)
        << "without a saved choice, the one after the highest cleared while it is open";

    // A choice saved in another season is not used.
    auto other = MakeShared<PlayerPrefsBlitzModeData>();
    other->SetData("blitz-season-01", "hard", {{"hard", {"mod-enemy-level"}}}, "", xp);
    Game().GetGameplayProgressionManager()->SavePlayerPrefsModeProgression(GameplayModeEnum::Blitz, other);
    Press("Blitz_Default_Panel/backButton");
    WaitUntil([this] { return !IsInBlitz(); }, "the hub");
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page");
    EXPECT_EQ(Blitz().CacheDifficulty(), DifficultyEnum::Normal);
    EXPECT_EQ(Blitz().CachedIntensityModifierIds(DifficultyEnum::Hard), nullptr);
}

TEST_F(BlitzJourney, ThePageReadsInThai) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Press("blitzButton/operationButton");
    WaitUntil([this] { return IsInBlitz() && Blitz().IsMainPanelShown(); }, "the blitz page");
    Seconds(0.6);
    EXPECT_EQ(TextOf("easyDifficultyButton/difficultyText"), "ง่าย");
    Pictures("blitz-main-thai");
}

TEST_F(BlitzJourney, ThePageAndItsRewardsFollowALiveSwitchToThai) {
    EnterBlitz();
    ExpectThaiIn({"easyDifficultyButton/difficultyText", "apocalypseDifficultyButton/difficultyText", "modifierText",
                  "enterButtonText", "endDateCountdownText"});
    SwitchLanguage("TH");
    EXPECT_EQ(LatinWordsShown("Blitz_Default_Panel"), "");
    EXPECT_EQ(TextOf("endDateCountdownText"), "20 วัน 11 ชม.");
    Pictures("blitz-main-switched-th");
    SwitchLanguage("EN");

    Press("rewardButton");
    WaitFor("BlitzLeaderboardPopup/seasonEndText");
    Seconds(0.8);
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/seasonEndText"), "Season ends in 20d 11h");
    ExpectThaiIn({"BlitzLeaderboardPopup/seasonEndText"});
}

} // namespace
} // namespace pellinor
