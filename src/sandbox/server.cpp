#include "sandbox/server.h"

#include "sandbox/mutation.h"
#include "sandbox/util/encoding.h"
#include "sandbox/util/json.h"
#include "sandbox/util/log.h"
#include "sandbox/util/time.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cerrno>
#include <csignal>
#include <deque>
#include <fmt/format.h>
#include <future>
#include <thread>
#include <unistd.h>

namespace sandbox {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;
using Message = http::request<http::string_body>;

constexpr std::size_t MAX_BODY_SIZE = 1 << 20;
/// The request line and the header fields together.
constexpr std::size_t MAX_HEAD_SIZE = 8 << 10;
/// The request bodies that all connections together may be receiving at once.
constexpr std::size_t MAX_BODIES_HELD = 64 << 20;
/// The replies that all connections together may hold while their clients have yet to take them. A client that asks
/// and never reads holds its reply for as long as it stays connected.
constexpr std::size_t MAX_REPLIES_HELD = 64 << 20;
/// What a connection keeps of what it has read and not yet parsed: a head, or a chunk's line, and one read's worth
/// after it. A read takes up to 64 KiB.
constexpr std::size_t MAX_UNPARSED = MAX_HEAD_SIZE + (64 << 10);
constexpr std::size_t MAX_HUB_RECORD_SIZE = 32 << 10;
/// The frames that one WebSocket message may come in: a client that fragments, as the client's own WebSocket does past
/// 4 KiB, needs 8 for the largest record. Empty fragments add nothing to a message's size, so without a count one
/// message could go on for ever.
constexpr std::size_t MAX_HUB_FRAMES = 64;
/// What a hub connection may have waiting for its client to read before it is cut.
constexpr std::size_t MAX_HUB_BACKLOG = 4 << 20;
/// The hub connections open at once for one request token, and for all the tokens of one account. The client keeps
/// one and closes it before it opens the next; a reconnection may overlap the old one's close.
constexpr std::size_t MAX_HUBS_PER_TOKEN = 8;
constexpr std::size_t MAX_HUBS_PER_ACCOUNT = 32;
/// The hub connections of all the tokens that have not signed in, between them, as many as the store keeps of such
/// tokens: a client may mint tokens at will, and each token's own bound would not hold it.
constexpr std::size_t MAX_HUBS_WITHOUT_ACCOUNT = 1024;
/// The negotiations that one request token, and all the tokens of one account, may have waiting for their upgrade.
/// The client upgrades at once after each; one whose upgrade never came stops counting after the hub's time-out.
/// Without it, one client could push every other client's negotiation out of the `MAX_REMEMBERED` kept.
constexpr std::size_t MAX_OFFERS_PER_TOKEN = 8;
constexpr std::size_t MAX_OFFERS_PER_ACCOUNT = 32;
constexpr std::size_t MAX_REMEMBERED = 1024;
/// The fields that one remembered request may keep, and all of them together, counting a field's own upkeep: a body
/// of 1 MiB may hold half a million empty fields, each far larger in memory than on the wire.
constexpr std::size_t MAX_FIELDS_REMEMBERED = 64 << 10;
constexpr std::size_t MAX_ALL_FIELDS_REMEMBERED = 16 << 20;
constexpr auto PING_INTERVAL = 10s;
/// How long a closing handshake may take, in real time.
constexpr auto CLOSE_TIMEOUT = 5s;
/// Before the next try at accepting, once the process has no descriptor left.
constexpr auto ACCEPT_BACKOFF = 100ms;
constexpr char RECORD_SEPARATOR = '\x1e';

enum HubMessageType { Invocation = 1, Completion = 3, StreamInvocation = 4, Ping = 6, Close = 7 };

/// Whether a WebSocket key is what the protocol makes it: 16 bytes in Base64.
bool IsWebSocketKey(std::string_view key) {
    constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The last digit carries only 2 bits of the 16th byte.
    return key.size() == 24 && key.ends_with("==") && key.substr(0, 22).find_first_not_of(DIGITS) == key.npos &&
           DIGITS.find(key[21]) % 16 == 0;
}

/// The status that refuses a request's transfer codings, or nothing when its body can be read: its length is unknown
/// unless "chunked" comes last, and no other coding is understood.
std::optional<unsigned> RefusedCodings(const Message& message) {
    const auto found = message.find(http::field::transfer_encoding);
    if (found == message.end()) {
        return std::nullopt;
    }
    std::vector<std::string> codings;
    for (const std::string& each : Split(std::string(found->value()), ',')) {
        const auto first = each.find_first_not_of(" \t"), last = each.find_last_not_of(" \t");
        codings.push_back(first == each.npos ? "" : ToLower(each.substr(first, last - first + 1)));
    }
    if (codings.empty() || codings.back() != "chunked") {
        return 400;
    }
    if (codings.size() > 1) {
        return 501;
    }
    return std::nullopt;
}

/// The hub's socket, which follows the client's frames as they pass. The WebSocket layer echoes any close code from
/// 3000 up, while a peer may send none past 4999; such a code is made one below 1000 on its way in, so that the layer
/// answers it as the protocol error (1002) that it is. It also counts the frames of the message under way, and says
/// once when a message has come in more than `MAX_HUB_FRAMES`.
class HubSocket {
public:
    using executor_type = Socket::executor_type;

    explicit HubSocket(Socket socket) : socket(std::move(socket)) {}

    executor_type get_executor() { return socket.get_executor(); }
    Socket& next_layer() { return socket; }
    void close(beast::error_code& error) { socket.close(error); }
    /// Called from within a read, before the WebSocket layer sees what was read.
    void OnTooManyFrames(std::function<void()> handler) { onTooManyFrames = std::move(handler); }

