#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

struct ssl_st;
struct ssl_ctx_st;

namespace engine {

/// One accepted connection, whose HTTP request has been read.
class ScriptedConnection {
public:
    ScriptedConnection(int socket, ssl_st* tls);

    void Write(std::string_view bytes);
    void Reply(std::string_view body, std::string_view status = "200 OK", std::string_view headerLines = "");
    void AcceptWebSocket();
    /// Sends one text message of under 126 bytes.
    void WriteMessage(std::string_view text);
    /// Empty once the client has gone.
    std::string ReadSome();

    /// Head and body.
    std::string request;

private:
    int socket;
    ssl_st* tls;
};

/// A server on loopback that says exactly what a test tells it to, where the sandbox is too well-behaved. The script
/// runs on the server's thread, for one connection after another.
class ScriptedServer {
public:
    /// A secure one presents a self-signed certificate for 127.0.0.1.
    explicit ScriptedServer(std::function<void(ScriptedConnection&)> script, bool isSecure = false);
    ~ScriptedServer();

    std::string Address(std::string_view path = "/") const;
    const std::string& CertificatePem() const { return certificatePem; }

private:
    void MakeCertificate();
    void Serve(const std::function<void(ScriptedConnection&)>& script);

    int listener;
    int port;
    ssl_ctx_st* tlsSettings = nullptr;
    std::string certificatePem;
    std::thread thread;
};

} // namespace engine
