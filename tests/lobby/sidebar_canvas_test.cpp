/*
 * Drives the main menu's sidebar on a canvas that holds nothing else, with an event banner
 * carousel above a grid of offers. The test takes the panel from the canvas, initialises it,
 * listens to its events, fills both blocks from one model and shows them. It then presses a button
 * in each block and expects the panel itself to report the touch with the id from the model. The
 * panel is disposed at the end.
 */
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"
#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

class SidebarCanvas : public UIKitTest {};

// The sidebar on a canvas of its own: the canvas names its panel, and the panel fills both of its blocks and relays
// their touches as its own.
TEST_F(SidebarCanvas, ACanvasOfItsOwnHostsTheSidebarWhoseBlocksRelayTheirTouches) {
    // The widgets find their parts by id, so renaming an element means changing the attributes
    // that point to it, such as bannerContainer, which four widgets name. A value with @ names a
    // template to make nodes from, and self stands for the element the widget sits on.
    const Ref<SceneObject> screen = Build(R"(<canvas>
        <UIMainMenuSidebarCanvas mainPanel="sidebar"/>
        <panel id="sidebar" anchor="top-left" size="480 auto" margin="48" layout="column" gap="16">
          <UIMainMenuSidebarPanel/>
          <panel id="eventSlideShow" size="480 268" animator="Popup">
            <UISpecialEventSidebarSlideShow animator="self" bannerTemplate="@LobbyEventBanner" content="bannerContainer"
                scrollRect="bannerScroll" dragHandler="bannerScroll" autoSmoothScroll="bannerScroll"
                carouselBar="dotBar" dotTemplate="@PaginationButton" paginationButtonHolder="dotContainer"/>
            <panel id="bannerScroll" anchor="top" size="480 180" clip="true" hit="true">
              <CarouselScrollRect scrollContent="bannerContainer" horizontal="true" vertical="false" movement="0"
                                  inertia="false"/>
              <UIScrollRectDragEventTrigger scrollRect="bannerScroll" layoutGroup="bannerContainer"/>
              <UIAutoSmoothScroll scrollRect="bannerScroll" horizontalLayoutGroup="bannerContainer"
                                  scrollingType="Horizontal"/>
              <panel id="bannerContainer" size="auto 180" anchorMin="0 1" anchorMax="0 1" pivot="0 1" layout="row"/>
            </panel>
            <panel id="dotBar" anchor="bottom" size="fill 88">
              <panel id="dotContainer" anchor="center" size="auto 88" layout="row"/>
            </panel>
          </panel>
          <panel id="offerGrid" size="480 auto" layout="grid" cell="152 136" gap="12">
            <UISpecialOfferGrid nodeTemplate="@OfferGridTile" content="self"/>
            <use id="popupPackage" template="OfferGridPopupTile"/>
          </panel>
        </panel></canvas>)");
    const Ref<UIMainMenuSidebarPanel> panel = screen->GetComponent<UIMainMenuSidebarCanvas>()->MainPanel();
    ASSERT_TRUE(panel);
    panel->Init();
    // One list takes the reports of all three events, so the test can check their order and that
    // no touch is reported twice.
    std::vector<std::string> heard;
    panel->EventSpecialEventButtonClicked.Add(&listener,
                                              [&](const std::string& id) { heard.push_back("event " + id); });
    panel->EventOfferButtonClicked.Add(&listener, [&](const std::string& id) { heard.push_back("offer " + id); });
    panel->EventOfferPopupButtonClicked.Add(&listener, [&] { heard.push_back("offers"); });

    UIMainMenuSidebarPanelModel model;
    model.EventBannerModels = std::vector<UISidebarBannerModel>{{.BannerId = "maple", .LocalizedTitleText = "Maple"},
                                                                {.BannerId = "course", .LocalizedTitleText = "Course"}};
    // One ordinary offer and the popup package, which has a tile of its own in the markup and is
    // given a text but no id. That is why its event carries no argument and is noted as plain
    // "offers".
    model.OfferGridModel =
        UISpecialOfferGridModel{.OfferModels = {{.Id = "box", .LocalizedText = "Box"}},
                                .PopupPackageModel = UISpecialOfferGridNodeModel{.LocalizedText = "Ends"}};
    panel->Populate(model);
    panel->ShowEventBanner();
    panel->ShowOfferGrid();
    Seconds(0.5);
    EXPECT_EQ(Find<UISpecialEventSidebarSlideShow>("eventSlideShow")->BannerCount(), 2);
    // Two banners are made from this template, and the name alone reaches the first, maple, as the
    // expected list shows.
    PressButton("LobbyEventBanner");
    PressButton("OfferGridTile");
    PressButton("popupPackage");
    EXPECT_THAT(heard, testing::ElementsAre("event maple", "offer box", "offers"));

    panel->HideOfferGrid();
    EXPECT_FALSE(IsVisible("offerGrid"));
    panel->Dispose();
}

} // namespace
} // namespace pellinor
