#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

using ToggleLooks = UIKitTest;

// The game's toggle draws its on look over its own box, as the theme shows it: a chosen tab is lit, with dark words,
// where its off background drawn over the look left it barely brighter than the tabs beside it.
TEST_F(ToggleLooks, AChosenTabIsLitOverItsBox) {
    Build(R"(<canvas><panel anchor="center" size="700 88" layout="row" gap="12"><ToggleGroup/>
               <toggle id="chosen" look="tab" text="Stage" on="true"/><toggle id="other" look="tab" text="Squad"/>
             </panel></canvas>)");
    Seconds(0.5);
    const TexturePtr shot = Shot();
    const auto brightness = [&](std::string_view id) {
        const Rect box = RectOf(id);
        const Color pixel = shot->GetPixel(int(box.x + 24), int(box.Center().y));
        return (pixel.r + pixel.g + pixel.b) / 3;
    };
    EXPECT_GT(brightness("chosen"), 0.55f);
    EXPECT_LT(brightness("other"), 0.15f);
}

} // namespace
} // namespace pellinor
