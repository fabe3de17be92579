#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Head };

/// Names with values, in order. A name may repeat and a value may be empty.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    int statusCode = 0;
    /// The reason phrase, such as "Service Unavailable".
    std::string message;
    HttpFields headers;
    std::string body;

    bool IsSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }
    /// The first header of that name in any letter case, or an empty text.
    std::string Header(std::string_view name) const;
};

} // namespace engine
