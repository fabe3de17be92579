#pragma once

#include "game/ui/popups/base_popup_visualizer.h"

namespace engine {
class WebView;
}

namespace pellinor {

struct UIWebViewPopupModel {
    std::string TitleString;
    std::string WebLink;
    std::string PopupIconAtlas;
    std::string PopupIconName;
};

/// A web page inside the game, under a title. It reports its close at once, then hides.
class UIWebViewPopup : public Popup {
public:
    Event<Ref<UIWebViewPopup>> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void ShowPopup(const UIWebViewPopupModel& model);
    void Hide() override;
    void Dispose();

private:
    void SetContent(const std::string& webLink);
    void OnOpenInBrowserClicked();

    Ref<Image> iconImage;
    Ref<Text> titleText;
    Ref<WebView> webView;
    Ref<GameButton> closeButton;
    Ref<GameButton> openInBrowserButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isSubscribed = false;
};

/// Shows one web page at a time, such as the terms of service; `EventCloseButtonClicked` comes after it has hidden.
class WebViewPopupVisualizer : public BasePopupVisualizer<UIWebViewPopup> {
public:
    void Dispose() override;
    void ShowPopup(const std::string& titleKey, const std::string& webLink);
    static UIWebViewPopupModel CreateWebViewPopupModel(const std::string& titleKey, const std::string& webLink);

protected:
    void SubscribePopupEvents(UIWebViewPopup& popup) override;

private:
    Routine HideRoutine(Ref<UIWebViewPopup> popup);

    RoutineSlot hideRoutine;
};

} // namespace pellinor
