#pragma once

#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BossOpeningVisualizer;
class LoadingVisualizer;

/// Plays the opening of a boss that the player has not yet seen in this battle, at the start of a boss wave or when
/// a boss enters the fight, then goes on to the pregame panel or back to the fight.
class GameplayBossOpeningState : public BaseGameplayState<GameplayBossOpeningStateEvents> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "gameplay/module";

    explicit GameplayBossOpeningState(const GameplayStateParam& param);
    ~GameplayBossOpeningState() override;
    void Initialize() override;
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::BossOpening; }

    const Owned<BossOpeningVisualizer>& GetBossOpeningVisualizer() const { return bossOpeningVisualizer; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// Back to the fight when it has begun; a battle that is running must not start again.
    void LeaveOpening();
    void SetCombatScreenShown(bool isShown);
    void OnOpeningLoaded();
    /// The loading screen of a battle that opens on its boss stays up until the cut-scene stands at the boss.
    void TakeLoadingScreenDown();
    void OnOpeningStarted();
    void OnSetIsBossOpeningNotAvailable(const std::any& param);
    void OnSetSkipOpeningToTimeSec(const std::any& param);

    Ref<BaseGameEventServiceModule> gameplayEventServiceModule;
    Owned<BossOpeningVisualizer> bossOpeningVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot bossOpeningRoutine;
    std::string bossId;
    bool hasEnteredFromCombatState = false;
};

} // namespace pellinor
