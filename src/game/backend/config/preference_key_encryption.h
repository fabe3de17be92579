#pragma once

#include <string>
#include <string_view>

namespace pellinor {

/// The names of the preferences that carry a player's id, encrypted under the remote configuration's key so that the
/// device shows no id in the clear. Every store that keys a preference by player uses it.
///
/// ```cpp
/// const std::string key = PreferenceKeyEncryption::Encrypt("SeenCampaign_" + userId);
/// Service<Preferences>().SetString(key, seen);
/// ```
class PreferenceKeyEncryption {
public:
    /// One name always gives the same key. With no key in the configuration the name stays as it is, as the cached
    /// documents stay plain then; so does it before the configuration has come.
    static std::string Encrypt(std::string_view name);
};

} // namespace pellinor
