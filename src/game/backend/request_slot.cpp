#include "game/backend/request_slot.h"

namespace pellinor {

void RequestSlot::Cancel() {
    const Shared<NetworkBackendRequestBase> dropped = std::exchange(request, nullptr);
    if (dropped && (dropped->IsAwaitingResponse() || !dropped->IsRequesting()))
        dropped->CancelTheRequest(); // one that has left the queue may still be listening to the hub
}

void RequestSlot::Start(Shared<NetworkBackendRequestBase> next) {
    request = next;
    next->RequestToBackend();
}

} // namespace pellinor
