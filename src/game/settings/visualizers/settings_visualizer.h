#pragma once

#include "game/settings/settings_state_type_enum.h"
#include "game/settings/widgets/ui_settings_popup.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// Opens the settings popup, either the "Settings" page that it loads or one that its caller holds, and reports its
/// close and tab taps. One exists for each opening of the popup.
class SettingsVisualizer : public Object {
public:
    Event<> EventCloseButtonClicked;
    Event<SettingsStateTypeEnum> EventTabButtonClicked;

    /// Without a popup, `Load` brings the page.
    void Init(UISettingsPopup* settingsPopup);
    /// The callback runs once the popup is there; never when the page is not a settings popup.
    void Load(Callback<> callback);
    void Show();
    /// A second hide restarts the first; the callback runs once the popup has hidden.
    void Hide(Callback<> callback);
    void ShowGraphicsWarningPopup();
    void HideGraphicsWarningPopup();
    void Dispose();

    const Ref<UISettingsPopup>& SettingsPopup() const { return settingsPopup; }
    static SettingsStateTypeEnum ToStateType(UISettingsPopup::TabTypeEnum tab);

private:
    Routine LoadUIComponents(Callback<> callback);
    Routine HideRoutine(Callback<> callback);
    void Subscribe(UISettingsPopup& popup);
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }
    void OnTabButtonClicked(UISettingsPopup::TabTypeEnum tab) { EventTabButtonClicked(ToStateType(tab)); }
    void LogError(std::string_view message) const;

    PageHandle<UISettingsPopup> settingsPage;
    Ref<UISettingsPopup> settingsPopup;
    RoutineSlot loadRoutine, hideRoutine;
    bool hasLoadRoutine = false;
};

} // namespace pellinor
