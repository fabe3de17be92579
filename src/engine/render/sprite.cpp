/*
 * Keeps a picture as SVG text or as a ready texture and hands out textures near the size asked
 * for. Loading reads only the root element's numbers for layout; the painting is left to a
 * callback inside the texture, which runs when its pixels are first needed. A sprite caches a few
 * such rasters, and their callbacks share one drawing with the text and a flag for broken SVG. An
 * atlas holds no sprites itself but finds them by the addresses below its own.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine {
namespace {

constexpr float MAX_RASTER_SIDE = 4096;
// Counted per sprite.
constexpr size_t MAX_RASTERS = 4;
/// A raster serves from slightly above its own size down to half of it, where smooth sampling starts to skip pixels.
constexpr float MAX_STRETCH = 1.03f, MAX_SHRINK = 2;

constexpr char PLACEHOLDER_SVG[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
<rect x="3" y="3" width="90" height="90" rx="14" fill="#3a2450" stroke="#f26bd0" stroke-width="5"/>
<path d="M30 30l36 36M66 30L30 66" stroke="#f26bd0" stroke-width="8" stroke-linecap="round"/></svg>)";

/// The numbers in one attribute of the root element. Layout needs them long before anything is painted.
std::vector<float> RootNumbers(std::string_view svg, std::string_view attribute) {
    // Without a root element this leaves an empty view, and the search below finds nothing.
    std::string_view root = svg.substr(std::min(svg.find("<svg"), svg.size()));
    // Cutting at the first ">" keeps the attributes of inner elements out: the placeholder's root
    // has no width, and that of its rectangle is not mistaken for one.
    root = root.substr(0, root.find('>'));
    const std::string key = fmt::format("{}=", attribute);
    for (size_t at = root.find(key); at != std::string_view::npos; at = root.find(key, at + 1)) {
        const size_t quote = at + key.size();
        // A blank must come before the name, or "width" would also match the end of
        // "stroke-width". Reading one character back is within bounds because the root starts with
        // "<svg".
        if (!IsBlank(root.substr(at - 1, 1)) || quote >= root.size())
            continue;
        std::vector<float> numbers;
        // The letters p and x separate as well, so "48px" yields 48.
        for (const auto& part :
             SplitNonEmpty(root.substr(quote + 1, root.find(root[quote], quote + 1) - quote - 1), " ,px")) {
            if (const auto number = TryParseFloat(part))
                numbers.push_back(*number);
        }
        return numbers;
    }
    return {};
}

// Cairo paints straight into the texture's memory, whose pixels already have its layout: 32 bits,
// premultiplied, rows without padding. The scale maps the natural size onto the pixels, so 100 by
// 50 in a texture of 200 by 100 is drawn at 2.
bool TryPaint(std::string_view svg, Vector2 size, Texture& texture) {
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
    if (!handle)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(texture.Edit().data()), CAIRO_FORMAT_ARGB32, texture.Width(), texture.Height(),
        texture.Width() * 4);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, texture.Width() / double(size.x), texture.Height() / double(size.y));
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    const bool isPainted = rsvg_handle_render_document(handle, context, &viewport, nullptr);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return isPainted;
}

} // namespace

// Shared by the sprite and the painters of its rasters, so a texture can still be painted after
// the sprite is gone. The flag is shared too: after one failure, later rasters go straight to the
// placeholder without another log line.
struct Sprite::Drawing {
    std::string name, svg;
    bool isBroken = false;

    void Paint(Vector2 size, Texture& texture) {
        if (!isBroken && TryPaint(svg, size, texture))
            return;
        if (!std::exchange(isBroken, true))
            Log::Error("The sprite \"{}\" is not valid SVG", name);
        // Painted at the sprite's own size, so layout does not shift when the SVG turns out to be
        // broken.
        TryPaint(PLACEHOLDER_SVG, size, texture);
    }
};

REGISTER_FILE_ASSET(Sprite, ".svg .png .jpg");
REGISTER_FILE_ASSET(SpriteAtlas, ".atlas");

Sprite::Sprite(std::string spriteName, std::string svg) : name(std::move(spriteName)) {
    SetSvg(std::move(svg));
}

Sprite::Sprite(std::string spriteName, TexturePtr texture) : name(std::move(spriteName)) {
    SetTexture(std::move(texture));
}

// The extension alone decides between SVG and pixels. A picture that cannot be decoded becomes the
// placeholder's SVG, which makes the sprite 96 by 96.
void Sprite::ReadFile(const AssetFile& file) {
    const std::filesystem::path path(file.path);
    name = path.stem();
    if (path.extension() == ".svg")
        return SetSvg(file.read());
    if (TexturePtr texture = Texture::TryDecode(file.read()))
        return SetTexture(std::move(texture));
    Log::Error("The sprite \"{}\" is not a valid picture", name);
    SetSvg(PLACEHOLDER_SVG);
}

// The name must be set before this, since the drawing copies it for its error message.
void Sprite::SetSvg(std::string svg) {
    const auto width = RootNumbers(svg, "width"), height = RootNumbers(svg, "height"),
               box = RootNumbers(svg, "viewBox");
    // Both width and height are needed; one alone falls through to the view box. With neither, the
    // size stays as it was, 100 by 100 by default.
    if (width.size() == 1 && height.size() == 1) {
        size = {width[0], height[0]};
    } else if (box.size() == 4) {
        size = {box[2], box[3]};
    }
    // Painting divides by this size, so it may not be 0.
    size = glm::max(size, 1.0f);

    const auto edges = RootNumbers(svg, "data-border");
    if (edges.size() == 1)
        border = Vector4(edges[0]);
    if (edges.size() == 4)
        border = {edges[0], edges[1], edges[2], edges[3]};
    if (const auto index = RootNumbers(svg, "data-index"); index.size() == 1)
        inlineIndex = ToInt(index[0]);
    // Comes last because the text is moved away here and the lines above still read it.
    drawing = std::make_shared<Drawing>(name, std::move(svg));
}

void Sprite::SetTexture(TexturePtr texture) {
    // Must be read before the pointer is moved into the list.
    size = {texture->Width(), texture->Height()};
    rasters = {std::move(texture)};
}

const Sprite& Sprite::Placeholder() {
    struct Holder {
        Sprite sprite{"placeholder", PLACEHOLDER_SVG};
    };
    return Service<Holder>().sprite;
}

TexturePtr Sprite::Rasterize(Vector2 pixelSize) const {
    // A sprite made from a texture has just that one, whatever size is asked for.
    if (!drawing)
        return rasters.at(0);
    Vector2 wanted = glm::clamp(Vector2(RoundToInt(pixelSize.x), RoundToInt(pixelSize.y)), 1.0f, MAX_RASTER_SIDE);

    TexturePtr best;
    bool isGrowing = false;
    for (const TexturePtr& raster : rasters) {
        const Vector2 ratio = Vector2(raster->Width(), raster->Height()) / wanted;
        // For a wanted side of 100, a raster of 98 still serves and one of 97 is too small. At the
        // other end 200 serves and 201 does not.
        const bool isTooSmall = std::min(ratio.x, ratio.y) * MAX_STRETCH < 1;
        // A raster that falls short but has over 80% of the wanted size suggests steady growth: 90
        // for a wanted 100 leads to a new one of 125.
        isGrowing |= isTooSmall && std::min(ratio.x, ratio.y) > 0.8f;
        // Among those that fit, the narrowest wins.
        if (!isTooSmall && std::max(ratio.x, ratio.y) <= MAX_SHRINK && (!best || raster->Width() < best->Width()))
            best = raster;
    }
    if (best)
        return best;

    // A sprite that is being scaled up gets room to grow, so that it is not painted again every frame.
    if (isGrowing)
        wanted = glm::min(glm::ceil(wanted * 1.25f), MAX_RASTER_SIDE);
    // The oldest goes first. Whoever still holds that texture keeps it alive.
    if (rasters.size() == MAX_RASTERS)
        rasters.erase(rasters.begin());
    // The callback captures the drawing and the size by value and never refers to the sprite.
    return rasters.emplace_back(
        std::make_shared<Texture>(int(wanted.x), int(wanted.y), [drawing = drawing, size = size](Texture& texture) {
            drawing->Paint(size, texture);
        }));
}

Shared<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    return AssetLibrary::TryLoad<Sprite>(fmt::format("{}/{}", Address(), name));
}

// Loads the atlas's sprites one by one until the index matches. Negative indices are refused
// because -1 marks a sprite without one.
Shared<Sprite> SpriteAtlas::GetSprite(int index) const {
    for (const std::string& name : SpriteNames()) {
        if (const Shared<Sprite> sprite = GetSprite(name); sprite && index >= 0 && sprite->InlineIndex() == index)
            return sprite;
    }
    return nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names = AssetLibrary::Addresses(Address() + "/");
    for (std::string& name : names)
        name.erase(0, Address().size() + 1);
    return names;
}

} // namespace engine
