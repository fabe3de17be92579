#pragma once

#include "engine/core/object.h"

#include <vector>

namespace engine {

class CameraBrain;
class CameraTargetGroup;
class StateDrivenCamera;
class VirtualCamera;

/// The enabled parts of every camera rig, oldest first. In the camera phase it moves the groups, then runs the brains.
class CameraSystem : public Object {
public:
    CameraSystem();

    std::vector<Ref<CameraBrain>> brains;
    std::vector<Ref<CameraTargetGroup>> groups;
    std::vector<Ref<StateDrivenCamera>> selectors;
    std::vector<Ref<VirtualCamera>> cameras;

private:
    void Run();
};

} // namespace engine
