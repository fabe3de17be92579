/*
 * Walks the operation modes the way a player does: lobby, hub card, chapter or tower page, act or
 * floor, squad step, battle, result and back, pressing controls by their path names. One fixture
 * holds the shared steps, and each test joins them and compares what the page shows with the
 * player record read from the sandbox server. The waits poll conditions while frames run, and
 * those frames also drive the state machine that hosts the battle. The menu states are looked up
 * anew at nearly every use, since a battle replaces them, and most casts rest on a state check
 * made just before. A test that patches the player or reads its record has to sign in first, and
 * the navigation route has to exist before a battle or shop is left.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/backend/enums/shop_enums.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/harvest/states/anima_harvest_states.h"
#include "game/modes/operation_act_step.h"
#include "game/modes/tower/states/tower_states.h"
#include "game/modes/tower/tower_manager.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/states/squad_menu_display_substate.h"
#include "game/ui/widgets/tooltips.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

#include <regex>

namespace pellinor {
namespace {

// Limit for the wait from the start of a fight to its result panel. It is far above the 5 to 60
// that the other explicit waits here use, because a whole battle is played out on auto within it.
constexpr double BATTLE_LIMIT = 900;

/// The operation modes beyond the expedition, from the hub's cards through their menus to a battle and back.
class ModesJourney : public LobbyJourney {
protected:
    /// The battle's host is ticked here as the game ticks its own machine.
    void Frame(double seconds = FRAME) override {
        // The journey's own frame runs first, then the machine gets the same step, narrowed to
        // float. `machine` may still be null in frames that run before the game's host exists,
        // hence the test. Without this override nothing here would advance the states that the
        // waits below poll.
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Looks the operation menu up by its index on each call, so no caller holds a reference across
    // the rebuild that follows a battle. The result is dereferenced unchecked: the menu controller
    // must exist and have this state, which `IsInOperation` establishes for the pollers.
    OperationMenuState& Operations() const {
        return static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
    }
    // Tells whether the lobby is the running game state and its operation menu stands on the given
    // page. The tests are ordered so that each one guards the next: during a battle or while the
    // lobby scene loads there is no menu controller to ask, and the answer is false instead of a
    // null dereference. That makes it usable as a wait condition straight after a battle.
    bool IsInOperation(OperationMenuStateTypeEnum type) const {
        if (!machine->IsCurrentState(GameStateType::Lobby) || !Lobby().IsSceneLoaded() ||
            !Lobby().GetMenuStateController())
            return false;
        return Menus().IsCurrentState(MenuStateTypeEnum::Operation) && Operations().GetCurrentState() &&
               Operations().GetCurrentState()->Type() == type->TypeIndex;
    }
    // `playerPatch` is JSON merged into the player before the lobby opens, such as an XP value
    // that raises the team level; left empty, the starter player is used. Tests that need the
    // server's present data for their patch have to call `SignIn` before this.
    void EnterHub(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        // What the start-up has set by the time the player reaches the lobby: the way back from a battle.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("operationButton");
        // The selection state becomes current before its main panel is up, so both are asked for.
        // A card pressed on the state alone could still be missing from the screen.
        WaitUntil(
            [this] {
                return IsInOperation(OperationMenuStateTypeEnum::Selection) &&
                       static_cast<OperationSelectionState&>(*Operations().GetCurrentState()).IsMainPanelShowed();
            },
            "the hub");
    }

    /// The hub's card of a mode, until that mode's first step is on the screen.
    void OpenModeCard(std::string_view card, OperationMenuStateTypeEnum mode, std::string_view firstButton) {
        // `card` names the card's object and the button is found beneath it, so "towerButton" and
        // "gauntletButton" can each have an `operationButton` of their own without clashing.
        Press(fmt::format("{}/operationButton", card));
        WaitUntil([this, mode] { return IsInOperation(mode); }, "the mode");
        // `firstButton` belongs to the mode's first page. Waiting for it after the state change
        // covers the time in which the state is current but its page has not been filled.
        WaitFor(firstButton);
        Seconds(0.5); // the page eases in
    }
    template <class Owner>
    Owner& Mode() const {
        // The cast is unchecked: `Owner` must be the class of the page that is current right now,
        // so callers go through `OpenModeCard` or `IsInOperation` first. The reference stays good
        // when the player merely goes back to the hub, but not over a battle, after which the menu
        // is built again.
        return static_cast<Owner&>(*Operations().GetCurrentState());
    }
    // Shared ending of the tests that leave a mode. It waits for the state and for a hub card,
    // then looks at one control of the drill, gauntlet and harvest pages to see that the page left
    // is really hidden. It finishes in the hub, so another card can be opened at once.
    void ExpectBackInHub() {
        WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub");
        WaitFor("tacticalDrillsButton/operationButton");
        EXPECT_FALSE(IsVisible("tacticalDrillModePanel/modeBackButton"));
        EXPECT_FALSE(IsVisible("gauntletBossPanel/leftBoss/chapterButton"));
        EXPECT_FALSE(IsVisible("animaHarvestModePanel/modeBackButton"));
        // The hub's own top bar takes the presses: the mode's header bar is gone with the mode.
        Seconds(0.5);
        EXPECT_THAT(MisplacedPressables("operationMenuPanel/topBar"), testing::IsEmpty());
        EXPECT_FALSE(IsVisible("headerBarPanel"));
    }

    // Valid only while the operation menu stands on the tower page, as the current state is cast
    // to it unchecked. `IsInTowerState` keeps to that by testing the operation page before it
    // calls this.
    TowerStateController& Tower() const {
        return *static_cast<OperationTowerState&>(*Operations().GetCurrentState()).GetTowerStateController();
    }
    bool IsInTowerState(TowerStateTypeEnum type) const {
        return IsInOperation(OperationMenuStateTypeEnum::Tower) && Tower().IsCurrentState(type);
    }
    // Valid only in the tower's floor selection. `WaitForFloors` is what makes it so, and it has
    // to be called again after each battle or trip to the squad step, because this reads whichever
    // tower state is current.
    TowerFloorSelectionState& Floors() const { return static_cast<TowerFloorSelectionState&>(*Tower().CurrentState()); }
    // Goes through the hub to the page with both towers. The tower state being current is not
    // enough: `IsShown` is asked as well, and the right tower's button is waited for, since most
    // tests climb that tower.
    void EnterTower(std::string_view playerPatch = {}) {
        EnterHub(playerPatch);
        Press("towerButton/operationButton");
        WaitUntil(
            [this] {
                return IsInTowerState(TowerStateTypeEnum::Main) &&
                       static_cast<TowerMainState&>(*Tower().CurrentState()).IsShown();
            },
            "the towers");
        WaitFor("TowerModePanel/rightTower/enterButton");
        Seconds(0.5); // the page eases in
    }
    void WaitForFloors() {
        // Serves both the first opening of the floors and the return from a battle, where the
        // lobby has to load again. The second case is the reason for the limit of 60. `IsLoaded`
        // comes after the state test because `Floors` casts without checking.
        WaitUntil([this] { return IsInTowerState(TowerStateTypeEnum::FloorSelection) && Floors().IsLoaded(); },
                  "the floors", 60);
        WaitFor("TowerLevelPanel/enterButton");
        Seconds(0.5); // the column glides to the floor
    }
    // Gives the battle's own state controller, or null when the game is not in the playing state.
    // It can also still be null right after that state is entered, which is why callers wait for a
    // non-null value. The raw pointer does not keep the battle alive, so it is fetched again in
    // each poll rather than stored.
    GameplayStateController* Battle() const {
        if (!machine->IsCurrentState(GameStateType::GamePlaying))
            return nullptr;
        return static_cast<BaseGameplayingState&>(*machine->TryGetStateByIndex(GameStateType::GamePlaying))
            .GetGameplayStateController()
            .Get();
    }
    /// From the deploy button to the result of a battle fought on auto, then through its continue button.
    /// `atResult` looks at the result first.
    void FightAndContinue(const std::string& resultPicture = {}, const std::function<void()>& atResult = {}) {
        // Two waits instead of one: the short one fails early if the deploy never led to a battle,
        // and the long one is spent only on the fight itself.
        WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
        WaitUntil(
            [this] {
                // Being in the result state does not yet mean that the panel is up, so the panel
                // is asked for after the state, and the cast to the result state relies on that
                // order.
                GameplayStateController* battle = Battle();
                return battle && battle->IsCurrentState(GameplayStateType::Result) &&
                       static_cast<GameplayResultState&>(*battle->CurrentState()).IsResultPanelShown();
            },
            "the result", BATTLE_LIMIT);
        WaitFor("continueButton");
        Seconds(1);
        // An empty name takes no picture. Likewise an empty `atResult` converts to false and is
        // not called, so `FightAndContinue()` with no arguments just plays the battle through.
        if (!resultPicture.empty())
            Picture(resultPicture);
        if (atResult)
            atResult();
        // The helper ends with this press and does not wait for the lobby. Each caller then waits
        // for the page it expects, be it an act page or the floors, before it touches anything.
        Press("continueButton");
    }
    /// The drill's act step, looked up each time, as the operations menu is built again after a battle.
    TacticalDrillActSelectionState* DrillActs() const {
        if (!IsInOperation(OperationMenuStateTypeEnum::TacticalDrill))
            return nullptr;
        // The page type is compared before the cast, since the drill's machine may stand on its
        // chapters or its squad step, and may have no step at all. The pointer returned outlives
        // this `Ref`, so it is meant for immediate use and not for keeping over frames that may
        // change the page.
        const Ref<BaseState> step = Mode<OperationTacticalDrillState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<TacticalDrillActSelectionState*>(step.Get())
                   : nullptr;
    }
    // Dereferences the button it finds, so it may only be called while the result panel is on the
    // screen. That is the case in the `atResult` callback, which runs after the continue button
    // has appeared.
    bool IsNextStageOffered() const { return Find<UIGenericSecondaryButton>("nextStageButton")->IsInteractable(); }
};

// Checks the drill's chapter page against the player record, then feeds its selection handler two
// ids it has to refuse, and leaves by the page's own back button. No battle is fought, so the
// references to the drill and its chapters stay usable to the last line.
TEST_F(ModesJourney, TheDrillCardOpensItsChaptersWithTheTicketsAndBackLeadsToTheHub) {
    EnterHub();
    OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                 "TacticalDrillModeNode-rented[0]/button");
    auto& drill = Mode<OperationTacticalDrillState>();
    ASSERT_TRUE(drill.GetCurrentState());
    EXPECT_EQ(drill.GetCurrentState()->Type(), OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex);
    auto& chapters = static_cast<TacticalDrillModeSelectionState&>(*drill.GetCurrentState());
    EXPECT_EQ(Game().GetGameModeManager()->CurrentMode(), GameModeEnum::TacticalDrill);

    // Six drill chapters in their order; the gauntlet's chapters share the table but not the page.
    EXPECT_EQ(TextOf("TacticalDrillModeNode-rented[0]/modeNameText"), "Enforcer Drill");
    EXPECT_EQ(TextOf("TacticalDrillModeNode-rented[5]/modeNameText"), "Support Drill");
    EXPECT_FALSE(IsVisible("TacticalDrillModeNode-rented[6]/button"));
    // The count comes from the server's record instead of being written here, so the test holds
    // whatever number the starter is given. With 3 tickets of 5, for example, the page's text
    // would have to end in " 3/5".
    const int tickets = std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"));
    EXPECT_EQ(chapters.CurrentDrillsTicket(), tickets);
    EXPECT_TRUE(TextOf("tacticalDrillModePanel/ticketText")
                    .ends_with(fmt::format(" {}/{}", tickets, chapters.MaxDrillsTicket())))
        << TextOf("tacticalDrillModePanel/ticketText");
    // Compares two truth values: the countdown runs exactly when a ticket is missing, and must
    // stand still when the count is at its maximum.
    EXPECT_EQ(chapters.IsRechargeCountdownRunning(), tickets < chapters.MaxDrillsTicket());
    Picture("drill-chapters-16x9");
    // 1440 by 1080 is a 4:3 screen. Two frames let the layout follow the new size before the
    // picture, and the size is then put back so that the later presses happen on the 16:9 layout
    // again.
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("drill-chapters-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);

    // The handler is called directly because no node on this page carries these ids. The first is
    // a real gameplay mode that belongs to the harvest, the second is no known mode at all, and
    // each has its own error. Neither may move the page on, which the state check after them
    // confirms.
    chapters.OnTacticalDrillModeSelected("vesper-hunt");
    ExpectError("OnTacticalDrillModeSelected: this gameplay mode vesper-hunt is invalid for tactical drill");
    chapters.OnTacticalDrillModeSelected("no-such-drill");
    ExpectError("OnTacticalDrillModeSelected: mode id no-such-drill is not exist in GameplayModeEnum");
    EXPECT_EQ(drill.GetCurrentState()->Type(), OperationGameplayStateTypeEnum::GameplayModeSelection->TypeIndex);

    Press("tacticalDrillModePanel/modeBackButton");
    ExpectBackInHub();
    // `drill` is the operation page itself, which the menu keeps after leaving it. Its inner step
    // must be gone, so that a later visit starts on the chapters again.
    EXPECT_FALSE(drill.GetCurrentState()) << "the drill's machine goes with its state";
}

// Follows the tickets through a whole round: full at first, fewer after a won act, fewer again
// after a sweep. At each step the server's record and the client's model have to give the same
// number, which shows that the client takes over the answers without signing in again.
TEST_F(ModesJourney, ADrillActFoughtOnAutoChargesItsTicketAndOpensTheNextAct) {
    EnterHub(R"({"XP": 1500})"); // team level 11: the second grade asks for level 8
    OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                 "TacticalDrillModeNode-rented[0]/button");
    Press("TacticalDrillModeNode-rented[0]/button");
    // Looks the page up on every use. The lambda can thus be kept for the whole test although the
    // fight in the middle replaces the object behind it.
    const auto acts = [this] { return DrillActs(); };
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the drill's acts");
    WaitFor("Operation_TacticalDrillPanel/enterButton");
    Seconds(0.5);
    EXPECT_EQ(acts()->CurrentGameplayMode(), GameplayModeEnum::FromString("enforcer-drill"));
    ASSERT_TRUE(acts()->CurrentActData);
    // Copied as text, because `CurrentActData` will point to another act once the win has opened
    // the next one.
    const std::string firstAct = acts()->CurrentActData->ID;
    EXPECT_EQ(TextOf("Operation_TacticalDrillPanel/modeName"), "Enforcer Drill");
    // The starter's tickets are full: no recharge timer, on entry or after a ticket update.
    const auto ticketModel = [this] {
        // Asked for again at each call, since the record may be replaced when the server answers.
        // The result can be null, so the first use below is an assertion.
        return Game().GetUserDataManager()->UserData().GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(
            DrillsTicketTypeEnum::TacticalDrillTicket);
    };
    ASSERT_TRUE(ticketModel());
    // A condition for what follows, not just a check: with a ticket missing the recharge timer
    // would rightly be shown, and the next lines would test nothing.
    ASSERT_EQ(ticketModel()->Current, acts()->MaxDrillsTicket());
    EXPECT_FALSE(IsVisible("Operation_TacticalDrillPanel/rechargeObject"));
    // Raises the update event by hand while no count has changed. The page's listener has to
    // decide from the count whether to show the timer, and must not show it merely because an
    // update came in.
    Game().GetUserDataManager()->UserData().GetPlayerDrillsTicket().EventPlayerDrillTicketUpdated();
    Frames(2);
    EXPECT_FALSE(IsVisible("Operation_TacticalDrillPanel/rechargeObject")) << "a ticket update keeps it hidden";
    EXPECT_FALSE(acts()->IsRechargeCountdownRunning());
    Picture("drill-acts-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("drill-acts-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);

    // Read before the squad step, so the difference after the fight covers whatever the start and
    // the end of the act charge between them.
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"));
    Press("Operation_TacticalDrillPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    FightAndContinue("drill-victory-16x9",
                     [this] { EXPECT_TRUE(IsNextStageOffered()) << "the next grade is open on the act page too"; });
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the drill's acts again", 60);
    Seconds(0.5);
    const int ticketsAfter = std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"));
    // Asks only that the count went down. The exact new number is kept in `ticketsAfter` and is
    // the base for the sweep's sum further on.
    EXPECT_LT(ticketsAfter, ticketsBefore) << "the act takes its tickets";
    EXPECT_TRUE(IsVisible("Operation_TacticalDrillPanel/rechargeObject")) << "below the maximum it counts down";
    EXPECT_TRUE(acts()->IsRechargeCountdownRunning());
    EXPECT_EQ(Game()
                  .GetUserDataManager()
                  ->UserData()
                  .GetPlayerDrillsTicket()
                  .TryGetDrillsTicketModelByType(DrillsTicketTypeEnum::TacticalDrillTicket)
                  ->Current,
              ticketsAfter);
    EXPECT_TRUE(Game().GetUserDataManager()->UserData().GetPlayerGameProgression().HasPlayed(
        GameProgressionEnum::Training, firstAct));
    ASSERT_TRUE(acts()->CurrentActData);
    // The new act is recognised by its predecessor instead of by a fixed id: whatever the page now
    // shows must name the act just won as the one before it.
    EXPECT_EQ(acts()->CurrentActData->PreviousActID, firstAct) << "the page comes back on the act that the win opened";
    Picture("drill-acts-after-16x9");

    // The first act, won with every star, sweeps twice for two tickets.
    Tap("GenericActNode-rented[0]/button");
    // The tap moves the page from the newly opened act back to the first. The data is waited for,
    // as the sweep controls act on the current act and would otherwise be pressed for the wrong
    // one.
    WaitUntil([&] { return acts()->CurrentActData && acts()->CurrentActData->ID == firstAct; }, "the first act");
    // One press takes the sweep count to 2. The server's count below must then fall by exactly
    // two, so `ticketsAfter` of 4 would leave 2.
    Press("Operation_TacticalDrillPanel/increaseSweepButton");
    EXPECT_EQ(acts()->CurrentSweepCount(), 2);
    Picture("drill-sweep-16x9");
    Press("Operation_TacticalDrillPanel/sweepButton");
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(1);
    Picture("drill-sweep-rewards-16x9");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current")), ticketsAfter - 2);
    EXPECT_EQ(Game()
                  .GetUserDataManager()
                  ->UserData()
                  .GetPlayerDrillsTicket()
                  .TryGetDrillsTicketModelByType(DrillsTicketTypeEnum::TacticalDrillTicket)
                  ->Current,
              ticketsAfter - 2);
    // Both sweeps travel in a single request. Two requests here would mean that the page repeats
    // the call per sweep instead of sending the count.
    EXPECT_EQ(Server().RequestCount("/api/gameplaysweep/sweep"), 1u);
    Press("GenericRewardPopup/closeButton");
    WaitUntil([&] { return !acts()->IsSweeping(); }, "the sweep's end");
}

// The handler sets a grade up only once the team has its level; the page, the lock and the result agree with it.
// The drill's and the harvest's act pages open with every grade of the row in view, the current one highlighted,
// the drill's page being filled while it is still hidden.
TEST_F(ModesJourney, TheDrillAndHarvestActRowsOpenWithEveryGradeInView) {
    // Inside this test the local type hides the fixture's `Mode<Owner>()`, so that helper cannot
    // be called here by its plain name. `chapter` is the node pressed on the first page, `page`
    // the act panel it opens, and `chapters` the panel that holds the way back to the hub.
    struct Mode {
        const char* card;
        OperationMenuStateTypeEnum state;
        const char* chapter;
        const char* page;
        const char* chapters;
    };
    const Mode modes[] = {
        {"tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill, "TacticalDrillModeNode-rented[0]/button",
         "Operation_TacticalDrillPanel", "tacticalDrillModePanel"},
        {"animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest, "AnimaHarvestModeNode-rented[0]/button",
         "Operation_AnimaHarvestPanel", "animaHarvestModePanel"}};
    EnterHub();
    for (const Mode& mode : modes) {
        // Names the page in any failure below, as the same checks run for both modes.
        SCOPED_TRACE(mode.page);
        OpenModeCard(mode.card, mode.state, mode.chapter);
        Press(mode.chapter);
        WaitFor(fmt::format("{}/enterButton", mode.page));
        Seconds(1.5); // the page eases in and the row settles
        // The rectangle of the scroll area is what the player can see of the row. A node may
        // exist, and even be active, yet lie outside it, so the edges are compared instead of the
        // visibility alone.
        const Rect row = RectOf(fmt::format("{}/actSelection/scrollRect", mode.page));
        const std::string nodes = fmt::format("{}/actSelection/GenericActNode-rented", mode.page);
        // An assertion, because the loop below addresses the nodes 0 to 2 by index and would look
        // up missing objects if there were fewer.
        ASSERT_EQ(Count(FindAll(nodes)), 3);
        for (int grade = 0; grade < 3; ++grade) {
            const Rect node = RectOf(fmt::format("{}[{}]", nodes, grade));
            // One unit of slack takes up rounding. With a row from 100 to 900, a node starting at
            // 99 still counts as in view and one starting at 98 does not; the right end is treated
            // the same way, up to 901.
            EXPECT_GE(node.x, row.x - 1) << "grade " << grade + 1 << " out of the row's left end";
            EXPECT_LE(node.XMax(), row.XMax() + 1) << "grade " << grade + 1 << " out of the row's right end";
        }
        EXPECT_TRUE(IsVisible(fmt::format("{}[0]/highlightObject", nodes))) << "the first grade is the current one";
        Picture(fmt::format("act-row-{}", mode.page));
        // Two steps back: the first leaves the act page for the chapters, the second leaves the
        // mode. The next turn of the loop then starts from the hub.
        Press("backButton");
        Press(fmt::format("{}/modeBackButton", mode.chapters));
        ExpectBackInHub();
    }
}

// The counterpart of the level 11 player above: the same fight is won, but the team level is too
// low for the second grade. The result, the act page and the popup must all treat that grade as
// closed, although its predecessor has been cleared.
TEST_F(ModesJourney, ADrillGradeAboveTheTeamLevelIsShownLockedAndSaysWhatOpensIt) {
    EnterHub(); // team level 1
    OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                 "TacticalDrillModeNode-rented[0]/button");
    Press("TacticalDrillModeNode-rented[0]/button");
    WaitUntil([this] { return DrillActs() && DrillActs()->IsLoaded(); }, "the drill's acts");
    WaitFor("Operation_TacticalDrillPanel/enterButton");
    Press("Operation_TacticalDrillPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    // The empty first argument skips the picture; only the look at the next-stage button is wanted
    // here.
    FightAndContinue({}, [this] { EXPECT_FALSE(IsNextStageOffered()) << "the next grade asks for team level 8"; });
    WaitUntil([this] { return DrillActs() && DrillActs()->IsLoaded(); }, "the drill's acts again", 60);
    Seconds(0.5);
    ASSERT_TRUE(DrillActs()->CurrentActData);
    EXPECT_EQ(DrillActs()->CurrentActData->ID, "enforcer-drill_01") << "the page stays on the grade that was won";
    EXPECT_TRUE(IsVisible("GenericActNode-rented[1]/lockObject")) << "the grade won opened the next in name only";
    Picture("drill-acts-level-locked-16x9");

    // Tapping the locked node has to explain the lock and leave the selection alone, which is why
    // the current act is compared once more after the popup has come up.
    Tap("GenericActNode-rented[1]/button");
    WaitFor("ConfirmPopup/text=Reach team level 8 to unlock this act.");
    Seconds(1);
    Picture("drill-acts-level-locked-popup-16x9");
    EXPECT_EQ(DrillActs()->CurrentActData->ID, "enforcer-drill_01");
}

// The act page is put away as soon as it has loaded and shown once it is filled: it never shows empty, at full
// strength, before it fades in.
TEST_F(ModesJourney, TheHarvestActPageComesUpFilledWithoutAFlashOfItsEmptyLayout) {
    EnterHub(R"({"XP": 1500})");
    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[0]/button");
    Press("AnimaHarvestModeNode-rented[0]/button");
    // Counts the frames in which the page's title is visible. The loop steps one frame at a time
    // so that a single frame with the empty layout cannot slip by between two looks.
    int shownFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // Frames before the page comes up are skipped, not failed. How long loading takes is not
        // what is being tested.
        if (!IsVisible("Operation_AnimaHarvestPanel/modeName"))
            continue;
        ++shownFrames;
        // From the first visible frame on, the title must already be the chosen ground's. The
        // assertion stops at the first wrong frame and reports its number.
        ASSERT_EQ(TextOf("Operation_AnimaHarvestPanel/modeName"), "Vesper Hunt") << "frame " << frame;
    }
    // Keeps the test from passing on a page that never appeared: at least 31 of the 60 frames must
    // have shown it.
    EXPECT_GT(shownFrames, 30) << "the page came up";
}

// The harvest charges stamina instead of tickets. The test also changes the language with the act
// page open, then fights the act and compares the charge with the cost that the act's own data
// gives.
TEST_F(ModesJourney, AHarvestActFoughtOnAutoChargesItsStaminaAndComesBackToTheGround) {
    EnterHub(R"({"XP": 1500})"); // far from the next level, whose refill would hide the charge
    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[0]/button");
    Press("AnimaHarvestModeNode-rented[0]/button");
    // The harvest's version of `DrillActs`: null unless the harvest's act page is current, and
    // looked up anew on each call, so it works before and after the battle alike.
    const auto acts = [this]() -> AnimaHarvestActSelectionState* {
        if (!IsInOperation(OperationMenuStateTypeEnum::AnimaHarvest))
            return nullptr;
        const Ref<BaseState> step = Mode<OperationAnimaHarvestState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<AnimaHarvestActSelectionState*>(step.Get())
                   : nullptr;
    };
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the ground's acts");
    WaitFor("Operation_AnimaHarvestPanel/enterButton");
    Seconds(0.5);
    EXPECT_EQ(TextOf("Operation_AnimaHarvestPanel/modeName"), "Vesper Hunt");
    ASSERT_TRUE(acts()->CurrentActData);
    const std::string firstAct = acts()->CurrentActData->ID;
    // Cost and id are copied now, since the page's data is replaced when the lobby comes back and
    // may then describe another act.
    const int cost = acts()->CurrentActData->StaminaConsumption;
    Picture("harvest-acts-16x9");
    // The grades, objectives and sweep rule follow a change of language while the page is open.
    SwitchLanguage("TH");
    // The helper gives the Latin words it finds under the panel, so an empty text means that
    // nothing was left untranslated. A word that stayed behind appears in the failure itself.
    EXPECT_EQ(LatinWordsShown("Operation_AnimaHarvestPanel"), "");
    Picture("harvest-acts-th-16x9");
    SwitchLanguage("EN");
    EXPECT_EQ(TextOf("Operation_AnimaHarvestPanel/modeName"), "Vesper Hunt");

    const int staminaBefore = std::stoi(Server().ReadPlayer("/Stamina/Current"));
    Press("Operation_AnimaHarvestPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    FightAndContinue("harvest-victory-16x9");
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the ground's acts again", 60);
    Seconds(0.5);
    // An exact sum, unlike a mere decrease: a cost of 10 with 120 before has to leave 110.
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Stamina/Current")), staminaBefore - cost) << "the win takes its stamina";
    // The client works its stamina out instead of just showing the stored number, so it is
    // compared with the server's record separately.
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Stamina/Current")),
              SharedContext::Get<StaminaManager>()->CalculateCurrentStamina().CurrentStamina);
    EXPECT_TRUE(Game().GetUserDataManager()->UserData().GetPlayerGameProgression().HasPlayed(
        GameProgressionEnum::Harvest, firstAct));
    Picture("harvest-acts-after-16x9");
}

// Takes the first boss from its card to the result and back. On the way it looks at the portrait's
// frame in the drawn picture and at the objectives announced before the fight, neither of which
// the other gauntlet tests cover.
TEST_F(ModesJourney, AGauntletBossFoughtOnAutoChargesItsTicketAndComesBackToItsDifficulties) {
    // A trained squad, so that the boss falls, and a player of the level that opens the gauntlet.
    SignIn();
    // Rewrites the XP of every character in the record as text: `"XP": 0` becomes `"XP": 100000`,
    // and the optional space in the pattern accepts both ways of writing the JSON. This needs the
    // signed-in player, because it starts from the characters the server already holds.
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    // The characters' JSON is pasted into the patch as it is. The team's own XP of 1500 stands
    // outside it and was not touched by the replacement, which ran on the characters alone.
    EnterHub(R"({"XP": 1500, "Characters": )" + characters + "}");
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    Press("gauntletBossPanel/leftBoss/chapterButton");
    const auto acts = [this]() -> GauntletActSelectionState* {
        if (!IsInOperation(OperationMenuStateTypeEnum::Gauntlet))
            return nullptr;
        const Ref<BaseState> step = Mode<OperationGauntletState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<GauntletActSelectionState*>(step.Get())
                   : nullptr;
    };
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the boss's difficulties");
    WaitFor("Operation_GauntletPanel/enterButton");
    Seconds(0.5);
    EXPECT_EQ(acts()->CurrentGameplayMode(), GameplayModeEnum::FromString("regius-gauntlet"));
    ASSERT_TRUE(acts()->CurrentActData);
    EXPECT_EQ(acts()->CurrentActData->ID, "regius-gauntlet_01");
    EXPECT_EQ(TextOf("Operation_GauntletPanel/difficulty1/difficultyText"), "Grade I");
    EXPECT_TRUE(IsVisible("Operation_GauntletPanel/difficulty3/lockedIndicator")) << "the third grade needs level 38";
    // The boss's bust, cut square, stands in a gold-framed card with its corners inside the frame's rounding.
    const Rect frame = RectOf("Operation_GauntletPanel/enemyPortraitFrame");
    const Rect art = RectOf("Operation_GauntletPanel/enemyPortraitImage");
    // The art has to keep at least 4 units from the frame on all four sides. For a frame from 100
    // to 300 across, the art may reach from 104 to 296.
    EXPECT_TRUE(frame.x + 4 <= art.x && art.XMax() <= frame.XMax() - 4 && frame.y + 4 <= art.y &&
                art.YMax() <= frame.YMax() - 4)
        << "the art inside its frame";
    // One picture serves all four samples, so they show the same moment. It is taken after the
    // half second of easing, as a page still fading in would give mixed colours.
    const TexturePtr drawn = Shot();
    const Color gold = Color::FromHex(0xF2C25B);
    // Samples the middle of the left, right, one horizontal and the other horizontal edge, each
    // 1.5 units inside the frame. The middles stay clear of the rounded corners, where the frame's
    // gold may be missing.
    for (const auto& [x, y] : {std::pair{frame.x + 1.5f, frame.y + frame.height / 2},
                               {frame.XMax() - 1.5f, frame.y + frame.height / 2},
                               {frame.x + frame.width / 2, frame.y + 1.5f},
                               {frame.x + frame.width / 2, frame.YMax() - 1.5f}}) {
        // The coordinates are cut to whole pixels, so a frame starting at 100 is sampled at 101,
        // within its border.
        const Color pixel = drawn->GetPixel(int(x), int(y));
        // Adds up the differences of the three channels. Being off by 0.1 in each gives 0.3 and
        // passes, while 0.15 in each gives 0.45 and fails; smoothing at the edge is thus
        // tolerated, but not another colour.
        EXPECT_LT(std::abs(pixel.r - gold.r) + std::abs(pixel.g - gold.g) + std::abs(pixel.b - gold.b), 0.4f)
            << "the frame's edge at " << x << ", " << y;
    }
    Picture("gauntlet-acts-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("gauntlet-acts-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);

    // Kept from the server's record so that the check after the fight can demand exactly one
    // ticket less.
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current"));
    Press("Operation_GauntletPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    // The boss's pre-combat popup names each of the three stars that the result then counts.
    WaitFor("storyGroup/storyLine3/normalText");
    // The wait above is for the third line, so the first two have appeared by now. The pause lets
    // them settle before the texts are read and the picture is taken.
    Seconds(0.6);
    EXPECT_EQ(TextOf("storyGroup/storyLine1/normalText"), "Defeat every enemy");
    EXPECT_EQ(TextOf("storyGroup/storyLine2/normalText"), "Clear within 2:30");
    EXPECT_EQ(TextOf("storyGroup/storyLine3/normalText"), "No cadet falls");
    Picture("gauntlet-precombat-16x9");
    // The popup is not dismissed here: the battle goes on to its result without a further press.
    FightAndContinue("gauntlet-result-16x9");
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the boss's difficulties again", 60);
    Seconds(0.5);
    const int ticketsAfter = std::stoi(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current"));
    EXPECT_EQ(ticketsAfter, ticketsBefore - 1) << "the fight takes its ticket";
    // The client's model must agree with the record the server keeps, not just show some lower
    // number.
    EXPECT_EQ(Game()
                  .GetUserDataManager()
                  ->UserData()
                  .GetPlayerDrillsTicket()
                  .TryGetDrillsTicketModelByType(DrillsTicketTypeEnum::GauntletDrillsTicket)
                  ->Current,
              ticketsAfter);
    Picture("gauntlet-acts-after-16x9");
}

// Shows that a gauntlet grade depends on the team level and not on the grade before it. The player
// has no progress with this boss, goes straight to the second grade, and the clear must be
// recorded under that grade's id.
TEST_F(ModesJourney, AGauntletGradeThatTheLevelOpensIsFoughtBeforeTheGradeBelowIt) {
    // A trained squad of a player whose level opens the second grade, who has not fought the first.
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    EnterHub(R"({"XP": 1500, "Characters": )" + characters + "}");
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    Press("gauntletBossPanel/leftBoss/chapterButton");
    WaitFor("Operation_GauntletPanel/enterButton");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("Operation_GauntletPanel/difficulty2/lockedIndicator")) << "level 8 opens the second grade";
    Press("Operation_GauntletPanel/difficulty2/selectButton");
    // The selection has to be confirmed before entering, because the enter button starts whichever
    // grade is selected at that moment.
    WaitFor("Operation_GauntletPanel/difficulty2/selectedIndicator");
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current"));
    Press("Operation_GauntletPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    FightAndContinue();
    // The battle has replaced the menus, so the page is waited for by its button, with the longer
    // limit that a reload of the lobby needs.
    WaitFor("Operation_GauntletPanel/enterButton", 60);
    // The record is read as JSON text, so a grade without progress would come back as the word
    // `null`. Anything else means that the clear has been stored.
    EXPECT_TRUE(Server().ReadPlayer("/GameProgressions/Training/ActProgression/regius-gauntlet_02") != "null")
        << "the second grade is cleared";
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/DrillsTickets/GauntletDrillsTicket/Current")), ticketsBefore - 1);
}

// One long round per language through both modes, with each screen measured at several shapes.
// Each round begins and ends in the main menu, so the second one runs on what the first has left
// behind, including the acts it has won.
TEST_F(ModesJourney, TheHarvestAndGauntletScreensFitEveryShapeInBothLanguagesFromTheHubToTheResult) {
    // A trained squad, so that each fight is won, a player of the level that opens the gauntlet, and a first ground
    // cleared with every star, so that it can be swept.
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)");
    // Enters the lobby and not the hub, since each round switches the language first and opens the
    // hub itself. The route that `EnterHub` would have laid for the return from battle is
    // therefore made by hand on the next line.
    EnterLobby(R"({"XP": 1500, "Characters": )" + characters + R"(, "GameProgressions": {"Harvest": {"ActProgression":
        {"vesper-hunt_01": {"CompletedObjectives": ["obj-clear", "obj-time-90", "obj-no-death"]}}}}})");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    for (const std::string language : {"EN", "TH"}) {
        SwitchLanguage(language);
        // Binds the round's language, so the calls below give only a name for the pictures and the
        // panel to be measured.
        const auto look = [&](const std::string& name, std::string_view scope) {
            ExpectFitsEachShape(name, language, scope);
        };
        // Does the work of `FightAndContinue`, but also takes pictures of the running fight at
        // three shapes and measures the result panel instead of only taking its picture.
        const auto fightAndLook = [&](const std::string& name) {
            WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
            // Gives the fight time to get going, so the pictures show units and controls in use
            // and not the opening moment.
            Seconds(4);
            for (const auto& [width, height, shape] :
                 {std::tuple{1920, 1080, "16x9"}, std::tuple{1440, 1080, "4x3"}, std::tuple{2340, 1080, "19x9"}}) {
                Service<Screen>().SetSize(width, height);
                Seconds(0.3);
                Picture(fmt::format("{}-battle-{}-{}", name, shape, language));
            }
            // The size goes back to 16:9 before the long wait, so the fight is played out and the
            // result comes up in the usual layout.
            Service<Screen>().SetSize(1920, 1080);
            WaitUntil(
                [this] {
                    // Fetched again in every poll, as the battle's controller must not be kept
                    // over frames.
                    GameplayStateController* battle = Battle();
                    return battle && battle->IsCurrentState(GameplayStateType::Result) &&
                           static_cast<GameplayResultState&>(*battle->CurrentState()).IsResultPanelShown();
                },
                "the result", BATTLE_LIMIT);
            WaitFor("continueButton");
            Seconds(1);
            look(name + "-result", "ResultPanel");
            Press("continueButton");
        };
        Press("operationButton");
        WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub");

        OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                     "AnimaHarvestModeNode-rented[0]/button");
        look("harvest-grounds", "animaHarvestModePanel");
        Press("AnimaHarvestModeNode-rented[0]/button");
        // The first ground, which the first round's fight has moved on from.
        Press("Operation_AnimaHarvestPanel/GenericActNode-rented[0]/button");
        WaitFor("Operation_AnimaHarvestPanel/sweepButton");
        Seconds(0.5);
        look("harvest-acts", "Operation_AnimaHarvestPanel");
        Press("Operation_AnimaHarvestPanel/sweepButton");
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(1);
        look("harvest-sweep", "GenericRewardPopup");
        Press("GenericRewardPopup/closeButton");
        // The popup lies over the act page, so its button must have disappeared before the page's
        // own enter button can take a press.
        WaitUntilGone("GenericRewardPopup/closeButton");
        Press("Operation_AnimaHarvestPanel/enterButton");
        WaitFor("SquadDisplayPanel/deployButton");
        Seconds(0.5);
        // The squad step is titled with the stage's own name, not only its grade.
        EXPECT_EQ(TextOf("SquadDisplayPanel/stageNameText"), language == "TH" ? "ล่าเวสเปอร์ I" : "Vesper Hunt I");
        // The task news of the sweep keeps clear of the stage, where the squad stands between the presets and the
        // cards, at every shape.
        bool sawNews = false;
        // The callback runs at each shape after the resize, so the positions in it are read afresh
        // each time and none is carried over from another layout.
        ExpectFitsEachShape("harvest-squad", language, "SquadDisplayPanel", [&] {
            const Rect top = RectOf("SquadDisplayPanel/selectionRow"), cards = RectOf("SquadDisplayPanel/area0");
            // The free area is the full width of the screen between the top edge of the cards and
            // the lower edge of the preset row; y grows upwards. With cards ending at 300 and the
            // row starting at 900, it begins at 300 and is 600 high.
            const Rect stage{0, cards.YMax(), float(Service<Screen>().Width()), top.y - cards.YMax()};
            for (const Ref<SceneObject>& text : FindAll("ToastPopup_Panel/messageText")) {
                sawNews = true;
                // Measures the parent of the text, which is the news item's whole box and not just
                // its letters. A box reaching over the squad would be as much in the way as the
                // words.
                const Rect line = RectTransform::Of(text->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
                EXPECT_FALSE(line.Overlaps(stage)) << text->GetComponent<Text>()->GetText() << " lies over the squad";
            }
        });
        // By the time a later shape is measured the news may be gone, and the loop then checks
        // nothing. This flag makes sure that at least one item was really seen, otherwise the test
        // could pass without having compared anything.
        EXPECT_TRUE(sawNews) << "the sweep brings no task news";
        Press("SquadDisplayPanel/deployButton");
        fightAndLook("harvest");
        WaitFor("Operation_AnimaHarvestPanel/enterButton");
        Seconds(0.5);
        Press("backButton");
        Press("animaHarvestModePanel/modeBackButton");
        ExpectBackInHub();

        OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet,
                     "gauntletBossPanel/leftBoss/chapterButton");
        look("gauntlet-bosses", "gauntletBossPanel");
        Press("gauntletBossPanel/leftBoss/chapterButton");
        WaitFor("Operation_GauntletPanel/enterButton");
        Seconds(0.5);
        look("gauntlet-acts", "Operation_GauntletPanel");
        Press("Operation_GauntletPanel/enemyInfoButton");
        WaitFor("GauntletEnemyInfoPopup/closeButton");
        Seconds(0.5);
        look("gauntlet-enemies", "GauntletEnemyInfoPopup");
        Press("GauntletEnemyInfoPopup/elementPropertiesTabButton");
        Seconds(0.5);
        look("gauntlet-elements", "GauntletEnemyInfoPopup");
        Press("GauntletEnemyInfoPopup/closeButton");
        WaitUntilGone("GauntletEnemyInfoPopup/closeButton");
        Press("Operation_GauntletPanel/enterButton");
        WaitFor("SquadDisplayPanel/deployButton");
        Press("SquadDisplayPanel/deployButton");
        fightAndLook("gauntlet");
        WaitFor("Operation_GauntletPanel/enterButton");
        Seconds(0.5);
        // The gauntlet is left by the general back button on both pages, first to the bosses and
        // then to the hub, whereas the harvest's first page has a back button of its own.
        Press("backButton");
        WaitFor("gauntletBossPanel/leftBoss/chapterButton");
        Press("backButton");
        ExpectBackInHub();
        // Leaves the hub for the main menu, where the next round switches the language and presses
        // the operation button anew.
        Press("backButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        WaitFor("lobbyPanel/operationButton");
    }
}

// Follows one sweep that crosses a level: 1600 XP plus 100 gives 1700, past the 1650 that level 12
// needs. Before the sweep it checks which atlases the page holds and how a reward's tooltip works
// with the header bar, and at the end that leaving gives the atlases back.
TEST_F(ModesJourney, AHarvestSweepThatRaisesTheLevelShowsTheLevelUpAndTheActPageKeepsItsAtlasesWhileShown) {
    // The first act cleared with every star, and a player 50 XP short of level 12: one sweep brings 100.
    EnterHub(R"({"XP": 1600, "GameProgressions": {"Harvest": {"ActProgression": {"vesper-hunt_01":
        {"CompletedObjectives": ["obj-clear", "obj-time-90", "obj-no-death"]}}}}})");
    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[0]/button");
    // Taken from the game data and not from the page, because the list of atlases has to be known,
    // and their counts read, before the page opens and takes hold of them.
    const Shared<AnimaHarvestActData> firstAct =
        Game().GetGameDataManager()->TryGetAnimaHarvestActDataByID("vesper-hunt_01");
    ASSERT_TRUE(firstAct);
    const Set<std::string> atlases =
        OperationActStepCore::RewardAtlases(Game().GetGameDataManager().Get(), firstAct->Rewards, "journey");
    // At least two atlases are required, so the per-atlas checks below really cover several and
    // not a single shared one.
    ASSERT_GT(atlases.size(), 1u) << "the currency icons and the drops' icons";
    Map<std::string, int> heldBefore;
    for (const std::string& atlas : atlases)
        heldBefore[atlas] = UISimpleAtlasSpriteHelper::GetReferenceCount(atlas);

    Press("AnimaHarvestModeNode-rented[0]/button");
    const auto acts = [this]() -> AnimaHarvestActSelectionState* {
        if (!IsInOperation(OperationMenuStateTypeEnum::AnimaHarvest))
            return nullptr;
        const Ref<BaseState> step = Mode<OperationAnimaHarvestState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<AnimaHarvestActSelectionState*>(step.Get())
                   : nullptr;
    };
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the ground's acts");
    WaitFor("Operation_AnimaHarvestPanel/sweepButton");
    Seconds(0.5);
    ASSERT_TRUE(acts()->CurrentActData);
    EXPECT_EQ(acts()->CurrentActData->ID, "vesper-hunt_01");
    for (const std::string& atlas : atlases) {
        EXPECT_TRUE(UISimpleAtlasSpriteHelper::IsPreloadedDone(atlas)) << atlas;
        // Measured against the count before the page opened, as other screens may hold the same
        // atlas. One that had 2 holders must now have 3: the page takes one hold per atlas,
        // however many rewards draw from it.
        EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(atlas), heldBefore[atlas] + 1) << atlas;
    }

    // A reward's tooltip brings the header bar over it, fully visible; its hide button puts the bar back under.
    BaseGameEventServiceModule* lobby =
        Game().GetGameEventServiceManager()->TryGetEventServiceModule(BaseGameplayStateCore::LOBBY_MODULE_ID);
    ASSERT_TRUE(lobby);
    // Both lists record the events in the order in which they arrive. The listeners below write to
    // these locals by reference, so they have to be removed before the test ends.
    std::vector<bool> headerBarEnabled;
    std::vector<float> headerBarAlpha;
    lobby->AddListener(
        GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP,
        Bind(&listener, [&](const std::any& param) { headerBarEnabled.push_back(std::any_cast<bool>(param)); }));
    lobby->AddListener(
        GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA,
        Bind(&listener, [&](const std::any& param) { headerBarAlpha.push_back(std::any_cast<float>(param)); }));
    Press("ActInfoRewardSlot-rented[0]/gameButton");
    WaitFor("Operation_AnimaHarvestPanel/tooltipPanel/hideTooltipButton");
    // Comparing the whole list checks the number of events as well: exactly one `true`, and below
    // exactly one alpha of 1. A repeated or early event would make the list longer.
    EXPECT_EQ(headerBarEnabled, std::vector<bool>{true});
    EXPECT_EQ(headerBarAlpha, std::vector<float>{1.0f});
    {
        // The inner block limits how long the test itself holds the tooltip, so that this
        // reference is gone before the tooltip is hidden and the page moves on.
        const Ref<UIGenericTooltip> tooltip =
            Find<UIOperationTooltipPanel>("Operation_AnimaHarvestPanel/tooltipPanel")->CurrentDisplayTooltip();
        ASSERT_TRUE(tooltip);
        EXPECT_TRUE(tooltip->IsShow());
    }
    Seconds(0.5);
    // Drawn whole over the page, not clipped away by the reward scroll that holds its slot.
    EXPECT_TRUE(IsVisible("Operation_AnimaHarvestPanel/tooltipPanel/text=Lesson Notes I"));
    const Rect box = RectOf("Operation_AnimaHarvestPanel/tooltipPanel/text=Lesson Notes I");
    // The box has to lie between the bottom and the top of the screen, so a tooltip placed partly
    // off the screen fails here even though it counts as visible.
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.y + box.height, float(Service<Screen>().Height()));
    // So does the open tooltip, which stays open.
    SwitchLanguage("TH");
    EXPECT_EQ(LatinWordsShown("Operation_AnimaHarvestPanel"), "");
    Picture("harvest-reward-tooltip-th-16x9");
    SwitchLanguage("EN");
    EXPECT_TRUE(IsVisible("Operation_AnimaHarvestPanel/tooltipPanel/text=Lesson Notes I"));
    Pictures("harvest-reward-tooltip");
    Tap("Operation_AnimaHarvestPanel/tooltipPanel/hideTooltipButton");
    WaitUntilGone("Operation_AnimaHarvestPanel/tooltipPanel/hideTooltipButton");
    // Opening gave `true` and hiding adds `false`, in that order. The outer parentheses are needed
    // because the comma inside the braces would otherwise split the macro's arguments.
    EXPECT_EQ(headerBarEnabled, (std::vector<bool>{true, false}));
    // Both listeners go before the sweep. They hold references to local lists and would outlast
    // them, and any later header event would also end up in the lists.
    lobby->RemoveListener(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, &listener);
    lobby->RemoveListener(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, &listener);

    Press("Operation_AnimaHarvestPanel/sweepButton");
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("GenericRewardPopup/levelUpRewardHeader"));
    EXPECT_FALSE(IsVisible("GenericRewardPopup/genericRewardHeader"));
    EXPECT_EQ(TextOf("GenericRewardPopup/levelText"), "12");
    // The record is read as text, hence the quoted number: 1600 before the sweep and 100 from it.
    EXPECT_EQ(Server().ReadPlayer("/XP"), "1700");
    EXPECT_TRUE(acts()->IsSweeping()) << "until the rewards are closed";
    // The sweep moves the festival's task on; its news waits for the popup, whose top it would cover.
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText"));
    Pictures("harvest-sweep-level-up");
    Press("GenericRewardPopup/closeButton");
    WaitUntil([&] { return !acts()->IsSweeping(); }, "the sweep's end");
    // The news held back during the popup must come out now. Together with the check before the
    // closing, this shows that it was delayed and not dropped.
    WaitFor("ToastPopup_Panel/text=Finish 3 anima harvests");
    Seconds(0.3);
    Pictures("harvest-sweep-task-news");

    // Leaving the page lets its atlases go.
    Press("backButton");
    WaitFor("AnimaHarvestModeNode-rented[0]/button");
    // Back to the count from before the page was opened. A higher number would mean that the page
    // leaves a hold behind on each visit, a lower one that it gave back more than it took.
    for (const std::string& atlas : atlases)
        EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(atlas), heldBefore[atlas]) << atlas;
}

// Asks for a boss that the mode enum accepts but the mode data does not contain. The page must
// report it and open the first boss instead, on that boss's first grade, and every place that
// remembers the current mode has to follow.
TEST_F(ModesJourney, AGauntletBossGoneFromTheGameDataOpensTheFirstBoss) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    const auto acts = [this]() -> GauntletActSelectionState* {
        if (!IsInOperation(OperationMenuStateTypeEnum::Gauntlet))
            return nullptr;
        const Ref<BaseState> step = Mode<OperationGauntletState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<GauntletActSelectionState*>(step.Get())
                   : nullptr;
    };
    // The game knows a third boss whose record this game data lacks, and an act of the first boss is remembered.
    ExpectError("GauntletActSelectionState| Current GameMode <magus-gauntlet> doesn't exist in game mode data list, "
                "Use first game mode as default data");
    // Set before the selection so that the page finds it on opening. The remembered act belongs to
    // the very boss that the page falls back to, which makes it a tempting but wrong choice: it
    // was kept for the request and not for the replacement.
    Mode<OperationGauntletState>().SetCachedCurrentActID("regius-gauntlet_02");
    static_cast<GauntletModeSelectionState&>(*Mode<OperationGauntletState>().GetCurrentState())
        .OnGauntletBossSelected("magus-gauntlet");
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the first boss's difficulties");
    WaitFor("Operation_GauntletPanel/enterButton");
    Seconds(0.5);
    EXPECT_EQ(acts()->CurrentGameplayMode(), GameplayModeEnum::FromString("regius-gauntlet"));
    // The progression manager is asked as well as the page. If it still held the missing boss,
    // later steps that read the current mode from it would disagree with what is shown.
    EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(),
              GameplayModeEnum::FromString("regius-gauntlet"));
    ASSERT_TRUE(acts()->CurrentActData);
    EXPECT_EQ(acts()->CurrentActData->ID, "regius-gauntlet_01")
        << "the act remembered for the boss asked for is not carried over";
    EXPECT_EQ(TextOf("Operation_GauntletPanel/difficulty1/difficultyText"), "Grade I");
    Pictures("gauntlet-first-boss");

    // The grades and the time to the weekly reset follow a change of language while the page is open.
    const std::string countdownPath = "Operation_GauntletPanel/endDateCountdownText";
    // The countdown contains the Thai word for day only in Thai, so its absence here and its
    // presence after the switch show that the running text is rebuilt and not only the static
    // labels.
    EXPECT_EQ(TextOf(countdownPath).find("วัน"), std::string::npos);
    LocalizationHelper::SetLanguage("TH");
    Seconds(0.2);
    EXPECT_EQ(TextOf("Operation_GauntletPanel/difficulty1/difficultyText"), "ระดับ I");
    EXPECT_NE(TextOf(countdownPath).find("วัน"), std::string::npos) << TextOf(countdownPath);
    LocalizationHelper::SetLanguage("EN");
    Seconds(0.2);
    // Reads the third grade, which the Thai check did not, so more than one row is seen to follow
    // the language.
    EXPECT_EQ(TextOf("Operation_GauntletPanel/difficulty3/difficultyText"), "Grade III");
}

// Turns the page between the bosses with its arrows and expects the header bar, which is not part
// of that panel, to take on the new boss's name along with the stored mode.
TEST_F(ModesJourney, TheGauntletsHeaderNamesTheBossThatThePageTurnsTo) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    Press("gauntletBossPanel/leftBoss/chapterButton");
    WaitFor("Operation_GauntletPanel/enterButton");
    Seconds(0.5);
    EXPECT_EQ(TextOf("headerBarPanel/headerText"), "Trial of the King");
    // With two bosses the steps go round the end in both directions. From `regius-gauntlet`, next
    // gives `hina-gauntlet`, next again wraps to `regius-gauntlet`, and previous from there wraps
    // to `hina-gauntlet`.
    for (const auto& [button, mode, name] :
         {std::tuple{"Operation_GauntletPanel/nextButton", "hina-gauntlet", "Trial of the Thread"},
          {"Operation_GauntletPanel/nextButton", "regius-gauntlet", "Trial of the King"},
          {"Operation_GauntletPanel/previousButton", "hina-gauntlet", "Trial of the Thread"}}) {
        Press(button);
        // Two frames suffice for the header to take the name. There is no wait on the text, so a
        // header that followed only late would fail.
        Frames(2);
        EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), GameplayModeEnum::FromString(mode));
        EXPECT_EQ(TextOf("headerBarPanel/headerText"), name) << "after " << button << " to " << mode;
    }
}

// Starts from a saved choice that does not fit its boss: a grade id that exists, but under another
// boss. The page must report it and fall back to the first grade of the boss that was opened.
TEST_F(ModesJourney, AGauntletBossWhoseSavedGradeIsAnotherBossesOpensOnItsFirstGrade) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    // The device remembers, for the first boss, a grade of the second boss: an open one.
    auto saved = MakeShared<BasePlayerPrefsGameModeData>();
    saved->CurrentActID = "hina-gauntlet_01";
    // Stored under the first boss's mode although the id is the second boss's. It has to be done
    // before the card is opened, since the page reads the saved choice when it comes up.
    Game().GetGameplayProgressionManager()->SavePlayerPrefsModeProgression(
        GameplayModeEnum::FromString("regius-gauntlet"), saved);
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    ExpectError("GauntletActSelectionState : SetCurrentActData - Unable to find act data for id hina-gauntlet_01.");
    Press("gauntletBossPanel/leftBoss/chapterButton");
    const auto acts = [this]() -> GauntletActSelectionState* {
        if (!IsInOperation(OperationMenuStateTypeEnum::Gauntlet))
            return nullptr;
        const Ref<BaseState> step = Mode<OperationGauntletState>().GetCurrentState();
        return step && step->Type() == OperationGameplayStateTypeEnum::ActSelection->TypeIndex
                   ? static_cast<GauntletActSelectionState*>(step.Get())
                   : nullptr;
    };
    WaitUntil([&] { return acts() && acts()->IsLoaded(); }, "the boss's difficulties");
    EXPECT_EQ(acts()->CurrentGameplayMode(), GameplayModeEnum::FromString("regius-gauntlet"));
    // Asserted before the id is read: a page that gave up after the failed lookup would have no
    // act data at all.
    ASSERT_TRUE(acts()->CurrentActData);
    EXPECT_EQ(acts()->CurrentActData->ID, "regius-gauntlet_01");
}

// Goes home straight from a page two levels inside the operation menu, past the steps that the
// back button would take. The header bar belongs to neither page alone, so it has to be put away
// on this path too, both from a boss and from the harvest's grounds.
TEST_F(ModesJourney, HomeFromAGauntletBossTakesItsHeaderAwayWithIt) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    Press("gauntletBossPanel/leftBoss/chapterButton");
    WaitFor("Operation_GauntletPanel/enterButton");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("headerBarPanel/backButton"));
    Press("headerBarPanel/mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
    WaitFor("operationButton");
    // The pause lets anything that fades out finish, so the checks below see what stays and not
    // what is on its way out.
    Seconds(1);
    EXPECT_FALSE(IsVisible("headerBarPanel")) << "the boss's title, back button and currencies go with its page";
    EXPECT_FALSE(IsVisible("Operation_GauntletPanel"));
    Pictures("gauntlet-home-lobby");
    // The lobby takes the presses where the header stood.
    Press("operationButton");
    // Going in again proves more than the hidden header does: the press has to reach the lobby's
    // button, and the operation menu must open on the hub and not on the boss left behind.
    WaitUntil(
        [this] {
            return IsInOperation(OperationMenuStateTypeEnum::Selection) &&
                   static_cast<OperationSelectionState&>(*Operations().GetCurrentState()).IsMainPanelShowed();
        },
        "the hub");

    // The harvest's grounds, which share the modes' way out, do the same.
    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[1]/button");
    // Pressed from the grounds page itself, without opening an act, so this covers the way home
    // from a mode's first page.
    Press("headerBarPanel/mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
    WaitFor("operationButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("headerBarPanel"));
}

// A visit to each of the two modes without a battle: what their first pages show, which game mode
// gets selected, and the way back to the hub.
TEST_F(ModesJourney, TheGauntletShowsItsTwoBossesAndTheHarvestItsGroundsEachBackToTheHub) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton");
    // The mode is already set by opening the card, before a boss has been picked.
    EXPECT_EQ(Game().GetGameModeManager()->CurrentMode(), GameModeEnum::Gauntlet);
    EXPECT_FALSE(TextOf("gauntletBossPanel/leftBoss/bossName").empty());
    EXPECT_NE(TextOf("gauntletBossPanel/leftBoss/bossName"), TextOf("gauntletBossPanel/rightBoss/bossName"));
    // `rfind` with position 0 can match only at the start, so a result of 0 means that the text
    // begins with the bullet. The text itself is printed if it does not.
    EXPECT_EQ(TextOf("gauntletBossPanel/leftBoss/skillText").rfind(" \u2022 ", 0), 0u)
        << TextOf("gauntletBossPanel/leftBoss/skillText");
    Picture("gauntlet-bosses-16x9");
    Press("backButton");
    ExpectBackInHub();

    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[1]/button");
    EXPECT_EQ(Game().GetGameModeManager()->CurrentMode(), GameModeEnum::AnimaHarvest);
    EXPECT_EQ(TextOf("AnimaHarvestModeNode-rented[0]/modeNameText"), "Vesper Hunt");
    auto& grounds = static_cast<AnimaHarvestModeSelectionState&>(*Mode<OperationAnimaHarvestState>().GetCurrentState());
    // The harvest's answer to an id from another mode. The id is a valid gameplay mode, so the
    // refusal depends on its kind, and the page must be left able to go back as usual.
    grounds.OnAnimaHarvestModeSelected("enforcer-drill");
    ExpectError("OnAnimaHarvestModeSelected: this gameplay mode enforcer-drill is invalid for anima harvest");
    Picture("harvest-grounds-16x9");
    Press("animaHarvestModePanel/modeBackButton");
    ExpectBackInHub();
}

// Climbs two floors in a row. The first goes the full way with squad step, modifiers and pause;
// the second uses the option to skip the squad step. After each win the server's record, the
// highest open floor and the selected floor have to move up together, and each floor's reward is
// paid once.
TEST_F(ModesJourney, TheTowersShowTheirCadetsAndTimersAndAFloorWonOpensTheNextFloor) {
    EnterTower();
    EXPECT_EQ(TextOf("TowerModePanel/leftTower/towerName"), "Frost Spire");
    EXPECT_EQ(TextOf("TowerModePanel/rightTower/towerName"), "Ember Spire");
    // Only the start of the text is fixed, as the remaining time after it changes while the test
    // runs.
    EXPECT_EQ(TextOf("TowerModePanel/rightTower/towerTimer").rfind("Ends in ", 0), 0u)
        << TextOf("TowerModePanel/rightTower/towerTimer");
    Picture("tower-main-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("tower-main-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);

    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();
    EXPECT_EQ(Floors().HighestUnlockedFloorNumber(), 1) << "a new climber starts on the first floor";
    EXPECT_EQ(Floors().CurrentSelectedFloorNumber(), 1);
    EXPECT_EQ(TextOf("TowerLevelPanel/floorNumber"), "Floor 1");
    // The floor objects are numbered from 0, so index 1 is floor 2. The number shown to the player
    // is always one higher than the index used here.
    EXPECT_TRUE(IsVisible("TowerFloor-rented[1]/lockedMark")) << "the second floor waits for the first";
    EXPECT_FALSE(IsVisible("TowerFloor-rented[0]/lockedMark"));
    // The favoured cadets are drawn as the arena draws a squad: portraits in their rarity's frames, no name labels.
    for (const std::string_view slot : {"mainSlot", "subSlot1"}) {
        EXPECT_TRUE(IsVisible(fmt::format("TowerLevelPanel/{}/characterIcon", slot))) << slot;
        EXPECT_TRUE(IsVisible(fmt::format("TowerLevelPanel/{}/rarityFrameIcon", slot))) << slot;
        EXPECT_FALSE(IsVisible(fmt::format("TowerLevelPanel/{}/characterLevelComponent", slot))) << slot;
    }
    Picture("tower-floors-16x9");

    // A locked floor neither changes the information nor moves the column.
    Tap("TowerFloor-rented[2]/button");
    // A few frames give the tap time to have an effect. Without them the unchanged floor would
    // prove nothing.
    Frames(5);
    EXPECT_EQ(Floors().CurrentSelectedFloorNumber(), 1);

    Press("TowerLevelPanel/enterButton");
    Press("SquadDisplayPanel/deployButton");
    // The start of the floor has to be answered by the server before a battle can come up.
    AwaitBackend();
    // Before the fight, the tower's modifiers name the featured and the supporting cadet.
    WaitUntil([this] { return Battle() && IsVisible("towerModifierPanel/text=Ruvozoda deals 30% more damage."); },
              "the tower's modifiers", 60);
    EXPECT_TRUE(IsVisible("towerModifierPanel/text=Ashford deals 20% more damage."));
    Seconds(0.5);
    Picture("tower-precombat-16x9");
    // Paused, the overview names the floor and lists the same modifiers under the tower's header.
    Press("towerModifierPanel/startButton");
    // The pause button belongs to the fight, so the test waits until the battle has left the
    // modifiers' panel and stands in combat.
    WaitUntil([this] { return Battle()->IsCurrentState(GameplayStateType::Combat); }, "the fight", 30);
    Press("settingsGroup/pauseButton");
    WaitUntil([this] { return Battle()->IsCurrentState(GameplayStateType::Pause); }, "the pause", 5);
    WaitFor("pausePopup/overviewPanel");
    EXPECT_EQ(TextOf("overviewPanel/objectiveTitleText"), "TOWER MODIFIERS");
    EXPECT_TRUE(IsVisible("overviewPanel/modifierList/text=Ruvozoda deals 30% more damage."));
    EXPECT_TRUE(IsVisible("overviewPanel/modifierList/text=Ashford deals 20% more damage."));
    EXPECT_EQ(TextOf("overviewPanel/stageNameText"), "The Landing");
    // Each cadet's portrait keeps to its own row.
    EXPECT_GE(RectOf("overviewPanel/modifierList/iconContainer[0]").Min().y,
              RectOf("overviewPanel/modifierList/iconContainer[1]").Max().y);
    Seconds(0.4);
    Picture("tower-pause-overview-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("tower-pause-overview-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    // The squad tab lists Ashford's floor buff whole, however long its line, at each shape.
    Press("squadTabToggle");
    // Looks for Ashford by name, because the slot he takes in the squad is not fixed by the test.
    // Visibility is tested first, so no text is read from a slot without a cadet, and the search
    // ends at the first match.
    for (int slot = 1; slot <= 4; slot++) {
        if (IsVisible(fmt::format("toggle{}/toggle", slot)) &&
            TextOf(fmt::format("toggle{}/nameText", slot)) == "Ashford") {
            Press(fmt::format("toggle{}/toggle", slot));
            break;
        }
    }
    WaitFor("effectPanel/text=Damage dealt is changed by 20.0%");
    // The buff lasts the whole floor, so it shows no time running out.
    EXPECT_EQ(TextOf("effectPanel/effectRow-rented/descriptionText"),
              "Damage dealt is changed by 20.0%. (Cannot be removed)");
    for (const auto& [width, height, shape] : {std::tuple{1920, 1080, "16x9"}, std::tuple{1440, 1080, "4x3"}}) {
        SCOPED_TRACE(shape);
        Service<Screen>().SetSize(width, height);
        Seconds(0.4);
        EXPECT_THAT(CutTexts("effectPanel"), testing::IsEmpty());
        EXPECT_THAT(OverlappingTexts("effectPanel"), testing::IsEmpty());
        Picture(fmt::format("tower-pause-squad-{}", shape));
    }
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    // Goes back to the overview tab before resuming, where the button group with the resume button
    // is pressed.
    Press("overviewTabToggle");
    Press("buttonGroup/resumeButton");
    FightAndContinue("tower-victory-16x9");
    WaitForFloors();
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/HighestFloorCleared"), "1");
    // The end of the floor is reported exactly once, even though the battle was paused and its
    // tabs were used in between.
    EXPECT_EQ(Server().RequestCount("/api/tower/end"), 1u);
    // Cleared floor 1 opens floor 2, and the page moves its selection there by itself. The lock
    // marks below shift with it: index 1 loses its lock and index 2 keeps it.
    EXPECT_EQ(Floors().HighestUnlockedFloorNumber(), 2) << "the won floor opens the next";
    EXPECT_EQ(Floors().CurrentSelectedFloorNumber(), 2);
    EXPECT_EQ(TextOf("TowerLevelPanel/floorNumber"), "Floor 2");
    EXPECT_FALSE(IsVisible("TowerFloor-rented[1]/lockedMark"));
    EXPECT_TRUE(IsVisible("TowerFloor-rented[2]/lockedMark"));
    Picture("tower-floors-after-win-16x9");
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/ClaimedRewards"), "[1]")
        << "a floor pays its rewards when it is won, as the result showed";

    // With a tower squad formed, the squad step may be skipped: the next floor's battle starts at once.
    ASSERT_TRUE(Floors().IsSquadSkippable());
    Press("TowerLevelPanel/skipSquadToggle");
    EXPECT_TRUE(Floors().IsSettingSkipSquad());
    // The page and the tower manager are checked separately. The page is thrown away with the
    // battle, so only the manager's value can bring the choice back.
    EXPECT_TRUE(Game().GetTowerManager()->GetIsSkipSquad()) << "the choice is kept for the next visit";
    Press("TowerLevelPanel/enterButton");
    AwaitBackend();
    EXPECT_FALSE(IsVisible("SquadDisplayPanel"));
    FightAndContinue();
    WaitForFloors();
    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/HighestFloorCleared"), "2");
    EXPECT_EQ(Floors().CurrentSelectedFloorNumber(), 3);
    // Read from the page built after the battle, so the choice has survived the rebuild through
    // the manager.
    EXPECT_TRUE(Floors().IsSettingSkipSquad());

    EXPECT_EQ(Server().ReadPlayer("/ActiveTower/ActiveCampaigns/tower-east-01/ClaimedRewards"), "[1,2]");

    // Back on the overview nothing waits: the tower has not been reset, so no reset popup is offered.
    Press("backButton");
    WaitFor("TowerModePanel/rightTower/enterButton");
    // Leaves enough time for a popup to appear. Checked at once, its absence would say little.
    Seconds(1.5);
    EXPECT_FALSE(IsVisible("AccumulatedRewardPopup"));
    // No claim is sent, because both rewards were already paid with their wins, as the list
    // `[1,2]` above shows.
    EXPECT_EQ(Server().RequestCount("/api/tower/claim_available_reward"), 0u);
    Picture("tower-main-after-clears-16x9");
}

// The third floor's three enemies stand side by side inside the floor's panel with their names whole, at every shape
// and in both languages, and a locked floor's lock leaves its word and its number in view.
TEST_F(ModesJourney, AFloorOfThreeEnemiesFitsItsPanelAndALockedFloorKeepsItsWordInView) {
    EnterTower(R"({"ActiveTower": {"ActiveCampaigns": {"tower-east-01": {"CampaignId": "tower-east-01",
                 "HighestFloorCleared": 2, "ClaimedRewards": [1, 2]}}}})");
    for (const std::string language : {"EN", "TH"}) {
        SwitchLanguage(language);
        // The floors take the language as they open.
        Press("TowerModePanel/rightTower/enterButton");
        WaitForFloors();
        // Two cleared floors put the climber on the third, the one with three enemies. This is
        // asserted, as the measurements below would otherwise look at another floor's cards.
        ASSERT_EQ(Floors().CurrentSelectedFloorNumber(), 3);
        ExpectFitsEachShape("tower-three-enemies", language, "TowerLevelPanel");
        AtEachShape([this] {
            // The three cards are checked one by one against the info group, so a failure names
            // the card that sticks out.
            for (int card = 0; card < 3; ++card)
                ExpectInside(fmt::format("TowerLevelPanel/TowerEnemyCard-rented[{}]", card),
                             "TowerLevelPanel/floorInfoGroup");
            const Rect lock = RectOf("TowerFloor-rented[3]/lockBadge");
            for (const char* word : {"TowerFloor-rented[3]/floorLabel", "TowerFloor-rented[3]/numberText"}) {
                const Rect shown = RectOf(word);
                // The lock may stand on either side of the word as long as the two do not overlap
                // across. A lock from 10 to 40 and a word starting at 40 just pass; a word
                // starting at 39 fails.
                EXPECT_TRUE(lock.XMax() <= shown.x || shown.XMax() <= lock.x) << word << " lies under the lock";
            }
        });
        // Back to the towers, since the floors have to be opened again for the next language to
        // reach them.
        Press("HeaderBarCanvas/backButton");
        WaitFor("TowerModePanel/rightTower/enterButton");
        Seconds(0.5);
    }
    SwitchLanguage("EN");
}

// A climber who has cleared every floor stays on the top floor: there is no floor above it to open.
TEST_F(ModesJourney, ATowerClimbedToTheTopKeepsItsLastFloorSelected) {
    EnterTower(R"({"ActiveTower": {"ActiveCampaigns": {"tower-east-01": {"CampaignId": "tower-east-01",
                 "HighestFloorCleared": 6, "ClaimedRewards": [1, 2, 3, 4, 5, 6]}}}})");
    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();
    // The usual rule of one above the highest cleared floor would give 7 here, which does not
    // exist, so both values have to stop at 6.
    EXPECT_EQ(Floors().HighestUnlockedFloorNumber(), 6);
    EXPECT_EQ(Floors().CurrentSelectedFloorNumber(), 6);
    EXPECT_EQ(TextOf("TowerLevelPanel/floorNumber"), "Floor 6");
    // Covers all six floors, index 0 to 5: with everything cleared, no lock may remain.
    for (int node = 0; node < 6; ++node)
        EXPECT_FALSE(IsVisible(fmt::format("TowerFloor-rented[{}]/lockedMark", node))) << node;
    Seconds(1);
    Picture("tower-floors-all-cleared-16x9");
}

// The popup appears because a cleared floor is missing from the claimed list. With floors 1 to 3
// cleared and 1 and 3 claimed, only floor 2 is outstanding, and the sums must come from it alone.
// The climb goes on from the highest cleared floor plus one, which is 4.
TEST_F(ModesJourney, TheResetPopupSumsOnlyTheFloorsWhoseRewardsWait) {
    EnterTower(R"({"ActiveTower": {"ActiveCampaigns": {"tower-east-01": {"CampaignId": "tower-east-01",
                 "HighestFloorCleared": 3, "ClaimedRewards": [1, 3]}}}})");
    WaitFor("AccumulatedRewardPopup/confirmButton");
    EXPECT_EQ(TextOf("AccumulatedRewardPopup/descriptionText"),
              "The tower has been reset. Your climb continues from floor 4.");
    // Floor 2 pays 100 tower coins and 40 gems; floors 1 and 3 were paid out before.
    EXPECT_TRUE(IsVisible("AccumulatedRewardPopup/rewardNodeContainer/text=100"));
    EXPECT_TRUE(IsVisible("AccumulatedRewardPopup/rewardNodeContainer/text=40"));
    EXPECT_FALSE(IsVisible("AccumulatedRewardPopup/rewardNodeContainer/text=150"));
    EXPECT_FALSE(IsVisible("AccumulatedRewardPopup/rewardNodeContainer/text=50"));
    // The page must also know which tower the popup's confirm button would claim for.
    EXPECT_EQ(static_cast<TowerMainState&>(*Tower().CurrentState()).ClaimableCampaignId(), "tower-east-01");
}

// Lets a season run out while the player stands on its floors. The server's clock is moved instead
// of waiting, and the refresh that the countdown would trigger is requested by hand.
TEST_F(ModesJourney, ATowerSeasonThatEndsSendsThePlayerFromItsFloorsToTheSealedOverview) {
    EnterTower();
    // The overview asks again when the nearest season ends: in a little under three weeks.
    const std::optional<float> wait = Tower().TryGetSecondsToNextRefresh();
    // No value would mean that no season is running, so this is asserted before the number is
    // read.
    ASSERT_TRUE(wait);
    // In seconds, the wait has to lie between 1,728,000 and 1,814,400, which is 20 and 21 days.
    EXPECT_GT(*wait, 20 * 24 * 3600.0f);
    EXPECT_LT(*wait, 21 * 24 * 3600.0f);
    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();

    // 22 days is beyond the 21 at most that were left, so the season has certainly ended by the
    // server's clock when the next request arrives.
    Server().SetTime(Server().Now() + std::chrono::hours(24 * 22));
    Tower().RequestGetTower(); // what the countdown does once the season is over
    AwaitBackend();
    WaitUntil(
        [this] {
            return IsInTowerState(TowerStateTypeEnum::Main) &&
                   static_cast<TowerMainState&>(*Tower().CurrentState()).IsShown();
        },
        "the overview");
    // Besides the page, the mode handler must let go of the season. A leftover choice could
    // otherwise be used by a later start.
    EXPECT_FALSE(Game().GetGameModeManager()->GameModeHandler().As<TowerModeHandler>()->SelectedCampaignData())
        << "the ended season is no longer chosen";
    Seconds(1);
    EXPECT_EQ(TextOf("TowerModePanel/rightTower/towerName"), "???");
    EXPECT_FALSE(IsVisible("TowerModePanel/rightTower/timerPill")) << "a sealed tower has no time to show";
    Tap("TowerModePanel/rightTower/enterButton");
    Frames(3);
    EXPECT_TRUE(IsInTowerState(TowerStateTypeEnum::Main)) << "a sealed tower cannot be climbed";
    Picture("tower-main-sealed-16x9");
}

// Opens each tooltip of the floor page in turn and checks on which side of its button it appears.
// Each is closed again before the next, so that the rectangles measured belong to the tooltip just
// opened.
TEST_F(ModesJourney, TheFloorsExplainTheirCadetsBonusesInTooltips) {
    EnterTower();
    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();
    // A cadet's box opens to the right of its info button and leaves the whole button free.
    for (const auto& [button, title] :
         {std::pair{"mainInfo", "Ruvozoda Ascendant"}, std::pair{"subInfo", "Ashford Ascendant"}}) {
        SCOPED_TRACE(button);
        const std::string buttonPath = std::string("TowerLevelPanel/") + button;
        const std::string titlePath = std::string("TowerLevelPanel/tooltipPanel/text=") + title;
        Press(buttonPath);
        WaitFor(titlePath);
        Seconds(0.5);
        const Rect at = RectOf(buttonPath);
        const Rect box = RectOf("TowerLevelPanel/tooltipPanel/rightCenter");
        // The box must begin where the button ends or further right, so it never covers the button
        // that opened it.
        EXPECT_GE(box.x, at.XMax()) << "the tooltip opens right of its button";
        EXPECT_LT(box.y, at.Center().y);
        // With the check before it, this puts the button's centre between the lower and the upper
        // edge of the box. The two need not share a centre.
        EXPECT_GT(box.YMax(), at.Center().y) << "the tooltip stands level with its button";
        // `button` is a plain character pointer here, so comparing it directly with a literal
        // would compare addresses. The view makes it a comparison of the text.
        if (std::string_view(button) == "mainInfo")
            Picture("tower-floors-tooltip-16x9");
        Press("TowerLevelPanel/hideTooltipButton");
        WaitUntilGone(titlePath);
    }
    // An enemy card's element buttons stand in the screen's lower half, so their tooltips open above them.
    for (const auto& [button, title] :
         {std::pair{"weaknessTooltipButton", "Weakness"}, std::pair{"resistanceTooltipButton", "Resistance"}}) {
        SCOPED_TRACE(button);
        const Rect at = RectOf(std::string("TowerLevelPanel/") + button);
        // A condition for the expected side: y grows upwards, so a centre below half the height
        // leaves room above. If the layout moved the buttons up, this fails first and explains
        // why.
        ASSERT_LT(at.Center().y, Service<Screen>().Size().y / 2);
        Press(std::string("TowerLevelPanel/") + button);
        const std::string box = std::string("TowerLevelPanel/tooltipPanel/text=") + title;
        WaitFor(box);
        Seconds(0.5);
        EXPECT_GE(RectOf(box).y, at.YMax()) << "the tooltip opens above its button";
        Picture(std::string("tower-floors-enemy-tooltip-") + title);
        Press("TowerLevelPanel/hideTooltipButton");
        WaitUntilGone(box);
    }
}

// Leaves the tower's squad step in both directions. Going back returns to the floors without any
// start having been sent; going home must also clear the chosen campaign from the mode handler.
TEST_F(ModesJourney, TheSquadStepLeadsBackToTheFloorsOrHomeAndForgetsTheTowerOnTheWayHome) {
    EnterTower();
    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();
    Press("TowerLevelPanel/enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    EXPECT_TRUE(IsInTowerState(TowerStateTypeEnum::Squad));
    Press("backButton");
    WaitForFloors();
    // Merely looking at the squad step costs nothing: the start request belongs to the deploy
    // button.
    EXPECT_EQ(Server().RequestCount("/api/tower/start"), 0u);

    Press("TowerLevelPanel/enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    // The handler is still the tower's, as the cast shows, but its choice has to be empty.
    EXPECT_FALSE(Game().GetGameModeManager()->GameModeHandler().As<TowerModeHandler>()->SelectedCampaignData());
}

// Leaves the squad step sideways, through the material finder to the shop, and comes back by the
// shop's back button. The return has to rebuild the tower's inner state and its chosen floor, not
// just the operation menu.
TEST_F(ModesJourney, FromTheTowersSquadScreenTheFinderOpensTheShopAndBackLeadsToTheSameFloorsSquadScreen) {
    EnterTower();
    Press("TowerModePanel/rightTower/enterButton");
    WaitForFloors();
    Press("TowerLevelPanel/enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    // Copied before leaving, because the stage info behind it is rebuilt on the way back.
    const std::string floorId = Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID;
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    // Raises the finder's event directly with a card and a shop category, instead of opening the
    // finder's popup. What counts here is the trip to the shop and back.
    Lobby().GetSquadMenuHandler()->EventMaterialFinderNavigateToShop(
        ShopDataMaterialFinderModel{"card_cadet_1", ShopCategoryType::SoftCurrency});
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    Seconds(1.5);
    Press("backButton");
    WaitUntil([this] { return IsInTowerState(TowerStateTypeEnum::Squad); }, "the tower's squad step again");
    WaitFor("SquadDisplayPanel/deployButton");
    const Ref<TowerModeHandler> tower = Game().GetGameModeManager()->GameModeHandler().As<TowerModeHandler>();
    // Handler and floor are asserted together, since the next line reads the stage info that goes
    // with them.
    ASSERT_TRUE(tower && tower->SelectedFloorData());
    EXPECT_EQ(tower->SelectedStageInfo()->ActID, floorId);
    Picture("tower-squad-back-from-finder");
}

// Each act's squad step opens on the squad type's active preset, the one the player last deployed or looked at.
TEST_F(ModesJourney, EachActsSquadStepOpensOnTheActivePreset) {
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    SquadManager& squads = *Game().GetSquadManager();
    for (const SquadTypeEnum type : {SquadTypeEnum::Main, SquadTypeEnum::Tower}) {
        // Looks for the preset first and creates it only if there is none, as `||` stops at the
        // first success. Both squad types are prepared, because the tower keeps its squads apart
        // from the other modes.
        ASSERT_TRUE(squads.TryGetSquadInfo(type, 1) || squads.TryCreateNewSquad(type, 1)) << type.Value();
        squads.SetActiveSquad(type, 1);
    }
    const auto shownPreset = [this] {
        // Null when the squad menu has no state or stands in another one, since the dynamic cast
        // then gives nothing.
        const auto* display =
            dynamic_cast<SquadMenuDisplaySubstate*>(Lobby().GetSquadMenuHandler()->GetCurrentSquadState().Get());
        // -1 stands for no squad page on the screen, which no preset index can be. A display state
        // whose panel is still hidden counts as not there.
        return display && display->IsPanelShown() ? display->CurrentSquadIndex() : -1;
    };
    // One entry per mode, each with the presses that lead from the hub to its squad step. They
    // start in the hub, so the loop below has to bring the player back there after each one.
    const std::pair<std::string_view, std::function<void()>> steps[] = {
        {"expedition",
         [this] {
             Press("expeditionButton/operationButton");
             WaitFor("actTitleText");
             Press("enterButton");
         }},
        {"drill",
         [this] {
             OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                          "TacticalDrillModeNode-rented[0]/button");
             Press("TacticalDrillModeNode-rented[0]/button");
             Press("Operation_TacticalDrillPanel/enterButton");
         }},
        {"gauntlet",
         [this] {
             OpenModeCard("gauntletButton", OperationMenuStateTypeEnum::Gauntlet,
                          "gauntletBossPanel/leftBoss/chapterButton");
             Press("gauntletBossPanel/leftBoss/chapterButton");
             Press("Operation_GauntletPanel/enterButton");
         }},
        {"harvest",
         [this] {
             OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                          "AnimaHarvestModeNode-rented[0]/button");
             Press("AnimaHarvestModeNode-rented[0]/button");
             Press("Operation_AnimaHarvestPanel/enterButton");
         }},
        {"tower",
         [this] {
             Press("towerButton/operationButton");
             WaitFor("TowerModePanel/rightTower/enterButton");
             Seconds(0.5);
             Press("TowerModePanel/rightTower/enterButton");
             WaitForFloors();
             Press("TowerLevelPanel/enterButton");
         }},
    };
    for (const auto& [name, enterSquadStep] : steps) {
        SCOPED_TRACE(name);
        enterSquadStep();
        // Waits for any preset and not for the expected one. A page opening on the wrong preset
        // then fails in the comparison below with its number, and not as a wait that never ended.
        WaitUntil([&] { return shownPreset() >= 0; }, "the squad step");
        EXPECT_EQ(shownPreset(), 1);
        Press("mainMenuButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        // The squad panel must be gone before the next mode, otherwise `shownPreset` could still
        // report the page of the previous one.
        WaitUntilGone("SquadDisplayPanel");
        Seconds(0.5);
        Press("operationButton");
        WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub again");
    }
}

// The drill's, the gauntlet's and the harvest's squad step share their way back: back to the act page on the act
// that was chosen, home to the main menu, neither starting a stage.
TEST_F(ModesJourney, TheDrillGauntletAndHarvestSquadStepsLeadBackToTheActPageOrHome) {
    // One row per mode, so that a single body runs all three. `step` wraps the typed access to the
    // mode's page, whose class differs from row to row.
    struct Way {
        std::string_view card;
        OperationMenuStateTypeEnum mode;
        std::string_view firstButton, enterButton;
        std::function<Ref<BaseState>()> step;
    };
    const Way ways[] = {
        {"tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill, "TacticalDrillModeNode-rented[0]/button",
         "Operation_TacticalDrillPanel/enterButton",
         [this] { return Mode<OperationTacticalDrillState>().GetCurrentState(); }},
        {"gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton",
         "Operation_GauntletPanel/enterButton", [this] { return Mode<OperationGauntletState>().GetCurrentState(); }},
        {"animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest, "AnimaHarvestModeNode-rented[0]/button",
         "Operation_AnimaHarvestPanel/enterButton",
         [this] { return Mode<OperationAnimaHarvestState>().GetCurrentState(); }},
    };
    EnterHub(R"({"XP": 1500})"); // the gauntlet opens at level 3
    for (const Way& way : ways) {
        SCOPED_TRACE(way.card);
        // Tests the mode before it calls `step`, which casts the current page unchecked. While the
        // player is elsewhere the answer is false and the cast is not made.
        const auto isAt = [&](OperationGameplayStateTypeEnum type) {
            if (!IsInOperation(way.mode))
                return false;
            const Ref<BaseState> step = way.step();
            return step && step->Type() == type->TypeIndex;
        };
        OpenModeCard(way.card, way.mode, way.firstButton);
        Press(way.firstButton);
        WaitUntil([&] { return isAt(OperationGameplayStateTypeEnum::ActSelection); }, "the act page");
        Press(way.enterButton);
        WaitFor("SquadDisplayPanel/deployButton");
        EXPECT_TRUE(isAt(OperationGameplayStateTypeEnum::Squad));
        // Taken from the handler at the first visit and compared at the second, so the test does
        // not depend on which act the page opens by default.
        const std::string actId = Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID;

        Press("backButton");
        WaitUntil([&] { return isAt(OperationGameplayStateTypeEnum::ActSelection); }, "the act page again");
        WaitFor(way.enterButton);
        EXPECT_FALSE(IsVisible("SquadDisplayPanel"));
        Press(way.enterButton);
        WaitFor("SquadDisplayPanel/deployButton");
        EXPECT_EQ(Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID, actId)
            << "the act page comes back on the act chosen";

        Press("mainMenuButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        WaitUntilGone("SquadDisplayPanel");
        Seconds(0.5);
        Press("operationButton");
        WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub again");
    }
    // Counted after all three modes, with two visits to the squad step each. A start sent by any
    // of them would show up here.
    EXPECT_EQ(Server().RequestCount("/api/training/start"), 0u);
    EXPECT_EQ(Server().RequestCount("/api/harvest/start"), 0u);
}

// A second deploy while the start is on its way sends nothing more, and the one answer starts the one battle.
TEST_F(ModesJourney, ASecondDeployWhileTheStartIsOnItsWaySendsNoSecondStart) {
    EnterHub(R"({"XP": 1500})");
    OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                 "TacticalDrillModeNode-rented[0]/button");
    Press("TacticalDrillModeNode-rented[0]/button");
    WaitUntil([this] { return DrillActs() && DrillActs()->IsLoaded(); }, "the drill's acts");
    Press("Operation_TacticalDrillPanel/enterButton");
    WaitFor("SquadDisplayPanel/deployButton");
    const int ticketsBefore = std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"));
    // Raised twice in a row with no frame in between, so the second deploy is certain to arrive
    // before the first start has been answered.
    Lobby().GetSquadMenuHandler()->EventDeployButtonClicked();
    Lobby().GetSquadMenuHandler()->EventDeployButtonClicked();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/training/start"), 1u);
    FightAndContinue();
    WaitUntil([this] { return DrillActs() && DrillActs()->IsLoaded(); }, "the drill's acts again", 60);
    // Asked again after the battle, so a second start that was only put off until the answer
    // arrived would be caught as well. The single ticket charged below confirms it from the
    // server's side.
    EXPECT_EQ(Server().RequestCount("/api/training/start"), 1u);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current")), ticketsBefore - 1);
}

// The squad screen's finder leads to the shop; back from there reopens the same act's squad screen.
TEST_F(ModesJourney, FromTheSquadScreensFinderBackLeadsToTheSameActsSquadScreen) {
    // The same shape of table as in the test before, but the drill and the harvest use their
    // second node. The way back must then restore the chosen chapter and cannot succeed by opening
    // the first one.
    struct Way {
        std::string_view card;
        OperationMenuStateTypeEnum mode;
        std::string_view firstButton, enterButton;
        std::function<Ref<BaseState>()> step;
    };
    const Way ways[] = {
        {"tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill, "TacticalDrillModeNode-rented[1]/button",
         "Operation_TacticalDrillPanel/enterButton",
         [this] { return Mode<OperationTacticalDrillState>().GetCurrentState(); }},
        {"gauntletButton", OperationMenuStateTypeEnum::Gauntlet, "gauntletBossPanel/leftBoss/chapterButton",
         "Operation_GauntletPanel/enterButton", [this] { return Mode<OperationGauntletState>().GetCurrentState(); }},
        {"animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest, "AnimaHarvestModeNode-rented[1]/button",
         "Operation_AnimaHarvestPanel/enterButton",
         [this] { return Mode<OperationAnimaHarvestState>().GetCurrentState(); }},
    };
    EnterHub(R"({"XP": 1500})");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.card);
        const auto isAt = [&](OperationGameplayStateTypeEnum type) {
            if (!IsInOperation(way.mode))
                return false;
            const Ref<BaseState> step = way.step();
            return step && step->Type() == type->TypeIndex;
        };
        // The route is laid anew in the hub for each mode, before the card is opened, so that the
        // trip to the shop does not rely on what the previous mode left.
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        OpenModeCard(way.card, way.mode, way.firstButton);
        Press(way.firstButton);
        WaitUntil([&] { return isAt(OperationGameplayStateTypeEnum::ActSelection); }, "the act page");
        Press(way.enterButton);
        WaitFor("SquadDisplayPanel/deployButton");
        const std::string actId = Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID;
        // Chapter and act are both remembered: the act alone names the stage, while the chapter is
        // what the progression manager keeps and the act page would open with.
        const GameplayModeEnum chapter = Game().GetGameplayProgressionManager()->CurrentGameplayMode();

        Lobby().GetSquadMenuHandler()->EventMaterialFinderNavigateToShop(
            ShopDataMaterialFinderModel{"card_cadet_1", ShopCategoryType::SoftCurrency});
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
        Seconds(1.5);
        Press("backButton");
        // The squad step must be current again within the same mode, not merely the mode's first
        // page or its acts.
        WaitUntil([&] { return isAt(OperationGameplayStateTypeEnum::Squad); }, "the squad step again");
        WaitFor("SquadDisplayPanel/deployButton");
        EXPECT_EQ(Game().GetGameplayProgressionManager()->CurrentGameplayMode(), chapter);
        EXPECT_EQ(Game().GetGameModeManager()->GameModeHandler()->SelectedStageInfo()->ActID, actId);

        Press("mainMenuButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        WaitUntilGone("SquadDisplayPanel");
        Seconds(0.5);
        Press("operationButton");
        WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub again");
    }
}

// Opens the drill and harvest pages for the first time with Thai already set, unlike the tests
// that change the language on an open page. The pictures are taken at 16:9 and at 4:3.
TEST_F(ModesJourney, TheDrillAndHarvestPagesReadInThaiAndFitAFourByThreeScreen) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    // Setting the language does not finish at once. Opening the hub before this is done could fill
    // its cards with the earlier texts.
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub");
    OpenModeCard("tacticalDrillsButton", OperationMenuStateTypeEnum::TacticalDrill,
                 "TacticalDrillModeNode-rented[0]/button");
    EXPECT_EQ(TextOf("TacticalDrillModeNode-rented[0]/modeNameText"), "ฝึกผู้จู่โจม");
    Picture("drill-chapters-th-16x9");
    Press("TacticalDrillModeNode-rented[0]/button");
    WaitFor("Operation_TacticalDrillPanel/enterButton");
    Seconds(1);
    Picture("drill-acts-th-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    // More than the two frames of other resizes, so the act page has time to settle in its new
    // shape before the picture.
    Seconds(0.5);
    Picture("drill-acts-th-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
    Press("backButton");
    // Two pages lie between the acts and the hub. The chapters are waited for in between, so the
    // mode's own back button is there when it is pressed.
    WaitFor("TacticalDrillModeNode-rented[0]/button");
    Press("tacticalDrillModePanel/modeBackButton");
    OpenModeCard("animaHarvestButton", OperationMenuStateTypeEnum::AnimaHarvest,
                 "AnimaHarvestModeNode-rented[0]/button");
    Press("AnimaHarvestModeNode-rented[0]/button");
    WaitFor("Operation_AnimaHarvestPanel/enterButton");
    Seconds(1);
    Picture("harvest-acts-th-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Seconds(0.5);
    Picture("harvest-acts-th-4x3");
}

// The tower's version of the test above. The main page is read from the right tower, but the
// floors are opened from the left one, which the other tests do not climb.
TEST_F(ModesJourney, TheTowerScreensReadInThaiAndFitAFourByThreeScreen) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("operationButton");
    WaitUntil([this] { return IsInOperation(OperationMenuStateTypeEnum::Selection); }, "the hub");
    Press("towerButton/operationButton");
    WaitFor("TowerModePanel/rightTower/enterButton");
    Seconds(1);
    EXPECT_EQ(TextOf("TowerModePanel/rightTower/towerName"), "หอถ่านเพลิง");
    Picture("tower-main-th-16x9");
    Press("TowerModePanel/leftTower/enterButton");
    WaitForFloors();
    Picture("tower-floors-th-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    // Gives the column of floors and the panel time to come to rest at the new size before the
    // last picture.
    Seconds(1);
    Picture("tower-floors-th-4x3");
}

} // namespace
} // namespace pellinor
