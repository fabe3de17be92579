/*
 * Describes how a player's profile looks: avatar, titles by type, and one saved content per layout
 * type, with CurrentLayout naming one of those types.
 */
#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

enum class ProfileLayoutType { Solo, Duo, Memory };

struct AvatarModel {
    void Describe(Fields& fields);

    std::string Id;
};

struct PlayerTitleModel {
    void Describe(Fields& fields);

    Map<TitleType, std::string> TitleByType;
};

/// The saved content of one profile layout.
struct PlayerProfileLayoutModel {
    void Describe(Fields& fields);

    // The type is held here as well as in the key of ProfileModel's table, so a change has to keep
    // the two equal.
    ProfileLayoutType Layout = ProfileLayoutType::Solo;
    std::vector<std::string> ShowcaseIds;
    std::string BackgroundId;
    std::string MemoryId;
    /// Whether the profile shows the player's statistics.
    bool IsShowData = false;
};

struct ProfileModel {
    void Describe(Fields& fields);

    // Can name a type without an entry: a new ProfileModel says Solo while Layouts is empty.
    ProfileLayoutType CurrentLayout = ProfileLayoutType::Solo;
    Map<ProfileLayoutType, Shared<PlayerProfileLayoutModel>> Layouts;
};

} // namespace pellinor
