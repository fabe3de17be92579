/*
 * Stores the player's battle options in the preferences and answers, for the current game mode,
 * which value applies and which buttons are locked. Several readers look at the mode first,
 * because the arena replaces some options with fixed values, and otherwise turn the stored number
 * into a setting or its default. Most lock queries depend on condition groups from the game data,
 * and two of them also on a flag of the selected act. Setters write to the preferences before they
 * raise their event, so a listener that reads back finds the new number. Nothing is cached here,
 * so a change of mode shows at the next query.
 */
#include "game/combat/battle/gameplay_setting_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "GameplaySettingManager");

// These strings are the names under which choices already lie in the preferences. Changing one
// leaves the old entry unread, and the option falls back to its default.
constexpr const char* AUTO_COMBAT_PLAYER_PREF_KEY = "auto-combat";
constexpr const char* AUTO_MACHINA_PLAYER_PREF_KEY = "auto-machina";
constexpr const char* ENABLE_CAMERA_SHAKING_PLAYER_PREF_KEY = "enable_camera_shaking";
constexpr const char* GAMEPLAY_COMBAT_SPEED_PLAYER_PREF_KEY = "combat-speed";
constexpr const char* GAMEPLAY_ARENA_COMBAT_SPEED_PLAYER_PREF_KEY = "arena-combat-speed";
constexpr const char* CUTSCENE_PLAY_MODE_PLAYER_PREF_KEY = "cutscene-play-mode";
constexpr const char* CUTSCENE_PLAY_MODE_IS_ONCE_PER_DAY_PLAYER_PREF_KEY = "cutscene-is-once-per-day";

constexpr bool DEFAULT_AUTO_COMBAT_ENABLE_STATUS = false;
constexpr bool DEFAULT_AUTO_MACHINA_ENABLE_STATUS = false;
constexpr bool DEFAULT_ENABLE_CAMERA_SHAKING = true;
constexpr CombatSpeedLevel DEFAULT_COMBAT_SPEED = CombatSpeedLevel::Normal;
constexpr CombatSpeedLevel DEFAULT_ARENA_COMBAT_SPEED = CombatSpeedLevel::Normal;
constexpr CutscenePlayModeEnum DEFAULT_CUTSCENE_PLAY_MODE = CutscenePlayModeEnum::FullCutscene;

// The arena's values are returned in place of the stored ones and are not written to the
// preferences, so the player's own choices come back with the next mode.
constexpr bool ARENA_AUTO_COMBAT_ENABLE_STATUS = true;
constexpr bool ARENA_AUTO_COMBAT_LOCKED_STATUS = true;
constexpr CutscenePlayModeEnum ARENA_CUTSCENE_PLAY_MODE = CutscenePlayModeEnum::SkipCutscene;

constexpr const char* AUTO_COMBAT_CONDITION_GROUP_ID = "auto_combat";
constexpr const char* MACHINA_WHEEL_CONDITION_GROUP_ID = "machina_wheel";
constexpr const char* SPEED_BUTTON_CONDITION_GROUP_ID = "gameplay_speed_button";
constexpr const char* PAUSE_BUTTON_CONDITION_GROUP_ID = "gameplay_pause_button";

Preferences& Prefs() {
    return Service<Preferences>();
}

// The fallback covers an absent key alone. Once a number is stored, 1 reads as true and anything
// else, such as 0 or 2, as false.
bool ReadFlag(const char* key, bool fallback) {
    return Prefs().HasKey(key) ? Prefs().GetInt(key) == 1 : fallback;
}

void Store(const char* key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Save();
}

/// A stored number outside the enumeration reads as the default, so one bad value cannot break every battle.
CombatSpeedLevel ReadSpeedLevel(const char* key, CombatSpeedLevel fallback) {
    // The bounds rely on Normal being the lowest level and Level2 the highest. A level added above
    // Level2 would be stored but read back as the fallback until the upper bound moves with it.
    const int value = Prefs().GetInt(key, static_cast<int>(fallback));
    if (value < static_cast<int>(CombatSpeedLevel::Normal) || value > static_cast<int>(CombatSpeedLevel::Level2))
        return fallback;
    return static_cast<CombatSpeedLevel>(value);
}

} // namespace

GameplaySettingManager::GameplaySettingManager(GameDataManager* gameData, UserDataManager* userData,
                                               GameModeManager* gameModes)
    : gameDataManager(gameData), userDataManager(userData), gameModeManager(gameModes) {}

