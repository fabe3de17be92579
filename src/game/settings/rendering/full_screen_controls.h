#pragma once

#include "engine/render/full_screen_pass.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Drives the impact frame, a stylised full-screen flash, from fields that animations and cut-scene tracks change: each
/// frame it copies every changed field to its global shader value and keeps the pass where it says.
class FullScreenControlImpactFrame : public Component {
public:
    void Describe(Fields& fields) override;

    void OnImpactFrameValueChanged();
    void OnRGBValueChanged();
    void OnStepValueChanged();
    void OnColor1ValueChanged();
    void OnColor2ValueChanged();
    void OnStrengthValueChanged();
    void OnDivideValueChanged();

    int _EnableValue = 0;
    Vector4 _RGB_Channel{1, 1, 1, 0};
    Color _Color1{1, 1, 1, 1};
    Color _Color2{0, 0, 0, 0};
    Vector4 _Step{0, 0, 0, 0};
    float _Strength = 0;
    float _Divide = 5;
    PassInjectionPoint injectionPoint = PassInjectionPoint::AfterRenderingPostProcessing;

private:
    void OnUpdate() override;

    Shared<FullScreenPass> _FullScreenImpactFrame;
};

/// Drives the colour inversion in the same way.
class FullScreenControlInvertColor : public Component {
public:
    void Describe(Fields& fields) override;

    void OnInvertColorValueChanged();
    void OnSaturateChanged();
    void OnSmoothChanged();

    float _EnableValue = 0;
    float _Saturate = 1;
    Vector4 _SmoothStep{0, 0, 0, 0};
    PassInjectionPoint injectionPoint = PassInjectionPoint::AfterRenderingPostProcessing;

private:
    void OnUpdate() override;

    Shared<FullScreenPass> _FullScreenInvertColor;
};

} // namespace pellinor
