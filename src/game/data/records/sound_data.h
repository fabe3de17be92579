#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// The sound that a fixed key of the code stands for.
struct SoundConfig {
    void Describe(Fields& fields);

    std::string Id;
    std::string SoundId;
};

/// Where a sound id is played from: a playlist or a sound group.
struct SoundData {
    void Describe(Fields& fields);

    std::string Id;
    std::string PlaylistControllerName;
    std::string PlaylistName;
    std::string ClipOrGroupName;
    std::string GroupCreatorName;
    bool IsLoadPlaylistController = true;
    std::string LocalizationSoundKey;
    std::string LocalizationComposerKey;
};

} // namespace pellinor