    /// A read that ends on a close code's high byte of 0x13 keeps that byte back and gives it with the next read, so
    /// that the low byte, which alone tells 4999 from 5000, is read before the WebSocket layer sees either.
    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        highAt = nullptr;
        std::size_t given = 0;
        if (held) {
            for (const asio::mutable_buffer piece : beast::buffers_range_ref(buffers)) {
                if (piece.size() > 0) {
                    highAt = static_cast<unsigned char*>(piece.data());
                    *highAt = *std::exchange(held, std::nullopt);
                    given = 1;
                    break;
                }
            }
        }
        beast::buffers_suffix<Buffers> rest(buffers);
        rest.consume(given);
        if (given > 0 && beast::buffer_bytes(rest) == 0) {
            return asio::post(socket.get_executor(), [handler = std::forward<Handler>(handler)]() mutable {
                std::move(handler)(beast::error_code(), 1);
            });
        }
        socket.async_read_some(rest, [this, buffers, given, handler = std::forward<Handler>(handler)](
                                         beast::error_code error, std::size_t count) mutable {
            beast::buffers_suffix<Buffers> rest(buffers);
            rest.consume(given);
            for (std::size_t done = 0; const asio::mutable_buffer piece : beast::buffers_range_ref(rest)) {
                const std::size_t taken = std::min(piece.size(), count - done);
                Follow(static_cast<unsigned char*>(piece.data()), taken);
                done += taken;
            }
            if (!error && count > 0 && isHighLast && high == 0x13) {
                held = *highAt;
                --count;
                if (given + count == 0) {
                    return async_read_some(buffers, std::move(handler));
                }
            }
            std::move(handler)(error, given + count);
        });
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        socket.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    /// Reads frame heads and skips payloads; the first byte of a close frame's payload is the code's high byte.
    void Follow(unsigned char* bytes, std::size_t count) {
        for (std::size_t at = 0; at < count;) {
            isHighLast = false;
            if (payloadLeft > 0) {
                if (isClose && payloadAt < 2) {
                    const unsigned char plain = bytes[at] ^ mask[payloadAt % 4];
                    if (payloadAt == 0) {
                        high = plain;
                        highAt = &bytes[at];
                        isHighLast = true;
                        // Past 0x13 the code is past 4999 whatever its low byte.
                        if (plain > 0x13) {
                            bytes[at] = mask[0];
                        }
                    } else if (high == 0x13 && plain >= 0x88 && highAt) {
                        *highAt = mask[0];
                    }
                }
                const std::size_t skipped = payloadAt < 2 ? 1 : std::min<std::uint64_t>(payloadLeft, count - at);
                payloadAt += skipped;
                payloadLeft -= skipped;
                at += skipped;
                continue;
            }
            head[headSize++] = bytes[at++];
            const std::size_t lengthSize = (head[1] & 0x7f) == 126 ? 2 : (head[1] & 0x7f) == 127 ? 8 : 0;
            const std::size_t wanted = 2 + lengthSize + ((head[1] & 0x80) ? 4 : 0);
            if (headSize < 2 || headSize < wanted) {
                continue;
            }
            std::uint64_t length = head[1] & 0x7f;
            if (lengthSize > 0) {
                length = 0;
                for (std::size_t digit = 0; digit < lengthSize; ++digit) {
                    length = length << 8 | head[2 + digit];
                }
            }
            std::fill(mask.begin(), mask.end(), 0);
            if (head[1] & 0x80) {
                std::copy_n(head.begin() + 2 + lengthSize, 4, mask.begin());
            }
            const unsigned opcode = head[0] & 0x0f;
            isClose = opcode == 8;
            // Control frames may come between a message's fragments; a continuation adds one to the message.
            if (opcode < 8) {
                frames = opcode == 0 ? frames + 1 : 1;
                if (frames > MAX_HUB_FRAMES && onTooManyFrames) {
                    std::exchange(onTooManyFrames, nullptr)();
                }
                frames = (head[0] & 0x80) ? 0 : frames;
            }
            payloadLeft = length;
            payloadAt = 0;
            headSize = 0;
        }
    }

    Socket socket;
    std::array<unsigned char, 14> head{};
    std::size_t headSize = 0;
    std::array<unsigned char, 4> mask{};
    std::uint64_t payloadLeft = 0;
    std::uint64_t payloadAt = 0;
    unsigned char high = 0;
    /// Where this read holds the close code's high byte, and whether it was the last byte followed.
    unsigned char* highAt = nullptr;
    bool isHighLast = false;
    /// A high byte kept back for the next read, as it came.
    std::optional<unsigned char> held;
    bool isClose = false;
    /// The frames of the message under way.
    std::size_t frames = 0;
    std::function<void()> onTooManyFrames;
};

template <class Handler>
void async_teardown(beast::role_type role, HubSocket& socket, Handler&& handler) {
    beast::websocket::async_teardown(role, socket.next_layer(), std::forward<Handler>(handler));
}

Request ToRequest(const Message& message) {
    const std::string_view target = message.target();
    const auto mark = std::min(target.find('?'), target.size());
    Request request{.method = std::string(message.method_string()), .path = PercentDecode(target.substr(0, mark))};
    while (request.path.ends_with('/')) {
        request.path.pop_back();
    }
    request.fields.Read(target.substr(std::min(mark + 1, target.size())));
    request.fields.Read(message.body());
    for (const auto& header : message) {
        request.headers.emplace(ToLower(header.name_string()), header.value());
    }
    return request;
}

std::string HeadOf(const Response& response, bool keepAlive) {
    std::string head =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: {}\r\n", response.status,
                    std::string_view(http::obsolete_reason(http::int_to_status(response.status))), response.contentType,
                    response.body.size(), keepAlive ? "keep-alive" : "close");
    for (const auto& [name, value] : response.headers) {
        head += fmt::format("{}: {}\r\n", name, value);
    }
    return head + "\r\n";
}

} // namespace

struct Server::Core {
    struct Seen {
        std::size_t count = 0;
        std::size_t order = 0;
        FieldList fields;
        /// What `fields` hold of `MAX_ALL_FIELDS_REMEMBERED`.
        std::size_t bytes = 0;
    };

    /// A connection token that negotiation gave out.
    struct Offer {
        std::string connectionToken;
        std::string connectionId;
        std::string bearerToken;
        /// The account that the bearer token acted for, and when the offer was made.
        std::string account;
        Duration madeAt;
    };

    Core(std::uint16_t wantedPort, const Clock& clock, Timeouts timeouts, Handler handler, TokenCheck accountOf);
    ~Core();

    void Loop();
    /// Counts what the thread has just done, and says when the clock next reaches something for `RunDue`.
    void Publish();
    Duration EarliestDue() const;
    void Accept();
    void OnAcceptFailed(beast::error_code error);
    void Tick();
    void RunDue();
    void CloseLateConnections();
    void Send(const HubMessage& message);
    void Note(const Request& request);
    std::optional<Fault> TakeFault(const Request& request);
    Response Answer(const Request& request);
    Response Negotiate(const Request& request);
    /// Why a client with this request token may not open a hub connection, if it may not.
    std::optional<Response> RefuseHub(const std::string& bearer);
    std::string BaseUrl() const { return fmt::format("http://127.0.0.1:{}", port); }
    std::string NewConnectionId() { return fmt::format("connection-{}-{}", ++connectionCount, RandomSecret()); }

