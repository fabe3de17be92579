#pragma once

#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Sprite;
class TextLayout;
struct TextPaint;
struct TextSettings;

/// What becomes of a text that is too long for its rectangle even at its smallest size.
enum class TextOverflow { Overflow, Ellipsis };

/// A label: wrapped, rich text in any script. It is shaped and drawn anew only when something about it changes.
class Text : public Graphic {
public:
    static constexpr int ALL_CHARACTERS = std::numeric_limits<int>::max();

    Text();
    ~Text() override;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;
    std::optional<float> MeasureContent(Axis axis) override;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    /// The text as it shows, without its tags.
    const std::string& PlainText();
    /// Shows the pictogram of that name in place of a text.
    void SetGlyph(std::string_view name);
    /// The name of the pictogram shown, empty for a text.
    const std::string& Glyph() const { return glyph; }
    /// Off, tags show as they are written: for other players' words.
    void SetRichText(bool value);

    /// Ends the use of the surrounding panel's ink.
    void SetColor(Color value) override;
    /// Whether a white label takes the surrounding panel's ink; off, white stays white.
    void SetUsesInk(bool value);
    bool UsesInk() const { return usesInk; }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    void SetAlignment(Alignment value);
    void SetWrap(bool value);
    void SetOutline(Color value, float width);
    float OutlineWidth() const { return outlineWidth; }
    Color OutlineColor() const { return outline; }
    /// Each line runs from the label's colour at its top to this one.
    void SetGradient(std::optional<Color> bottom);

    /// The width on one line, and the height at the present width; both at the full font size.
    float PreferredWidth();
    float PreferredHeight();
    /// The height that the text takes when it wraps at `width`, at the full font size.
    float PreferredHeightAt(float width);
    /// Whether the text goes beyond its rectangle, or had to be cut short.
    bool IsOverflowing();
    int LineCount();
    /// The font size after shrinking to fit.
    float FittedFontSize();

    /// Whole characters: a letter and its marks are one.
    int CharacterCount();
    void SetMaxVisibleCharacters(int count);

    /// The id of the `<link>` under a screen point.
    [[nodiscard]] std::optional<std::string> TryGetLinkAt(Vector2 screenPoint);
    /// The byte offset in the plain text of the character boundary nearest to a local point.
    size_t NearestBoundary(Vector2 localPoint);
    /// The local box of the character at a byte offset of the plain text.
    Rect CharacterArea(size_t offset);
    /// The local box that the laid-out lines cover, which may be smaller or larger than the rectangle.
    Rect InkArea();

    /// How often this label has been turned into pixels.
    int RasterCount() const { return rasterCount; }

protected:
    void DrawContent(DrawList& list, const DrawState& state) override;

private:
    struct Cache;

    TextSettings Settings() const;
    /// Drops whatever was worked out from another text or other settings.
    Cache& Refresh();
    const TextLayout& Fitted();
    /// The local position of the block's top left corner.
    Vector2 Origin();
    Rect ToLocal(const Rect& layoutArea);
    void DrawSprites(DrawList& list, size_t visibleBytes);

    std::string text;
    std::string glyph;
    std::string font = "Inter";
    /// For a pictogram, 0 makes it as large as its rectangle.
    float fontSize = 30;
    int weight = 500;
    bool italic = false;
    bool uppercase = false;
    float letterSpacing = 0;
    float lineHeight = 1.25f;
    Alignment alignment = Alignment::MiddleLeft;
    bool wrap = true;
    bool richText = true;
    /// The smallest share of the font size that the text shrinks to in order to fit; 1 keeps the size.
    float shrink = 0.7f;
    TextOverflow overflow = TextOverflow::Overflow;
    bool usesInk = true;
    std::optional<Color> gradient;
    float outlineWidth = 0;
    Color outline = Color::FromHex(0x0E1428);
    Color shadow = Color::CLEAR;
    std::string spriteAtlas = "DefaultTextIcon";
    int maxVisibleCharacters = ALL_CHARACTERS;

    std::unique_ptr<Cache> cache;
    int rasterCount = 0;
};

} // namespace engine
