#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/app/visualizers/loading_screen_visualizers.h"
#include "game/backend/models/arena_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_match_faction_info_visualizer.h"
#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/combat/results/result_visualizer.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/states/arena_menu_attack_state.h"
#include "game/modes/arena/states/arena_menu_main_state.h"
#include "game/modes/arena/states/arena_menu_squad_state.h"
#include "game/modes/arena/visualizers/arena_attack_visualizer.h"
#include "game/modes/arena/visualizers/arena_menu_main_visualizer.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/squad/squad_menu_types.h"
#include "game/ui/loading_screen.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <cstdlib>
#include <regex>

namespace pellinor {
namespace {

/// The arena reached from the operations hub, with the sandbox's bots as opponents.
class ArenaJourney : public LobbyJourney {
protected:
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    ArenaMenuStateController* Arena() const {
        const Ref<BaseState> current = Operations().GetCurrentState();
        auto* arena = dynamic_cast<OperationArenaState*>(current.Get());
        return arena ? arena->StateController().Get() : nullptr;
    }
    bool IsArenaScreen(ArenaMenuStateTypeEnum type) const { return Arena() && Arena()->IsCurrentState(type); }
    ArenaMenuMainState& Main() const {
        return static_cast<ArenaMenuMainState&>(*Arena()->TryGetStateByIndex(ArenaMenuStateTypeEnum::Main));
    }
    ArenaMenuAttackState& Attack() const {
        return static_cast<ArenaMenuAttackState&>(*Arena()->TryGetStateByIndex(ArenaMenuStateTypeEnum::Attack));
    }
    /// From the lobby through the hub's arena card to the arena's main screen, filled.
    void EnterArena(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        OpenArena();
    }
    void OpenArena() {
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("operationButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
        Press("arenaButton/operationButton");
        WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main); }, "the arena");
        WaitUntil(
            [this] {
                return Main().MainVisualizer() && Main().MainVisualizer()->IsPanalLoaded() &&
                       !Main().IsMainRoutineRunning();
            },
            "the arena's main screen");
        Seconds(1);
        // A finished season shows its best players once; closing it claims the season's reward.
        if (IsVisible("ArenaSeasonRankPopup")) {
            Seconds(0.6);
            Pictures("arena-top-rank");
            Press("ArenaSeasonRankPopup/closeButton");
            WaitUntilGone("ArenaSeasonRankPopup");
            Seconds(1);
            if (IsVisible("GenericRewardPopup"))
                CloseRewards();
        }
        WaitFor("Arena_MainPanel/attackTeam/button");
        Seconds(0.6);
    }
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    void EnterAttack() {
        Press("Arena_MainPanel/attackTeam/button");
        WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Attack); }, "the attack screen");
        WaitUntil([this] { return !Attack().CurrentOpponentSquads().empty(); }, "the opponents");
        WaitFor("opponent0/selectButton");
        Seconds(0.8);
    }
    BaseGameplayingState& Host() const {
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying));
    }
    bool IsBattleState(GameplayStateType type) const {
        const GameplayStateController* battle = Host().GetGameplayStateController().Get();
        return battle && battle->CurrentState() && battle->CurrentStateType() == type->TypeIndex;
    }
    /// At 16:9, 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
    }
};

