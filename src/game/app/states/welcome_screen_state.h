#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class WelcomeScreenVisualizer;

/// On the first run, asks for the language and then for the terms; on later runs passes straight on to the download.
class WelcomeScreenState : public BaseGameState {
public:
    explicit WelcomeScreenState(const GameStateParam& param);
    ~WelcomeScreenState() override;

    int Type() const override { return GameStateType::WelcomeScreen; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine WelcomeSequenceRoutine();
    void PlayWelcomeMusic();
    void OnLanguageSelected(std::string language);
    void OnEULALinkClicked(std::string linkId, std::string linkText);
    void OnEULAAgreed();

    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    RoutineSlot welcomeSequence;
    std::string selectedLanguage;
    bool isLanguageSet = false;
    bool isEULAAgreed = false;
};

} // namespace pellinor
