/*
 * Maps friends, friend lists and the records of lent characters to their wire keys in both
 * directions. A friend adds its own fields to those of BaseFriendModel. The rental records nest
 * instead: a RentalCharacterRecordModel holds renters, a renter holds rent records, and a rent
 * record holds the character's state.
 */
#include "game/backend/models/friend_models.h"

namespace pellinor {

void BaseFriendModel::Describe(Fields& fields) {
    fields("Code", Code);
    fields("Name", Name);
    fields("LastLogin", LastLogin);
    fields("AvatarId", AvatarId);
    fields("XP", XP);
    fields("PrefixTitleId", PrefixTitleId);
    fields("SuffixTitleId", SuffixTitleId);
    fields("RentalCharacter", RentalCharacter);
}

void FriendModel::Describe(Fields& fields) {
    // Without this call a read friend would keep a default code, name and rental character, as the
    // base's Describe is hidden, not overridden.
    BaseFriendModel::Describe(fields);
    fields("Status", Status);
    fields("CreatedAt", CreatedAt);
}

void FriendsUpdatedResponseModel::Describe(Fields& fields) {
    fields("UpdatedAt", UpdatedAt);
    fields("UpdatedFriends", UpdatedFriends);
}

void RentRecordCharacterModel::Describe(Fields& fields) {
    fields("CharacterId", CharacterId);
    fields("Quality", Quality);
    fields("XP", XP);
}

void RentRecordModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("RecordCharacter", RecordCharacter);
    fields("RentDate", RentDate);
    fields("Claimable", Claimable);
}

void RenterRecordModel::Describe(Fields& fields) {
    fields("Code", Code);
    fields("Name", Name);
    fields("XP", XP);
    fields("AvatarId", AvatarId);
    fields("PrefixTitleId", PrefixTitleId);
    fields("SuffixTitleId", SuffixTitleId);
    fields("RentRecords", RentRecords);
}

void RentalCharacterRecordModel::Describe(Fields& fields) {
    fields("OwnerCode", OwnerCode);
    fields("RenterRecords", RenterRecords);
}

} // namespace pellinor
