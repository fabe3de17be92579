/*
 * Declares the component that owns the game's long-lived services and ties their lives to the
 * first scene. The engine drives it through the overridden callbacks, and its destruction ends in
 * the same Dispose that other code can call. Some services are only referred to here, while
 * others, with the game controller among them, belong to this object.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class ArenaTicketManager;
class AssetManager;
class AuthenticationManager;
class DrillsTicketManager;
class GameController;
class GameDataManager;
class LocalizedController;
class MixerSoundManager;
class NetworkBackendManager;
class RegionManager;
class RemoteAssetManager;
class RemoteConfigController;
class StaminaManager;
class TimeManager;
class UIPageLoader;
class UserDataManager;
class UserSignInManager;

/// The one component of the first scene: it builds the long-lived services and the composition root, starts the
/// top-level state machine at the first frame and drives the game once a frame.
class GameInitializer : public Component {
public:
    void Describe(Fields& fields) override;
    void Dispose();
    // Hands out the owning pointer itself, so a caller can see it empty while no controller
    // exists.
    const Owned<GameController>& GetGameController() const { return gameController; }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool isPaused) override;
    // Dispose is public, so it may already have run when the engine destroys the component.
    void OnDestroyed() override { Dispose(); }
    void OnGameConfigGenerate();
    void InitializeTimeManager();
    void InitializeAssetManager();
    void InitializeGameDataManager();
    void InitializeUserDataManager();
    void InitializeUIPageLoader();
    void InitializeLocalizedController();
    void InitializeRegionManager();
    void InitStaminaManager();
    void InitDrillsTicketManager();
    void InitArenaTicketManager();
    void InitializeGameController();

    Ref<GameDataManager> gameDataManager;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<NetworkBackendManager> networkBackendManager;
    Ref<AuthenticationManager> authenticationManager;
    Ref<UserSignInManager> userSignInManager;
    Ref<UserDataManager> userDataManager;
    Ref<RemoteAssetManager> remoteAssetManager;
    Ref<MixerSoundManager> soundManager;

    // Members are destroyed in reverse order of declaration: an Owned still set at that point
    // outlives those declared below it, and the game controller goes before the managers.
    Owned<TimeManager> timeManager;
    Owned<AssetManager> assetManager;
    Owned<UIPageLoader> uiPageLoader;
    Owned<LocalizedController> localizedController;
    Owned<RegionManager> regionManager;
    Owned<StaminaManager> staminaManager;
    Owned<DrillsTicketManager> drillsTicketManager;
    Owned<ArenaTicketManager> arenaTicketManager;
    Owned<GameController> gameController;
    bool hasInitAfterConfigGenerated = false;
};

} // namespace pellinor
