#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/states/arena_menu_attack_state.h"
#include "game/modes/arena/states/arena_menu_main_state.h"
#include "game/modes/arena/states/arena_menu_squad_state.h"
#include "game/modes/arena/visualizers/arena_attack_visualizer.h"
#include "game/modes/arena/visualizers/arena_menu_main_visualizer.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "journeys/lobby_journey.h"

#include <cstdlib>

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

TEST_F(ArenaJourney, TheArenaShowsTheSeasonTheSquadsAndTheOpponents) {
    EnterArena();
    EXPECT_TRUE(Arena()->IsDuringSeason());
    EXPECT_FALSE(TextOf("Arena_MainPanel/countDownText").empty());
    EXPECT_EQ(TextOf("Arena_MainPanel/standardTicketCountText").find('/') != std::string::npos, true);
    Pictures("arena-main");

    EnterAttack();
    EXPECT_EQ(Attack().CurrentOpponentSquads().size(), 3u);
    EXPECT_FALSE(TextOf("opponent0/nameText").empty());
    Pictures("arena-attack");
}

} // namespace
} // namespace pellinor
