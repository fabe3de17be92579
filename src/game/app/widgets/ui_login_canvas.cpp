/*
 * Runs the login canvas and its panels for language, terms of service, sign-in, start and
 * download, along with a separate panel for entering a name. Clicks travel upwards: a button
 * raises its panel's event, and the canvas raises its own in turn, so outside code can listen to
 * the canvas alone. Texts and settings travel down as models or localization keys. The panels
 * share a base that triggers the show and hide animations and attaches handlers. Buttons hooked up
 * in AddListener need Init first, while those in OnSubScribe can also be attached through
 * SubscribeEvent.
 */
#include "game/app/widgets/ui_login_canvas.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text/rich_text.h"
#include "game/app/region_server_list.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/settings/widgets/ui_settings_popup.h"
#include "game/ui/popups/ui_generic_confirm_popup.h"
#include "game/ui/popups/web_view_popup_visualizer.h"
#include "game/ui/widgets/game_toggle.h"

#include "engine/core/format.h"

namespace pellinor {

REGISTER_COMPONENT(UIWelcomePanel);
REGISTER_COMPONENT(UILoginPanel);
REGISTER_COMPONENT(UILanguageSettingButton);
REGISTER_COMPONENT(UILanguageSettingPanel);
REGISTER_COMPONENT(UITermOfServicePanel);
REGISTER_COMPONENT(UIDownloadAssetPanel);
REGISTER_COMPONENT(UICreateNamePanel);
REGISTER_COMPONENT(UILoginCanvas);

void UIBaseLogin::Describe(Fields& fields) {
    fields.Optional("animator", animator);
}

// A hide asked for while a show is pending replaces it.
void UIBaseLogin::Show() {
    // The animator field may be left empty, in which case the Animator on the panel's own object
    // takes the trigger.
    ResetAndSetTrigger(animator ? animator.Get() : GetComponent<Animator>().Get(), "panel-show");
}

void UIBaseLogin::Hide() {
    ResetAndSetTrigger(animator ? animator.Get() : GetComponent<Animator>().Get(), "panel-hide");
}

// Handlers come in two groups. Init attaches both and Dispose drops both, while SubscribeEvent and
// UnSubscribeEvent deal only with the OnSubScribe group and leave the listeners of AddListener
// alone.
void UIBaseLogin::Init() {
    isSubscribed = true;
    OnSubScribe();
    AddListener();
}

void UIBaseLogin::SubscribeEvent() {
    isSubscribed = true;
    OnSubScribe();
}

void UIBaseLogin::Dispose() {
    ClearListener();
    UnSubscribeEvent();
}

void UIBaseLogin::UnSubscribeEvent() {
    // The flag is read and cleared in one step, so of two calls in a row only the first reaches
    // OnUnsubScribe. That also lets Dispose run on a panel that was never subscribed.
    if (!std::exchange(isSubscribed, false))
        return;
    OnUnsubScribe();
}

void UIWelcomePanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("startButton", startButton);
    fields("serverSelectionButton", serverSelectionButton);
    fields("serverSelectionButtonText", serverSelectionButtonText);
}

void UIWelcomePanel::AddListener() {
    // A click is passed on as the panel's own event, so listeners need no access to the button.
    startButton->ButtonClicked.Relay(this, EventStartButtonClicked);
    serverSelectionButton->ButtonClicked.Relay(this, EventServerSelectionButtonClicked);
}

void UIWelcomePanel::ClearListener() {
    // Clear takes no owner, unlike Remove(this), so handlers that other objects put on the button
    // go as well. The check covers a button that is already gone when the panel is disposed.
    if (startButton)
        startButton->ButtonClicked.Clear();
    if (serverSelectionButton)
        serverSelectionButton->ButtonClicked.Clear();
}

void UIWelcomePanel::SetServerSelectButton(const std::string& localizationKey) {
    LocalizationHelper::SetLocalizedText(serverSelectionButtonText, localizationKey);
}

void UILoginPanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("guestBtn", guestBtn);
    fields("facebookBtn", facebookBtn);
    fields("googleBtn", googleBtn);
    fields("appleBtn", appleBtn);
}

