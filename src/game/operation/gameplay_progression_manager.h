#pragma once

#include "game/operation/player_prefs_game_progression.h"

namespace pellinor {

class GameController;
struct GameplayModeActData;

/// Remembers, on the device and for each player, where the menus of each mode open and which acts a win has unlocked.
/// The real progress is the backend's.
class GameplayProgressionManager : public Object {
public:
    void Init();
    void Dispose();

    /// The mode that the menus have selected.
    GameplayModeEnum CurrentGameplayMode() const { return currentGameplayMode; }
    void SetCurrentGameplayMode(GameplayModeEnum gameplayMode) { currentGameplayMode = gameplayMode; }

    /// For the mission and the blitz it is their own kind of record. Logs a mode that has none.
    Shared<BasePlayerPrefsGameModeData> GetPlayerPrefsModeProgression(GameplayModeEnum mode);
    void SavePlayerPrefsModeProgression(GameplayModeEnum mode, Shared<BasePlayerPrefsGameModeData> data);
    /// After the backend has confirmed a win.
    void UpdateUnlockStateForNextActID(GameplayModeEnum mode, const std::string& currentActID);
    /// On the return to the lobby: moves the mode's menu on to an act that has just opened.
    void UpdatePlayerPrefsProgressionWhenGameplayEnded(GameplayModeEnum mode);

private:
    void OnUserSignIn() { cachedPlayerPrefsProgression = GetPlayerPrefsGameProgression(); }
    /// Whether the act that follows `actID` in the mode should become the mode's current act.
    bool IsNextActNewlyOpen(const std::string& actID, const std::string& nextActID, GameProgressionEnum kind,
                            const PlayerPrefsGameProgression& stored) const;
    std::string PreferenceKey() const;
    PlayerPrefsGameProgression GetPlayerPrefsGameProgression() const;
    void SavePlayerPrefsGameProgression();
    PlayerPrefsGameProgression& Cache(const char* operation = __builtin_FUNCTION());
    Shared<GameplayModeActData> FindNextAct(GameplayModeEnum mode, const std::string& actID) const;
    void UpdateUnlockStateForActID(const std::string& targetActID);
    void UpdateBlitzProgression();
    void ClearPlayerPrefsRecentlyUnlockActID();

    Ref<GameController> gameController;
    Subscriptions subscriptions;
    std::optional<PlayerPrefsGameProgression> cachedPlayerPrefsProgression;
    GameplayModeEnum currentGameplayMode = GameplayModeEnum::None;
};

} // namespace pellinor
