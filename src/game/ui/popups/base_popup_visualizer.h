#pragma once

#include "game/ui/pages/page_handle.h"
#include "game/ui/popups/popup.h"

namespace pellinor {

/// The part of BasePopupVisualizer that does not depend on the popup's class.
class PopupVisualizerCore : public Object {
public:
    Event<> EventConfirmButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventShowPopupFailed;
    Event<> EventShowPopupSuccessed;

    /// For subclasses; the base needs no preparation.
    virtual void Init() {}
    virtual void Dispose() { CloseAllPopup(); }
    /// Releases the latest popup at once, also while it is loading. It raises nothing.
    virtual void HidePopup();
    void CloseAllPopup();
    /// Loading or shown.
    bool HasPopup() const { return !popups.empty(); }

protected:
    using Raiser = void (PopupVisualizerCore::*)();

    virtual int MaximumConcurrentPopupCount() const { return 1; }
    void CleanupPopup(Popup* popup);
    /// Makes one of the popup's events an answer: it releases the popup, then raises the visualizer's event.
    template <class... Args>
    void AnswerOn(Popup& popup, Event<Args...>& event, Raiser raise) {
        subscriptions.Add(event, this, [this, answered = Ref(&popup), raise] {
            CleanupPopup(answered);
            (this->*raise)();
        });
    }

public:
    virtual void RaiseEventConfirmButtonClicked() { EventConfirmButtonClicked(); }
    virtual void RaiseEventCancelButtonClicked() { EventCancelButtonClicked(); }
    virtual void RaiseEventCloseButtonClicked() { EventCloseButtonClicked(); }
    virtual void RaiseEventPopupSuccessed() { EventShowPopupSuccessed(); }
    virtual void RaiseEventPopupFailed();

protected:
    /// Cleared when the last popup is released.
    Subscriptions subscriptions;

private:
    template <class>
    friend class BasePopupVisualizer;

    struct PopupInfo {
        LoadHandle load;
        Ref<Popup> popup;
    };
    using Finder = Ref<Popup> (*)(SceneObject& root);

    void Load(const std::string& className, Finder find, Callback<> callback);
    void Release(Shared<PopupInfo> info);
    void ReportFailure(const Callback<>& callback);
    virtual void Subscribe(Popup& popup) = 0;
    virtual void Unsubscribe(Popup& popup) = 0;

    std::vector<Shared<PopupInfo>> popups;
    Ref<Popup> currentPopup;
    bool hasRaisedFailure = false;
};

/// Shows popups of one class in the popup canvas, one at a time. See docs/adding-a-page.md.
template <class T>
class BasePopupVisualizer : public PopupVisualizerCore {
public:
    /// Empty until the popup of the latest load has arrived.
    Ref<T> CurrentPopup() const { return static_cast<T*>(currentPopup.Get()); }

protected:
    /// Calls `show` with the popup, then raises `EventShowPopupSuccessed`.
    void LoadAndShow(Callback<T&> show) {
        LoadPopup(Bind(this, [this, show](const Ref<T>& popup) {
            if (!popup)
                return;
            show(*popup);
            RaiseEventPopupSuccessed();
        }));
    }
    /// Calls back with the popup. After a failure it calls back with none, and sees that `EventShowPopupFailed` is
    /// raised once. While a popup is held, the request is dropped without either.
    void LoadPopup(Callback<Ref<T>> callback) {
        Load(
            TypeName<T>(), [](SceneObject& root) -> Ref<Popup> { return root.GetComponent<T>(); },
            Bind(this, [this, callback] { callback(CurrentPopup()); }));
    }

    /// Fades `popup` out, then empties, disposes and releases it and raises `then`. A popup released meanwhile, with
    /// all the others, ends it there.
    Routine HideAndRelease(Ref<T> popup, Raiser then = nullptr) {
        if (!popup)
            co_return;
        popup->Hide();
        co_await popup->WaitHideAndSetDisable();
        if (!popup)
            co_return;
        popup->Depopulate();
        popup->Dispose();
        CleanupPopup(popup.Get());
        if (then)
            (this->*then)();
    }

    virtual void SubscribePopupEvents(T& popup) {}
    /// Not needed for what went into `subscriptions`.
    virtual void UnsubscribePopupEvents(T& popup) {}

private:
    void Subscribe(Popup& popup) final { SubscribePopupEvents(static_cast<T&>(popup)); }
    void Unsubscribe(Popup& popup) final { UnsubscribePopupEvents(static_cast<T&>(popup)); }
};

} // namespace pellinor
