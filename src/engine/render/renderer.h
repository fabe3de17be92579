#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <array>

namespace engine {

class ModelRenderer;
class ViewBuilder;

/// Something in the 3D scene that is drawn while it is enabled. Its material's fields count as its own in a template.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;

    /// This renderer's own: a change shows on no other.
    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }
    /// Takes a copy.
    void SetMaterial(const Material& value) { material = value; }

    /// Among see-through things and canvases, a higher order is drawn later.
    int SortingOrder() const { return sortingOrder; }
    ShadowCasting GetShadowCasting() const { return shadowCasting; }
    void SetShadowCasting(ShadowCasting value) { shadowCasting = value; }
    /// In the world.
    virtual Bounds GetBounds() const;

    /// Drawn after its own, in order. The last that sets "_OutlineWidth" above 0 draws an outline around all of the
    /// renderer's triangles in "_OutlineColor", that many pixels wide in a picture of the reference height, in place
    /// of the figure's own outline.
    const std::vector<Material>& GetExtraMaterials() const { return extraMaterials; }
    std::vector<Material>& ExtraMaterials() { return extraMaterials; }
    void SetExtraMaterials(std::vector<Material> value) { extraMaterials = std::move(value); }
    /// The copy of `mesh` whose outward directions that outline follows; without one, the mesh's own.
    void SetOutlineGeometry(const Mesh::Geometry& mesh, const Mesh::Geometry& withNormals) {
        outlineGeometry[&mesh] = &withNormals;
    }
    const Mesh::Geometry& OutlineGeometryOf(const Mesh::Geometry& mesh) const {
        return *outlineGeometry.GetOr(&mesh, &mesh);
    }

    /// The texture group of its pictures: the one that its template names, else "Effect" for particles, "Character"
    /// within a figure and "Env" for the rest of the scene.
    virtual std::string_view TextureGroup() const;
    /// A picture at the level that the quality's bias for its group leaves.
    TexturePtr AtTextureLevel(const TexturePtr& picture) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override { isModelKnown = false; }

    /// The nearest model above this object.
    const ModelRenderer* Model() const;
    /// A named value of the material or, where that does not set it, of the nearest model that does.
    float InheritedFloat(std::string_view name) const;
    /// The material's colour, or the palette's for `paint`, with every fade applied.
    Color FinalColor() const { return FinalColor(material); }
    /// The same for a colour of one of its materials.
    Color FinalColor(const Material& own) const;
    /// Adds one mesh, placed by `matrix` from its own space into the world, in `own`'s look; the named values are this
    /// renderer's and its model's.
    void CollectGeometry(ViewBuilder& view, const Mesh::Geometry& geometry, const Matrix4& matrix,
                         const Material& own) const;

    Material material;
    std::vector<Material> extraMaterials;
    Map<const Mesh::Geometry*, const Mesh::Geometry*> outlineGeometry;
    int sortingOrder = 0;
    ShadowCasting shadowCasting = ShadowCasting::On;

private:
    friend class ViewBuilder;

    virtual void Collect(ViewBuilder& view) const = 0;
    bool IsHiddenByModel() const;

    /// A name in the palette of a model above.
    std::string paint;
    std::string textureGroup;
    mutable Ref<ModelRenderer> model;
    mutable bool isModelKnown = false;
    size_t worldIndex = 0;
};

/// Makes the renderers below it one figure. Disabling it hides them all; its named material values, outline and rim
/// apply to them all, its colour tints them, and they take their colours by name from its palette.
class ModelRenderer : public Renderer {
public:
    static constexpr int BLEND_COUNT = 2;

    void Describe(Fields& fields) override;
    Bounds GetBounds() const override;

    /// From 0 to 100. The meshes with that `blend` index flatten as it rises, which closes an eye.
    void SetBlendShapeWeight(int index, float weight) { blendWeights[CheckedBlend(index)] = weight; }
    float GetBlendShapeWeight(int index) const { return blendWeights[CheckedBlend(index)]; }

private:
    friend class Renderer;
    friend class MeshRenderer;

    static int CheckedBlend(int index);
    void Collect(ViewBuilder&) const override {}

    Map<std::string, Color> palette;
    Vector2 blendWeights{0, 0};
};

/// One primitive.
class MeshRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { mesh = nullptr; }
    Bounds GetBounds() const override;

    void SetShape(const ShapeOptions& value);
    const Mesh& GetMesh() const { return Mesh::Of(shape); }
    /// Its triangles at the finest level, in the space of the unit cube.
    const Mesh::Geometry& FinestGeometry() const { return Mesh::Of(shape).AtLevel(Mesh::LEVELS - 1); }
    /// From the unit cube to the world.
    Matrix4 CubeToWorld() const;

private:
    void Collect(ViewBuilder& view) const override;

    ShapeOptions shape;
    /// Of the shape's centre from the object, which is what it turns about.
    Vector3 offset{0, 0, 0};
    int blend = -1;
    mutable const Mesh* mesh = nullptr;
};

} // namespace engine
