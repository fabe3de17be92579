/*
 * Shows toasts, either at once or through a queue that limits how many are up. Queued messages go
 * from `ShowToastMessages` to `DeliverMessages`, which hands them one by one to `ShowToastText`;
 * direct calls enter there and skip the limit. Each toast then runs its own routine, which obtains
 * the popup and shows the text. `currentToastMessageAmount` links the two ends: it rises when a
 * toast sets out, and falls when the popup reports it finished, which frees a place for the queue.
 * `Init` has to come first, because messages are dropped without it.
 */
#include "game/ui/popups/toast_popup_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localized_components.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/popups/popup.h"
#include "game/ui/popups/ui_popup_canvas.h"
#include "game/ui/popups/ui_toast_popup.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ToastPopupVisualizer| ");

/// A lesson speaks over a dimmed screen and points at what it names; news of tasks would lie over its lines and its
/// copies, so it waits, as every other popup does while a lesson runs.
bool IsLessonRunning() {
    // Without a game controller or a tutorial controller no lesson counts as running, so toasts
    // are not held back.
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const TutorialStateController* tutorial = game ? game->GetTutorialStateController().Get() : nullptr;
    return tutorial && tutorial->HasActiveTutorialSequence();
}

bool IsAnythingOver() {
    return ScreenOverlays::IsAnyUp() || IsLessonRunning();
}

} // namespace

std::string ToastText::Render() const {
    if (Key.empty())
        return Text;
    return Parameters.empty()
               ? LocalizationHelper::GetLocalizedString(Key)
               : LocalizationHelper::GetLocalizedString(Key, LocalizedText::FinishParameters(Parameters));
}

void ToastPopupVisualizer::Init(bool useLocalAsset) {
    isInitialized = true;
    isUseLocalAsset = useLocalAsset;
    maxToastMessageAmount = Require<GameDataManager>().GetGameConfig()->MaxToastMessage;
    // Only starts the load. Messages are accepted from now on, and `ObtainToastPopup` waits for
    // the canvas.
    canvas.Load(isUseLocalAsset ? UIPageEnum::LocalPopupCanvas : UIPageEnum::PopupCanvas);
}

void ToastPopupVisualizer::Dispose() {
    // Lowered first, so that a message sent during the teardown is dropped.
    isInitialized = false;
    StopAllRoutines();
    delivery.Stop();
    overlayWatch.Stop();
    messageQueue.clear();
    // Stopped routines no longer give their places back, so the count is reset here; otherwise the
    // next `Init` would begin with places taken.
    currentToastMessageAmount = 0;
    if (const Ref<UIToastPopup> popup = std::exchange(toastPopup, nullptr); popup.IsLive()) {
        // Unsubscribed before `Clear`, so messages ended by it cannot change the count that was
        // just reset.
        popup->EventToastMessageAnimationFinished.Remove(this);
        popup->Clear(this);
        // The popup of the local canvas is destroyed here, while the shared one is given back
        // through its handle below.
        if (isUseLocalAsset)
            Destroy(popup->GetSceneObject());
    }
    sharedPopup.Release();
    canvas.Release();
}

void ToastPopupVisualizer::ShowToastMessage(std::string_view localizationKey,
                                            const std::vector<std::string>& localizationParams, Callback<> callback) {
    ToastText message{.Key = std::string(localizationKey)};
    for (const std::string& parameter : localizationParams)
        message.Parameters.push_back(ParameterDetails::Plain(parameter));
    ShowToastMessages({std::move(message)}, DEFAULT_DELAY, std::move(callback));
}

void ToastPopupVisualizer::ShowLocalizedToastMessages(const std::vector<std::string>& localizedMessages, float delay,
                                                      Callback<> callback) {
    std::vector<ToastText> messages;
    for (const std::string& message : localizedMessages)
        messages.push_back(ToastText::Written(message));
    ShowToastMessages(std::move(messages), delay, std::move(callback));
}

// The queue keeps keys rather than texts, so that a message queued before a change of language shows in the new one.
void ToastPopupVisualizer::ShowToastMessages(std::vector<ToastText> messages, float delay, Callback<> callback) {
    if (!isInitialized)
        return;
    std::ranges::move(messages, std::back_inserter(messageQueue));
    if (!delivery.IsRunning())
        delivery.Restart(DeliverMessages(delay, std::move(callback)));
}

