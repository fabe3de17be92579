/*
 * Maps the hangout replies to their wire keys, with the two larger replies adding one field each
 * to a common base.
 */
#include "game/backend/models/hangout_models.h"

namespace pellinor {

void BaseHangoutResponseModel::Describe(Fields& fields) {
    fields("Hangout", Hangout);
    fields("HangoutHistory", HangoutHistory);
}

void CharacterHangoutResponseModel::Describe(Fields& fields) {
    BaseHangoutResponseModel::Describe(fields);
    // An optional table, so a reply without bonds can be told from one with an empty table.
    fields("Bonds", BondProgressions);
}

void HangoutCharacterResponseModel::Describe(Fields& fields) {
    BaseHangoutResponseModel::Describe(fields);
    fields("CharacterBondSpawnZone", CharacterBondSpawnZone);
}

void UpdateExplorationCharacterResponseModel::Describe(Fields& fields) {
    fields("newCharacterId", CharacterId);
}

} // namespace pellinor
