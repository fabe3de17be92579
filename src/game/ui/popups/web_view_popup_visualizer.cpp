/*
 * Shows a web page in a popup and takes it down again in two stages. The visualizer turns a title
 * key and a link into a model, and the popup fills its icon, title and web view from that. Closing
 * runs the other way: the popup raises its close event and hides, and the visualizer waits for
 * that hiding in a routine before it cleans up and raises its own close event.
 */
#include "game/ui/popups/web_view_popup_visualizer.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/url.h"
#include "engine/os/process_settings.h"
#include "engine/sdk/web_view.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/ui/popups/popup_type_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIWebViewPopup");

/// A link without a host, such as "/pages/terms-en", lies on the server that the game's configuration came from;
/// any other link is taken as it stands.
std::string ResolveLink(const std::string& link) {
    // Two leading slashes mean that the link names its own host, so it is left alone. For a single
    // slash only the scheme and authority of the configuration's address are put in front, and its
    // path is dropped. If that address does not parse, the link comes back unchanged.
    if (!link.starts_with('/') || link.starts_with("//"))
        return link;
    const std::optional<Url> server = Url::TryParse(Service<ProcessSettings>().configUrl);
    return server ? server->scheme + "://" + server->authority + link : link;
}

} // namespace

REGISTER_COMPONENT(UIWebViewPopup);

void UIWebViewPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("iconImage", iconImage);
    fields("titleText", titleText);
    fields.Optional("webView", webView);
    fields("closeButton", closeButton);
    fields.Optional("openInBrowserButton", openInBrowserButton);
}

void UIWebViewPopup::ShowPopup(const UIWebViewPopupModel& model) {
    // `Dispose` gives the loader up on each hide, so a popup shown again needs a new one.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(iconImage, model.PopupIconAtlas, model.PopupIconName);
    titleText->SetText(model.TitleString);
    SetContent(model.WebLink);
    // The flag stays set until `Dispose`, so showing the popup twice without hiding it does not
    // make one click count twice.
    if (!std::exchange(isSubscribed, true)) {
        closeButton->ButtonClicked.Add(this, &UIWebViewPopup::Hide);
        if (openInBrowserButton)
            openInBrowserButton->ButtonClicked.Add(this, &UIWebViewPopup::OnOpenInBrowserClicked);
    }
    GetSceneObject()->SetActive(true);
    SetShow();
}

void UIWebViewPopup::SetContent(const std::string& webLink) {
    // The web view is optional in `Describe`. Without it the popup still opens, with its title and
    // a working close button.
    if (!webView)
        return LOG.Error("SetContent: Webview listener is null when trying to open with url {}", webLink);
    // The server answers in the game's language where it has the page in it.
    const Ref<ITextLocalizer> localizer = SharedContext::Get<ITextLocalizer>();
    webView->Load(ResolveLink(webLink), LocalizationHelper::GetLocalizedString("generic/web-view/failed"),
                  localizer ? ToLower(localizer->CurrentLanguageCode()) : std::string());
}

void UIWebViewPopup::OnOpenInBrowserClicked() {
    if (webView)
        webView->OpenInBrowser();
}

void UIWebViewPopup::Hide() {
    EventCloseButtonClicked(this);
    Dispose();
    Popup::Hide();
}

void UIWebViewPopup::Dispose() {
    // The member is emptied before the loader is disposed, so a second `Dispose` finds nothing
    // left to do.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    if (std::exchange(isSubscribed, false)) {
        if (closeButton)
            closeButton->ButtonClicked.Remove(this);
        if (openInBrowserButton)
            openInBrowserButton->ButtonClicked.Remove(this);
    }
}

void WebViewPopupVisualizer::Dispose() {
    // The routine stops first, so that it cannot resume and clean up a popup after the base class
    // has been disposed.
    hideRoutine.Stop();
    BasePopupVisualizer::Dispose();
}

void WebViewPopupVisualizer::ShowPopup(const std::string& titleKey, const std::string& webLink) {
    const UIWebViewPopupModel model = CreateWebViewPopupModel(titleKey, webLink);
    // The lambda holds its own copy of the model, so it does not depend on this call's locals.
    LoadAndShow(Bind(this, [model](UIWebViewPopup& popup) { popup.ShowPopup(model); }));
}

UIWebViewPopupModel WebViewPopupVisualizer::CreateWebViewPopupModel(const std::string& titleKey,
                                                                    const std::string& webLink) {
    return {
        .TitleString = LocalizationHelper::GetLocalizedString(titleKey),
        .WebLink = webLink,
        .PopupIconAtlas = std::string(PopupTypeEnum::WebView->PopupIconAtlas),
        .PopupIconName = std::string(PopupTypeEnum::WebView->PopupIconName),
    };
}

void WebViewPopupVisualizer::SubscribePopupEvents(UIWebViewPopup& popup) {
    subscriptions.Add(popup.EventCloseButtonClicked, this,
                      [this](const Ref<UIWebViewPopup>& closed) { hideRoutine.Restart(HideRoutine(closed)); });
}

// The popup is taken by value because the coroutine keeps it across the wait. A null popup skips
// the wait, but the cleanup and the event still follow.
Routine WebViewPopupVisualizer::HideRoutine(Ref<UIWebViewPopup> popup) {
    if (popup)
        co_await popup->WaitHideAndSetDisable();
    CleanupPopup(popup);
    RaiseEventCloseButtonClicked();
}

} // namespace pellinor
