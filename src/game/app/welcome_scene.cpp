/*
 * Makes the scene's canvas, its two cameras and the login page reachable through SharedContext.
 * Each component adds itself when it is created and withdraws when it is destroyed, but only while
 * it is still the registered one. The loader also ties the page to its own lifetime: loading
 * starts on creation, and the page is released on destruction.
 */
#include "game/app/welcome_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(WelcomeSceneManager);
REGISTER_COMPONENT(WelcomeSceneCameraController);
REGISTER_COMPONENT(LoginCanvasLoader);

void WelcomeSceneManager::Describe(Fields& fields) {
    fields("canvas", canvas);
}

void WelcomeSceneManager::OnCreated() {
    SharedContext::Add(this);
}

void WelcomeSceneManager::OnDestroyed() {
    // Another instance that holds the slot by now stays registered.
    if (SharedContext::Get<WelcomeSceneManager>() == this)
        SharedContext::Remove(this);
}

void WelcomeSceneManager::ShowCanvas() {
    if (canvas)
        canvas->GetSceneObject()->SetActive(true);
}

void WelcomeSceneManager::HideCanvas() {
    if (canvas)
        canvas->GetSceneObject()->SetActive(false);
}

void WelcomeSceneCameraController::Describe(Fields& fields) {
    fields("welcomeCamera", welcomeCamera);
    fields("uiCamera", uiCamera);
}

void WelcomeSceneCameraController::OnCreated() {
    SharedContext::Add(this);
}

void WelcomeSceneCameraController::OnDestroyed() {
    if (SharedContext::Get<WelcomeSceneCameraController>() == this)
        SharedContext::Remove(this);
}

void WelcomeSceneCameraController::SetCamerasEnabled(bool isEnabled) {
    // The cameras switch as a pair: with one missing, the other keeps its state.
    if (!welcomeCamera || !uiCamera)
        return;
    welcomeCamera->SetEnabled(isEnabled);
    uiCamera->SetEnabled(isEnabled);
}

void LoginCanvasLoader::OnCreated() {
    SharedContext::Add(this);
    LoadLoginCanvas();
}

void LoginCanvasLoader::OnDestroyed() {
    UnloadLoginCanvas();
    if (SharedContext::Get<LoginCanvasLoader>() == this)
        SharedContext::Remove(this);
}

void LoginCanvasLoader::LoadLoginCanvas() {
    // A page already held is kept and the repeated call only logs. UnloadLoginCanvas has to come
    // first for a fresh load.
    if (loginCanvas.IsHeld())
        return DebugLogHelper::LogError("LoginCanvasLoader | LoadLoginCanvas is already called");
    loginCanvas.Load(UIPageEnum::LoginCanvas);
}

Ref<UILoginCanvas> LoginCanvasLoader::LoginCanvas() const {
    return loginCanvas.Get();
}

} // namespace pellinor