// The listener is registered under this object, and Dispose removes it by the same key, so the two
// calls belong together.
void GameplaySettingManager::Init() {
    if (userDataManager) {
        userDataManager->EventUserCleared.Add(this, [](bool isAccountChanged) {
            if (!isAccountChanged)
                return;
            // Deleting a key, rather than writing a number, lets the next read fall through to the
            // default constant. The new account thus starts from the defaults for these options.
            for (const char* key :
                 {AUTO_MACHINA_PLAYER_PREF_KEY, GAMEPLAY_COMBAT_SPEED_PLAYER_PREF_KEY, AUTO_COMBAT_PLAYER_PREF_KEY,
                  CUTSCENE_PLAY_MODE_PLAYER_PREF_KEY, CUTSCENE_PLAY_MODE_IS_ONCE_PER_DAY_PLAYER_PREF_KEY})
                Prefs().DeleteKey(key);
        });
    }
}

void GameplaySettingManager::Dispose() {
    // The listener has to be removed while userDataManager is still set. Once the references below
    // are null, a mode query finds no mode and the condition lookups find no group.
    if (userDataManager)
        userDataManager->EventUserCleared.Remove(this);
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameModeManager = nullptr;
}

namespace {

// Without a mode manager this gives an empty mode, which does not match the arena, so callers go
// on to the stored setting.
GameModeEnum CurrentModeOf(const Ref<GameModeManager>& gameModes) {
    return gameModes ? gameModes->CurrentMode() : GameModeEnum();
}

/// The lock of a button that a condition group opens and an act may hold shut.
bool IsButtonLocked(const GameDataManager* gameData, const GameModeManager* gameModes, std::string_view method,
                    const char* groupId, bool skipActLookup, bool (*actFlag)(const GameplayModeActData&)) {
    // No game data and no such group both end as null, which counts as not passed. The button is
    // then locked, and the error names the calling query through the method text.
    const Shared<GameConditionGroupData> group = gameData ? gameData->TryGetGameConditionGroupByID(groupId) : nullptr;
    if (!group)
        LOG.Error("{}: gameDataManager doesn't contain condition group for id : {}", method, groupId);
    const bool isPassed = group && GameConditionHelper::IsPassGameCondition(group);
    // For modes that ask to skip the act, the condition group decides alone and no act error is
    // logged.
    if (skipActLookup)
        return !isPassed;
    // The mode is needed along with the act id, since act data is looked up by both. The handler
    // and its stage info may each be absent, hence the tests before the id is read.
    const GameModeEnum mode = gameModes ? gameModes->CurrentMode() : GameModeEnum();
    const Ref<BaseGameModeHandler> handler = gameModes ? gameModes->GameModeHandler() : nullptr;
    const std::string actId =
        handler && handler->SelectedStageInfo() ? handler->SelectedStageInfo()->ActID : std::string();
    const Shared<GameplayModeActData> act = gameData ? gameData->TryGetGameplayModeActDataByID(actId, mode) : nullptr;
    // Missing act data does not lock a button by itself: the condition group's answer stands. This
    // is the opposite of a missing group, which does lock.
    if (!act) {
        LOG.Error("{}: gameDataManager doesn't contain act data for id : {} game mode : {}", method, actId, mode);
        return !isPassed;
    }
    // Either side can lock. A passed group with the act's flag off gives an open button; a passed
    // group with the flag on gives a locked one; a group that is not passed locks whatever the act
    // says.
    return !isPassed || actFlag(*act);
}

} // namespace

bool GameplaySettingManager::IsAutoCombatEnabled() const {
    if (CurrentModeOf(gameModeManager) == GameModeEnum::Arena)
        return ARENA_AUTO_COMBAT_ENABLE_STATUS;
    // A lock hides the stored choice without erasing it: a stored 1 reads as off while the lock
    // holds and as on once it lifts. The flag is tested first, so the lock's data lookups are
    // skipped when the choice is off anyway.
    return ReadFlag(AUTO_COMBAT_PLAYER_PREF_KEY, DEFAULT_AUTO_COMBAT_ENABLE_STATUS) && !IsAutoCombatLocked();
}

bool GameplaySettingManager::IsAutoMachinaEnabled() const {
    return ReadFlag(AUTO_MACHINA_PLAYER_PREF_KEY, DEFAULT_AUTO_MACHINA_ENABLE_STATUS);
}

bool GameplaySettingManager::IsCameraShakingEnabled() const {
    return !Prefs().HasKey(ENABLE_CAMERA_SHAKING_PLAYER_PREF_KEY)
               ? DEFAULT_ENABLE_CAMERA_SHAKING
               : Prefs().GetInt(ENABLE_CAMERA_SHAKING_PLAYER_PREF_KEY) == 1;
}

