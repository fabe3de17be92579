#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture for images, decals and particles: SVG text, painted only when drawn and at the size it is drawn, or a
/// ready texture. Broken SVG logs once and shows as a placeholder.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::string name, std::string svg);
    Sprite(std::string name, TexturePtr texture);

    void ReadFile(const AssetFile& file) override;

    /// What stands in for a sprite that is missing.
    static const Sprite& Placeholder();

    const std::string& Name() const { return name; }
    /// The natural size: the SVG's width and height, or else its view box.
    Vector2 Size() const { return size; }
    /// The nine-slice border (left, bottom, right, top) from the root's `data-border`: one number or four.
    Vector4 Border() const { return border; }
    /// Its number in a text's `<sprite=N>`, from the root's `data-index`; -1 without one.
    int InlineIndex() const { return inlineIndex; }
    /// The whole sprite with about that many pixels. Near sizes share a texture, and it is painted when first drawn.
    TexturePtr Rasterize(Vector2 pixelSize) const;

private:
    struct Drawing;

    void SetSvg(std::string svg);
    void SetTexture(TexturePtr texture);

    std::string name;
    std::shared_ptr<Drawing> drawing;
    Vector2 size{100, 100};
    Vector4 border{0, 0, 0, 0};
    int inlineIndex = -1;
    mutable std::vector<TexturePtr> rasters;
};

/// The sprites of one folder `NAME.atlas`.
class SpriteAtlas : public Asset {
public:
    /// Empty when there is none of that name.
    Shared<Sprite> GetSprite(std::string_view name) const;
    /// By `Sprite::InlineIndex`; empty when none has it.
    Shared<Sprite> GetSprite(int index) const;
    std::vector<std::string> SpriteNames() const;
};

} // namespace engine
