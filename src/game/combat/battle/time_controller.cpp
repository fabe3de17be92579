/*
 * Scales frame time by the factor of the current speed state and tells the shaders and listeners
 * when that factor changes. Init fills two tables from the game data, one factor for each state
 * and one for each player level; SetCombatSpeedLevel copies a level's factor over the Combat entry
 * of the first, so the choice survives a pause or a cutscene. The getters pass through
 * IsSpeedDataValid before they read the table, and UpdateLogic adds the scaled time to the running
 * total.
 */
#include "game/combat/battle/time_controller.h"

#include "engine/core/service.h"
#include "engine/render/render_world.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <limits>

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "TimeController");

std::string_view NameOf(GameSpeedEnum speed) {
    switch (speed) {
    case GameSpeedEnum::Combat: return "Combat";
    case GameSpeedEnum::Paused: return "Paused";
    case GameSpeedEnum::Aiming: return "Aiming";
    case GameSpeedEnum::Cutscene: return "Cutscene";
    case GameSpeedEnum::GameEnded: return "GameEnded";
    }
    return "Unknown";
}

} // namespace

void TimeController::Init() {
    SharedContext::Add(this);
    const GameDataManager& gameData = SharedContext::Require<GameDataManager>();
    isGameSpeedAdjustmentDisable = false;
    combatSpeedData.TryAdd(CombatSpeedLevel::Normal, gameData.GetDefaultGameSpeed());
    combatSpeedData.TryAdd(CombatSpeedLevel::Level1, gameData.GetLevel1GameSpeed());
    combatSpeedData.TryAdd(CombatSpeedLevel::Level2, gameData.GetLevel2GameSpeed());
    speedData.TryAdd(GameSpeedEnum::Combat, gameData.GetDefaultGameSpeed());
    speedData.TryAdd(GameSpeedEnum::Paused, gameData.GetPauseGameSpeed());
    speedData.TryAdd(GameSpeedEnum::Aiming, gameData.GetAimingGameSpeed());
    speedData.TryAdd(GameSpeedEnum::Cutscene, gameData.GetCutsceneGameSpeed());
    speedData.TryAdd(GameSpeedEnum::GameEnded, gameData.GetCombatEndedGameSpeed());
    gameTime = 0;
    // No event is raised and no shader multiplier is sent here; both follow with the first speed
    // change.
    currentGameSpeedEnum = GameSpeedEnum::Combat;
    isInitialized = true;
}

void TimeController::Dispose() {
    isGameSpeedAdjustmentDisable = false;
    isInitialized = false;
    speedData.clear();
    combatSpeedData.clear();
    // Another controller may have taken the shared slot since Init; it must not be removed by this
    // one's disposal.
    if (SharedContext::Get<TimeController>().Get() == this)
        SharedContext::Remove<TimeController>();
}

float TimeController::UpdateLogic(float deltaTime) {
    if (!isInitialized)
        return std::numeric_limits<float>::lowest();
    // With a factor of 0.5, a frame of 0.02 seconds advances the game time by 0.01.
    const float gameDeltaTime = GetCurrentGameDeltaTime(deltaTime);
    gameTime += gameDeltaTime;
    return gameDeltaTime;
}

float TimeController::GetCurrentGameDeltaTime(float deltaTime) const {
    if (!IsSpeedDataValid(currentGameSpeedEnum))
        return 0;
    return deltaTime * speedData.at(currentGameSpeedEnum);
}

float TimeController::GetCurrentCombatSpeedDeltaTime(float deltaTime) const {
    if (!IsSpeedDataValid(GameSpeedEnum::Combat))
        return 0;
    return deltaTime * speedData.at(GameSpeedEnum::Combat);
}

float TimeController::GetCurrentCombatWaitingTime(float waitingTime) const {
    if (!IsSpeedDataValid(GameSpeedEnum::Combat))
        return 0;
    // Divides where the conversions above multiply: at a factor of 2, a wait of 3 game seconds
    // takes 1.5 seconds of frame time.
    return waitingTime / speedData.at(GameSpeedEnum::Combat);
}

float TimeController::GetCurrentGameSpeed() const {
    if (!IsSpeedDataValid(currentGameSpeedEnum))
        return 0;
    return speedData.at(currentGameSpeedEnum);
}

float TimeController::GetCurrentCombatSpeed(bool ignoreLock) const {
    // Locked while aiming, a plain call answers the Aiming factor and a call with ignoreLock the
    // Combat factor.
    const GameSpeedEnum key =
        !isGameSpeedAdjustmentDisable || ignoreLock ? GameSpeedEnum::Combat : currentGameSpeedEnum;
    if (!IsSpeedDataValid(key))
        return 0;
    return speedData.at(key);
}

bool TimeController::IsSpeedDataValid(GameSpeedEnum speed) const {
    if (!isInitialized) {
        LOG.Error("IsSpeedDataValid: TimeController is not initialized or has been disposed");
        return false;
    }
    if (!speedData.contains(speed)) {
        LOG.Error("IsSpeedDataValid: SpeedData is missing or has not been initialized properly\n Speed: {}",
                  NameOf(speed));
        return false;
    }
    return true;
}

void TimeController::SetGameSpeed(GameSpeedEnum speed) {
    // A request made under the lock is dropped, not kept for when the lock is lifted.
    if (isGameSpeedAdjustmentDisable)
        return;
    // Recorded even when the state does not change: after Combat, Paused, Paused, the previous
    // state is Paused and Combat is forgotten.
    previousGameSpeedEnum = currentGameSpeedEnum;
    currentGameSpeedEnum = speed;
    if (speedData.empty())
        return;
    if (const float* factor = speedData.TryGet(speed)) {
        const float value = *factor;
        SetShaderTimeMultiplier(value);
        EventGameSpeedUpdated(value);
    } else {
        LOG.Error("Missing Speed Data for game speed:{}", NameOf(speed));
    }
}

void TimeController::SetGameSpeedToPrevious() {
    // SetGameSpeed overwrites both fields, so they are read first.
    const GameSpeedEnum current = currentGameSpeedEnum;
    const GameSpeedEnum previous = previousGameSpeedEnum;
    if (current == previous) {
        LOG.Error(
            "SetGameSpeedToPrevious: Previous speed is the same as current speed, which is <{}>. Please make sure "
            "to not set game speed to the exact same speed enum repeatedly. Or consider update this class to use "
            "previous speed stack instead.",
            NameOf(current));
    }
    SetGameSpeed(previous);
    previousGameSpeedEnum = current;
}

void TimeController::SetCombatSpeedLevel(CombatSpeedLevel level) {
    const float* entry = combatSpeedData.TryGet(level);
    if (!isInitialized || !entry) {
        LOG.Error("SetCombatSpeedLevel: TimeController is not initialized or has been disposed");
        return;
    }
    currentCombatSpeedLevel = level;
    const float factor = *entry;
    // The level table keeps its own copy, so choosing Normal later brings the default factor back.
    // The adjustment lock is not consulted here.
    speedData[GameSpeedEnum::Combat] = factor;
    EventGameCombatSpeedChanged(factor);
    // In another state the shaders keep that state's factor; the new one reaches them when
    // SetGameSpeed returns to Combat.
    if (currentGameSpeedEnum == GameSpeedEnum::Combat) {
        SetShaderTimeMultiplier(factor);
        EventGameSpeedUpdated(factor);
    }
}

void TimeController::SetShaderTimeMultiplier(float multiplier) {
    Service<RenderWorld>().SetGlobalFloat(SHADER_TIME_MULTIPLIER_NAME, multiplier);
}

} // namespace pellinor
