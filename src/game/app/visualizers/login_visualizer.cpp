/*
 * Passes the login canvas's button clicks on as events of its own, and switches the panel, the
 * buttons and the welcome cameras on request. Init looks the canvas up once, so it has to be in
 * SharedContext by then; otherwise nothing is subscribed and the calls meant for the canvas do
 * nothing. The camera controller is looked up afresh on each call, and a missing one is passed
 * over.
 */
#include "game/app/visualizers/login_visualizer.h"

#include "game/app/welcome_scene.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void LoginVisualizer::Init() {
    loginCanvas = SharedContext::Get<UILoginCanvas>();
    if (!loginCanvas)
        return;
    // Inside each lambda the name means this object's event, not the canvas's, so listeners need
    // no access to the canvas.
    subscriptions.Add(loginCanvas->EventAppleButtonClicked, this, [this] { EventAppleButtonClicked(); });
    subscriptions.Add(loginCanvas->EventFacebookButtonClicked, this, [this] { EventFacebookButtonClicked(); });
    subscriptions.Add(loginCanvas->EventGoogleButtonClicked, this, [this] { EventGoogleButtonClicked(); });
    subscriptions.Add(loginCanvas->EventGuestAccountConfirmed, this, [this] { EventGuestAccountConfirmed(); });
}

void LoginVisualizer::Dispose() {
    // Ends the relays before the canvas reference is dropped, so later clicks are not passed on.
    subscriptions.Clear();
    loginCanvas = nullptr;
}

void LoginVisualizer::ShowLoginPanel() {
    if (loginCanvas)
        loginCanvas->ShowLoginPanel();
}

void LoginVisualizer::HideLoginPanel() {
    if (loginCanvas)
        loginCanvas->HideLoginPanel();
}

void LoginVisualizer::SetActiveLoginCanvas(bool isActive) {
    if (loginCanvas)
        loginCanvas->SetActive(isActive);
}

void LoginVisualizer::SetActiveFacebookButton(bool isActive) {
    if (loginCanvas)
        loginCanvas->SetActiveFacebookButton(isActive);
}

void LoginVisualizer::SetActiveGoogleButton(bool isActive) {
    if (loginCanvas)
        loginCanvas->SetActiveGoogleButton(isActive);
}

void LoginVisualizer::SetActiveAppleButton(bool isActive) {
    if (loginCanvas)
        loginCanvas->SetActiveAppleButton(isActive);
}

void LoginVisualizer::EnableWelcomeCameras() {
    if (const auto cameras = SharedContext::Get<WelcomeSceneCameraController>())
        cameras->EnableWelcomeCameras();
}

void LoginVisualizer::DisableWelcomeCameras() {
    if (const auto cameras = SharedContext::Get<WelcomeSceneCameraController>())
        cameras->DisableWelcomeCameras();
}

} // namespace pellinor
