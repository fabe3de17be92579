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
    /// Answers whether the maintenance has already begun.
    bool ScheduleMaintenance(const PreviewRemoteConfigs& preview) const;
    bool ValidateGameConfig(const PreviewRemoteConfigs& preview) const;

    Ref<GameController> gameController;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<GameDataManager> gameDataManager;
    RoutineSlot watchRoutine;
    Subscriptions subscriptions;
};

} // namespace pellinor
