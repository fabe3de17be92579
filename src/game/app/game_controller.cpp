#include "game/app/game_controller.h"

#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG("GameController|");

} // namespace

GameController::GameController(Services services) : services(std::move(services)) {
    SharedContext::Add(this);
    CreateManagers();
}

// The order matters: every state machine looks up the game events, and managers take earlier ones.
void GameController::CreateManagers() {
    gameEventServiceManager = MakeOwned<GameEventServiceManager>();

    stateNavigationManager = MakeOwned<StateNavigationManager>();
    saveNavigationDataManager = MakeOwned<SaveNavigationDataManager>();
}

void GameController::Init() {}

void GameController::Dispose() {
    isRemoteAssetReady = false;
    stateNavigationManager->Dispose();
    saveNavigationDataManager->Dispose();
    gameEventServiceManager->Dispose();
}

void GameController::RestartGame(bool clearFetchConfig, bool isAccountChanged, bool isGoToErrorState) {
    EventPreRestart();
    isRemoteAssetReady = false;
    EventPostRestart();
}

void GameController::InvokeTransitionToGameplaying() {
    LOG.Info("InvokeTransitionToGameplaying");
    EventTransitionToGameplaying();
}

} // namespace pellinor
