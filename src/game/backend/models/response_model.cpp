/*
 * Reads the envelope's wire fields; IsNetworkSuccess and IsFailedOnTheWay have no key here, so
 * whoever handles the call must set them.
 */
#include "game/backend/models/response_model.h"

namespace pellinor {

void BaseResponseModel::Describe(Fields& fields) {
    fields("clientId", ClientId);
    fields("action", Action);
    fields("server_time", ServerTime);
    fields("result", Result);
    fields("supported_clients", SupportedClients);
    fields("isSuccess", IsSuccess);
    fields("error", Error);
    fields("errorCode", ErrorCode);
}

} // namespace pellinor
