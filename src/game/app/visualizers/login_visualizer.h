#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class UILoginCanvas;

/// Drives the sign-in buttons of the login canvas and the cameras of the welcome scene.
class LoginVisualizer : public Object {
public:
    Event<> EventAppleButtonClicked;
    Event<> EventFacebookButtonClicked;
    Event<> EventGoogleButtonClicked;
    Event<> EventGuestAccountConfirmed;
    Event<std::string> EventNameUpdated;

    void Init();
    void Dispose();

    void ShowLoginPanel();
    void HideLoginPanel();
    void SetActiveLoginCanvas(bool isActive);
    void SetActiveFacebookButton(bool isActive);
    void SetActiveGoogleButton(bool isActive);
    void SetActiveAppleButton(bool isActive);
    void EnableWelcomeCameras();
    void DisableWelcomeCameras();

private:
    Ref<UILoginCanvas> loginCanvas;
    Subscriptions subscriptions;
};

} // namespace pellinor
