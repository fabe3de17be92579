/*
 * Holds pictures as premultiplied 32-bit pixels that may be painted late. A texture can carry a
 * painter, which runs once when the pixels are first asked for. Handing out pixels for writing
 * raises a revision number, and what is derived from them, the opacity test and the reduced
 * copies, is kept together with the revision it was made from. Decoded files are copied into the
 * same layout, so cairo can read and write it directly.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <map>

namespace engine {
namespace {

// Ids are not reused, so a cache keyed by them cannot take a new texture for an old one.
std::atomic<uint64_t> lastId = 0;

void CopyPremultiplied(GdkPixbuf* picture, Texture& texture) {
    const int channels = gdk_pixbuf_get_n_channels(picture);
    auto pixel = texture.Edit().begin();
    for (int y = 0; y < texture.Height(); y++) {
        // Rows are found through the stride, since the source may pad them.
        const guint8* source = gdk_pixbuf_read_pixels(picture) + size_t(y) * gdk_pixbuf_get_rowstride(picture);
        for (int x = 0; x < texture.Width(); x++, source += channels) {
            const uint32_t alpha = channels == 4 ? source[3] : 255;
            // Colour is scaled by alpha, rounding down: 200 at alpha 128 becomes 100.
            const auto scaled = [&](int channel) { return source[channel] * alpha / 255; };
            *pixel++ = alpha << 24 | scaled(0) << 16 | scaled(1) << 8 | scaled(2);
        }
    }
}

/// A few bytes can claim any size, so a picture is shrunk while it is read.
void LimitSize(GdkPixbufLoader* loader, int width, int height, void*) {
    constexpr int MAX_SIDE = 4096;
    // A picture of 8192 by 2048 is read as 4096 by 1024. The products are taken in 64 bits so that
    // they cannot overflow, and a very thin side stays at least 1.
    if (const int64_t side = std::max(width, height); side > MAX_SIDE) {
        gdk_pixbuf_loader_set_size(loader, std::max(1, int(int64_t(width) * MAX_SIDE / side)),
                                   std::max(1, int(int64_t(height) * MAX_SIDE / side)));
    }
}

} // namespace

Texture::Texture(int width, int height) : Texture(width, height, {}) {}

// Sides below 1 become 1. No pixels are allocated until they are asked for.
Texture::Texture(int width, int height, Painter painter)
    : width(std::max(width, 1)), height(std::max(height, 1)), id(++lastId), painter(std::move(painter)) {}

TexturePtr Texture::TryDecode(std::string_view bytes) {
    const std::unique_ptr<GdkPixbufLoader, void (*)(void*)> loader(gdk_pixbuf_loader_new(), g_object_unref);
    // Connected before the first write, because the signal is sent while the header is being read.
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(LimitSize), nullptr);
    const bool isWritten =
        !bytes.empty() &&
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    // The loader is closed even after a failed write, as the library requires before its release;
    // the order of the two operands sees to that.
    const bool isWhole = gdk_pixbuf_loader_close(loader.get(), nullptr) && isWritten;
    // The picture belongs to the loader, so its pixels are copied before the loader is released on
    // return.
    GdkPixbuf* picture = isWhole ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!picture)
        return nullptr;

    auto texture = std::make_shared<Texture>(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
    CopyPremultiplied(picture, *texture);
    return texture;
}

bool Texture::SavePng(const std::filesystem::path& file) {
    // Runs a waiting painter first, so that the file does not come out blank.
    Pixels();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    const bool isSaved = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return isSaved;
}

std::span<const uint32_t> Texture::Pixels() {
    pixels.resize(size_t(width) * height);
    // The painter is taken out before it is called. It fills the texture through Edit, which comes
    // back here and would otherwise start it again without end.
    if (const Painter paint = std::exchange(painter, nullptr))
        paint(*this);
    return pixels;
}

// The revision rises when the span is handed out, not when it is written to. Ask for a new span
// for each round of changes, or the cached results will not notice them.
std::span<uint32_t> Texture::Edit() {
    Pixels();
    revision++;
    return pixels;
}

bool Texture::IsOpaque() {
    if (!opacity || opacity->first != revision) {
        // Fetched before the revision is stored, because a waiting painter raises it.
        const auto all = Pixels();
        opacity = {revision, std::ranges::all_of(all, [](uint32_t pixel) { return pixel >> 24 == 0xFF; })};
    }
    return opacity->second;
}

// Here y counts from the bottom although rows are stored from the top, and positions outside take
// the nearest edge pixel. The alpha is divided out again, so a stored 100 at alpha 128 reads as
// about 199 of 255.
Color Texture::GetPixel(int x, int y) {
    const uint32_t pixel = Pixels()[size_t(height - 1 - Clamp(y, 0, height - 1)) * width + Clamp(x, 0, width - 1)];
    const float alpha = float(pixel >> 24) / 255;
    return alpha > 0 ? (Color::FromHex(pixel) * (1 / alpha)).WithAlpha(alpha) : Color::CLEAR;
}

TexturePtr ReducedTexture(const TexturePtr& texture, int halvings) {
    if (!texture || halvings <= 0)
        return texture;
    struct Copy {
        // Weak, so the cache does not keep the full picture alive. Entries whose source is gone
        // are removed on the next call that reduces a texture.
        std::weak_ptr<Texture> source;
        uint32_t revision = 0;
        TexturePtr reduced;
    };
    static std::map<std::pair<uint64_t, int>, Copy> copies;
    std::erase_if(copies, [](const auto& entry) { return entry.second.source.expired(); });
    Copy& copy = copies[{texture->Id(), halvings}];
    // A copy is reused only while its source has the revision it was requested at.
    if (copy.reduced && copy.revision == texture->Revision())
        return copy.reduced;
    // Capped because a shift by 31 or more does not fit an int.
    const int step = 1 << std::min(halvings, 30);
    // With 3 halvings, 100 by 6 becomes 12 by 1.
    const int width = std::max(texture->Width() / step, 1), height = std::max(texture->Height() / step, 1);
    const std::weak_ptr<Texture> source = texture;
    copy = {source, texture->Revision(), std::make_shared<Texture>(width, height, [source](Texture& blank) {
                const TexturePtr full = source.lock();
                // If the source is gone before the copy is painted, the copy stays transparent.
                if (!full)
                    return;
                const std::span<const uint32_t> from = full->Pixels();
                const int fullWidth = full->Width(), fullHeight = full->Height();
                const std::span<uint32_t> to = blank.Edit();
                const int toWidth = blank.Width(), toHeight = blank.Height();
                for (int y = 0; y < toHeight; y++) {
                    for (int x = 0; x < toWidth; x++) {
                        // Neighbouring blocks meet without a gap even when the sizes do not divide
                        // evenly: from 100 columns to 12, the first three blocks are 0 to 8, 8 to
                        // 16 and 16 to 25, with the end left out.
                        const int x0 = x * fullWidth / toWidth, x1 = std::max((x + 1) * fullWidth / toWidth, x0 + 1);
                        const int y0 = y * fullHeight / toHeight,
                                  y1 = std::max((y + 1) * fullHeight / toHeight, y0 + 1);
                        uint32_t sums[4] = {0, 0, 0, 0};
                        for (int v = y0; v < y1; v++)
                            for (int u = x0; u < x1; u++)
                                for (int channel = 0; channel < 4; channel++)
                                    sums[channel] += (from[size_t(v) * fullWidth + u] >> (channel * 8)) & 0xFF;
                        const uint32_t count = uint32_t((x1 - x0) * (y1 - y0));
                        uint32_t pixel = 0;
                        // Adding half the count rounds to nearest, so a sum of 10 over 4 pixels
                        // gives 3. Averaging premultiplied values keeps transparent pixels from
                        // bleeding colour into the edges.
                        for (int channel = 0; channel < 4; channel++)
                            pixel |= ((sums[channel] + count / 2) / count) << (channel * 8);
                        to[size_t(y) * toWidth + x] = pixel;
                    }
                }
            })};
    return copy.reduced;
}

} // namespace engine
