#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/net/http_message.h"

#include <memory>
#include <string>

namespace engine {

class HttpTransfer;

enum class HttpRequestState {
    Unsent,
    Sending,
    Finished, ///< A response has arrived, whatever its status.
    Failed,   ///< `Error` says why.
    ConnectionTimedOut,
    TimedOut,
    Aborted,
};

/// One HTTP exchange. It reports once, in a later frame; aborting or dropping it cuts it off without a report.
///
///     request = MakeOwned<HttpRequest>(HttpMethod::Post, url, Bind(this, &Inbox::OnClaimed));
///     request->AddField("PlayerId", playerId);
///     request->Send();
class HttpRequest : public Object {
public:
    HttpRequest(HttpMethod method, std::string url, Callback<HttpRequest&> onFinished = {});
    ~HttpRequest() override;

    HttpMethod Method() const { return method; }
    const std::string& Uri() const { return url; }
    const HttpFields& FormFields() const { return form; }
    const HttpFields& Headers() const { return headers; }

    /// Fields travel as a form in the body, also on a GET.
    void AddField(std::string name, std::string value);
    /// Replaces a header of that name.
    void SetHeader(std::string name, std::string value);
    /// Seconds of real time that the exchange may take once connected.
    void SetTimeout(float seconds) { timeout = seconds; }
    void SetConnectTimeout(float seconds) { connectTimeout = seconds; }
    /// Only an attempt that never reached the server is repeated.
    void SetMaxRetries(int count) { retriesLeft = count; }
    /// Makes the time-out count from the latest bytes received, as a large download needs.
    void ExtendTimeoutWhileReceiving() { isTimeoutExtended = true; }

    void Send();
    void Abort();

    HttpRequestState State() const { return state; }
    bool IsDone() const { return state != HttpRequestState::Unsent && state != HttpRequestState::Sending; }
    /// Whether a response has arrived and has a success status.
    bool IsSuccess() const { return Response() && response.IsSuccess(); }
    /// Null unless the state is `Finished`.
    const HttpResponse* Response() const { return state == HttpRequestState::Finished ? &response : nullptr; }
    /// What went wrong, a failure status included; empty after a success.
    const std::string& Error() const { return error; }
    /// Whether it failed because the server's certificate is not trusted.
    bool IsCertificateRefused() const { return isCertificateRefused; }
    size_t ReceivedBytes() const { return receivedBytes; }
    /// Moves the body out of the response.
    std::string TakeBody() { return std::move(response.body); }

private:
    friend class Network;

    void StartAttempt();
    void Update();
    void Fail(HttpRequestState outcome, std::string reason);
    void Finish(HttpRequestState outcome, std::string reason);

    HttpMethod method;
    std::string url;
    Callback<HttpRequest&> onFinished;
    HttpFields form;
    HttpFields headers;
    float timeout = 60;
    float connectTimeout = 20;
    int retriesLeft = 0;
    bool isTimeoutExtended = false;

    HttpRequestState state = HttpRequestState::Unsent;
    std::unique_ptr<HttpTransfer> transfer;
    int64_t sendFrame = 0;
    bool wasConnected = false;
    double waitingSince = 0;
    size_t receivedBytes = 0;
    HttpResponse response;
    std::string error;
    bool isCertificateRefused = false;
};

} // namespace engine
