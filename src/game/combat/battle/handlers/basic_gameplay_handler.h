/*
 * Supplies the base handler's mode-specific answers for wave battles, where defeated enemies go
 * back to the pool and the factions carry neither a team name nor a total HP.
 */
#pragma once

#include "game/combat/battle/handlers/base_gameplay_handler.h"

namespace pellinor {

/// The handler of every mode whose enemies come in waves along a chain of sub-stages.
class BasicGameplayHandler : public BaseGameplayHandler {
public:
    void SetEnemyCharacters(const CharacterList& characters) override;
    void SetAllPlayersTargetFormation() override;
    std::string GetFactionTeamName(GameplayFactionEnum) const override { return {}; }
    // The requested faction is passed back with both figures at zero, so callers get a valid model
    // rather than an error.
    FactionTotalHPModel GetFactionTotalHP(GameplayFactionEnum faction) const override { return {faction, 0, 0}; }
    [[nodiscard]] Ref<BaseCharacterController> TryGetEnemyPartnerCharacter(Guid characterUId) const override;

private:
    bool ShouldReturnEnemyToPoolOnDead() const override { return true; }
    Routine SpawnNextEnemiesWaveRoutine(Ref<BaseCharacterController> prevWaveLastEnemy) override;
    bool UnsetPlayerTargetFormation(BaseCharacterController* character) override;
};

} // namespace pellinor
