/*
 * Looks up a material's named values and the shader names of scene files. Named floats fall back
 * on a table of defaults, while vectors, textures and buffers give zero or null when unset. The
 * lookups use `find`, so that reading a name does not add it.
 */
#include "engine/render/material.h"

#include "engine/core/fields.h"
#include "engine/render/compute.h"

namespace engine {
namespace {

// Names must match letter for letter, spelling included, since `Find` compares them exactly.
constexpr std::pair<std::string_view, float> DEFAULTS[] = {
    {"_isTarget", 1},     {"_SelectTraget", 0}, {"_Enable_Indicator", 0}, {"_isSpecialMode", 0}, {"_TransParentFX", 1},
    {"_DisableAlpha", 1}, {"_Alpha", 1},        {"_Radius", 360},         {"_BlendUpgrade", 0},
};

// Serves both the map of set floats and the table above, and needs no string built from the name.
std::optional<float> Find(const auto& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace

REGISTER_ASSET(MaterialAsset);

void Material::Describe(Fields& fields) {
    fields("shader", shader);
    fields("color", color);
    fields("outline", outline);
    fields("rim", rim);
    fields("gloss", gloss);
    fields("emission", emission);
    fields.Optional("sprite", sprite);
    fields("pattern", pattern);
    fields("patternColor", patternColor);
    fields("patternSize", patternSize);
    // Of the named values only the floats are described; vectors, keywords, textures and buffers
    // are not.
    fields("floats", floats);
}

bool Material::HasProperty(std::string_view name) const {
    // Tests whether a value is present, not what it is, so a float set to 0 counts.
    return Find(floats, name) || Find(DEFAULTS, name) || vectors.contains(std::string(name));
}

std::optional<float> Material::TryGetFloat(std::string_view name) const {
    // Skips the defaults, so a caller can tell a set value from an unset one.
    return Find(floats, name);
}

float Material::GetFloat(std::string_view name) const {
    const std::optional<float> value = Find(floats, name);
    // A set value wins even when it is 0. Unset, `_Radius` gives 360 and an unlisted name 0.
    return value ? *value : Find(DEFAULTS, name).value_or(0);
}

Vector4 Material::GetVector(const std::string& name) const {
    const auto found = vectors.find(name);
    return found == vectors.end() ? Vector4(0) : found->second;
}

} // namespace engine

namespace engine {

TexturePtr Material::GetTexture(const std::string& name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

std::shared_ptr<GraphicsBuffer> Material::GetBuffer(const std::string& name) const {
    const auto found = buffers.find(name);
    return found == buffers.end() ? nullptr : found->second;
}

std::optional<Shader> TryGetShader(std::string_view name) {
    static constexpr std::pair<std::string_view, Shader> SHADERS[] = {
        {"Toon", Shader::Toon},         {"Unlit", Shader::Unlit}, {"Sprites/Default", Shader::Unlit},
        {"Additive", Shader::Additive}, {"Glow", Shader::Glow},   {"Shell", Shader::Shell},
        {"Beam", Shader::Beam},         {"Grass", Shader::Grass},
    };
    for (const auto& [shaderName, shader] : SHADERS) {
        if (shaderName == name)
            return shader;
    }
    return std::nullopt;
}

} // namespace engine