    const Clock& clock;
    const Timeouts timeouts;
    Handler handler;
    TokenCheck accountOf;
    /// What the connections have promised to `MAX_BODIES_HELD`. Before `io`, which destroys the connections.
    std::size_t bodiesHeld = 0;
    /// What the connections' replies hold of `MAX_REPLIES_HELD`. Before `io`, for the same reason.
    std::size_t repliesHeld = 0;
    /// The hub connections alive for each request token and each account, their closing ones included. Before `io`,
    /// which destroys the connections.
    std::map<std::string, std::size_t> hubsOfToken, hubsOfAccount;
    asio::io_context io{1};
    tcp::acceptor acceptor;
    std::uint16_t port;
    asio::steady_timer ticker{io};
    asio::steady_timer acceptBackoff{io};
    bool isOutOfDescriptors = false;

    std::vector<Fault> faults;
    std::vector<std::string> mutations;
    std::multimap<Duration, std::function<void()>> held;
    std::map<std::string, Seen> seen;
    std::size_t fieldsRemembered = 0;
    std::deque<Offer> negotiated;
    std::map<std::string, std::shared_ptr<HubSession>> hubs;
    /// Every HTTP connection that may be waiting on its client.
    std::vector<std::weak_ptr<HttpSession>> httpSessions;
    std::size_t connectionCount = 0;
    Activity activity;
    /// `Activity::events`, and the elapsed time before which `RunDue` has nothing to do, for other threads to read.
    std::atomic<std::uint64_t> events{0};
    std::atomic<Duration::rep> quietUntil{Duration::max().count()};
    std::vector<std::promise<Activity>> idleWaiters;
    std::thread thread;
};

/// One WebSocket that speaks the SignalR JSON hub protocol. The hub has no methods: it only pushes.
class Server::HubSession : public std::enable_shared_from_this<HubSession> {
public:
    HubSession(Core& core, Socket socket, std::string id, std::string token, std::string bearerToken,
               std::string account)
        : bearerToken(std::move(bearerToken)), account(std::move(account)), core(core), stream(std::move(socket)),
          id(std::move(id)) {
        traffic.token = std::move(token);
        ++core.hubsOfToken[this->bearerToken];
        // The tokens that act for no account are counted together, under the empty account.
        ++core.hubsOfAccount[this->account];
    }

    ~HubSession() {
        const auto release = [](std::map<std::string, std::size_t>& counts, const std::string& key) {
            if (const auto found = counts.find(key); found != counts.end() && --found->second == 0) {
                counts.erase(found);
            }
        };
        release(core.hubsOfToken, bearerToken);
        release(core.hubsOfAccount, account);
    }

    /// The request token that the client connected with, and the account that it acted for then.
    const std::string bearerToken;
    const std::string account;
    HubTraffic traffic;

    void Start(const Message& upgrade) {
        stream.read_message_max(MAX_HUB_RECORD_SIZE);
        stream.auto_fragment(false);
        beast::websocket::stream_base::timeout limits{};
        limits.handshake_timeout = CLOSE_TIMEOUT;
        limits.idle_timeout = beast::websocket::stream_base::none();
        limits.keep_alive_pings = false;
        stream.set_option(limits);
        lastHeard = core.clock.Elapsed();
        // The protocol lets an endpoint refuse a message larger than it can take, with 1009; the close is sent once
        // the read under way has let go of the socket.
        stream.next_layer().OnTooManyFrames([weak = weak_from_this(), &io = core.io] {
            asio::post(io, [weak] {
                if (const auto self = weak.lock(); self && !self->isClosing) {
                    self->closeCode = beast::websocket::close_code::too_big;
                    self->BeginClosing();
                    self->WriteNext();
                }
            });
        });
        stream.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
            if (!error) {
                self->core.hubs[self->id] = self;
                self->Read();
            }
        });
    }

    bool Push(const HubMessage& message) {
        if (!hasShakenHands || isClosing) {
            return false;
        }
        ++traffic.pushes;
        Write({{"type", int(Invocation)}, {"target", message.event}, {"arguments", Array{id, message.payload}}});
        return true;
    }

    std::size_t Backlog() const { return backlog; }

    void PingIfDue() {
        if (hasShakenHands && core.clock.Elapsed() - lastWrite >= PING_INTERVAL) {
            Write({{"type", int(Ping)}});
        }
    }

    /// The elapsed time at which `PingIfDue` or `CloseIfSilent` next has something to do: once it is closing, only
    /// when a record still waits on the client. The closing handshake has a time-out of its own.
    Duration DueAt() const {
        if (isClosing) {
            return outgoing.empty() ? Duration::max() : closingSince + core.timeouts.hub;
        }
        return std::min(hasShakenHands ? lastWrite + PING_INTERVAL : Duration::max(), lastHeard + core.timeouts.hub);
    }

    /// A client that has sent nothing for the hub's time-out, not even a ping, is told so and closed. One that has
    /// not read what it was sent, the close among it, by another time-out is cut.
    void CloseIfSilent() {
        if (!isClosing && core.clock.Elapsed() - lastHeard >= core.timeouts.hub) {
            Fail("Server timeout elapsed without receiving a message from the client.");
        } else if (isClosing && !outgoing.empty() && core.clock.Elapsed() - closingSince >= core.timeouts.hub) {
            Drop();
        }
    }

    void Drop() {
        beast::error_code ignored;
        stream.next_layer().close(ignored);
        core.hubs.erase(id);
    }

