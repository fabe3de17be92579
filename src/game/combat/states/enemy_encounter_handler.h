#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
class GameplayController;
class GameplayStateController;
class TimeController;

/// Introduces the mini-boss of a new wave once the player's front line comes near it: the fight pauses for the
/// introduction and resumes at the speed it had. While it runs, nobody picks a flash skill. A boss of a new wave is
/// announced instead by the approach alert, which shows while the front line closes in on it and lets the fight run.
class EnemyEncounterHandler : public Object {
public:
    static constexpr float INTRO_DISTANCE_THRESHOLD = 10;
    /// The alert shows while a boss is nearer than this and farther than the introduction's threshold.
    static constexpr float ALERT_DISTANCE_THRESHOLD = 20;
    static constexpr float ENEMY_INTRO_PRE_ZOOM_DURATION = 0.5f;
    static constexpr float ENEMY_INTRO_POST_ZOOM_DURATION = 0.25f;
    static constexpr float INTRO_DELAY_DURATION = 1.5f;
    static constexpr float GAME_RESUME_DELAY = 0.5f;

    Event<> EventEncounterStarted;
    Event<> EventEncounterCompleted;

    /// The state machine that owns the handler lends it the battle's screens for the introduction.
    void Init(GameplayStateController* owner = nullptr);
    void Dispose();
    /// Starts the introduction of the current wave's first mini-boss; false when there is none or one runs. A boss of
    /// the wave gets its approach alert.
    bool TryStartEnemyEncounterRoutine();
    /// Ends a running encounter, as its completion would: the speed comes back and the completion is raised.
    void CleanupEnemyEncounterRoutine();
    bool IsEncounteringEnemy() const { return encounterRoutine.IsRunning(); }
    bool IsAlertShown() const { return isAlertShown; }
    /// The distance from the player's front line to the enemy.
    float GetDistanceFromMostAhead(const BaseCharacterController& target) const;

private:
    Routine MiniBossEncounterRoutine(Ref<BaseCharacterController> miniBoss);
    void TryStartBossApproachAlert();
    Routine BossApproachAlertRoutine(Ref<BaseCharacterController> boss);
    /// Stops the alert and takes it off the screen.
    void CleanupBossApproachAlert();
    /// A wait for an enemy ends for good when the enemy or the battle is gone.
    bool IsEncounterOver(const Ref<BaseCharacterController>& enemy) const;
    void Complete();
    void LogError(std::string_view message) const;
    /// The combat screen hidden for the introduction comes back with the boss's health bar.
    void ShowCombatScreen();
    void OnEnemyCharacterDied(BaseCharacterController* character);

    Ref<TimeController> timeController;
    Ref<GameplayController> gameplayController;
    Ref<GameplayStateController> owner;
    RoutineSlot encounterRoutine;
    Ref<BaseCharacterController> encounteredMiniBoss;
    RoutineSlot alertRoutine;
    Ref<BaseCharacterController> approachingBoss;
    bool isAlertShown = false;
    Subscriptions subscriptions;
    bool hasStarted = false;
    bool isSpeedChanged = false;
    bool isCombatScreenHidden = false;
};

} // namespace pellinor
