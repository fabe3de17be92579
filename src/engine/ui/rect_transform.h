#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_types.h"

#include <array>

namespace engine {

class Canvas;

/// Where the size of a rectangle comes from, on one axis.
enum class SizeMode {
    /// It stays as set.
    Fixed,
    /// From its stretched anchors, else from the row or column that stretches it, else from its content.
    Auto,
    /// Always from its content.
    Content,
    /// A share of the room in the row or column around it.
    Share,
};

struct SizeRule {
    void Describe(Fields& fields);
    float Limit(float size) const { return Clamp(size, min, max); }
    bool operator==(const SizeRule&) const = default;

    SizeMode mode = SizeMode::Fixed;
    float share = 1;
    float min = 0;
    float max = 1e6f;
};

/// The transform of a UI element: a rectangle, y up, tied to its parent's by two anchors. Its local position is that
/// of its pivot. In an overlay canvas, world units are screen pixels.
class RectTransform : public Transform {
public:
    /// Null when the object has a plain transform.
    static RectTransform* Of(const SceneElement* element);

    /// Adds "anchorMin", "anchorMax", "pivot", "sizeDelta" and "anchoredPosition"; of "position", only z counts.
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;
    void SetLocalPosition(Vector3 position) override;
    /// Has the outermost canvas around it paint itself anew, with this element and those around it.
    void MarkAppearanceChanged() override;

    Vector2 AnchorMin() const { return shape.anchorMin; }
    void SetAnchorMin(Vector2 value) { SetAnchors(value, shape.anchorMax); }
    Vector2 AnchorMax() const { return shape.anchorMax; }
    void SetAnchorMax(Vector2 value) { SetAnchors(shape.anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    bool IsStretched(Axis axis) const { return shape.anchorMin[axis] != shape.anchorMax[axis]; }
    /// Covers the parent.
    void Stretch();
    Vector2 Pivot() const { return shape.pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);

    /// The size beyond that between the anchors. An axis that a setter changes no longer follows its content.
    Vector2 SizeDelta() const { return shape.sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { SetSizeDelta(shape.sizeDelta + value - size); }
    void SetSize(Axis axis, float value);
    /// The lower left corner from the lower left anchor, and the upper right from the upper right.
    Vector2 OffsetMin() const { return anchoredPosition - shape.sizeDelta * shape.pivot; }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    Vector2 OffsetMax() const { return OffsetMin() + shape.sizeDelta; }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In local space, where the pivot is zero.
    Rect GetRect() const { return Rect::FromMinMax(-size * shape.pivot, size * (Vector2(1) - shape.pivot)); }
    /// Bottom left first, clockwise.
    std::array<Vector3, 4> WorldCorners() const;
    /// These go through the camera of the canvas, where it has one.
    [[nodiscard]] std::optional<Vector2> TryScreenToLocal(Vector2 screenPoint) const;
    Vector2 LocalToScreen(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The bounds of the corners in screen pixels.
    Rect ScreenRect() const;
    /// The outermost canvas around it, or null.
    Canvas* RootCanvas() const;

    const SizeRule& GetSizeRule(Axis axis) const { return axis == HORIZONTAL ? shape.widthRule : shape.heightRule; }
    void SetSizeRule(Axis axis, SizeRule rule);
    /// Its weight in sharing the spare room of a row or column.
    float Grow() const { return shape.grow; }
    /// The room that it keeps around itself in a row or column.
    const Insets& Margin() const { return shape.margin; }
    void SetMargin(Insets value);
    bool IgnoresLayout() const { return shape.ignoreLayout; }
    void SetIgnoreLayout(bool value);

    /// Has the layout around it settled by the end of the frame.
    void MarkLayoutDirty();
    /// For layouts: these two leave the size rule alone. `position` is from the parent's left or top edge.
    void DriveSize(Axis axis, float value);
    void DrivePlacement(Axis axis, float position, float value);

    RectTransform* ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }
    /// The children whose own active flag is set.
    std::vector<RectTransform*> ActiveChildRects() const;
    /// Components of this object that are switched on, whether or not it is active.
    template <class T>
    T* FindEnabled() const {
        for (const Owned<Component>& component : GetSceneObject()->Components()) {
            if (T* found = component->IsEnabled() ? dynamic_cast<T*>(component.Get()) : nullptr)
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllEnabled() const {
        std::vector<T*> all;
        for (const Owned<Component>& component : GetSceneObject()->Components()) {
            if (T* found = component->IsEnabled() ? dynamic_cast<T*>(component.Get()) : nullptr)
                all.push_back(found);
        }
        return all;
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class CanvasSystem;

    /// Everything that a layout depends on.
    struct Shape {
        bool operator==(const Shape&) const = default;

        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100, 100};
        SizeRule widthRule, heightRule;
        float grow = 0;
        Insets margin;
        bool ignoreLayout = false;
    };

    SizeRule& RuleOf(Axis axis) { return axis == HORIZONTAL ? shape.widthRule : shape.heightRule; }
    Rect ParentArea() const;
    /// The point of the parent that the anchored position is measured from.
    Vector2 AnchorPoint() const;
    /// Works out the size and the local position anew, and the children's if they depend on what changed.
    void Apply();

    Shape shape;
    Vector2 anchoredPosition{0, 0};
    Shape appliedShape;
    Vector2 size{100, 100};
    bool isLayoutQueued = false;
    /// Whether anything that this element or one under it draws may have changed since its canvas last painted it.
    bool isBranchChanged = true;
    /// Where the canvas noted what it painted of this branch: the painting, and the entry in that painting's notes.
    uint64_t branchPainting = 0;
    uint32_t branchEntry = 0;
};

} // namespace engine
