/*
 * Sizes and places a tree of rectangles, one axis at a time. LayOut goes downwards: a rectangle
 * outside a group takes its content's size where its rule asks for that, its own group then places
 * the children, and those are visited next. Measuring recurses through PreferredSize, which asks a
 * group, which asks PreferredSize of its children. The horizontal pass must come first, because
 * heights, such as those from a grid's row count, are worked out from widths already set.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/service.h"
#include "engine/ui/canvas_system.h"

namespace engine {
namespace {

// An enabled group answers for the whole rectangle; without one, the first component that reports
// a size does. No result means no content, which is not the same as 0: ArrangeAcross then fills
// the room.
std::optional<float> MeasureContent(RectTransform& rect, Axis axis) {
    if (auto* group = rect.FindEnabled<LayoutGroup>())
        return group->MeasureContent(axis);
    for (UIComponent* component : rect.FindAllEnabled<UIComponent>()) {
        if (const std::optional<float> size = component->MeasureContent(axis))
            return size;
    }
    return std::nullopt;
}

/// How much of the spare room a child asks for along a row or column.
float GrowthOf(RectTransform& child, Axis axis) {
    // A full share without growth of its own counts as 1 and takes what its siblings leave. A
    // share of 0.5 yields 0 here, and ArrangeAlong gives it half the inner room instead.
    const SizeRule& rule = child.GetSizeRule(axis);
    return child.Grow() > 0 ? child.Grow() : rule.mode == SizeMode::Share && rule.share == 1 ? 1 : 0;
}

bool IsPlacedByGroup(RectTransform& rect) {
    return !rect.IgnoresLayout() && rect.ParentRect() && rect.ParentRect()->FindEnabled<LayoutGroup>();
}

void LayOut(RectTransform& rect, Axis axis, bool isPlaced) {
    const SizeMode mode = rect.GetSizeRule(axis).mode;
    // A placed rectangle has its size from the group above, and driving it here would overwrite
    // that. A stretched Auto one keeps the size that its anchors give.
    if (!isPlaced && (mode == SizeMode::Content || (mode == SizeMode::Auto && !rect.IsStretched(axis))))
        rect.DriveSize(axis, PreferredSize(rect, axis));

    auto* group = rect.FindEnabled<LayoutGroup>();
    if (group)
        axis == HORIZONTAL ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    // A group that is switched off leaves its children as they are.
    const bool hasGroup = group || rect.GetComponent<LayoutGroup>();
    for (RectTransform* child : rect.ActiveChildRects())
        LayOut(*child, axis, hasGroup && !child->IgnoresLayout());
}

} // namespace

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

// A fixed size is returned as it stands, without the rule's limits. Otherwise the measured content
// is limited, or 0 where there is none.
float PreferredSize(RectTransform& rect, Axis axis) {
    const SizeMode mode = rect.GetSizeRule(axis).mode;
    if (mode == SizeMode::Fixed)
        return rect.Size()[axis];
    return rect.GetSizeRule(axis).Limit(MeasureContent(rect, axis).value_or(0));
}

void RebuildLayout(RectTransform& rect) {
    Service<CanvasSystem>().LayOutNow(LayoutRootOf(rect));
}

RectTransform& LayoutRootOf(RectTransform& rect) {
    // A new size here can resize the groups above and move siblings, so the climb goes on until no
    // enabled group places the rectangle.
    return IsPlacedByGroup(rect) ? LayoutRootOf(*rect.ParentRect()) : rect;
}

void LayOutBranch(RectTransform& root) {
    LayOut(root, HORIZONTAL, false);
    LayOut(root, VERTICAL, false);
}

void LayoutGroup::Describe(Fields& fields) {
    fields("padding", padding);
    fields("childAlignment", childAlignment);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> children = GetRectTransform().ActiveChildRects();
    std::erase_if(children, [](RectTransform* child) { return child->IgnoresLayout(); });
    return children;
}

float LayoutGroup::InnerSize(Axis axis) const {
    return GetRectTransform().Size()[axis] - padding.Total(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) const {
    child.DrivePlacement(axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position) const {
    child.DrivePlacement(axis, position, child.Size()[axis]);
}

void LinearLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("gap", spacing);
    fields("stretch", stretch);
    fields("spread", spread);
    fields("reverse", reverse);
}

std::optional<float> LinearLayoutGroup::MeasureContent(Axis axis) {
    const std::vector<RectTransform*> children = RectChildren();
    // Sizes add up along the direction, with gaps only between children; across it the largest
    // counts. Without margins, children of 30 and 50 with a gap of 10 and padding of 5 on both
    // sides measure 100 along and 60 across.
    float total = axis == direction && !children.empty() ? spacing * float(children.size() - 1) : 0;
    for (RectTransform* child : children) {
        const float size = PreferredSize(*child, axis) + child->Margin().Total(axis);
        total = axis == direction ? total + size : std::max(total, size);
    }
    return total + Padding().Total(axis);
}

void LinearLayoutGroup::ArrangeAlong() {
    std::vector<RectTransform*> children = RectChildren();
    if (children.empty())
        return;
    if (reverse)
        std::ranges::reverse(children);

    const float inner = InnerSize(direction);
    // A group exactly as large as its content has no room to hand out, so growth and shares are
    // off and children keep their preferred sizes.
    const bool fitsContent = GetRectTransform().GetSizeRule(direction).mode != SizeMode::Fixed &&
                             Approximately(*MeasureContent(direction), GetRectTransform().Size()[direction]);
    // A row that is too long takes the difference from the children that can wrap or shrink their content.
    const auto canShrink = [&](RectTransform& child) {
        return direction == HORIZONTAL && child.GetSizeRule(direction).mode == SizeMode::Auto;
    };
    std::vector<float> sizes, growths;
    float spare = inner - spacing * float(children.size() - 1), totalGrowth = 0, shrinkable = 0;
    for (RectTransform* child : children) {
        const SizeRule& rule = child->GetSizeRule(direction);
        const float growth = fitsContent ? 0 : GrowthOf(*child, direction);
        const bool isShare = rule.mode == SizeMode::Share && !fitsContent;
        const float size = growth > 0 ? rule.min
                           : isShare  ? rule.Limit(inner * rule.share)
                                      : PreferredSize(*child, direction);
        sizes.push_back(size);
        growths.push_back(growth);
        spare -= size + child->Margin().Total(direction);
        totalGrowth += growth;
        shrinkable += canShrink(*child) ? size : 0;
    }

    // Kept apart because the loop changes `spare`, and later children would get a part of the
    // remainder only. With 300 inside, gaps of 10, a fixed child of 100 and two that grow by 1 and
    // 2 from a minimum of 0, the 180 left is split into 60 and 120.
    const float shared = spare;
    for (size_t i = 0; i < children.size(); ++i) {
        float change = 0;
        if (shared > 0 && totalGrowth > 0)
            change = shared * growths[i] / totalGrowth;
        else if (shared < 0 && shrinkable > 0 && canShrink(*children[i]))
            change = shared * sizes[i] / shrinkable;
        if (change == 0)
            continue;
        // What the limits refuse stays in `spare` and goes to the gaps or the alignment, not to
        // the other children.
        const float size = children[i]->GetSizeRule(direction).Limit(sizes[i] + change);
        spare -= size - sizes[i];
        sizes[i] = size;
    }

    // Spreading 40 among three children adds 20 to both gaps and leaves nothing to align. A
    // shortage is not spread; the alignment then decides which end overhangs.
    const bool isSpread = spread && spare > 0 && children.size() > 1;
    const float gap = spacing + (isSpread ? spare / float(children.size() - 1) : 0);
    float position =
        Padding().Start(direction) + (isSpread ? 0 : spare * AlignmentFactors(ChildAlignment())[direction]);
    for (size_t i = 0; i < children.size(); ++i) {
        const Insets& margin = children[i]->Margin();
        SetChildAlongAxis(*children[i], direction, position + margin.Start(direction), sizes[i]);
        position += sizes[i] + margin.Total(direction) + gap;
    }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis) {
    const float alignment = AlignmentFactors(ChildAlignment())[axis];
    for (RectTransform* child : RectChildren()) {
        const SizeRule& rule = child->GetSizeRule(axis);
        const SizeMode mode = rule.mode;
        const float room = InnerSize(axis) - child->Margin().Total(axis);
        float size = 0;
        // Only widths are held to the room, so that content can wrap and its height follow. A
        // taller child may overhang, and `room - size` is then negative. The `engine::` is needed
        // because the member of the same name hides the free function.
        if (mode == SizeMode::Share)
            size = rule.Limit(room * rule.share);
        else if (mode == SizeMode::Auto && (stretch || !engine::MeasureContent(*child, axis)))
            size = rule.Limit(room);
        else if (mode != SizeMode::Fixed && axis == HORIZONTAL)
            size = rule.Limit(std::min(PreferredSize(*child, axis), room));
        else
            size = PreferredSize(*child, axis);
        SetChildAlongAxis(*child, axis, Padding().Start(axis) + child->Margin().Start(axis) + (room - size) * alignment,
                          size);
    }
}

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("cell", cellSize);
    fields("gap", spacing);
    fields("columns", columns);
    fields("rows", rows);
    fields("spread", spread);
}

float GridLayoutGroup::CellExtent(Axis axis) const {
    if (cellSize[axis] > 0)
        return cellSize[axis];
    const std::vector<RectTransform*> children = RectChildren();
    if (children.empty())
        return 0;
    // Fixed columns divide the width unless the first child has a fixed one: 320 inside, three
    // columns and gaps of 10 give cells of 100.
    if (axis == HORIZONTAL && columns > 0 && children.front()->GetSizeRule(axis).mode != SizeMode::Fixed)
        return (InnerSize(axis) - spacing.x * float(columns - 1)) / float(columns);
    return PreferredSize(*children.front(), axis);
}

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0)
        return columns;
    if (rows > 0)
        return std::max(1, (int(RectChildren().size()) + rows - 1) / rows);
    // A row has one gap fewer than cells, so a gap is added to the width: 320 with cells of 100
    // and gaps of 10 is 330.01 / 110, or 3 columns. The 0.01 keeps rounding from losing an exact
    // fit.
    return std::max(1, FloorToInt((InnerSize(HORIZONTAL) + spacing.x + 0.01f) / (CellExtent(HORIZONTAL) + spacing.x)));
}

int GridLayoutGroup::CellCount(Axis axis) const {
    const int count = int(RectChildren().size());
    if (axis == HORIZONTAL)
        return std::min(ColumnCount(), count);
    return rows > 0 && columns <= 0 ? std::min(rows, count) : CeilToInt(double(count) / ColumnCount());
}

std::optional<float> GridLayoutGroup::MeasureContent(Axis axis) {
    // With neither count fixed, the columns depend on the very width being asked for, so the
    // content is measured as a single row.
    const bool isOneRow = axis == HORIZONTAL && columns <= 0 && rows <= 0;
    const int count = isOneRow ? int(RectChildren().size()) : CellCount(axis);
    return Padding().Total(axis) + std::max(0.0f, float(count) * (CellExtent(axis) + spacing[axis]) - spacing[axis]);
}

void GridLayoutGroup::Arrange(Axis axis) {
    const std::vector<RectTransform*> children = RectChildren();
    const float extent = CellExtent(axis);
    const Axis filledFirst = rows > 0 && columns <= 0 ? VERTICAL : HORIZONTAL;
    const int lineLength = filledFirst == VERTICAL ? rows : ColumnCount();
    // Spread by the columns that fit, not by the cells of a short first row, so that every row keeps to them.
    const bool isSpread = spread && axis == HORIZONTAL && columns <= 0 && rows <= 0 && lineLength > 1 && extent > 0;
    const float gap = isSpread
                          ? std::max(spacing.x, (InnerSize(axis) - float(lineLength) * extent) / float(lineLength - 1))
                          : spacing[axis];
    const float step = extent + gap;
    const int cells = isSpread ? lineLength : CellCount(axis);
    // The cells are aligned as one block, so a short last line starts where the others do.
    const float spare = InnerSize(axis) - (float(cells) * step - gap);
    const float start = Padding().Start(axis) + spare * AlignmentFactors(ChildAlignment())[axis];
    for (int i = 0; i < int(children.size()); ++i) {
        // With lines of 3, child 5 is in cell 2 along the line, and its line is number 1.
        const int cell = axis == filledFirst ? i % lineLength : i / lineLength;
        SetChildAlongAxis(*children[i], axis, start + float(cell) * step, extent);
    }
}

} // namespace engine
