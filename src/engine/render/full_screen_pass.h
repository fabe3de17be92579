#pragma once

#include "engine/scene/asset.h"

namespace engine {

/// Where a full-screen pass runs in the frame.
enum class PassInjectionPoint {
    BeforeRenderingTransparents,
    BeforeRenderingPostProcessing,
    AfterRenderingPostProcessing
};

/// A full-screen effect of the renderer, drawn over the 3D picture while its global values switch it on.
///
/// | `effect` | Reads |
/// |---|---|
/// | "impact_frame" | `_ImpactFrameEnableValue` (1 draws it), `_ImpactFrame_RGB_Channel` (weights of the brightness),
/// `_ImpactColor1` (bright side), `_ImpactColor2` (dark side), `_ImpactStep` (x: the threshold), `_ImpactStrength`,
/// `_ImpactDivide` (bands) | | "invert_color" | `_InvertColorEnableValue` (1 or more draws it), `_InvertColorSaturate`,
/// `_InvertColorSmoothStep` (x, y: the edges of the blend) |
class FullScreenPass : public Asset {
public:
    void Describe(Fields& fields) override;

    PassInjectionPoint InjectionPoint() const { return injectionPoint; }
    void SetInjectionPoint(PassInjectionPoint value) { injectionPoint = value; }

private:
    std::string effect;
    PassInjectionPoint injectionPoint = PassInjectionPoint::AfterRenderingPostProcessing;
};

} // namespace engine
