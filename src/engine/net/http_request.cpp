#include "engine/net/http_request.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/network.h"
#include "engine/net/private/http_transport.h"

namespace engine {

HttpRequest::HttpRequest(HttpMethod requestMethod, std::string address, Callback<HttpRequest&> callback)
    : method(requestMethod), url(std::move(address)), onFinished(std::move(callback)) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::AddField(std::string name, std::string value) {
    form.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    std::erase_if(headers, [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::Send() {
    if (state != HttpRequestState::Unsent)
        throw std::logic_error("An HttpRequest is sent only once");
    state = HttpRequestState::Sending;
    sendFrame = Clock::FrameCount();
    StartAttempt();
    Service<Network>().requests.emplace_back(this);
}

void HttpRequest::Abort() {
    if (IsDone())
        return;
    state = HttpRequestState::Aborted;
    error = "The request was aborted";
    transfer.reset();
}

void HttpRequest::StartAttempt() {
    transfer = std::make_unique<HttpTransfer>(Service<Network>().transport, method, url, headers, form);
    waitingSince = Clock::RealTime();
}

void HttpRequest::Update() {
    if (IsDone() || Clock::FrameCount() == sendFrame)
        return;

    const size_t bodySize = transfer->response.body.size();
    if (transfer->hasConnected != wasConnected || (isTimeoutExtended && bodySize != receivedBytes))
        waitingSince = Clock::RealTime();
    wasConnected = transfer->hasConnected;
    receivedBytes = bodySize;

    const double waited = Clock::RealTime() - waitingSince;
    if (transfer->isDone && transfer->error.empty()) {
        response = std::move(transfer->response);
        Finish(HttpRequestState::Finished,
               response.IsSuccess() ? "" : Trim(fmt::format("HTTP {} {}", response.statusCode, response.message)));
    } else if (transfer->isDone) {
        isCertificateRefused = transfer->isCertificateRefused;
        Fail(HttpRequestState::Failed, transfer->error);
    } else if (wasConnected && waited >= timeout) {
        Fail(HttpRequestState::TimedOut, "The request timed out");
    } else if (!wasConnected && waited >= connectTimeout) {
        Fail(HttpRequestState::ConnectionTimedOut, "Connecting timed out");
    }
}

void HttpRequest::Fail(HttpRequestState outcome, std::string reason) {
    if (wasConnected || retriesLeft <= 0)
        return Finish(outcome, std::move(reason));
    --retriesLeft;
    StartAttempt();
}

void HttpRequest::Finish(HttpRequestState outcome, std::string reason) {
    state = outcome;
    error = std::move(reason);
    transfer.reset();
    std::exchange(onFinished, {})(*this);
}

} // namespace engine
