/*
 * Declares the start-up canvas and the panels it drives: welcome, language, terms, sign-in,
 * download offer and name entry. A caller works through the canvas, whose short methods forward to
 * the panel concerned, and listens to the canvas's events instead of each panel's. A press travels
 * the other way, from a button to its panel's event and on to the canvas's. Filling a panel and
 * showing it are separate calls in the language list. The panels share a base class that ties
 * their set-up and clean-up to the component's start and destruction.
 */
#pragma once

#include "engine/ui/pointer_events.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_kit.h"

namespace engine {
// Types that this header only holds through Ref or takes by reference are declared, not included.
// An inline body here that calls into one of them would need its full header.
class Animator;
class InputField;
} // namespace engine

namespace pellinor {

class GameToggle;
class UIGenericConfirmPopup;
class UIServerListPanel;
class UISettingsPopup;
class UIWebViewPopup;
struct UIWebViewPopupModel;

/// A panel of the login canvas that eases in and out with the triggers "panel-show" and "panel-hide".
class UIBaseLogin : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Show();
    virtual void Hide();
    virtual void Init();
    virtual void Dispose();
    void SubscribeEvent();
    void UnSubscribeEvent();

protected:
    // Both calls are virtual, so a panel that overrides Init, as the terms panel does, has its own
    // version run at start. Such an override replaces the base's work unless it calls it.
    void OnStart() override { Init(); }
    void OnDestroyed() override { Dispose(); }
    // These hooks are empty so that a panel overrides just the pair it needs: the download panel
    // takes this pair, the others with listeners take AddListener and ClearListener. Whatever one
    // half of a pair attaches, the other half has to detach.
    virtual void OnSubScribe() {}
    virtual void OnUnsubScribe() {}
    virtual void AddListener() {}
    virtual void ClearListener() {}

    Ref<Animator> animator;

private:
    // Private, so a derived panel cannot change it and has to go through SubscribeEvent and
    // UnSubscribeEvent.
    bool isSubscribed = false;
};

class UIWelcomePanel : public UIBaseLogin {
public:
    Event<> EventStartButtonClicked;
    // The canvas has no event of this name, so a listener reaches this one through WelcomePanel().
    Event<> EventServerSelectionButtonClicked;

    void Describe(Fields& fields) override;
    // Switches the button's object alone; whether the panel itself is on screen depends on Show
    // and Hide.
    void ShowServerSelectButton() { serverSelectionButton->SetActive(true); }
    void HideServerSelectButton() { serverSelectionButton->SetActive(false); }
    // Takes a localization key, not the text to display.
    void SetServerSelectButton(const std::string& localizationKey);

protected:
    void AddListener() override;
    void ClearListener() override;

private:
    Ref<GameButton> startButton;
    Ref<GameButton> serverSelectionButton;
    Ref<Text> serverSelectionButtonText;
};

class UILoginPanel : public UIBaseLogin {
public:
    Event<> EventFacebookButtonClicked;
    Event<> EventGoogleButtonClicked;
    Event<> EventAppleButtonClicked;
    Event<> EventGuestAccountConfirmed;

    void Describe(Fields& fields) override;
    // These three setters let a caller leave out a sign-in service one by one. The guest button
    // has no such setter.
    void SetActiveFacebookButton(bool isActive) { facebookBtn->SetActive(isActive); }
    void SetActiveGoogleButton(bool isActive) { googleBtn->SetActive(isActive); }
    void SetActiveAppleButton(bool isActive) { appleBtn->SetActive(isActive); }

protected:
    void AddListener() override;
    void ClearListener() override;

private:
    Ref<GameButton> guestBtn;
    Ref<GameButton> facebookBtn;
    Ref<GameButton> googleBtn;
    Ref<GameButton> appleBtn;
};

struct UILanguageSettingButtonModel {
    std::string ButtonKey;
    std::string ButtonText;
};

/// One language of the list; a click names its code.
class UILanguageSettingButton : public Component {
public:
    Event<std::string> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UILanguageSettingButtonModel& model);
    // Changes the label alone. The key stays as it was, so a click still reports the same language
    // after its name is rewritten.
    void SetText(const std::string& value) { text->SetText(value); }
    void Depopulate();

private:
    // Reports the stored key and not the label: with the key "en" and the label "English",
    // listeners receive "en".
    void OnClicked() { EventButtonClicked(buttonKey); }

    Ref<GameButton> button;
    Ref<Text> text;
    // A copy of its own, so it does not depend on the model staying alive after Populate.
    std::string buttonKey;
    // This class does not derive from UIBaseLogin, so it keeps a flag of its own.
    bool isSubscribed = false;
};

class UILanguageSettingPanel : public UIBaseLogin {
public:
    Event<std::string> EventLanguageSelected;

