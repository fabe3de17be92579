#pragma once

#include "game/foundation/prelude.h"
#include "game/ui/popups/web_view_popup_visualizer.h"

namespace pellinor {

class UIGenericConfirmPopup;
class UILoginCanvas;
class UISettingsPopup;
struct UIDownloadAssetPanelModel;

/// Drives the login canvas for the states before and after sign-in. Without the canvas it does nothing.
class WelcomeScreenVisualizer : public Object {
public:
    enum class DownloadMessageType { GameDataAsset, ContentAsset };

    Event<std::string> EventLanguageSelected;
    Event<> EventTermOfServiceAgreed;
    Event<> EventStartButtonClicked;
    Event<> EventDownloadAssetConfirmed;
    Event<> EventServerSelectedButtonClicked;
    Event<> EventSettingButtonClicked;
    /// With the link's id and its visible text.
    Event<std::string, std::string> EventTermOfServiceLinkClicked;

    void Init();
    void Dispose();

    void ShowWelcomePanel();
    void HideWelcomePanel();
    void ShowServerSelectButton();
    void HideServerSelectButton();
    void SetServerSelectButtonText(const std::string& localizationKey);
    void ShowSettingButton();
    void HideSettingButton();
    /// The canvas's settings popup, or none.
    Ref<UISettingsPopup> GetSettingPopup();

    void PopulateLanguageSettingButton(const std::vector<std::string>& languages);
    void DepopulateLanguageSettingButton();
    void ShowLanguageSettingPanel();
    void HideLanguageSettingPanel();
    void SetTermOfServiceCamera();
    void ShowTermOfServicePanel();
    void HideTermOfServicePanel();
    /// The title is shown as it stands: the words of the link that opened the page.
    void ShowWebviewPopup(const std::string& titleString, const std::string& webLink);
    void HideWebviewPopup();
    /// `downloadSize` is a number of megabytes.
    void ShowDownloadAssetPopup(bool isEnoughDiskSpace, const std::string& downloadSize, DownloadMessageType type);
    /// The panel's texts for a kind of download; an unknown kind gets none.
    static UIDownloadAssetPanelModel
    CreateUIDownloadAssetPanelModel(bool isEnoughDiskSpace, const std::string& downloadSize, DownloadMessageType type);
    void HideDownloadAssetPopup();
    void ShowSkipTutorialBG();
    void HideSkipTutorialBG();

private:
    /// Looked up again while it is missing.
    UILoginCanvas* Canvas();

    Routine WebViewHideRoutine(Ref<UIWebViewPopup> popup);

    Ref<UILoginCanvas> loginCanvas;
    RoutineSlot webViewHideRoutine;
    Subscriptions subscriptions;
};

/// The warning that a device below the minimum gets on the title screen.
class MinSpecWarningVisualizer {
public:
    void Init();
    void Dispose();
    void ShowPopup();
    void HidePopup();

private:
    Ref<UIGenericConfirmPopup> minSpecWarningPopup;
};

} // namespace pellinor