CombatSpeedLevel GameplaySettingManager::InitialCombatSpeedLevel() const {
    // The arena has a speed of its own. The mode test here must match the one in SetCombatSpeed,
    // or a speed would be written under one key and read from the other.
    if (CurrentModeOf(gameModeManager) == GameModeEnum::Arena)
        return ReadSpeedLevel(GAMEPLAY_ARENA_COMBAT_SPEED_PLAYER_PREF_KEY, DEFAULT_ARENA_COMBAT_SPEED);
    return ReadSpeedLevel(GAMEPLAY_COMBAT_SPEED_PLAYER_PREF_KEY, DEFAULT_COMBAT_SPEED);
}

CutscenePlayModeEnum GameplaySettingManager::CurrentCutscenePlayMode() const {
    if (CurrentModeOf(gameModeManager) == GameModeEnum::Arena)
        return ARENA_CUTSCENE_PLAY_MODE;
    return SavedCutscenePlayMode();
}

CutscenePlayModeEnum GameplaySettingManager::SavedCutscenePlayMode() const {
    // As with the speed, the check relies on FullCutscene being the lowest enumerator and
    // SkipCutscene the highest.
    const int value = Prefs().GetInt(CUTSCENE_PLAY_MODE_PLAYER_PREF_KEY, static_cast<int>(DEFAULT_CUTSCENE_PLAY_MODE));
    if (value < static_cast<int>(CutscenePlayModeEnum::FullCutscene) ||
        value > static_cast<int>(CutscenePlayModeEnum::SkipCutscene))
        return DEFAULT_CUTSCENE_PLAY_MODE;
    return static_cast<CutscenePlayModeEnum>(value);
}

bool GameplaySettingManager::IsCutscenePlayOncePerDay() const {
    return Prefs().GetInt(CUTSCENE_PLAY_MODE_IS_ONCE_PER_DAY_PLAYER_PREF_KEY) == 1;
}

bool GameplaySettingManager::IsAutoCombatLocked() const {
    const GameModeEnum mode = CurrentModeOf(gameModeManager);
    // The arena is settled before the lookup, so its lock needs neither a condition group nor act
    // data.
    if (mode == GameModeEnum::Arena)
        return ARENA_AUTO_COMBAT_LOCKED_STATUS;
    // Blitz and Tower rest on the condition group alone. The quoted method name is just a label
    // for the log.
    return IsButtonLocked(gameDataManager.Get(), gameModeManager.Get(), "GetAutoCombatLockedStatus",
                          AUTO_COMBAT_CONDITION_GROUP_ID, mode == GameModeEnum::Blitz || mode == GameModeEnum::Tower,
                          [](const GameplayModeActData& act) { return act.IsAutoModeLocked; });
}

bool GameplaySettingManager::IsMachinaWheelEnabled() const {
    const Shared<GameConditionGroupData> group =
        gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(MACHINA_WHEEL_CONDITION_GROUP_ID) : nullptr;
    // Without its group the wheel stays disabled, and the error tells this apart from a condition
    // that is simply not met.
    if (!group) {
        LOG.Error("IsMachinaWheelEnabled: gameDataManager doesn't contain condition group for id : {}",
                  MACHINA_WHEEL_CONDITION_GROUP_ID);
        return false;
    }
    return GameConditionHelper::IsPassGameCondition(group);
}

bool GameplaySettingManager::IsFlashSkillLocked() const {
    return CurrentModeOf(gameModeManager) == GameModeEnum::Arena;
}

bool GameplaySettingManager::IsSpeedButtonLocked() const {
    const GameModeEnum mode = CurrentModeOf(gameModeManager);
    // Here the arena skips the act lookup but still depends on the condition group, unlike auto
    // combat, where it has a fixed answer.
    return IsButtonLocked(gameDataManager.Get(), gameModeManager.Get(), "GetSpeedButtonLockedStatus",
                          SPEED_BUTTON_CONDITION_GROUP_ID,
                          mode == GameModeEnum::Blitz || mode == GameModeEnum::Arena || mode == GameModeEnum::Tower,
                          [](const GameplayModeActData& act) { return act.IsSpeedButtonLocked; });
}

bool GameplaySettingManager::IsPauseButtonLocked() const {
    const Shared<GameConditionGroupData> group =
        gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(PAUSE_BUTTON_CONDITION_GROUP_ID) : nullptr;
    // A missing group leaves the pause button open, whereas IsButtonLocked would lock in that
    // case. Moving this query onto that helper would change the result.
    if (!group) {
        LOG.Error("IsPauseButtonLocked: gameDataManager doesn't contain condition group for id : {}",
                  PAUSE_BUTTON_CONDITION_GROUP_ID);
        return false;
    }
    return !GameConditionHelper::IsPassGameCondition(group);
}

