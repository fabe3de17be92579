#pragma once

#include "game/foundation/prelude.h"

#include <functional>

namespace pellinor {

class GameController;
class GameDataManager;

/// Flags that development tools may set to bend the game's rules; nothing sets them in a normal run, so the
/// readers always apply their usual checks. They are read afresh at each query.
class GameTestingController : public Object {
public:
    explicit GameTestingController(GameController& gameController);
    void Init() {}
    void Dispose();

    bool IsFlashSkillMax() const { return isFlashSkillMax; }
    bool IsCrossSkill100() const { return isCrossSkill100; }
    bool IsCrossSkill0() const { return isCrossSkill0; }
    /// Operation menus and mode handlers skip their unlock checks while it is set.
    bool IsForceUnlockGameplay() const { return isForceUnlockGameplay; }
    bool IsBlitzGameplayBERequestDisabled() const { return isBlitzGameplayBERequestDisabled; }
    void SetFlashSkillMax(bool value) { isFlashSkillMax = value; }
    void SetCrossSkill100(bool value) { isCrossSkill100 = value; }
    void SetCrossSkill0(bool value) { isCrossSkill0 = value; }
    void SetForceUnlockGameplay(bool value) { isForceUnlockGameplay = value; }
    void SetDisableBlitzBERequest(bool isDisable) { isBlitzGameplayBERequestDisabled = isDisable; }

private:
    Ref<GameController> gameController;
    bool isFlashSkillMax = false;
    bool isCrossSkill100 = false;
    bool isCrossSkill0 = false;
    bool isForceUnlockGameplay = false;
    bool isBlitzGameplayBERequestDisabled = false;
};

/// Runs diagnostic work only when the game configuration allows test logs.
class LogTestingHelper {
public:
    /// False while no game data with a game configuration is loaded.
    static bool IsAllowTestLog();
    static void DoActionTestLog(const std::function<void()>& action);

private:
    static Ref<GameDataManager>& CachedGameDataManager();
};

} // namespace pellinor
