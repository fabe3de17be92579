#pragma once

#include "game/backend/enums/reward_enums.h"

namespace pellinor {

/// An avatar, showcase, background or memory of the player's profile.
struct ProfileData {
    void Describe(Fields& fields);

    std::string Id;
    RewardTypeEnum Type = RewardTypeEnum::None;
    std::string IconName;
    std::string IconAtlas;
    std::string AssetName;
    std::string AssetAtlas;
    std::string AssetPath;
};

struct TitleData {
    void Describe(Fields& fields);

    std::string Id;
    std::string LocalizationDescription;
    TitleType Type = TitleType::Prefix;
};

/// The texts of one kind of mail.
struct InboxData {
    void Describe(Fields& fields);

    std::string Id;
    std::string LocalizationTitle;
    std::string LocalizationSenderName;
    std::string LocalizationBody;
};

} // namespace pellinor
