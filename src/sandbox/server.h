#pragma once

#include "sandbox/http.h"

#include <functional>

namespace sandbox {

class Clock;

/// The sockets of the sandbox: HTTP, the hub, and the faults that tests put on them. It has one thread, on which the
/// handler runs. `Port`, `BaseUrl`, `Run`, `WaitUntilIdle`, `Events` and `IsDue` are for other threads; the rest is
/// called from inside `Run`.
class Server {
public:
    using Handler = std::function<Response(const Request&)>;
    /// The account that a bearer token acts for, empty when it acts for none; nothing when the backend did not give it
    /// out, or when the account that it signed in to has been deleted.
    using TokenCheck = std::function<std::optional<std::string>(const std::string&)>;

    Server(std::uint16_t port, const Clock& clock, Timeouts timeouts, Handler handler, TokenCheck accountOf);
    ~Server();

    std::uint16_t Port() const;
    std::string BaseUrl() const;
    /// Runs `work` on the server's thread and waits for it. What it throws is thrown here.
    void Run(const std::function<void()>& work);
    Activity WaitUntilIdle();
    /// `Activity::events` as it stands, without waiting on the thread.
    std::uint64_t Events() const;
    /// Whether `RunDue` would do anything once the clock has reached `elapsed`, without waiting on the thread. Exact
    /// for as long as `Events` stays as it was read.
    bool IsDue(Duration elapsed) const;

    /// Releases the delays and sends the pings that the clock has reached.
    void RunDue();
    /// A message for a connection that is not open is lost; one without a connection id goes to all.
    void Send(const HubMessage& message);
    void DropHub();
    void InjectFault(Fault fault);
    void ClearFaults();
    std::vector<std::string> Mutations() const;
    std::size_t RequestCount(std::string_view path) const;
    FieldList LastRequest(std::string_view path) const;
    std::vector<std::string> RequestPaths() const;

private:
    struct Core;
    class HttpSession;
    class HubSession;
    std::unique_ptr<Core> core;
};

} // namespace sandbox
