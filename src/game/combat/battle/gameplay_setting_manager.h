#pragma once

#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/battle/time_controller.h"

namespace pellinor {

class GameDataManager;
class GameModeManager;
class UserDataManager;

/// The player's battle settings as the current mode allows them, and which of the battle's buttons are locked.
class GameplaySettingManager : public Object {
public:
    Event<bool> EventAutoCombatStatusUpdated;
    Event<bool> EventAutoMachinaStatusUpdated;
    Event<bool> EventCameraShakingStatusUpdated;
    Event<CombatSpeedLevel> EventCombatSpeedLevelUpdated;
    /// With the mode asked for, which may not be the one stored.
    Event<CutscenePlayModeEnum> EventCutscenePlayModeUpdated;

    GameplaySettingManager(GameDataManager* gameData, UserDataManager* userData, GameModeManager* gameModes);
    void Init();
    void Dispose();

    bool IsAutoCombatEnabled() const;
    bool IsAutoMachinaEnabled() const;
    bool IsCameraShakingEnabled() const;
    CombatSpeedLevel InitialCombatSpeedLevel() const;
    /// What the next battle plays: the arena's fixed choice while the arena is the current mode, else the saved one.
    CutscenePlayModeEnum CurrentCutscenePlayMode() const;
    /// The player's own choice, which the settings show and change whatever mode was played last.
    CutscenePlayModeEnum SavedCutscenePlayMode() const;
    bool IsCutscenePlayOncePerDay() const;

    bool IsAutoCombatLocked() const;
    bool IsMachinaWheelEnabled() const;
    bool IsFlashSkillLocked() const;
    bool IsSpeedButtonLocked() const;
    bool IsPauseButtonLocked() const;
    bool IsRestartButtonLocked() const;
    bool IsCutscenePlayModeLocked() const;

    void SetAutoCombatStatus(bool isEnabled);
    void SetAutoMachinaStatus(bool isEnabled);
    void SetCameraShakingStatusFromPlayerPref(bool isEnabled);
    void SetCombatSpeed(CombatSpeedLevel level);
    void SetCutscenePlayMode(CutscenePlayModeEnum mode);
    void SetOncePerDayCutscene(bool isOncePerDay);
    CutscenePlayModeEnum EvaluateCutscenePlayMode(CutscenePlayModeEnum mode) const;

private:
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameModeManager> gameModeManager;
};

} // namespace pellinor
