/*
 * Picks a design grid for the current screen, then moves and resizes items by their cell and span
 * on it. Each pass of `UIGridTool` has a fixed order: sort the settings, measure the items on the
 * grid in use, choose the grid for the screen, size the containers, place the items. `GridConfig`
 * does the arithmetic both ways, from rectangle to cell and back, and `UIGridItem` carries the
 * cell and span from measuring to placing.
 */
#include "game/ui/widgets/ui_grid_tool.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "game/foundation/logging.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG;

bool IsZero(Vector2 value) {
    return glm::dot(value, value) < 1e-10f;
}

} // namespace

REGISTER_ASSET(UIAspectRatioSetting);
REGISTER_COMPONENT(UIGridItem);
REGISTER_COMPONENT(UIGridTool);

void GridConfig::Describe(Fields& fields) {
    fields("name", name);
    fields("minWidth", minWidth);
    fields("referenceResolution", referenceResolution);
    fields("marginPX", marginPX);
    fields("gutterPX", gutterPX);
    fields("gridSize", gridSize);
    fields.Optional("containerSize", containerSize);
    fields.Optional("cellSize", cellSize);
    fields.Optional("cellSpacing", cellSpacing);
}

// The margin comes off both sides: 1920 wide with a margin of 60 gives 1800. The result stays in
// the field, so changing `marginPX` afterwards has no effect.
Vector2 GridConfig::ContainerSize() {
    if (IsZero(containerSize))
        containerSize = referenceResolution - 2.0f * marginPX;
    return containerSize;
}

Vector2 GridConfig::CellSize() {
    // Six columns have five gutters between them: a container 1800 wide with a gutter of 24 gives
    // (1800 - 5 * 24) / 6 = 280 per cell.
    if (IsZero(cellSize))
        cellSize = (ContainerSize() - (gridSize - Vector2(1)) * gutterPX) / gridSize;
    return cellSize;
}

Vector2 GridConfig::CellSpacing() {
    return IsZero(cellSpacing) ? Vector2(gutterPX, gutterPX) : cellSpacing;
}

const std::vector<std::vector<Vector2>>& GridConfig::DefaultGridPositions() {
    if (!defaultGridPositions.empty())
        return defaultGridPositions;
    const Vector2 cell = CellSize();
    // Built column first, so an entry is read as [column][row]. With cells of 280 by 200 and a
    // gutter of 24, column 2 and row 1 lies at (608, -224).
    for (int column = 0; column < int(gridSize.x); ++column) {
        std::vector<Vector2>& rows = defaultGridPositions.emplace_back();
        for (int row = 0; row < int(gridSize.y); ++row)
            rows.push_back({column * cell.x + column * gutterPX, -(row * cell.y + row * gutterPX)});
    }
    return defaultGridPositions;
}

std::pair<int, int> GridConfig::GetSnapGridIndex(const RectTransform& targetRect) {
    return GetSnapGridIndex(targetRect.AnchorMin(), AdjustAnchorPositionByPivot(targetRect));
}

std::pair<int, int> GridConfig::GetSnapGridIndex(Vector2 anchor, Vector2 anchoredPosition) {
    return {SnapGrid(anchor, anchoredPosition, true), SnapGrid(anchor, anchoredPosition, false)};
}

int GridConfig::SnapGrid(Vector2 anchor, Vector2 anchoredPosition, bool isXAxis) {
    const int count = int(isXAxis ? gridSize.x : gridSize.y);
    const auto& positions = DefaultGridPositions();
    const Vector2 cell = CellSize();
    for (int index = 0; index < count; ++index) {
        // The last cell takes whatever no earlier one matched, so a position past the far edge
        // still resolves. The error below is reached only when the grid has no cells on this axis.
        if (index == count - 1)
            return index;
        if (isXAxis) {
            // The factor is 1 for a left anchor and -1 for a right one, which undoes the mirroring
            // of `GetGridPosition`: x = -608 on a right anchor becomes 608 again.
            const float value = anchoredPosition.x * (1 - 2 * anchor.x);
            const float start = positions[index][0].x, reach = cellSpacing.x + cell.x / 2;
            if (start - reach <= value && value <= start + reach)
                return index;
            if (index == 0 && value < start - reach)
                return 0;
        } else {
            // Here the factor is 1 at the top and -1 at the bottom, so values fall from row to row
            // like the stored positions, and a position before the first row lies above its range.
            const float value = anchoredPosition.y * (2 * anchor.y - 1);
            const float start = positions[0][index].y, reach = cellSpacing.y + cell.y / 2;
            if (start - reach <= value && value <= start + reach)
                return index;
            if (index == 0 && value > start + reach)
                return 0;
        }
    }
    LOG.Error("Cannot find grid index.");
    return 0;
}

