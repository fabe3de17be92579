/*
 * Holds the requests sent through it so they can be cancelled together, dropping settled ones at
 * each send.
 */
#include "game/backend/request_group.h"

#include "game/backend/network_backend_request_base.h"

namespace pellinor {

void RequestGroup::Send(Shared<NetworkBackendRequestBase> request) {
    std::erase_if(requests, [](const auto& held) { return !held->IsAwaitingResponse(); });
    requests.push_back(request);
    request->RequestToBackend();
}

bool RequestGroup::IsRequesting() const {
    return std::ranges::any_of(requests, [](const auto& request) { return request->IsAwaitingResponse(); });
}

void RequestGroup::Cancel() {
    // The list is emptied first, so the loop walks its own copy whatever a cancellation sets off.
    for (const auto& request : std::exchange(requests, {})) {
        if (request->IsAwaitingResponse())
            request->CancelTheRequest();
    }
}

} // namespace pellinor
