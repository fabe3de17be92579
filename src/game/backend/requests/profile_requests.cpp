/*
 * Builds the player profile calls: one POST for each kind of profile change, one for the
 * notification device, and one GET that looks up profiles by code. Simple values become key and
 * value pairs, while the title and layout objects are wrapped with RequestField::Json. The
 * constructors do no checking of names, signatures or ids, so a caller that needs limits must
 * apply them before building a request.
 */
#include "game/backend/requests/profile_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

// Being constexpr, these paths are set before any dynamic initialisation runs, so they do not
// depend on start-up order.
constexpr ApiPath PLAYER = ApiPath::Main("/api/Player/");
constexpr ApiPath PLAYER_PROFILES = ApiPath::Main("/api/PlayerProfiles/");

} // namespace

// BackendRequest needs no template argument here because it is the base's injected class name; the
// reply model is therefore chosen in the header alone.
UpdatePlayerNameBackendRequest::UpdatePlayerNameBackendRequest(const std::string& id, const std::string& name,
                                                               ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("update_name", {{REGISTER_ID, id}, {REGISTER_NAME, name}}),
                     std::move(responseCallback)) {}

// Sends the player under REGISTER_ID, as the other profile edits do. The device request below uses
// PLAYER_ID, so the keys should not be swapped when copying a call.
UpdatePlayerAvatarBackendRequest::UpdatePlayerAvatarBackendRequest(const std::string& playerId,
                                                                   const std::string& avatarId,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("update_avatar", {{REGISTER_ID, playerId}, {AVATAR, avatarId}}),
                     std::move(responseCallback)) {}

// The title is an object, not a plain value, so it goes through RequestField::Json as one field.
// The by-value pointer is moved into that field.
UpdatePlayerTitleBackendRequest::UpdatePlayerTitleBackendRequest(const std::string& playerId,
                                                                 Shared<PlayerTitleModel> playerTitle,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER.Post("update_title", {{REGISTER_ID, playerId}, RequestField::Json(TITLE, std::move(playerTitle))}),
          std::move(responseCallback)) {}

UpdatePlayerSignatureBackendRequest::UpdatePlayerSignatureBackendRequest(const std::string& playerId,
                                                                         const std::string& signature,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("update_signature", {{REGISTER_ID, playerId}, {SIGNATURE, signature}}),
                     std::move(responseCallback)) {}

// The whole layout object is sent as a single PROFILE field, so the caller should pass a complete
// layout, not just the part that changed.
UpdatePlayerProfileLayoutBackendRequest::UpdatePlayerProfileLayoutBackendRequest(
    const std::string& playerId, Shared<PlayerProfileLayoutModel> playerProfileLayout,
    ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("update_profile", {{REGISTER_ID, playerId},
                                                    RequestField::Json(PROFILE, std::move(playerProfileLayout))}),
                     std::move(responseCallback)) {}

// Looks up by friend code instead of player id; the key sent is PLAYER_FRIEND_FRIEND_CODE.
GetPlayerProfilesBackendRequest::GetPlayerProfilesBackendRequest(const std::string& code,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(PLAYER_PROFILES.Get("get_player_profiles", {{PLAYER_FRIEND_FRIEND_CODE, code}}),
                     std::move(responseCallback)) {}

// One endpoint covers both directions, and the flag is what tells them apart: true adds the device
// id, false is the opposite case.
UpdateNotificationDeviceBackendRequest::UpdateNotificationDeviceBackendRequest(bool isAdd, const std::string& playerId,
                                                                               const std::string& deviceId,
                                                                               ResponseCallback responseCallback)
    : BackendRequest(PLAYER.Post("update_notification_device",
                                 {{IS_ADD_DEVICE, isAdd}, {PLAYER_ID, playerId}, {NOTIFICATION_DEVICE, deviceId}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
