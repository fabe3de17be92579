/*
 * Decides whether a damage result deserves the miss sound and, if so, has the generic player play
 * it. Init supplies the state controller that is asked for the current state and the player that
 * makes the sound; Dispose clears both, after which calls do nothing.
 */
#include "game/services/sound/gameplay_hit_sfx_player.h"

#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/services/sound/generic_gameplay_sfx_player.h"

#include <algorithm>

namespace pellinor {

void GameplayHitSFXPlayer::Init(GameplayStateController* stateController, GenericGameplaySFXPlayer* sfxPlayer) {
    gameplayStateController = stateController;
    genericGameplaySFXPlayer = sfxPlayer;
}

void GameplayHitSFXPlayer::Dispose() {
    gameplayStateController = nullptr;
    genericGameplaySFXPlayer = nullptr;
}

bool GameplayHitSFXPlayer::ShouldTriggerMissSFX(const DamageTakenInfo& damageTakenInfo) const {
    // Tested first, because the state type is read through this pointer next.
    if (!gameplayStateController || !gameplayStateController->CurrentState())
        return false;
    if (gameplayStateController->CurrentGameplayStateType() != GameplayStateType::Combat || damageTakenInfo.IsHit)
        return false;
    // A DamageOverTime miss is found in the list and gives false; an action class that is not
    // listed reaches the end and gives true.
    return std::ranges::find(IGNORE_MISS_SFX_ACTIONS, damageTakenInfo.ActionClass) == std::end(IGNORE_MISS_SFX_ACTIONS);
}

void GameplayHitSFXPlayer::PlaySFXByHitInfo(const DamageTakenInfo& damageTakenInfo) const {
    if (genericGameplaySFXPlayer && ShouldTriggerMissSFX(damageTakenInfo))
        genericGameplaySFXPlayer->PlayMissSFX();
}

} // namespace pellinor
