/*
 * Binds the members of the condition records to their data keys, one call per member.
 */
#include "game/data/records/condition_data.h"

namespace pellinor {

void GameConditionData::Describe(Fields& fields) {
    fields("gameplay_id", GameplayID);
    fields("gameplay_type", GameplayType);
    fields("unlock_condition", UnlockCondition);
    // Parameters are a list of strings whatever the rule, so a numeric one has to be converted
    // where it is used.
    fields("unlock_condition_param", UnlockConditionParams);
    fields("unlock_condition_progress_amount", UnlockConditionProgressAmount);
}

void GameConditionGroupData::Describe(Fields& fields) {
    fields("id", ID);
    fields("conditions", Conditions);
}

void CanonCharacterCondition::Describe(Fields& fields) {
    fields("character_id", CharacterID);
    fields("bond_id", BondID);
    fields("priority", Priority);
    fields("game_condition_ids", ConditionIDs);
}

} // namespace pellinor