TEST_F(ArenaJourney, AnOpponentChosenOnTheAttackScreenIsFoughtOnAutoAndTheRankComesBackToTheArena) {
    // A trained squad, so that the fight is won.
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    EnterLobby(R"({"Characters": )" + characters + "}");
    // The season's modifiers, to be seen on the screens and in the fight.
    const Shared<ArenaCampaignData> season = Game().GetArenaManager()->GetCurrentArenaCampaign();
    ASSERT_TRUE(season);
    season->ModifierIds = {"mod-ranger-30", "mod-fang-30"};
    OpenArena();
    EXPECT_TRUE(Arena()->IsDuringSeason());
    EXPECT_FALSE(TextOf("Arena_MainPanel/countDownText").empty());
    EXPECT_EQ(TextOf("Arena_MainPanel/standardTicketCountText").find('/') != std::string::npos, true);
    Pictures("arena-main");

    EnterAttack();
    EXPECT_EQ(Attack().CurrentOpponentSquads().size(), 3u);
    EXPECT_FALSE(TextOf("opponent0/nameText").empty());
    Pictures("arena-attack");

    const int ticketsBefore = std::stoi(Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current"));
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/arenaOpponentSquad"));
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/deployButton")) << "an attack deploys from the arena's own button";
    Pictures("arena-squad");

    // The element bonus sits with the arena's own buttons, and its tooltip goes with the next tap.
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/bonusElementRoot"));
    Press("SquadDisplayPanel/arenaBonusButton");
    WaitFor("SquadDisplayPanel/arenaBonusTooltip");
    EXPECT_FALSE(TextOf("SquadDisplayPanel/arenaBonusTooltipText").empty());
    Seconds(0.3);
    Pictures("arena-squad-element-bonus");
    // The tooltip opens down over the hide button and lies over it: a tap there only closes the tooltip.
    const Rect hideButton = RectOf("SquadDisplayPanel/hideUIButton");
    ASSERT_TRUE(RectOf("SquadDisplayPanel/arenaBonusTooltip").Contains(hideButton.Center()));
    TapAt(hideButton.Center());
    WaitUntilGone("SquadDisplayPanel/arenaBonusTooltip");
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/arenaDeployButton")) << "the squad's interface stays";
    EXPECT_TRUE(IsVisible("SquadDisplayPanel/hideUIButton"));

    // The squad's machina skills, in the order in which the fight uses them by itself.
    Press("SquadDisplayPanel/arenaMachinaButton");
    WaitFor("ArenaMachinaPopup/closeButton");
    Seconds(0.8);
    EXPECT_TRUE(IsVisible("ArenaMachinaPopup/node1"));
    EXPECT_FALSE(TextOf("ArenaMachinaPopup/selectedSkillNameText").empty()) << "the first skill is described";
    Pictures("arena-machina");
    Press("ArenaMachinaPopup/closeButton");
    WaitUntilGone("ArenaMachinaPopup/closeButton");
    Press("SquadDisplayPanel/arenaDeployButton");
    AwaitBackend();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current")), ticketsBefore - 1);

    // The fight runs on auto, each side's total HP across the top.
    WaitUntil([this] { return IsBattleState(GameplayStateType::PreCombat); }, "the pre-combat panel", 60);
    WaitFor("arenaModifierPanel/startButton");
    Seconds(0.6);
    Pictures("arena-precombat");
    Tap("arenaModifierPanel/startButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Combat); }, "the fight", 30);
    // Counted from the fight's start: the squad may fire its machina skill while the checks below take their time.
    int machinaSkills = 0;
    Host().GetGameplayStateController()->OnStarted.Add(&listener, [&](BaseState& state) {
        machinaSkills += state.Type() == GameplayStateType::MachinaSkill->TypeIndex;
    });
    const Owned<GameplayMatchFactionInfoVisualizer>& sides = Host().MatchFactionInfoVisualizer();
    ASSERT_TRUE(sides);
    WaitUntil([&] { return sides->Group() && sides->LastHP(GameplayFactionEnum::Enemy); }, "the sides' HP bars", 10);
    WaitFor("MatchFactionInfoGroup/playerTeamBar");
    Seconds(4);
    EXPECT_TRUE(IsVisible("MatchFactionInfoGroup/enemyTeamName"));
    EXPECT_FALSE(TextOf("MatchFactionInfoGroup/enemyTeamName").empty());
    EXPECT_TRUE(IsVisible("MatchFactionInfoGroup/timerText"));
    EXPECT_FALSE(IsVisible("GameplayPanel/timer"))
        << "the sides' plate shows the time, where the stage's clock would lie";
    Pictures("arena-battle");
    // The sides' plate with the time is fixed at the top and lies over the fight's numbers, as the stage's top bar.
    {
        const auto drawOrderOf = [](const SceneObject& object) {
            for (const Transform* at = object.GetTransform(); at; at = at->Parent())
                if (const Ref<engine::Canvas> canvas = at->GetSceneObject()->GetComponent<engine::Canvas>())
                    if (canvas->IsRoot() || canvas->OverridesSorting())
                        return canvas->SortingOrder();
            return 0;
        };
        const Ref<SceneObject> numbers = Find("combatActionValueDisplayPanel");
        ASSERT_TRUE(numbers);
        for (const char* top : {"MatchFactionInfoGroup/plate", "MatchFactionInfoGroup/timerText",
                                "MatchFactionInfoGroup/playerTeamBar", "MatchFactionInfoGroup/enemyTeamName"})
            EXPECT_GT(drawOrderOf(*Find(top)), drawOrderOf(*numbers)) << top;
    }
    // As under a stage's timer, a number rising from a figure right under the plate stops below it.
    {
        const Ref<engine::Camera> camera = CameraHelper::TryGetPriorityCamera();
        ASSERT_TRUE(camera);
        const Ref<BaseCharacterController> enemy = Host().GameplayController()->EnemyCharacters().at(0);
        const float depth = camera->WorldToScreenPoint(enemy->GetTransform()->Position()).z;
        const Rect plate = RectOf("MatchFactionInfoGroup/plate");
        const Vector2 underTheTime{plate.x + plate.width * 0.5f, plate.y + plate.height * 0.3f};
        const Ref<SceneObject> high = SceneObject::Create("high figure");
        high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({underTheTime, depth}));
        UICombatActionValueDisplayPanel& numbers = *Host().CombatActionValueVisualizer()->Panel();
        numbers.ShowNormalDamageText(98765, high->GetTransform(), true, false, false, false);
        ASSERT_FALSE(numbers.ActionValueTexts().empty());
        const Vector3 offset = numbers.ActionValueTexts().back()->OffsetVector();
        high->GetTransform()->SetPosition(camera->ScreenToWorldPoint({underTheTime, depth}) - offset);
        const Ref<SceneObject> number = FindAll("textContainer/actionValueText").back();
        Frame();
        const Rect at = RectTransform::Of(number.Get())->ScreenRect();
        EXPECT_FALSE(at.Overlaps(plate)) << "the number stands under the plate";
        EXPECT_GT(at.y + at.height, plate.y - 200) << "near its figure";
        Picture("arena-number-under-plate");
    }
    // While a skill's cut-scene is awaited, a side's total waits with the bars, then shows the total of the blow.
    const Ref<GameplayController> fight = Host().GameplayController();
    const auto struck = std::ranges::find_if(fight->EnemyCharacters(), [](const auto& c) { return !c->IsDead(); });
    ASSERT_NE(struck, fight->EnemyCharacters().end());
    const float shownBefore = *sides->LastHP(GameplayFactionEnum::Enemy);
    Host().SetIsWaitForSkillCutscene(true);
    (*struck)->StatsController()->TakeDamage(100, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    const float afterTheBlow = fight->GameplayHandler()->GetFactionTotalHP(GameplayFactionEnum::Enemy).RemainingHP;
    ASSERT_LT(afterTheBlow, shownBefore);
    EXPECT_EQ(*sides->LastHP(GameplayFactionEnum::Enemy), shownBefore);
    (*struck)->StatsController()->TakeDamage(100, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    Host().TriggerAllPostCutsceneCharacterVisualActions();
    Host().SetIsWaitForSkillCutscene(false);
    EXPECT_LT(*sides->LastHP(GameplayFactionEnum::Enemy), afterTheBlow) << "the second blow's total shows last";
    // Paused, the overview shows the season's modifiers under the header of variant rules, given only with them.
    Press("settingsGroup/pauseButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Pause); }, "the pause", 5);
    WaitFor("pausePopup/overviewPanel");
    EXPECT_EQ(TextOf("overviewPanel/objectiveTitleText"), "VARIANT RULES") << "the label look is set in capitals";
    Seconds(0.4);
    Pictures("arena-pause-overview");
    // An arena match is not restarted, only forfeited, and plays its skill cut-scenes as the arena sets them: the
    // settings offer no choice of them, while camera shaking stays the player's.
    EXPECT_FALSE(IsVisible("buttonGroup/restartButton"));
    EXPECT_TRUE(IsVisible("buttonGroup/forfeitButton"));
    Press("settingTabToggle");
    EXPECT_FALSE(Find<DropdownWithEvent>("cutsceneOptionDropdown")->IsInteractable());
    EXPECT_EQ(Find<DropdownWithEvent>("cutsceneOptionDropdown")->Value(), 1) << "the arena's skip is shown";
    EXPECT_TRUE(Find<DropdownWithEvent>("cameraShakingOptionDropdown")->IsInteractable());
    Press("buttonGroup/resumeButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Combat); }, "resumed", 5);
    // The sides' bars stay over the fight to its end, also after a machina skill, whose state hands back to the
    // fight from inside its own start.
    // A slow answer to the battle's end, during which the battle's clock runs on under the result page's load.
    Server().InjectFault(
        {.path = "/api/arena/end", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    int framesOfFightWithoutBars = 0, framesOfFightWithStageClock = 0;
    WaitUntil(
        [&] {
            if (IsBattleState(GameplayStateType::Combat) && !IsVisible("MatchFactionInfoGroup/playerTeamBar"))
                ++framesOfFightWithoutBars;
            framesOfFightWithStageClock += IsBattleState(GameplayStateType::Combat) && IsVisible("GameplayPanel/timer");
            return IsBattleState(GameplayStateType::Result);
        },
        "the result", 900);
    EXPECT_GT(machinaSkills, 0) << "the squad's machina skills are fired on auto";
    EXPECT_EQ(framesOfFightWithoutBars, 0);
    EXPECT_EQ(framesOfFightWithStageClock, 0);
    EXPECT_FALSE(IsVisible("MatchFactionInfoGroup")) << "the sides' bars are only over the fight";
    auto& result = static_cast<GameplayResultState&>(
        *Host().GetGameplayStateController()->TryGetStateByIndex(GameplayStateType::Result));
    WaitUntil([&] { return result.IsResultPanelShown(); }, "the result screen", 60);
    AwaitBackend();
    ASSERT_TRUE(result.GetResultVisualizer()->ArenaRankSummaryModel());
    const std::string newRank = result.GetResultVisualizer()->ArenaRankSummaryModel()->NewRank;
    EXPECT_EQ(result.GetStageResult(), StageResultEnum::WIN);
    WaitFor("rankUpdatePopup/closeButton");
    Seconds(1);
    EXPECT_EQ(TextOf("rankUpdatePopup/newRankText"), newRank);
    Picture("arena-result-rank");
    Tap("rankUpdatePopup/closeButton");
    WaitUntilGone("rankUpdatePopup");
    Seconds(1);
    Pictures("arena-result");
    // The result's clock reads the clear time that the battle's end reported, not the time run on after the last blow.
    {
        std::string sent;
        for (const auto& [key, value] : Server().LastRequest("/api/arena/end"))
            sent += key + value;
        std::smatch clearTime;
        ASSERT_TRUE(std::regex_search(sent, clearTime, std::regex(R"re("ClearTime"\s*:\s*([-0-9.eE]+))re")))
            << "the battle's end sent no clear time";
        EXPECT_EQ(TextOf("gameplayTimer/timerText"), NumericValueHelper::GetTimeText(std::stof(clearTime[1]), true))
            << "clear time " << clearTime[1];
    }

    WaitFor("continueButton");
    Seconds(0.6);
    Tap("continueButton");
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::Lobby) && Lobby().IsSceneLoaded(); }, "the lobby",
              60);
    // The battle hands the player back to the attack screen, through the arena's main screen.
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Attack) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the attack screen again", 60);
    WaitFor("opponent0/selectButton");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena's main screen", 30);
    WaitFor("Arena_MainPanel/seasonRankText");
    Seconds(1);
    EXPECT_EQ(TextOf("Arena_MainPanel/seasonRankText"), newRank) << "the rank of the result is the arena's";
    EXPECT_EQ(TextOf("Arena_MainPanel/standardTicketCountText").substr(0, 1),
              Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current"));
    Pictures("arena-main-after");
}

// Home from the arena, before a bout and after one, leaves the lobby clear of the arena's title, back button and
// currencies, and the lobby takes the presses where they stood.
TEST_F(ArenaJourney, HomeFromTheArenaTakesItsHeaderAwayWithIt) {
    SignIn();
    EnterLobby();
    for (const char* screen : {"main", "attack"}) {
        SCOPED_TRACE(screen);
        OpenArena();
        if (std::string_view(screen) == "attack")
            EnterAttack();
        EXPECT_TRUE(IsVisible("HeaderBarCanvas/backButton"));
        Press("headerBarPanel/mainMenuButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
        WaitFor("operationButton");
        Seconds(1);
        EXPECT_FALSE(IsVisible("headerBarPanel")) << "the arena's header goes with its screens";
        Pictures(std::string("arena-home-lobby-from-") + screen);
    }
}

// A prime ticket bought from the header bar's refill while the arena is open counts on the arena's own ticket board
// too.
TEST_F(ArenaJourney, APrimeTicketBoughtFromTheHeaderCountsOnTheArenasBoard) {
    SignIn();
    EnterArena();
    EXPECT_EQ(TextOf("Arena_MainPanel/primeTicketCountText"), "0/99");
    Press("headerBarPanel/currency3/plusButton");
    WaitFor("DefaultPurchasePopup/confirmButton");
    Seconds(0.6);
    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.6);
    Press("ConfirmPopup/confirmButton");
    CloseRewards();
    EXPECT_EQ(TextOf("headerBarPanel/currency3/amountText"), "1/99");
    EXPECT_EQ(TextOf("Arena_MainPanel/primeTicketCountText"), "1/99");
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/PrimeArenaTicket/Current"), "1");
}

// The arena's ticket board shows each ticket with the icon that the header bar's counter of the same ticket has.
TEST_F(ArenaJourney, TheTicketBoardShowsTheHeadersIconOfEachTicket) {
    SignIn();
    EnterArena();
    const auto sprite = [this](std::string_view path) {
        const Ref<Image> image = Find<Image>(path);
        return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("none");
    };
    WaitUntil([&] { return sprite("headerBarPanel/currency3/icon") != "none"; }, "the header's ticket icons");
    EXPECT_EQ(sprite("Arena_MainPanel/standardTicketIcon"), sprite("headerBarPanel/currency2/icon"));
    EXPECT_EQ(sprite("Arena_MainPanel/primeTicketIcon"), sprite("headerBarPanel/currency3/icon"));
    EXPECT_NE(sprite("Arena_MainPanel/standardTicketIcon"), sprite("Arena_MainPanel/primeTicketIcon"));
}

// What the attack screen said of an opponent is what the match history says of them after the bout.
TEST_F(ArenaJourney, TheHistoryShowsTheOpponentWithTheAvatarTitleAndLevelThatTheBoutShowed) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    EnterLobby(R"({"Characters": )" + characters + "}");
    Game().GetArenaManager()->GetCurrentArenaCampaign()->ModifierIds = {"mod-ranger-30", "mod-fang-30"};
    OpenArena();
    EnterAttack();
    const auto sprite = [this](std::string_view path) {
        const Ref<Image> image = Find<Image>(path);
        return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("none");
    };
    struct Shown {
        std::string Name, Title, Level, Avatar;
        bool operator==(const Shown&) const = default;
    };
    const Shown onTheCard{TextOf("opponent0/nameText"), TextOf("opponent0/titleText"), TextOf("opponent0/levelText"),
                          sprite("opponent0/profileIcon")};
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    Press("SquadDisplayPanel/arenaDeployButton");
    AwaitBackend();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    WaitUntil([this] { return IsBattleState(GameplayStateType::PreCombat); }, "the pre-combat panel", 60);
    WaitFor("arenaModifierPanel/startButton");
    Seconds(0.6);
    Tap("arenaModifierPanel/startButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Result); }, "the result", 900);
    WaitFor("rankUpdatePopup/closeButton");
    Seconds(1);
    Tap("rankUpdatePopup/closeButton");
    WaitUntilGone("rankUpdatePopup");
    WaitFor("continueButton");
    Seconds(0.6);
    Tap("continueButton");
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Attack) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the attack screen again", 60);
    WaitFor("opponent0/selectButton");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena's main screen", 30);
    WaitFor("Arena_MainPanel/historyButton");
    Seconds(1);

    Press("Arena_MainPanel/historyButton");
    WaitFor("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/moreInfoButton");
    Seconds(0.8);
    const std::string row = "ArenaHistoryPopup/ArenaMatchHistoryNode-rented";
    const Shown inTheHistory{TextOf(row + "/profileNameText"), TextOf(row + "/profileTitle/titleText"),
                             TextOf(row + "/profileLevelText"), sprite(row + "/profileAvatarImage")};
    EXPECT_EQ(inTheHistory.Name, onTheCard.Name);
    EXPECT_EQ(inTheHistory.Title, onTheCard.Title);
    EXPECT_EQ(inTheHistory.Level, onTheCard.Level);
    EXPECT_EQ(inTheHistory.Avatar, onTheCard.Avatar);
    Pictures("arena-history-after-bout");
    Press(row + "/moreInfoButton");
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
    Seconds(0.8);
    EXPECT_EQ(TextOf("HistoryEnemyInfoPopup/profileNameText"), onTheCard.Name);
    EXPECT_EQ(TextOf("HistoryEnemyInfoPopup/profileTitleText"), onTheCard.Title);
    Pictures("arena-history-detail-after-bout");
}

// The lobby's arena-unlock popup leads to the attack screen by name: the way goes through the hub and the arena's
// main screen, which waits for the player's arena record before it hands over.
TEST_F(ArenaJourney, ANavigationToTheAttackScreenPassesTheArenaAndOffersOpponents) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    StateNavigationHelper::Navigate("ArenaMenuAttackState");
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Attack) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the attack screen", 30);
    EXPECT_TRUE(Arena()->IsGetRankFinished());
    WaitUntil([this] { return !Attack().CurrentOpponentSquads().empty(); }, "the opponents");
    WaitFor("opponent2/selectButton");
    // A season that ends while the opponents are shown sends the player back to the main screen.
    Arena()->EventSeasonChanged(false);
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena's main screen", 30);
    Seconds(1);
    if (IsVisible("ArenaSeasonRankPopup")) {
        Press("ArenaSeasonRankPopup/closeButton");
        WaitUntilGone("ArenaSeasonRankPopup");
    }

    // The defence squad is edited on the squad screen too, without an opponent, and closing it leads back.
    Press("Arena_MainPanel/defenseTeam/button");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the defence squad");
    WaitFor("SquadDisplayPanel/arenaModifierPanel");
    Seconds(1);
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/arenaOpponentSquad"));
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/arenaDeployButton"));
    Picture("arena-defense-squad");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the main screen after the defence squad", 30);
    WaitFor("Arena_MainPanel/attackTeam/button");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return !Arena(); }, "the hub");
    EXPECT_TRUE(Operations().GetCurrentState()->Type() == OperationMenuStateTypeEnum::Selection->TypeIndex)
        << "the arena's back leads to the hub";
}

