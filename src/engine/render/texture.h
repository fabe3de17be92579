#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// A picture in main memory, copied to the graphics card when first drawn and again after each change. Small ones are
/// packed together there, so drawing many of them costs one call.
///
/// A pixel is 0xAARRGGBB with premultiplied alpha and the top row comes first: a Cairo ARGB32 surface with a stride of
/// four times the width can paint straight into `Edit()`. Texture coordinates start at the bottom left.
class Texture {
public:
    using Painter = std::function<void(Texture&)>;

    /// Transparent until edited.
    Texture(int width, int height);
    /// The painter runs once, when the pixels are first needed; with drawing off that is never.
    Texture(int width, int height, Painter painter);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Reads a PNG, JPEG or other common picture; empty when the bytes are none of those.
    [[nodiscard]] static std::shared_ptr<Texture> TryDecode(std::string_view bytes);
    bool SavePng(const std::filesystem::path& file);

    int Width() const { return width; }
    int Height() const { return height; }
    std::span<const uint32_t> Pixels();
    /// The pixels, to be changed before the next frame is drawn.
    std::span<uint32_t> Edit();
    /// With straight alpha; counted from the bottom left, like screen pixels.
    Color GetPixel(int x, int y);
    /// Whether every pixel is fully opaque, as of this revision.
    bool IsOpaque();

    /// Never used twice in a process.
    uint64_t Id() const { return id; }
    uint32_t Revision() const { return revision; }

private:
    int width, height;
    uint64_t id;
    uint32_t revision = 0;
    std::optional<std::pair<uint32_t, bool>> opacity;
    std::vector<uint32_t> pixels;
    Painter painter;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The texture at a coarser level: its width and height halved `halvings` times (to no less than a pixel), each pixel
/// the average of those it covers, as a picture's finest mip levels are left out. One copy is kept for each texture,
/// level and revision while the texture lives; 0 or fewer halvings give the texture itself.
TexturePtr ReducedTexture(const TexturePtr& texture, int halvings);

} // namespace engine
