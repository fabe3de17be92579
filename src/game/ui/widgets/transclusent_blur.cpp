/*
 * Switches the blur once at start; a UI camera that appears later changes nothing.
 */
#include "game/ui/widgets/transclusent_blur.h"

#include "game/foundation/scene/camera_helper.h"

namespace pellinor {

REGISTER_COMPONENT(TransclusentBlur);

void TransclusentBlur::OnStart() {
    translucentImage->SetBlur(CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI) != nullptr);
}

} // namespace pellinor