// An opponent's cadets show their stars and level under their faces, not across them; the own squads on the main
// screen, which show neither, keep the whole card for the portrait.
TEST_F(ArenaJourney, TheOpponentsCadetsShowTheirStarsAndLevelUnderTheirFaces) {
    EnterArena();
    EnterAttack();
    int checked = 0;
    for (int opponent = 0; opponent < 3; ++opponent)
        for (int pair = 0; pair < 2; ++pair)
            for (int slot = 1; slot <= 2; ++slot) {
                const std::string card = fmt::format("opponent{}/pair{}/characterSlot{}", opponent, pair, slot);
                const Rect face = RectOf(card + "/characterIcon");
                for (const char* part : {"rarityStarGroup", "characterLevelComponent"}) {
                    ASSERT_TRUE(IsVisible(card + "/" + part)) << card << " " << part;
                    // Rectangles count from the bottom: what stands lower has the smaller y.
                    EXPECT_LE(RectOf(card + "/" + part).YMax(), face.y + 0.5f) << card << ": " << part;
                }
                ++checked;
            }
    EXPECT_EQ(checked, 12);
    Picture("arena-attack-opponents");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena's main screen", 30);
    WaitFor("Arena_MainPanel/attackTeam/button");
    Seconds(0.6);
    const std::string own = "Arena_MainPanel/attackTeam/characterGroup1/characterSlot1";
    EXPECT_FALSE(IsVisible(own + "/characterLevelComponent"));
    EXPECT_NEAR(RectOf(own + "/characterIcon").height, RectOf(own + "/rarityBGIcon").height, 0.5f);
}

