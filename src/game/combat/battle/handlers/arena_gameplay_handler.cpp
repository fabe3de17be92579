/*
 * Adapts the base battle handler to a fight against another player's squad. Init takes that squad
 * and an opponent source from the current mode handler, and the queries for the enemy's team name
 * and partners later draw on them. Health totals are added up from the character lists at each
 * request rather than tracked. When the base class finds the enemy side beaten and starts its
 * next-wave routine, the version here reports the stage as completed instead of spawning anyone.
 */
#include "game/combat/battle/handlers/arena_gameplay_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"

namespace pellinor {

void ArenaGameplayHandler::Init(GameController* game, GameplayController* battle) {
    BaseGameplayHandler::Init(game, battle);
    const Ref<BaseGameModeHandler> handler =
        game && game->GetGameModeManager() ? game->GetGameModeManager()->GameModeHandler() : nullptr;
    // The cast reaches the interface without naming the concrete mode handler. A null handler, or
    // one that is no opponent source, gives null; the base set-up is then done, but no opponent is
    // taken.
    auto* source = dynamic_cast<IArenaOpponentSource*>(handler.Get());
    if (!source) {
        Log().Error("Current game mode handler is not ArenaModeHandler while using ArenaGameplayHandler should not "
                    "happen");
        return;
    }
    arenaModeHandler = source;
    enemySquad = source->SelectedEnemyArenaSquad();
}

void ArenaGameplayHandler::SetEnemyCharacters(const CharacterList& characters) {
    // The base call overwrites enemySquad with the squad of the stage's wave. Holding the
    // opponent's squad across the call and putting it back keeps the pairings that
    // TryGetEnemyPartnerCharacter reads.
    const Shared<BaseSquadInfo> opponentSquad = enemySquad;
    BaseGameplayHandler::SetEnemyCharacters(characters);
    enemySquad = opponentSquad;
}

Shared<ArenaSquadModel> ArenaGameplayHandler::ArenaGameplayEnemySquad() const {
    return enemySquad.As<ArenaSquadModel>();
}

std::string ArenaGameplayHandler::GetFactionTeamName(GameplayFactionEnum faction) const {
    if (faction == GameplayFactionEnum::Player) {
        const Ref<UserDataManager> userData = gameController ? gameController->GetUserDataManager() : nullptr;
        return userData ? userData->UserData().GetPlayerData().Name() : std::string();
    }
    // A faction that is neither side gets an empty name without an error, as there is no opponent
    // to look for.
    if (faction != GameplayFactionEnum::Enemy)
        return {};
    const std::string code = arenaModeHandler ? arenaModeHandler->OpponentCode() : std::string();
    const std::optional<std::string> name =
        arenaModeHandler ? arenaModeHandler->TryGetOpponentName() : std::optional<std::string>();
    // A missing mode handler and an opponent who is no longer found both end here; the logged code
    // is empty in the first case.
    if (!name) {
        Log().Error("GetFactionTeamName: Fail to find opponent model with code <{}>.", code);
        return {};
    }
    return *name;
}

FactionTotalHPModel ArenaGameplayHandler::GetFactionTotalHP(GameplayFactionEnum faction) const {
    // Whatever is not the enemy faction is answered with the player's characters.
    if (faction == GameplayFactionEnum::Enemy)
        return GetFactionTotalHPModel(faction, EnemyCharacters());
    return GetFactionTotalHPModel(faction, PlayerCharacters());
}

// With three characters of 100 maximum health at 40, 0 and 70, the result is 300 in total and 110
// remaining. The fallen one counts because the arena does not return its dead to the pool. An
// empty list gives 0 of 0, so whoever works out a ratio must guard the division.
FactionTotalHPModel ArenaGameplayHandler::GetFactionTotalHPModel(GameplayFactionEnum faction,
                                                                 const CharacterList& characters) const {
    float total = 0;
    float remaining = 0;
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character)
            continue;
        const Owned<CharacterStatsController>& stats = character->StatsController();
        // A character without stats is left out of both sums, which keeps the remaining health in
        // proportion to the total.
        if (!stats) {
            Log().Error("GetFactionTotalHPModel: StatsController is null");
            continue;
        }
        if (!stats->StatsModel()) {
            Log().Error("GetFactionTotalHPModel: FinalStatsModel is null");
            continue;
        }
        total += stats->MaxHealth();
        remaining += stats->Health();
    }
    return {faction, total, remaining};
}

// The base class starts this once no counted enemy is left alive. The completion is raised before
// the wait, and the wait for a frame is also what makes the function a coroutine.
Routine ArenaGameplayHandler::SpawnNextEnemiesWaveRoutine(Ref<BaseCharacterController> prevWaveLastEnemy) {
    if (stageManager)
        stageManager->RaiseStageCompletedEvent(prevWaveLastEnemy.Get());
    co_await NextFrame();
}

// The battle knows the character by unique id, while the squad's pairings use game data ids, so
// the search goes from one to the other and back. It stays within the enemy side, because the
// player may field a character with the same game data id.
Ref<BaseCharacterController> ArenaGameplayHandler::TryGetEnemyPartnerCharacter(Guid characterUId) const {
    const Shared<ArenaSquadModel> squad = ArenaGameplayEnemySquad();
    if (!squad)
        return nullptr;
    for (const Ref<BaseCharacterController>& character : EnemyCharacters()) {
        // Unique ids single out one character, so after a match the search ends with an answer,
        // even if that is null for want of a pairing.
        if (!character || character->GetUId() != characterUId)
            continue;
        const std::string id = character->GetGameDataID();
        if (id.empty())
            return nullptr;
        const Shared<CharacterPairingInfo> pairing = squad->TryGetCharacterPairingInfo(std::string_view(id));
        if (!pairing || !pairing->HasPartner())
            return nullptr;
        return TryGetEnemyCharacter(pairing->PartnerID).Get();
    }
    return nullptr;
}

} // namespace pellinor
