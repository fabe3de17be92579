#pragma once

#include "game/backend/models/character_models.h"

namespace pellinor {

struct BaseHangoutResponseModel {
    void Describe(Fields& fields);

    /// The characters that the player has met already.
    std::vector<std::string> Hangout;
    Map<std::string, Map<std::string, int>> HangoutHistory;
};

/// The outcome of a hangout.
struct CharacterHangoutResponseModel : BaseHangoutResponseModel {
    void Describe(Fields& fields);

    std::optional<BondTable> BondProgressions;
};

/// Who can be met, and where.
struct HangoutCharacterResponseModel : BaseHangoutResponseModel {
    void Describe(Fields& fields);

    /// By character id.
    Map<std::string, int> CharacterBondSpawnZone;
};

struct UpdateExplorationCharacterResponseModel {
    void Describe(Fields& fields);

    std::string CharacterId;
};

} // namespace pellinor