void UILoginPanel::AddListener() {
    guestBtn->ButtonClicked.Relay(this, EventGuestAccountConfirmed);
    facebookBtn->ButtonClicked.Relay(this, EventFacebookButtonClicked);
    googleBtn->ButtonClicked.Relay(this, EventGoogleButtonClicked);
    appleBtn->ButtonClicked.Relay(this, EventAppleButtonClicked);
}

void UILoginPanel::ClearListener() {
    // Each button is checked on its own, so a missing one does not keep the others from being
    // cleared.
    for (const Ref<GameButton>& button : {guestBtn, facebookBtn, googleBtn, appleBtn}) {
        if (button)
            button->ButtonClicked.Clear();
    }
}

void UILanguageSettingButton::Describe(Fields& fields) {
    fields("button", button);
    fields("text", text);
}

// May be called again with a new model. Key and text are replaced each time, but the click handler
// is added only if none is attached: after two calls in a row there is one handler, and buttonKey
// is the second model's.
void UILanguageSettingButton::Populate(const UILanguageSettingButtonModel& model) {
    buttonKey = model.ButtonKey;
    SetText(model.ButtonText);
    if (!std::exchange(isSubscribed, true))
        button->ButtonClicked.Add(this, &UILanguageSettingButton::OnClicked);
}

void UILanguageSettingButton::Depopulate() {
    // The flag is cleared first, even if the button is gone, so a later Populate attaches the
    // handler afresh.
    if (std::exchange(isSubscribed, false) && button)
        button->ButtonClicked.Remove(this);
}

void UILanguageSettingPanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("buttonContainer", buttonContainer);
    fields("languageButtonNode", languageButtonNode);
}

void UILanguageSettingPanel::Populate(const std::vector<UILanguageSettingButtonModel>& languages) {
    // The list is rebuilt, not extended: filling it with three languages and then with two leaves
    // two buttons.
    ClearButtonNodes();
    for (const UILanguageSettingButtonModel& model : languages) {
        const Ref<UILanguageSettingButton> button = Instantiate(languageButtonNode, buttonContainer->GetTransform());
        // The copy is switched on explicitly, so the node it is made from can stay inactive in the
        // layout.
        button->SetActive(true);
        button->Populate(model);
        button->EventButtonClicked.Add(this, &UILanguageSettingPanel::OnLanguageButtonClicked);
        buttonNodes.push_back(button);
    }
}

void UILanguageSettingPanel::ClearButtonNodes() {
    for (const Ref<UILanguageSettingButton>& button : buttonNodes) {
        if (!button)
            continue;
        // Both links are cut before the object is destroyed, the panel's to the node and the
        // node's to its button, so no late click gets through to the panel.
        button->EventButtonClicked.Remove(this);
        button->Depopulate();
        Destroy(button->GetSceneObject());
    }
    buttonNodes.clear();
}

void UITermOfServicePanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("checkBox", checkBox);
    fields("tosText", tosText);
    fields("acceptButton", acceptButton);
}

void UITermOfServicePanel::Init() {
    UIBaseLogin::Init();
    // OnCheckBoxChanged runs only when the box changes, so its starting state is copied here.
    // Otherwise a box that starts unticked could leave the accept button clickable.
    acceptButton->SetInteractable(checkBox->IsOn());
}

void UITermOfServicePanel::AddListener() {
    checkBox->EventToggleValueChanged.Add(this, &UITermOfServicePanel::OnCheckBoxChanged);
    acceptButton->ButtonClicked.Add(this, &UITermOfServicePanel::OnAccept);
}

void UITermOfServicePanel::ClearListener() {
    if (checkBox)
        checkBox->EventToggleValueChanged.Clear();
    if (acceptButton)
        acceptButton->ButtonClicked.Clear();
}

// Has to be called before a link can be opened: without a camera, OnPointerClick logs an error and
// stops.
void UITermOfServicePanel::SetCamera(Camera* camera) {
    pointerCamera = camera;
}

void UITermOfServicePanel::OnCheckBoxChanged(bool isOn) {
    acceptButton->SetInteractable(isOn);
}

