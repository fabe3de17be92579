#pragma once

#include "game/backend/models/battle_report_models.h"
#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// Counts a battle's kills and losses, for its objectives and for the backend. Summons count nowhere.
class MissionReportController : public Object {
public:
    void Init();
    /// Starts a fresh report, but goes on tracking.
    void Restart();
    void Dispose();
    void StartTracking() { isTracking = true; }
    void StopTracking() { isTracking = false; }

    void SetPlayerCharacters(const CharacterList& characters);
    /// Replaces the previous wave.
    void SetEnemyCharacters(const CharacterList& characters);
    void SetClearTime(float seconds);
    /// A copy; empty before Init and after Dispose.
    Shared<GameplayReportModel> GetGameplayReportModel() const;

private:
    void OnPlayerCharacterDied();
    void OnEnemyCharacterDied(BaseCharacterController* enemy);

    Subscriptions playerListeners;
    Subscriptions enemyListeners;
    std::optional<GameplayReportModel> reportBuffer;
    bool isTracking = false;
};

} // namespace pellinor