// A bot's defence is the season bot's own cadets, each shown as its base cadet, in the squad's four slots: a bot of
// three leaves the fourth empty, and the fight starts with three facing the player. The start sends the opponent's
// profile with those cadets in its slots.
TEST_F(ArenaJourney, ABotsDefenceIsTheSeasonBotsCadetsAndTheStartSendsThemInTheProfile) {
    Server().PublishGameData(R"({"arena_bot_data": {"arena-bot-01": {"id": "arena-bot-01",
        "custom_character_ids": ["bot_vicky", "bot_jeff", "bot_lan"], "level": 3, "avatar_id": "avatar_jeff"}}})");
    SignIn();
    EnterLobby();
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
    ASSERT_TRUE(mode && mode->SelectedEnemyArenaSquad());
    ASSERT_TRUE(mode->SelectedEnemyArenaSquad()->IsBot) << "the sandbox offers its bots";
    EXPECT_EQ(mode->SelectedEnemyArenaSquad()->Characters, (std::vector<std::string>{"vicky", "jeff", "lan", ""}));

    Press("SquadDisplayPanel/arenaDeployButton");
    WaitUntil([this] { return Server().RequestCount("/api/arena/start") == 1; }, "the start");
    std::string sent;
    for (const auto& [key, value] : Server().LastRequest("/api/arena/start"))
        sent += key + value;
    for (const auto& [slot, id] : {std::pair{"FirstCharacter", "vicky"},
                                   {"SecondCharacter", "jeff"},
                                   {"ThirdCharacter", "lan"},
                                   {"FourthCharacter", ""}})
        EXPECT_TRUE(std::regex_search(sent, std::regex(fmt::format(R"re("{}"\s*:\s*"{}")re", slot, id))))
            << slot << " is not " << id << " in " << sent;
    WaitUntil(
        [this] { return IsBattleState(GameplayStateType::PreCombat) || IsBattleState(GameplayStateType::Combat); },
        "the fight", 60);
    EXPECT_EQ(SharedContext::Get<GameplayController>()->EnemyCharacters().size(), 3u);
}

// Without a standard ticket, a prime one pays the fight.
TEST_F(ArenaJourney, WithoutAStandardTicketAPrimeOnePaysTheFight) {
    SignIn();
    EnterLobby(R"({"ArenaTickets": {"StandardArenaTicket": {"Current": 0}, "PrimeArenaTicket": {"Current": 2}}})");
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->IsCurrencyEnough());
    EXPECT_EQ(mode->EntryCurrency(), CurrencyId::PrimeArenaTicket);
    Press("SquadDisplayPanel/arenaDeployButton");
    WaitUntil([this] { return Server().RequestCount("/api/arena/start") == 1; }, "the start");
    AwaitBackend();
    WaitUntil(
        [this] { return IsBattleState(GameplayStateType::PreCombat) || IsBattleState(GameplayStateType::Combat); },
        "the fight", 60);
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/PrimeArenaTicket/Current"), "1");
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current"), "0");
}

// A forfeited arena fight is reported all the same, as a loss.
TEST_F(ArenaJourney, AForfeitedFightIsReportedAsALoss) {
    SignIn();
    EnterLobby();
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    Press("SquadDisplayPanel/arenaDeployButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Combat); }, "the fight", 60);
    Seconds(1);
    Press("settingsGroup/pauseButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Pause); }, "the pause", 5);
    Press("buttonGroup/forfeitButton");
    Press("ConfirmPopup/confirmButton");
    WaitUntil([this] { return Server().RequestCount("/api/arena/end") == 1; }, "the end", 60);
    std::string sent;
    for (const auto& [key, value] : Server().LastRequest("/api/arena/end"))
        sent += key + value;
    EXPECT_TRUE(std::regex_search(sent, std::regex(R"re("Result"\s*:\s*1\b)re"))) << "a loss, not a forfeit: " << sent;
    WaitUntil([this] { return IsBattleState(GameplayStateType::Result); }, "the result", 60);
}

// The arena's camera frames the whole of both squads: once the bout has started every cadet, the one at the back
// too, stands above the skill cards, and every opponent's head under the squads' bars, whatever the shape.
TEST_F(ArenaJourney, EveryCadetStandsAboveTheSkillCardsWhenTheBoutStarts) {
    SignIn();
    EnterLobby();
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    Press("SquadDisplayPanel/arenaDeployButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Combat); }, "the fight", 60);
    WaitFor("flashSkillPanel");
    const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
    const Camera& camera = *battle->GetCameraGameplayController()->MainCamera();
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        Service<Screen>().SetSize(width, height);
        Frames(2);
        const float cards = RectOf("flashSkillPanel").YMax();
        for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
            EXPECT_GT(camera.WorldToScreenPoint(cadet->GetWorldPosition()).y, cards)
                << cadet->GetGameDataID() << " stands behind the cards at " << width << "x" << height;
        // Framed from further back, the opponents' heads keep clear of the two squads' bars at the top.
        const float bars = RectOf("MatchFactionInfoGroup").y;
        for (const Ref<BaseCharacterController>& foe : battle->EnemyCharacters())
            EXPECT_LT(camera.WorldToScreenPoint(foe->CharacterBarPoint()->Position()).y, bars)
                << foe->GetGameDataID() << "'s head under the squads' bars at " << width << "x" << height;
        Picture(fmt::format("arena-bout-start-{}x{}", width, height));
    }
    Service<Screen>().SetSize(1280, 720);
}

// An opponent offered without the squad that the backend should have sent cannot be fought: deploying against them
// is refused, and the loading screen that the deploy raised goes down again on the squad screen.
TEST_F(ArenaJourney, ADeployAgainstAnOpponentWithoutASquadLeavesThePlayerOnTheSquadScreen) {
    SignIn();
    EnterLobby();
    // The loading canvas that the start-up screens would have brought.
    const Owned<LoadingScreenLoader> loadingScreen = MakeOwned<LoadingScreenLoader>();
    loadingScreen->LoadLoadingScreen();
    WaitUntil([&] { return loadingScreen->IsLoadDone(); }, "the loading canvas");
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
    ASSERT_TRUE(mode && mode->SelectedEnemy());
    SelectedOpponentModel squadless = *mode->SelectedEnemy();
    squadless.SquadModel = nullptr;
    mode->SetSelectedEnemySquadInfo(squadless);
    ExpectError("Please select stage and enemy squad before start stage.");
    Press("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    const Ref<ILoadingCanvas> canvas = SharedContext::Get<ILoadingCanvas>();
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->IsLoadingProgressScreenEnabled()) << "the refused start takes its loading screen away";
    EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Squad));
    EXPECT_FALSE(machine->IsCurrentState(GameStateType::GamePlaying));
    EXPECT_EQ(Server().RequestCount("/api/arena/start"), 0u);
    Pictures("arena-deploy-refused");
}