    void Describe(Fields& fields) override;
    // Adds no visibility change of its own in the canvas's forwarding call; the canvas shows the
    // panel with a separate Show.
    void Populate(const std::vector<UILanguageSettingButtonModel>& languages);
    void ClearButtonNodes();
    // The same operation as ClearButtonNodes under a second name, so either may be called.
    void Depopulate() { ClearButtonNodes(); }

private:
    // Passes a button's language code on unchanged, so that listeners of the panel need not know
    // the single buttons.
    void OnLanguageButtonClicked(std::string language) { EventLanguageSelected(language); }

    Ref<SceneObject> buttonContainer;
    Ref<UILanguageSettingButton> languageButtonNode;
    std::vector<Ref<UILanguageSettingButton>> buttonNodes;
};

/// The terms, with links in the text, a box to tick and the button that accepts them.
class UITermOfServicePanel : public UIBaseLogin, public IPointerClickHandler {
public:
    /// With the link's id and its visible text.
    Event<std::string, std::string> EventTermOfServiceLinkClicked;
    Event<> EventAcceptButtonClicked;

    void Describe(Fields& fields) override;
    // Takes the place of the base's Init when the component starts.
    void Init() override;
    void SetCamera(Camera* camera);
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void AddListener() override;
    void ClearListener() override;

private:
    // Static, so the result depends on the two arguments alone and not on the state of the panel.
    static std::string LinkText(const std::string& source, const std::string& linkId);
    void OnCheckBoxChanged(bool isOn);
    void OnAccept() { EventAcceptButtonClicked(); }

    Ref<GameToggle> checkBox;
    Ref<Text> tosText;
    Ref<GameButton> acceptButton;
    Ref<Camera> pointerCamera;
};

// The size is finished text, while the two keys are looked up by the localization helper. Disk
// space counts as sufficient unless the caller says otherwise, so a shortage has to be set
// explicitly.
struct UIDownloadAssetPanelModel {
    bool IsEnoughDiskSpace = true;
    std::string DownloadSizeString;
    std::string DefaultTextKey;
    std::string DescriptionTextKey;
};

/// Offers the download of so many megabytes.
class UIDownloadAssetPanel : public UIBaseLogin {
public:
    // The placeholder is positional: a size of "250" gives "250 MB".
    static constexpr char DOWNLOAD_SIZE_UNIT_FORMAT[] = "{0} MB";
    // Both constants are localization keys. They suit the key setters below, not a direct SetText,
    // which would show the key itself.
    static constexpr const char* ENOUGH_DISK_SPACE = LocalizationKeys::Auth::DownloadAsset::ENOUGH_DISK_SPACE;
    static constexpr const char* NOT_ENOUGH_DISK_SPACE = LocalizationKeys::Auth::DownloadAsset::NOT_ENOUGH_DISK_SPACE;

    Event<> EventDownloadAssetConfirmed;

    void Describe(Fields& fields) override;
    void Setup(const UIDownloadAssetPanelModel& model);
    void SetDiskSpace(bool isEnoughDiskSpace);
    void SetDownloadSize(const std::string& downloadSizeString);
    void SetDownloadButton(bool isInteractAble);
    // Hands the key to the localization helper together with the text object, so the wording
    // follows the localization tables and not this class.
    void SetDefaultTextKey(const std::string& key) { LocalizationHelper::SetLocalizedText(defaultText, key); }
    void SetDescriptionTextKey(const std::string& key) { LocalizationHelper::SetLocalizedText(descriptionText, key); }

protected:
    void OnSubScribe() override;
    void OnUnsubScribe() override;

private:
    // The panel starts no download itself; it only tells its listeners that the player agreed.
    void OnConfirm() { EventDownloadAssetConfirmed(); }

    Ref<SceneObject> notEnoughDiskSpaceText;
    Ref<Text> downloadText;
    Ref<Text> downloadSizeText;
    Ref<Text> defaultText;
    Ref<Text> descriptionText;
    Ref<GameButton> confirmButton;
};

/// A name typed by the player, passed on as typed.
class UICreateNamePanel : public UIBaseLogin {
public:
    Event<std::string> EventNameUpdated;

    void Describe(Fields& fields) override;

protected:
    void AddListener() override;
    void ClearListener() override;

private:
    void OnAccept();

    Ref<InputField> nameInputField;
    Ref<GameButton> acceptButton;
};