void UITermOfServicePanel::OnPointerClick(PointerEventData& eventData) {
    if (!pointerCamera)
        return DebugLogHelper::LogError("[UITermOfServicePanel] OnPointerClick : Pointer camera didn't set to UI");
    // A click beside the links yields no id and is simply ignored.
    const std::optional<std::string> linkId = tosText->TryGetLinkAt(eventData.position);
    if (!linkId)
        return;
    EventTermOfServiceLinkClicked(*linkId, LinkText(tosText->GetText(), *linkId));
}

// The words that the first link of that id shows, as the text draws them, for the title of the page that it opens.
// The id comes from the downloaded texts, so it is matched as it stands, never read as a pattern.
std::string UITermOfServicePanel::LinkText(const std::string& source, const std::string& linkId) {
    // Formatting can split one link into several spans, so their words are joined. A link drawn as
    // "Terms " followed by a bold "of Service" gives "Terms of Service".
    const RichText parsed = RichText::Parse(source);
    std::string words;
    for (const TextSpan& span : parsed.spans) {
        // Spans ahead of the link are passed over while words is still empty. Once it holds
        // something, the first span outside the link ends the search, so a later link with the
        // same id adds nothing. A span's end is exclusive: begin 4 and end 9 take five characters.
        if (span.format.link == linkId)
            words += parsed.plain.substr(span.begin, span.end - span.begin);
        else if (!words.empty())
            break;
    }
    // A link with no visible words is titled with its id, so the page does not open under an empty
    // title.
    return words.empty() ? linkId : words;
}

void UIDownloadAssetPanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("notEnoughDiskSpaceText", notEnoughDiskSpaceText);
    fields("downloadText", downloadText);
    fields("downloadSizeText", downloadSizeText);
    fields("defaultText", defaultText);
    fields("descriptionText", descriptionText);
    fields("confirmButton", confirmButton);
}

// The button is hooked up here and not in AddListener, so SubscribeEvent alone brings this panel
// to life, and Remove(this) later takes off only the panel's own handler.
void UIDownloadAssetPanel::OnSubScribe() {
    confirmButton->ButtonClicked.Add(this, &UIDownloadAssetPanel::OnConfirm);
}

void UIDownloadAssetPanel::OnUnsubScribe() {
    if (confirmButton)
        confirmButton->ButtonClicked.Remove(this);
}

// One flag decides both the wording and the button: with too little disk space the warning appears
// and the size is still shown, but the download cannot be confirmed.
void UIDownloadAssetPanel::Setup(const UIDownloadAssetPanelModel& model) {
    SetDiskSpace(model.IsEnoughDiskSpace);
    SetDownloadSize(model.DownloadSizeString);
    SetDownloadButton(model.IsEnoughDiskSpace);
    SetDefaultTextKey(model.DefaultTextKey);
    SetDescriptionTextKey(model.DescriptionTextKey);
}

void UIDownloadAssetPanel::SetDiskSpace(bool isEnoughDiskSpace) {
    notEnoughDiskSpaceText->SetActive(!isEnoughDiskSpace);
    LocalizationHelper::SetLocalizedText(downloadText, isEnoughDiskSpace ? ENOUGH_DISK_SPACE : NOT_ENOUGH_DISK_SPACE);
}

void UIDownloadAssetPanel::SetDownloadSize(const std::string& downloadSizeString) {
    // The size goes into the unit format as the caller wrote it, without parsing or rounding, and
    // is set as plain text, not as a localization key.
    downloadSizeText->SetText(Format(DOWNLOAD_SIZE_UNIT_FORMAT, downloadSizeString));
}

void UIDownloadAssetPanel::SetDownloadButton(bool isInteractAble) {
    confirmButton->SetInteractable(isInteractAble);
}

void UICreateNamePanel::Describe(Fields& fields) {
    UIBaseLogin::Describe(fields);
    fields("nameInputField", nameInputField);
    fields("acceptButton", acceptButton);
}

void UICreateNamePanel::AddListener() {
    acceptButton->ButtonClicked.Add(this, &UICreateNamePanel::OnAccept);
}

void UICreateNamePanel::ClearListener() {
    if (acceptButton)
        acceptButton->ButtonClicked.Clear();
}

