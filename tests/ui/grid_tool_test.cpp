/*
 * Checks that the grid tool picks a grid from the screen's shape and width, and that items on it
 * keep their cell and span when the grid changes. The fixture mounts the aspect ratio settings and
 * a test mounts the guide cell template, both before ShowGrid builds the page that refers to them
 * by address. An item's pixel rectangle is first turned into a cell index and a span; after a
 * resize these give the new rectangle. Frames have to run after each resize before results are
 * read.
 */
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/ui/widgets/ui_grid_tool.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

class GridTool : public UITest {
protected:
    void SetUp() override {
        // Grids of 12 by 6 cells inside a margin, for two shapes of screen and two widths.
        Mount(R"(<UIAspectRatioSetting address="Wide" name="19.5:9" widthRatio="19.5" heightRatio="9">
                   <gridConfigs name="wide" minWidth="0" referenceResolution="2340 1080" marginPX="60 60" gutterPX="20"
                                gridSize="12 6"/></UIAspectRatioSetting>
                 <UIAspectRatioSetting address="Standard" name="16:9" widthRatio="16" heightRatio="9">
                   <gridConfigs name="small" minWidth="0" referenceResolution="1920 1080" marginPX="60 60" gutterPX="20"
                                gridSize="12 6"/>
                   <gridConfigs name="large" minWidth="2000" referenceResolution="2560 1440" marginPX="80 80"
                                gutterPX="24" gridSize="12 6"/></UIAspectRatioSetting>)");
    }
    // The settings argument lists the addresses the tool may choose from. The card is placed
    // slightly off the grid, and far lies well outside it, so both have to be snapped.
    void ShowGrid(const std::string& settings = "Wide Standard") {
        Show(R"(<panel id="root" anchor="fill">
            <panel id="guide" anchor="center" size="100 100" layout="grid">
              <UIGridTool aspectRatioSettingsRef=")" +
             settings + R"(" container="items" gridContainer="guide"
                          gridLayoutGroup="guide" isShowGuideGrid="true" guideCellTemplate="@GuideCell"/></panel>
            <panel id="items" anchor="center" size="100 100">
              <panel id="card" anchor="top-left" pivot="0 1" offset="160 -10" size="290 120"><UIGridItem/></panel>
              <panel id="far" anchor="top-left" pivot="0 1" offset="-500 -5000" size="3000 20"><UIGridItem/></panel>
            </panel></panel>)");
        Frame();
    }
    std::string Setting() { return Get<UIGridTool>("guide")->CurrentAspectRatioSetting()->name; }
};

TEST_F(GridTool, TheScreensShapeAndWidthChooseTheGrid) {
    Mount(R"(<panel address="GuideCell" bg="cyan 0.1"/>)");
    ShowGrid();
    EXPECT_EQ(Setting(), "16:9");
    EXPECT_EQ(Get<UIGridTool>("guide")->CurrentGridConfig()->name, "small");
    // One guide cell for each of the 12 × 6 cells.
    EXPECT_EQ(Get<RectTransform>("guide")->ChildCount(), 72);

    // 1440 by 1080 is 4:3, which neither setting offers. The wide grid, first in the list, is
    // expected there, although 16:9 is the nearer shape, so the choice is not by nearest ratio.
    // 2560 by 1440 is 16:9 and wider than the 2000 that the large grid asks for.
    for (const auto& [width, height, setting, config] :
         {std::tuple{2340, 1080, "19.5:9", "wide"}, {1440, 1080, "19.5:9", "wide"}, {2560, 1440, "16:9", "large"}}) {
        Service<Screen>().SetSize(width, height);
        Frames(2);
        EXPECT_EQ(Setting(), setting) << width;
        EXPECT_EQ(Get<UIGridTool>("guide")->CurrentGridConfig()->name, config) << width;
    }
}

