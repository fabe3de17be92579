/*
 * Checks how pages, backgrounds and parent anchors are loaded, looked up and let go, and which
 * asset name a screen's layout selects. A page request returns an id at once and the page arrives
 * some frames later; the page stays until its last id is released, and a page set keeps such ids
 * together. Frames therefore stands between a request and the checks on its result. Expected
 * errors are announced before the call that logs them.
 */
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/process_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/ui/pages/background_visualizer.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/pages/ui_configuration.h"
#include "game/ui/pages/ui_page_enum.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/pages/ui_parent.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class PageLoader : public UIKitTest {};

/// A background that only remembers whether it shows.
class TestBackground : public BaseUIBackground {
public:
    void InstantShow() override { isShown = true; }
    void InstantHide() override { isShown = false; }
    bool isShown = false;
};
// Lets the markup below create the component by its name.
REGISTER_COMPONENT(TestBackground);

// Opens up the inherited loader, so that tests can see which backgrounds it holds as well as which
// events were raised.
class TestBackgrounds : public BaseUIBackgroundVisualizer<TestBackground> {
public:
    Ref<TestBackground> Instance(const std::string& name) const {
        return loader->TryGetComponentByName<TestBackground>(name);
    }
    bool Holds(const std::string& name) const { return loader->IsAssetInstanceReferenceExist(name); }
};

TEST_F(PageLoader, ACanvasPageGoesBackToTheSortingOrderItWasMadeWith) {
    const Ref<SceneObject> page = Build(R"(<canvas id="canvas" order="35"><BaseUICanvas/></canvas>)");
    BaseUICanvas& canvas = *page->GetComponent<BaseUICanvas>();
    EXPECT_EQ(canvas.DefaultSortingOrder(), 35);
    // Changes only the live order. If it also replaced the default, the reset below would go back
    // to 90 instead of 35.
    canvas.SetCanvasSortingOrder(90);
    EXPECT_EQ(canvas.GetCanvas()->SortingOrder(), 90);
    EXPECT_EQ(canvas.DefaultSortingOrder(), 35) << "a raised order is not the one to go back to";
    canvas.ResetCanvasSortOrder();
    EXPECT_EQ(canvas.GetCanvas()->SortingOrder(), 35);
}

TEST_F(PageLoader, AnIdLetGoBeforeThePageArrivesIsNeverCalledBack) {
    int arrived = 0;
    const Guid quitter = Pages().LoadUIPage(UIPageEnum::PopupCanvas, Bind(&listener, [](const Ref<BaseUIPage>&) {
                                                ADD_FAILURE() << "called back after its release";
                                            }));
    const Guid keeper = Pages().LoadUIPage(
        UIPageEnum::PopupCanvas, Bind(&listener, [&](const Ref<BaseUIPage>& page) { arrived += page != nullptr; }));
    // Released before any frame has run, while the page is still on its way. The other request for
    // the same page must go on undisturbed.
    Pages().UnloadUIPage(quitter);
    Frames(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Pages().HasUIPage(UIPageEnum::PopupCanvas));

    // A page that is there already answers at once, and the last id lets it go.
    const Guid again = Pages().LoadUIPage(
        UIPageEnum::PopupCanvas, Bind(&listener, [&](const Ref<BaseUIPage>& page) { arrived += page != nullptr; }));
    // No frame has run since the request, so the callback came from inside the call.
    EXPECT_EQ(arrived, 2);
    // Two ids still hold the page, since the first was released earlier. The count reaches 0 only
    // when both are gone.
    Pages().UnloadUIPage(keeper);
    Pages().UnloadUIPage(again);
    Frame();
    EXPECT_EQ(Pages().LoadCount(), 0);
    ExpectError("Page info for UI page PopupCanvas could not be found");
    EXPECT_FALSE(Pages().HasUIPage(UIPageEnum::PopupCanvas));
}