// Works off the queue, one message per `delay`, while places are free. With a limit of 3 and five
// messages, three go out `delay` apart, and the fourth waits until a finished toast brings the
// count from 3 to 2. The delay also follows the last message, so the callback comes that much
// after it was handed over, not when it has left the screen.
Routine ToastPopupVisualizer::DeliverMessages(float delay, Callback<> callback) {
    // News that comes with an answer comes a little ahead of the popup or the scene that the answer opens.
    if (isWaitingForOverlays)
        co_await WaitSeconds(delay);
    while (!messageQueue.empty()) {
        co_await WaitUntil([this] {
            return currentToastMessageAmount < maxToastMessageAmount && !(isWaitingForOverlays && IsAnythingOver());
        });
        ToastText message = std::move(messageQueue.front());
        messageQueue.pop_front();
        ShowToastText(std::move(message));
        co_await WaitSeconds(delay);
    }
    // The callback may queue more, which then needs a delivery of its own.
    delivery.Stop();
    callback();
}

void ToastPopupVisualizer::ShowLocalizedToastMessage(const std::string& localizedMessage, Callback<> callback) {
    ShowToastText(ToastText::Written(localizedMessage), std::move(callback));
}

void ToastPopupVisualizer::ShowToastText(ToastText message, Callback<> callback) {
    if (isInitialized)
        StartRoutine(ShowToastMessageRoutine(std::move(message), std::move(callback)));
}

Routine ToastPopupVisualizer::ShowToastMessageRoutine(ToastText message, Callback<> callback) {
    // Counted before the popup is obtained, so toasts still waiting for the canvas already take up
    // places in the limit.
    ++currentToastMessageAmount;
    co_await ObtainToastPopup();
    if (!toastPopup) {
        // No finish event will come for a toast that never showed, so its place is given back
        // here. The callback is not called in this case.
        --currentToastMessageAmount;
        LOG.Error("ShowToastMessageRoutine: Popup canvas loading process is completed but the result is null");
        co_return;
    }
    toastPopup->EventToastMessageAnimationFinished.Add(this, &ToastPopupVisualizer::OnMessageFinished);
    toastPopup->ShowToastMessage(message, this);
    // One watch serves all toasts that are up, so a later toast does not start another.
    if (isWaitingForOverlays && !overlayWatch.IsRunning())
        overlayWatch.Restart(HurryBeforeOverlays());
    callback();
}

Routine ToastPopupVisualizer::HurryBeforeOverlays() {
    // Also ends when the last toast has finished, so the watch does not outlive the toasts; the
    // next one starts it anew.
    co_await WaitUntil([this] { return currentToastMessageAmount == 0 || IsAnythingOver(); });
    if (currentToastMessageAmount > 0 && toastPopup)
        toastPopup->Hurry(this);
}

// Leaves `toastPopup` set, or null when the canvas or the shared popup did not load. Several
// toasts may be in here at once.
Routine ToastPopupVisualizer::ObtainToastPopup() {
    while (canvas.IsLoading())
        co_await NextFrame();
    // Checked after the wait, because another toast's routine may have found the popup in the
    // meantime.
    if (toastPopup || !canvas)
        co_return;
    if (const auto localCanvas = canvas.Get().As<UILocalPopupCanvas>()) {
        toastPopup = localCanvas->GetToastPopup();
        co_return;
    }
    // Only the first routine to arrive loads the shared popup; the others find the handle held and
    // wait for the same load.
    if (!sharedPopup.IsHeld())
        sharedPopup.Load();
    while (sharedPopup.IsLoading())
        co_await NextFrame();
    toastPopup = sharedPopup.Get();
}

void ToastPopupVisualizer::OnMessageFinished(const Object* sender) {
    // Finish events of messages sent by others are ignored. The floor of 0 matters because a count
    // of -1 would let one toast more than the limit through.
    if (sender == this)
        currentToastMessageAmount = std::max(currentToastMessageAmount - 1, 0);
}

} // namespace pellinor
