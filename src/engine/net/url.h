#pragma once

#include "engine/net/http_message.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An http, https, ws or wss address, taken apart.
struct Url {
    /// In lower case.
    std::string scheme;
    /// The host, and the port if the address names one.
    std::string authority;
    /// Starts with "/".
    std::string path;
    /// Without the "?".
    std::string query;

    /// Blanks and bytes outside ASCII in the path and the query are percent-encoded; a fragment is dropped.
    [[nodiscard]] static std::optional<Url> TryParse(std::string_view text);

    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    bool IsLoopback() const;
    std::string Host() const;
    std::string Port() const;
    /// The path with the query.
    std::string Target() const { return query.empty() ? path : path + "?" + query; }
    std::string ToString() const { return scheme + "://" + authority + Target(); }

    void AddQuery(std::string name, std::string value);
};

/// "a=1&b=two%20words", as a query or the body of a form.
std::string EncodeFields(const HttpFields& fields);

} // namespace engine
