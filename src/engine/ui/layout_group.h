#pragma once

#include "engine/ui/ui_component.h"

#include <vector>

namespace engine {

/// Places the children of its rectangle. Inactive ones, and those that ignore layout, are left out. A layout runs
/// across the whole tree first and then down it, so heights may depend on widths.
class LayoutGroup : public UIComponent {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { MarkLayoutDirty(); }

    const Insets& Padding() const { return padding; }
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { SetAndRelayout(childAlignment, value); }

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    void OnEnabled() override { MarkLayoutDirty(); }
    void OnDisabled() override { MarkLayoutDirty(); }

    std::vector<RectTransform*> RectChildren() const;
    /// The size inside the padding.
    float InnerSize(Axis axis) const;
    /// Puts the child's left or top edge that far from the group's.
    void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, Axis axis, float position) const;

private:
    Insets padding;
    Alignment childAlignment = Alignment::UpperLeft;
};

/// A row or a column. Children that grow share the room that the others leave.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    std::optional<float> MeasureContent(Axis axis) override;
    void SetLayoutHorizontal() override { Arrange(HORIZONTAL); }
    void SetLayoutVertical() override { Arrange(VERTICAL); }

    float Spacing() const { return spacing; }

protected:
    explicit LinearLayoutGroup(Axis direction) : direction(direction) {}

private:
    void Arrange(Axis axis) { axis == direction ? ArrangeAlong() : ArrangeAcross(axis); }
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis direction;
    float spacing = 0;
    /// Whether children without a size of their own span the group across its direction.
    bool stretch = true;
    /// Whether spare room goes between the children.
    bool spread = false;
    bool reverse = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(HORIZONTAL) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(VERTICAL) {}
};

/// Cells of one size, filled row by row; with a fixed number of rows, column by column.
class GridLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    std::optional<float> MeasureContent(Axis axis) override;
    void SetLayoutHorizontal() override { Arrange(HORIZONTAL); }
    void SetLayoutVertical() override { Arrange(VERTICAL); }

    /// Where no size was set, that of the first child; where that has none, the columns share the width.
    void SetCellSize(Vector2 value) { SetAndRelayout(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { SetAndRelayout(spacing, value); }
    /// The fixed number of columns, or else as many as fit.
    int ColumnCount() const;
    void SetColumnCount(int value) { SetAndRelayout(columns, value); }
    /// Whether the room that columns fitted to the width leave over goes between them, so that they span the width;
    /// the gap is then the least between two columns.
    void SetSpread(bool value) { SetAndRelayout(spread, value); }

private:
    float CellExtent(Axis axis) const;
    int CellCount(Axis axis) const;
    void Arrange(Axis axis);

    Vector2 cellSize{0, 0};
    Vector2 spacing{0, 0};
    int columns = 0;
    int rows = 0;
    bool spread = false;
};

/// The size that a rectangle would like: its own where it has one, else its content's.
float PreferredSize(RectTransform& rect, Axis axis);
/// Lays out a rectangle and everything under it now. Otherwise that happens by the end of the frame.
void RebuildLayout(RectTransform& rect);

/// For the canvas system: the outermost rectangle whose layout depends on this one, and the two passes over it.
RectTransform& LayoutRootOf(RectTransform& rect);
void LayOutBranch(RectTransform& root);

} // namespace engine
