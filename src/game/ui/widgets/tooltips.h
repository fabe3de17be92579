#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// On which side of its target a tooltip opens.
enum class UITooltipPlacementTypeEnum { Bottom = 0, Left = 1, Right = 2, Top = 3 };
/// Which edge of the box lines up with the target.
enum class UITooltipAlignmentTypeEnum { Bottom = 0, Left = 1, Right = 2, Top = 3, Center = 4 };

struct UITooltipInfoModel {
    std::optional<int> HeaderFontSize;
    /// No header when empty.
    std::string LocalizedHeader;
    /// No body, and no line under the header, when absent. An empty line is not shown.
    std::optional<std::vector<std::optional<std::string>>> LocalizedStringList;
};

/// A small box with an optional header and lines of text. Its lines are made as needed and reused.
class UIGenericTooltip : public Component {
public:
    static constexpr int DEFAULT_HEADER_TEXT_FONT_SIZE = 20;

    void Describe(Fields& fields) override;
    /// At the parent's anchor.
    void SetParent(Transform* parent);
    void Show();
    void Hide();
    void SetTooltipData(const UITooltipInfoModel& model);
    void SetHeaderText(const std::string& text, std::optional<int> fontSize);
    void SetTooltipTexts(const std::optional<std::vector<std::optional<std::string>>>& texts);
    void PrepareTooltipTexts(int count);
    void Clear();
    void ResetTooltipTexts();

    RectTransform& GetRectTransform() const { return *rect; }
    UITooltipPlacementTypeEnum PlacementType() const { return placementType; }
    UITooltipAlignmentTypeEnum AlignmentType() const { return alignmentType; }
    bool IsShow() const { return isShow; }
    int LineCount() const { return Count(tooltipTexts); }

private:
    Ref<Text> lineTemplate;
    Ref<Transform> tooltipTextContainer;
    Ref<Text> headerText;
    Ref<SceneObject> headerGroup;
    Ref<SceneObject> headerLine;
    Ref<RectTransform> rect;
    UITooltipPlacementTypeEnum placementType = UITooltipPlacementTypeEnum::Bottom;
    UITooltipAlignmentTypeEnum alignmentType = UITooltipAlignmentTypeEnum::Center;
    bool isShow = false;
    std::vector<Ref<Text>> tooltipTexts;
};

/// Opens the tooltip box that fits beside its target, inside the tooltip area, and closes it at a tap anywhere.
/// One box is shown at a time. When the screen changes size, the box is placed again at its target.
class UIOperationTooltipPanel : public Component {
public:
    Event<> EventHideTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    /// At the holder, drawn over the page. Without an alignment the box that stays inside the area is taken.
    void ShowTooltip(const UITooltipInfoModel& tooltipInfoModel, Transform* holder,
                     UITooltipPlacementTypeEnum placementType,
                     std::optional<UITooltipAlignmentTypeEnum> alignmentType = std::nullopt);
    /// Where the reference shows on the canvas, moved by `offset`; the box keeps its parent.
    void ShowTooltip(const UITooltipInfoModel& tooltipInfoModel, Transform* referenceTransform,
                     Canvas* tooltipParentCanvas, RectTransform* tooltipParentCanvasRectTransform, Vector2 offset,
                     UITooltipPlacementTypeEnum placementType,
                     std::optional<UITooltipAlignmentTypeEnum> alignmentType = std::nullopt);
    void HideTooltip();

    const Ref<UIGenericTooltip>& CurrentDisplayTooltip() const { return currentDisplayTooltip; }
    [[nodiscard]] Ref<UIGenericTooltip> GetMostSuitableTooltip(Vector3 referencePosition,
                                                               UITooltipPlacementTypeEnum placementType,
                                                               std::optional<UITooltipAlignmentTypeEnum> alignmentType);
    static UITooltipAlignmentTypeEnum GetSuitableAlignmentType(UITooltipPlacementTypeEnum placementType,
                                                               bool isExceedingRightSide, bool isExceedingLeftSide,
                                                               bool isExceedingTopSide, bool isExceedingBottomSide);
    static Vector2 GetTooltipAnchorPosition(Canvas* tooltipParentCanvas,
                                            RectTransform* tooltipParentCanvasRectTransform,
                                            Transform* referenceTransform, Vector2 offset);

protected:
    void OnLateUpdate() override;

private:
    /// What the box on screen was placed by, so that it can be placed again.
    struct Placement {
        UITooltipInfoModel model;
        Ref<Transform> target;
        Ref<Canvas> canvas;
        Ref<RectTransform> canvasRect;
        Vector2 offset;
        UITooltipPlacementTypeEnum placementType = UITooltipPlacementTypeEnum::Bottom;
        std::optional<UITooltipAlignmentTypeEnum> alignmentType;
        /// Placed where the canvas sees the target, moved by the offset, rather than at the holder.
        bool isByCanvas = false;
        Vector2 screenSize;
    };

    /// Hides, clears and parks the box on screen.
    void ParkCurrent();
    void Place(Placement placement);
    Ref<UIGenericTooltip> Present(const UITooltipInfoModel& model, Vector3 referencePosition,
                                  UITooltipPlacementTypeEnum placementType,
                                  std::optional<UITooltipAlignmentTypeEnum> alignmentType);
    void OnHideTooltipButtonClicked();

    std::vector<Ref<UIGenericTooltip>> tooltips;
    Ref<UIGenericTooltip> defaultTooltip;
    Ref<Transform> tooltipsContainer;
    Ref<GameButton> hideTooltipButton;
    Ref<RectTransform> tooltipArea;
    Ref<UIGenericTooltip> currentDisplayTooltip;
    float tooltipWidth = 0;
    float tooltipHeight = 0;
    std::optional<Placement> placed;
    /// The size that the screen took after the box was placed, waiting for the page's layout.
    Vector2 resizedTo;
};

/// The usual tooltip of an item: its name, how many the player owns, and what it is for.
class UITooltipHelper {
public:
    static UITooltipInfoModel CreateUIItemUsageTooltipInfoModel(std::string_view itemId);
};

} // namespace pellinor
