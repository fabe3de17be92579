#pragma once

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Strings may hold any bytes, so that whatever was written can be read back.
[[nodiscard]] inline std::optional<boost::json::object> TryParseJsonObject(std::string_view text) {
    boost::json::parse_options options;
    options.allow_invalid_utf8 = true;
    boost::json::error_code error;
    boost::json::value value = boost::json::parse(text, error, {}, options);
    if (error || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

/// A string as it is, null as an empty text, and anything else as JSON.
inline std::string TextOfJson(const boost::json::value& value) {
    if (value.is_null())
        return {};
    return value.is_string() ? std::string(value.get_string()) : boost::json::serialize(value);
}

} // namespace engine
