#pragma once

#include "game/combat/battle/handlers/base_gameplay_handler.h"

namespace pellinor {

/// The opponent that the player has picked. The arena's mode handler implements it.
class IArenaOpponentSource {
public:
    virtual Shared<ArenaSquadModel> SelectedEnemyArenaSquad() const = 0;
    virtual std::string OpponentCode() const = 0;
    /// Nothing when the opponent pool no longer holds that code.
    [[nodiscard]] virtual std::optional<std::string> TryGetOpponentName() const = 0;

protected:
    virtual ~IArenaOpponentSource() = default;
};

/// The handler of a fight against another player's squad: one wave, whose fallen stay where they fell.
class ArenaGameplayHandler : public BaseGameplayHandler {
public:
    void Init(GameController* game, GameplayController* battle) override;
    /// The opponent's squad stays: the stage's wave squad is not the opponent's.
    void SetEnemyCharacters(const CharacterList& characters) override;
    void SetAllPlayersTargetFormation() override {}
    std::string GetFactionTeamName(GameplayFactionEnum faction) const override;
    /// The fallen count with their whole maximum health.
    FactionTotalHPModel GetFactionTotalHP(GameplayFactionEnum faction) const override;
    [[nodiscard]] Ref<BaseCharacterController> TryGetEnemyPartnerCharacter(Guid characterUId) const override;
    [[nodiscard]] Ref<PlayerCharacterController> TryGetEnemyCharacter(std::string_view characterId) const {
        return FindPlayable(EnemyCharacters(), characterId);
    }
    Shared<ArenaSquadModel> ArenaGameplayEnemySquad() const;

private:
    bool ShouldReturnEnemyToPoolOnDead() const override { return false; }
    Routine SpawnNextEnemiesWaveRoutine(Ref<BaseCharacterController> prevWaveLastEnemy) override;
    bool UnsetPlayerTargetFormation(BaseCharacterController*) override { return true; }
    FactionTotalHPModel GetFactionTotalHPModel(GameplayFactionEnum faction, const CharacterList& characters) const;

    Ref<IArenaOpponentSource> arenaModeHandler;
};

} // namespace pellinor