// A season's result already seen does not keep its reward: a player who left the game on the champions' popup gets
// the reward still owed on the next visit, once, without the popup again.
TEST_F(ArenaJourney, ASeasonRewardStillOwedIsClaimedOnTheNextVisitWithoutThePopup) {
    SignIn();
    EnterLobby(R"({"PreviousArenaSeason": {"Id": "arena-season-01", "Rank": 12, "IsClaimable": true}})");
    std::string previousCampaign;
    ASSERT_FALSE(Game().GetArenaManager()->IsPreviousArenaSeasonResultSeen(previousCampaign));
    ASSERT_EQ(previousCampaign, "arena-season-01");
    Game().GetArenaManager()->SaveSeenArenaSeasonResultCampaignInPlayerPref(previousCampaign);
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Press("arenaButton/operationButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main); }, "the arena");
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(0.8);
    Pictures("arena-season-reward-owed");
    CloseRewards();
    EXPECT_FALSE(IsVisible("ArenaSeasonRankPopup"));
    EXPECT_EQ(Server().RequestCount("/api/ArenaSeasonReward/claim"), 1u);
    EXPECT_EQ(Server().ReadPlayer("/PreviousArenaSeason/IsClaimable"), "false");

    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return !Arena(); }, "the hub");
    Press("arenaButton/operationButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena again", 30);
    Seconds(1);
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_EQ(Server().RequestCount("/api/ArenaSeasonReward/claim"), 1u) << "a reward claimed is not asked again";
}

// A season reward that the server refuses is reported as an exception of the main screen, once, and the screen
// stays usable: no reward shows and its loading circle goes.
TEST_F(ArenaJourney, ARefusedSeasonRewardIsLoggedAsAnExceptionAndLeavesTheScreenFree) {
    SignIn();
    EnterLobby(R"({"PreviousArenaSeason": {"Id": "arena-season-01", "Rank": 12, "IsClaimable": true}})");
    std::string previousCampaign;
    ASSERT_FALSE(Game().GetArenaManager()->IsPreviousArenaSeasonResultSeen(previousCampaign));
    Game().GetArenaManager()->SaveSeenArenaSeasonResultCampaignInPlayerPref(previousCampaign);
    AllowError("OnClaimSeasonRewardResponse: request has failed due to");
    AllowError("A test asked for this refusal");
    AllowError("OnClaimSeasonRewardCallback: Failed to claim season reward.");
    Server().InjectFault({.path = "/api/ArenaSeasonReward/claim", .kind = sandbox::FaultKind::Refuse});
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    Press("arenaButton/operationButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena", 30);
    WaitUntil([this] { return Server().RequestCount("/api/ArenaSeasonReward/claim") == 1; }, "the claim", 10);
    AwaitBackend();
    Seconds(0.5);
    Server().ClearFaults();

    const auto isRefusalLine = [](const LogEntry& entry) {
        return entry.text.find("ArenaMenuMainState| OnClaimSeasonRewardCallback: Failed to claim season reward.") !=
               std::string::npos;
    };
    EXPECT_EQ(std::ranges::count_if(Logged(), isRefusalLine), 1);
    EXPECT_TRUE(std::ranges::all_of(Logged(), [&](const LogEntry& entry) {
        return !isRefusalLine(entry) || entry.kind == LogKind::Exception;
    })) << "the refusal is logged as an exception";
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_FALSE(Main().IsShowingLoadingCircle());
}

// Between two seasons the arena is open for its defence squad and history, its attack and boards say when they
// return, and the timer counts down to the next season.
TEST_F(ArenaJourney, BetweenSeasonsTheArenaCountsToTheNextAndTurnsItsAttackAndBoardsAway) {
    SignIn();
    EnterLobby();
    ArenaManager& arena = *Game().GetArenaManager();
    const Shared<ArenaCampaignData> season = arena.GetCurrentArenaCampaign();
    const Shared<ArenaCampaignData> next = arena.GetNextArenaCampaign();
    ASSERT_TRUE(season && next);
    const DateTime now = Game().GetTimeManager()->CurrentServerTime();
    season->EndDate = now.AddSeconds(-3600);
    next->StartDate = now.AddSeconds(26 * 3600);
    ASSERT_EQ(arena.GetCurrentArenaCampaign(), season) << "the season that ended last stays current";
    OpenArena();
    EXPECT_FALSE(Arena()->IsDuringSeason());
    EXPECT_EQ(TextOf("Arena_MainPanel/seasonTimer/headerText"),
              LocalizationHelper::GetLocalizedString("arena/next-season-in"));
    EXPECT_EQ(TextOf("Arena_MainPanel/countDownText").substr(0, 2), "1d");
    EXPECT_FALSE(IsVisible("Arena_MainPanel/attackTeam/defaultGroup"));
    EXPECT_TRUE(IsVisible("Arena_MainPanel/attackTeam/lockedGroup"));
    // The season modifiers' card leaves with its frame: nothing of it is drawn.
    for (const Ref<engine::Graphic>& drawn :
         Find("Arena_MainPanel/stageBonus")->GetTransform()->GetComponentsInChildren<engine::Graphic>())
        ADD_FAILURE() << "drawn between seasons: " << drawn->GetSceneObject()->Name();
    Pictures("arena-main-off-season");

    const struct {
        const char* button;
        const char* key;
    } turnedAway[] = {{"Arena_MainPanel/attackTeam/button", "arena/off-season/attack"},
                      {"Arena_MainPanel/leaderboardButton", "arena/off-season/leaderboard"},
                      {"Arena_MainPanel/rewardsButton", "arena/off-season/rewards"}};
    for (const auto& [button, key] : turnedAway) {
        SCOPED_TRACE(button);
        Press(button);
        WaitFor("ToastPopup_Panel/messageText");
        EXPECT_EQ(TextOf("ToastPopup_Panel/messageText"), LocalizationHelper::GetLocalizedString(key));
        EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Main));
        EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup"));
        WaitUntilGone("ToastPopup_Panel/messageText");
    }
    // The defence squad can be set between seasons.
    Press("Arena_MainPanel/defenseTeam/button");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the defence squad");
}