bool GameplaySettingManager::IsRestartButtonLocked() const {
    return CurrentModeOf(gameModeManager) == GameModeEnum::Arena;
}

bool GameplaySettingManager::IsCutscenePlayModeLocked() const {
    const GameModeEnum mode = CurrentModeOf(gameModeManager);
    // Story locks the choice without replacing it: CurrentCutscenePlayMode still returns the saved
    // mode there, and has a fixed one for the arena alone.
    return mode == GameModeEnum::Arena || mode == GameModeEnum::Story;
}

void GameplaySettingManager::SetAutoCombatStatus(bool isEnabled) {
    // The choice is stored even while auto combat is locked, and the event carries the value asked
    // for. A listener that needs the value in force has to ask IsAutoCombatEnabled.
    Store(AUTO_COMBAT_PLAYER_PREF_KEY, isEnabled ? 1 : 0);
    EventAutoCombatStatusUpdated(isEnabled);
}

void GameplaySettingManager::SetAutoMachinaStatus(bool isEnabled) {
    Store(AUTO_MACHINA_PLAYER_PREF_KEY, isEnabled ? 1 : 0);
    EventAutoMachinaStatusUpdated(isEnabled);
}

void GameplaySettingManager::SetCameraShakingStatusFromPlayerPref(bool isEnabled) {
    Store(ENABLE_CAMERA_SHAKING_PLAYER_PREF_KEY, isEnabled ? 1 : 0);
    EventCameraShakingStatusUpdated(isEnabled);
}

void GameplaySettingManager::SetCombatSpeed(CombatSpeedLevel level) {
    const bool isArena = CurrentModeOf(gameModeManager) == GameModeEnum::Arena;
    Store(isArena ? GAMEPLAY_ARENA_COMBAT_SPEED_PLAYER_PREF_KEY : GAMEPLAY_COMBAT_SPEED_PLAYER_PREF_KEY,
          static_cast<int>(level));
    EventCombatSpeedLevelUpdated(level);
}

void GameplaySettingManager::SetCutscenePlayMode(CutscenePlayModeEnum mode) {
    // The evaluation reads the preferences as they stand before this write. With once per day
    // switched on, a request for FullCutscene stores OnceADayCutscene, while the event below still
    // carries FullCutscene.
    Store(CUTSCENE_PLAY_MODE_PLAYER_PREF_KEY, static_cast<int>(EvaluateCutscenePlayMode(mode)));
    EventCutscenePlayModeUpdated(mode);
}

void GameplaySettingManager::SetOncePerDayCutscene(bool isOncePerDay) {
    // The flag must be stored before the mode is set, because EvaluateCutscenePlayMode reads it.
    // Switching it off writes 0 and then asks for FullCutscene, which stays as asked; with the old
    // 1 still in place it would turn back into OnceADayCutscene.
    Store(CUTSCENE_PLAY_MODE_IS_ONCE_PER_DAY_PLAYER_PREF_KEY, isOncePerDay ? 1 : 0);
    // The arena stays the current mode after its menu is left; its fixed choice is no choice of the player's.
    if (SavedCutscenePlayMode() != CutscenePlayModeEnum::SkipCutscene)
        SetCutscenePlayMode(isOncePerDay ? CutscenePlayModeEnum::OnceADayCutscene : CutscenePlayModeEnum::FullCutscene);
}

// Settles a requested mode against the saved state. A saved SkipCutscene holds against a request
// for OnceADayCutscene, so the way out of skipping is to ask for FullCutscene, which in turn
// becomes OnceADayCutscene if the once-per-day flag is set. A request for SkipCutscene passes
// unchanged.
CutscenePlayModeEnum GameplaySettingManager::EvaluateCutscenePlayMode(CutscenePlayModeEnum mode) const {
    switch (mode) {
    case CutscenePlayModeEnum::OnceADayCutscene:
        return SavedCutscenePlayMode() == CutscenePlayModeEnum::SkipCutscene ? CutscenePlayModeEnum::SkipCutscene
                                                                             : CutscenePlayModeEnum::OnceADayCutscene;
    case CutscenePlayModeEnum::FullCutscene:
        return IsCutscenePlayOncePerDay() ? CutscenePlayModeEnum::OnceADayCutscene : CutscenePlayModeEnum::FullCutscene;
    default: return mode;
    }
}

} // namespace pellinor
