#pragma once

#include "engine/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    /// A count that moves with everything the server does: while it stays as it was, the server has sent nothing.
    uint64_t events = 0;
    /// The port that the server listens on. A request to another port that has not connected is not waited for, since
    /// nothing says that it ever will; with none, every request is the server's.
    std::string port;
};

/// Drives every request and hub connection from the main loop. Once a frame it moves their bytes, then reports finished
/// requests in the order sent, then hub events.
class Network : public Object {
public:
    Network();

    /// For a stepped run, between two frames: blocks until the server has handled all that was sent and all that it
    /// sent has arrived. Nothing is reported before the next frame, and from now on frames move no bytes by themselves,
    /// so the run repeats exactly. Costs nothing while nothing is open. Throws if the traffic never comes to rest.
    ///
    /// `peerEvents`, when given, reads the server's `PeerActivity::events` without waiting on it. Then a frame costs
    /// nothing either when both sides have done nothing since they were last level: no request is under way, no hub
    /// has anything to send, none has been dropped or closed, and the server's count has not moved. The server's side
    /// of this is that whatever the time that passed makes due for it moves its count.
    void Settle(const std::function<PeerActivity()>& waitUntilPeerIsIdle,
                const std::function<uint64_t()>& peerEvents = {});

private:
    friend class HttpRequest;
    friend class HubConnection;

    void Update();
    void ForgetFinished();
    bool Pump();
    bool IsLevelWith(const PeerActivity& peer) const;
    bool IsQuiet() const;

    std::shared_ptr<HttpTransport> transport;
    std::vector<Ref<HttpRequest>> requests;
    std::vector<Ref<HubConnection>> hubs;
    bool isStepped = false;
    /// Moves whenever a hub connection ends or lets its socket go. With the transfers cut, the count of what this side
    /// has done outside `Settle`.
    uint64_t changes = 0;
    /// That count and the server's when the two sides were last level.
    std::optional<std::pair<uint64_t, uint64_t>> level;
};

} // namespace engine
