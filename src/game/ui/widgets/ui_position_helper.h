#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

enum class UIAxisTypeEnum : int32_t { Both = 0, XAxis = 1, YAxis = 2 };

/// By how much a corner lies beyond each side of a container, in the container's units; 0 for a side it keeps to.
struct ValidateCornerResultModel {
    float ExceedLeft = 0;
    float ExceedRight = 0;
    float ExceedTop = 0;
    float ExceedBottom = 0;
};

/// Tests whether a rectangle lies inside a container, and by how much it sticks out, so that a caller can push it back
/// in or scroll to it.
class UIPositionHelper {
public:
    /// False at the first corner outside, with that corner's result. A corner on the right or top edge is outside.
    static bool IsInsideContainer(const RectTransform& target, const RectTransform& container,
                                  std::optional<ValidateCornerResultModel>& validateCornerResult,
                                  UIAxisTypeEnum validateAxis = UIAxisTypeEnum::Both);
    /// False when a corner sticks out by more than nothing, with the result of the one that sticks out most.
    static bool IsFurthestCornerInsideContainer(const RectTransform& target, const RectTransform& container,
                                                std::optional<ValidateCornerResultModel>& validateCornerResult,
                                                UIAxisTypeEnum validateAxis = UIAxisTypeEnum::Both);
    /// The corner with the untested axis moved to the container's middle.
    static Vector2 GetValidateCorner(Vector3 corner, const RectTransform& container, UIAxisTypeEnum validateAxis);
    static ValidateCornerResultModel GetValidateCornerResult(const Rect& containerRect, Vector2 corner);
    static float CalculateExceedDistance(const ValidateCornerResultModel& exceedResult, UIAxisTypeEnum validateAxis);
    /// Where a point of the world shows, in the space of the highlight's parent; (0, 0) without a camera.
    static Vector2 GetScreenPointCameraMode(const RectTransform& highlightRectTransform, Vector3 targetWorldPosition);

private:
    static std::array<Vector2, 4> CornersIn(const RectTransform& target, const RectTransform& container,
                                            UIAxisTypeEnum validateAxis);
};

/// Keeps chosen rectangles inside the device's safe area, away from notches, rounded corners and system bars. It
/// follows changes of the safe area and of the canvas, applying them for a moment so that other layout can settle.
class UISafeArea : public Component {
public:
    static constexpr float TIME_LAYOUT_DELAY = 0.3f;

    enum class AdjustType { UseMaxPadding = 0, UseSnapBoundInside = 1 };

    /// One rectangle under control, with the offsets it was made with.
    struct ControlLayout {
        void Describe(Fields& fields);
        void SetPadding();
        void SetLayout(Vector2 offsetMin, Vector2 offsetMax);
        void SetLayoutToUseMaxPadding(Vector2 offsetMin, Vector2 offsetMax);
        void SetLayoutToUseSnapBoundInside(Vector2 offsetMin, Vector2 offsetMax);
        /// The safe inset less the bound where that leaves more than the authored inset, else the authored one.
        static float GetOffsetKeepBound(float bound, float padding, float safeZoneOffset);

        Ref<RectTransform> layout;
        bool isCenterOnDevice = false;
        bool isIgnoreSafeAreaBottom = false;
        AdjustType adjustType = AdjustType::UseMaxPadding;
        Vector2 paddingMin{0, 0};
        Vector2 paddingMax{0, 0};
        Vector2 newOffsetMin{0, 0};
        Vector2 boundLeftBottom{0, 0};
        Vector2 boundRightTop{0, 0};
    };

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Apply(const Rect& safeArea);

    Ref<RectTransform> rectReference;
    std::vector<ControlLayout> controlLayoutArea;
    std::optional<Rect> currentSafeAreaRect;
    float timeCount = 0;
    float convertX = 1, convertY = 1;
    Vector2 cachedReferenceSize{0, 0};
};

} // namespace pellinor
