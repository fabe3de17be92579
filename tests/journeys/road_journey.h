#pragma once

#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/lobby/states/lobby_state.h"
#include "journeys/startup_journey.h"

namespace pellinor {

/// The road from the lobby through the first expedition act's battle and back, by taps.
class RoadJourney : public StartupJourney {
protected:
    static constexpr double BATTLE_LIMIT = 900;

    LobbyState& Lobby() { return static_cast<LobbyState&>(*Machine().TryGetStateByIndex(GameStateType::Lobby)); }
    void WaitForLobby() {
        WaitUntil([this] { return IsIn(GameStateType::Lobby) && Lobby().IsSceneLoaded() && !Lobby().IsLoading(); },
                  "the lobby", 60);
        WaitFor("lobbyPanel");
    }
    /// Taps once the page has eased in and the button takes clicks.
    void Press(std::string_view path) {
        WaitFor(path);
        Seconds(0.6);
        Tap(path);
    }
    GameplayStateController* Battle() {
        if (!IsIn(GameStateType::GamePlaying))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::GamePlaying));
        return host.GetGameplayStateController().Get();
    }
    GameplayResultState* Result() {
        GameplayStateController* battle = Battle();
        if (!battle || !battle->CurrentState() || battle->CurrentStateType() != GameplayStateType::Result->TypeIndex)
            return nullptr;
        return static_cast<GameplayResultState*>(battle->CurrentState().Get());
    }
    /// From the lobby into the first expedition act's battle, to its result.
    void FightTheFirstAct() {
        Press("operationButton");
        Press("expeditionButton/operationButton");
        WaitFor("actNameText");
        if (TextOf("actNameText") != "1-1 Lantern Gate") {
            Press("ExpeditionActNode[0]/button");
            WaitUntil([this] { return TextOf("actNameText") == "1-1 Lantern Gate"; }, "the first act");
        }
        Press("enterButton");
        Press("SquadDisplayPanel/deployButton");
        WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
        WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
    }
    /// From the result through the expedition screen back to the lobby.
    void ReturnToTheLobby() {
        Press("continueButton");
        WaitFor("Operation_ExpeditionPanel");
        Press("mainMenuButton");
        WaitForLobby();
    }
};

} // namespace pellinor
