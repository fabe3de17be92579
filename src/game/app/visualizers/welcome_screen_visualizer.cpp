/*
 * Stands between the title screen's logic and the login canvas: it relays the canvas's events,
 * shows and hides its panels and popups, and builds the models for languages, downloads and web
 * pages. Canvas() fetches the canvas when first needed and keeps it, so the show and hide calls do
 * not depend on Init, but the event relays are wired only there. Dispose hides what may be open
 * and drops the reference, after which a further call would look the canvas up again. The
 * minimum-spec warning is a separate visualizer holding a popup of the same canvas.
 */
#include "game/app/visualizers/welcome_screen_visualizer.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/language_keys.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/settings/widgets/ui_settings_popup.h"
#include "game/ui/popups/ui_generic_confirm_popup.h"

namespace pellinor {
namespace {

void LogError(std::string_view message) {
    DebugLogHelper::LogError(fmt::format("[WelcomeScreenVisualizer] {}", message));
}

} // namespace

// Asks SharedContext again for as long as the reference is empty, so a canvas registered after
// this object was made is still found. The answer may be null, and callers have to check it.
UILoginCanvas* WelcomeScreenVisualizer::Canvas() {
    if (!loginCanvas)
        loginCanvas = SharedContext::Get<UILoginCanvas>();
    return loginCanvas.Get();
}

void WelcomeScreenVisualizer::Init() {
    UILoginCanvas* canvas = Canvas();
    if (!canvas)
        return;
    canvas->SetActive(true);
    subscriptions.Add(canvas->EventLanguageSelected, this,
                      [this](std::string language) { EventLanguageSelected(language); });
    subscriptions.Add(canvas->EventTermOfServiceLinkClicked, this,
                      [this](std::string id, std::string text) { EventTermOfServiceLinkClicked(id, text); });
    subscriptions.Add(canvas->EventTermOfServiceAgreed, this, [this] { EventTermOfServiceAgreed(); });
    subscriptions.Add(canvas->EventStartButtonClicked, this, [this] { EventStartButtonClicked(); });
    subscriptions.Add(canvas->EventDownloadAssetConfirmed, this, [this] { EventDownloadAssetConfirmed(); });
    // The one relay whose name changes on the way: the panel's EventServerSelectionButtonClicked
    // goes out as EventServerSelectedButtonClicked.
    subscriptions.Add(canvas->WelcomePanel()->EventServerSelectionButtonClicked, this,
                      [this] { EventServerSelectedButtonClicked(); });
    subscriptions.Add(canvas->EventSettingButtonClicked, this, [this] { EventSettingButtonClicked(); });
    // A canvas may come without a web view, and then there is nothing to wire. The close click
    // starts a routine rather than hiding the popup on the spot, and the routine sits in a slot so
    // that Dispose can stop it.
    if (const Ref<UIWebViewPopup>& webView = canvas->WebViewPopup())
        subscriptions.Add(webView->EventCloseButtonClicked, this, [this](const Ref<UIWebViewPopup>& closed) {
            webViewHideRoutine.Restart(WebViewHideRoutine(closed));
        });
}

void WelcomeScreenVisualizer::Dispose() {
    // Goes first, so that nothing the canvas raises while its panels are being hidden is passed on
    // to listeners.
    subscriptions.Clear();
    if (loginCanvas) {
        loginCanvas->HideWelcomePanel();
        loginCanvas->WelcomePanel()->HideServerSelectButton();
        loginCanvas->HideLanguageSettingPanel();
        loginCanvas->DepopulateLanguageSettingButton();
        loginCanvas->HideTermOfServicePanel();
        HideWebviewPopup();
    }
    // Stopped before the popup is disabled below, so no routine is left waiting on a popup that is
    // already off.
    webViewHideRoutine.Stop();
    // Nothing waits for its hide any more: a page still open goes at once rather than stay over the canvas.
    if (loginCanvas && loginCanvas->WebViewPopup())
        loginCanvas->WebViewPopup()->Disable();
    // Comes last because HideWebviewPopup and the disabling above still need the canvas.
    loginCanvas = nullptr;
}

void WelcomeScreenVisualizer::ShowWelcomePanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowWelcomePanel();
}

void WelcomeScreenVisualizer::HideWelcomePanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideWelcomePanel();
}

