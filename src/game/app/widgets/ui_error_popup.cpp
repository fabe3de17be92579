/*
 * Shows error messages one at a time from a queue that the error controller's event and ShowError
 * fill. OnUpdate drives the sequence: it counts down the message on screen, then the pause after a
 * close, and then takes the next message. Everything turns on currentDisplayMessage, because while
 * it is set no other message is taken from the queue in a normal update. The separate panel at the
 * end has no queue and simply replaces its text.
 */
#include "game/app/widgets/ui_error_popup.h"

#include "game/app/game_controller.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

REGISTER_COMPONENT(UIErrorPopup);
REGISTER_COMPONENT(UIErrorPanel);

void UIErrorPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("headerText", headerText);
    fields("infoText", infoText);
    fields("errorCodeText", errorCodeText);
    fields("okText", okText);
    fields("okButton", okButton);
    fields.Optional("delayDisplayNextMessageInQueueSec", delayDisplayNextMessageInQueueSec);
}

void UIErrorPopup::OnCreated() {
    Popup::OnCreated();
    // A popup that sits under a parent is kept by keeping that parent, so the two survive scene
    // loads together.
    if (Transform* parent = GetTransform()->Parent())
        KeepAcrossLoads(parent->GetSceneObject());
    else
        KeepAcrossLoads(GetSceneObject());
    SharedContext::Add(this);
}

void UIErrorPopup::OnStart() {
    waitRoutine.Restart(WaitForGameController());
}

Routine UIErrorPopup::WaitForGameController() {
    // The controller may be registered later than this popup, and Init reads it without a check,
    // so the routine polls until it is there.
    co_await WaitUntil([] { return static_cast<bool>(SharedContext::Get<GameController>()); });
    Init();
}

void UIErrorPopup::Init() {
    errorMessageController = SharedContext::Get<GameController>()->GetErrorMessageController().Get();
    okButton->ButtonClicked.Add(this, &UIErrorPopup::CloseErrorText);
    if (errorMessageController)
        errorMessageController->EventShowErrorMessage.Add(this, &UIErrorPopup::OnShowErrorMessage);
    SetHide();
}

void UIErrorPopup::OnDestroyed() {
    // Empty if the object goes before Init has run, and then there is nothing to unsubscribe.
    // Stopping the routine below keeps Init from running on a destroyed popup.
    if (errorMessageController)
        errorMessageController->EventShowErrorMessage.Remove(this);
    waitRoutine.Stop();
    if (SharedContext::Get<UIErrorPopup>() == this)
        SharedContext::Remove(this);
    Popup::OnDestroyed();
}

void UIErrorPopup::OnShowErrorMessage(const ErrorMessageDetails& details) {
    // Whatever arrives through the event while a restart message is up is dropped, not queued, and
    // its OnClosedCallback does not run.
    if (currentDisplayMessage && currentDisplayMessage->IsNeedToRestart) {
        DebugLogHelper::LogWarning("Already showing a critical message. Other incoming message will be ignored since "
                                   "the game should be restarted.");
        return;
    }
    if (details.IsNeedToRestart)
        ClearAllErrorMessages();
    ShowError(details);
}

void UIErrorPopup::ShowError(ErrorMessageDetails details) {
    queueErrorMessages.push_back(std::move(details));
    // On a free screen the oldest waiting message appears at once, even during the pause after a
    // close. That is this message only if the queue was empty before.
    if (!currentDisplayMessage)
        ShowNextMessageInQueue();
}

