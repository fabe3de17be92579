/*
 * Gives a lobby menu its shared managers, its music and its own loading screen, and takes them
 * away again. The constructor copies the managers out of the game controller, entry starts the
 * music and creates the loading screen, and exit removes that screen while the managers stay for
 * the next entry. Disposal drops everything, after which state changes and music requests do
 * nothing.
 */
#include "game/lobby/states/base_menu_state.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/loading_visualizer.h"

#include <stdexcept>

namespace pellinor {

BaseMenuState::BaseMenuState(const MenuStateParam& param)
    : BaseStateWithParent(param.EventHandler), menuStateController(param.MenuStateController),
      userDataManager(param.GameController->GetUserDataManager()),
      gameDataManager(param.GameController->GetGameDataManager()), gameController(param.GameController),
      routineHelper(CoroutineHelper::Get()),
      gameDataSoundManager(param.GameController->GetGameDataSoundManager().Get()),
      gameEventServiceManager(param.GameController->GetGameEventServiceManager().Get()),
      tutorialManager(param.GameController->GetTutorialManager().Get()) {}

// Defined here, where LoadingVisualizer is a complete type; the header only declares it, yet the
// state owns one.
BaseMenuState::~BaseMenuState() = default;

void BaseMenuState::Initialize() {
    BaseStateWithParent::Initialize();
    explorationOverlayCamera = SharedContext::Get<CameraOverlayController>();
    isDisposed = false;
}

void BaseMenuState::Dispose() {
    // Comes first so that an override stopping its routines can still reach the managers cleared
    // below.
    CleanupStateRoutines();
    DisposeLoadingVisualizer();
    explorationOverlayCamera = nullptr;
    menuStateController = nullptr;
    userDataManager = nullptr;
    gameDataManager = nullptr;
    gameController = nullptr;
    gameDataSoundManager = nullptr;
    gameEventServiceManager = nullptr;
    tutorialManager = nullptr;
    routineHelper = nullptr;
    isDisposed = true;
    BaseStateWithParent::Dispose();
}

void BaseMenuState::OnEnterState() {
    BaseStateWithParent::OnEnterState();
    StartPlayMenuStateBGM(*this, true, false);
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
}

void BaseMenuState::OnExitState() {
    // Routines stop before the loading screen goes, since they may still be using it through
    // GetLoadingVisualizer.
    CleanupStateRoutines();
    DisposeLoadingVisualizer();
    BaseStateWithParent::OnExitState();
}

bool BaseMenuState::SetState(StateKey stateIndex) {
    // After Dispose the controller is null, so a late request answers false instead of reaching
    // the machine.
    return menuStateController && menuStateController->ChangeState(stateIndex);
}

bool BaseMenuState::IsNavigating() const {
    return navigationManager && navigationManager->IsNavigating();
}

bool BaseMenuState::IsNavigatingTo(std::string_view stateName) const {
    return IsNavigating() && navigationManager->GetDestinationStateName() == stateName;
}

bool BaseMenuState::IsBGMPlayable() const {
    // With a navigation bound for CadetMenuState, the main menu on the way answers false and stays
    // silent, while the state whose name is the destination answers true.
    return !IsNavigating() || IsNavigatingTo(Name());
}

// The given state decides whether music may play and which entry is looked up by its name; the
// sound manager used is this object's own.
void BaseMenuState::StartPlayMenuStateBGM(const BaseMenuState& state, bool isLoadingRequired, bool isRestartPlay) {
    if (!state.IsBGMPlayable() || !gameDataSoundManager)
        return;
    const std::string& type = state.Name();
    const std::optional<std::string> soundId = SoundConfigKeys::BGM::MainMenu::TryGetMenuPageBGMSoundId(type);
    if (!soundId)
        return;
    // A state with a sound but no auto-advance entry plays without auto-advance.
    const bool isAutoAdvance =
        SoundConfigKeys::BGM::MainMenu::TryGetMenuPageBGMAutoAdvanceSetting(type).value_or(false);
    gameDataSoundManager->PlayBGMByState(&state, *soundId, isLoadingRequired, isRestartPlay, false, isAutoAdvance);
}

void BaseMenuState::DisposeLoadingVisualizer() {
    // The test lets exit and disposal both call this, in either order, and covers a state that was
    // never entered.
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
}

void BaseMenuState::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}|{}", ClassName(), message));
}

void BaseMenuState::LogException(std::string_view message) const {
    DebugLogHelper::LogException(std::runtime_error(fmt::format("{}| {}", ClassName(), message)));
}

} // namespace pellinor