void WelcomeScreenVisualizer::ShowServerSelectButton() {
    // A canvas without a welcome panel is passed over silently, here as in the two methods that
    // follow.
    if (UILoginCanvas* canvas = Canvas(); canvas && canvas->WelcomePanel())
        canvas->WelcomePanel()->ShowServerSelectButton();
}

void WelcomeScreenVisualizer::HideServerSelectButton() {
    if (UILoginCanvas* canvas = Canvas(); canvas && canvas->WelcomePanel())
        canvas->WelcomePanel()->HideServerSelectButton();
}

// Despite the name, the argument is a localization key and not the text to show; it is handed to
// the panel unchanged.
void WelcomeScreenVisualizer::SetServerSelectButtonText(const std::string& localizationKey) {
    if (UILoginCanvas* canvas = Canvas(); canvas && canvas->WelcomePanel())
        canvas->WelcomePanel()->SetServerSelectButton(localizationKey);
}

void WelcomeScreenVisualizer::ShowSettingButton() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowSettingButton();
}

void WelcomeScreenVisualizer::HideSettingButton() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideSettingButton();
}

// Empty when there is no canvas, so the caller has to check the result before using it.
Ref<UISettingsPopup> WelcomeScreenVisualizer::GetSettingPopup() {
    UILoginCanvas* canvas = Canvas();
    return canvas ? canvas->SettingPopup() : nullptr;
}

void WelcomeScreenVisualizer::PopulateLanguageSettingButton(const std::vector<std::string>& languages) {
    UILoginCanvas* canvas = Canvas();
    if (!canvas)
        return;
    std::vector<UILanguageSettingButtonModel> models;
    for (const std::string& language : languages) {
        const std::optional<std::string_view> key =
            LocalizationKeys::Auth::Language::TryGetLanguageLocalzationKey(language);
        // A language without a localization key is logged and left out, and the others still get
        // their buttons. Given three languages of which the second is unknown, the canvas receives
        // two models, the first and the third, in that order. If none has a key, it still receives
        // an empty list.
        if (!key) {
            LogError("CreateUILanguageSettingButtonModel : Unable to get localized key of language '" + language + "'");
            continue;
        }
        models.push_back({language, LocalizationHelper::GetLocalizedString(*key)});
    }
    canvas->PopulateLanguageSettingButton(models);
}

void WelcomeScreenVisualizer::DepopulateLanguageSettingButton() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->DepopulateLanguageSettingButton();
}

void WelcomeScreenVisualizer::ShowLanguageSettingPanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowLanguageSettingPanel();
}

void WelcomeScreenVisualizer::HideLanguageSettingPanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideLanguageSettingPanel();
}

void WelcomeScreenVisualizer::SetTermOfServiceCamera() {
    UILoginCanvas* canvas = Canvas();
    if (!canvas)
        return;
    // Without a UI overlay camera the canvas is left as it was, and the log is the only sign of
    // it.
    if (const Ref<Camera> camera = CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI))
        canvas->SetTermOfServiceCamera(camera.Get());
    else
        LogError("SetTermOfServiceCamera: Can't get ui camera for term of service");
}

void WelcomeScreenVisualizer::ShowTermOfServicePanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowTermOfServicePanel();
}

void WelcomeScreenVisualizer::HideTermOfServicePanel() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideTermOfServicePanel();
}

void WelcomeScreenVisualizer::ShowWebviewPopup(const std::string& titleString, const std::string& webLink) {
    // The icon comes from the WebView popup type, so callers supply just a title and a link.
    // Without a canvas or a web view popup the request is dropped without a log.
    if (UILoginCanvas* canvas = Canvas(); canvas && canvas->WebViewPopup())
        canvas->ShowWebViewPopup({.TitleString = titleString,
                                  .WebLink = webLink,
                                  .PopupIconAtlas = std::string(PopupTypeEnum::WebView->PopupIconAtlas),
                                  .PopupIconName = std::string(PopupTypeEnum::WebView->PopupIconName)});
}

void WelcomeScreenVisualizer::HideWebviewPopup() {
    if (UILoginCanvas* canvas = Canvas(); canvas && canvas->WebViewPopup())
        canvas->HideWebviewPopup();
}

// The popup plays its hide, then switches itself off.
Routine WelcomeScreenVisualizer::WebViewHideRoutine(Ref<UIWebViewPopup> popup) {
    // The popup is passed by value, so the coroutine keeps its own reference while the hide plays,
    // however long the event's argument lives. An empty reference ends the routine at once.
    if (popup)
        co_await popup->WaitHideAndSetDisable();
}