// The sample game's seasons follow one another without a pause: when one ends the arena is at once during the next,
// whose pools did not offer the opponents on the attack screen, nor the one chosen for the attack squad. Both screens
// go back to the main screen, as at a season's end, and the next attack is fought against the new season's pools.
class ArenaSeasonsJourney : public ArenaJourney {
protected:
    enum class Screen { Main, Attack, Squad };
    void EndTheSeasonIntoTheNext(Screen screen, bool isRecordSlow = false) {
        EnterLobby();
        ArenaManager& arena = *Game().GetArenaManager();
        const Shared<ArenaCampaignData> season = arena.GetCurrentArenaCampaign();
        const Shared<ArenaCampaignData> next = arena.GetNextArenaCampaign();
        ASSERT_TRUE(season && next && season->EndDate);
        ASSERT_EQ(next->StartDate, season->EndDate);
        const std::string seasonId = season->Id;
        const DateTime now = Game().GetTimeManager()->CurrentServerTime();
        const auto untilServersEnd = std::chrono::seconds(int64_t((*season->EndDate - now).TotalSeconds()) + 60);
        // On the game's clock the season ends in half a minute, and the next one begins with its end.
        season->EndDate = now.AddSeconds(30);
        next->StartDate = season->EndDate;
        OpenArena();
        if (screen == Screen::Main) {
            // The season before this one has its popup on entry: it is closed, so that the popup after the change is
            // the one of the season that ends now.
            WaitUntil([this] { return !Main().IsMainRoutineRunning(); }, "the main screen", 30);
            Seconds(1);
            if (IsVisible("ArenaSeasonRankPopup")) {
                Press("ArenaSeasonRankPopup/closeButton");
                WaitUntilGone("ArenaSeasonRankPopup");
                Seconds(1);
            }
            if (IsVisible("GenericRewardPopup"))
                CloseRewards();
            ASSERT_FALSE(IsVisible("ArenaSeasonRankPopup"));
        } else {
            EnterAttack();
        }
        if (screen == Screen::Squad) {
            Press("opponent0/selectButton");
            WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
            WaitFor("SquadDisplayPanel/arenaDeployButton");
        }
        // The server's season ends with the game's: the pools that it listed were that season's.
        Server().SetTime(Server().Now() + untilServersEnd);
        if (isRecordSlow)
            Server().InjectFault(
                {.path = "/api/Arena/get", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(5)});
        Seconds(31);
        WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
                  "the main screen of the new season", 30);
        EXPECT_TRUE(Arena()->IsDuringSeason());
        EXPECT_EQ(arena.GetCurrentArenaCampaign(), next);
        Seconds(1);
        // The season that ended shows its best players and the player's place in it, and closing them claims its
        // reward.
        ASSERT_TRUE(IsVisible("ArenaSeasonRankPopup"));
        EXPECT_EQ(TextOf("ArenaSeasonRankPopup/previousRankText"), Server().ReadPlayer("/PreviousArenaSeason/Rank"));
        EXPECT_EQ(Server().ReadPlayer("/PreviousArenaSeason/Id"), "\"" + seasonId + "\"");
        Press("ArenaSeasonRankPopup/closeButton");
        WaitUntilGone("ArenaSeasonRankPopup");
        Seconds(1);
        if (IsVisible("GenericRewardPopup"))
            CloseRewards();
        EXPECT_EQ(TextOf("Arena_MainPanel/countDownText").substr(0, 3), "48d") << "the new season's time left";
    }
};

TEST_F(ArenaSeasonsJourney, TheAttackScreenGoesBackToTheMainScreenAndTheNewSeasonsOpponentIsFought) {
    EndTheSeasonIntoTheNext(Screen::Attack);
    EnterAttack();
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current"));
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    Press("SquadDisplayPanel/arenaDeployButton");
    AwaitBackend();
    WaitUntil([this] { return machine->IsCurrentState(GameStateType::GamePlaying); }, "the battle", 60);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/ArenaTickets/StandardArenaTicket/Current")), ticketsBefore - 1);
}

TEST_F(ArenaSeasonsJourney, TheAttackSquadGoesBackToTheMainScreen) {
    EndTheSeasonIntoTheNext(Screen::Squad);
}

// The main screen open across the change asks for the record itself, and its popup waits for the ended season's
// record, however late it comes.
TEST_F(ArenaSeasonsJourney, TheMainScreenShowsTheEndedSeasonsFinalRank) {
    EndTheSeasonIntoTheNext(Screen::Main);
}

TEST_F(ArenaSeasonsJourney, TheMainScreenWaitsForALateRecordOfTheEndedSeason) {
    EndTheSeasonIntoTheNext(Screen::Main, true);
}

// Back from another menu to the defence squad, the squad screen stays when the season ends: it is the squad being
// edited that decides, not the fresh arena's default.
TEST_F(ArenaJourney, TheDefenceSquadReachedAgainFromAnotherMenuOutlivesTheSeasonsEnd) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    const auto back = MakeShared<AdditionalDataContainer>();
    back->AdditionalData["ArenaMenuSquadState"] =
        CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum::Display, 0, std::string(), SquadTypeEnum::ArenaDefense);
    StateNavigationHelper::Navigate("ArenaMenuSquadState", back);
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Squad) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the defence squad", 30);
    WaitFor("SquadDisplayPanel/arenaModifierPanel");
    EXPECT_FALSE(IsVisible("SquadDisplayPanel/arenaDeployButton")) << "the defence squad, not the attack one";
    Arena()->EventSeasonChanged(false);
    Seconds(1);
    EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Squad));
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the main screen after the defence squad", 30);
}

// New opponents are drawn from the pools already listed, and the button then rests in its place for its cool-down
// with the time left under it; the screen left open long enough lists the pools afresh behind the loading circle.
TEST_F(ArenaJourney, NewOpponentsComeFromTheListedPoolsThenTheButtonRestsAndTheScreenRefetchesInTime) {
    EnterArena();
    EnterAttack();
    const auto isRefreshUsable = [this] {
        return Find("refreshButton")->GetComponent<UIGenericSecondaryButton>()->IsInteractable();
    };
    const auto codes = [this] {
        std::vector<std::string> shown;
        for (const SelectedOpponentModel& opponent : Attack().CurrentOpponentSquads())
            shown.push_back(opponent.PlayerCode);
        return shown;
    };
    const std::vector<std::string> first = codes();
    const size_t pools = Server().RequestCount("/api/Arena/list_opponent_pool");
    const size_t squads = Server().RequestCount("/api/Arena/list_opponent_squad");
    EXPECT_FALSE(IsVisible("refreshCooldownText"));
    const Vector2 button = Reach("refreshButton");

    Press("refreshButton");
    WaitUntil([&] { return !Attack().CurrentOpponentSquads().empty() && codes() != first; }, "new opponents");
    WaitFor("opponent0/selectButton");
    // The time left comes in under the button without moving it, so a second tap lands where the first did.
    const Vector2 cooling = Reach("refreshButton");
    EXPECT_NEAR(cooling.x, button.x, 1);
    EXPECT_NEAR(cooling.y, button.y, 1);
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_pool"), pools) << "the pools already listed";
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_squad"), squads);
    ASSERT_TRUE(IsVisible("refreshCooldownText"));
    EXPECT_FALSE(TextOf("refreshCooldownText").empty());
    EXPECT_FALSE(isRefreshUsable());
    // A tap on the resting button draws nobody new; one that came through would be logged as an error.
    const std::vector<std::string> drawn = codes();
    Tap("refreshButton");
    Seconds(0.5);
    EXPECT_EQ(codes(), drawn);
    Picture("arena-attack-refresh-resting");
    const std::string resting = TextOf("refreshCooldownText");
    Seconds(3);
    EXPECT_NE(TextOf("refreshCooldownText"), resting) << "the time left counts down by the second";

    const int cooldown = Game().GetGameDataManager()->GetGameConfig()->ArenaRefreshOpponentCooldown;
    Seconds(cooldown);
    EXPECT_FALSE(IsVisible("refreshCooldownText"));
    EXPECT_TRUE(isRefreshUsable());

    // The pools are listed again once the screen has stood for its time, and the opponents come back on show.
    const int autoRefresh = Game().GetGameDataManager()->GetGameConfig()->ArenaAutoRefreshOpponentTime;
    Seconds(autoRefresh - cooldown - 5);
    EXPECT_EQ(Server().RequestCount("/api/Arena/list_opponent_pool"), pools) << "before its time";
    WaitUntil([&] { return Server().RequestCount("/api/Arena/list_opponent_pool") == pools + 1; }, "a fresh list", 15);
    WaitUntil([&] { return Server().RequestCount("/api/Arena/list_opponent_squad") == squads + 1; }, "their squads");
    WaitUntil([&] { return !Attack().CurrentOpponentSquads().empty(); }, "the opponents of the fresh list");
    WaitFor("opponent2/selectButton");
    EXPECT_FALSE(IsVisible("loadingCirclePanel"));
    Picture("arena-attack-refetched");
}

