/*
 * Builds the POST that updates a squad preset, sending the player, the squad type and the preset
 * contents as three fields.
 */
#include "game/backend/requests/squad_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath SQUAD_PRESET = ApiPath::Main("/api/squadpreset/");

} // namespace

// The type goes out as its underlying Value(), and the contents as JSON under DATA. Nothing here
// compares the two, so the caller must pass contents that belong to that squad type.
UpdateSquadPresetBackendRequest::UpdateSquadPresetBackendRequest(const std::string& playerId, SquadTypeEnum squadType,
                                                                 Shared<SquadTypeInfo> squadTypeInfo,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(SQUAD_PRESET.Post("update", {{PLAYER_ID, playerId},
                                                  {SQUAD_TYPE, squadType.Value()},
                                                  RequestField::Json(DATA, std::move(squadTypeInfo))}),
                     std::move(responseCallback)) {}

} // namespace pellinor
