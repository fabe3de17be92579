/*
 * Runs the settings popup from opening to closing. The popup comes either from the caller through
 * Init or from the page that Load brings, and both ways end with the popup stored, initialized and
 * subscribed to. From then on its close and tab taps are passed on as this object's own events.
 * Show and the warning methods do nothing while there is no popup, whereas Hide still runs its
 * callback. Dispose undoes the subscriptions, stops both routines and releases the page.
 */
#include "game/settings/visualizers/settings_visualizer.h"

#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/popups/ui_generic_confirm_popup.h"

namespace pellinor {

namespace {
constexpr const char* WARNING_HEADER_KEY = "settings/tab-graphics/warning-popup/header";
constexpr const char* WARNING_DESCRIPTION_KEY = "settings/tab-graphics/warning-popup/description";
constexpr const char* WARNING_CONFIRM_KEY = "settings/tab-graphics/warning-popup/confirm-button";
} // namespace

void SettingsVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", ClassName(), message), LogChannel::All);
}

SettingsStateTypeEnum SettingsVisualizer::ToStateType(UISettingsPopup::TabTypeEnum tab) {
    using Tab = UISettingsPopup::TabTypeEnum;
    // There is no default case, which lets a compiler warn when a new tab is missing here. A value
    // outside the five cases is logged and treated as Gameplay, so callers still get a usable
    // state.
    switch (tab) {
    case Tab::Gameplay: return SettingsStateTypeEnum::Gameplay;
    case Tab::Graphics: return SettingsStateTypeEnum::Graphics;
    case Tab::Audio: return SettingsStateTypeEnum::Audio;
    case Tab::Account: return SettingsStateTypeEnum::Account;
    case Tab::Others: return SettingsStateTypeEnum::Others;
    }
    DebugLogHelper::LogError(
        fmt::format("SettingsVisualizer| {}: Invalid tab {}", "OnTabButtonClicked", static_cast<int>(tab)),
        LogChannel::All);
    return SettingsStateTypeEnum::Gameplay;
}

void SettingsVisualizer::Init(UISettingsPopup* popup) {
    if (!popup)
        return;
    settingsPopup = popup;
    popup->Init();
    Subscribe(*popup);
}

// The close button and the background share one handler, so listeners cannot tell them apart. An
// event added here also needs its Remove in Dispose.
void SettingsVisualizer::Subscribe(UISettingsPopup& popup) {
    popup.EventCloseButtonClicked.Add(this, &SettingsVisualizer::OnCloseButtonClicked);
    popup.EventBackgroundButtonClicked.Add(this, &SettingsVisualizer::OnCloseButtonClicked);
    popup.EventTabButtonClicked.Add(this, &SettingsVisualizer::OnTabButtonClicked);
}

void SettingsVisualizer::Load(Callback<> callback) {
    if (hasLoadRoutine) {
        LogError("Load: UI loading is already in progress.");
        return;
    }
    // Stays set after the load ends, so one object loads once and a later call only logs.
    hasLoadRoutine = true;
    loadRoutine.Restart(LoadUIComponents(std::move(callback)));
}

Routine SettingsVisualizer::LoadUIComponents(Callback<> callback) {
    if (!settingsPage.IsHeld())
        settingsPage.Load(UIPageEnum::SettingsPopup, Bind(this, [this] {
                              if (const Ref<UISettingsPopup> popup = settingsPage.Get()) {
                                  settingsPopup = popup;
                                  popup->Init();
                                  Subscribe(*popup);
                              }
                          }));
    // The popup is stored by the function bound above, so the check that follows relies on that
    // function having run by the time loading ends.
    co_await WaitWhile([this] { return settingsPage.IsLoading(); });
    if (!settingsPopup) {
        LogError("LoadUIComponents: Loading process is completed but the result is null");
        // Leaves without running the callback, so the log entry is the only sign of a failed load.
        co_return;
    }
    callback();
}

void SettingsVisualizer::Show() {
    if (settingsPopup)
        settingsPopup->Show();
}

void SettingsVisualizer::Hide(Callback<> callback) {
    hideRoutine.Restart(HideRoutine(std::move(callback)));
}

Routine SettingsVisualizer::HideRoutine(Callback<> callback) {
    // The local Ref keeps the wait on the same popup even if the member changes meanwhile.
    if (const Ref<UISettingsPopup> popup = settingsPopup) {
        popup->Hide();
        co_await popup->WaitHideAndSetDisable();
    }
    // Also runs when there was no popup to hide, so a caller that waits for the callback before
    // closing is not left hanging.
    callback();
}

void SettingsVisualizer::ShowGraphicsWarningPopup() {
    if (!settingsPopup || !settingsPopup->GraphicWarningPopup())
        return;
    // With cancel disabled the popup informs and does not ask; no answer is handled here.
    settingsPopup->GraphicWarningPopup()->ShowConfirmPopup(
        {.PopupType = PopupTypeEnum::Warning,
         .PopupIconAtlas = std::string(PopupTypeEnum::Warning->PopupIconAtlas),
         .PopupIconName = std::string(PopupTypeEnum::Warning->PopupIconName),
         .TitleString = LocalizationHelper::GetLocalizedString(WARNING_HEADER_KEY),
         .DescriptionString = LocalizationHelper::GetLocalizedString(WARNING_DESCRIPTION_KEY),
         .IsDisableCancel = true,
         .ConfirmButtonModel = UIGenericSecondaryButtonModel::FromKey(WARNING_CONFIRM_KEY)});
}

// Closing the warning lets it go with its object, so only a warning on screen is closed: the page's warning, never
// shown yet, stays for the tab's next visit.
void SettingsVisualizer::HideGraphicsWarningPopup() {
    if (settingsPopup && settingsPopup->GraphicWarningPopup() && settingsPopup->GraphicWarningPopup()->IsShow())
        settingsPopup->GraphicWarningPopup()->CloseImmediately();
}

void SettingsVisualizer::Dispose() {
    if (settingsPopup) {
        settingsPopup->EventCloseButtonClicked.Remove(this);
        settingsPopup->EventBackgroundButtonClicked.Remove(this);
        settingsPopup->EventTabButtonClicked.Remove(this);
    }
    // Both routines stop before the popup is disposed, or a waiting hide could resume on a
    // disposed popup. A hide cut short here never runs its callback.
    loadRoutine.Stop();
    hideRoutine.Stop();
    if (settingsPopup) {
        settingsPopup->Dispose();
        settingsPopup = nullptr;
    }
    // Comes last because the popup disposed above may belong to this page.
    settingsPage.Release();
}

} // namespace pellinor
