/*
 * Runs a small HTTP or HTTPS server on the loopback address, whose answers come from a test's
 * script. One thread accepts connections and serves them in turn: each reads its request to the
 * end before the script sees it, and the script answers through Reply, or through AcceptWebSocket
 * and then WriteMessage. Whether tlsSettings is set decides between plain and encrypted traffic,
 * for the address as for the connections.
 */
#include "support/engine/scripted_server.h"

#include "engine/core/encoding.h"

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <csignal>

namespace engine {
namespace {

// Matches the name with its exact case and answers an empty string when it is absent. The 4 skips
// the line break before the name and the colon and blank after it.
std::string HeaderOf(const std::string& request, const std::string& name) {
    const size_t found = request.find("\r\n" + name + ": ");
    if (found == request.npos)
        return {};
    const size_t start = found + name.size() + 4;
    return request.substr(start, request.find('\r', start) - start);
}

// Without a Content-Length, atoi of the empty string gives 0 and the blank line ends the request.
// With the head ending at 60 and a length of 5, 69 bytes are needed.
bool IsWhole(const std::string& request) {
    const size_t headEnd = request.find("\r\n\r\n");
    return headEnd != request.npos &&
           request.size() >= headEnd + 4 + std::atoi(HeaderOf(request, "Content-Length").c_str());
}

} // namespace

ScriptedConnection::ScriptedConnection(int accepted, ssl_st* secured) : socket(accepted), tls(secured) {
    // An empty read means a closed connection, an error or a timeout. The request then stays
    // partial, and Serve does not run the script on it.
    while (!IsWhole(request)) {
        const std::string more = ReadSome();
        if (more.empty())
            return;
        request += more;
    }
}

std::string ScriptedConnection::ReadSome() {
    char buffer[4096];
    const ssize_t count = tls ? SSL_read(tls, buffer, sizeof buffer) : read(socket, buffer, sizeof buffer);
    return {buffer, size_t(std::max<ssize_t>(count, 0))};
}

void ScriptedConnection::Write(std::string_view bytes) {
    std::ignore = tls ? SSL_write(tls, bytes.data(), int(bytes.size())) : write(socket, bytes.data(), bytes.size());
}

// Each of the header lines must bring its own line break, since Content-Length follows them
// directly.
void ScriptedConnection::Reply(std::string_view body, std::string_view status, std::string_view headerLines) {
    Write(fmt::format("HTTP/1.1 {}\r\n{}Content-Length: {}\r\n\r\n{}", status, headerLines, body.size(), body));
}

void ScriptedConnection::AcceptWebSocket() {
    // The WebSocket protocol fixes this suffix; the client checks the hash of its key joined with
    // it.
    const std::string key = HeaderOf(request, "Sec-WebSocket-Key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
    Write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: upgrade\r\nSec-WebSocket-Accept: " +
          Base64Encode(std::string(digest, std::end(digest))) + "\r\n\r\n");
}

void ScriptedConnection::WriteMessage(std::string_view text) {
    // 0x81 marks a final text frame. The length takes a single byte, which holds sizes up to 125.
    Write(std::string{char(0x81), char(text.size())}.append(text));
}

ScriptedServer::ScriptedServer(std::function<void(ScriptedConnection&)> script, bool isSecure)
    : listener(socket(AF_INET, SOCK_STREAM, 0)) {
    // Holds for the whole process: writing to a client that has hung up then fails instead of
    // ending the test run.
    std::signal(SIGPIPE, SIG_IGN);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener, 16);
    // The bind asked for port 0, so the system picked a free one, which is read back here.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    // Must come before the thread starts, as Serve reads tlsSettings.
    if (isSecure)
        MakeCertificate();
    thread = std::thread([this, script = std::move(script)] { Serve(script); });
}

ScriptedServer::~ScriptedServer() {
    // Makes the waiting accept fail, which ends the loop in Serve. The descriptor and the TLS
    // settings are released only after the join, because the thread uses both until then.
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
    SSL_CTX_free(tlsSettings);
}

std::string ScriptedServer::Address(std::string_view path) const {
    return fmt::format("{}://127.0.0.1:{}{}", tlsSettings ? "https" : "http", port, path);
}

void ScriptedServer::MakeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1, 0);
    // Naming itself as issuer makes it self-signed, so a client has to be given certificatePem to
    // accept it.
    X509_set_issuer_name(certificate, name);
    X509_set_version(certificate, X509_VERSION_3);
    X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, address, -1);
    // The signature covers the fields set above, so it comes last.
    X509_sign(certificate, key, EVP_sha256());

    tlsSettings = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(tlsSettings, certificate);
    SSL_CTX_use_PrivateKey(tlsSettings, key);

    BIO* text = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(text, certificate);
    char* data = nullptr;
    const long length = BIO_get_mem_data(text, &data);
    certificatePem.assign(data, length);

    BIO_free(text);
    X509_EXTENSION_free(address);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

void ScriptedServer::Serve(const std::function<void(ScriptedConnection&)>& script) {
    // The close stands in the loop header so that it also runs after a failed handshake.
    for (int accepted; (accepted = accept(listener, nullptr, nullptr)) >= 0; close(accepted)) {
        // A client that goes silent fails a read after 10 seconds, in the handshake too, and the
        // next one gets its turn.
        const timeval patience{.tv_sec = 10};
        setsockopt(accepted, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const std::unique_ptr<SSL, decltype(&SSL_free)> tls(tlsSettings ? SSL_new(tlsSettings) : nullptr, SSL_free);
        if (tls && (SSL_set_fd(tls.get(), accepted) != 1 || SSL_accept(tls.get()) != 1))
            continue;
        ScriptedConnection connection(accepted, tls.get());
        if (IsWhole(connection.request))
            script(connection);
    }
}

} // namespace engine
