#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataManager;
class GameController;
class RemoteConfigController;
struct PreviewRemoteConfigs;

/// Polls the remote configuration while the game runs, and restarts the game for new game data or a maintenance.
class GameDataVersionValidater : public Object {
public:
    explicit GameDataVersionValidater(GameController& gameController);
    void Dispose();

    void StartValidateGameDataVersion();

private:
    Routine ValidateGameDataVersionRoutine(float interval);
    void OnPreviewConfigGeneratedCallback(bool isSuccess, Shared<PreviewRemoteConfigs> configs);
    void ScheduleMaintenance() const;
    bool ValidateGameConfig() const;
    void Stop();

    Ref<RemoteConfigController> remoteConfigController;
    Ref<GameDataManager> gameDataManager;
    Shared<PreviewRemoteConfigs> previewRemoteConfigs;
    bool hasReceivedGetPreviewConfigCallback = false;
    RoutineSlot watchRoutine;
    Subscriptions subscriptions;
};

} // namespace pellinor