Vector2 GridConfig::GetGridPosition(int x, int y, Vector2 anchor) {
    const auto& positions = DefaultGridPositions();
    if (positions.empty() || positions[0].empty())
        return {0, 0};
    // A cell past this grid, such as one of a larger grid, stands at its last.
    const Vector2 position =
        positions[std::min(std::abs(x), Count(positions) - 1)][std::min(std::abs(y), Count(positions[0]) - 1)];
    // With an anchor at the bottom right, (1, 0), the corner (608, -224) becomes (-608, 224),
    // measured inwards from there.
    return {(1 - 2 * anchor.x) * position.x, (2 * anchor.y - 1) * position.y};
}

Vector2 GridConfig::AdjustAnchorPositionByPivot(const RectTransform& targetRect) {
    Vector2 position = targetRect.AnchoredPosition();
    const Vector2 anchor = targetRect.AnchorMin(), pivot = targetRect.Pivot(), size = targetRect.Size();
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        // Moves the position from the pivot to the point of the rectangle at the anchor's share:
        // anchor 0, pivot 0.5, size 100 and position 50 give 50 - 0.5 * 100 = 0, the left edge.
        if (anchor[axis] != pivot[axis])
            position[axis] += (anchor[axis] - pivot[axis]) * size[axis];
    }
    return position;
}

std::pair<int, int> GridConfig::GetSizeOnGrid(const RectTransform& targetRect) {
    return {GetSize(targetRect.Size().x, true), GetSize(targetRect.Size().y, false)};
}

int GridConfig::GetSize(float size, bool isXAxis) {
    const int count = int(isXAxis ? gridSize.x : gridSize.y);
    const float cell = isXAxis ? CellSize().x : CellSize().y;
    for (int cells = 1; cells <= count; ++cells) {
        if (cells == count)
            return count;
        // With cells of 100 and a gutter of 20, a size of 220 misses the range for one cell, 50 to
        // 150, and fits that for two, 130 to 270. Where these overlap, the smaller count wins.
        if (cell * cells - gutterPX * (cells - 1) - cell / 2 <= size &&
            size <= cell / 2 + cell * cells + gutterPX * (cells - 1))
            return cells;
    }
    return 0;
}

Vector2 GridConfig::GetSizeActualRectSize(int xSize, int ySize) {
    const Vector2 cell = CellSize(), spacing = CellSpacing();
    return {cell.x * xSize + spacing.x * (xSize - 1), cell.y * ySize + spacing.y * (ySize - 1)};
}

void UIAspectRatioSetting::Describe(Fields& fields) {
    fields("name", name);
    fields("widthRatio", widthRatio);
    fields("heightRatio", heightRatio);
    fields("gridConfigs", gridConfigs);
}

float UIAspectRatioSetting::AspectRatio() const {
    // 16 by 9 rounds to 1.78 and becomes 1.77, so a 1920 by 1080 screen, rounded to 1.78 in
    // `SelectGrid`, meets it.
    return float(RoundHalfAway(double(widthRatio) / double(heightRatio), 2) - 0.01);
}

void UIGridItem::SetupReferences(GridConfig& gridConfig) {
    const RectTransform& rect = *RectTransform::Of(this);
    std::tie(xIndex, yIndex) = gridConfig.GetSnapGridIndex(rect);
    std::tie(xSize, ySize) = gridConfig.GetSizeOnGrid(rect);
}

void UIGridItem::AdjustGridItem(GridConfig& gridConfig) {
    // Measured on a larger grid, the item takes this one's last cell where its own is past it, and at most all of it.
    const int columns = std::max(int(gridConfig.gridSize.x), 1), rows = std::max(int(gridConfig.gridSize.y), 1);
    xIndex = std::min(xIndex, columns - 1);
    yIndex = std::min(yIndex, rows - 1);
    xSize = std::min(xSize, columns);
    ySize = std::min(ySize, rows);
    RectTransform& rect = *RectTransform::Of(this);
    rect.SetAnchoredPosition(gridConfig.GetGridPosition(xIndex, yIndex, rect.AnchorMin()));
    rect.SetSize(gridConfig.GetSizeActualRectSize(xSize, ySize));
}

void UIGridTool::Describe(Fields& fields) {
    fields("aspectRatioSettingsRef", aspectRatioSettingsRef);
    fields.Optional("guideCellTemplate", guideCellTemplate);
    fields("isShowGuideGrid", isShowGuideGrid);
    fields("container", container);
    fields("gridContainer", gridContainer);
    fields("gridLayoutGroup", gridLayoutGroup);
    fields.Optional("canvasScaler", canvasScaler);
}

void UIGridTool::OnUpdate() {
    const Screen& screen = Service<Screen>();
    const std::pair<int, int> size{screen.Width(), screen.Height()};
    if (size == currentScreenSize)
        return;
    // `OnCreated` lays out without noting the size, so the first update runs a second pass; after
    // that only a change of size does.
    currentScreenSize = size;
    UpdateLayout();
}

