#pragma once

#include "game/backend/models/character_models.h"

namespace pellinor {

enum class FriendStatusEnum { None, Requested, Pending, Accepted };

/// Another player, as the friend features see them.
struct BaseFriendModel {
    void Describe(Fields& fields);

    std::string Code;
    std::string Name;
    std::optional<DateTime> LastLogin;
    std::string AvatarId;
    int64_t XP = 0;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    /// The character that they lend as a pact member.
    Shared<RentalCharacterModel> RentalCharacter;
};

struct FriendSuggestionModel : BaseFriendModel {};

struct FriendSearchModel : BaseFriendModel {};

/// A friend, or a friend request in either direction.
struct FriendModel : BaseFriendModel {
    void Describe(Fields& fields);

    FriendStatusEnum Status = FriendStatusEnum::None;
    std::optional<DateTime> CreatedAt;
};

/// By player code.
using FriendTable = Map<std::string, Shared<FriendModel>>;

/// The friend list, whether asked for or pushed.
struct FriendsUpdatedResponseModel {
    void Describe(Fields& fields);

    std::optional<DateTime> UpdatedAt;
    FriendTable UpdatedFriends;
};

/// A pact member as it was when it was lent.
struct RentRecordCharacterModel {
    void Describe(Fields& fields);

    std::string CharacterId;
    int Quality = 0;
    int XP = 0;
};

/// One borrowing of the player's pact member.
struct RentRecordModel {
    void Describe(Fields& fields);

    std::string Id;
    Shared<RentRecordCharacterModel> RecordCharacter;
    std::optional<DateTime> RentDate;
    bool Claimable = false;
};

/// One player who has borrowed the pact member.
struct RenterRecordModel {
    void Describe(Fields& fields);

    std::string Code;
    std::string Name;
    int64_t XP = 0;
    std::string AvatarId;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    std::vector<Shared<RentRecordModel>> RentRecords;
};

struct RentalCharacterRecordModel {
    void Describe(Fields& fields);

    std::string OwnerCode;
    Map<std::string, Shared<RenterRecordModel>> RenterRecords;
};

} // namespace pellinor
