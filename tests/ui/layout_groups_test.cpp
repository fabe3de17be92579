/*
 * Lays out grids, a honeycomb and a single row from markup and checks where the cells land, then
 * checks which quads a filled, sliced image produces. The grid tests build numbered cells with
 * ShowGrid and read them with At, which measures from the grid's top left with y growing
 * downwards. The image test reads the mesh directly instead of looking at pixels.
 */
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_mesh.h"
#include "game/ui/widgets/layout_groups.h"
#include "game/ui/widgets/ui_image_extender.h"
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
    // Three columns are 300 wide, so full rows start at (600 - 300) / 2 = 150, and three rows at
    // the lower edge start at 600 - 300 = 300. Cell 6 is alone in its row and is centred by
    // itself: (600 - 100) / 2 = 250.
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
    // Five cells in two rows need three columns, which start at 150, so cell 4 in the second
    // column lies at 250. Centring the last row's two cells by themselves would have put it at
    // 300.
    EXPECT_EQ(At(4), Vector2(250, 100));
}

TEST_F(LayoutGroups, AHoneycombFitsItsHeightToTheRowsItUses) {
    ShowGrid(R"(<UILayoutCustomEvenRow fixedColumnCount="4" cellSize="100 100" space="0 10" verticalSizeFitter="true"
                isZigZag="true" evenRowPadding="50"/>)",
             8);
    // The rows hold four, three and one cells. The middle row is shifted by 50 and starts at y =
    // 100 + 10, so cell 6 lies at 50 + 2 * 100 = 250. Three rows with two gaps give the height 3 *
    // 100 + 2 * 10 = 320.
    EXPECT_EQ(At(3), Vector2(300, 0));
    EXPECT_EQ(At(4), Vector2(50, 110));
    EXPECT_EQ(At(6), Vector2(250, 110));
    EXPECT_EQ(At(7), Vector2(0, 220));
    EXPECT_EQ(Get<UILayoutCustomEvenRow>("grid")->ChildVerticalNumRow(), 3);
    EXPECT_EQ(Box("grid").height, 320);
}

TEST_F(LayoutGroups, NoColumnThatFitsLeavesTheChildrenAlone) {
    // With no fixed count the columns come from the width: no cell of 800 fits into 600. A cell of
    // width 0 cannot be divided into the width, and also gives no column.
    ShowGrid(R"(<UILayoutGridAlternating fixedColumnCount="0" cellSize="800 100"/>)", 3);
    EXPECT_EQ(Get<UILayoutGridAlternating>("grid")->ChildHorizontalNum(), 0);
    ShowGrid(R"(<UILayoutGridAlternating fixedColumnCount="0" cellSize="0 100"/>)", 3);
    EXPECT_EQ(Get<UILayoutGridAlternating>("grid")->ChildHorizontalNum(), 0);
}

TEST_F(LayoutGroups, DynamicSpacingSqueezesOneRowIntoItsWidth) {
    // Five cells in 450 lack 50, spread over four gaps: -12.5 each. In 700 they need 500 + 4 * 20
    // = 580 and keep the starting 20. A single cell has no gap to squeeze, so it keeps 20 though
    // it is wider than its row.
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

/// The triangles that the image would draw.
struct ImageExtenderMesh : UIImageExtender {
    UIMesh Build() {
        UIMesh mesh;
        OnPopulateMesh(mesh);
        return mesh;
    }
};

TEST_F(LayoutGroups, ASlicedImageIsCutByItsFillThroughTheSlices) {
    // A frame of 100 by 60 with borders of 20, drawn over 200 by 60.
    Show(R"(<panel id="gauge" anchor="bottom-left" size="200 60"/>)");
    const Ref<ImageExtenderMesh> gauge = page->FindById("gauge")->AddComponent<ImageExtenderMesh>();
    gauge->SetSprite(MakeShared<Sprite>(
        "frame", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" data-border="20"></svg>)"));
    const Vector2 corner = Get<RectTransform>("gauge")->GetRect().Min();
    /// The quads' left and right edges and the right edge of their sprite, from the left.
    const auto columns = [&] {
        std::set<std::tuple<float, float, float>> found;
        const UIMesh mesh = gauge->Build();
        // Four vertices make a quad, and the first and third are opposite corners. The set merges
        // quads of the same column in different rows, so the quad count is returned beside it.
        for (std::size_t first = 0; first < mesh.vertices.size(); first += 4)
            found.insert({mesh.vertices[first].position.x - corner.x, mesh.vertices[first + 2].position.x - corner.x,
                          mesh.vertices[first + 2].uv.x});
        return std::pair(Count(mesh.vertices) / 4, found);
    };

    // Half of it ends in the middle slice, whose sprite is shown in proportion.
    gauge->SetFillAmount(0.5f);
    auto [quads, found] = columns();
    // Half of 200 ends at 100, halfway through the middle slice from 20 to 180, so its sprite is
    // cut at 0.2 + 0.5 * 0.6 = 0.5. Two columns in three rows make 6 quads.
    EXPECT_EQ(quads, 6);
    EXPECT_THAT(found, testing::ElementsAre(std::tuple(0.0f, 20.0f, 0.2f), std::tuple(20.0f, 100.0f, 0.5f)));

    gauge->SetFillAmount(1);
    std::tie(quads, found) = columns();
    EXPECT_EQ(quads, 9);
    EXPECT_THAT(found, testing::Contains(std::tuple(180.0f, 200.0f, 1.0f)));

    // This fill would be 0.1 wide, which counts as nothing to draw.
    gauge->SetFillAmount(0.0005f);
    EXPECT_EQ(columns().first, 0);

    // Without slicing and filling it draws as any sliced image: whole, whatever its fill.
    gauge->SetFillAmount(0.5f);
    gauge->SetSliceAndFill(false);
    EXPECT_EQ(columns().first, 9);
}

} // namespace
} // namespace pellinor
