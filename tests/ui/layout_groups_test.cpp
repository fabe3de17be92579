#include "engine/ui/layout_group.h"
#include "game/ui/widgets/layout_groups.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

class LayoutGroups : public UITest {
protected:
    /// A grid of `count` cells named c0, c1…
    void ShowGrid(const std::string& grid, int count, const std::string& size = "600 600") {
        std::string cells;
        for (int index = 0; index < count; ++index)
            cells += fmt::format(R"(<panel id="c{}"/>)", index);
        Show(fmt::format(R"(<panel id="grid" anchor="top-left" size="{}">{}{}</panel>)", size, grid, cells));
    }
    /// From the grid's top left.
    Vector2 At(int index) {
        const Rect grid = Box("grid");
        const Rect cell = Box(fmt::format("c{}", index));
        return {cell.x - grid.x, cell.y - grid.y};
    }
};

TEST_F(LayoutGroups, ThePartialLastRowFollowsTheAlignment) {
    ShowGrid(R"(<UILayoutGridAlternating fixedColumnCount="3" cellSize="100 100" childAlignment="LowerCenter"/>)", 7);
    EXPECT_EQ(At(0), Vector2(150, 300));
    EXPECT_EQ(At(5), Vector2(350, 400));
    EXPECT_EQ(At(6), Vector2(250, 500));
    EXPECT_EQ(Get<UILayoutGridAlternating>("grid")->ChildVerticalNumRow(), 3);
}

TEST_F(LayoutGroups, FixedRowsGiveTheColumnsAndNoPartialRow) {
    ShowGrid(R"(<UILayoutGridAlternating fixedRowCount="2" cellSize="100 100" childAlignment="UpperCenter"/>)", 5);
    const auto& grid = *Get<UILayoutGridAlternating>("grid");
    EXPECT_EQ(grid.ChildHorizontalNum(), 3);
    EXPECT_EQ(grid.ChildVerticalNumRow(), 2);
    EXPECT_EQ(At(4), Vector2(250, 100));
}

TEST_F(LayoutGroups, AHoneycombFitsItsHeightToTheRowsItUses) {
    ShowGrid(R"(<UILayoutCustomEvenRow fixedColumnCount="4" cellSize="100 100" space="0 10" verticalSizeFitter="true"
                isZigZag="true" evenRowPadding="50"/>)",
             8);
    EXPECT_EQ(At(3), Vector2(300, 0));
    EXPECT_EQ(At(4), Vector2(50, 110));
    EXPECT_EQ(At(6), Vector2(250, 110));
    EXPECT_EQ(At(7), Vector2(0, 220));
    EXPECT_EQ(Get<UILayoutCustomEvenRow>("grid")->ChildVerticalNumRow(), 3);
    EXPECT_EQ(Box("grid").height, 320);
}

TEST_F(LayoutGroups, NoColumnThatFitsLeavesTheChildrenAlone) {
    ShowGrid(R"(<UILayoutGridAlternating fixedColumnCount="0" cellSize="800 100"/>)", 3);
    EXPECT_EQ(Get<UILayoutGridAlternating>("grid")->ChildHorizontalNum(), 0);
    ShowGrid(R"(<UILayoutGridAlternating fixedColumnCount="0" cellSize="0 100"/>)", 3);
    EXPECT_EQ(Get<UILayoutGridAlternating>("grid")->ChildHorizontalNum(), 0);
}

TEST_F(LayoutGroups, DynamicSpacingSqueezesOneRowIntoItsWidth) {
    for (const auto& [count, width, spacing] : {std::tuple{5, 450, -12.5f}, {5, 700, 20.0f}, {1, 50, 20.0f}}) {
        std::string cells;
        for (int index = 0; index < count; ++index)
            cells += R"(<panel size="100 100"/>)";
        Show(fmt::format(R"(<panel id="row" anchor="top-left" size="{} 100" layout="grid" cell="100 100">
                <UIDynamicLayoutSpace gridLayoutGroup="row" layoutObject="row" childSize="100 100" startSpace="20 8"
                                      dynamicSpace="true"/>{}</panel>)",
                         width, cells));
        Frame();
        EXPECT_EQ(Get<GridLayoutGroup>("row")->Spacing(), Vector2(spacing, 8)) << count;
    }
}

} // namespace
} // namespace pellinor
