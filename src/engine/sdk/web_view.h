#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>

namespace engine {

class HttpRequest;
class Text;

/// Stands in for an embedded browser: shows the text of a fetched page in the label `pageText`. Its owner offers a
/// button for `OpenInBrowser`.
class WebView : public Component {
public:
    /// With whether the page arrived.
    Event<bool> EventLoaded;

    WebView();
    ~WebView() override;
    void Describe(Fields& fields) override;
    void SetPageText(Ref<Text> label) { pageText = std::move(label); }

    /// Replaces a load that is under way. The label is empty meanwhile, and shows `failureText` if no page comes. A
    /// `language` ("th") is asked of the server, as a browser asks for the language that its reader reads.
    void Load(std::string url, std::string failureText = {}, std::string_view language = {});
    bool IsLoading() const { return bool(request); }
    /// Hands the page's address to the system browser.
    void OpenInBrowser() const;

private:
    Ref<Text> pageText;
    std::string address;
    Owned<HttpRequest> request;
};

} // namespace engine
