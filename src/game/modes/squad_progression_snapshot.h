#pragma once

#include "game/backend/models/character_models.h"

namespace pellinor {

class PlayerCharacter;
struct SquadInfo;

/// The progression of every slot of a squad, in slot order, as the arena and blitz report it: the pact member's own,
/// the player's character's, or nothing (zeros) for an empty slot or a character the player does not own.
std::vector<BaseCharacterWithProgressionModel> SnapshotSquadProgression(const SquadInfo& squad,
                                                                        const PlayerCharacter* owned);

template <class T>
std::vector<Shared<T>> SnapshotSquadProgressionAs(const SquadInfo& squad, const PlayerCharacter* owned) {
    std::vector<Shared<T>> result;
    for (BaseCharacterWithProgressionModel& slot : SnapshotSquadProgression(squad, owned)) {
        Shared<T> record = MakeShared<T>();
        static_cast<BaseCharacterWithProgressionModel&>(*record) = std::move(slot);
        result.push_back(std::move(record));
    }
    return result;
}

} // namespace pellinor
