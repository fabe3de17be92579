#pragma once

#include "engine/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;
class HttpTransport;
class HubConnection;

/// What a server says of itself once it has handled everything that has reached it.
struct PeerActivity {
    /// Requests that it is holding back on purpose.
    size_t heldRequests = 0;
    /// How many records it has written to each open hub connection, by the token that the client connected with: the
    /// one name of a connection that both ends know for certain, whatever the negotiation said its id was.
    std::map<std::string, size_t> hubRecords;
};

/// Drives every request and hub connection from the main loop. Once a frame it moves their bytes, then reports finished
/// requests in the order sent, then hub events.
class Network : public Object {
public:
    Network();

    /// For a stepped run, between two frames: blocks until the server has handled all that was sent and all that it
    /// sent has arrived. Nothing is reported before the next frame, and from now on frames move no bytes by themselves,
    /// so the run repeats exactly. Costs nothing while nothing is open. Throws if the traffic never comes to rest.
    void Settle(const std::function<PeerActivity()>& waitUntilPeerIsIdle);

private:
    friend class HttpRequest;
    friend class HubConnection;

    void Update();
    void ForgetFinished();
    bool Pump();
    bool IsLevelWith(const PeerActivity& peer) const;

    std::shared_ptr<HttpTransport> transport;
    std::vector<Ref<HttpRequest>> requests;
    std::vector<Ref<HubConnection>> hubs;
    bool isStepped = false;
};

} // namespace engine