private:
    void Read() {
        stream.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            error ? self->OnReadEnded() : self->OnData();
        });
    }

    /// The client has closed, or the socket has failed. A write that is under way, the closing handshake above all,
    /// ends first: the socket closed under it would leave the client without its close frame.
    void OnReadEnded() {
        BeginClosing();
        hasReadEnded = true;
        core.hubs.erase(id);
        if (!isWriting) {
            Drop();
        }
    }

    /// A write fails once the read side has begun the closing handshake, which then ends the session itself.
    void OnWriteFailed() {
        BeginClosing();
        outgoing.clear();
        backlog = 0;
        if (hasReadEnded) {
            Drop();
        }
    }

    void OnData() {
        lastHeard = core.clock.Elapsed();
        if (stream.got_binary()) {
            // The hub speaks text only, as its negotiation says.
            buffer.clear();
            closeCode = beast::websocket::close_code::unknown_data;
            BeginClosing();
            return WriteNext();
        }
        unread += beast::buffers_to_string(buffer.data());
        buffer.clear();
        for (std::size_t end; (end = unread.find(RECORD_SEPARATOR)) != unread.npos; unread.erase(0, end + 1)) {
            try {
                OnRecord(ParseJson(unread.substr(0, end)));
            } catch (const boost::system::system_error&) {
                Fail("A record is not JSON.");
            }
        }
        unread.size() > MAX_HUB_RECORD_SIZE ? Drop() : Read();
    }

    void OnRecord(View record) {
        if (!hasShakenHands) {
            if (!(*record["protocol"]).is_string() || record["protocol"].Text() != "json" ||
                !(*record["version"]).is_int64() || record["version"].Int() < 1) {
                return Fail("Only the json protocol is supported.");
            }
            hasShakenHands = true;
            Write({});
        } else if (!(*record["type"]).is_int64()) {
            Fail("A record has no type.");
        } else if (record["type"].Int() == Close) {
            BeginClosing();
            WriteNext();
        } else if (const int type = int(record["type"].Int());
                   record["invocationId"] && (type == Invocation || type == StreamInvocation)) {
            Write({{"type", int(Completion)},
                   {"invocationId", *record["invocationId"]},
                   {"error", "This hub has no methods."}});
        }
    }

    void Fail(std::string_view reason) {
        Write(hasShakenHands ? Object{{"type", int(Close)}, {"error", reason}} : Object{{"error", reason}});
        BeginClosing();
        WriteNext();
    }

    void BeginClosing() {
        if (!std::exchange(isClosing, true)) {
            closingSince = core.clock.Elapsed();
        }
    }

    /// A client that does not read what it is sent, while it sends on or others push to it, is cut once its backlog
    /// passes the limit, rather than holding ever more of the sandbox's memory.
    void Write(const Object& record) {
        if (isClosing) {
            return;
        }
        ++traffic.records;
        lastWrite = core.clock.Elapsed();
        outgoing.push_back(ToText(record) + RECORD_SEPARATOR);
        backlog += outgoing.back().size();
        if (backlog > MAX_HUB_BACKLOG) {
            WriteLog("sandbox: the hub client {} reads too slowly and is cut\n", id);
            BeginClosing();
            // Taken out of the hub's list later: a push or a ping may be going through that list.
            beast::error_code ignored;
            stream.next_layer().close(ignored);
            asio::post(core.io, [self = shared_from_this()] { self->Drop(); });
            return;
        }
        WriteNext();
    }

    /// One write at a time: the records in order, then the closing handshake once the session is closing.
    void WriteNext() {
        if (isWriting) {
            return;
        }
        if (!outgoing.empty()) {
            isWriting = true;
            stream.async_write(asio::buffer(outgoing.front()),
                               [self = shared_from_this()](beast::error_code error, std::size_t) {
                                   self->isWriting = false;
                                   self->backlog -= self->outgoing.front().size();
                                   self->outgoing.pop_front();
                                   error ? self->OnWriteFailed() : self->WriteNext();
                               });
        } else if (hasReadEnded) {
            Drop();
        } else if (isClosing && !std::exchange(hasSentClose, true)) {
            isWriting = true;
            stream.async_close(closeCode, [self = shared_from_this()](beast::error_code) {
                self->isWriting = false;
                self->Drop();
            });
        }
    }

    Core& core;
    beast::websocket::stream<HubSocket, false> stream;
    std::string id;
    beast::flat_buffer buffer;
    std::string unread;
    std::deque<std::string> outgoing;
    /// The bytes in `outgoing`.
    std::size_t backlog = 0;
    Duration lastWrite{};
    Duration closingSince{};
    Duration lastHeard{};
    beast::websocket::close_code closeCode = beast::websocket::close_code::normal;
    bool hasShakenHands = false;
    bool isClosing = false;
    bool isWriting = false;
    bool hasSentClose = false;
    bool hasReadEnded = false;
};

/// One HTTP connection. It lives for as long as a read, a write or a delay holds it.
class Server::HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Core& core, Socket socket) : core(core), socket(std::move(socket)) {}
    ~HttpSession() {
        ReleaseBody();
        ReleaseReply();
    }

    /// Between two requests only the idle time-out runs; the header's starts with the next request's first byte.
    void Read() {
        parser.emplace().body_limit(MAX_BODY_SIZE);
        parser->header_limit(MAX_HEAD_SIZE);
        parser->on_chunk_header(onChunk);
        if (!hasServed || buffer.size() > 0) {
            return ReadRequest();
        }
        deadline = core.clock.Elapsed() + core.timeouts.idle;
        socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code error) {
            if (!error && !self->hasTimedOut) {
                self->ReadRequest();
            }
        });
    }

    /// When `CloseIfLate` next closes it.
    std::optional<Duration> Deadline() const { return deadline; }

    /// Closes a connection whose client has let its time-out pass.
    bool CloseIfLate() {
        if (!deadline || core.clock.Elapsed() < *deadline) {
            return false;
        }
        if (isReading && (parser->got_some() || buffer.size() > 0)) {
            // The read ends with an error, and its handler answers; the connection is closed after the answer.
            isLate = true;
            deadline.reset();
            beast::error_code ignored;
            socket.cancel(ignored);
            return false;
        }
        hasTimedOut = true;
        deadline.reset();
        beast::error_code ignored;
        socket.close(ignored);
        return true;
    }

