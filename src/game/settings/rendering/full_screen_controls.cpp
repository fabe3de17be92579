/*
 * Two components push their fields into global shader values, and there are two routes to the same
 * globals. The public change handlers write one value at once, without comparing, while OnUpdate
 * compares each field with the current global and writes where they differ. Because OnUpdate reads
 * the global itself and not a remembered copy, a value that other code overwrites is put back at
 * the next update. The handlers leave the injection point alone; it follows its field in OnUpdate.
 */
#include "game/settings/rendering/full_screen_controls.h"

#include "engine/core/service.h"
#include "engine/render/render_world.h"

namespace pellinor {
namespace {

constexpr char IMPACT_ENABLE[] = "_ImpactFrameEnableValue";
constexpr char IMPACT_CHANNEL[] = "_ImpactFrame_RGB_Channel";
constexpr char IMPACT_COLOR1[] = "_ImpactColor1";
constexpr char IMPACT_COLOR2[] = "_ImpactColor2";
constexpr char IMPACT_STEP[] = "_ImpactStep";
constexpr char IMPACT_STRENGTH[] = "_ImpactStrength";
constexpr char IMPACT_DIVIDE[] = "_ImpactDivide";
constexpr char INVERT_ENABLE[] = "_InvertColorEnableValue";
constexpr char INVERT_SATURATE[] = "_InvertColorSaturate";
constexpr char INVERT_SMOOTH_STEP[] = "_InvertColorSmoothStep";

RenderWorld& World() {
    return Service<RenderWorld>();
}

/// Enable values are whole numbers, a half going to the even one.
float Whole(float value) {
    return float(RoundHalfToEven(value));
}

// The squared length of the difference is tested, so 1e-10 stands for a distance of 0.00001. One
// component off by 0.001 gives 0.000001 and is written; off by 0.000001 it gives 1e-12 and is
// left.
void WriteWhenMoved(const char* name, Vector4 value) {
    const Vector4 difference = World().GetGlobalVector(name) - value;
    if (glm::dot(difference, difference) >= 1e-10f)
        World().SetGlobalVector(name, value);
}

// There is no tolerance here, unlike for vectors: the smallest change in a float gets through.
void WriteWhenDifferent(const char* name, float value) {
    if (World().GetGlobalFloat(name) != value)
        World().SetGlobalFloat(name, value);
}

// A component without a pass is allowed and does nothing here. The setter is called only when the
// point really differs, so an unchanged field costs one comparison a frame.
void KeepInjectionPoint(const Shared<FullScreenPass>& pass, PassInjectionPoint point) {
    if (pass && pass->InjectionPoint() != point)
        pass->SetInjectionPoint(point);
}

} // namespace

REGISTER_COMPONENT(FullScreenControlImpactFrame);
REGISTER_COMPONENT(FullScreenControlInvertColor);

void FullScreenControlImpactFrame::Describe(Fields& fields) {
    fields.Optional("_EnableValue", _EnableValue);
    fields.Optional("_RGB_Channel", _RGB_Channel);
    fields.Optional("_Color1", _Color1);
    fields.Optional("_Color2", _Color2);
    fields.Optional("_Step", _Step);
    fields.Optional("_Strength", _Strength);
    fields.Optional("_Divide", _Divide);
    fields.Optional("injectionPoint", injectionPoint);
    fields.Optional("_FullScreenImpactFrame", _FullScreenImpactFrame);
}

void FullScreenControlImpactFrame::OnImpactFrameValueChanged() {
    World().SetGlobalFloat(IMPACT_ENABLE, float(_EnableValue));
}
void FullScreenControlImpactFrame::OnRGBValueChanged() {
    World().SetGlobalVector(IMPACT_CHANNEL, _RGB_Channel);
}
void FullScreenControlImpactFrame::OnStepValueChanged() {
    World().SetGlobalVector(IMPACT_STEP, _Step);
}
void FullScreenControlImpactFrame::OnColor1ValueChanged() {
    World().SetGlobalVector(IMPACT_COLOR1, _Color1.ToVector());
}
void FullScreenControlImpactFrame::OnColor2ValueChanged() {
    World().SetGlobalVector(IMPACT_COLOR2, _Color2.ToVector());
}
void FullScreenControlImpactFrame::OnStrengthValueChanged() {
    World().SetGlobalFloat(IMPACT_STRENGTH, _Strength);
}
void FullScreenControlImpactFrame::OnDivideValueChanged() {
    World().SetGlobalFloat(IMPACT_DIVIDE, _Divide);
}

void FullScreenControlImpactFrame::OnUpdate() {
    // The field is an int, so small values convert to float exactly and the global compares equal
    // once it has been written.
    WriteWhenDifferent(IMPACT_ENABLE, float(_EnableValue));
    WriteWhenMoved(IMPACT_CHANNEL, _RGB_Channel);
    WriteWhenMoved(IMPACT_COLOR1, _Color1.ToVector());
    WriteWhenMoved(IMPACT_COLOR2, _Color2.ToVector());
    WriteWhenMoved(IMPACT_STEP, _Step);
    WriteWhenDifferent(IMPACT_STRENGTH, _Strength);
    WriteWhenDifferent(IMPACT_DIVIDE, _Divide);
    KeepInjectionPoint(_FullScreenImpactFrame, injectionPoint);
}

void FullScreenControlInvertColor::Describe(Fields& fields) {
    fields.Optional("_EnableValue", _EnableValue);
    fields.Optional("_Saturate", _Saturate);
    fields.Optional("_SmoothStep", _SmoothStep);
    fields.Optional("injectionPoint", injectionPoint);
    fields.Optional("_FullScreenInvertColor", _FullScreenInvertColor);
}

void FullScreenControlInvertColor::OnInvertColorValueChanged() {
    World().SetGlobalFloat(INVERT_ENABLE, Whole(_EnableValue));
}
void FullScreenControlInvertColor::OnSaturateChanged() {
    World().SetGlobalFloat(INVERT_SATURATE, _Saturate);
}
void FullScreenControlInvertColor::OnSmoothChanged() {
    World().SetGlobalVector(INVERT_SMOOTH_STEP, _SmoothStep);
}

void FullScreenControlInvertColor::OnUpdate() {
    // Compared with the unrounded field, so a field between whole numbers is written again every frame.
    if (World().GetGlobalFloat(INVERT_ENABLE) != _EnableValue)
        OnInvertColorValueChanged();
    WriteWhenDifferent(INVERT_SATURATE, _Saturate);
    WriteWhenMoved(INVERT_SMOOTH_STEP, _SmoothStep);
    KeepInjectionPoint(_FullScreenInvertColor, injectionPoint);
}

} // namespace pellinor
