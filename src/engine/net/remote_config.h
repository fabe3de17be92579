#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

enum class RemoteFetchStatus { Success, Pending, Failure, Throttled };

/// Texts by key, fetched as one JSON object from `ProcessSettings::configUrl`. Fetched values are read only once they
/// have been activated. Every callback comes in a later frame. Reached as `Service<RemoteConfig>()`.
class RemoteConfig : public Object {
public:
    RemoteConfig();
    ~RemoteConfig() override;

    /// Answers whether there is an address to fetch from.
    void CheckDependencies(Callback<bool> onChecked);
    /// Always asks the server. A fetch that is under way answers every caller; `LastFetchStatus` tells how it went.
    void Fetch(Callback<> onFetched);
    void Activate(Callback<> onActivated);

    /// `Pending` before the first fetch has ended and during each.
    RemoteFetchStatus LastFetchStatus() const { return status; }
    DateTime LastFetchTime() const { return fetchTime; }
    DateTime ThrottleEndTime() const { return throttleEndTime; }
    /// Why the last fetch failed, as the transport or the answer tells it; empty after a success.
    const std::string& LastFetchError() const { return fetchError; }
    /// Whether the last fetch failed because the server's certificate is not trusted.
    bool IsCertificateRefused() const { return isCertificateRefused; }

    std::vector<std::string> Keys() const;
    /// A value that is not a string comes as its JSON text.
    [[nodiscard]] std::optional<std::string> TryGetText(const std::string& key) const;

private:
    using Values = std::map<std::string, std::string>;

    void OnFetched(HttpRequest& finished);
    RemoteFetchStatus Accept(const HttpRequest& finished);

    Owned<HttpRequest> request;
    std::vector<Callback<>> waiting;
    RemoteFetchStatus status = RemoteFetchStatus::Pending;
    DateTime fetchTime;
    DateTime throttleEndTime;
    std::string fetchError;
    bool isCertificateRefused = false;
    Values fetched;
    Values active;
};

} // namespace engine
