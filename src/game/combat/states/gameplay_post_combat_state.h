#pragma once

#include "game/combat/states/gameplay_state_controller.h"

namespace pellinor {

class BaseCharacterController;
class GameDataManager;
class PostCombatVisualizer;
class TimeController;

/// Between the end of the fight and the result: stops the battle's bookkeeping, plays a short closing, and changes
/// to Result. The battle goes on being advanced meanwhile, at the game speed that the closing sets.
class GameplayPostCombatState : public BaseGameplayState<GameplayPostCombatStateEvents> {
public:
    static constexpr float DEFAULT_START_FADING_TIME_OFFSET = 3.0f;

    explicit GameplayPostCombatState(const GameplayStateParam& param);
    ~GameplayPostCombatState() override;
    void Initialize() override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override;
    const Owned<PostCombatVisualizer>& GetPostCombatVisualizer() const { return postCombatVisualizer; }

    /// The normalized time of the boss's death clip at which the defeat fade starts.
    static float GetFadeStartTime(float clipLength, float offset);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine PostCombatRoutine();
    Routine DefaultEndingRoutine(Ref<BaseCharacterController> focusCharacter);
    Routine BossEndingRoutine(Ref<BaseCharacterController> boss);
    void LoadDefeatSounds(const BaseCharacterController& boss);
    void UnloadDefeatSounds();
    void ForceEnd();
    void HideCombatScreenAtOnce();
    void RestoreSpeed();

    Ref<GameDataManager> gameDataManager;
    Ref<TimeController> timeController;
    Owned<PostCombatVisualizer> postCombatVisualizer;
    RoutineSlot postCombatRoutine;
    RoutineSlot hideScreenRoutine;
    std::string bossDefeatSFXId;
    std::string bossDefeatBGMId;
    Guid loadSoundId;
    bool isDefeatSoundLoaded = false;
};

} // namespace pellinor