// Without a ticket of either kind, a challenge opens the prime ticket's refill and stays on the attack screen; with
// the ticket bought, the next challenge leads on to the squad.
TEST_F(ArenaJourney, WithoutAnyTicketAChallengeOffersThePrimeTicketAndTheNextOneLeadsOn) {
    SignIn();
    EnterLobby(R"({"ArenaTickets": {"StandardArenaTicket": {"Current": 0}, "PrimeArenaTicket": {"Current": 0}}})");
    OpenArena();
    EnterAttack();
    Press("opponent0/selectButton");
    WaitFor("DefaultPurchasePopup/confirmButton");
    Seconds(0.6);
    Picture("arena-attack-ticket-refill");
    EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Attack));
    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.6);
    Press("ConfirmPopup/confirmButton");
    CloseRewards();
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/PrimeArenaTicket/Current"), "1");
    EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Attack)) << "the choice is not remembered";

    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->EntryCurrency(), CurrencyId::PrimeArenaTicket);
}

// The defence squad's machina order is the player's own: a skill dragged onto another takes its place, a skill's
// own switch turns its automatic use off, and closing the popup stores both and sends them; the global switch
// stays on, with a word why.
TEST_F(ArenaJourney, TheDefenceSquadsMachinaOrderAndSwitchesAreStoredWhenThePopupCloses) {
    EnterLobby();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    const auto back = MakeShared<AdditionalDataContainer>();
    back->AdditionalData["ArenaMenuSquadState"] =
        CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum::Display, 0, std::string(), SquadTypeEnum::ArenaDefense);
    StateNavigationHelper::Navigate("ArenaMenuSquadState", back);
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Squad) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the defence squad", 30);
    WaitFor("SquadDisplayPanel/arenaMachinaButton");
    Seconds(1);
    const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense);
    ASSERT_TRUE(squad);
    const auto before = squad->AutoMachinaSettings;
    ASSERT_GE(before.size(), 2u);
    ASSERT_FALSE(before[0].first.empty());
    ASSERT_FALSE(before[1].first.empty());
    const size_t updates = Server().RequestCount("/api/squadpreset/update");

    Press("SquadDisplayPanel/arenaMachinaButton");
    WaitFor("ArenaMachinaPopup/closeButton");
    Seconds(0.8);
    Press("ArenaMachinaPopup/autoUseButton");
    WaitFor("ToastPopup_Panel/text=Defense squads always use Machina skills automatically.");
    Drag("ArenaMachinaPopup/node1", "ArenaMachinaPopup/node2");
    Seconds(0.3);
    Press("ArenaMachinaPopup/selectedSkillAutoUseButton");
    Seconds(0.3);
    Picture("arena-defense-machina-edited");
    Press("ArenaMachinaPopup/closeButton");
    WaitUntilGone("ArenaMachinaPopup/closeButton");
    AwaitBackend();

    const auto after =
        Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense)->AutoMachinaSettings;
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].first, before[1].first) << "the dragged skill comes second, the one it was dropped on first";
    EXPECT_EQ(after[1].first, before[0].first);
    EXPECT_EQ(after[1].second, !before[0].second) << "the selected skill follows its node and its switch turned";
    EXPECT_EQ(after[0].second, before[1].second);
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), updates + 1) << "the new order is sent";

    // A squad whose order is its own sends it again on every close, changed or not.
    Press("SquadDisplayPanel/arenaMachinaButton");
    WaitFor("ArenaMachinaPopup/closeButton");
    Seconds(0.8);
    Press("ArenaMachinaPopup/closeButton");
    WaitUntilGone("ArenaMachinaPopup/closeButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), updates + 2);
    EXPECT_EQ(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense)->AutoMachinaSettings, after);
}

/// A stored squad book without an active defence squad, and whether the arena forms it from the main squad or from the
/// configured starting cadets.
struct DefenceSquadBook {
    const char* name;
    std::string_view patch;
    bool isFromMainSquad;
};

class ArenaDefenceSquadJourney : public ArenaJourney, public testing::WithParamInterface<DefenceSquadBook> {};

// Every visit makes sure a defence squad stands: without an active one, the first defence preset takes the main squad,
// or the starting cadets when the main squad is empty, becomes the active one and is sent, also when the preset is
// there already and only idle.
TEST_P(ArenaDefenceSquadJourney, WithoutAnActiveDefenceSquadTheFirstPresetIsFormedMadeActiveAndSent) {
    SignIn();
    const std::string main = Server().ReadPlayer("/Squad/Main/Squads/0/Characters");
    EnterArena(GetParam().patch);
    AwaitBackend();
    const std::vector<std::string>& cadets = Game().GetGameDataManager()->GetGameConfig()->DefaultMainSquad;
    const std::string expected =
        GetParam().isFromMainSquad ? main : fmt::format(R"(["{}"])", fmt::join(cadets, R"(",")"));
    EXPECT_EQ(Server().ReadPlayer("/Squad/ArenaDefense/Squads/0/Characters"), expected);
    EXPECT_EQ(Server().ReadPlayer("/Squad/ArenaDefense/Squads/0/IsActive"), "true");
    EXPECT_EQ(Server().RequestCount("/api/squadpreset/update"), 1u);
    const Shared<SquadInfo> defense = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense);
    ASSERT_TRUE(defense);
    EXPECT_EQ(defense->SquadIndex, 0);
    EXPECT_EQ(fmt::format(R"(["{}"])", fmt::join(defense->Characters, R"(",")")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Books, ArenaDefenceSquadJourney,
    testing::Values(DefenceSquadBook{"NoDefencePreset", R"({"Squad": {"ArenaDefense": {"Squads": []}}})", true},
                    DefenceSquadBook{"AnIdleFirstPreset",
                                     R"({"Squad": {"ArenaDefense": {"Squads": [{"Characters": ["", "", "", ""],
                             "SquadIndex": 0, "IsActive": false}]}}})",
                                     true},
                    DefenceSquadBook{"AnEmptyMainSquad",
                                     R"({"Squad": {"Main": {"Squads": [{"Characters": ["", "", "", ""], "SquadIndex": 0,
                             "IsActive": true}]}, "ArenaDefense": {"Squads": []}}})",
                                     false}),
    [](const testing::TestParamInfo<DefenceSquadBook>& info) { return std::string(info.param.name); });