private:
    /// The head first, so that it can be refused, or a client that waits for "100 Continue" told to go on, before
    /// its body is read.
    void ReadRequest() {
        deadline = core.clock.Elapsed() + core.timeouts.header;
        isReading = true;
        headTaken = 0;
        ParseHead();
    }

    /// Parses what has arrived of the head and reads on until it is whole. The parser's own limit holds only for what
    /// it has yet to take, which a client that writes its head a line at a time keeps short: it is set before each
    /// step to what the head may still hold, so that the limit holds for the whole head.
    void ParseHead() {
        beast::error_code error;
        while (buffer.size() > 0 && !parser->is_header_done()) {
            parser->header_limit(std::uint32_t(MAX_HEAD_SIZE - headTaken));
            const std::size_t used = parser->put(buffer.data(), error);
            buffer.consume(used);
            headTaken += used;
            // The parser holds the request line and the fields each to the limit, even when both come in one step.
            if (headTaken > MAX_HEAD_SIZE) {
                error = http::error::header_limit;
                break;
            }
            if (error != http::error::need_more) {
                break;
            }
            error = {};
            if (used == 0) {
                break;
            }
        }
        if (error || parser->is_header_done()) {
            if (error || !OnHead()) {
                OnRead(error);
            }
            return;
        }
        const std::size_t room = beast::read_size(buffer, 64 << 10);
        if (room == 0) {
            return OnRead(http::error::buffer_overflow);
        }
        socket.async_read_some(
            buffer.prepare(room), [self = shared_from_this()](beast::error_code error, std::size_t count) {
                self->buffer.commit(count);
                if (self->IsCut()) {
                    return;
                }
                if (error == asio::error::eof) {
                    error = self->parser->got_some() ? http::error::partial_message : http::error::end_of_stream;
                }
                error ? self->OnRead(error) : self->ParseHead();
            });
    }

    /// Whether the read that has just ended was cut by the time-out: then the connection is closed, or the request
    /// refused for being late.
    bool IsCut() {
        if (hasTimedOut) {
            return true;
        }
        if (isLate) {
            RefuseLate();
            return true;
        }
        return false;
    }

    /// Whether the body is still to be read; otherwise the request has been answered or is ready to be.
    bool OnHead() {
        if (const auto refusal = RefusedHead()) {
            isReading = false;
            deadline.reset();
            keepAlive = false;
            Write(*refusal);
            return true;
        }
        if (parser->is_done()) {
            return false;
        }
        // A body's room is promised before it is read, so that many clients that send large bodies slowly hold at
        // most the budget between them; a chunked body's, chunk by chunk as each is announced.
        const std::size_t length = parser->get().chunked() ? 0 : parser->content_length().value_or(MAX_BODY_SIZE);
        if (core.bodiesHeld + length > MAX_BODIES_HELD) {
            isReading = false;
            deadline.reset();
            keepAlive = false;
            Write(Response::Error(503, "Too many requests are on their way; try again shortly."));
            return true;
        }
        bodyHeld = length;
        core.bodiesHeld += length;
        if (parser->get().version() >= 11 && parser->get()[http::field::expect].size() > 0) {
            outgoing = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(socket, asio::buffer(outgoing),
                              [self = shared_from_this()](beast::error_code error, std::size_t) {
                                  if (!self->IsCut() && !error) {
                                      self->ReadBody();
                                  }
                              });
        } else {
            ReadBody();
        }
        return true;
    }

    void ReadBody() {
        http::async_read(socket, buffer, *parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!self->IsCut()) {
                self->OnRead(error);
            }
        });
    }

    /// What refuses a request from its head alone, each with the protocol's status; the connection then closes, for
    /// what follows the head cannot be told apart from a request of its own.
    std::optional<Response> RefusedHead() const {
        const Message& head = parser->get();
        // HTTP/1.0 may leave the host out; neither version may name two.
        if (const std::size_t hosts = head.count(http::field::host);
            hosts > 1 || (hosts == 0 && head.version() >= 11)) {
            return Response::Error(400, "The request must name one host.");
        }
        if (const auto refusal = RefusedCodings(head)) {
            return Response::Error(*refusal, *refusal == 400 ? "The request's length is unknown."
                                                             : "The request's transfer coding is not supported.");
        }
        if (head.version() >= 11 && head.count(http::field::expect) > 0 &&
            !beast::iequals(head[http::field::expect], "100-continue")) {
            return Response::Error(417, "Only 100-continue is expected.");
        }
        return std::nullopt;
    }

    /// The head was too large: a request line that does not fit is a target too long, otherwise it is the header
    /// fields. The parser may give up on a head before it has read a request line that has arrived whole.
    Response RefusedSize() const {
        const std::string_view start(static_cast<const char*>(buffer.data().data()), buffer.size());
        if (parser->get().target().empty() && start.substr(0, MAX_HEAD_SIZE).find("\r\n") == start.npos) {
            return Response::Error(414, "The request's target is too long.");
        }
        return Response::Error(431, "The request's header fields are too large.");
    }

    /// Whether the request line that could not be read is a method, a target and a well-formed version other than 1.0
    /// and 1.1, which the parser refuses with the same error as a malformed one.
    bool IsOtherVersion() const {
        const std::string_view start(static_cast<const char*>(buffer.data().data()), buffer.size());
        const std::string_view line = start.substr(0, start.find("\r\n"));
        const std::string_view version = line.substr(std::min(line.rfind(' '), line.size()));
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        return std::ranges::count(line, ' ') == 2 && version.size() == 9 && version.starts_with(" HTTP/") &&
               isDigit(version[6]) && version[7] == '.' && isDigit(version[8]);
    }

    /// A request that has begun but not ended by the header's time-out is told so before the connection closes.
    void RefuseLate() {
        ReleaseBody();
        isLate = false;
        isReading = false;
        keepAlive = false;
        Write(Response::Error(408, "The request did not arrive in time."));
    }

    void ReleaseBody() { core.bodiesHeld -= std::exchange(bodyHeld, 0); }
    void ReleaseReply() { core.repliesHeld -= std::exchange(replyHeld, 0); }

    void OnRead(beast::error_code error) {
        ReleaseBody();
        isReading = false;
        deadline.reset();
        keepAlive = !error && parser->get().keep_alive();
        if (std::exchange(isPastBudget, false)) {
            return Write(Response::Error(503, "Too many requests are on their way; try again shortly."));
        }
        if (error == http::error::buffer_overflow) {
            return Write(Response::Error(400, "A chunk's line is too long."));
        }
        if (error == http::error::header_limit) {
            return Write(RefusedSize());
        }
        if (error == http::error::bad_version && IsOtherVersion()) {
            return Write(Response::Error(505, "Only HTTP/1.1 is supported."));
        }
        if (error == http::error::body_limit) {
            return Write(Response::Error(413, "The request is too large."));
        }
        if (error) {
            if (parser->got_some()) {
                Write(Response::Error(400, "The request is not HTTP."));
            }
            return;
        }
        request = ToRequest(parser->get());
        request.baseUrl = core.BaseUrl();
        core.Note(request);
        const auto fault = core.TakeFault(request);
        if (!fault) {
            return Serve(std::nullopt);
        }
        switch (fault->kind) {
        case FaultKind::Status500: return Write(Response::Error(500, "A test asked for this failure."));
        case FaultKind::Status503: return Write(Response::Error(503, "A test asked for this failure."));
        case FaultKind::Garbage: return Write({.body = "<<< {\"isSuccess\": tru"});
        case FaultKind::Refuse:
            return Write(Response::Refusal(fault->errorCode, "A test asked for this refusal.", core.clock.Now()));
        case FaultKind::Cut: return;
        case FaultKind::Delay:
            core.held.emplace(core.clock.Elapsed() + fault->delay,
                              [self = shared_from_this()] { self->Serve(std::nullopt); });
            return;
        default: seed = fault->seed; return Serve(fault->kind);
        }
    }

    void Serve(std::optional<FaultKind> fault) {
        if (ToLower(request.path) == ToLower(HUB_PATH) && beast::websocket::is_upgrade(parser->get())) {
            return Upgrade();
        }
        Response response = core.Answer(request);
        if (fault == FaultKind::Corrupt && !response.body.empty()) {
            response.body[response.body.size() / 2] ^= 1;
        }
        if (fault == FaultKind::NullData) {
            response.body = WithNullData(std::move(response.body));
        }
        if (fault == FaultKind::Mutate) {
            Mutation mutation = sandbox::Mutate(response.body, seed);
            response.body = std::move(mutation.text);
            core.mutations.push_back(fmt::format("{} of {}", mutation.change, ToLower(request.path)));
        }
        Write(response, fault == FaultKind::Truncate);
        if (fault != FaultKind::NoPush) {
            for (const HubMessage& message : response.pushes) {
                core.Send(message);
            }
        }
    }

    /// A backend envelope that reports success keeps its verdict and loses its payload; any other body stays.
    static std::string WithNullData(std::string body) {
        Json envelope;
        try {
            envelope = ParseJson(body);
        } catch (const std::exception&) {
            return body;
        }
        Object* fields = envelope.if_object();
        const Json* verdict = fields ? fields->if_contains("isSuccess") : nullptr;
        if (!verdict || !verdict->is_bool() || !verdict->get_bool() || !fields->contains("data")) {
            return body;
        }
        (*fields)["data"] = nullptr;
        return ToText(envelope);
    }

    /// A WebSocket cannot carry a header from a browser, so its request token may also come as "access_token".
    void Upgrade() {
        if (!IsWebSocketKey(request.Header("sec-websocket-key"))) {
            keepAlive = false;
            return Write(Response::Error(400, "The WebSocket key is not 16 bytes in Base64."));
        }
        const std::string bearer =
            request.BearerToken().empty() ? request.Field("access_token") : request.BearerToken();
        if (const std::optional<Response> refusal = core.RefuseHub(bearer)) {
            return Write(*refusal);
        }
        const std::string token = request.Field("id");
        const auto found = std::ranges::find(core.negotiated, token, &Core::Offer::connectionToken);
        if (!token.empty() && (found == core.negotiated.end() || found->bearerToken != bearer)) {
            return Write(Response::Error(404, "No connection has that id."));
        }
        const std::string id = token.empty() ? core.NewConnectionId() : found->connectionId;
        if (!token.empty()) {
            core.negotiated.erase(found);
        }
        std::make_shared<HubSession>(core, std::move(socket), id, token.empty() ? id : token, bearer,
                                     core.accountOf(bearer).value_or(""))
            ->Start(parser->get());
    }

    /// A reply whose body would pass the budget for replies tells the client to come back instead, and closes.
    void Write(const Response& response, bool truncate = false) {
        const bool hasBody = request.method != "HEAD";
        const bool isPastBudget = hasBody && core.repliesHeld + response.body.size() > MAX_REPLIES_HELD;
        static const Response PAST_BUDGET =
            Response::Error(503, "Too many replies wait for their clients; try again shortly.");
        const Response& sent = isPastBudget ? PAST_BUDGET : response;
        keepAlive = keepAlive && !isPastBudget;
        outgoing = HeadOf(sent, keepAlive);
        if (hasBody) {
            outgoing.append(sent.body, 0, sent.body.size() / (truncate && !isPastBudget ? 2 : 1));
        }
        replyHeld = outgoing.size();
        core.repliesHeld += replyHeld;
        keepAlive = keepAlive && !truncate;
        hasServed = true;
        // The request and its body are let go with the answer: a client that keeps the connection open holds none
        // of them, and the next request has a parser of its own.
        request = Request();
        parser.reset();
        asio::async_write(socket, asio::buffer(outgoing),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              // A connection kept open would otherwise hold its last reply's room.
                              std::string().swap(self->outgoing);
                              self->ReleaseReply();
                              if (!error) {
                                  self->keepAlive ? self->Read() : self->Finish();
                              }
                          });
    }

    /// Closing with bytes unread would reset the connection before the peer has read the reply. A peer that neither
    /// closes nor stops sending is cut off at the header's time-out.
    void Finish() {
        if (!deadline) {
            deadline = core.clock.Elapsed() + core.timeouts.header;
        }
        beast::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        outgoing.resize(64 << 10);
        socket.async_read_some(asio::buffer(outgoing),
                               [self = shared_from_this()](beast::error_code error, std::size_t) {
                                   if (!error) {
                                       self->Finish();
                                   }
                               });
    }

    /// Promises a chunk's room before its data is read; the parser has already held it to the body's limit.
    void OnChunk(std::uint64_t size, beast::error_code& error) {
        if (core.bodiesHeld + size > MAX_BODIES_HELD) {
            isPastBudget = true;
            error = asio::error::no_buffer_space;
            return;
        }
        bodyHeld += size;
        core.bodiesHeld += size;
    }

    Core& core;
    Socket socket;
    beast::flat_buffer buffer{MAX_UNPARSED};
    std::optional<http::request_parser<http::string_body>> parser;
    /// The parser keeps a reference to it.
    std::function<void(std::uint64_t, std::string_view, beast::error_code&)> onChunk =
        [this](std::uint64_t size, std::string_view, beast::error_code& error) { OnChunk(size, error); };
    bool isPastBudget = false;
    /// What the parser has taken of the head under way, of `MAX_HEAD_SIZE`.
    std::size_t headTaken = 0;
    Request request;
    std::string outgoing;
    std::uint64_t seed = 0;
    bool keepAlive = false;
    bool hasServed = false;
    bool hasTimedOut = false;
    /// Whether a request's read is under way, and whether its time-out has cut it.
    bool isReading = false;
    bool isLate = false;
    /// The room that this request's body holds of `MAX_BODIES_HELD`, and its reply of `MAX_REPLIES_HELD`.
    std::size_t bodyHeld = 0;
    std::size_t replyHeld = 0;
    std::optional<Duration> deadline;
};

