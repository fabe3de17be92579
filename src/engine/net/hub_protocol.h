#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The SignalR JSON hub protocol, as far as a client that only listens needs it.
namespace engine::hub {

inline constexpr char RECORD_SEPARATOR = '\x1e';
inline constexpr std::string_view HANDSHAKE_RECORD = "{\"protocol\":\"json\",\"version\":1}\x1e";
inline constexpr std::string_view PING_RECORD = "{\"type\":6}\x1e";

/// Cuts a stream into records, wherever its pieces happen to begin and end.
class RecordReader {
public:
    /// The records that these bytes complete, without their separators.
    std::vector<std::string> Feed(std::string_view bytes);
    /// Whether the unfinished record has outgrown any that a server would send.
    bool IsOverflowing() const;

private:
    std::string unfinished;
};

struct Message {
    enum class Kind { Handshake, Invocation, Close, Other };

    Kind kind = Kind::Other;
    std::string target;
    /// A null is empty, and any other value that is not a string is its JSON text.
    std::vector<std::string> arguments;
    std::string error;
    bool allowReconnect = false;

    [[nodiscard]] static std::optional<Message> TryParse(std::string_view record);
};

/// The server's answer to a negotiation.
struct Negotiation {
    std::string connectionId;
    /// What the socket identifies itself with: the secret token, or the id where the server gives none.
    std::string connectionToken;
    /// When set, the client negotiates again at this address.
    std::string redirectUrl;
    std::string accessToken;
    /// When set, the rest means nothing.
    std::string error;

    static Negotiation Parse(std::string_view body);
};

} // namespace engine::hub
