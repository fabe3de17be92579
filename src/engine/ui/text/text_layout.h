#pragma once

#include "engine/render/texture.h"
#include "engine/ui/text/rich_text.h"

#include <memory>

namespace engine {

/// The face and shape of a whole label, before its tags.
struct TextSettings {
    std::string font = "Inter";
    float size = 30;
    int weight = 500;
    bool isItalic = false;
    /// Extra room after each letter.
    float letterSpacing = 0;
    /// The height of a line, in sizes. It is the same in every script, so a translation takes the same room.
    float lineHeight = 1.25f;
    /// 0 left, 0.5 centre, 1 right.
    float alignment = 0;

    bool operator==(const TextSettings&) const = default;
};

/// The colours that a text is drawn in.
struct TextPaint {
    Color color = Color::WHITE;
    /// With a value, each line runs from `color` at its top to this at its bottom.
    std::optional<Color> gradient;
    float outlineWidth = 0;
    Color outlineColor = Color::BLACK;
    /// Towards the bottom of the page.
    float shadowOffset = 0;
    Color shadowColor = Color::CLEAR;
    /// Text from this byte on takes its room but is not drawn.
    size_t visibleBytes = std::string::npos;

    bool operator==(const TextPaint&) const = default;
};

/// A drawn text. The texture is empty for an empty text.
struct TextBitmap {
    TexturePtr texture;
    /// What the pixels cover, in the layout's units.
    Rect area;
};

/// A shaped text, broken into lines. Its units are those of the font size, from the top left of the block, y down.
class TextLayout {
public:
    struct PlacedSprite {
        InlineSprite sprite;
        Rect area;
        float alpha = 1;
        size_t offset = 0;
    };

    /// Wraps between words at `maxWidth`, which may be infinite. With a finite `maxHeight`, what does not fit gives
    /// way to an ellipsis.
    TextLayout(const RichText& text, const TextSettings& settings, float maxWidth = FLOAT_INFINITY,
               float maxHeight = FLOAT_INFINITY);

    /// Equal to its own copies alone.
    bool operator==(const TextLayout&) const = default;

    Vector2 Size() const;
    int LineCount() const;
    std::vector<std::string> Lines() const;
    bool IsTruncated() const;
    /// Whether a word was too long for a line of its own.
    bool BreaksInsideWord() const;

    /// The byte of the character under a point, if there is one.
    [[nodiscard]] std::optional<size_t> TryGetOffsetAt(Vector2 point) const;
    /// The character boundary nearest to a point.
    size_t NearestBoundary(Vector2 point) const;
    /// The box of the character at a byte; of no width at the text's end.
    Rect CharacterArea(size_t offset) const;
    std::vector<PlacedSprite> Sprites() const;

    TextBitmap Rasterize(const TextPaint& paint, float pixelsPerUnit) const;

private:
    struct Shaped;
    std::shared_ptr<Shaped> shaped;
};

/// The family of the pictogram font.
inline constexpr std::string_view GLYPH_FONT = "Material Design Icons";

/// The character, as UTF-8, of the pictogram with that name.
[[nodiscard]] std::optional<std::string> TryGetGlyph(std::string_view name);
bool IsFontInstalled(const std::string& family);

} // namespace engine
