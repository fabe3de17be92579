#pragma once

#include "engine/core/containers.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>
#include <string_view>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GraphicsBuffer;

enum class Shader {
    /// Two bands of light, with rim and outline.
    Toon,
    Unlit,
    /// The rest add light to what is behind them: evenly,
    Additive,
    /// most in the middle, like a ball of light,
    Glow,
    /// most at the silhouette, like a bubble,
    Shell,
    /// or fading towards the top, like a pillar of light.
    Beam,
    /// Blades of grass that a kernel wrote into the buffer "_DrawTriangles", coloured from "_BottomTint" at the root
    /// to "_TopTint" at the tip over the ground in "_TerrainDiffuse".
    Grass,
};

/// The shader that a scene file names: one of the names above, or "Sprites/Default", the unlit one of flat sprites and
/// lines. Empty for any other name.
std::optional<Shader> TryGetShader(std::string_view name);

/// Whether a surface casts a shadow; one that casts only a shadow is not itself drawn.
enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };

/// Laid out in world space, so that it runs on from one mesh to the next. The shader knows these by number.
enum class Pattern { None, Checker, Tiles, Bricks, Hex, Stripes, Rings, Patches };

/// How a surface looks, and the named values that game code writes. Every renderer has its own.
///
/// | Name | Default | Effect |
/// |---|---|---|
/// | `_isTarget` | 1 | 0 darkens a model while the global `_DefaultAimingLightValue` is 1 |
/// | `_SelectTraget` | 0 | 1 gives a bright outline and rim |
/// | `_Enable_Indicator` | 0 | flashes towards white |
/// | `_isSpecialMode` | 0 | 1 makes it shine |
/// | `_TransParentFX` | 1 | the share of its opacity that shows: 0 hides it |
/// | `_Alpha` | 1 | multiplies the opacity |
/// | `_Radius` | 360 | the opening angle of a decal |
/// | `_BlendUpgrade` | 0 | towards 1 the surface glows and brightens |
///
/// The keyword `_RIMLIGHT_OFF` takes the rim light away.
class Material {
public:
    void Describe(Fields& fields);

    /// True for the names above and for any that has been set.
    bool HasProperty(std::string_view name) const;
    /// 0 for an unknown name.
    float GetFloat(std::string_view name) const;
    [[nodiscard]] std::optional<float> TryGetFloat(std::string_view name) const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value) { vectors[name] = value; }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }

    /// A texture or a buffer that a shader reads by name; empty when none is set.
    void SetTexture(const std::string& name, TexturePtr value) { textures[name] = std::move(value); }
    TexturePtr GetTexture(const std::string& name) const;
    void SetBuffer(const std::string& name, std::shared_ptr<GraphicsBuffer> value) { buffers[name] = std::move(value); }
    std::shared_ptr<GraphicsBuffer> GetBuffer(const std::string& name) const;

    bool IsAdditive() const { return shader >= Shader::Additive && shader <= Shader::Beam; }
    /// Two materials that look alike in every value, texture and buffer.
    bool operator==(const Material& other) const = default;

    Shader shader = Shader::Toon;
    Color color = Color::WHITE;
    /// The outline's width in local units, and the rim light's strength. Below zero, those of the model apply.
    float outline = -1, rim = -1;
    /// The strength of a highlight.
    float gloss = 0;
    /// From 0 to 1: how far the colour ignores the light.
    float emission = 0;
    /// For decals and billboards.
    Shared<Sprite> sprite;
    Pattern pattern = Pattern::None;
    /// Left clear, a darker `color`.
    Color patternColor = Color::CLEAR;
    float patternSize = 2;

private:
    Map<std::string, float> floats;
    Map<std::string, Vector4> vectors;
    Set<std::string> keywords;
    Map<std::string, TexturePtr> textures;
    Map<std::string, std::shared_ptr<GraphicsBuffer>> buffers;
};

/// A material with an address, for `Renderer::SetMaterial`.
class MaterialAsset : public Asset, public Material {
public:
    void Describe(Fields& fields) override { Material::Describe(fields); }
};

} // namespace engine
