#pragma once

#include "engine/net/url.h"

#include <memory>
#include <string>

namespace engine {

/// The client end of a WebSocket that carries text. It has no thread and no clock: nothing happens outside `Pump`.
/// Destroying it cuts the connection.
class WebSocket {
public:
    enum class State { Connecting, Open, Closed };

    /// Starts to connect. A secure address must present a certificate that the system trusts for its host.
    static std::unique_ptr<WebSocket> Connect(const Url& url);
    virtual ~WebSocket() = default;

    /// Does what can be done without blocking, and tells whether anything moved.
    virtual bool Pump() = 0;
    /// What is sent while connecting goes out once the socket is open.
    virtual void Send(std::string text) = 0;
    /// Says goodbye as far as that is possible without waiting.
    virtual void Close() = 0;
    /// Whether something that was sent has not gone out yet.
    virtual bool IsSending() const = 0;

    State state = State::Connecting;
    /// Why it closed; empty after an orderly close by the peer.
    std::string error;
    /// The messages that have arrived, joined. The reader empties it.
    std::string received;
};

} // namespace engine
