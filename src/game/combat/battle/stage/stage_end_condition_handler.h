#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

class GameplayController;

/// Watches a battle for one further way to end it.
class BaseConditionTracker : public Object {
public:
    explicit BaseConditionTracker(std::string conditionId) : stageEndConditionId(std::move(conditionId)) {}

    virtual std::string ConditionName() const = 0;
    virtual void StartTracking(const std::vector<std::string>& parameters) = 0;
    virtual void StopTracking() = 0;
    const std::string& StageEndConditionId() const { return stageEndConditionId; }
    bool IsTracking() const { return isTracking; }

protected:
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    bool isTracking = false;

private:
    std::string Prefixed(std::string_view message) const;

    std::string stageEndConditionId;
};

/// Wins the battle once an enemy of a given id is down to a percentage of its health.
class EnemyHpEqualOrLessThanWinTracker : public BaseConditionTracker {
public:
    static constexpr int PARAM_ENEMY_ID_INDEX = 0;
    static constexpr int PARAM_HP_PERCENT_INDEX = 1;
    static constexpr int PARAM_COUNT = 2;

    using BaseConditionTracker::BaseConditionTracker;

    std::string ConditionName() const override;
    void StartTracking(const std::vector<std::string>& parameters) override;
    void StopTracking() override;

private:
    void TrackEnemies(const CharacterList& enemies);
    void UntrackEnemy(BaseCharacterController* enemy);
    void CheckHealth(const BaseCharacterController& enemy);
    Routine WaitToEndGameplay();

    Ref<GameplayController> gameplayController;
    Subscriptions subscriptions;
    RoutineSlot waitToEndRoutine;
    std::string trackedEnemyId;
    int hpEqualOrLessThan = 0;
    bool hasConditionFullfilled = false;
    Map<Ref<BaseCharacterController>, Subscriptions> trackedEnemies;
};

/// Keeps one tracker for each of a stage's additional end conditions. The battle's state machine owns it.
class StageEndConditionHandler : public Object {
public:
    void Init() { isInitialized = true; }
    void Dispose();
    /// A condition that cannot be tracked is logged, and the battle goes on without it.
    void StartTracking(const std::string& stageEndConditionId);
    void StopAllTracking();

private:
    Map<std::string, Owned<BaseConditionTracker>> trackers;
    bool isInitialized = false;
};

} // namespace pellinor
