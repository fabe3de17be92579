#pragma once

#include "engine/scene/asset.h"
#include "game/ui/ui_kit.h"

namespace engine {
class CanvasScaler;
class GridLayoutGroup;
} // namespace engine

namespace pellinor {

/// One design grid: the canvas's reference size, margins, gutter and cells. Sizes left at zero are worked out once.
struct GridConfig {
    void Describe(Fields& fields);

    Vector2 ContainerSize();
    Vector2 CellSize();
    Vector2 CellSpacing();
    /// Each cell's top-left corner, by column and row; rows grow downwards.
    const std::vector<std::vector<Vector2>>& DefaultGridPositions();

    [[nodiscard]] std::pair<int, int> GetGridIndex(const RectTransform& targetRect) {
        return GetSnapGridIndex(targetRect);
    }
    /// The cell of the rectangle's corner on the side of its anchor.
    [[nodiscard]] std::pair<int, int> GetSnapGridIndex(const RectTransform& targetRect);
    [[nodiscard]] std::pair<int, int> GetSnapGridIndex(Vector2 anchor, Vector2 anchoredPosition);
    int SnapGrid(Vector2 anchor, Vector2 anchoredPosition, bool isXAxis);
    /// An element anchored on the right or at the bottom is mirrored.
    Vector2 GetGridPosition(int x, int y, Vector2 anchor);
    [[nodiscard]] std::pair<int, int> GetSizeOnGrid(const RectTransform& targetRect);
    int GetSize(float size, bool isXAxis);
    Vector2 GetSizeActualRectSize(int xSize, int ySize);
    static Vector2 AdjustAnchorPositionByPivot(const RectTransform& targetRect);

    std::string name;
    int minWidth = 0;
    Vector2 referenceResolution{1920, 1080};
    Vector2 marginPX{0, 0};
    float gutterPX = 0;
    /// Columns and rows.
    Vector2 gridSize{1, 1};
    Vector2 containerSize{0, 0};
    Vector2 cellSize{0, 0};
    Vector2 cellSpacing{0, 0};

private:
    std::vector<std::vector<Vector2>> defaultGridPositions;
};

/// The grids of one screen shape, by the smallest screen width that each serves.
class UIAspectRatioSetting : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Width over height, to two places, less a hundredth so that a screen of exactly that shape passes.
    float AspectRatio() const;

    std::string name;
    float widthRatio = 16;
    float heightRatio = 9;
    std::vector<GridConfig> gridConfigs;
};

/// An element that keeps to the cell and span that it took in the authored layout.
class UIGridItem : public Component {
public:
    void SetupReferences(GridConfig& gridConfig);
    void AdjustGridItem(GridConfig& gridConfig);

    int xIndex = 0, yIndex = 0, xSize = 1, ySize = 1;
};

/// Lays the elements below it out on a design grid chosen for the screen's shape and width, again whenever the screen
/// changes size.
class UIGridTool : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateLayout();
    const UIAspectRatioSetting* CurrentAspectRatioSetting() const { return currentAspectRatioSetting.Get(); }
    const GridConfig* CurrentGridConfig() const { return currentGridConfig; }

protected:
    void OnCreated() override { UpdateLayout(); }
    void OnUpdate() override;

private:
    void SetupReferences();
    void UpdateContainer();
    void SelectGrid();
    void RebuildGuideGrid();

    std::vector<Shared<UIAspectRatioSetting>> aspectRatioSettingsRef;
    Ref<SceneObject> guideCellTemplate;
    bool isShowGuideGrid = false;
    Ref<RectTransform> container;
    Ref<RectTransform> gridContainer;
    Ref<GridLayoutGroup> gridLayoutGroup;
    Ref<CanvasScaler> canvasScaler;
    Shared<UIAspectRatioSetting> currentAspectRatioSetting;
    GridConfig* currentGridConfig = nullptr;
    std::vector<Ref<SceneObject>> currentGuideGridItems;
    std::vector<Ref<UIGridItem>> currentGridItems;
    std::pair<int, int> currentScreenSize{0, 0};
};

} // namespace pellinor
