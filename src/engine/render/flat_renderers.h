#pragma once

#include "engine/render/renderer.h"
#include "engine/render/stamp.h"

namespace engine {

/// A sprite, or else a stamp, standing in the scene.
class BillboardRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;

    Vector2 size{1, 1};
    Stamp stamp = Stamp::Soft;
    /// Otherwise it lies in the object's own x-y plane.
    bool facesCamera = true;

private:
    void Collect(ViewBuilder& view) const override;
};

/// A soft patch of shade on the ground below a figure.
class BlobShadow : public Renderer {
public:
    BlobShadow();
    void Describe(Fields& fields) override;

    Vector2 size{1.1f, 1.1f};

private:
    void Collect(ViewBuilder& view) const override;
};

enum class DecalShape { Circle, Rectangle };

/// A mark that lies in the object's x-z plane, under everything else that is see-through. A circle is cut to a fan
/// about +z by the material's `_Radius`, in degrees. With no sprite it is a fill that brightens towards its edge line.
class DecalProjector : public Renderer {
public:
    DecalProjector();
    void Describe(Fields& fields) override;

    /// Width (along x), length (along z) and a thickness that is only stored.
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { size = value; }
    /// The centre's offset from the object, in the same order.
    Vector3 Pivot() const { return pivot; }
    void SetPivot(Vector3 value) { pivot = value; }

private:
    void Collect(ViewBuilder& view) const override;
    std::vector<Vector2> Outline(Vector2 half) const;

    DecalShape shape = DecalShape::Circle;
    Vector3 size{1, 1, 1};
    Vector3 pivot{0, 0, 0};
    /// The inside's opacity, as a share of the colour's.
    float fill = 0.35f;
    /// The edge line's width in the world.
    float edge = 0.06f;
};

} // namespace engine
