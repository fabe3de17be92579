/*
 * Starts the game from a scene component and ties the engine's callbacks to the game controller.
 * OnCreated initializes the services received from the scene, creates the remaining ones, and ends
 * by building the controller from both. OnStart then starts the top-level state machine, OnUpdate
 * advances the logic, and OnApplicationPause forwards pauses. Dispose first shuts everything down
 * and only then releases the objects that this component owns.
 */
#include "game/app/game_initializer.h"

#include "engine/core/clock.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/region_manager.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/remote_asset_manager.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/ui/pages/ui_configuration.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

REGISTER_COMPONENT(GameInitializer);

// These are the services that the component uses without creating them. They have to be set before
// OnCreated, which dereferences several of them without a check.
void GameInitializer::Describe(Fields& fields) {
    fields("gameDataManager", gameDataManager);
    fields("remoteConfigController", remoteConfigController);
    fields("networkBackendManager", networkBackendManager);
    fields("authenticationManager", authenticationManager);
    fields("userSignInManager", userSignInManager);
    fields("userDataManager", userDataManager);
    fields("remoteAssetManager", remoteAssetManager);
    fields("soundManager", soundManager);
}

// Each step needs those before it: the asset loader before the page loader, the player data before the stamina
// manager, and all of them before the composition root.
void GameInitializer::OnCreated() {
    // This component owns the managers created below, so its scene object has to survive the
    // loading of other scenes.
    KeepAcrossLoads(GetSceneObject());
    // Subscribed before the other steps, so that a config generated while they run is not missed.
    // Dispose removes the handler by the same this pointer.
    remoteConfigController->OnGameConfigGenerated.Add(this, &GameInitializer::OnGameConfigGenerate);
    InitializeTimeManager();
    remoteAssetManager->Init();
    InitializeAssetManager();
    InitializeGameDataManager();
    InitializeUserDataManager();
    InitializeUIPageLoader();
    InitializeLocalizedController();
    InitializeRegionManager();
    InitStaminaManager();
    InitDrillsTicketManager();
    InitArenaTicketManager();
    InitializeGameController();
}

void GameInitializer::InitializeTimeManager() {
    timeManager = MakeOwned<TimeManager>();
    timeManager->Init();
}

void GameInitializer::InitializeAssetManager() {
    assetManager = MakeOwned<AssetManager>();
    // Makes the asset manager available to code that looks it up in the shared context. The
    // context is given a pointer while ownership stays here, so Dispose has to take the entry out
    // again.
    SharedContext::Add(assetManager.Get());
}

void GameInitializer::InitializeGameDataManager() {
    gameDataManager->Init(remoteConfigController.Get());
}

void GameInitializer::InitializeUserDataManager() {
    userDataManager->Init(userSignInManager.Get());
}

void GameInitializer::InitializeUIPageLoader() {
    uiPageLoader = MakeOwned<UIPageLoader>();
    uiPageLoader->Init();
    // The loader is initialized first and then told which layout to use. The log line below puts
    // its first two arguments into the prefix, which gives
    // "[GameInitializer.(InitializeUIPageLoader)] Closest Ui config: " followed by the name of the
    // configuration.
    const UIConfigurationEnum configuration = UIConfigurationHelper::GetClosestConfiguration();
    DebugLogHelper::Log(fmt::format("[{0}.({1})] Closest Ui config: {2}", "GameInitializer", "InitializeUIPageLoader",
                                    EnumName(configuration)),
                        LogChannel::StagingAndDevelopment);
    uiPageLoader->SetUIConfiguration(configuration);
}

void GameInitializer::InitializeLocalizedController() {
    // Read through a static method, because the OptionSettingController object does not exist yet.
    // The game controller creates it in a later step.
    const std::string language = OptionSettingController::GetLanguageSetting();
    localizedController = MakeOwned<LocalizedController>();
    localizedController->Init(language);
}

void GameInitializer::InitializeRegionManager() {
    // Created here and not in the game controller, which only receives a reference to it through
    // Services.
    regionManager = MakeOwned<RegionManager>();
    regionManager->Init();
}

