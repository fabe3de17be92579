#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// What the battle is doing, as far as its speed goes.
enum class GameSpeedEnum { Combat, Paused, Aiming, Cutscene, GameEnded };
/// The player's choice of speed.
enum class CombatSpeedLevel { Normal, Level1, Level2 };

/// The clock of one battle: it turns frame time into game time. It is in SharedContext between Init and Dispose.
class TimeController : public Object {
public:
    static constexpr const char* SHADER_TIME_MULTIPLIER_NAME = "_TimeMultiplier";

    /// With the factor of the new speed state.
    Event<float> EventGameSpeedUpdated;
    /// With the factor of the new level, whatever the state.
    Event<float> EventGameCombatSpeedChanged;

    void Init();
    void Dispose();
    void ResetGameTime() { gameTime = 0; }
    /// Advances the game time, and answers by how much; the lowest float before Init.
    float UpdateLogic(float deltaTime);

    float GetCurrentGameDeltaTime(float deltaTime) const;
    /// These two follow the player's speed whatever the state.
    float GetCurrentCombatSpeedDeltaTime(float deltaTime) const;
    float GetCurrentCombatWaitingTime(float waitingTime) const;
    /// Like the conversions, these two log and answer 0 before Init and after Dispose.
    float GetCurrentGameSpeed() const;
    /// While adjustment is locked, and the lock is not ignored, this is the current state's factor.
    float GetCurrentCombatSpeed(bool ignoreLock = false) const;
    bool IsSpeedDataValid(GameSpeedEnum speed) const;

    void SetGameSpeed(GameSpeedEnum speed);
    /// Swaps the current state and the one before it.
    void SetGameSpeedToPrevious();
    /// Before Init and after Dispose it logs and changes nothing.
    void SetCombatSpeedLevel(CombatSpeedLevel level);
    void SetIsGameSpeedAdjustmentDisable(bool isDisabled) { isGameSpeedAdjustmentDisable = isDisabled; }
    void SetShaderTimeMultiplier(float multiplier);

    float GameTime() const { return gameTime; }
    bool IsInitialized() const { return isInitialized; }
    GameSpeedEnum CurrentGameSpeedEnum() const { return currentGameSpeedEnum; }
    CombatSpeedLevel CurrentCombatSpeedLevel() const { return currentCombatSpeedLevel; }

private:
    Map<GameSpeedEnum, float> speedData;
    Map<CombatSpeedLevel, float> combatSpeedData;
    float gameTime = 0;
    GameSpeedEnum currentGameSpeedEnum = GameSpeedEnum::Combat;
    GameSpeedEnum previousGameSpeedEnum = GameSpeedEnum::Combat;
    CombatSpeedLevel currentCombatSpeedLevel = CombatSpeedLevel::Normal;
    bool isGameSpeedAdjustmentDisable = false;
    bool isInitialized = false;
};

} // namespace pellinor