void UICreateNamePanel::OnAccept() {
    // The name is read at the moment of the click and passed on as typed; an empty field gives an
    // empty string.
    EventNameUpdated(nameInputField->GetText());
}

void UILoginCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("languageSettingPanel", languageSettingPanel);
    fields("termOfServicePanel", termOfServicePanel);
    fields("loginPanel", loginPanel);
    fields("welcomePanel", welcomePanel);
    fields("serverListPanel", serverListPanel);
    fields("downloadAssetPanel", downloadAssetPanel);
    fields("minSpecWarningPopup", minSpecWarningPopup);
    fields("webViewPopup", webViewPopup);
    // The one reference in this list that a layout may leave out, so code that uses the popup has
    // to allow for none.
    fields.Optional("settingPopup", settingPopup);
    fields("settingButton", settingButton);
    fields("skipTutorialBG", skipTutorialBG);
}

void UILoginCanvas::ShowWebViewPopup(const UIWebViewPopupModel& model) {
    webViewPopup->ShowPopup(model);
}

void UILoginCanvas::HideWebviewPopup() {
    // Hide reaches only a popup that is showing, so callers can ask for this without knowing
    // whether a page is open.
    if (webViewPopup->IsShow())
        webViewPopup->Hide();
}

void UILoginCanvas::OnCreated() {
    BaseUICanvas::OnCreated();
    SharedContext::Add(this);
}

void UILoginCanvas::OnStart() {
    BaseUICanvas::OnStart();
    Subscribe();
}

void UILoginCanvas::OnDestroyed() {
    Dispose();
    // If another canvas is registered by now, it keeps its place.
    if (SharedContext::Get<UILoginCanvas>() == this)
        SharedContext::Remove<UILoginCanvas>();
}

void UILoginCanvas::Subscribe() {
    // Makes the method repeatable: without the clearing, a second call would raise each of the
    // canvas's events twice for one click.
    subscriptions.Clear();
    // The handlers capture the canvas itself, so they must not outlive it. Keeping them all in
    // subscriptions lets them be dropped together.
    subscriptions.Add(languageSettingPanel->EventLanguageSelected, this,
                      [this](std::string language) { EventLanguageSelected(language); });
    subscriptions.Add(termOfServicePanel->EventTermOfServiceLinkClicked, this,
                      [this](std::string id, std::string text) { EventTermOfServiceLinkClicked(id, text); });
    subscriptions.Add(termOfServicePanel->EventAcceptButtonClicked, this, [this] { EventTermOfServiceAgreed(); });
    subscriptions.Add(loginPanel->EventAppleButtonClicked, this, [this] { EventAppleButtonClicked(); });
    subscriptions.Add(loginPanel->EventFacebookButtonClicked, this, [this] { EventFacebookButtonClicked(); });
    subscriptions.Add(loginPanel->EventGoogleButtonClicked, this, [this] { EventGoogleButtonClicked(); });
    subscriptions.Add(loginPanel->EventGuestAccountConfirmed, this, [this] { EventGuestAccountConfirmed(); });
    subscriptions.Add(welcomePanel->EventStartButtonClicked, this, [this] { EventStartButtonClicked(); });
    // Unlike the other clicks, this one is dealt with inside the canvas: it opens the server list
    // and raises no event of the canvas.
    subscriptions.Add(welcomePanel->EventServerSelectionButtonClicked, this, [this] { ShowServerListPopup(); });
    subscriptions.Add(downloadAssetPanel->EventDownloadAssetConfirmed, this, [this] { EventDownloadAssetConfirmed(); });
    subscriptions.Add(settingButton->ButtonClicked, this, [this] { EventSettingButtonClicked(); });
}

void UILoginCanvas::ShowServerListPopup() {
    serverListPanel->Show();
}

void UILoginCanvas::HideServerListPopup() {
    serverListPanel->Hide();
}

void UILoginCanvas::ShowDownloadAssetPopup(const UIDownloadAssetPanelModel& model) {
    // Filled before it is shown, so the panel does not slide in with the texts and button state of
    // an earlier download.
    downloadAssetPanel->Setup(model);
    downloadAssetPanel->Show();
}

} // namespace pellinor