// The three managers below look up the error message controller when they need it: the composition root, which
// registers it, comes after them.
void GameInitializer::InitStaminaManager() {
    staminaManager = MakeOwned<StaminaManager>();
    staminaManager->Init();
}

void GameInitializer::InitDrillsTicketManager() {
    drillsTicketManager = MakeOwned<DrillsTicketManager>();
    drillsTicketManager->Init();
}

void GameInitializer::InitArenaTicketManager() {
    arenaTicketManager = MakeOwned<ArenaTicketManager>();
    arenaTicketManager->Init();
}

void GameInitializer::InitializeGameController() {
    // The values follow the order of the fields in GameController::Services. The member
    // gameController is assigned only after the constructor has returned, so managers under
    // construction find the controller through the shared context and not through this component.
    gameController = MakeOwned<GameController>(GameController::Services{
        remoteConfigController, networkBackendManager, authenticationManager, userSignInManager, userDataManager,
        gameDataManager, remoteAssetManager, soundManager, timeManager.Get(), regionManager.Get()});
    // A separate step after construction, because the managers' own Init methods may rely on every
    // manager being there.
    gameController->Init();
}

// Kept apart from OnCreated, so the first state is entered only after all the managers have been
// created and initialized. The tutorial machine is different: GameController::Init has already
// started it.
void GameInitializer::OnStart() {
    gameController->GetStateController()->InitStateMachine();
}

void GameInitializer::OnUpdate() {
    // There is no controller before InitializeGameController or after Dispose, and such frames are
    // skipped.
    if (gameController)
        gameController->UpdateLogic(Clock::DeltaTime());
}

// A pause or resume that arrives while there is no controller is dropped and not repeated later.
void GameInitializer::OnApplicationPause(bool isPaused) {
    if (gameController)
        gameController->OnGamePause(isPaused);
}

// The event can arrive more than once, and the flag makes only the first complete one count. If
// the first event comes without an environment config, the error is logged and the flag stays
// false, so the next event is examined again. Once one has passed, later events return at the
// first check.
void GameInitializer::OnGameConfigGenerate() {
    if (hasInitAfterConfigGenerated)
        return;
    if (!remoteConfigController->GetGameEnvironmentConfig()) {
        DebugLogHelper::LogError("[GameInitializer.(OnGameConfigGenerate)] Missing GameEnvironmentConfig");
        return;
    }
    hasInitAfterConfigGenerated = true;
}

// Works in two passes: first the Dispose calls, then the release of the owned objects. An object
// disposed late in the first pass can therefore still refer to one disposed earlier, since it has
// not been freed. The null checks allow for a start that did not get through all its steps.
void GameInitializer::Dispose() {
    if (remoteAssetManager)
        remoteAssetManager->Dispose();
    // Unsubscribes so that a config generated later does not call into this component after it has
    // been shut down.
    if (remoteConfigController)
        remoteConfigController->OnGameConfigGenerated.Remove(this);
    if (regionManager)
        regionManager->Dispose();
    if (localizedController)
        localizedController->Dispose();
    if (gameController)
        gameController->Dispose();
    if (uiPageLoader)
        uiPageLoader->Dispose();
    if (timeManager)
        timeManager->Dispose();
    if (staminaManager)
        staminaManager->Dispose();
    if (drillsTicketManager)
        drillsTicketManager->Dispose();
    if (arenaTicketManager)
        arenaTicketManager->Dispose();
    if (gameDataManager)
        gameDataManager->Dispose();
    regionManager = nullptr;
    localizedController = nullptr;
    gameController = nullptr;
    uiPageLoader = nullptr;
    timeManager = nullptr;
    // Taken out of the shared context before the owner is cleared on the next line. In the
    // opposite order the context would be left with a pointer to a destroyed object.
    if (assetManager)
        SharedContext::Remove(assetManager.Get());
    assetManager = nullptr;
    staminaManager = nullptr;
    hasInitAfterConfigGenerated = false;
}

} // namespace pellinor
