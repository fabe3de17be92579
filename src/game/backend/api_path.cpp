/*
 * Turns a feature's path, an action and its fields into the description of a request. Query values
 * are read at once, since they become part of the address, while form fields keep their functions
 * for later.
 */
#include "game/backend/api_path.h"

#include "engine/net/url.h"
#include "game/backend/network_backend_manager.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/uri_helper.h"

namespace pellinor {

RequestField::RequestField(std::string key, std::string text)
    : FormField{std::move(key), [text = std::move(text)] { return text; }} {}

RequestField::RequestField(std::string key, int number) : RequestField(std::move(key), std::to_string(number)) {}

ApiPath::Description ApiPath::Get(std::string action, const FieldList& query, const FieldList& form) const {
    return {HttpMethod::Get, action, Uri(action, query), {form.begin(), form.end()}};
}

ApiPath::Description ApiPath::Post(std::string action, const FieldList& form, const FieldList& query) const {
    return {HttpMethod::Post, action, Uri(action, query), {form.begin(), form.end()}};
}

std::string ApiPath::BaseUri() const {
    // A given address returns before the manager is required, so such a path works without one.
    if (host == Host::Given)
        return std::string(baseUri);
    const NetworkBackendManager& manager = Require<NetworkBackendManager>();
    return host == Host::Main ? manager.BaseBackendAPIUri() : manager.BaseBackendGameplayAPIUri();
}

std::string ApiPath::Uri(const std::string& action, const FieldList& query) const {
    // With the path "/api/Inbox/", the action "list" and PlayerId 7, the address ends in
    // "/api/Inbox/list?PlayerId=7". A path such as "inbox" is joined instead and ends in
    // "/?PlayerId=7".
    const bool isJoined = !path.starts_with('/');
    const std::string uri =
        isJoined ? UriHelper::GetUri(BaseUri(), path, action) : fmt::format("{}{}{}", BaseUri(), path, action);
    if (query.empty())
        return uri;
    const HttpFields values =
        Select(query, [](const RequestField& field) { return std::pair(field.name, field.value()); });
    return uri + (isJoined ? "/?" : "?") + EncodeFields(values);
}

} // namespace pellinor
