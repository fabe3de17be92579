/*
 * Turns the scene's enabled renderers into draws for a view. Enabling a renderer puts it in the
 * render world's list and disabling takes it out. Collecting a mesh rejects what the view cannot
 * see, picks a level of detail and passes the geometry to a shared step, which mixes the material
 * with what the models above lend it and adds a solid or a blended draw. A model adds no draw of
 * its own: the renderers below find it through a cached pointer and read its tint, palette, named
 * values and blend weights.
 */
#include "engine/render/renderer.h"

#include "engine/core/service.h"
#include "engine/render/private/view_builder.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/scene/element.h"

#include <algorithm>

namespace engine {
namespace {

// Used for toon-shaded parts of a figure when both the part's material and the nearest model's
// hold a negative value, which means "not set".
constexpr float MODEL_OUTLINE = 0.016f, MODEL_RIM = 0.3f;
constexpr float DARKENED_BRIGHTNESS = 0.35f;
constexpr float UPGRADE_BRIGHTENING = 0.8f;
/// A closed eye keeps this share of its height, as a line.
constexpr float CLOSED_HEIGHT = 0.12f;

void BuildMesh(ElementBuilder& element) {
    MeshRenderer* renderer = element.Add<MeshRenderer>();
    if (const auto material = element.Take<Shared<MaterialAsset>>("material"))
        renderer->SetMaterial(**material);
}

/// The weights of flat, centre and edge light, and the fade towards the top.
Vector4 AdditiveWeights(Shader shader) {
    switch (shader) {
    case Shader::Glow: return {0, 0.5f, 0, 0};
    case Shader::Shell: return {0.04f, 0, 0.5f, 0};
    case Shader::Beam: return {0.3f, 0.4f, 0, 1};
    default: return {0.5f, 0, 0, 0};
    }
}

} // namespace

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(ModelRenderer);
REGISTER_ELEMENT(mesh, Transform, BuildMesh);
REGISTER_ELEMENT(model, Transform, [](ElementBuilder& element) { element.Add<ModelRenderer>(); });

void Renderer::Describe(Fields& fields) {
    material.Describe(fields);
    fields("paint", paint);
    fields("order", sortingOrder);
    fields("textureGroup", textureGroup);
}

Bounds Renderer::GetBounds() const {
    return {GetTransform()->Position(), VECTOR_ZERO};
}

// The index is kept so that disabling can find the entry without a search. The model is forgotten
// too, so the first use after enabling looks it up again.
void Renderer::OnEnabled() {
    std::vector<Renderer*>& renderers = Service<RenderWorld>().renderers;
    worldIndex = renderers.size();
    renderers.push_back(this);
    isModelKnown = false;
}

// Removal moves the last entry into the gap, so the list keeps no order: with A, B, C, disabling A
// leaves C, B. The check on the slot makes a call for a renderer that is not listed do nothing.
void Renderer::OnDisabled() {
    std::vector<Renderer*>& renderers = Service<RenderWorld>().renderers;
    if (worldIndex >= renderers.size() || renderers[worldIndex] != this)
        return;
    renderers[worldIndex] = renderers.back();
    // The moved renderer must learn its new slot, or its own removal would miss it.
    renderers[worldIndex]->worldIndex = worldIndex;
    renderers.pop_back();
}

// The search starts at the parent, so a model never finds itself and a walk from model to model
// ends at the top. Finding none is remembered as well.
const ModelRenderer* Renderer::Model() const {
    if (!std::exchange(isModelKnown, true)) {
        const Transform* parent = GetTransform()->Parent();
        model = parent ? parent->GetComponentInParent<ModelRenderer>(true) : nullptr;
    }
    return model;
}

// Recursive, so a disabled model hides what is below it even when the models in between are
// enabled.
bool Renderer::IsHiddenByModel() const {
    const ModelRenderer* above = Model();
    return above && (!above->IsEnabled() || above->IsHiddenByModel());
}

std::string_view Renderer::TextureGroup() const {
    if (!textureGroup.empty())
        return textureGroup;
    return Model() ? "Character" : "Env";
}

TexturePtr Renderer::AtTextureLevel(const TexturePtr& picture) const {
    return ReducedTexture(picture, Service<Quality>().TextureLevelBias(TextureGroup()));
}

float Renderer::InheritedFloat(std::string_view name) const {
    for (const Renderer* each = this; each; each = each->Model()) {
        if (const auto value = each->material.TryGetFloat(name))
            return *value;
    }
    return material.GetFloat(name);
}

// The tints of all the models above multiply together, but only the nearest palette that knows the
// name adds its colour. An empty name counts as painted from the start, which skips the palettes.
// The fades scale alpha alone: 0.8 with "_Alpha" at 0.5 and "_TransParentFX" at 1 gives 0.4.
Color Renderer::FinalColor(const Material& own) const {
    Color color = own.color;
    bool isPainted = paint.empty();
    for (const ModelRenderer* above = Model(); above; above = above->Model()) {
        color = color * above->material.color;
        if (const auto found = above->palette.find(paint); !isPainted && found != above->palette.end()) {
            color = color * found->second;
            isPainted = true;
        }
    }
    // Faded out, a surface is gone: scenery fades while it stands between the camera and the fight, and any trace of
    // it left there, flat and lit, reads as hard-edged pale bands across the picture once it fills the view's width.
    return color.WithAlpha(color.a * InheritedFloat("_Alpha") * Clamp01(InheritedFloat("_TransParentFX")));
}

void ModelRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("palette", palette);
    fields("blendWeights", blendWeights);
}

