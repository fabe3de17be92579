/*
 * Declares the squad preset update, which sends one squad type with its contents per request and
 * replies with a result model.
 */
#pragma once

#include "game/backend/models/squad_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct UpdateSquadPresetBackendRequest : BackendRequest<UpdateSquadPresetResultModel> {
    UpdateSquadPresetBackendRequest(const std::string& playerId, SquadTypeEnum squadType,
                                    Shared<SquadTypeInfo> squadTypeInfo, ResponseCallback responseCallback);
};

} // namespace pellinor
