/*
 * Fetches texts by key and keeps them in two maps, `fetched` and `active`. `Fetch` has at most one
 * request under way and queues its callers; `OnFetched` lets `Accept` judge the answer and then
 * runs them all. A good answer replaces `fetched`, but look-ups read `active`, which changes only
 * when `Activate` copies the other map over it.
 */
#include "engine/net/remote_config.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "engine/net/private/json_object.h"
#include "engine/net/url.h"
#include "engine/os/process_settings.h"
#include "engine/scene/later.h"

namespace engine {
namespace {

constexpr int TOO_MANY_REQUESTS = 429;
constexpr int DEFAULT_THROTTLE_SECONDS = 60;

} // namespace

RemoteConfig::RemoteConfig() = default;
RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::CheckDependencies(Callback<bool> onChecked) {
    CallLater(onChecked, Url::TryParse(Service<ProcessSettings>().configUrl).has_value());
}

void RemoteConfig::Fetch(Callback<> onFetched) {
    waiting.push_back(std::move(onFetched));
    if (request)
        return;
    status = RemoteFetchStatus::Pending;
    request = MakeOwned<HttpRequest>(HttpMethod::Get, Service<ProcessSettings>().configUrl,
                                     Bind(this, &RemoteConfig::OnFetched));
    request->Send();
}

void RemoteConfig::Activate(Callback<> onActivated) {
    active = fetched;
    CallLater(onActivated);
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, text] : active)
        keys.push_back(key);
    return keys;
}

std::optional<std::string> RemoteConfig::TryGetText(const std::string& key) const {
    const auto found = active.find(key);
    return found == active.end() ? std::nullopt : std::optional(found->second);
}

void RemoteConfig::OnFetched(HttpRequest& finished) {
    // Cleared first, so that a callback which calls `Fetch` starts a new request instead of
    // joining the finished one.
    request = nullptr;
    const RemoteFetchStatus outcome = Accept(finished);
    // Taking the list out leaves callers that join during the loop for the next fetch. If the
    // first of two callbacks fetches again after a success, the second still sees Success, and
    // Pending is restored after the loop.
    for (const Callback<>& callback : std::exchange(waiting, {})) {
        status = outcome; // An earlier callback may have started the next fetch.
        RunGuarded("RemoteConfig", callback);
    }
    if (request)
        status = RemoteFetchStatus::Pending;
}

RemoteFetchStatus RemoteConfig::Accept(const HttpRequest& finished) {
    const HttpResponse* response = finished.Response();
    fetchError = finished.Error();
    isCertificateRefused = finished.IsCertificateRefused();
    if (response && response->statusCode == TOO_MANY_REQUESTS) {
        // A header of "120" throttles for two minutes; without a usable number it is 60 seconds.
        const int seconds = TryParseInt(response->Header("Retry-After")).value_or(DEFAULT_THROTTLE_SECONDS);
        throttleEndTime = DateTime::UtcNow().AddSeconds(seconds);
        return RemoteFetchStatus::Throttled;
    }
    const auto document = finished.IsSuccess() ? TryParseJsonObject(response->body) : std::nullopt;
    if (!document) {
        if (fetchError.empty())
            fetchError = "The answer is not a JSON object";
        return RemoteFetchStatus::Failure;
    }

    // Reached only with a parsed object, so a failed or throttled fetch keeps the earlier values
    // and `fetchTime`. {"a": 1, "b": null} is stored as "1" and an empty text.
    fetched.clear();
    for (const auto& member : *document)
        fetched.emplace(member.key(), TextOfJson(member.value()));
    fetchTime = DateTime::UtcNow();
    return RemoteFetchStatus::Success;
}

} // namespace engine
