#pragma once

#include "engine/net/http_message.h"

#include <cstdint>
#include <memory>
#include <string>

struct curl_slist;

namespace engine {

/// Moves the bytes of all HTTP transfers. It has no thread and no clock: nothing happens outside `Pump`.
class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    /// Does what can be done without blocking, and tells whether anything moved.
    bool Pump();
    /// Blocks until a socket is ready, for a millisecond at most.
    void WaitBriefly();
    /// How many transfers have been dropped before they were done, which cuts their connections at once.
    uint64_t Cuts() const { return cuts; }

private:
    friend class HttpTransfer;

    void* multi;
    uint64_t progress = 0;
    uint64_t cuts = 0;
};

/// One attempt at one request. Destroying it cuts the connection.
class HttpTransfer {
public:
    HttpTransfer(std::shared_ptr<HttpTransport> transport, HttpMethod method, const std::string& url,
                 const HttpFields& headers, const HttpFields& form);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// False for as long as the server cannot have seen the request.
    bool hasConnected = false;
    bool isDone = false;
    /// Empty when a whole response has arrived.
    std::string error;
    /// The server's certificate did not verify.
    bool isCertificateRefused = false;
    HttpResponse response;

private:
    friend class HttpTransport;

    void SetAddress(const std::string& url);
    void SetContent(HttpMethod method, const HttpFields& headers, const HttpFields& form);
    void Finish(int result);
    static int OnConnected(void* self, char*, char*, int, int);
    static size_t OnHeader(char* data, size_t, size_t size, void* self);
    static size_t OnBody(char* data, size_t, size_t size, void* self);

    std::shared_ptr<HttpTransport> transport;
    void* easy;
    curl_slist* headerList = nullptr;
    std::string errorDetail;
};

} // namespace engine