TEST_F(GridTool, AnItemKeepsItsCellAndSpanOnEveryGrid) {
    Mount(R"(<panel address="GuideCell"/>)");
    ShowGrid();
    const UIGridItem& card = *Get<UIGridItem>("card");
    // A column and its gutter take 1580 / 12 + 20, about 151.7, so an offset of 160 falls in
    // column 1 and a width of 290 comes nearest to two columns.
    EXPECT_EQ(std::pair(card.xIndex, card.yIndex), std::pair(1, 0));
    EXPECT_EQ(std::pair(card.xSize, card.ySize), std::pair(2, 1));
    GridConfig small = *Get<UIGridTool>("guide")->CurrentGridConfig();
    // Reading the index back from the snapped rectangle gives the same cell, so snapping does not
    // shift an item that is measured again.
    EXPECT_EQ(small.GetGridIndex(*Get<RectTransform>("card")), std::pair(1, 0));
    // Cells of (1800 - 11 × 20) / 12 by (960 - 5 × 20) / 6.
    EXPECT_NEAR(Get<RectTransform>("card")->AnchoredPosition().x, 1580.0f / 12 + 20, 1e-3);
    EXPECT_NEAR(Get<RectTransform>("card")->Size().x, 2 * 1580.0f / 12 + 20, 1e-3);
    EXPECT_NEAR(Get<RectTransform>("card")->Size().y, 860.0f / 6, 1e-3);
    // Left of the first cell snaps to it; past the last but one, to the last; a span past the grid is all of it.
    const UIGridItem& far = *Get<UIGridItem>("far");
    // Indices count from 0, so row 5 is the last of six. The width of 3000 would need about twenty
    // columns and is cut to 12.
    EXPECT_EQ(std::pair(far.xIndex, far.yIndex), std::pair(0, 5));
    EXPECT_EQ(far.xSize, 12);

    Service<Screen>().SetSize(2560, 1440);
    Frames(2);
    EXPECT_EQ(std::pair(card.xIndex, card.yIndex), std::pair(1, 0));
    // The span stays two columns while the pixels follow the new grid: two of its cells and one
    // gutter of 24.
    EXPECT_EQ(Get<RectTransform>("card")->Size().x, 2 * Get<UIGridTool>("guide")->CurrentGridConfig()->cellSize.x + 24);
}

// A grid of fewer cells than the one an item was measured on keeps the item inside it, on its last cells.
TEST_F(GridTool, AGridOfFewerCellsKeepsEachItemInsideIt) {
    Mount(R"(<panel address="GuideCell"/>
             <UIAspectRatioSetting address="Narrow" name="4:3" widthRatio="4" heightRatio="3">
               <gridConfigs name="narrow" minWidth="0" referenceResolution="1440 1080" marginPX="40 40" gutterPX="16"
                            gridSize="8 4"/></UIAspectRatioSetting>)");
    ShowGrid("Wide Standard Narrow");
    const UIGridItem& far = *Get<UIGridItem>("far");
    EXPECT_EQ(std::pair(far.xIndex, far.yIndex), std::pair(0, 5));

    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    ASSERT_EQ(Setting(), "4:3");
    GridConfig narrow = *Get<UIGridTool>("guide")->CurrentGridConfig();
    // Row 5 does not exist on a grid of four rows, so the item moves to row 3, and its span
    // shrinks from 12 to the 8 columns there are.
    EXPECT_EQ(std::pair(far.xIndex, far.yIndex), std::pair(0, 3));
    EXPECT_EQ(far.xSize, 8);
    EXPECT_EQ(Get<RectTransform>("far")->AnchoredPosition(), narrow.GetGridPosition(0, 3, {0, 1}));
    // Eight cells and seven gutters fill the container: with 1440 - 2 × 40 = 1360, a cell is (1360
    // - 7 × 16) / 8 = 156, and 8 × 156 + 112 is 1360 again.
    EXPECT_NEAR(Get<RectTransform>("far")->Size().x, narrow.ContainerSize().x, 1e-3);
}

} // namespace
} // namespace pellinor
