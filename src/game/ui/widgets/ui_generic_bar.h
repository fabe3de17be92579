#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// One layer of a horizontal value bar, such as a character's health or shield. It slides inside a masked parent, or,
/// for a boss, fills an image with a marker on its edge that shrinks near both ends.
class UIGenericBar : public Component {
public:
    enum class FillDirection { Left = 0, Right = 1 };

    void Describe(Fields& fields) override;
    /// Kept within 0 and 1.
    void UpdateBarValue(float percentValue);
    void SetBarColor(Color color) { fillImage->SetColor(color); }
    float CurrentPercentValue() const { return currentPercentValue; }

private:
    void NormalCharacterHpbarUpdateValue();
    void BossCharacterHpbarUpdateValue();
    void IndicatorSizeCalculate();

    FillDirection fillDirection = FillDirection::Right;
    float startPos = 0;
    float emptySpaceWidth = 0;
    float parentWidth = 0;
    Ref<Image> fillImage;
    float currentPercentValue = 1;
    bool isBossHP = false;
    Ref<RectTransform> indicator;
    float indicatorSpaceWidth = 0;
    float maxHeight = 0;
    float minHeight = 0;
    float firstPointIndicator = 0;
    float secondPointIndicator = 0;
    float firstPointIndicatorPosY = 9;
    float secondPointIndicatorPosY = -41;
};

} // namespace pellinor
