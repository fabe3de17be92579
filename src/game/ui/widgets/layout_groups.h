#pragma once

#include "engine/ui/layout_group.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// A grid of fixed cells whose last, partial row follows the alignment, with optional zig-zag offsets and a size that
/// can fit its content.
class UILayoutGridBase : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    void SetLayoutHorizontal() override { SetGridLayout(); }
    void SetLayoutVertical() override { SetGridLayout(); }

    int ChildVerticalNumRow() const { return childVerticalNumRow; }
    int ChildHorizontalNum() const { return childHorizontalNum; }

    float GetWidthInsidePadding() const { return InnerSize(HORIZONTAL); }
    float GetHeightInsidePadding() const { return InnerSize(VERTICAL); }
    static float GetChildsAreaWithSpaceSize(float childSize, int childNum, float space) {
        return childSize * childNum + (childNum - 1) * space;
    }
    static Vector2 GetChildPosOffset(Vector2 childSize, Vector2 pivot) { return childSize * pivot; }
    /// (0, 0) for the upper left, (1, 1) for the lower right.
    static Vector2 GetVectorAlignment(Alignment alignment);
    static float GetFirstChildStartedPos(float alignment, float areaInsidePadding, float childsAreaSizeWithSpaces,
                                         float childPosOffset) {
        return (areaInsidePadding - childsAreaSizeWithSpaces) * alignment + childPosOffset;
    }

protected:
    struct Cell {
        int column = 0;
        int row = 0;
    };

    /// Where each of `count` children goes when the rows are filled first.
    virtual std::vector<Cell> PlaceByRows(int count, int columns) const = 0;
    virtual float RowOffset(int row) const { return 0; }

    float evenColumnPadding = 0;
    bool isZigZag = false;

private:
    void SetGridLayout();
    void SetContentSizeFitterVertical(float height);
    void SetContentSizeFitterHorizontal(float width);

    int fixedRowCount = 0;
    int fixedColumnCount = 1;
    Vector2 cellSize{100, 100};
    Vector2 childPivot{0, 0};
    Vector2 space{0, 0};
    bool horizontalSizeFitter = false;
    bool verticalSizeFitter = false;
    bool isFilledVerticalFirst = false;
    int childVerticalNumRow = 0;
    int childHorizontalNum = 0;
    /// The row that is not full, if any.
    int childVerticalNumRowFullCol = 0;
};

/// Rows of the same length.
class UILayoutGridAlternating : public UILayoutGridBase {
private:
    std::vector<Cell> PlaceByRows(int count, int columns) const override;
};

/// A honeycomb: every second row holds one cell fewer, and may be shifted sideways.
class UILayoutCustomEvenRow : public UILayoutGridBase {
public:
    void Describe(Fields& fields) override;

private:
    std::vector<Cell> PlaceByRows(int count, int columns) const override;
    float RowOffset(int row) const override { return isZigZag && row % 2 == 1 ? evenRowPadding : 0; }

    float evenRowPadding = 0;
};

/// Narrows the spacing of a grid so that one row of its children fits the width.
class UIDynamicLayoutSpace : public Component {
public:
    void Describe(Fields& fields) override;
    void SetDynamicLayout();

protected:
    void OnUpdate() override { SetDynamicLayout(); }

private:
    Ref<GridLayoutGroup> gridLayoutGroup;
    Ref<RectTransform> layoutObject;
    Vector2 childSize{0, 0};
    Vector2 startSpace{0, 0};
    bool dynamicSpace = false;
};

} // namespace pellinor
