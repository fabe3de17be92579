#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameplayController;
class StateController;

struct GameplayStateTypeColumns {
    int TypeIndex;
};
// clang-format off
/// The states of one battle.
STRING_ENUM_WITH(GameplayStateType, GameplayStateTypeColumns,
    (Initial, "Initial", 0), (Preload, "Preload", 1), (Loading, "Loading", 2), (PreCombat, "PreCombat", 3),
    (Combat, "Combat", 4), (PreCutscene, "PreCutscene", 5), (Cutscene, "Cutscene", 6), (PostCutscene, "PostCutscene", 7),
    (Result, "Result", 8), (End, "End", 9), (Pause, "Pause", 10), (Restart, "Restart", 11),
    (MachinaSkill, "MachinaSkill", 12), (BossOpening, "BossOpening", 13), (PostCombat, "PostCombat", 14),
    (POCSkipCutscene, "SkipCutscene", 15), (NextCombat, "NextCombat", 16));
// clang-format on

/// The holder of one battle state's events: the state it belongs to, and whether that state may raise them now.
class IStateEvents {
public:
    virtual ~IStateEvents() = default;
    virtual GameplayStateType StateType() const = 0;
    virtual bool CanTriggerEvent() const = 0;
};

/// Holds the events of one battle state, which are raised only while that state is current. The holders below are
/// in `SharedContext` from their making until they are dropped.
class BaseGameplayStateEvents : public Object, public IStateEvents {
public:
    explicit BaseGameplayStateEvents(StateController* machine);

    bool IsCurrentState() const;
    /// Logs an error in another state.
    bool CanTriggerEvent() const override;

private:
    Ref<StateController> stateController;
};

/// Requests to interrupt the fight. Each carries the unique id of the skill's user.
class GameplayCombatStateEvents : public BaseGameplayStateEvents {
public:
    Event<Guid> FlashSkillUsed;
    /// With the skill's id.
    Event<Guid, std::string> MachinaSkillUsed;
    Event<Guid> EnemySkillUsed;
    Event<> CombatPaused;

    GameplayCombatStateEvents(StateController* machine, GameplayController* battle);

    GameplayStateType StateType() const override { return GameplayStateType::Combat; }
    /// Also false, in silence, once the stage is completed.
    bool CanTriggerEvent() const override;
    /// Answers whether it was raised.
    bool RaiseFlashSkillUsed(Guid characterUId);
    void RaiseMachinaSkillUsed(Guid characterUId, const std::string& machinaSkillId);
    void RaiseEnemySkillUsed(Guid characterUId);
    void RaiseCombatPaused();

private:
    Ref<GameplayController> gameplayController;
};

class GameplayCutsceneStateEvents : public BaseGameplayStateEvents {
public:
    Event<> EventCutsceneFinished;

    explicit GameplayCutsceneStateEvents(StateController* machine);

    GameplayStateType StateType() const override { return GameplayStateType::Cutscene; }
    void RaiseCutsceneSkillsComplete();
};

class GameplayMachinaStateEvents : public BaseGameplayStateEvents {
public:
    /// Whether the skill succeeded, and its user's unique id.
    Event<bool, Guid> MachinaSkillCompleted;

    explicit GameplayMachinaStateEvents(StateController* machine);

    GameplayStateType StateType() const override { return GameplayStateType::MachinaSkill; }
    void RaiseMachinaSkillCompleted(bool isSuccess, Guid characterUId);
};

class GameplayPauseStateEvents : public BaseGameplayStateEvents {
public:
    Event<> CombatResumed;

    using BaseGameplayStateEvents::BaseGameplayStateEvents;

    GameplayStateType StateType() const override { return GameplayStateType::Pause; }
    void RaiseCombatResumed() {
        if (CanTriggerEvent())
            CombatResumed();
    }
};

/// The holder of a state that raises no events of its own.
#define PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(Class, Type)                                                              \
    class Class : public BaseGameplayStateEvents {                                                                     \
    public:                                                                                                            \
        using BaseGameplayStateEvents::BaseGameplayStateEvents;                                                        \
        GameplayStateType StateType() const override {                                                                 \
            return GameplayStateType::Type;                                                                            \
        }                                                                                                              \
    }

PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayInitialStateEvents, Initial);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayPreloadStateEvents, Preload);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayLoadingStateEvents, Loading);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayPregameStateEvents, PreCombat);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayPreCutsceneStateEvents, PreCutscene);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayPostCutsceneStateEvents, PostCutscene);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayPostCombatStateEvents, PostCombat);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayResultStateEvents, Result);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayEndStateEvents, End);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayRestartStateEvents, Restart);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayBossOpeningStateEvents, BossOpening);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(GameplayNextCombatStateEvents, NextCombat);
PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS(POCGameplaySkipCutsceneStateEvents, POCSkipCutscene);

#undef PELLINOR_PLAIN_GAMEPLAY_STATE_EVENTS

} // namespace pellinor