// A background asked for while another still loads takes its place: the first only reports that it has loaded, and the
// second, once there, hides it. A background hidden while it loads is let go.
TEST_F(PageLoader, TheLatestBackgroundAskedForIsShownAndHidesThePreviousOne) {
    Mount(R"(<panel address="Dawn"><TestBackground/></panel><panel address="Dusk"><TestBackground/></panel>
           <panel address="Noon"><TestBackground/></panel>)");
    TestBackgrounds backgrounds;
    backgrounds.Init();
    std::vector<std::string> events;
    backgrounds.EventShowBackground.Add(&listener, [&](const std::string& name) { events.push_back("show " + name); });
    backgrounds.EventHideBackground.Add(&listener, [&](const std::string& name) { events.push_back("hide " + name); });
    const auto loaded = [&](const std::string& name) {
        // The name is copied into the callback, which runs frames later, when the string passed in
        // no longer exists.
        return Bind(&listener, [&events, name] { events.push_back("loaded " + name); });
    };

    backgrounds.ShowBackground("Dawn", loaded("Dawn"));
    // Asked for before Dawn has arrived. Dawn still reports that it has loaded but raises no show
    // event, and it is hidden once Dusk is there. It counts as the previous background all the
    // same.
    backgrounds.ShowBackground("Dusk", loaded("Dusk"));
    Frames(3);
    EXPECT_EQ(Join(events, ", "), "loaded Dawn, loaded Dusk, show Dusk, hide Dawn");
    EXPECT_EQ(std::tuple(backgrounds.CurrentBackground(), backgrounds.PrevBackground()), std::tuple("Dusk", "Dawn"));
    ASSERT_TRUE(backgrounds.Instance("Dawn") && backgrounds.Instance("Dusk"));
    EXPECT_FALSE(backgrounds.Instance("Dawn")->isShown);
    EXPECT_TRUE(backgrounds.Instance("Dusk")->isShown);

    events.clear();
    backgrounds.ShowBackground("Noon", loaded("Noon"));
    backgrounds.HideBackground("");
    // No frame has run since Noon was asked for, so it is still loading. It is dropped without its
    // callback, and Dusk, which it never replaced, stays visible.
    backgrounds.HideCurrentBackground();
    Frames(3);
    EXPECT_EQ(Join(events, ", "), "hide ") << "neither loaded nor shown";
    EXPECT_FALSE(backgrounds.Holds("Noon"));
    EXPECT_TRUE(backgrounds.Instance("Dusk")->isShown);
    backgrounds.Dispose();
}

TEST_F(PageLoader, ASetOfPagesWaitsForTheLastOneAndLetsThemAllGoTogether) {
    UIPageSet set;
    std::vector<UIPageEnum> arrived;
    const auto note = [&](UIPageEnum page) {
        // Only a page that really arrived is noted, so the length of the list counts successful
        // loads.
        return Bind(&listener, [&arrived, page](const Ref<BaseUIPage>& loaded) {
            if (loaded)
                arrived.push_back(page);
        });
    };
    auto wait = set.Load(Pages(), {{UIPageEnum::PopupCanvas, note(UIPageEnum::PopupCanvas)},
                                   {UIPageEnum::ShopBGCanvas, note(UIPageEnum::ShopBGCanvas)}});
    // The wait lasts until both pages have arrived, but their ids can be read straight away. A
    // page that was not asked for has an empty id.
    EXPECT_TRUE(wait.KeepWaiting());
    EXPECT_FALSE(set.IsEmpty());
    EXPECT_FALSE(set.IdOf(UIPageEnum::ShopBGCanvas).IsEmpty());
    EXPECT_TRUE(set.IdOf(UIPageEnum::Shop).IsEmpty());
    Frames(3);
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_EQ(arrived, (std::vector{UIPageEnum::PopupCanvas, UIPageEnum::ShopBGCanvas}));
    EXPECT_EQ(Pages().LoadCount(), 2);

    // A page held already is not asked for again.
    const Guid popup = set.IdOf(UIPageEnum::PopupCanvas);
    // There is nothing to wait for, the id stays the same, and the callback is not called again:
    // the list of arrivals remains at two.
    EXPECT_FALSE(set.Load(Pages(), {{UIPageEnum::PopupCanvas, note(UIPageEnum::PopupCanvas)}}).KeepWaiting());
    EXPECT_EQ(set.IdOf(UIPageEnum::PopupCanvas), popup);
    EXPECT_EQ(Pages().LoadCount(), 2);
    EXPECT_EQ(Count(arrived), 2);

    // A refused request is kept as nothing to wait for or let go.
    ExpectError("Page type should not be null");
    EXPECT_FALSE(set.Load(Pages(), {{UIPageEnum()}}).KeepWaiting());
    // One call releases both pages, and the load count is 0 before another frame runs.
    set.Unload();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(Pages().LoadCount(), 0);
    Frame();
    EXPECT_FALSE(Pages().IsHeld(set.IdOf(UIPageEnum::PopupCanvas)));
}

TEST_F(PageLoader, APageWithoutAnAssetForALayoutHasNothingToLoad) {
    ExpectError("Asset name is null or empty");
    // The first name serves the phone layout and the second the desktop one. A layout that finds
    // no name gets no value, after an error is logged.
    const UIPageColumns page{"ShopPanel", "ShopPanel_Desktop", ""};
    EXPECT_EQ(page.TryGetAssetName(UIConfigurationEnum::Mobile19Point5By9), "ShopPanel");
    EXPECT_EQ(page.TryGetAssetName(UIConfigurationEnum::Desktop16By9), "ShopPanel_Desktop");
    EXPECT_EQ(page.TryGetAssetName(UIConfigurationEnum::Tablet4By3), std::nullopt);
}