// Defences won while the player was away light the defence rewards button; one tap claims them all, however often it
// is pressed while the claim is on its way, shows what they earned with their count, and puts the button out.
TEST_F(ArenaJourney, TheDefenceRewardsButtonClaimsTheDefencesWonOnceAndGoesOut) {
    SignIn();
    EnterArena(R"({"Private": {"Defenses": 5, "DefensesUnclaimed": 3}})");
    const auto button = [this] { return Find<GameButton>("Arena_MainPanel/defenseReward/button"); };
    EXPECT_TRUE(button()->IsInteractable());
    EXPECT_TRUE(IsVisible("Arena_MainPanel/defenseReward/notification"));
    const std::string laurels = Server().ReadPlayer("/Wallet/ArenaCurrency");

    Server().InjectFault({.path = "/api/PlayerArenaDefenseReward/claim",
                          .kind = sandbox::FaultKind::Delay,
                          .delay = std::chrono::seconds(1)});
    Press("Arena_MainPanel/defenseReward/button");
    Main().MainVisualizer()->EventDefenseRewardsButtonClicked(); // a second press while the claim is on its way
    WaitFor("GenericRewardPopup/closeButton");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/PlayerArenaDefenseReward/claim"), 1u);
    EXPECT_EQ(TextOf("GenericRewardPopup/descriptionText"),
              LocalizationHelper::GetLocalizedString("arena/popup/defense-reward/description", {"3"}));
    const int reward = 3 * 10; // each defence earns the ten laurels of its reward
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/ArenaCurrency")), std::stoi(laurels) + reward);
    Seconds(0.8);
    Pictures("arena-defense-rewards");
    CloseRewards();
    EXPECT_FALSE(button()->IsInteractable());
    EXPECT_FALSE(IsVisible("Arena_MainPanel/defenseReward/notification"));
    EXPECT_EQ(Arena()->ClaimableDefenseRewardCount(), 0);
}

// A defence fought while the arena is open reaches it through the hub: the rank that it cost and the reward that it
// earned show at once, and news of another player changes nothing.
TEST_F(ArenaJourney, ADefenceReportedByTheHubMovesTheRankAndLightsTheDefenceRewards) {
    SignIn();
    EnterArena();
    ASSERT_EQ(TextOf("Arena_MainPanel/seasonRankText"), "25");
    ASSERT_FALSE(IsVisible("Arena_MainPanel/defenseReward/notification"));
    const auto report = [this](std::string_view playerId) {
        Server().Push(
            "UPDATE_ARENA_DEFENSE_RESULT",
            fmt::format(R"({{"PlayerId": "{}", "Rank": 30, "Score": 0, "ClaimableDefenseRewardCount": 2}})", playerId),
            true);
        AwaitBackend();
        Seconds(0.5);
    };
    report("somebody-else");
    EXPECT_EQ(TextOf("Arena_MainPanel/seasonRankText"), "25");
    EXPECT_FALSE(IsVisible("Arena_MainPanel/defenseReward/notification"));
    report(PlayerId());
    EXPECT_EQ(TextOf("Arena_MainPanel/seasonRankText"), "30");
    EXPECT_TRUE(IsVisible("Arena_MainPanel/defenseReward/notification"));
    EXPECT_TRUE(Find<GameButton>("Arena_MainPanel/defenseReward/button")->IsInteractable());
    EXPECT_EQ(Arena()->ClaimableDefenseRewardCount(), 2);

    // A report that repeats what the screen holds tells its parts nothing; the arena's own record tells them all.
    int told = 0;
    Arena()->EventCurrentRankUpdated.Add(&listener, [&](int) { ++told; });
    Arena()->EventCurrentScoreUpdated.Add(&listener, [&](int) { ++told; });
    Arena()->EventClaimableDefenseRewardCountUpdated.Add(&listener, [&](int) { ++told; });
    report(PlayerId());
    EXPECT_EQ(told, 0);
    Arena()->RequestGetArena();
    AwaitBackend();
    Seconds(0.5);
    EXPECT_EQ(told, 3);
}

// A press that reaches a card while the screen draws its opponents anew is not taken: that opponent is leaving the
// offer. The bout follows the card pressed once the new ones stand, under its name across the top and in the history.
TEST_F(ArenaJourney, APressWhileTheOpponentsAreDrawnAnewIsNotTakenAndTheBoutIsTheCardsOpponent) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    EnterLobby(R"({"Characters": )" + characters + "}");
    Game().GetArenaManager()->GetCurrentArenaCampaign()->ModifierIds = {"mod-ranger-30", "mod-fang-30"};
    OpenArena();
    EnterAttack();
    const std::string leaving = Attack().CurrentOpponentSquads().front().PlayerCode;
    // The screen's own refresh falls due, and the fresh pools are slow to come.
    const size_t pools = Server().RequestCount("/api/Arena/list_opponent_pool");
    Server().InjectFault(
        {.path = "/api/Arena/list_opponent_pool", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    Seconds(Game().GetGameDataManager()->GetGameConfig()->ArenaAutoRefreshOpponentTime - 1);
    WaitUntil([&] { return Server().RequestCount("/api/Arena/list_opponent_pool") > pools; }, "the fresh pools asked",
              5);
    Find<GameButton>("opponent0/selectButton")->RaiseOnClicked();
    Seconds(0.3);
    EXPECT_TRUE(IsArenaScreen(ArenaMenuStateTypeEnum::Attack)) << "the press on a leaving card is not taken";
    const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
    ASSERT_TRUE(mode);
    EXPECT_NE(mode->OpponentCode(), leaving);

    AwaitBackend();
    WaitUntil([this] { return !Attack().CurrentOpponentSquads().empty(); }, "the fresh opponents");
    WaitFor("opponent0/selectButton");
    Seconds(0.8);
    const std::string card = TextOf("opponent0/nameText");
    Press("opponent0/selectButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Squad); }, "the squad screen");
    WaitFor("SquadDisplayPanel/arenaDeployButton");
    Seconds(1);
    Press("SquadDisplayPanel/arenaDeployButton");
    AwaitBackend();
    WaitUntil([this] { return IsBattleState(GameplayStateType::PreCombat); }, "the pre-combat panel", 60);
    WaitFor("arenaModifierPanel/startButton");
    Seconds(0.6);
    Tap("arenaModifierPanel/startButton");
    WaitUntil([this] { return IsBattleState(GameplayStateType::Combat); }, "the fight", 30);
    WaitFor("MatchFactionInfoGroup/enemyTeamName");
    Seconds(1);
    EXPECT_EQ(TextOf("MatchFactionInfoGroup/enemyTeamName"), card);
    EXPECT_EQ(mode->CurrentOpponentRank(), mode->SelectedEnemy()->Rank) << "the rank of the opponent fought";
    WaitUntil([this] { return IsBattleState(GameplayStateType::Result); }, "the result", 900);
    WaitFor("rankUpdatePopup/closeButton");
    Seconds(1);
    Tap("rankUpdatePopup/closeButton");
    WaitUntilGone("rankUpdatePopup");
    WaitFor("continueButton");
    Seconds(0.6);
    Tap("continueButton");
    WaitUntil(
        [this] {
            return IsArenaScreen(ArenaMenuStateTypeEnum::Attack) && !Game().GetStateNavigationManager()->IsNavigating();
        },
        "the attack screen again", 60);
    WaitFor("opponent0/selectButton");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return IsArenaScreen(ArenaMenuStateTypeEnum::Main) && !Main().IsMainRoutineRunning(); },
              "the arena's main screen", 30);
    WaitFor("Arena_MainPanel/historyButton");
    Seconds(1);
    Press("Arena_MainPanel/historyButton");
    WaitFor("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/moreInfoButton");
    EXPECT_EQ(TextOf("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/profileNameText"), card);
}

} // namespace
} // namespace pellinor
