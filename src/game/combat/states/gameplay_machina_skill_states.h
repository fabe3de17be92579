#pragma once

#include "game/combat/skills/skill_types.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class BaseGameModeHandler;
class GameDataManager;
class LoadingVisualizer;
class TimeController;
struct MachinaSkillData;
struct PendingSkillModel;

/// Fires the machina skill that combat accepted, pays for it and reports its completion, and returns to Combat
/// within its entry; the cut-in then plays while the fight goes on.
class GameplayMachinaSkillState : public BaseGameplayState<GameplayMachinaStateEvents> {
public:
    static constexpr const char* MACHINA_CUT_IN_SFX = SoundConfigKeys::SFX::Combat::MACHINA_SKILL_CUT_IN_SFX_SOUND_ID;

    explicit GameplayMachinaSkillState(const GameplayStateParam& param);
    ~GameplayMachinaSkillState() override;
    void Initialize() override;
    Set<std::string> UseSFXs() const override { return {MACHINA_CUT_IN_SFX}; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// Answers whether the skill fired and was paid for.
    bool RunMachinaSequence(Guid& userUId);
    void EndSequence(bool isSuccess, Guid userUId);
    void PlayMachinaPresentation(const PendingSkillModel& pending, const Shared<MachinaSkillData>& data,
                                 const ActionResultMap& results);

    Ref<TimeController> timeController;
    Ref<GameDataManager> gameDataManager;
};

/// Carries a battle of several combats on to the next one: starts the next act with the mode behind a loading
/// screen and has the host build the battle again. Any failure ends the battle.
class GameplayNextCombatState : public BaseGameplayState<GameplayNextCombatStateEvents> {
public:
    explicit GameplayNextCombatState(const GameplayStateParam& param);
    ~GameplayNextCombatState() override;
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine GoToNextCombatRoutine();
    void Fail(std::string message);
    void OnStartStageCallback(bool isSuccess);

    Owned<LoadingVisualizer> loadingVisualizer;
    Ref<BaseGameModeHandler> currentGameModeHandler;
    RoutineSlot nextCombatRoutine;
    Subscriptions subscriptions;
    bool isStartStageCallbackCompleted = false;
    bool isStartStageCallbackSuccess = false;
};

} // namespace pellinor
