/*
 * Holds a picture's size and makes its texture when one is asked for and none exists.
 */
#include "engine/render/render_texture.h"

#include "engine/core/fields.h"

#include <algorithm>

namespace engine {

REGISTER_ASSET(RenderTexture);

void RenderTexture::Describe(Fields& fields) {
    fields.Optional("width", width);
    fields.Optional("height", height);
}

void RenderTexture::SetSize(int newWidth, int newHeight) {
    // Sizes of 0 or less become 1.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
}

const TexturePtr& RenderTexture::GetTexture() {
    if (!texture)
        Create();
    return texture;
}

} // namespace engine
