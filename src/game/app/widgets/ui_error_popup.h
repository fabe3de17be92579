#pragma once

#include "game/backend/errors/error_message_controller.h"
#include "game/ui/popups/popup.h"

namespace pellinor {

class GameController;

/// The one popup of the errors that the player sees: title, message, seven-digit code and OK. It queues messages,
/// shows them one at a time, and lets a message that needs a restart go before all others.
class UIErrorPopup : public Popup {
public:
    static constexpr char DEFAULT_TITLE[] = "OOPS! SOMETHING WENT WRONG";

    void Describe(Fields& fields) override;
    void Init();
    void ShowError(ErrorMessageDetails details);
    void CloseErrorText();
    void ClearAllErrorMessages();
    /// Empty while no message is shown.
    const ErrorMessageDetails* CurrentDisplayMessage() const {
        return currentDisplayMessage ? &*currentDisplayMessage : nullptr;
    }
    int QueuedCount() const { return Count(queueErrorMessages); }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    Routine WaitForGameController();
    void OnShowErrorMessage(const ErrorMessageDetails& details);
    void ShowNextMessageInQueue();
    void UpdateCurrentDisplayMessage();
    void UpdateToDisplayNextMessageInQueue();

    Ref<Text> headerText;
    Ref<Text> infoText;
    Ref<Text> errorCodeText;
    Ref<Text> okText;
    Ref<GameButton> okButton;
    float delayDisplayNextMessageInQueueSec = 0.3f;

    Ref<ErrorMessageController> errorMessageController;
    std::optional<ErrorMessageDetails> currentDisplayMessage;
    std::vector<ErrorMessageDetails> queueErrorMessages;
    std::optional<float> delayNextMessageSec;
    RoutineSlot waitRoutine;
};

/// The full-screen message of the "Error" scene, with its one button.
class UIErrorPanel : public Component {
public:
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    void SetButtonActive(bool isActive) { button->SetActive(isActive); }
    void SetButtonText(const std::string& localizationKey);
    void ShowErrorText(const std::string& localizationKey);
    void ShowMaintenanceMessage(const std::string& message);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnClicked() { EventButtonClicked(); }

    Ref<Text> errorText;
    Ref<GameButton> button;
    Ref<Text> buttonText;
};

} // namespace pellinor
