/*
 * A value from 0 to 1 is drawn as a horizontal bar in one of two ways. Normally the component
 * slides its own transform; for a boss it sets the image's fill and, if there is a marker, places
 * it on the edge and then sizes it. `UpdateBarValue` is the entry to both paths and stores the
 * clamped value they read.
 */
#include "game/ui/widgets/ui_generic_bar.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

} // namespace

REGISTER_COMPONENT(UIGenericBar);

void UIGenericBar::Describe(Fields& fields) {
    fields("fillDirection", fillDirection);
    fields("startPos", startPos);
    fields("emptySpaceWidth", emptySpaceWidth);
    fields("parentWidth", parentWidth);
    fields("fillImage", fillImage);
    fields("isBossHP", isBossHP);
    fields.Optional("indicator", indicator);
    fields("indicatorSpaceWidth", indicatorSpaceWidth);
    fields("maxHeight", maxHeight);
    fields("minHeight", minHeight);
    fields("firstPointIndicator", firstPointIndicator);
    fields("secondPointIndicator", secondPointIndicator);
    fields("firstPointIndicatorPosY", firstPointIndicatorPosY);
    fields("secondPointIndicatorPosY", secondPointIndicatorPosY);
}

void UIGenericBar::UpdateBarValue(float percentValue) {
    currentPercentValue = Clamp01(percentValue);
    if (isBossHP)
        BossCharacterHpbarUpdateValue();
    else
        NormalCharacterHpbarUpdateValue();
}

void UIGenericBar::NormalCharacterHpbarUpdateValue() {
    const float emptied = Clamp01(1 - currentPercentValue);
    // A full bar rests at `startPos`, an empty one at `parentWidth - emptySpaceWidth`. With 0, 200
    // and 20, a value of 0.25 gives 180 * 0.75 = 135, or -135 for `Left`.
    const float x = startPos + (parentWidth - emptySpaceWidth - startPos) * emptied;
    Transform& transform = *GetTransform();
    const Vector3 position = transform.LocalPosition();
    switch (fillDirection) {
    case FillDirection::Right: return transform.SetLocalPosition({x, position.y, position.z});
    case FillDirection::Left: return transform.SetLocalPosition({-x, position.y, position.z});
    }
    // Both cases return, so only a value outside the enum gets here.
    LOG.Error("this direction doesn't exist");
}

void UIGenericBar::BossCharacterHpbarUpdateValue() {
    fillImage->SetFillAmount(currentPercentValue);
    if (!indicator)
        return;
    const float emptied = Clamp01(1 - currentPercentValue);
    const float width = parentWidth - indicatorSpaceWidth;
    const Vector3 position = indicator->LocalPosition();
    switch (fillDirection) {
    case FillDirection::Right:
        indicator->SetLocalPosition({startPos + (width - startPos) * emptied, position.y, position.z});
        break;
    case FillDirection::Left:
        // Mirrors the `Right` case: full is at `width`, empty at `startPos`. With a start of 0 and
        // a width of 190, a value of 0.25 gives 47.5 here and 142.5 there.
        indicator->SetLocalPosition({width + (startPos - width) * emptied, position.y, position.z});
        break;
    default: return LOG.Error("this direction doesn't exist");
    }
    IndicatorSizeCalculate();
}

// Runs after the marker has been placed, because it reads that x back and changes only the
// vertical position.
void UIGenericBar::IndicatorSizeCalculate() {
    const float value = currentPercentValue;
    float height = maxHeight;
    // Over the last twentieth beyond either end point the marker shrinks, hanging from the top or standing on the
    // bottom.
    if (value >= firstPointIndicator) {
        indicator->SetPivot({0, 1});
        indicator->SetAnchoredPosition({indicator->AnchoredPosition().x, firstPointIndicatorPosY});
        // Here 1 means full height, while in the lower branch 1 means `minHeight`. With end points
        // 0.95 and 0.05 and heights from 10 to 50, values of 0.975 and 0.025 both give 30. At the
        // end points themselves the height is still `maxHeight`, so it does not jump.
        const float shrink = Clamp01(1 - 20 * (value - firstPointIndicator));
        height = minHeight + shrink * (maxHeight - minHeight);
    } else if (value <= secondPointIndicator) {
        indicator->SetPivot({0, 0});
        indicator->SetAnchoredPosition({indicator->AnchoredPosition().x, secondPointIndicatorPosY});
        const float shrink = Clamp01(20 * (secondPointIndicator - value));
        height = maxHeight + shrink * (minHeight - maxHeight);
    }
    indicator->SetSize(VERTICAL, height);
}

} // namespace pellinor
