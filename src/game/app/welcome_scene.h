#pragma once

#include "game/ui/pages/page_handle.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace pellinor {

class UILoginCanvas;

/// The ground of the "Welcome" scene.
class WelcomeSceneManager : public Component {
public:
    void Describe(Fields& fields) override;
    void ShowCanvas();
    void HideCanvas();

private:
    void OnCreated() override;
    void OnDestroyed() override;

    Ref<Canvas> canvas;
};

class WelcomeSceneCameraController : public Component {
public:
    void Describe(Fields& fields) override;
    void EnableWelcomeCameras() { SetCamerasEnabled(true); }
    void DisableWelcomeCameras() { SetCamerasEnabled(false); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void SetCamerasEnabled(bool isEnabled);

    Ref<Camera> welcomeCamera;
    Ref<Camera> uiCamera;
};

/// Holds the login canvas for as long as the "Welcome" scene is loaded.
class LoginCanvasLoader : public Component {
public:
    void LoadLoginCanvas();
    void UnloadLoginCanvas() { loginCanvas.Release(); }
    Ref<UILoginCanvas> LoginCanvas() const;
    bool HasLoginCanvas() const { return loginCanvas.IsLoaded(); }
    /// True after a failure too.
    bool IsLoadDone() const { return !loginCanvas.IsLoading(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    PageHandle<UILoginCanvas> loginCanvas;
};

} // namespace pellinor