Server::Core::Core(std::uint16_t wantedPort, const Clock& clock, Timeouts timeouts, Handler handler,
                   TokenCheck accountOf)
    : clock(clock), timeouts(timeouts), handler(std::move(handler)), accountOf(std::move(accountOf)),
      acceptor(io, {asio::ip::address_v4::loopback(), wantedPort}), port(acceptor.local_endpoint().port()) {
    Accept();
    if (!clock.IsStepped()) {
        Tick();
    }
    thread = std::thread([this] { Loop(); });
}

Server::Core::~Core() {
    io.stop();
    thread.join();
}

void Server::Core::Loop() {
    while (io.run_one()) {
        if (!idleWaiters.empty()) {
            // On loopback, what a peer has sent is readable at once, so nothing is on its way when nothing is ready.
            while (io.poll()) {
            }
        }
        Publish();
        if (idleWaiters.empty()) {
            continue;
        }
        Activity snapshot = activity;
        snapshot.events = events;
        snapshot.requestsHeld = held.size();
        for (const auto& [id, hub] : hubs) {
            snapshot.hubConnections[id] = hub->traffic;
            snapshot.hubConnections[id].backlog = hub->Backlog();
        }
        for (auto& waiter : std::exchange(idleWaiters, {})) {
            waiter.set_value(snapshot);
        }
    }
}

