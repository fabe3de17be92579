/*
 * Checks two special-offer widgets built from small pieces of markup: the grid of offer tiles and
 * the button for more offers. Each is initialised, shown, pressed through the UI and disposed,
 * while listeners collect the presses they report.
 */
#include "engine/animation/animator.h"
#include "game/shop/widgets/ui_special_offer_grid.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

class SpecialOfferGrid : public UIKitTest {};

// Tiles are made as needed and kept: a later, smaller grid hides the ones it does not need, and the special-offers tile
// shows exactly when there is a popup package, always last.
TEST_F(SpecialOfferGrid, AGridShowsItsOffersAndThePackageTileLastAndKeepsItsTiles) {
    // The package tile is part of the markup, so it is in the panel before any offer tile has been
    // made from the template.
    const Ref<SceneObject> screen = Build(R"(<canvas>
        <panel id="grid" anchor="center" size="480 auto" layout="grid" cell="152 136" gap="12">
          <UISpecialOfferGrid nodeTemplate="@OfferGridTile" content="self"/>
          <use id="popupPackage" template="OfferGridPopupTile"/>
        </panel></canvas>)");
    UISpecialOfferGrid& grid = *screen->FindById("grid")->GetComponent<UISpecialOfferGrid>();
    grid.Init();
    std::vector<std::string> tapped;
    int packageTaps = 0;
    grid.EventOfferButtonClicked.Add(&listener, [&](const std::string& id) { tapped.push_back(id); });
    grid.EventOfferPopupButtonClicked.Add(&listener, [&] { ++packageTaps; });

    // Three offers with a package, then one offer without, fed to the same grid so that the second
    // pass has tiles left over.
    UISpecialOfferGridModel model;
    for (const char* id : {"a", "b", "c"})
        model.OfferModels.push_back({.Id = id, .LocalizedText = std::string("Pack ") + id});
    model.PopupPackageModel = UISpecialOfferGridNodeModel{.LocalizedText = "Ends in 3h"};
    grid.Populate(&model);
    Frames(2);
    EXPECT_EQ(grid.ShownOfferCount(), 3);
    EXPECT_TRUE(grid.IsPopupPackageShown());
    // The offers take children 0 to 2, so index 3 is the place right after them.
    EXPECT_EQ(screen->FindById("grid")->GetTransform()->GetChild(3)->GetSceneObject()->Id(), "popupPackage")
        << "the package tile comes last";
    // The second tile has to report "b", the id of its own offer and not its position.
    PressButton("OfferGridTile[1]");
    PressButton("popupPackage");
    EXPECT_THAT(tapped, testing::ElementsAre("b"));
    EXPECT_EQ(packageTaps, 1);

    // Changes the tile's text directly, without filling the grid again, as a running countdown
    // needs.
    grid.SetPopupPackageText("Ends in 2h");
    EXPECT_EQ(TextOf("popupPackage/text"), "Ends in 2h");
    // Drops "b" and "c" and the package, so two tiles and the package tile must go out of view.
    model.OfferModels.resize(1);
    model.PopupPackageModel.reset();
    grid.Populate(&model);
    Frames(2);
    EXPECT_EQ(grid.ShownOfferCount(), 1);
    EXPECT_FALSE(grid.IsPopupPackageShown());
    EXPECT_EQ(FindAll("OfferGridTile").size(), 1u) << "the other two are kept out of view";
    grid.Dispose();
}

TEST_F(SpecialOfferGrid, TheMoreOffersButtonEasesInAndOutAndReportsItsPress) {
    const Ref<SceneObject> screen = Build(R"(<canvas>
        <panel id="more" anchor="center" size="240 120" animator="Popup">
          <UISpecialOfferPopupSidebarMoreOffer animator="self" gameButton="moreButton"/>
          <button id="moreButton" look="secondary" text="More"/>
        </panel></canvas>)");
    UISpecialOfferPopupSidebarMoreOffer& more =
        *screen->FindById("more")->GetComponent<UISpecialOfferPopupSidebarMoreOffer>();
    more.Init();
    int presses = 0;
    more.EventMoreOfferButtonClicked.Add(&listener, [&] { ++presses; });
    const Ref<Animator> animator = screen->FindById("more")->GetComponent<Animator>();
    more.Show();
    // Leaves the animator time to get into its state before it is asked for it; the same goes for
    // hiding below.
    Seconds(0.5);
    EXPECT_TRUE(animator->IsInState("Show"));
    // Pressed while the widget is shown, and one press must be reported once.
    PressButton("moreButton");
    EXPECT_EQ(presses, 1);
    more.Hide();
    Seconds(0.5);
    EXPECT_TRUE(animator->IsInState("Hide"));
    more.Dispose();
}

} // namespace
} // namespace pellinor
