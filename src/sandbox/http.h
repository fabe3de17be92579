#pragma once

#include "sandbox/sandbox.h"

namespace sandbox {

inline constexpr std::string_view HUB_PATH = "/LiveHub";

/// An event for one hub connection.
struct HubMessage {
    std::string connectionId;
    std::string event;
    std::string payload;
    /// When set, only a connection that was opened with this bearer token, or with one that acts for the same account,
    /// takes the event.
    std::string bearerToken{};
};

struct Request {
    std::string method;
    /// Decoded, without the query and without a trailing slash.
    std::string path;
    FieldList fields;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    /// The sandbox's own address.
    std::string baseUrl;

    /// The first field of that name, in any letter case; empty when there is none.
    std::string Field(std::string_view name) const;
    std::vector<std::string> Fields(std::string_view name) const;
    std::string Header(const std::string& name) const;
    /// The token of an "Authorization: Bearer" header; empty when there is none.
    std::string BearerToken() const;
};

struct Response {
    unsigned status = 200;
    std::string body{};
    std::string contentType = "application/json; charset=utf-8";
    FieldList headers{};
    /// Sent after the response.
    std::vector<HubMessage> pushes{};

    static Response Error(unsigned status, std::string message);
    /// The body of a refused backend call.
    static Response Refusal(std::string_view errorCode, std::string_view reason, Time now);
};

} // namespace sandbox
