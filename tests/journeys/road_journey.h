#pragma once

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/main_loop.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/lobby/menu_state_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "journeys/startup_journey.h"

#include <filesystem>
#include <tuple>

#include <functional>
#include <optional>

namespace pellinor {

/// The road from the lobby through the first expedition act's battle and back, by taps.
class RoadJourney : public StartupJourney {
protected:
    static constexpr double BATTLE_LIMIT = 900;

    /// The lesson's dialog line as shown, empty when none is.
    std::string LessonLine() {
        for (const char* text : {"rightDialogNode/dialogText", "leftDialogNode/dialogText"})
            if (IsVisible(text))
                return TextOf(text);
        return {};
    }
    /// Waits while the dialog is typing the line of the key; tells whether the whole line is shown.
    bool WaitForLineTyped(const std::string& key) {
        const std::string line = LocalizationHelper::GetLocalizedString(key);
        WaitUntil(
            [&] {
                const std::string shown = LessonLine();
                return shown.empty() || shown.size() >= line.size() || !line.starts_with(shown);
            },
            "\"" + line + "\" typed out", 10);
        return LessonLine() == line;
    }
    /// The lesson's step in Thai at 4:3, 16:9 and 19.5:9 into the folder, its line (when the step shows the key's)
    /// typed out in English first and written again in Thai; back in English at the shape it had.
    void ThaiPictures(const std::filesystem::path& into, const std::string& name, const std::string& dialogKey,
                      const std::function<void(const std::string&)>& setLine) {
        const bool isLineShown = !dialogKey.empty() && WaitForLineTyped(dialogKey);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        if (isLineShown) {
            setLine(dialogKey);
            EXPECT_EQ(LessonLine(), LocalizationHelper::GetLocalizedString(dialogKey)) << dialogKey << " in Thai";
        }
        for (const auto& [shape, w, h] : {std::tuple{"4x3", 1440, 1080}, {"16x9", 1280, 720}, {"19.5x9", 1560, 720}}) {
            screen.SetSize(w, h);
            Seconds(0.3);
            Shot(into / (name + "-th-" + shape + ".png"));
        }
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
        if (isLineShown)
            setLine(dialogKey);
    }

