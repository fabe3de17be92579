#pragma once

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/foundation/shared_context.h"
#include "support/journey.h"

namespace pellinor {

/// From an empty data folder, or a second time, through the start-up screens to the lobby.
class StartupJourney : public Journey {
protected:
    GameStateController& Machine() { return *Require<GameController>().GetStateController(); }
    bool IsIn(GameStateType::Id state) { return Machine().IsCurrentState(state); }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return SharedContext::Get<GameController>() && IsIn(state); }, "the state");
    }

    void ChooseLanguageAndAcceptTerms() {
        WaitFor("languageSettingPanel/text=English");
        Tap("languageSettingPanel/text=English");
        WaitFor("termOfServicePanel/checkBox");
        Tap("checkBox");
        Tap("acceptButton");
    }
    void Download() {
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
    }
    void SignInAsGuestAndStart() {
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        PressStart();
    }
    void PressStart() {
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitForState(GameStateType::Lobby);
    }
    /// A player who has not played the battle tutorials through is offered to skip them; the confirm plays them. One
    /// who has played them passes the offer unasked.
    void PlayTheBattleTutorials() {
        WaitUntil(
            [this] {
                return IsVisible("ConfirmPopup/secondaryConfirmButton") ||
                       (!IsIn(GameStateType::PressStart) && !IsIn(GameStateType::SkipTutorial));
            },
            "the offer to skip the battle tutorials");
        if (!IsIn(GameStateType::SkipTutorial))
            return;
        Seconds(0.6);
        Tap("ConfirmPopup/secondaryConfirmButton");
    }
    void FirstStart() {
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        SignInAsGuestAndStart();
    }
};

} // namespace pellinor