void UIErrorPopup::ShowNextMessageInQueue() {
    delayNextMessageSec.reset();
    if (queueErrorMessages.empty())
        return DebugLogHelper::LogError("ShowNextMessageInQueue() is called when there is no message in the queue.");
    currentDisplayMessage = std::move(queueErrorMessages.front());
    queueErrorMessages.erase(queueErrorMessages.begin());
    const ErrorMessageDetails& message = *currentDisplayMessage;
    // A message without code data gets a default record, so the fields below can be read without
    // further checks.
    const ErrorCodeData info = message.ErrorCodeInfo ? *message.ErrorCodeInfo : ErrorCodeData{};
    if (message.IsLocalizationKey) {
        LocalizationHelper::SetLocalizedText(headerText, info.LocalizationTitleKey);
        std::vector<ParameterDetails> parameters(message.LocalizationMessageParams.begin(),
                                                 message.LocalizationMessageParams.end());
        LocalizationHelper::SetLocalizedText(infoText, info.LocalizationMessageKey, parameters);
    } else {
        // The same text objects serve every message, so the localization of an earlier one is
        // cleared before plain text is set.
        LocalizationHelper::ClearLocalizedTextValues(headerText);
        LocalizationHelper::ClearLocalizedTextValues(infoText);
        headerText->SetText(info.Title.empty() ? DEFAULT_TITLE : info.Title);
        infoText->SetText(info.Message);
    }
    LocalizationHelper::SetLocalizedText(okText, LocalizationKeys::System::ErrorPopup::OKAY_BUTTON);
    errorCodeText->SetText(info.ErrorCode);
    okButton->SetActive(!message.IsHideButton);
    Show();
}

void UIErrorPopup::CloseErrorText() {
    if (!currentDisplayMessage)
        return;
    // Moved to a local because the reset below destroys the message that holds it. It runs last,
    // so a callback that calls CloseErrorText finds nothing to close, and one that calls ShowError
    // finds the screen free.
    const Callback<> callback = std::move(currentDisplayMessage->OnClosedCallback);
    currentDisplayMessage.reset();
    Close();
    delayNextMessageSec = delayDisplayNextMessageInQueueSec;
    callback();
}

void UIErrorPopup::ClearAllErrorMessages() {
    CloseErrorText();
    // The queue is emptied before these callbacks run. An error that one of them raises therefore
    // neither disturbs the loop nor is dropped with the old messages.
    std::vector<ErrorMessageDetails> dropped = std::exchange(queueErrorMessages, {});
    for (ErrorMessageDetails& message : dropped)
        message.OnClosedCallback();
}

void UIErrorPopup::OnUpdate() {
    // The countdown goes first, so a message that times out starts the pause and the same frame
    // already counts towards it. With a pause of 0.3 s and frames of 0.2 s, 0.1 s is left after
    // the closing frame, and the next frame shows the next message.
    UpdateCurrentDisplayMessage();
    UpdateToDisplayNextMessageInQueue();
}

void UIErrorPopup::UpdateCurrentDisplayMessage() {
    // A message without a countdown stays until something else closes it, such as the OK button.
    if (!currentDisplayMessage || !currentDisplayMessage->CloseCountdownSec)
        return;
    const float remaining = *currentDisplayMessage->CloseCountdownSec - Clock::DeltaTime();
    if (remaining > 0) {
        currentDisplayMessage->CloseCountdownSec = remaining;
        return;
    }
    currentDisplayMessage->CloseCountdownSec.reset();
    CloseErrorText();
}

void UIErrorPopup::UpdateToDisplayNextMessageInQueue() {
    if (currentDisplayMessage)
        return;
    if (delayNextMessageSec) {
        const float remaining = *delayNextMessageSec - Clock::DeltaTime();
        if (remaining > 0) {
            delayNextMessageSec = remaining;
            return;
        }
        delayNextMessageSec.reset();
    }
    if (!queueErrorMessages.empty())
        ShowNextMessageInQueue();
}

void UIErrorPanel::Describe(Fields& fields) {
    fields("errorText", errorText);
    fields("button", button);
    fields("buttonText", buttonText);
}

void UIErrorPanel::OnCreated() {
    SharedContext::Add(this);
    button->ButtonClicked.Add(this, &UIErrorPanel::OnClicked);
}

void UIErrorPanel::OnDestroyed() {
    if (SharedContext::Get<UIErrorPanel>() == this)
        SharedContext::Remove(this);
}

void UIErrorPanel::SetButtonText(const std::string& localizationKey) {
    LocalizationHelper::SetLocalizedText(buttonText, localizationKey);
}

void UIErrorPanel::ShowErrorText(const std::string& localizationKey) {
    LocalizationHelper::SetLocalizedText(errorText, localizationKey);
}

void UIErrorPanel::ShowMaintenanceMessage(const std::string& message) {
    LocalizationHelper::ClearLocalizedTextValues(errorText);
    errorText->SetText(message);
}

} // namespace pellinor
