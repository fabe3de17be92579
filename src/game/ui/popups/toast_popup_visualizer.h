#pragma once

#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/page_handle.h"

#include <deque>

namespace pellinor {

class BaseUIPage;
class UIToastPopup;

/// What a toast says: a key with its parameters, written in the language of the moment the toast shows and again at
/// each change of language while it is up; or, without a key, a text already written.
struct ToastText {
    static ToastText Written(std::string text) { return {.Text = std::move(text)}; }

    /// In the current language.
    std::string Render() const;

    std::string Key;
    std::vector<ParameterDetails> Parameters;
    std::string Text;
};

/// Shows short messages that go by themselves, a few at a time, and queues the rest.
class ToastPopupVisualizer : public RoutineHost {
public:
    /// Seconds between two messages of the queue.
    static constexpr float DEFAULT_DELAY = 0.25f;

    /// The local canvas needs nothing downloaded. Messages before this call and after `Dispose` are dropped.
    void Init(bool useLocalAsset = false);
    void Dispose();
    /// For notices that answer nothing the player just did: the queue waits while a popup, a full-screen scene or a
    /// lesson is up, whose top a toast would cover.
    void SetWaitsForOverlays(bool isWaiting) { isWaitingForOverlays = isWaiting; }

    void ShowToastMessage(std::string_view localizationKey, const std::vector<std::string>& localizationParams = {},
                          Callback<> callback = {});
    /// Calls back when the queue has run empty. While it is being worked off, the earlier delay and callback stay.
    void ShowToastMessages(std::vector<ToastText> messages, float delay = DEFAULT_DELAY, Callback<> callback = {});
    void ShowLocalizedToastMessages(const std::vector<std::string>& localizedMessages, float delay = DEFAULT_DELAY,
                                    Callback<> callback = {});
    /// Past the queue and its limit.
    void ShowLocalizedToastMessage(const std::string& localizedMessage, Callback<> callback = {});
    void ShowToastText(ToastText message, Callback<> callback = {});

private:
    Routine DeliverMessages(float delay, Callback<> callback);
    Routine ShowToastMessageRoutine(ToastText message, Callback<> callback);
    Routine ObtainToastPopup();
    /// Lines already on screen go when a popup, a full-screen scene or a lesson comes up.
    Routine HurryBeforeOverlays();
    void OnMessageFinished(const Object* sender);

    PageHandle<BaseUIPage> canvas;
    PopupHandle<UIToastPopup> sharedPopup;
    Ref<UIToastPopup> toastPopup;
    RoutineSlot delivery, overlayWatch;
    std::deque<ToastText> messageQueue;
    int maxToastMessageAmount = 0;
    /// Those on screen, and those on their way there.
    int currentToastMessageAmount = 0;
    bool isUseLocalAsset = false;
    bool isInitialized = false;
    bool isWaitingForOverlays = false;
};

} // namespace pellinor