    LobbyState& Lobby() { return static_cast<LobbyState&>(*Machine().TryGetStateByIndex(GameStateType::Lobby)); }
    void WaitForLobby() {
        WaitUntil([this] { return IsIn(GameStateType::Lobby) && Lobby().IsSceneLoaded() && !Lobby().IsLoading(); },
                  "the lobby", 60);
        WaitFor("lobbyPanel");
        DismissSpecialOffers();
    }
    /// The lobby puts the offers that the player has not seen in front of it, one at a time; say no to each.
    void DismissSpecialOffers() {
        auto* menu = static_cast<MainMenuState*>(
            Lobby().GetMenuStateController()->TryGetStateByIndex(MenuStateTypeEnum::MainMenu).Get());
        const SpecialOfferSinglePopupVisualizer* offers = menu ? menu->GetOfferSinglePopupVisualizer().Get() : nullptr;
        for (int shown = 0; shown < 8 && offers && offers->IsShowingPopup(); ++shown) {
            WaitFor("SingleSpecialOfferPopup/cancelButton");
            Seconds(0.6);
            Tap("SingleSpecialOfferPopup/cancelButton");
            Frames(2);
        }
        if (offers && offers->HasPopup())
            WaitUntil([offers] { return !offers->HasPopup(); }, "the offer popup to go");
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
        WaitFor("actTitleText");
        if (TextOf("actTitleText") != "1-1 Lantern Gate") {
            Press("GenericActNode-rented[0]/button");
            WaitUntil([this] { return TextOf("actTitleText") == "1-1 Lantern Gate"; }, "the first act");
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

    /// Taps a button of the road once it has eased in, after reading the screen; false when it went away meanwhile.
    bool Offer(std::string_view path, const std::function<void()>& beforeTap = {}) {
        if (!IsVisible(path))
            return false;
        Seconds(0.6);
        try {
            if (IsVisible(path)) {
                if (beforeTap)
                    beforeTap();
                Tap(path);
                return true;
            }
        } catch (const DriveError&) {
        }
        return false;
    }
    int StateNumber() {
        return SharedContext::Get<GameController>() && Machine().CurrentState() ? int(Machine().CurrentStateType())
                                                                                : -1;
    }
    bool IsInLobby() {
        return IsIn(GameStateType::Lobby) && Lobby().IsSceneLoaded() && !Lobby().IsLoading() && IsVisible("lobbyPanel");
    }

    /// The main road played by a player who taps past every error: from a launch through the start, the lobby, the
    /// first expedition act on auto and its result to the lobby again. Answers what went wrong, or nothing.
    /// `atFirstLobby` runs once the lobby is first shown.
    std::string PlayTheRoad(double limitSeconds = 600, const std::function<void()>& atFirstLobby = {}) {
        bool hasFought = false, hasCheckedTerms = false, hasSeenLobby = false, hasFailedSinceLobby = false,
             hasSpedUp = false;
        double waitingSince = -1, deadEndSince = -1;
        errors = restarts = 0;
        shownCodes.clear();
        const double start = roadClock;
        std::optional<double> lastLook;
        for (double time = 0; time < limitSeconds; time = roadClock - start) {
            // A look that found nothing to do lets the game go on meanwhile.
            if (lastLook == roadClock)
                Seconds(LOOK_INTERVAL);
            lastLook = roadClock;
            if (MainLoop::IsQuitRequested()) {
                RestartGame();
                restarts++;
            }
            // An error without a way on (the error screen, a popup without its button) is a dead end that the game
            // has told of, not a hang: the player reads it, then starts the game again.
            const bool isDeadEnd =
                SharedContext::Get<GameController>() &&
                (IsIn(GameStateType::Error) || (IsVisible("errorPopup") && !IsVisible("errorPopup/okButton")));
            if (!isDeadEnd) {
                deadEndSince = -1;
            } else if (deadEndSince < 0) {
                deadEndSince = time;
            } else if (time - deadEndSince > 3) {
                shownCodes.push_back(IsVisible("errorPopup") ? TextOf("errorPopup/errorCodeText") : "error screen");
                errors++;
                RestartGame();
                restarts++;
                continue;
            }
            // Nor is a wait screen under an error: the player reads the error.
            const bool isWaiting =
                !IsVisible("errorPopup") && !isDeadEnd &&
                std::ranges::any_of(GameRun::WaitScreens(), [&](const auto& path) { return IsVisible(path); });
            if (!isWaiting)
                waitingSince = -1;
            else if (waitingSince < 0)
                waitingSince = time;
            else if (time - waitingSince > 60) {
                std::string shown;
                for (const std::string& screen : GameRun::WaitScreens())
                    if (IsVisible(screen))
                        shown += " " + screen;
                return fmt::format("a wait screen stayed up for a minute:{} in state {}", shown, StateNumber());
            }

            if (!SharedContext::Get<GameController>()) {
                Seconds(LOOK_INTERVAL);
            } else if (IsVisible("errorPopup/okButton")) {
                std::string code;
                if (Offer("errorPopup/okButton", [&] { code = TextOf("errorPopup/errorCodeText"); })) {
                    shownCodes.push_back(code);
                    errors++;
                    hasFailedSinceLobby = true;
                }
            } else if (IsVisible("AnnouncementPopup/closeButton")) {
                Offer("AnnouncementPopup/closeButton");
            } else if (IsVisible("SingleSpecialOfferPopup/cancelButton")) {
                // The lobby puts each offer that the player has not seen in front of it.
                Offer("SingleSpecialOfferPopup/cancelButton");
            } else if (IsInLobby()) {
                hasFailedSinceLobby = false;
                if (hasFought)
                    return "";
                if (!std::exchange(hasSeenLobby, true) && atFirstLobby)
                    atFirstLobby();
                Offer("operationButton");
            } else if (Result() && Result()->IsResultPanelShown()) {
                hasFought = true;
                Offer("continueButton");
            } else if (IsVisible("Operation_ExpeditionPanel") && (hasFought || hasFailedSinceLobby)) {
                // After a failure the act may have been lost; the player goes home and then tries again.
                hasFought = hasFought || Server().RequestCount("/api/mission/end") > 0;
                Offer("mainMenuButton");
            } else if (!hasSpedUp && IsVisible("settingsGroup/speedButton")) {
                // The player lets the battle run faster, as the next battles then do.
                hasSpedUp = Offer("settingsGroup/speedButton");
            } else if (IsVisible("actTitleText") && IsVisible("enterButton")) {
                if (TextOf("actTitleText") == "1-1 Lantern Gate")
                    Offer("enterButton");
                else
                    Offer("GenericActNode-rented[0]/button");
            } else if (!Offer("SquadDisplayPanel/deployButton") && !Offer("expeditionButton/operationButton") &&
                       !Offer("languageSettingPanel/text=English") &&
                       !(!hasCheckedTerms && (hasCheckedTerms = Offer("termOfServicePanel/checkBox"))) &&
                       !Offer("acceptButton") && !Offer("downloadAssetPanel/confirmButton") &&
                       !Offer("loginPanel/guestBtn") && !Offer("welcomePanel/startButton")) {
                Seconds(LOOK_INTERVAL);
            }
        }
        return fmt::format("the road did not reach the lobby after the battle, in state {}, showing:\n{}",
                           StateNumber(), Tree());
    }

    void Frame(double seconds = FRAME) override {
        StartupJourney::Frame(seconds);
        roadClock += seconds;
    }

    /// Errors tapped away and restarts of the latest `PlayTheRoad`.
    int errors = 0, restarts = 0;
    /// The codes of the errors shown, in order; "error screen" for the screen that ends the start-up.
    std::vector<std::string> shownCodes;

private:
    /// How often the player of `PlayTheRoad` looks at the screen while nothing is to be done.
    static constexpr double LOOK_INTERVAL = 0.1;
    /// The game time that has been played.
    double roadClock = 0;
};

} // namespace pellinor
