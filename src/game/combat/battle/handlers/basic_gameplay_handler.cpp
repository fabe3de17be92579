/*
 * Runs a battle whose enemies arrive in waves: it has the stage manager spawn the next wave, sends
 * the living squad members to their places, and finds an enemy's partner through the enemy squad's
 * pairing. Targets go to the characters' movement controllers, and a separate method clears them
 * one character at a time. Without a stage manager, spawning and placing do nothing.
 */
#include "game/combat/battle/handlers/basic_gameplay_handler.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/data/squad/enemy_squad_info.h"

namespace pellinor {

void BasicGameplayHandler::SetEnemyCharacters(const CharacterList& characters) {
    BaseGameplayHandler::SetEnemyCharacters(characters);
}

Routine BasicGameplayHandler::SpawnNextEnemiesWaveRoutine(Ref<BaseCharacterController> prevWaveLastEnemy) {
    if (!stageManager)
        co_return;
    stageManager->UpdateNextWaveIndex();
    co_await stageManager->SpawnEnemiesProcess(prevWaveLastEnemy.Get());
    // Runs once the awaited spawn has finished, not while the wave is still arriving.
    SetTransparentTarget();
}

void BasicGameplayHandler::SetAllPlayersTargetFormation() {
    if (!stageManager)
        return;
    const SquadSlots slots = stageManager->PlayerCharacterControllers();
    // The living are counted in a pass of their own, because every place lookup below needs the
    // final number.
    int count = 0;
    for (const Ref<PlayerCharacterController>& character : slots) {
        if (character && !character->IsDead())
            ++count;
    }
    for (const Ref<PlayerCharacterController>& character : slots) {
        if (!character || character->IsDead())
            continue;
        const std::optional<int> index = character->FormationIndex();
        if (!index) {
            Log().Error("Unable to find formation index for a player character: {}", character->GetName());
            continue;
        }
        // The formation of `count` has a place for each of the living, in the order of their own places: a fallen
        // member's place goes to the next.
        int rank = 0;
        // With places 0, 2 and 3 still alive, count is 3 and the ranks come out as 0, 1 and 2.
        for (const Ref<PlayerCharacterController>& other : slots)
            if (other && other != character && !other->IsDead() && other->FormationIndex() &&
                *other->FormationIndex() < *index)
                ++rank;
        const Ref<Transform> place = stageManager->TryGetPlayerFormationTargetPosition(rank, count);
        if (!place) {
            Log().Error("Unable to find target formation using a formation index: {} for {}", *index,
                        character->GetName());
            continue;
        }
        if (character->MovementController())
            character->MovementController()->SetNextZoneTargetPosition(place->Position());
    }
}

// The cast alone does not decide: the character must also be on the player's side. True is
// returned even when there is no movement controller to clear.
bool BasicGameplayHandler::UnsetPlayerTargetFormation(BaseCharacterController* character) {
    auto* player = dynamic_cast<PlayerCharacterController*>(character);
    if (!player || player->GetGameplayFaction() != GameplayFactionEnum::Player)
        return false;
    if (player->MovementController())
        player->MovementController()->SetNextZoneTargetPosition(std::nullopt);
    return true;
}

Ref<BaseCharacterController> BasicGameplayHandler::TryGetEnemyPartnerCharacter(Guid characterUId) const {
    // The cast also yields null when there is no enemy squad, so that case ends here too.
    const auto* squad = dynamic_cast<const EnemySquadInfo*>(enemySquad.Get());
    if (!squad)
        return nullptr;
    const std::optional<int> index = squad->TryGetIndexOfCharacterUId(characterUId);
    if (!index)
        return nullptr;
    const Shared<CharacterPairingInfo> pairing = squad->TryGetCharacterPairingInfo(*index);
    if (!pairing || !pairing->HasPartner())
        return nullptr;
    // The pairing names the partner by squad index, which has to be turned back into a unique id
    // before the character can be looked up.
    const std::optional<Guid> partner = squad->TryGetCharacterGuid(pairing->PartnerSquadIndex);
    if (!partner)
        return nullptr;
    return TryGetCharacter(*partner);
}

} // namespace pellinor
