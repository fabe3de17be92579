#pragma once

#include "game/backend/backend_parameters.h"
#include "game/backend/network_backend_request_base.h"

namespace pellinor {

/// A query value or form field, spelt as the backend reads it.
struct RequestField : NetworkBackendRequestBase::FormField {
    RequestField(std::string key, std::string text);
    RequestField(std::string key, int number);
    template <std::same_as<bool> Bool>
    RequestField(std::string key, Bool flag) : RequestField(std::move(key), std::string(flag ? "True" : "False")) {}
    /// Compact JSON, written when the request is sent.
    template <class Record>
    static RequestField Json(std::string key, Record record) {
        RequestField field(std::move(key), std::string());
        field.value = [record = std::move(record)] { return ToJson(record); };
        return field;
    }
};

/// Appends one field for each value, all under the same key.
template <class Value>
std::vector<RequestField> WithRepeated(std::vector<RequestField> fields, const std::string& key,
                                       const std::vector<Value>& values) {
    for (const Value& value : values)
        fields.emplace_back(key, value);
    return fields;
}

/// The path under which one feature's actions lie. It is sent exactly as written, letter case included.
///
///     constexpr ApiPath INBOX = ApiPath::Main("/api/Inbox/");
///     INBOX.Get("list", {{PLAYER_ID, playerId}});
class ApiPath {
public:
    using Description = NetworkBackendRequestBase::Description;
    using FieldList = std::vector<RequestField>;

    /// A path between two slashes is appended as it is. One without them is joined with slashes, which also puts
    /// one before the query.
    static constexpr ApiPath Main(std::string_view path) { return {Host::Main, {}, path}; }
    static constexpr ApiPath Gameplay(std::string_view path) { return {Host::Gameplay, {}, path}; }
    /// Keeps a view of the address.
    static constexpr ApiPath At(std::string_view baseUri, std::string_view path) {
        return {Host::Given, baseUri, path};
    }

    Description Get(std::string action, const FieldList& query = {}, const FieldList& form = {}) const;
    Description Post(std::string action, const FieldList& form = {}, const FieldList& query = {}) const;

private:
    enum class Host { Main, Gameplay, Given };

    constexpr ApiPath(Host host, std::string_view baseUri, std::string_view path)
        : host(host), baseUri(baseUri), path(path) {}

    std::string BaseUri() const;
    std::string Uri(const std::string& action, const FieldList& query) const;

    Host host;
    std::string_view baseUri;
    std::string_view path;
};

} // namespace pellinor
