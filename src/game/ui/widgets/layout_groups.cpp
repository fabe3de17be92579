/*
 * Places children in a grid of fixed cells, and separately squeezes the spacing of an engine grid
 * to fit a width. Both layout passes of a grid run the same `SetGridLayout`: it settles columns
 * and rows, gets a cell for each child, fits its own size if asked, and then positions the
 * children. Subclasses decide only how rows are filled and how far a row is shifted.
 */
#include "game/ui/widgets/layout_groups.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(UILayoutGridAlternating);
REGISTER_COMPONENT(UILayoutCustomEvenRow);
REGISTER_COMPONENT(UIDynamicLayoutSpace);

void UILayoutGridBase::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("fixedRowCount", fixedRowCount);
    fields("fixedColumnCount", fixedColumnCount);
    fields("cellSize", cellSize);
    fields("childPivot", childPivot);
    fields("space", space);
    fields("horizontalSizeFitter", horizontalSizeFitter);
    fields("verticalSizeFitter", verticalSizeFitter);
    fields("isZigZag", isZigZag);
    fields("isFilledVerticalFirst", isFilledVerticalFirst);
    fields("evenColumnPadding", evenColumnPadding);
}

// Relies on the alignments being numbered from left to right, then from top to bottom: value 5
// gives (1, 0.5), the middle of the right side.
Vector2 UILayoutGridBase::GetVectorAlignment(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {float(index % 3) / 2, float(index / 3) / 2};
}

void UILayoutGridBase::SetGridLayout() {
    const std::vector<RectTransform*> children = RectChildren();
    const int count = Count(children);
    const float width = GetWidthInsidePadding();

    int columns = 0;
    int rows = 0;
    // A fixed row count wins over a fixed column count, and the columns are rounded up: 10
    // children in 3 rows need 4. With neither set, the width decides: 350 holds 3 cells of 100.
    if (fixedRowCount > 0) {
        rows = fixedRowCount;
        columns = (count + rows - 1) / rows;
        childVerticalNumRowFullCol = fixedRowCount;
    } else {
        columns = fixedColumnCount >= 1 ? fixedColumnCount : cellSize.x > 0 ? int(width / cellSize.x) : 0;
    }
    childHorizontalNum = columns;
    // Nothing to divide by: no column fits, or no child asks for one.
    if (columns < 1) {
        childVerticalNumRow = rows;
        return;
    }

    std::vector<Cell> cells;
    if (isFilledVerticalFirst) {
        // Rounded up, so 7 children in 3 columns give 3 rows, and index 4 lands in column 1, row
        // 1. The `max` below only avoids a division by zero.
        if (fixedRowCount <= 0)
            rows = (count + columns - 1) / columns;
        for (int index = 0; index < count; ++index)
            cells.push_back({index / std::max(rows, 1), index % std::max(rows, 1)});
    } else {
        // An override must return one cell per child in child order, with the last cell in the
        // lowest row: the row count is read from `cells.back()`, and the placing loop indexes the
        // cells by child.
        cells = PlaceByRows(count, columns);
        // The rows that the cells really take; a honeycomb takes more than full rows would.
        if (fixedRowCount <= 0)
            rows = cells.empty() ? 0 : cells.back().row + 1;
    }
    // With rows of equal length this is the zero-based index of the partial row: 7 children in 3
    // columns give 2, a row with one cell. For 6 children it is also 2, which no row has.
    if (fixedRowCount <= 0)
        childVerticalNumRowFullCol = count / columns;
    childVerticalNumRow = rows;

    const float contentHeight = GetChildsAreaWithSpaceSize(cellSize.y, rows, space.y);
    if (verticalSizeFitter)
        SetContentSizeFitterVertical(contentHeight + Padding().top + Padding().bottom +
                                     (isZigZag && count % 2 == 0 ? evenColumnPadding : 0));
    const float fullRowWidth = GetChildsAreaWithSpaceSize(cellSize.x, columns, space.x);
    if (horizontalSizeFitter)
        SetContentSizeFitterHorizontal(fullRowWidth + Padding().left + Padding().right);

    const Vector2 alignment = GetVectorAlignment(ChildAlignment());
    const int inLastRow = count % columns;
    const float lastRowWidth = GetChildsAreaWithSpaceSize(cellSize.x, inLastRow, space.x);
    const Vector2 offset = GetChildPosOffset(cellSize, childPivot);
    for (int index = 0; index < count; ++index) {
        const auto [column, row] = cells[index];
        const float rowWidth = row == childVerticalNumRowFullCol ? lastRowWidth : fullRowWidth;
        // The free space is shared out by the alignment: a row of 320 centred in 500 starts at 90,
        // plus the left padding and the pivot's offset. The partial row uses its own width, so it
        // is aligned by itself.
        float x = Padding().left + GetFirstChildStartedPos(alignment.x, width, rowWidth, offset.x) +
                  column * (cellSize.x + space.x);
        float y = Padding().top +
                  GetFirstChildStartedPos(alignment.y, GetHeightInsidePadding(), contentHeight, offset.y) +
                  row * (cellSize.y + space.y);
        // Columns count from zero, so the second, fourth and so on move down.
        if (isZigZag && column % 2 == 1)
            y += evenColumnPadding;
        x += RowOffset(row);
        SetChildAlongAxis(*children[index], HORIZONTAL, x, cellSize.x);
        SetChildAlongAxis(*children[index], VERTICAL, y, cellSize.y);
    }
}

