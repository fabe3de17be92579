/*
 * Measures how a rectangle lies in a container, and keeps chosen layouts inside the device's safe
 * area. The tests bring the target's world corners into the container's local space, pin the
 * untested axis to the middle and compare each corner with the container's rect. The safe-area
 * component stores the authored offsets in OnCreated; OnUpdate then compares the screen and the
 * reference size with what Apply last recorded, and reapplies for a short time after a change.
 */
#include "game/ui/widgets/ui_position_helper.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/foundation/scene/camera_helper.h"

namespace pellinor {
namespace {

bool IsInside(const Rect& rect, Vector2 point) {
    return rect.x <= point.x && point.x < rect.XMax() && rect.y <= point.y && point.y < rect.YMax();
}

bool IsSameRect(const Rect& first, const Rect& second) {
    return first.x == second.x && first.y == second.y && first.width == second.width && first.height == second.height;
}

} // namespace

REGISTER_COMPONENT(UISafeArea);

std::array<Vector2, 4> UIPositionHelper::CornersIn(const RectTransform& target, const RectTransform& container,
                                                   UIAxisTypeEnum validateAxis) {
    std::array<Vector2, 4> corners;
    const std::array<Vector3, 4> world = target.WorldCorners();
    for (int index = 0; index < 4; ++index)
        corners[index] = GetValidateCorner(container.InverseTransformPoint(world[index]), container, validateAxis);
    return corners;
}

bool UIPositionHelper::IsInsideContainer(const RectTransform& target, const RectTransform& container,
                                         std::optional<ValidateCornerResultModel>& validateCornerResult,
                                         UIAxisTypeEnum validateAxis) {
    validateCornerResult.reset();
    const Rect rect = container.GetRect();
    for (const Vector2& corner : CornersIn(target, container, validateAxis)) {
        if (!IsInside(rect, corner)) {
            // The result can be all zeros here: a corner exactly on XMax or YMax fails IsInside
            // yet exceeds nothing.
            validateCornerResult = GetValidateCornerResult(rect, corner);
            return false;
        }
    }
    return true;
}

bool UIPositionHelper::IsFurthestCornerInsideContainer(const RectTransform& target, const RectTransform& container,
                                                       std::optional<ValidateCornerResultModel>& validateCornerResult,
                                                       UIAxisTypeEnum validateAxis) {
    validateCornerResult.reset();
    const Rect rect = container.GetRect();
    float furthest = 0;
    for (const Vector2& corner : CornersIn(target, container, validateAxis)) {
        if (IsInside(rect, corner))
            continue;
        const ValidateCornerResultModel result = GetValidateCornerResult(rect, corner);
        // Strictly greater, starting from 0: a corner that merely touches the right or top edge
        // has distance 0 and doesn't count, and of two equal distances the first stays.
        if (const float distance = CalculateExceedDistance(result, validateAxis); distance > furthest) {
            furthest = distance;
            validateCornerResult = result;
        }
    }
    return !validateCornerResult;
}

Vector2 UIPositionHelper::GetValidateCorner(Vector3 corner, const RectTransform& container,
                                            UIAxisTypeEnum validateAxis) {
    const Vector2 size = container.Size();
    const Vector2 pivot = container.Pivot();
    switch (validateAxis) {
    // Local coordinates start at the pivot, so the middle is size * (0.5 - pivot): with a width of
    // 200, pivot 0 gives 100 and pivot 0.5 gives 0. In a container of some size the middle passes
    // the inside test, which leaves the decision to the other axis.
    case UIAxisTypeEnum::YAxis: return {size.x * (0.5f - pivot.x), corner.y};
    case UIAxisTypeEnum::XAxis: return {corner.x, size.y * (0.5f - pivot.y)};
    case UIAxisTypeEnum::Both: break;
    }
    return {corner.x, corner.y};
}

ValidateCornerResultModel UIPositionHelper::GetValidateCornerResult(const Rect& containerRect, Vector2 corner) {
    ValidateCornerResultModel result;
    if (containerRect.x > corner.x)
        result.ExceedLeft = containerRect.x - corner.x;
    else if (corner.x > containerRect.XMax())
        result.ExceedRight = corner.x - containerRect.XMax();
    if (containerRect.y > corner.y)
        result.ExceedBottom = containerRect.y - corner.y;
    else if (corner.y > containerRect.YMax())
        result.ExceedTop = corner.y - containerRect.YMax();
    return result;
}

float UIPositionHelper::CalculateExceedDistance(const ValidateCornerResultModel& exceedResult,
                                                UIAxisTypeEnum validateAxis) {
    const float horizontal = std::max(std::abs(exceedResult.ExceedLeft), std::abs(exceedResult.ExceedRight));
    const float vertical = std::max(std::abs(exceedResult.ExceedTop), std::abs(exceedResult.ExceedBottom));
    switch (validateAxis) {
    case UIAxisTypeEnum::XAxis: return horizontal;
    case UIAxisTypeEnum::YAxis: return vertical;
    case UIAxisTypeEnum::Both: return std::max(horizontal, vertical);
    }
    return 0;
}

Vector2 UIPositionHelper::GetScreenPointCameraMode(const RectTransform& highlightRectTransform,
                                                   Vector3 targetWorldPosition) {
    const Ref<Camera> camera = CameraHelper::TryGetPriorityCamera();
    const RectTransform* parent = highlightRectTransform.ParentRect();
    if (!camera || !parent)
        return {0, 0};
    const Vector3 screen = camera->WorldToScreenPoint(targetWorldPosition);
    return parent->TryScreenToLocal({screen.x, screen.y}).value_or(Vector2(0, 0));
}

void UISafeArea::ControlLayout::Describe(Fields& fields) {
    fields("layout", layout);
    fields("isCenterOnDevice", isCenterOnDevice);
    fields("isIgnoreSafeAreaBottom", isIgnoreSafeAreaBottom);
    fields("adjustType", adjustType);
    fields("boundLeftBottom", boundLeftBottom);
    fields("boundRightTop", boundRightTop);
}

// Must run before the first SetLayout, which overwrites these offsets; reading them later would
// take an adjusted inset for the authored one.
void UISafeArea::ControlLayout::SetPadding() {
    paddingMin = layout->OffsetMin();
    paddingMax = layout->OffsetMax();
}

void UISafeArea::ControlLayout::SetLayout(Vector2 offsetMin, Vector2 offsetMax) {
    layout->SetAnchors({0, 0}, {1, 1});
    if (adjustType == AdjustType::UseSnapBoundInside)
        SetLayoutToUseSnapBoundInside(offsetMin, offsetMax);
    else
        SetLayoutToUseMaxPadding(offsetMin, offsetMax);
}

void UISafeArea::ControlLayout::SetLayoutToUseMaxPadding(Vector2 offsetMin, Vector2 offsetMax) {
    // A positive bottom inset turns negative, so the max below picks any authored bottom padding
    // of 0 or more.
    if (isIgnoreSafeAreaBottom)
        offsetMin.y = -offsetMin.y;
    if (isCenterOnDevice) {
        // One margin for both sides of an axis, the larger of the two, keeps the centre in place:
        // 40 on the left and 0 on the right give 40 on each. The authored padding plays no part
        // here.
        const Vector2 margin(std::max(offsetMin.x, -offsetMax.x), std::max(offsetMin.y, -offsetMax.y));
        newOffsetMin = margin;
        return layout->SetOffsets(margin, -margin);
    }
    // Max offsets are negative inwards, hence min for them: a safe top of -50 against an authored
    // -80 keeps -80, while a safe bottom of 30 against an authored 20 gives 30.
    newOffsetMin = glm::max(offsetMin, paddingMin);
    layout->SetOffsets(newOffsetMin, glm::min(offsetMax, paddingMax));
}

void UISafeArea::ControlLayout::SetLayoutToUseSnapBoundInside(Vector2 offsetMin, Vector2 offsetMax) {
    newOffsetMin = {GetOffsetKeepBound(boundLeftBottom.x, paddingMin.x, offsetMin.x),
                    GetOffsetKeepBound(boundLeftBottom.y, paddingMin.y, offsetMin.y)};
    const Vector2 newOffsetMax(-GetOffsetKeepBound(boundRightTop.x, -paddingMax.x, -offsetMax.x),
                               -GetOffsetKeepBound(boundRightTop.y, -paddingMax.y, -offsetMax.y));
    layout->SetOffsets(newOffsetMin, newOffsetMax);
}

// With bound 20 and padding 10, a safe inset of 50 passes the limit of 30 and gives 30, while 25
// gives 10. At exactly 30 both branches give 10, so the offset doesn't jump.
float UISafeArea::ControlLayout::GetOffsetKeepBound(float bound, float padding, float safeZoneOffset) {
    return safeZoneOffset >= bound + padding ? safeZoneOffset - bound : padding;
}

void UISafeArea::Describe(Fields& fields) {
    fields("rectReference", rectReference);
    fields("controlLayoutArea", controlLayoutArea);
}

void UISafeArea::OnCreated() {
    for (ControlLayout& control : controlLayoutArea)
        control.SetPadding();
}

void UISafeArea::OnUpdate() {
    const Screen& screen = Service<Screen>();
    const Rect safeArea = screen.SafeArea();
    const Vector2 referenceSize = rectReference->Size();
    const Vector2 resized = referenceSize - cachedReferenceSize;
    // The 1e-10 is compared with a squared length, so size changes under 1e-5 units don't restart
    // the timer. The first update always does, as no safe area is recorded yet.
    if (!currentSafeAreaRect || !IsSameRect(*currentSafeAreaRect, safeArea) || glm::dot(resized, resized) >= 1e-10f)
        timeCount = 0;
    if (timeCount >= TIME_LAYOUT_DELAY)
        return;
    Apply(safeArea);
    timeCount += Clock::DeltaTime();
}

void UISafeArea::Apply(const Rect& safeArea) {
    const Screen& screen = Service<Screen>();
    const Vector2 screenSize(float(screen.Width()), float(screen.Height()));
    // Recorded on each call, as is currentSafeAreaRect below; without either, OnUpdate would keep
    // seeing a change and never stop applying.
    cachedReferenceSize = rectReference->Size();
    convertX = cachedReferenceSize.x / screenSize.x;
    convertY = cachedReferenceSize.y / screenSize.y;
    // On a 1000 by 2000 screen with a 500 by 1000 reference both factors are 0.5; a safe area from
    // y 60 to 1900 gives a bottom offset of 30 and a top offset of -50.
    const Vector2 offsetMin(safeArea.x * convertX, safeArea.y * convertY);
    const Vector2 offsetMax(-(screenSize.x - safeArea.XMax()) * convertX, -(screenSize.y - safeArea.YMax()) * convertY);
    for (ControlLayout& control : controlLayoutArea)
        control.SetLayout(offsetMin, offsetMax);
    currentSafeAreaRect = safeArea;
}

} // namespace pellinor
