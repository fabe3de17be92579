#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/squad_models.h"
#include "game/foundation/collections/bi_dictionary.h"

namespace pellinor {

/// The squad of one enemy wave. A wave may hold one kind of enemy twice, so it also knows slots by in-battle id.
class EnemySquadInfo : public BaseSquadInfo {
public:
    using BaseSquadInfo::BaseSquadInfo;

    /// Refuses an id or a slot that is there already.
    bool TryAddCharacterToIndexLookup(Guid characterUId, int squadIndex) {
        return indexLookup.TryAdd(characterUId, squadIndex);
    }
    [[nodiscard]] std::optional<int> TryGetIndexOfCharacterUId(Guid characterUId) const {
        return indexLookup.TryGetValue(characterUId);
    }
    [[nodiscard]] std::optional<Guid> TryGetCharacterGuid(int squadIndex) const {
        return indexLookup.TryGetKey(squadIndex);
    }

private:
    BiDictionary<Guid, int> indexLookup;
};

} // namespace pellinor
