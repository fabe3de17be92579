#include "engine/net/private/http_transport.h"

#include "engine/net/url.h"

#include <curl/curl.h>
#include <strings.h>

#include <charconv>

namespace engine {
namespace {

constexpr size_t MAX_BODY_BYTES = size_t{512} << 20;
constexpr long MAX_REDIRECTS = 5;
/// Keeps a fast download from holding up a frame.
constexpr int MAX_PASSES_PER_PUMP = 16;

std::string_view WithoutBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return {};
}

HttpTransport::HttpTransport() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

HttpTransport::~HttpTransport() {
    curl_multi_cleanup(multi);
}

bool HttpTransport::Pump() {
    const uint64_t start = progress;
    for (int pass = 0; pass < MAX_PASSES_PER_PUMP; ++pass) {
        const uint64_t before = progress;
        int count = 0;
        curl_multi_perform(multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            static_cast<HttpTransfer*>(transfer)->Finish(message->data.result);
            ++progress;
        }
        if (progress == before)
            break;
    }
    return progress != start;
}

void HttpTransport::WaitBriefly() {
    curl_multi_poll(multi, nullptr, 0, 1, nullptr);
}

HttpTransfer::HttpTransfer(std::shared_ptr<HttpTransport> owner, HttpMethod method, const std::string& url,
                           const HttpFields& headers, const HttpFields& form)
    : transport(std::move(owner)), easy(curl_easy_init()), errorDetail(CURL_ERROR_SIZE, '\0') {
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorDetail.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The library sends a request again when a reused connection dies, and the server may have acted on the first.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    SetAddress(url);
    SetContent(method, headers, form);
    if (!isDone)
        curl_multi_add_handle(transport->multi, easy);
}

HttpTransfer::~HttpTransfer() {
    transport->cuts += isDone ? 0 : 1;
    curl_multi_remove_handle(transport->multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
}

void HttpTransfer::SetAddress(const std::string& address) {
    const std::optional<Url> url = Url::TryParse(address);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        error = "The address is not an http or https address";
        isDone = true;
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url->ToString().c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, url->IsSecure() ? "https" : "http,https");
    if (url->IsLoopback())
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
}

void HttpTransfer::SetContent(HttpMethod method, const HttpFields& headers, const HttpFields& form) {
    if (method == HttpMethod::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == HttpMethod::Post || !form.empty()) {
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, EncodeFields(form).c_str());
        if (method == HttpMethod::Get)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
    }

    headerList = curl_slist_append(headerList, "Expect:");
    for (const auto& [name, value] : headers) {
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (line.find_first_of("\r\n") != line.npos) {
            error = "A header holds a line break";
            isDone = true;
            return;
        }
        headerList = curl_slist_append(headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
}

void HttpTransfer::Finish(int result) {
    isDone = true;
    isCertificateRefused = result == CURLE_PEER_FAILED_VERIFICATION;
    if (result != CURLE_OK)
        error = errorDetail.front() != '\0' ? errorDetail.c_str() : curl_easy_strerror(CURLcode(result));
}

int HttpTransfer::OnConnected(void* self, char*, char*, int, int) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.hasConnected = true;
    ++transfer.transport->progress;
    return CURL_PREREQFUNC_OK;
}

size_t HttpTransfer::OnHeader(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    HttpResponse& response = transfer.response;
    ++transfer.transport->progress;

    const std::string_view line = WithoutBlanks({data, size});
    if (line.starts_with("HTTP/")) {
        response = {}; // Each redirect starts a new response.
        const std::string_view status = line.substr(line.find(' ') + 1);
        const char* end = std::from_chars(status.begin(), status.end(), response.statusCode).ptr;
        response.message = WithoutBlanks({end, status.end()});
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        response.headers.emplace_back(line.substr(0, colon), WithoutBlanks(line.substr(colon + 1)));
    }
    return size;
}

size_t HttpTransfer::OnBody(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    ++transfer.transport->progress;
    if (transfer.response.body.size() + size > MAX_BODY_BYTES)
        return 0;
    transfer.response.body.append(data, size);
    return size;
}

} // namespace engine
