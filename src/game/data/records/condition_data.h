#pragma once

#include "game/backend/enums/game_condition_enum.h"

namespace pellinor {

/// A rule with its parameters.
struct GameConditionData {
    void Describe(Fields& fields);

    std::string GameplayID;
    std::string GameplayType;
    GameConditionEnum UnlockCondition;
    std::vector<std::string> UnlockConditionParams;
    int UnlockConditionProgressAmount = 0;
};

/// Conditions that must all pass.
struct GameConditionGroupData {
    void Describe(Fields& fields);

    std::string ID;
    std::optional<std::vector<Shared<GameConditionData>>> Conditions; // an empty list passes, a missing one does not
};

/// A character that may stand for a bond.
struct CanonCharacterCondition {
    void Describe(Fields& fields);

    std::string CharacterID;
    std::string BondID;
    int Priority = 0; // the highest wins; a negative one is never chosen
    std::vector<std::string> ConditionIDs;
};

} // namespace pellinor
