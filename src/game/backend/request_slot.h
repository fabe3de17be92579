#pragma once

#include "game/backend/network_backend_request_base.h"

namespace pellinor {

/// Makes and queues a request that nothing needs to guard or cancel.
template <class Request, class... Args>
Shared<Request> SendRequest(Args&&... args) {
    Shared<Request> request = MakeShared<Request>(std::forward<Args>(args)...);
    request->RequestToBackend();
    return request;
}

/// Holds the one request of a kind that is in flight. It is free again when the reply's callback starts.
///
///     listRequest.Send<ListInboxBackendRequest>(playerId, Bind(this, &InboxManager::OnListed));
///
///     void InboxManager::OnListed(const EventResponseModel<ListInboxResultModel>& response) {
///         if (response.IsSuccess)
///             Show(response.Data->Inbox);
///     }
class RequestSlot {
public:
    /// Takes the arguments of the request's constructor. Answers false, and sends nothing, while the slot is taken.
    template <class Request, class... Args>
    bool Send(Args&&... args) {
        if (IsRequesting())
            return false;
        Start(MakeShared<Request>(std::forward<Args>(args)...));
        return true;
    }
    /// Cancels the request in flight, then sends.
    template <class Request, class... Args>
    void Replace(Args&&... args) {
        Cancel();
        Start(MakeShared<Request>(std::forward<Args>(args)...));
    }

    bool IsRequesting() const { return request && request->IsAwaitingResponse(); }
    /// Withdraws the request without calling its callback. Harmless inside that callback, and on an empty slot.
    void Cancel();

private:
    void Start(Shared<NetworkBackendRequestBase> next);

    Shared<NetworkBackendRequestBase> request;
};

} // namespace pellinor
