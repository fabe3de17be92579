/*
 * Tracks popups from the load request to their release, whatever their class. A popup enters the
 * list before its load starts, so one that is still loading already counts against the limit. Once
 * loaded it is subscribed first and handed to the callback second; answers, hiding and failures
 * all end in `Release`.
 */
#include "game/ui/popups/base_popup_visualizer.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[BasePopupVisualizer] | ");

} // namespace

void PopupVisualizerCore::Load(const std::string& className, Finder find, Callback<> callback) {
    if (Count(popups) >= MaximumConcurrentPopupCount())
        return;
    const auto info = MakeShared<PopupInfo>();
    popups.push_back(info);
    currentPopup.Reset();

    // The handle keeps these callbacks, so they must not keep it in turn. They never run once it is released.
    PopupInfo* const entry = info.Get();
    const Callback<> onFailed = Bind(this, [this, entry, callback] {
        Release(popups.at(IndexOf(popups, entry)));
        ReportFailure(callback);
    });
    const Callback<> onLoaded = Bind(this, [this, entry, find, callback, onFailed] {
        currentPopup = entry->popup = find(*entry->load.Instance());
        // A canvas that loads without the wanted component counts as a failed load; its entry
        // holds no popup, so `Release` skips the unsubscribing.
        if (!currentPopup)
            return onFailed();
        Subscribe(*currentPopup);
        callback();
    });
    info->load.Load(PopupSource(className), onLoaded, onFailed);
}

void PopupVisualizerCore::ReportFailure(const Callback<>& callback) {
    LOG.Error("LoadPopup : Fail to load popup canvas");
    currentPopup.Reset();
    hasRaisedFailure = false;
    callback();
    // The callback may have raised the failure itself, which sets the flag; raising it again here
    // would report one failure twice.
    if (!hasRaisedFailure)
        RaiseEventPopupFailed();
}

void PopupVisualizerCore::RaiseEventPopupFailed() {
    hasRaisedFailure = true;
    EventShowPopupFailed();
}

void PopupVisualizerCore::HidePopup() {
    if (!popups.empty())
        Release(popups.back());
}

void PopupVisualizerCore::CleanupPopup(Popup* popup) {
    if (const auto info = FirstOrDefault(popups, [popup](const auto& held) { return held->popup == popup; }))
        return Release(info);
    LOG.Error("CleanupPopup : Fail to cleanup popup, the target popup cannot be found: {}",
              popup ? popup->GetSceneObject()->Name() : "");
}

void PopupVisualizerCore::CloseAllPopup() {
    while (!popups.empty())
        Release(popups.back());
}

void PopupVisualizerCore::Release(Shared<PopupInfo> info) {
    // `info` is held by value, so the entry outlives its removal from the list.
    RemoveFirst(popups, info);
    if (info->popup)
        Unsubscribe(*info->popup);
    // The popups share `subscriptions`, so clearing it earlier would silence those still open.
    if (popups.empty())
        subscriptions.Clear();
    info->load.Release();
}

} // namespace pellinor