void UILayoutGridBase::SetContentSizeFitterVertical(float height) {
    RectTransform& rect = GetRectTransform();
    // Both vertical anchors are set to the same value, so the height no longer stretches with the
    // parent when the size is set.
    rect.SetAnchors({rect.AnchorMin().x, 1}, {rect.AnchorMax().x, 1});
    rect.SetSize(VERTICAL, height);
}

void UILayoutGridBase::SetContentSizeFitterHorizontal(float width) {
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors({rect.AnchorMin().x, 1}, {rect.AnchorMax().x, 1});
    rect.SetSize(HORIZONTAL, width);
}

std::vector<UILayoutGridBase::Cell> UILayoutGridAlternating::PlaceByRows(int count, int columns) const {
    std::vector<Cell> cells;
    for (int index = 0; index < count; ++index)
        cells.push_back({index % columns, index / columns});
    return cells;
}

void UILayoutCustomEvenRow::Describe(Fields& fields) {
    UILayoutGridBase::Describe(fields);
    fields("evenRowPadding", evenRowPadding);
}

std::vector<UILayoutGridBase::Cell> UILayoutCustomEvenRow::PlaceByRows(int count, int columns) const {
    std::vector<Cell> cells;
    // Starts one before the first column because the loop steps before it places.
    Cell cell{-1, 0};
    for (int index = 0; index < count; ++index) {
        ++cell.column;
        // With 3 columns the rows hold 3, 2, 3, 2 cells, so 9 children take 4 rows where equal
        // rows would take 3.
        const int rowLength = cell.row % 2 == 0 ? columns : columns - 1;
        if (cell.column >= rowLength) {
            cell = {0, cell.row + 1};
        }
        cells.push_back(cell);
    }
    return cells;
}

void UIDynamicLayoutSpace::Describe(Fields& fields) {
    fields("gridLayoutGroup", gridLayoutGroup);
    fields("layoutObject", layoutObject);
    fields("childSize", childSize);
    fields("startSpace", startSpace);
    fields("dynamicSpace", dynamicSpace);
}

void UIDynamicLayoutSpace::SetDynamicLayout() {
    if (!gridLayoutGroup || !dynamicSpace || !layoutObject)
        return;
    const int count = layoutObject->ChildCount();
    if (count == 0)
        return;
    const float width = layoutObject->Size().x;
    // One child has no spacing to squeeze.
    if (count == 1 || width >= childSize.x * count + startSpace.x * (count - 1))
        return gridLayoutGroup->SetSpacing(startSpace);
    // The children share what is left of the width, and the result may be negative, which makes
    // them overlap: 5 children of 120 in 500 give -25. The vertical spacing stays as configured.
    gridLayoutGroup->SetSpacing({(width - childSize.x * count) / (count - 1), startSpace.y});
}

} // namespace pellinor
