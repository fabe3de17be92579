#pragma once

#include "engine/core/routine.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/logging.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
class BossCameraVisualizer;
class GameDataManager;
struct StageData;

/// The boss camera of a battle: preloads a camera controller for every boss of the stage, frames a boss in combat
/// with it, and remembers which bosses have had their opening in this battle.
class BossCombatHandler : public Object {
public:
    BossCombatHandler();
    ~BossCombatHandler() override;

    void Init();
    void Dispose();
    void Restart();

    void PreLoadBossCombatAnimator(GameModeEnum gameMode, const StageData& stage);
    /// A listed boss whose data names no camera controller, or whose controller failed to load, counts as loaded:
    /// it fights under the ordinary camera.
    bool IsPreLoadDone() const;
    void UnloadAllBossCombatAnimator();

    void EnterBossCombat(BaseCharacterController* boss);
    void ExitBossCombat();
    void EnableBossCamera(const std::string& bossId, Vector3 rootPosition);
    void DisableBossCamera();
    void SetBossCameraAnimatorSpeed(float speed);
    /// A skill cut-scene shoots through the main camera's brain, which the boss camera holds off: the boss camera
    /// gives the camera back for the cut-scene and takes it again, from its start, once the cut-scene is over.
    void SuspendBossCameraForCutscene();
    void ResumeBossCameraAfterCutscene();

    void MarkAsSeen(const std::string& bossId);
    bool HasSeen(const std::string& bossId) const;

    bool IsInBossCombat() const { return bossCharacter != nullptr; }
    const Ref<BaseCharacterController>& CurrentBossInCombat() const { return bossCharacter; }
    const Owned<BossCameraVisualizer>& GetBossCameraVisualizer() const { return bossCameraVisualizer; }
    const std::optional<std::vector<std::string>>& PreloadBossIds() const { return preloadBossIds; }

private:
    static Logger Log() { return Logger("BossCombatHandler: "); }
    void OnBossDeathAnimStarted();
    Routine WaitForBossDeathRoutine();

    Ref<GameDataManager> gameDataManager;
    Owned<BossCameraVisualizer> bossCameraVisualizer;
    Ref<BaseCharacterController> bossCharacter;
    /// The boss and the place that the boss camera was last enabled for, to enable it again after a cut-scene.
    std::string cameraBossId;
    Vector3 cameraRootPosition{};
    bool isCameraSuspended = false;
    RoutineSlot deathAnimationWait;
    Subscriptions bossSubscriptions;
    std::optional<std::vector<std::string>> preloadBossIds;
    std::optional<std::unordered_map<std::string, bool>> bossSeenStatusLookup;
};

} // namespace pellinor