// A phone takes the wide layout past the midpoint of the two shapes, a tablet the desktop one past its own; a density
// that cannot be read makes a tablet of any screen.
TEST_F(PageLoader, TheScreensSizeAndDensityChooseTheLayout) {
    using enum UIConfigurationEnum;
    ProcessSettings& settings = Service<ProcessSettings>();
    // The settings are shared, so the density is kept and put back after the loop. A failed EXPECT
    // does not leave the test, so the restoring line is still reached.
    const float dpi = settings.screenDpi;
    // The phone shapes 16:9 (1.78) and 19.5:9 (2.17) meet at about 1.97, so 2160x1080 with 2.0
    // takes the wider one. Tablets divide between 4:3 (1.33) and 16:9 at about 1.56, so 1920x1200
    // with 1.6 takes the desktop layout. At density 0 even 1920x1080, a phone at 400, counts as a
    // tablet and gets the desktop layout.
    const std::tuple<int, int, float, UIConfigurationEnum> devices[] = {
        {2340, 1080, 400, Mobile19Point5By9}, {1920, 1080, 400, Mobile16By9},  {2160, 1080, 400, Mobile19Point5By9},
        {2048, 1536, 264, Tablet4By3},        {1920, 1200, 224, Desktop16By9}, {1920, 1080, 0, Desktop16By9},
        {1440, 1080, 0, Tablet4By3}};
    for (const auto& [width, height, density, expected] : devices) {
        Service<Screen>().SetSize(width, height);
        settings.screenDpi = density;
        EXPECT_EQ(UIConfigurationHelper::GetClosestConfiguration(), expected)
            << width << "x" << height << " " << density;
    }
    settings.screenDpi = dpi;

    EXPECT_EQ(UIPageEnum::Operation->TryGetAssetName(Tablet4By3), "Operations_MainPanel_Desktop");
    EXPECT_EQ(UIPageEnum::Shop->TryGetAssetName(Tablet4By3), "Shop_Default_Canvas");
    // Both phone layouts must lead to the same asset for each page, so choosing between them never
    // changes which page is loaded.
    for (const UIPageEnum page : UIPageEnum::Members())
        EXPECT_EQ(page->TryGetAssetName(Mobile16By9), page->TryGetAssetName(Mobile19Point5By9)) << page.ToString();
}

TEST_F(PageLoader, AReplacedAnchorLeavesTheLiveOneRegistered) {
    ExpectError("already exist when register UI parent type");
    const Ref<SceneObject> first = Build(R"(<object><UIParentIdentifier type="MainmenuCanvas"/></object>)");
    const Ref<SceneObject> second = Build(R"(<object><UIParentIdentifier type="MainmenuCanvas"/></object>)");
    EXPECT_EQ(UIParentHelper::TryGetParent(UIParentTypeEnum::MainmenuCanvas), second->GetTransform());
    // The entry for this type now belongs to the second anchor. The first one's removal must leave
    // it alone; clearing by type alone would lose the live anchor.
    Destroy(first);
    Frame();
    EXPECT_EQ(UIParentHelper::TryGetParent(UIParentTypeEnum::MainmenuCanvas), second->GetTransform());
    Destroy(second);
    Frame();
    EXPECT_FALSE(UIParentHelper::TryGetParent(UIParentTypeEnum::MainmenuCanvas));
}

TEST_F(PageLoader, EveryTemplateOfTheKitBuildsWithItsFieldsBound) {
    for (const char* address : {"RewardItemBig",
                                "RewardItemSmall",
                                "RewardGroupRow",
                                "RewardNoticeLine",
                                "AccumulateRewardNode",
                                "AccumulatedRewardPopup",
                                "GenericRewardPopup",
                                "TooltipLine",
                                "TooltipBox",
                                "TooltipPanel",
                                "CautionPopup",
                                "RarityStar",
                                "RarityStarRow",
                                "CharacterSlot",
                                "PopupBadge",
                                "ConfirmPopup",
                                "CurrencyInsufficientPopup",
                                "WebViewPopup",
                                "ToastPopup_Panel",
                                "ToastMessage",
                                "TextWithSpriteGroup",
                                "SecondaryButton",
                                "StepButton",
                                "HoldableStepButton",
                                "HeaderTabButton",
                                "NumberSelect",
                                "HeaderBarCurrency",
                                "HeaderBarCanvas",
                                "DefaultPurchasePopup",
                                "PaginationButton",
                                "ResultRecruitCameraCanvas",
                                "ResultRecruitOverlayCanvas",
                                "PopupCanvas",
                                "Local_PopupCanvas"}) {
        const Ref<SceneObject> built = Build(fmt::format(R"(<canvas><use template="{}"/></canvas>)", address));
        // One frame lets the components of the new template run before it is checked and
        // destroyed. A failure names the address, and the loop goes on with the next template.
        Frame();
        EXPECT_TRUE(built) << address;
        Destroy(built);
    }
    // The last Destroy has had no frame after it inside the loop.
    Frame();
}

} // namespace
} // namespace pellinor
