/*
 * Checks how a bar turns a value from 0 to 1 into positions and sizes, first for a normal bar that
 * slides its fill, then for a boss bar that fills an image and moves a marker. Each test builds
 * the bar from markup with its own fields, sets a series of values and compares the resulting
 * layout. Values outside the range are clamped first.
 */
#include "game/ui/widgets/ui_generic_bar.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

class GenericBars : public UITest {
protected:
    // The fields are spliced into the widget's markup, so each caller sets its own limits while
    // the width stays 400.
    UIGenericBar& Bar(const std::string& fields) {
        Show(fmt::format(R"(<panel size="400 40" clip="true"><panel id="layer" anchor="left" size="400 40" bg="red">
            <UIGenericBar fillImage="layer" parentWidth="400" {}/>
            <panel id="indicator" anchor="left" size="8 30"/></panel></panel>)",
                         fields));
        return *Get<UIGenericBar>("layer");
    }
};

TEST_F(GenericBars, ANormalBarSlidesAndMirrorsForTheLeft) {
    // A full bar stands at startPos, 10, and an empty one at 400 - 20 = 380. Half lies midway: 380
    // - 0.5 × 370 = 195. Left gives the same distance with the sign turned.
    for (const auto& [direction, value, x] : {std::tuple{"Right", 1.0f, 10.0f},
                                              {"Right", 0.0f, 380.0f},
                                              {"Right", -3.0f, 380.0f},
                                              {"Right", 0.5f, 195.0f},
                                              {"Left", 1.0f, -10.0f},
                                              {"Left", 0.0f, -380.0f}}) {
        UIGenericBar& bar = Bar(fmt::format(R"(fillDirection="{}" startPos="10" emptySpaceWidth="20")", direction));
        bar.UpdateBarValue(value);
        EXPECT_FLOAT_EQ(bar.GetTransform()->LocalPosition().x, x) << direction << " " << value;
        EXPECT_FLOAT_EQ(bar.CurrentPercentValue(), Clamp01(value));
    }
}

TEST_F(GenericBars, ABossMarkerShrinksOverTheLastTwentiethAtEitherEnd) {
    UIGenericBar& bar = Bar(R"(isBossHP="true" indicator="indicator" startPos="0" indicatorSpaceWidth="8"
        maxHeight="30" minHeight="10" firstPointIndicator="0.95" secondPointIndicator="0.05")");
    RectTransform& marker = *Get<RectTransform>("indicator");
    // The marker has 400 - 8 = 392 to travel, so x is 392 × (1 - value): 0.95 gives 19.6. Between
    // 0.95 and 1 its height falls from 30 to 10, so 0.975 gives 20. At the empty end the pivot
    // changes from 1 to 0.
    for (const auto& [value, height, pivotY, x] : {std::tuple{0.95f, 30.0f, 1.0f, 19.6f},
                                                   {1.0f, 10.0f, 1.0f, 0.0f},
                                                   {0.975f, 20.0f, 1.0f, 9.8f},
                                                   {0.5f, 30.0f, 1.0f, 196.0f},
                                                   {0.0f, 10.0f, 0.0f, 392.0f},
                                                   {2.0f, 10.0f, 1.0f, 0.0f}}) {
        bar.UpdateBarValue(value);
        EXPECT_NEAR(marker.Size().y, height, 1e-4) << value;
        EXPECT_EQ(marker.Pivot().y, pivotY) << value;
        EXPECT_NEAR(marker.LocalPosition().x, x, 1e-3) << value;
        EXPECT_FLOAT_EQ(Get<Image>("layer")->FillAmount(), Clamp01(value));
    }
    EXPECT_EQ(marker.AnchoredPosition().y, 9);
}

} // namespace
} // namespace pellinor
