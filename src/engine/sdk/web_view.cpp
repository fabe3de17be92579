/*
 * Fetches a page over HTTP and shows its text in one plain label. Load empties the label and
 * starts a request; the request's callback fills the label with the page or the failure text and
 * then raises EventLoaded. The owned request doubles as the loading flag, and the address stays
 * behind for OpenInBrowser.
 */
#include "engine/sdk/web_view.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "engine/os/device.h"
#include "engine/sdk/html_text.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

/// One label holds the page, so a very long one is cut; the browser shows the rest.
constexpr int MAX_PAGE_LENGTH = 12'000;

// Whatever is not declared as plain text is converted as HTML.
std::string TextOfPage(const HttpResponse& page) {
    const bool isPlain = ContainsIgnoreCase(page.Header("Content-Type"), "text/plain");
    return TruncateUtf16(isPlain ? page.body : HtmlToText(page.body), MAX_PAGE_LENGTH);
}

} // namespace

REGISTER_COMPONENT(WebView);

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::Describe(Fields& fields) {
    fields("pageText", pageText);
}

void WebView::Load(std::string url, std::string failureText, std::string_view language) {
    address = std::move(url);
    pageText->SetRichText(false);
    pageText->SetText({});

    auto onFetched = [this, failureText = std::move(failureText)](HttpRequest& finished) {
        // Cleared before EventLoaded, so a listener finds IsLoading false and can start another
        // Load without losing it here.
        request = nullptr;
        pageText->SetText(finished.IsSuccess() ? TextOfPage(*finished.Response()) : failureText);
        EventLoaded(finished.IsSuccess());
    };
    request = MakeOwned<HttpRequest>(HttpMethod::Get, address, Bind(this, std::move(onFetched)));
    if (!language.empty())
        request->SetHeader("Accept-Language", std::string(language));
    request->Send();
}

void WebView::OpenInBrowser() const {
    Service<Device>().OpenUrl(address);
}

} // namespace engine
