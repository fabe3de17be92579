/*
 * Walks a player through the language choice and the terms before the remote download starts.
 * Entering the state creates the visualizer, attaches the handlers and starts a routine that shows
 * the panels still needed, one at a time. The routine and the handlers meet in two flags: the
 * routine sleeps until a handler sets the one it waits for. Once both flags are true, the routine
 * leaves for StartLoadingRemote.
 */
#include "game/app/states/welcome_screen_state.h"

#include "game/app/eula_manager.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/sound_data.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

REGISTER_GAME_STATE(WelcomeScreenState);

WelcomeScreenState::WelcomeScreenState(const GameStateParam& param) : BaseGameState(param) {}
WelcomeScreenState::~WelcomeScreenState() = default;

void WelcomeScreenState::Initialize() {
    BaseGameState::Initialize();
    AddTransitionsTo({GameStateType::StartLoadingRemote, GameStateType::Error});
}

// The routine uses the visualizer without a null check, so it starts last, after the visualizer is
// ready and its events have handlers.
void WelcomeScreenState::OnEnterState() {
    BaseGameState::OnEnterState();
    welcomeScreenVisualizer = MakeOwned<WelcomeScreenVisualizer>();
    welcomeScreenVisualizer->Init();
    welcomeScreenVisualizer->SetTermOfServiceCamera();
    welcomeScreenVisualizer->EventLanguageSelected.Add(this, &WelcomeScreenState::OnLanguageSelected);
    welcomeScreenVisualizer->EventTermOfServiceLinkClicked.Add(this, &WelcomeScreenState::OnEULALinkClicked);
    welcomeScreenVisualizer->EventTermOfServiceAgreed.Add(this, &WelcomeScreenState::OnEULAAgreed);
    welcomeSequence.Restart(WelcomeSequenceRoutine());
}

// Stopping the routine ends any wait still pending, so it cannot wake later and use the released
// visualizer or change state again.
void WelcomeScreenState::OnExitState() {
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->Dispose();
    welcomeScreenVisualizer = nullptr;
    welcomeSequence.Stop();
    BaseGameState::OnExitState();
}

// Without a sound entry or a sound manager the screen runs silently; the welcome sequence does not
// wait for the music.
void WelcomeScreenState::PlayWelcomeMusic() {
    const Shared<SoundConfig> music =
        gameController->GetGameDataManager()->TryGetSoundConfig(SoundConfigKeys::BGM::WELCOME_BGM);
    const auto& sounds = gameController->GetGameDataSoundManager();
    if (!music || !sounds)
        return;
    const std::string soundId = music->SoundId;
    // Playback starts from the load callback. The id is captured by value because the callback can
    // outlive this call.
    sounds->LoadSoundId(soundId, Bind(this, [this, soundId] {
                            gameController->GetGameDataSoundManager()->StartPlayBGM(soundId, true, false, true, false);
                        }));
}

Routine WelcomeScreenState::WelcomeSequenceRoutine() {
    PlayWelcomeMusic();
    // Both flags are read afresh on each entry. With the language set but the terms not agreed,
    // for example, only the terms panel appears; with both done, the state changes at once.
    isLanguageSet = gameController->GetOptionSettingController()->IsLanguageSet();
    isEULAAgreed = gameController->GetEULAManager()->IsEULAAgreed();
    const auto& analytics = gameController->GetPelAnalyticsHandler();

    if (!isLanguageSet) {
        if (analytics)
            analytics->SendRegisterLandingLanguageSelection();
        welcomeScreenVisualizer->PopulateLanguageSettingButton(
            gameController->GetGameDataManager()->GetActiveLanguages());
        welcomeScreenVisualizer->ShowLanguageSettingPanel();
        co_await WaitUntil([this] { return isLanguageSet; });
        if (analytics)
            analytics->SendRegisterCompleteLanguageSelection(selectedLanguage);
    }
    if (!isEULAAgreed) {
        if (analytics)
            analytics->SendRegisterLandingPdpa();
        welcomeScreenVisualizer->ShowTermOfServicePanel();
        co_await WaitUntil([this] { return isEULAAgreed; });
        if (analytics)
            analytics->SendRegisterCompletePdpaAgree();
    }
    ChangeState(GameStateType::StartLoadingRemote);
}

// The flag is set last, so the routine finds the language applied and selectedLanguage filled in
// for its analytics call.
void WelcomeScreenState::OnLanguageSelected(std::string language) {
    welcomeScreenVisualizer->HideLanguageSettingPanel();
    gameController->GetOptionSettingController()->SetLanguage(language);
    selectedLanguage = language;
    isLanguageSet = true;
}

// The page's title is the words of the link that opened it, as the terms show them in the player's language.
void WelcomeScreenState::OnEULALinkClicked(std::string linkId, std::string linkText) {
    // A link id with no address opens no popup.
    if (const std::optional<std::string> address = gameController->GetEULAManager()->GetWebLink(linkId))
        welcomeScreenVisualizer->ShowWebviewPopup(linkText, *address);
}

// The agreement is recorded with the EULA manager before the flag lets the routine move on.
void WelcomeScreenState::OnEULAAgreed() {
    welcomeScreenVisualizer->HideTermOfServicePanel();
    gameController->GetEULAManager()->SetEULAAgreed();
    isEULAAgreed = true;
}

} // namespace pellinor