Bounds ModelRenderer::GetBounds() const {
    // Starts from a box of no size at the model's own position, so that point is always included
    // and a figure without meshes still has bounds.
    Bounds bounds = Renderer::GetBounds();
    for (const Ref<MeshRenderer>& part : GetComponentsInChildren<MeshRenderer>())
        bounds.Encapsulate(part->GetBounds());
    return bounds;
}

int ModelRenderer::CheckedBlend(int index) {
    if (index < 0 || index >= BLEND_COUNT)
        throw std::out_of_range(fmt::format("A model has no blend weight {}", index));
    return index;
}

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("shape", shape.shape);
    fields("size", shape.size);
    fields("radius", shape.radius);
    fields("taper", shape.taper);
    fields("sides", shape.sides);
    fields("thickness", shape.thickness);
    fields("arc", shape.arc);
    fields("offset", offset);
    fields("blend", blend);
}

// Dropping the cached mesh makes the next collection fetch the one for the new shape.
void MeshRenderer::SetShape(const ShapeOptions& value) {
    shape = value;
    mesh = nullptr;
}

Matrix4 MeshRenderer::CubeToWorld() const {
    Vector3 size = shape.size;
    // Flat shapes keep a sliver of height, because a matrix without volume is dropped when the
    // geometry is collected.
    if (shape.shape == Shape::Plane || shape.shape == Shape::Disc || shape.shape == Shape::Ring)
        size.y = 1e-3f;
    // At weight 50 the height is multiplied by 0.56, halfway between 1 and 0.12. Without a model
    // above, the blend index has no effect.
    if (blend >= 0 && Model())
        size.y *= Lerp(1, CLOSED_HEIGHT, Model()->GetBlendShapeWeight(blend) / 100);
    const Matrix4& local = GetTransform()->LocalToWorld();
    return {local[0] * size.x, local[1] * size.y, local[2] * size.z, local * Vector4(offset, 1)};
}

// Half the sum of the absolute axes is the half extent of the upright box around the turned cube:
// a 2 by 1 by 1 box turned 90 degrees about y gives 0.5, 0.5, 1.
Bounds MeshRenderer::GetBounds() const {
    const Matrix4 matrix = CubeToWorld();
    return {Vector3(matrix[3]), Vector3(glm::abs(matrix[0]) + glm::abs(matrix[1]) + glm::abs(matrix[2])) / 2.0f};
}

void MeshRenderer::Collect(ViewBuilder& view) const {
    if (!mesh)
        mesh = &Mesh::Of(shape);
    const Matrix4 matrix = CubeToWorld();
    // Half the diagonal of the box is the radius of a sphere around all of it, whichever way it is
    // turned: sides 2, 1, 2 give 1.5.
    const Vector3 sides(glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2]));
    const Vector3 center(matrix[3]);
    if (!view.Sees(center, Magnitude(sides) / 2))
        return;
    int level = view.LevelFor(center, std::max(sides.x, sides.z) / 2);
    // A rounded box is round only at its corners, which a long box with small ones would cut far finer than they need.
    if (const Vector3 corner = mesh->CornerShares() * sides; corner != Vector3(0))
        level = std::min(level, Mesh::CornerLevelFor(view.PixelsFor(center, std::max({corner.x, corner.y, corner.z}))));
    CollectGeometry(view, mesh->AtLevel(level), matrix, material);
}

