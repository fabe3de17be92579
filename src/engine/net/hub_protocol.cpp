#include "engine/net/hub_protocol.h"

#include "engine/net/private/json_object.h"

namespace engine::hub {
namespace {

namespace json = boost::json;

constexpr size_t MAX_RECORD_BYTES = size_t{32} << 20;
constexpr int INVOCATION_TYPE = 1;
constexpr int CLOSE_TYPE = 7;

} // namespace

std::vector<std::string> RecordReader::Feed(std::string_view bytes) {
    std::vector<std::string> records;
    for (size_t end = bytes.find(RECORD_SEPARATOR); end != bytes.npos; end = bytes.find(RECORD_SEPARATOR)) {
        records.push_back(std::exchange(unfinished, {}).append(bytes.substr(0, end)));
        bytes.remove_prefix(end + 1);
    }
    unfinished += bytes;
    return records;
}

bool RecordReader::IsOverflowing() const {
    return unfinished.size() > MAX_RECORD_BYTES;
}

std::optional<Message> Message::TryParse(std::string_view record) {
    std::optional<json::object> parsed = TryParseJsonObject(record);
    if (!parsed)
        return std::nullopt;
    json::object& object = *parsed;

    Message message;
    message.error = TextOfJson(object["error"]);
    if (!object.contains("type")) {
        message.kind = Kind::Handshake;
    } else if (object["type"] == CLOSE_TYPE) {
        message.kind = Kind::Close;
        message.allowReconnect = object["allowReconnect"] == true;
    } else if (object["type"] == INVOCATION_TYPE) {
        message.kind = Kind::Invocation;
        message.target = TextOfJson(object["target"]);
        if (const json::array* arguments = object["arguments"].if_array())
            std::ranges::transform(*arguments, std::back_inserter(message.arguments), TextOfJson);
    }
    return message;
}

Negotiation Negotiation::Parse(std::string_view body) {
    std::optional<json::object> parsed = TryParseJsonObject(body);
    if (!parsed)
        return {.error = "The negotiation's answer is not a JSON object"};
    json::object& object = *parsed;

    Negotiation negotiation{.connectionId = TextOfJson(object["connectionId"]),
                            .connectionToken = TextOfJson(object["connectionToken"]),
                            .redirectUrl = TextOfJson(object["url"]),
                            .accessToken = TextOfJson(object["accessToken"]),
                            .error = TextOfJson(object["error"])};
    if (negotiation.connectionToken.empty())
        negotiation.connectionToken = negotiation.connectionId;
    if (negotiation.error.empty() && negotiation.connectionId.empty() && negotiation.redirectUrl.empty())
        negotiation.error = "The negotiation gave no connection id";
    return negotiation;
}

} // namespace engine::hub
