#pragma once

#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/foundation/shared_context.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "support/journey.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace pellinor {

/// From an empty data folder, or a second time, through the start-up screens to the lobby.
class StartupJourney : public Journey {
protected:
    GameStateController& Machine() { return *Require<GameController>().GetStateController(); }
    bool IsIn(GameStateType::Id state) { return Machine().IsCurrentState(state); }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return SharedContext::Get<GameController>() && IsIn(state); }, "the state");
        if (state == GameStateType::PressStart)
            RegisterUnofferedLessons();
    }
    /// A lesson that the game builds but does not offer, for a test of it: on each launch it is registered once the
    /// title screen is up, behind the game's own lessons or ahead of them.
    template <class TSequence>
    void OfferAlso(bool isAheadOfAll = false) {
        unofferedLessons.push_back(
            {[](GameController& game) { return MakeOwned<TSequence>(game); },
             [](const BaseTutorialSequence& sequence) { return dynamic_cast<const TSequence*>(&sequence) != nullptr; },
             isAheadOfAll});
    }

    void ChooseLanguageAndAcceptTerms() {
        WaitFor("languageSettingPanel/text=English");
        Tap("languageSettingPanel/text=English");
        WaitFor("termOfServicePanel/checkBox");
        Tap("checkBox");
        Tap("acceptButton");
    }
    /// A point of the terms' text that falls on the link of this id.
    std::optional<Vector2> FindLink(std::string_view linkId) {
        const Ref<Text> terms = Find<Text>("termOfServicePanel/tosText");
        const Rect area = RectOf("termOfServicePanel/tosText");
        for (float y = area.y + 2; y < area.YMax(); y += 4)
            for (float x = area.x + 2; x < area.XMax(); x += 4)
                if (terms->TryGetLinkAt({x, y}) == linkId)
                    return Vector2(x, y);
        return std::nullopt;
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

private:
    struct UnofferedLesson {
        std::function<Owned<BaseTutorialSequence>(GameController&)> make;
        std::function<bool(const BaseTutorialSequence&)> isOne;
        bool isAheadOfAll;
    };
    void RegisterUnofferedLessons() {
        GameController& game = Require<GameController>();
        TutorialStateController& tutorials = *game.GetTutorialStateController();
        const auto isRegistered = [&tutorials](const UnofferedLesson& lesson) {
            return std::ranges::any_of(tutorials.TutorialSequences(),
                                       [&lesson](const auto& sequence) { return lesson.isOne(*sequence); });
        };
        // Registered ahead of all in reverse, so that they keep the order in which the test named them.
        for (auto lesson = unofferedLessons.rbegin(); lesson != unofferedLessons.rend(); ++lesson)
            if (lesson->isAheadOfAll && !isRegistered(*lesson))
                tutorials.RegisterTutorialSequence(lesson->make(game), true);
        for (const UnofferedLesson& lesson : unofferedLessons)
            if (!lesson.isAheadOfAll && !isRegistered(lesson))
                tutorials.RegisterTutorialSequence(lesson.make(game));
    }
    std::vector<UnofferedLesson> unofferedLessons;
};

} // namespace pellinor
