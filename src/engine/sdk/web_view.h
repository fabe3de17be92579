#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>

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

    /// Replaces a load that is under way. The label is empty meanwhile, and shows `failureText` if no page comes.
    void Load(std::string url, std::string failureText = {});
    bool IsLoading() const { return bool(request); }
    /// Hands the page's address to the system browser.
    void OpenInBrowser() const;

private:
    Ref<Text> pageText;
    std::string address;
    Owned<HttpRequest> request;
};

} // namespace engine
