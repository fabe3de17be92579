/*
 * Runs a client WebSocket over plain TCP or TLS as a chain of asynchronous steps: look-up,
 * connect, TLS handshake where needed, upgrade, then reading and writing side by side. The handler
 * of each step starts the next one, and handlers run only while the context is polled. `Passed`
 * guards the chain: the first failure, or `Close`, makes the state Closed, and from then on no
 * step follows.
 */
#include "engine/net/private/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>

namespace engine {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using ErrorCode = boost::system::error_code;
using Tcp = asio::ip::tcp;
using TlsLayer = asio::ssl::stream<Tcp::socket>;

// 33,554,432 bytes. This bounds a single message, not `received`; a longer one fails the read and
// so closes the socket.
constexpr size_t MAX_MESSAGE_BYTES = size_t{32} << 20;

/// Handlers may capture `this`: they run only inside `Pump`, and those left over are destroyed with the context.
template <typename Layer>
class BasicWebSocket final : public WebSocket {
public:
    template <typename... LayerArguments>
    explicit BasicWebSocket(Url address, LayerArguments&... arguments)
        : url(std::move(address)), stream(context, arguments...) {
        stream.read_message_max(MAX_MESSAGE_BYTES);
        ErrorCode isName;
        const auto numeric = asio::ip::make_address(url.Host(), isName);
        if (!isName) {
            // A numeric address needs no look-up, and so no thread.
            ConnectTo({Tcp::endpoint(numeric, uint16_t(std::atoi(url.Port().c_str())))});
            return;
        }
        resolver.async_resolve(url.Host(), url.Port(), [this](ErrorCode code, Tcp::resolver::results_type found) {
            if (Passed(code))
                ConnectTo({found.begin(), found.end()});
        });
    }

    bool Pump() override { return context.poll() > 0; }

    void Send(std::string text) override {
        outgoing.push_back(std::move(text));
        // The front of the queue is the text being written, so a size of 1 after the push means
        // that no write is running. With "a" and then "b" on an open socket, "a" starts a write,
        // "b" only queues, and `OnWritten` drops "a" and starts "b".
        if (state == State::Open && outgoing.size() == 1)
            WriteNext();
    }

    bool IsSending() const override { return !outgoing.empty(); }

    void Close() override {
        if (state == State::Open) {
            stream.async_close(websocket::close_code::normal, [](ErrorCode) {});
            Pump();
        }
        // Handlers that are still due now stop at `Passed`, which also ends a connection attempt
        // that is under way.
        state = State::Closed;
    }

private:
    // Only the first failure sets `error`; those that follow from it leave the reason alone.
    bool Passed(ErrorCode code) {
        if (code && state != State::Closed) {
            state = State::Closed;
            error = code == websocket::error::closed ? "" : code.message();
        }
        return state != State::Closed;
    }

    /// A handler that goes on with `step` unless the operation failed.
    auto Then(void (BasicWebSocket::*step)()) {
        return [this, step](ErrorCode code, auto&&...) {
            if (Passed(code))
                (this->*step)();
        };
    }

    Tcp::socket& Socket() { return boost::beast::get_lowest_layer(stream); }

    void ConnectTo(const std::vector<Tcp::endpoint>& endpoints) {
        asio::async_connect(Socket(), endpoints, Then(&BasicWebSocket::OnConnected));
    }

    void OnConnected() {
        ErrorCode ignored;
        Socket().set_option(Tcp::no_delay(true), ignored);
        if constexpr (std::is_same_v<Layer, TlsLayer>) {
            TlsLayer& tls = stream.next_layer();
            // The server name and the verification must be set before the handshake, which sends
            // the one and applies the other.
            SSL_set_tlsext_host_name(tls.native_handle(), url.Host().c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(url.Host()));
            tls.async_handshake(TlsLayer::client, Then(&BasicWebSocket::Upgrade));
        } else {
            Upgrade();
        }
    }

    void Upgrade() { stream.async_handshake(url.authority, url.Target(), Then(&BasicWebSocket::OnOpened)); }

    void OnOpened() {
        state = State::Open;
        WriteNext();
        ReadNext();
    }

    void WriteNext() {
        // The buffer only points at the text, which must therefore stay in the queue until
        // `OnWritten`. Pushing to the end of a deque does not move it.
        if (!outgoing.empty())
            stream.async_write(asio::buffer(outgoing.front()), Then(&BasicWebSocket::OnWritten));
    }

    void OnWritten() {
        outgoing.pop_front();
        WriteNext();
    }

    void ReadNext() { stream.async_read(incoming, Then(&BasicWebSocket::OnRead)); }

    void OnRead() {
        received.append(static_cast<const char*>(incoming.data().data()), incoming.size());
        // Without this the next message would land behind this one, and `received` would get this
        // one twice.
        incoming.clear();
        ReadNext();
    }

    // Members are destroyed from the bottom up, so the context discards leftover handlers while
    // the queue and the buffer that their operations use still exist.
    Url url;
    std::deque<std::string> outgoing;
    boost::beast::flat_buffer incoming;
    asio::io_context context{1};
    // A context that runs out of work stops, and `poll` would then do nothing until a restart.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning = asio::make_work_guard(context);
    Tcp::resolver resolver{context};
    websocket::stream<Layer, false> stream;
};

} // namespace

std::unique_ptr<WebSocket> WebSocket::Connect(const Url& url) {
    if (!url.IsSecure())
        return std::make_unique<BasicWebSocket<Tcp::socket>>(url);

    // The connection keeps its own reference to the settings.
    asio::ssl::context settings(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(settings.native_handle(), TLS1_2_VERSION);
    settings.set_default_verify_paths();
    return std::make_unique<BasicWebSocket<TlsLayer>>(url, settings);
}

} // namespace engine
