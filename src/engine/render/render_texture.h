#pragma once

#include "engine/render/texture.h"
#include "engine/scene/asset.h"

namespace engine {

/// A picture of a size that code may change, which cameras draw into and materials and images show.
class RenderTexture : public Asset {
public:
    void Describe(Fields& fields) override;

    int Width() const { return width; }
    int Height() const { return height; }
    /// Takes effect at the next `Create`.
    void SetSize(int newWidth, int newHeight);
    void Release() { texture = nullptr; }
    /// A blank picture of the current size.
    void Create() { texture = std::make_shared<Texture>(width, height); }
    /// Created on first use.
    const TexturePtr& GetTexture();

private:
    int width = 256, height = 256;
    TexturePtr texture;
};

} // namespace engine
