/*
 * Shuts down what the running session left active and asks for the next state within the same
 * entry, so the state waits for nothing. Which state follows depends on a flag that is set from
 * outside before entry and keeps its value until it is set again or the state is disposed. A
 * loading screen owned by the state covers the change from entry to exit.
 */
#include "game/app/states/restart_state.h"

#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

REGISTER_GAME_STATE(RestartState);

void RestartState::Initialize() {
    BaseGameState::Initialize();
    AddTransitionsTo({GameStateType::FetchConfig, GameStateType::Error});
}

void RestartState::Dispose() {
    isGoToErrorState = false;
    BaseGameState::Dispose();
}

void RestartState::OnEnterState() {
    BaseGameState::OnEnterState();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Screens left on by the state before go first, so that the progress screen enabled next
    // stands alone.
    loadingVisualizer->DisableAllLoadingScreens();
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->UpdateLoadingProgress(0, false);

    // The services below are skipped when the shared context does not hold them, so a restart can
    // pass even when some are absent.
    if (const auto sounds = SharedContext::Get<GameDataSoundManager>()) {
        // The music that stops here is forgotten too, so that the screen which plays it next starts it again.
        sounds->StopCurrentBGMWithoutFade();
        if (sounds->SoundManager())
            sounds->SoundManager()->StopAllPlaylists();
    }
    if (const auto navigation = SharedContext::Get<StateNavigationManager>())
        navigation->OnRestart();
    if (const auto navigationData = SharedContext::Get<SaveNavigationDataManager>())
        navigationData->OnRestart();
    if (const auto backend = SharedContext::Get<NetworkBackendManager>(); backend && backend->SignalRController())
        backend->SignalRController()->StopSignalRConnection(false);

    // Comes last, so that music, navigation and hub have been told to stop before another state
    // takes over.
    ChangeState(isGoToErrorState ? GameStateType::Error : GameStateType::FetchConfig);
}

void RestartState::OnExitState() {
    // Relies on OnEnterState having created the visualizer. The bar is filled before its screen
    // goes away.
    loadingVisualizer->UpdateLoadingProgress(1, false);
    loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseGameState::OnExitState();
}

} // namespace pellinor
