/*
 * Splits an address into scheme, authority, path and query, and encodes fields for queries and
 * forms. `Host` and `Port` are cut from the authority at each call, both through `FindPortColon`,
 * so they agree on where the port begins.
 */
#include "engine/net/url.h"

#include "engine/core/encoding.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

bool IsVisibleAscii(unsigned char character) {
    return character > ' ' && character < 0x7F;
}

std::string EscapeInvisible(std::string_view text) {
    std::string escaped;
    // A "%" is visible and stays, so text that is already encoded is not encoded twice; a blank
    // becomes "%20".
    for (const unsigned char character : text)
        escaped += IsVisibleAscii(character) ? std::string(1, char(character)) : fmt::format("%{:02X}", character);
    return escaped;
}

/// The colons inside the brackets of an IPv6 address do not count.
size_t FindPortColon(std::string_view authority) {
    // "[::1]" has no port, while "[::1]:8080" is split at the colon at index 5.
    return authority.ends_with(']') ? authority.npos : authority.rfind(':');
}

} // namespace

std::optional<Url> Url::TryParse(std::string_view text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == text.npos)
        return std::nullopt;

    Url url;
    for (const unsigned char character : text.substr(0, schemeEnd))
        url.scheme += char(std::tolower(character));
    if (url.scheme != "http" && url.scheme != "ws" && !url.IsSecure())
        return std::nullopt;

    text.remove_prefix(schemeEnd + 3);
    text = text.substr(0, text.find('#'));
    url.authority = text.substr(0, text.find_first_of("/?"));
    if (url.authority.empty() || !std::ranges::all_of(url.authority, IsVisibleAscii))
        return std::nullopt;

    text.remove_prefix(url.authority.size());
    const size_t queryStart = text.find('?');
    url.path = text.starts_with('/') ? EscapeInvisible(text.substr(0, queryStart)) : "/";
    if (queryStart != text.npos)
        url.query = EscapeInvisible(text.substr(queryStart + 1));
    return url;
}

bool Url::IsLoopback() const {
    const std::string host = Host();
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string Url::Host() const {
    const std::string host = authority.substr(0, FindPortColon(authority));
    return host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
}

std::string Url::Port() const {
    if (const size_t colon = FindPortColon(authority); colon != authority.npos)
        return authority.substr(colon + 1);
    return IsSecure() ? "443" : "80";
}

void Url::AddQuery(std::string name, std::string value) {
    query += (query.empty() ? "" : "&") + EncodeFields({{std::move(name), std::move(value)}});
}

std::string EncodeFields(const HttpFields& fields) {
    std::string text;
    // Each field adds at least its "=", so `text` is empty only before the first one.
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + PercentEncode(name) + "=" + PercentEncode(value);
    return text;
}

} // namespace engine