void Server::Core::Publish() {
    ++events;
    quietUntil = EarliestDue().count();
}

Duration Server::Core::EarliestDue() const {
    Duration due = held.empty() ? Duration::max() : held.begin()->first;
    for (const auto& [id, hub] : hubs) {
        due = std::min(due, hub->DueAt());
    }
    for (const std::weak_ptr<HttpSession>& each : httpSessions) {
        if (const auto session = each.lock(); session && session->Deadline()) {
            due = std::min(due, *session->Deadline());
        }
    }
    return due;
}

void Server::Core::Accept() {
    acceptor.async_accept(io, [this](beast::error_code error, Socket socket) {
        if (error) {
            return OnAcceptFailed(error);
        }
        isOutOfDescriptors = false;
        socket.set_option(tcp::no_delay(true), error);
        const auto session = std::make_shared<HttpSession>(*this, std::move(socket));
        httpSessions.push_back(session);
        session->Read();
        Accept();
    });
}

/// A connection that cannot be accepted stays ready, so trying again at once would only spin. The connections that are
/// open go on meanwhile, and their time-outs give the descriptors back.
void Server::Core::OnAcceptFailed(beast::error_code error) {
    const bool isOutOfFiles =
        error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system;
    if (isOutOfFiles && !std::exchange(isOutOfDescriptors, true)) {
        WriteLog("sandbox: a new connection waits, for no descriptor is left ({}); the open ones are served\n",
                 error.message());
    }
    acceptBackoff.expires_after(ACCEPT_BACKOFF);
    acceptBackoff.async_wait([this](beast::error_code) { Accept(); });
}

void Server::Core::Tick() {
    ticker.expires_after(50ms);
    ticker.async_wait([this](beast::error_code) {
        RunDue();
        Tick();
    });
}

void Server::Core::RunDue() {
    while (!held.empty() && held.begin()->first <= clock.Elapsed()) {
        held.extract(held.begin()).mapped()();
    }
    for (const auto& [id, hub] : hubs) {
        hub->PingIfDue();
    }
    CloseLateConnections();
}

void Server::Core::CloseLateConnections() {
    std::erase_if(httpSessions, [](const std::weak_ptr<HttpSession>& held) {
        const auto session = held.lock();
        return !session || session->CloseIfLate();
    });
    // Closing one may take it out of the map.
    for (const auto& [id, hub] : std::map(hubs)) {
        hub->CloseIfSilent();
    }
}

void Server::Core::Send(const HubMessage& sent) {
    HubMessage message = sent;
    const auto mutating = std::ranges::find_if(faults, [&](const Fault& fault) {
        return fault.kind == FaultKind::MutatePush &&
               ToLower(message.event).find(ToLower(fault.path)) != std::string::npos;
    });
    const std::optional<std::string> sender =
        message.bearerToken.empty() ? std::nullopt : accountOf(message.bearerToken);
    const auto takes = [&](const std::string& id, const HubSession& hub) {
        if (!message.connectionId.empty() && message.connectionId != id) {
            return false;
        }
        if (message.bearerToken.empty() || message.bearerToken == hub.bearerToken) {
            return true;
        }
        // Another token of the same player, such as the one that a client asks for once its first has expired.
        const std::optional<std::string> owner = sender && !sender->empty() ? accountOf(hub.bearerToken) : std::nullopt;
        return owner && *owner == *sender;
    };
    const bool isDelivered = std::ranges::any_of(hubs, [&](const auto& hub) { return takes(hub.first, *hub.second); });
    if (mutating != faults.end() && isDelivered) {
        Mutation mutation = Mutate(message.payload, mutating->seed);
        message.payload = std::move(mutation.text);
        mutations.push_back(fmt::format("{} of the push {}", mutation.change, message.event));
        if (!mutating->always) {
            faults.erase(mutating);
        }
    }
    for (const auto& [id, hub] : hubs) {
        if (takes(id, *hub) && hub->Push(message)) {
            ++activity.hubMessagesSent;
        }
    }
}

