/*
 * Checks the text helpers that wrap strings in style tags and strip them again, and that the
 * colour styles and colour assets can be loaded. The string helpers change their argument in
 * place, so each check compares the same variable after the call.
 */
#include "engine/scene/asset.h"
#include "game/ui/text_style_assets.h"
#include "game/ui/text_style_utilities.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

using Styles = TextStyleUtilities;

class TextStyles : public UITest {};

TEST_F(TextStyles, StylesWrapInOrderAndComeOffLeavingOtherTags) {
    std::string price = "100";
    Styles::ApplyColorStyleToString(price, ColorStyleEnum::ColorStatusErrorText);
    EXPECT_EQ(price, "<style=ColorStatusErrorText>100</style>");

    std::string faded = "<size=40>Max</size>";
    // The opacity goes on first and the colour around it, and the removal below takes off both but
    // leaves the size tag.
    Styles::ApplyColorWithAlphaStyleToString(faded, OpacityStyleEnum::Opacity50, ColorStyleEnum::ColorWhite);
    EXPECT_EQ(faded, "<style=ColorWhite><style=Opacity50><size=40>Max</size></style></style>");
    Styles::RemoveStyleTagsFromString(faded);
    EXPECT_EQ(faded, "<size=40>Max</size>");

    std::string title = "Gate";
    Styles::ApplyStylesToString(title, {"Opacity85", "ColorWhite"});
    EXPECT_EQ(title, "<style=ColorWhite><style=Opacity85>Gate</style></style>") << "the last name is outermost";

    ExpectError("[TextStyleUtilities.ApplyStyleToString] StyleName is null or empty");
    // An empty name is refused with an error, and the string keeps the tags it already had.
    Styles::ApplyStyleToString(price, "");
    EXPECT_EQ(price, "<style=ColorStatusErrorText>100</style>");
}

TEST_F(TextStyles, EveryColourStyleHasAColourAndTheAssetsResolve) {
    // Casts each index from 0 to 73, so a colour style added beyond these needs a higher bound to
    // be covered.
    for (int index = 0; index < 74; ++index)
        EXPECT_TRUE(Styles::TryGetColorStyle(static_cast<ColorStyleEnum>(index))) << index;

    const auto elements = AssetLibrary::Load<ElementBackgroundMaterials>("ElementBackgroundMaterials");
    EXPECT_EQ(elements->Data().size(), ElementTypeEnum::MemberCount());
    EXPECT_NE(elements->Data().at(ElementTypeEnum::Sin)->color, elements->Data().at(ElementTypeEnum::Blood)->color);
    const auto tabs = AssetLibrary::Load<TabTextColors>("TabTextColors");
    EXPECT_NE(tabs->Data().ActiveTabTextColor(), tabs->Data().InactiveTabTextColor());
}

} // namespace
} // namespace pellinor
