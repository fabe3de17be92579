#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class NetworkBackendRequestBase;

/// Holds any number of requests in flight, so that they can be withdrawn together.
class RequestGroup {
public:
    void Send(Shared<NetworkBackendRequestBase> request);
    /// A request no longer counts once its callback has started.
    bool IsRequesting() const;
    /// No callback is called.
    void Cancel();

private:
    std::vector<Shared<NetworkBackendRequestBase>> requests;
};

} // namespace pellinor