void Server::Core::Note(const Request& request) {
    const std::string path = ToLower(request.path);
    ++activity.requestsReceived;
    if (seen.size() >= MAX_REMEMBERED && !seen.contains(path)) {
        return;
    }
    // A request is counted whatever its size; its fields are kept while they fit.
    Seen& last = seen[path];
    fieldsRemembered -= last.bytes;
    std::size_t bytes = 0;
    for (const auto& [name, value] : request.fields) {
        bytes += name.size() + value.size() + sizeof(FieldList::value_type);
    }
    const bool isKept = bytes <= MAX_FIELDS_REMEMBERED && fieldsRemembered + bytes <= MAX_ALL_FIELDS_REMEMBERED;
    last = {last.count + 1, activity.requestsReceived, isKept ? request.fields.List() : FieldList(),
            isKept ? bytes : 0};
    fieldsRemembered += last.bytes;
}

std::optional<Fault> Server::Core::TakeFault(const Request& request) {
    const std::string path = ToLower(request.path);
    const auto found = std::ranges::find_if(faults, [&](const Fault& fault) {
        return fault.kind != FaultKind::MutatePush && path.find(ToLower(fault.path)) != path.npos;
    });
    if (found == faults.end()) {
        return std::nullopt;
    }
    const Fault fault = *found;
    if (!fault.always) {
        faults.erase(found);
    }
    return fault;
}

Response Server::Core::Answer(const Request& request) {
    try {
        return ToLower(request.path) == ToLower(HUB_PATH) + "/negotiate" ? Negotiate(request) : handler(request);
    } catch (const std::exception& error) {
        // What failed may name the sandbox's own files or its store's inner state: the log has it, the client not.
        WriteLog("sandbox: {} failed: {}\n", request.path, error.what());
        return Response::Error(500, "The sandbox failed to answer.");
    }
}

Response Server::Core::Negotiate(const Request& request) {
    if (request.method != "POST") {
        return Response::Error(405, "Negotiation is a POST.");
    }
    if (std::optional<Response> refusal = RefuseHub(request.BearerToken())) {
        return std::move(*refusal);
    }
    const std::string bearer = request.BearerToken();
    const std::string account = accountOf(bearer).value_or("");
    std::size_t ofToken = 0, ofAccount = 0;
    for (const Offer& offer : negotiated) {
        if (offer.madeAt + timeouts.hub > clock.Elapsed()) {
            ofToken += offer.bearerToken == bearer;
            ofAccount += !account.empty() && offer.account == account;
        }
    }
    if (ofToken >= MAX_OFFERS_PER_TOKEN || ofAccount >= MAX_OFFERS_PER_ACCOUNT) {
        return Response::Error(429, "Too many negotiations wait for their connection for this token or its account.");
    }
    const bool hasToken = ParseInteger(request.Field("negotiateVersion")).value_or(0) >= 1;
    const std::string id = NewConnectionId();
    const std::string token = hasToken ? RandomSecret() : id;
    negotiated.push_back({token, id, bearer, account, clock.Elapsed()});
    if (negotiated.size() > MAX_REMEMBERED) {
        negotiated.pop_front();
    }
    const Json transport = Object{{"transport", "WebSockets"}, {"transferFormats", Array{"Text"}}};
    Object reply{
        {"negotiateVersion", hasToken ? 1 : 0}, {"connectionId", id}, {"availableTransports", Array(1, transport)}};
    if (hasToken) {
        reply["connectionToken"] = token;
    }
    return {.body = ToText(reply)};
}

std::optional<Response> Server::Core::RefuseHub(const std::string& bearer) {
    const std::optional<std::string> account = accountOf(bearer);
    if (!account) {
        return Response::Error(401, "The bearer token is missing or unknown.");
    }
    const auto count = [](const std::map<std::string, std::size_t>& counts, const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    };
    if (count(hubsOfToken, bearer) >= MAX_HUBS_PER_TOKEN ||
        count(hubsOfAccount, *account) >= (account->empty() ? MAX_HUBS_WITHOUT_ACCOUNT : MAX_HUBS_PER_ACCOUNT)) {
        return Response::Error(429, "Too many hub connections are open for this token or its account.");
    }
    return std::nullopt;
}

Server::Server(std::uint16_t port, const Clock& clock, Timeouts timeouts, Handler handler, TokenCheck accountOf)
    : core(std::make_unique<Core>(port, clock, timeouts, std::move(handler), std::move(accountOf))) {}

Server::~Server() = default;

std::uint16_t Server::Port() const {
    return core->port;
}

std::string Server::BaseUrl() const {
    return core->BaseUrl();
}

void Server::Run(const std::function<void()>& work) {
    // Counted before the work and published after it, so that the caller sees both once it goes on.
    std::packaged_task<void()> task([&] {
        struct Published {
            Core& core;
            ~Published() { core.Publish(); }
        } published{*core};
        ++core->events;
        work();
    });
    auto done = task.get_future();
    asio::post(core->io, [task = std::move(task)]() mutable { task(); });
    done.get();
}

Activity Server::WaitUntilIdle() {
    std::promise<Activity> waiter;
    auto idle = waiter.get_future();
    asio::post(core->io,
               [this, waiter = std::move(waiter)]() mutable { core->idleWaiters.push_back(std::move(waiter)); });
    return idle.get();
}

std::uint64_t Server::Events() const {
    return core->events;
}

bool Server::IsDue(Duration elapsed) const {
    return elapsed.count() >= core->quietUntil;
}

void Server::RunDue() {
    core->RunDue();
}

void Server::Send(const HubMessage& message) {
    core->Send(message);
}

void Server::DropHub() {
    for (const auto& [id, hub] : std::exchange(core->hubs, {})) {
        hub->Drop();
    }
}

void Server::InjectFault(Fault fault) {
    core->faults.push_back(std::move(fault));
}

void Server::ClearFaults() {
    core->faults.clear();
}

std::vector<std::string> Server::Mutations() const {
    return core->mutations;
}

std::size_t Server::RequestCount(std::string_view path) const {
    std::size_t count = 0;
    for (const auto& [seenPath, seen] : core->seen) {
        count += seenPath.find(ToLower(path)) != seenPath.npos ? seen.count : 0;
    }
    return count;
}

std::vector<std::string> Server::RequestPaths() const {
    std::vector<std::string> paths;
    for (const auto& [seenPath, seen] : core->seen) {
        paths.push_back(seenPath);
    }
    return paths;
}

FieldList Server::LastRequest(std::string_view path) const {
    Core::Seen last;
    for (const auto& [seenPath, seen] : core->seen) {
        if (seenPath.find(ToLower(path)) != seenPath.npos && seen.order > last.order) {
            last = seen;
        }
    }
    return last.fields;
}

} // namespace sandbox