/// The one page of the start-up screens: welcome, language, terms, sign-in buttons and the download offer. Its panels
/// turn presses into events, which it gathers into its own.
class UILoginCanvas : public BaseUICanvas {
public:
    // The canvas's own events let a listener stay attached to one object, whichever panel the
    // press came from. The first carries the link's id and its visible text, in that order.
    Event<std::string, std::string> EventTermOfServiceLinkClicked;
    Event<std::string> EventLanguageSelected;
    Event<> EventTermOfServiceAgreed;
    Event<> EventAppleButtonClicked;
    Event<> EventFacebookButtonClicked;
    Event<> EventGoogleButtonClicked;
    Event<> EventGuestAccountConfirmed;
    Event<> EventStartButtonClicked;
    Event<> EventDownloadAssetConfirmed;
    Event<> EventSettingButtonClicked;

    void Describe(Fields& fields) override;
    void Init() { Subscribe(); }
    // Drops the whole set of subscriptions in one step, so whatever Subscribe adds should be
    // stored in that set to be released here.
    void Dispose() { subscriptions.Clear(); }

    // These accessors return a reference to the canvas's own member. Copy the Ref if it has to
    // outlive the canvas.
    const Ref<UIWelcomePanel>& WelcomePanel() const { return welcomePanel; }
    const Ref<UIServerListPanel>& ServerListPanel() const { return serverListPanel; }
    const Ref<UIGenericConfirmPopup>& MinSpecWarningPopup() const { return minSpecWarningPopup; }
    const Ref<UIDownloadAssetPanel>& DownloadAssetPanel() const { return downloadAssetPanel; }
    /// The canvas that ships with the program has none: the settings page comes with the download.
    const Ref<UISettingsPopup>& SettingPopup() const { return settingPopup; }
    /// The web pages of the start-up screens, such as the terms.
    const Ref<UIWebViewPopup>& WebViewPopup() const { return webViewPopup; }

    void ShowWelcomePanel() { welcomePanel->Show(); }
    void HideWelcomePanel() { welcomePanel->Hide(); }
    void ShowServerListPopup();
    void HideServerListPopup();
    // Fills the list without showing it; ShowLanguageSettingPanel is a separate call.
    void PopulateLanguageSettingButton(const std::vector<UILanguageSettingButtonModel>& languages) {
        languageSettingPanel->Populate(languages);
    }
    // Removes the buttons but leaves the panel's visibility alone, so hiding it takes
    // HideLanguageSettingPanel.
    void DepopulateLanguageSettingButton() { languageSettingPanel->ClearButtonNodes(); }
    void ShowLanguageSettingPanel() { languageSettingPanel->Show(); }
    void HideLanguageSettingPanel() { languageSettingPanel->Hide(); }
    void SetTermOfServiceCamera(Camera* camera) { termOfServicePanel->SetCamera(camera); }
    void ShowTermOfServicePanel() { termOfServicePanel->Show(); }
    void HideTermOfServicePanel() { termOfServicePanel->Hide(); }
    void ShowWebViewPopup(const UIWebViewPopupModel& model);
    void HideWebviewPopup();
    void ShowLoginPanel() { loginPanel->Show(); }
    void HideLoginPanel() { loginPanel->Hide(); }
    // Affects one button inside the login panel, and neither shows nor hides that panel.
    void SetActiveFacebookButton(bool isActive) { loginPanel->SetActiveFacebookButton(isActive); }
    void SetActiveGoogleButton(bool isActive) { loginPanel->SetActiveGoogleButton(isActive); }
    void SetActiveAppleButton(bool isActive) { loginPanel->SetActiveAppleButton(isActive); }
    // The background is a plain object switched on and off at once, without the show and hide
    // triggers of the panels.
    void ShowSkipTutorialBG() { skipTutorialBG->SetActive(true); }
    void HideSkipTutorialBG() { skipTutorialBG->SetActive(false); }
    void ShowDownloadAssetPopup(const UIDownloadAssetPanelModel& model);
    void HideDownloadAssetPopup() { downloadAssetPanel->Hide(); }
    void ShowSettingButton() { settingButton->SetActive(true); }
    void HideSettingButton() { settingButton->SetActive(false); }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void Subscribe();

    Ref<UILanguageSettingPanel> languageSettingPanel;
    Ref<UITermOfServicePanel> termOfServicePanel;
    Ref<UILoginPanel> loginPanel;
    Ref<UIWelcomePanel> welcomePanel;
    Ref<UIServerListPanel> serverListPanel;
    Ref<UIDownloadAssetPanel> downloadAssetPanel;
    Ref<UIGenericConfirmPopup> minSpecWarningPopup;
    Ref<UIWebViewPopup> webViewPopup;
    Ref<UISettingsPopup> settingPopup;
    Ref<GameButton> settingButton;
    Ref<SceneObject> skipTutorialBG;
    // Owned by the canvas, so the links to its panels can be released together.
    Subscriptions subscriptions;
};

} // namespace pellinor
