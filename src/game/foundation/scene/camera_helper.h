#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace engine {
class Camera;
}

namespace pellinor {

enum class OverlayCameraType { UI, Squad };

struct OverlayCameraContainer {
    void Describe(Fields& fields);

    OverlayCameraType Type = OverlayCameraType::UI;
    Ref<engine::Camera> Camera;
};

/// The overlay cameras by their purpose. A second controller takes the first one's place in SharedContext.
class CameraOverlayController : public Component {
public:
    void Describe(Fields& fields) override;
    /// Logs a miss.
    Ref<Camera> GetCamera(OverlayCameraType type) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    std::vector<OverlayCameraContainer> cameraContainers;
};

class CameraHelper {
public:
    /// The base camera that is shown; the first camera in the scene when no base camera is enabled.
    [[nodiscard]] static Ref<Camera> TryGetPriorityCamera();
    [[nodiscard]] static Ref<Camera> TryGetOverlayCamera(OverlayCameraType overlayCameraType);
};

/// Sizes in pixels. The window stands for the device's screen, and the game draws to all of it.
class ScreenHelper {
public:
    static int GetDisplayScreenWidth();
    static int GetDisplayScreenHeight();
    static int GetDeviceScreenWidth() { return GetDisplayScreenWidth(); }
    static int GetDeviceScreenHeight() { return GetDisplayScreenHeight(); }
};

/// Only marks its object.
class CaptureEnemyUISignalEmitter : public Component {};

} // namespace pellinor
