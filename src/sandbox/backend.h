#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// Answers every HTTP request but the hub's own: remote configuration, documents, content and the API.
class Backend {
public:
    static constexpr std::string_view CONFIG_PATH = "/config";
    /// Where the client looks for the catalogue and its bundles, given the addresses of the remote configuration.
    static constexpr std::string_view CONTENT_PATH = "/cdn/content/Android/";

    Backend(World& world, std::string clientVersion) : world(world), clientVersion(std::move(clientVersion)) {}

    Response Handle(const Request& request);
    /// The account that a request token acts for, empty when it acts for none; nothing when the backend did not give
    /// it out or has let it expire.
    std::optional<std::string> AccountOf(const std::string& token);

private:
    Response RemoteConfig(const std::string& baseUrl) const;
    Response CallApi(const Request& request);

    World& world;
    std::string clientVersion;
};

} // namespace sandbox
