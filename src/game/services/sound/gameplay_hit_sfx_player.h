#pragma once

#include "game/backend/enums/action_class_enum.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameplayStateController;
class GenericGameplaySFXPlayer;
struct DamageTakenInfo;

/// Turns what a character took into the battle's generic sound: a miss in the middle of combat is heard, a miss
/// of an echo or of a damage over time is not.
class GameplayHitSFXPlayer : public Object {
public:
    static constexpr ActionClassEnum IGNORE_MISS_SFX_ACTIONS[] = {
        ActionClassEnum::DamageEcho, ActionClassEnum::DamageOverTime, ActionClassEnum::NonLethalDamageOverTime};

    void Init(GameplayStateController* gameplayStateController, GenericGameplaySFXPlayer* genericGameplaySFXPlayer);
    void Dispose();

    bool ShouldTriggerMissSFX(const DamageTakenInfo& damageTakenInfo) const;
    void PlaySFXByHitInfo(const DamageTakenInfo& damageTakenInfo) const;

private:
    Ref<GameplayStateController> gameplayStateController;
    Ref<GenericGameplaySFXPlayer> genericGameplaySFXPlayer;
};

} // namespace pellinor
