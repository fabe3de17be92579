#pragma once

#include "game/ui/popups/popup.h"

namespace pellinor {

class GameButton;
class UIGenericConfirmPopup;
class UIOperationTooltipPanel;
class UISettingsPopupAccountPanel;
class UISettingsPopupAudioPanel;
class UISettingsPopupGameplayPanel;
class UISettingsPopupGraphicsPanel;
class UISettingsPopupOthersPanel;

/// The base of the five tab panels. `Init` subscribes and `Dispose` unsubscribes.
class BaseUISettingsPopupPanel : public Component {
public:
    virtual void Init() { Subscribe(); }
    virtual void Dispose() { Unsubscribe(); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
};

/// One tab of the popup: a button that reports itself and shows whether its tab is the one selected.
class UISettingsTabButton : public Component {
public:
    Event<UISettingsTabButton*> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetStatus(bool isSelected);
    bool IsSelected() const;

private:
    void OnClicked() { EventButtonClicked(this); }
    void SetupColors();

    Ref<GameButton> button;
    Ref<SceneObject> selectedBackground;
    Ref<Text> buttonText;
    Color defaultTextColor{0, 0, 0, 0};
    Color selectedTextColor{0, 0, 0, 0};
};

/// The settings page: five tab buttons over five panels, a close button and a background that both dismiss it, a
/// tooltip panel and the graphics warning. It reports taps and shows the tab that it is told to.
class UISettingsPopup : public Popup {
public:
    enum class TabTypeEnum { Gameplay, Graphics, Audio, Account, Others };

    Event<TabTypeEnum> EventTabButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Raises nothing.
    void SwitchToTab(TabTypeEnum selectedTabType);

    const Ref<UISettingsPopupGameplayPanel>& GameplayPanel() const { return gameplayPanel; }
    const Ref<UISettingsPopupGraphicsPanel>& GraphicsPanel() const { return graphicsPanel; }
    const Ref<UISettingsPopupAudioPanel>& AudioPanel() const { return audioPanel; }
    const Ref<UISettingsPopupAccountPanel>& AccountPanel() const { return accountPanel; }
    const Ref<UISettingsPopupOthersPanel>& OtherersPanel() const { return othersPanel; }
    const Ref<UIGenericConfirmPopup>& GraphicWarningPopup() const { return graphicWarningPopup; }
    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }
    const Ref<Transform>& TooltipHolder() const { return tooltipHolder; }

private:
    void OnTabButtonClicked(UISettingsTabButton* tabButton);
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }
    void OnBackgroundButtonClicked() { EventBackgroundButtonClicked(); }

    Ref<UISettingsTabButton> gameplayTabButton, graphicsTabButton, audioTabButton, accountTabButton, othersTabButton;
    Ref<UISettingsPopupGameplayPanel> gameplayPanel;
    Ref<UISettingsPopupGraphicsPanel> graphicsPanel;
    Ref<UISettingsPopupAudioPanel> audioPanel;
    Ref<UISettingsPopupAccountPanel> accountPanel;
    Ref<UISettingsPopupOthersPanel> othersPanel;
    Ref<UIGenericConfirmPopup> graphicWarningPopup;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    Ref<UIOperationTooltipPanel> tooltipPanel;
    Ref<Transform> tooltipHolder;
    Map<Ref<UISettingsTabButton>, TabTypeEnum> tabButtons;
    Map<Ref<BaseUISettingsPopupPanel>, TabTypeEnum> tabPanels;
};

} // namespace pellinor