void UIGridTool::UpdateLayout() {
    // `SelectGrid` compares each setting with the one after it, which works only in ascending
    // order.
    std::ranges::stable_sort(aspectRatioSettingsRef, [](const auto& first, const auto& second) {
        return first->AspectRatio() < second->AspectRatio();
    });
    SetupReferences();
    UpdateContainer();
}

void UIGridTool::SetupReferences() {
    currentGridItems = container->GetComponentsInChildren<UIGridItem>(true);
    if (!currentAspectRatioSetting || !currentGridConfig)
        SelectGrid();
    if (!currentGridConfig)
        return;
    // Measured on the grid of the pass before, so that an item keeps its cell and span.
    for (const Ref<UIGridItem>& item : currentGridItems)
        item->SetupReferences(*currentGridConfig);
}

void UIGridTool::SelectGrid() {
    const Screen& screen = Service<Screen>();
    currentAspectRatioSetting = nullptr;
    currentGridConfig = nullptr;
    const float ratio = float(RoundHalfAway(double(screen.Width()) / double(screen.Height()), 2));
    for (int index = 0; index < Count(aspectRatioSettingsRef); ++index) {
        const bool isLast = index == Count(aspectRatioSettingsRef) - 1;
        // With 4:3 and 16:9 settings at 1.32 and 1.77, a ratio of 1.6 selects the first. The last
        // is taken without a test, so the search fails only on an empty list.
        if (isLast || (ratio >= aspectRatioSettingsRef[index]->AspectRatio() &&
                       ratio < aspectRatioSettingsRef[index + 1]->AspectRatio())) {
            currentAspectRatioSetting = aspectRatioSettingsRef[index];
            break;
        }
    }
    if (!currentAspectRatioSetting)
        return LOG.Error("No aspect ratio setting found for current aspect ratio.");
    std::vector<GridConfig>& configs = currentAspectRatioSetting->gridConfigs;
    for (int index = 0; index < Count(configs); ++index) {
        const bool isLast = index == Count(configs) - 1;
        // The configs are not sorted here, so they must be listed by rising `minWidth`. With 0,
        // 1280 and 1920, a width of 1600 selects the second. A width below every limit selects
        // none.
        if (screen.Width() >= configs[index].minWidth && (isLast || screen.Width() < configs[index + 1].minWidth)) {
            // Points into the setting's own vector, so `gridConfigs` must not grow or shrink while
            // this is in use.
            currentGridConfig = &configs[index];
            break;
        }
    }
    if (!currentGridConfig)
        LOG.Error("No grid config found for current game view size.");
}

void UIGridTool::UpdateContainer() {
    // `SetupReferences` chooses only when no grid is set, so the change to a new screen's grid
    // happens here.
    SelectGrid();
    // Without a grid for this screen the layout stays as it was.
    if (!currentGridConfig)
        return;
    GridConfig& config = *currentGridConfig;
    if (canvasScaler)
        canvasScaler->SetReferenceResolution(config.referenceResolution);
    gridContainer->SetSize(config.ContainerSize());
    container->SetSize(config.ContainerSize());
    gridLayoutGroup->SetCellSize(config.CellSize());
    gridLayoutGroup->SetSpacing(config.CellSpacing());
    gridLayoutGroup->SetColumnCount(int(config.gridSize.x));
    RebuildGuideGrid();
    for (const Ref<UIGridItem>& item : currentGridItems)
        item->AdjustGridItem(config);
    LOG.Info("GridTool Setting Updated!!\nCurrent aspect ratio setting: {}\nCurrent grid config: {}",
             currentAspectRatioSetting->name, config.name);
}

// Reads `currentGridConfig` without a check, so a grid must be chosen first. The loop over the
// children ends only because `DestroyImmediate` lowers the child count at once.
void UIGridTool::RebuildGuideGrid() {
    for (const Ref<SceneObject>& cell : std::exchange(currentGuideGridItems, {})) {
        if (cell.IsLive())
            DestroyImmediate(cell);
    }
    // Whatever else the guide grid holds goes too, last first.
    while (gridContainer->ChildCount() > 0)
        DestroyImmediate(gridContainer->GetChild(gridContainer->ChildCount() - 1)->GetSceneObject());
    if (!isShowGuideGrid || !guideCellTemplate)
        return;
    const int count = int(currentGridConfig->gridSize.x) * int(currentGridConfig->gridSize.y);
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> cell = Instantiate(guideCellTemplate.Get(), gridContainer);
        cell->SetName(fmt::format("GridItem_{}", index));
        currentGuideGridItems.push_back(cell);
    }
}

} // namespace pellinor
