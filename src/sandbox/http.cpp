#include "sandbox/http.h"

#include "sandbox/util/encoding.h"
#include "sandbox/util/json.h"
#include "sandbox/util/time.h"

namespace sandbox {

std::vector<std::string> Request::Fields(std::string_view name) const {
    const std::string wanted = ToLower(name);
    std::vector<std::string> values;
    for (const auto& [key, value] : fields) {
        if (ToLower(key) == wanted) {
            values.push_back(value);
        }
    }
    return values;
}

std::string Request::Field(std::string_view name) const {
    const auto values = Fields(name);
    return values.empty() ? "" : values.front();
}

std::string Request::Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

std::string Request::BearerToken() const {
    constexpr std::string_view SCHEME = "Bearer ";
    const std::string header = Header("authorization");
    return header.starts_with(SCHEME) ? header.substr(SCHEME.size()) : "";
}

Response Response::Error(unsigned status, std::string message) {
    return {.status = status, .body = std::move(message), .contentType = "text/plain; charset=utf-8"};
}

Response Response::Refusal(std::string_view errorCode, std::string_view reason, Time now) {
    return {.body = ToText(Object{{"isSuccess", false},
                                  {"errorCode", errorCode},
                                  {"error", reason},
                                  {"server_time", ToTicks(now)},
                                  {"data", nullptr}})};
}

} // namespace sandbox
