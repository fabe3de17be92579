#include "engine/net/network.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/net/http_request.h"
#include "engine/net/hub_connection.h"
#include "engine/net/private/http_transport.h"
#include "engine/net/url.h"
#include "engine/scene/main_loop.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

constexpr std::chrono::seconds SETTLE_LIMIT{30};

} // namespace

Network::Network() : transport(std::make_shared<HttpTransport>()) {
    MainLoop::On(Phase::Completions).Add(this, &Network::Update);
}

void Network::Settle(const std::function<PeerActivity()>& waitUntilPeerIsIdle,
                     const std::function<uint64_t()>& peerEvents) {
    isStepped = true;
    ForgetFinished();
    if (requests.empty() && hubs.empty())
        return;
    if (peerEvents && level && IsQuiet() && *level == std::pair(changes + transport->Cuts(), peerEvents()))
        return;

    level.reset();
    const auto deadline = std::chrono::steady_clock::now() + SETTLE_LIMIT;
    Pump();
    while (true) {
        const PeerActivity peer = waitUntilPeerIsIdle();
        // Whatever moves now may give the peer more to do, so its account holds only if nothing does.
        if (Pump())
            continue;
        if (IsLevelWith(peer)) {
            if (peerEvents)
                level = {changes + transport->Cuts(), peer.events};
            return;
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("The network does not come to rest");
        transport->WaitBriefly();
    }
}

void Network::Update() {
    ForgetFinished();
    if (!isStepped)
        Pump();

    // Copies, because a callback may start more.
    for (const Ref<HttpRequest>& request : std::vector(requests)) {
        if (request.IsLive())
            RunGuarded("HttpRequest", [&] { request->Update(); });
    }
    for (const Ref<HubConnection>& hub : std::vector(hubs)) {
        if (hub.IsLive())
            RunGuarded("HubConnection", [&] { hub->Update(); });
    }
}

void Network::ForgetFinished() {
    for (const Ref<HttpRequest>& request : requests) {
        if (request && !request.IsLive())
            request->Abort();
    }
    std::erase_if(requests, [](const auto& request) { return !request || request->IsDone(); });
    changes += std::erase_if(hubs, [](const auto& hub) { return !hub.IsLive() || hub->State() == HubState::Closed; });
}

bool Network::Pump() {
    bool hasMoved = !requests.empty() && transport->Pump();
    for (const Ref<HubConnection>& hub : hubs)
        hasMoved |= hub->Pump();
    return hasMoved;
}

/// Nothing on this side has bytes to send or to wait for.
bool Network::IsQuiet() const {
    return requests.empty() && std::ranges::all_of(hubs, [](const Ref<HubConnection>& hub) { return hub->IsQuiet(); });
}

bool Network::IsLevelWith(const PeerActivity& peer) const {
    size_t unanswered = 0;
    for (const Ref<HttpRequest>& request : requests) {
        if (request->transfer->isDone)
            continue;
        if (!request->transfer->hasConnected) {
            if (peer.port.empty() || Url::TryParse(request->url).value_or(Url()).Port() == peer.port)
                return false;
            continue;
        }
        ++unanswered;
    }
    for (const Ref<HubConnection>& hub : hubs) {
        if (hub->IsAwaitingUpgrade())
            ++unanswered;
        else if (!hub->IsLevelWith(peer))
            return false;
    }
    return unanswered <= peer.heldRequests;
}

} // namespace engine