void WelcomeScreenVisualizer::ShowDownloadAssetPopup(bool isEnoughDiskSpace, const std::string& downloadSize,
                                                     DownloadMessageType type) {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowDownloadAssetPopup(CreateUIDownloadAssetPanelModel(isEnoughDiskSpace, downloadSize, type));
}

UIDownloadAssetPanelModel WelcomeScreenVisualizer::CreateUIDownloadAssetPanelModel(bool isEnoughDiskSpace,
                                                                                   const std::string& downloadSize,
                                                                                   DownloadMessageType type) {
    // The size is text and goes in as it comes, so the caller has to format it. Both text keys
    // start empty and depend on the type below.
    UIDownloadAssetPanelModel model{isEnoughDiskSpace, downloadSize, "", ""};
    switch (type) {
    case DownloadMessageType::GameDataAsset:
        model.DefaultTextKey = LocalizationKeys::Welcome::Download::GAMEDATA_DEFAULT;
        model.DescriptionTextKey = LocalizationKeys::Welcome::Download::GAMEDATA_DESCRIPTION;
        break;
    case DownloadMessageType::ContentAsset:
        model.DefaultTextKey = LocalizationKeys::Welcome::Download::CONTENT_DEFAULT;
        model.DescriptionTextKey = LocalizationKeys::Welcome::Download::CONTENT_DESCRIPTION;
        break;
    default:
        // An unknown type does not stop the popup: the model goes out with both text keys empty,
        // while the disk space answer and the size stay as given.
        LogError(fmt::format("CreateUIDownloadAssetPanelModel : Invalid download message type '{}'",
                             static_cast<int>(type)));
        break;
    }
    return model;
}

void WelcomeScreenVisualizer::HideDownloadAssetPopup() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideDownloadAssetPopup();
}

void WelcomeScreenVisualizer::ShowSkipTutorialBG() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->ShowSkipTutorialBG();
}

void WelcomeScreenVisualizer::HideSkipTutorialBG() {
    if (UILoginCanvas* canvas = Canvas())
        canvas->HideSkipTutorialBG();
}

void MinSpecWarningVisualizer::Init() {
    // Looked up only here, unlike the canvas of WelcomeScreenVisualizer. If there is no canvas
    // yet, showing and hiding the warning do nothing until Init runs again.
    if (const auto canvas = SharedContext::Get<UILoginCanvas>())
        minSpecWarningPopup = canvas->MinSpecWarningPopup();
}

void MinSpecWarningVisualizer::Dispose() {
    // Has to come before the reference is cleared, or HidePopup would find no popup to close.
    HidePopup();
    minSpecWarningPopup = nullptr;
}

// A warning with one button, which closes it; the start-up goes on whatever the player does.
void MinSpecWarningVisualizer::ShowPopup() {
    if (!minSpecWarningPopup)
        return;
    namespace Keys = LocalizationKeys::Auth::MinSpecWarning;
    // The title and description are looked up at each showing rather than in Init, while the
    // button's model is made from its key. Cancel is disabled, which leaves the confirm button as
    // the one choice.
    minSpecWarningPopup->ShowConfirmPopup(
        {.PopupType = PopupTypeEnum::Warning,
         .PopupIconAtlas = std::string(PopupTypeEnum::Warning->PopupIconAtlas),
         .PopupIconName = std::string(PopupTypeEnum::Warning->PopupIconName),
         .TitleString = LocalizationHelper::GetLocalizedString(Keys::TITLE),
         .DescriptionString = LocalizationHelper::GetLocalizedString(Keys::DESCRIPTION),
         .IsDisableCancel = true,
         .ConfirmButtonModel =
             UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::System::ErrorPopup::OKAY_BUTTON)});
}

// Closing lets the popup go with its object, so only a warning on screen is closed: one never shown stays for the
// title screen's next visit.
void MinSpecWarningVisualizer::HidePopup() {
    // The IsShow test also makes a second call harmless while no warning is showing, so Dispose
    // can call this whether or not ShowPopup ever ran.
    if (minSpecWarningPopup && minSpecWarningPopup->IsShow())
        minSpecWarningPopup->CloseImmediately();
}

} // namespace pellinor