void Renderer::CollectGeometry(ViewBuilder& view, const Mesh::Geometry& geometry, const Matrix4& matrix,
                               const Material& own) const {
    // The sign of the volume tells whether the matrix mirrors the mesh, which reverses the winding
    // of its triangles; the draw's key carries that.
    const float volume = glm::determinant(glm::mat3(matrix));
    if (volume == 0)
        return;
    const Color color = FinalColor(own);
    if (color.a <= 0)
        return;
    const Vector3 center(matrix[3]);
    // The last row of such a matrix is always 0, 0, 0, 1, so three rows hold the whole placement.
    const Matrix4 rows = glm::transpose(matrix);
    MeshDraw draw{{own.IsAdditive(), own.pattern, &geometry, volume < 0},
                  {{rows[0], rows[1], rows[2]}, color.ToVector()}};
    // Additive surfaces leave here, before outline, rim, brightness and extra materials are
    // considered.
    if (own.IsAdditive()) {
        draw.instance.surface = AdditiveWeights(own.shader);
        return view.AddBlended(draw, sortingOrder, view.DistanceTo(center));
    }

    const bool isLit = own.shader == Shader::Toon;
    const ModelRenderer* figure = Model();
    // The material's own value wins if it is 0 or more. Otherwise a part that is unlit or outside
    // a figure gets 0, and the rest take the model's value or, failing that, the usual one.
    const auto inherited = [&](float Material::* value, float usual) {
        if (own.*value >= 0)
            return own.*value;
        return !figure || !isLit ? 0 : figure->material.*value >= 0 ? figure->material.*value : usual;
    };
    // Taken from the object and not from the mesh's size, so parts of different sizes under one
    // scale get the same outline width.
    const float scale = glm::length(GetTransform()->LocalToWorld()[0]);
    const float special = InheritedFloat("_isSpecialMode");
    const float upgrade = Clamp01(InheritedFloat("_BlendUpgrade"));
    // With aiming at 1, a figure whose "_isTarget" is 0 drops to 0.35 while one at 1 keeps full
    // brightness. Scenery follows the view's own value.
    const float brightness =
        figure ? Lerp(1, DARKENED_BRIGHTNESS, view.aiming * (1 - InheritedFloat("_isTarget"))) : view.sceneryBrightness;
    const Color patternColor = own.patternColor.a > 0 ? own.patternColor : color * 0.72f;
    draw.instance.pattern = {patternColor.r, patternColor.g, patternColor.b, 1 / own.patternSize};
    draw.instance.surface = {inherited(&Material::outline, MODEL_OUTLINE) * scale,
                             (own.IsKeywordEnabled("_RIMLIGHT_OFF") ? 0 : inherited(&Material::rim, MODEL_RIM)) +
                                 special + upgrade,
                             isLit ? std::max({own.emission, special, upgrade}) : 1,
                             brightness * (1 + special * 0.4f + upgrade * UPGRADE_BRIGHTENING)};
    draw.instance.marks = {Clamp01(InheritedFloat("_Enable_Indicator")), Clamp01(InheritedFloat("_SelectTraget")),
                           own.gloss, 0};
    // Blended surfaces return before the extra materials, so a fading figure loses the outline
    // that those would add.
    if (color.a < 1)
        return view.AddBlended(draw, sortingOrder, view.DistanceTo(center));
    // Searched from the back, because the last extra material with a width decides.
    const auto fill = std::ranges::find_if(extraMaterials.rbegin(), extraMaterials.rend(),
                                           [](const Material& extra) { return extra.GetFloat("_OutlineWidth") > 0; });
    if (fill != extraMaterials.rend()) {
        const Vector4 ink = fill->GetVector("_OutlineColor");
        MeshDraw outline = draw;
        outline.instance.outline = {ink.x, ink.y, ink.z, fill->GetFloat("_OutlineWidth")};
        if (const auto found = outlineGeometry.find(&geometry); found != outlineGeometry.end())
            outline.key.geometry = found->second;
        outline.key.isOutlineOnly = true;
        view.AddSolid(outline);
        // Cleared only after the copy was made, so that the figure's own outline is not drawn on
        // top of the extra one.
        draw.instance.surface.x = 0;
    }
    view.AddSolid(draw);
}

} // namespace engine
