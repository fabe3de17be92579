/*
 * Turns a string or a pictogram's name into a laid-out block of text, fits it to the rectangle and
 * draws it as one textured quad with inline sprites on top. Work is kept in stages: Refresh()
 * parses again only when the text or its settings change, Fitted() lays out again only when the
 * room changes, and DrawContent() makes new pixels only when the layout, the paint or the scale
 * asks for it. Methods that read the cache directly must have gone through Refresh() or Fitted()
 * first. Small pictures are also shared between labels through one pool behind a mutex.
 */
#include "engine/ui/text.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text/text_assets.h"
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

/// Slack against rounding, so that a text given its own preferred width stays on its line.
constexpr float FIT_TOLERANCE = 0.5f;
constexpr float SHRINK_STEP = 0.05f;
// A share of the fitted font size: at size 30 the shadow drops by 2.1.
constexpr float SHADOW_DROP = 0.07f;
/// A label that is scaled is drawn again once it is this much larger or smaller than its pixels.
constexpr float RESCALE_RATIO = 1.25f;
constexpr std::string_view MISSING_GLYPH = "help-circle-outline";

/// A single line may be taller than its rectangle: its letters are not.
bool Fits(const TextLayout& layout, Vector2 room) {
    // A word broken across lines counts as not fitting, so that Fit() tries smaller sizes before
    // it accepts the break.
    return layout.Size().x <= room.x + FIT_TOLERANCE && !layout.BreaksInsideWord() &&
           (layout.LineCount() == 1 || layout.Size().y <= room.y + FIT_TOLERANCE);
}

/// All that a label's picture is worked out from: the text and its tags, how it is fitted to its room, its colours
/// and its scale. Two labels with equal keys make pictures alike to the bit.
struct PictureKey {
    std::string plain;
    std::vector<TextSpan> spans;
    TextSettings settings;
    bool wrap = false;
    float shrink = 1;
    TextOverflow overflow = TextOverflow::Overflow;
    Vector2 room{0, 0};
    TextPaint paint;
    float scale = 0;

    // Every input of the picture must be compared here: one left out would let a label take a
    // picture made for another look. The scale and the room come first because they are cheap to
    // compare.
    bool operator==(const PictureKey& other) const {
        const auto sameSpan = [](const TextSpan& a, const TextSpan& b) {
            return a.begin == b.begin && a.end == b.end && a.format == b.format;
        };
        return scale == other.scale && room == other.room && plain == other.plain && paint == other.paint &&
               settings == other.settings && wrap == other.wrap && shrink == other.shrink &&
               overflow == other.overflow && std::ranges::equal(spans, other.spans, sameSpan);
    }
};

/// The pictures of small labels drawn lately, which another label that shows the same takes instead of drawing its
/// own: a number that pops up at each blow is drawn once at each size of its growing and shrinking, not once a blow.
class RecentPictures {
public:
    // The copy to return is made while the lock is still held, as another thread's Add() may move
    // or erase the entry right after.
    std::optional<TextBitmap> TryFind(const PictureKey& key) {
        const std::lock_guard lock(mutex);
        const auto found = std::ranges::find(pictures, key, &Entry::key);
        if (found == pictures.end())
            return std::nullopt;
        // The one found moves to the end, where the last to go are.
        std::rotate(found, found + 1, pictures.end());
        return pictures.back().bitmap;
    }

    // Entries run from least to most recently used, and `pixels` is the sum over all of them. A
    // picture over the limit for one is not kept: 256 by 128 just passes, 256 by 129 does not.
    void Add(PictureKey key, const TextBitmap& bitmap) {
        if (!bitmap.texture || Pixels(bitmap) > MOST_PIXELS_EACH)
            return;
        const std::lock_guard lock(mutex);
        pictures.push_back({std::move(key), bitmap});
        pixels += Pixels(bitmap);
        size_t gone = 0;
        // Counts the entries to drop from the front and erases them in one go. The loop stops
        // before the new entry at the latest, since that one alone is within both limits.
        while (pictures.size() - gone > MOST_PICTURES || pixels > MOST_PIXELS)
            pixels -= Pixels(pictures[gone++].bitmap);
        pictures.erase(pictures.begin(), pictures.begin() + ptrdiff_t(gone));
    }

private:
    static constexpr size_t MOST_PICTURES = 64, MOST_PIXELS_EACH = 32 * 1024, MOST_PIXELS = 256 * 1024;

    struct Entry {
        PictureKey key;
        TextBitmap bitmap;
    };

    static size_t Pixels(const TextBitmap& bitmap) {
        return size_t(bitmap.texture->Width()) * size_t(bitmap.texture->Height());
    }

    std::mutex mutex;
    std::vector<Entry> pictures;
    size_t pixels = 0;
};

RecentPictures& SharedPictures() {
    static RecentPictures pictures;
    return pictures;
}

} // namespace

REGISTER_COMPONENT(Text);

// All that is derived from one Source. Refresh() replaces the whole object when the source
// differs, so nothing in here has to be invalidated by hand for a new text or font; only the room,
// the paint and the scale are tracked separately.
struct Text::Cache {
    /// What everything below was worked out from.
    struct Source {
        std::string text, glyph;
        TextSettings settings;
        bool richText, uppercase, wrap;
        float shrink;
        TextOverflow overflow;
    };

    const TextLayout& Unwrapped() {
        if (!unwrapped)
            unwrapped.emplace(parsed, source.settings);
        return *unwrapped;
    }

    // The full-size layout for a width. Text that already fits on its line shares the unwrapped
    // layout. Only the last wrapped width is kept, so a reference from here may not outlive a call
    // with another width.
    const TextLayout& WrappedAt(float width) {
        if (!source.wrap || Unwrapped().Size().x <= width + FIT_TOLERANCE)
            return Unwrapped();
        if (!wrapped || wrappedWidth != width)
            wrapped.emplace(parsed, source.settings, width + FIT_TOLERANCE);
        wrappedWidth = width;
        return *wrapped;
    }

    // An empty list can stand for "not worked out yet", because CharacterBoundaries() gives at
    // least one entry even for an empty text.
    const std::vector<size_t>& Boundaries() {
        if (boundaries.empty())
            boundaries = CharacterBoundaries(parsed.plain);
        return boundaries;
    }

    void Fit(Vector2 room) {
        // Starts again from the full size, so that a text shrunk for a small room grows back in a
        // larger one. The former layout is kept for the comparison at the end.
        const std::optional<TextLayout> before = std::exchange(fitted, WrappedAt(room.x));
        fittedRoom = room;
        TextSettings settings = source.settings;
        const float maxWidth = source.wrap ? room.x + FIT_TOLERANCE : FLOAT_INFINITY;
        // Steps down by 5% of the full size until the text fits or the smallest share is reached:
        // with `shrink` 0.7, size 30 goes through 28.5, 27 and so on down to 21. A `shrink` of 1
        // skips the loop. The second test ends it at a share of one step or less, however low
        // `shrink` is.
        for (float share = 1; share > source.shrink && share > SHRINK_STEP && !Fits(*fitted, room);) {
            share = std::max(share - SHRINK_STEP, source.shrink);
            settings.size = source.settings.size * share;
            fitted.emplace(parsed, settings, maxWidth);
        }
        fittedSize = settings.size;
        // The ellipsis is the last resort, put in at the smallest size that was tried.
        if (source.overflow == TextOverflow::Ellipsis && !Fits(*fitted, room))
            fitted.emplace(parsed, settings, room.x + FIT_TOLERANCE, source.wrap ? room.y + FIT_TOLERANCE : 0);
        // A new room often leads to the same layout, and then the pixels are still good.
        if (fitted != before)
            bitmap.reset();
    }

    Source source;
    RichText parsed;
    bool hasOwnColors = false;
    std::vector<size_t> boundaries;
    std::optional<TextLayout> unwrapped, wrapped, fitted;
    float wrappedWidth = 0;
    Vector2 fittedRoom{0, 0};
    float fittedSize = 0;

    std::optional<TextBitmap> bitmap;
    TextPaint paint;
    float bitmapScale = 0;
    float lastScale = 0;
};

// Both are defined here rather than in the header because the unique_ptr needs Cache to be a
// complete type to destroy it.
Text::Text() = default;
Text::~Text() = default;

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", text);
    fields("glyph", glyph);
    fields("font", font);
    fields("fontSize", fontSize);
    fields("weight", weight);
    fields("italic", italic);
    fields("uppercase", uppercase);
    fields("letterSpacing", letterSpacing);
    fields("lineHeight", lineHeight);
    fields("alignment", alignment);
    fields("wrap", wrap);
    fields("richText", richText);
    fields("shrink", shrink);
    fields("overflow", overflow);
    fields("usesInk", usesInk);
    fields("gradient", gradient);
    fields("outlineWidth", outlineWidth);
    fields("outline", outline);
    fields("shadow", shadow);
    fields("spriteAtlas", spriteAtlas);
    fields("maxVisibleCharacters", maxVisibleCharacters);
}

void Text::OnFieldsChanged() {
    if (!cache || cache->source.text != text || cache->source.settings != Settings())
        MarkLayoutDirty();
    MarkDrawChanged();
}

std::optional<float> Text::MeasureContent(Axis axis) {
    return axis == HORIZONTAL ? PreferredWidth() : PreferredHeight();
}

void Text::SetText(std::string_view value) {
    SetAndRelayout(text, std::string(value));
    // A glyph takes precedence over the text, so it has to be cleared for the text to show.
    SetAndRelayout(glyph, std::string());
}

void Text::SetGlyph(std::string_view name) {
    SetAndRelayout(glyph, std::string(name));
}

void Text::SetRichText(bool value) {
    SetAndRelayout(richText, value);
}

void Text::SetFontSize(float value) {
    SetAndRelayout(fontSize, value);
}

void Text::SetWrap(bool value) {
    SetAndRelayout(wrap, value);
}

void Text::SetColor(Color value) {
    // Fading a label through its own colour keeps the ink.
    if (value.WithAlpha(1) != Color::WHITE)
        usesInk = false;
    Graphic::SetColor(value);
}

void Text::SetUsesInk(bool value) {
    if (std::exchange(usesInk, value) != value)
        MarkDrawChanged();
}

void Text::SetOutline(Color value, float width) {
    outline = value;
    outlineWidth = width;
    MarkDrawChanged();
}

void Text::SetAlignment(Alignment value) {
    alignment = value;
    // For a text, the horizontal factor is part of Settings(), so a new one makes Refresh() start
    // a new cache at the next draw. The vertical factor only shifts Origin().
    MarkDrawChanged();
}

void Text::SetGradient(std::optional<Color> bottom) {
    gradient = bottom;
    MarkDrawChanged();
}

void Text::SetMaxVisibleCharacters(int count) {
    if (std::exchange(maxVisibleCharacters, count) != count)
        MarkDrawChanged();
}

TextSettings Text::Settings() const {
    // A pictogram ignores the label's own font, weight and spacing. Without a font size it takes
    // the shorter side, so a rectangle of 40 by 24 gives size 24, and a resize then changes the
    // settings and with them the cache.
    if (!glyph.empty()) {
        const Vector2 room = GetRectTransform().Size();
        return {.font = std::string(GLYPH_FONT),
                .size = fontSize > 0 ? fontSize : std::min(room.x, room.y),
                .weight = 400,
                .lineHeight = 1};
    }
    return {font, fontSize, weight, italic, letterSpacing, lineHeight, AlignmentFactors(alignment).x};
}

// A new cache ends the life of every reference into the old one, such as those from PlainText()
// and Fitted(). While the source stays equal, repeated calls return the same object.
Text::Cache& Text::Refresh() {
    TextSettings settings = Settings();
    if (cache) {
        const Cache::Source& old = cache->source;
        if (std::tie(old.text, old.glyph, old.settings, old.richText, old.uppercase, old.wrap, old.shrink,
                     old.overflow) == std::tie(text, glyph, settings, richText, uppercase, wrap, shrink, overflow))
            return *cache;
    }

    TextAssets& assets = Service<TextAssets>();
    assets.CheckFont(settings.font);
    cache = std::make_unique<Cache>(
        Cache::Source{text, glyph, std::move(settings), richText, uppercase, wrap, shrink, overflow});
    if (!glyph.empty()) {
        std::optional<std::string> character = TryGetGlyph(glyph);
        if (!character)
            assets.ReportMissing("glyph", glyph);
        cache->parsed = RichText::Literal(character ? *character : TryGetGlyph(MISSING_GLYPH).value_or("?"));
    } else {
        const auto findStyle = [&](std::string_view name) { return assets.TryGetStyle(name); };
        // Capitals are made after the parsing, so that link ids and style names inside the tags
        // keep their case.
        cache->parsed = richText ? RichText::Parse(text, findStyle) : RichText::Literal(text);
        if (uppercase)
            cache->parsed.plain = ToUpper(cache->parsed.plain);
    }
    // Worked out once per parse, as DrawContent() asks for it at each draw.
    cache->hasOwnColors =
        std::ranges::any_of(cache->parsed.spans, [](const TextSpan& span) { return span.format.color.has_value(); });
    return *cache;
}

const TextLayout& Text::Fitted() {
    Cache& current = Refresh();
    const Vector2 room = GetRectTransform().Size();
    if (!current.fitted || current.fittedRoom != room)
        current.Fit(room);
    return *current.fitted;
}

const std::string& Text::PlainText() {
    return Refresh().parsed.plain;
}

float Text::PreferredWidth() {
    return PlainText().empty() ? 0 : std::ceil(Refresh().Unwrapped().Size().x);
}

float Text::PreferredHeight() {
    return PreferredHeightAt(GetRectTransform().Size().x);
}

// An empty text still takes the height of one line: size 30 with a line height of 1.25 gives 37.5,
// rounded up to 38.
float Text::PreferredHeightAt(float width) {
    if (PlainText().empty())
        return std::ceil(fontSize * lineHeight);
    return std::ceil(Refresh().WrappedAt(width).Size().y);
}

bool Text::IsOverflowing() {
    // A text cut short fits its room by now, so the cut has to be asked for separately.
    return Fitted().IsTruncated() || !Fits(Fitted(), GetRectTransform().Size());
}

int Text::LineCount() {
    return Fitted().LineCount();
}

float Text::FittedFontSize() {
    // Called for its effect: it brings `fittedSize` up to date.
    Fitted();
    return cache->fittedSize;
}

int Text::CharacterCount() {
    // The boundaries include both ends, so "abc" has four of them and three characters, and an
    // empty text has one and none.
    return int(Refresh().Boundaries().size()) - 1;
}

Vector2 Text::Origin() {
    const Rect rect = GetRectTransform().GetRect();
    // The free space is shared out by the alignment: 120 units left over at a factor of 0.5 give
    // an inset of 60. A text larger than the rectangle gets a negative inset and sticks out by the
    // same rule.
    const Vector2 inset = (rect.Size() - Fitted().Size()) * AlignmentFactors(alignment);
    return {rect.x + inset.x, rect.YMax() - inset.y};
}

Rect Text::ToLocal(const Rect& layoutArea) {
    const Vector2 origin = Origin();
    // Layout y runs down from the block's top, local y runs up. With the origin at y 100, an area
    // from 10 to 30 in the layout covers 70 to 90 here.
    return {origin.x + layoutArea.x, origin.y - layoutArea.YMax(), layoutArea.width, layoutArea.height};
}

std::optional<std::string> Text::TryGetLinkAt(Vector2 screenPoint) {
    const std::optional<Vector2> point = GetRectTransform().TryScreenToLocal(screenPoint);
    if (!point)
        return std::nullopt;
    const std::optional<size_t> offset = Fitted().TryGetOffsetAt((*point - Origin()) * Vector2(1, -1));
    // Fitted() above has refreshed the cache, so these spans belong to the layout that gave the
    // offset. The end is exclusive, so a point on the border of two spans belongs to the later
    // one.
    for (const TextSpan& span : cache->parsed.spans) {
        if (offset && *offset >= span.begin && *offset < span.end)
            return span.format.link;
    }
    return std::nullopt;
}

size_t Text::NearestBoundary(Vector2 localPoint) {
    return Fitted().NearestBoundary((localPoint - Origin()) * Vector2(1, -1));
}

Rect Text::CharacterArea(size_t offset) {
    // An offset past the end is taken as the end, where a caret after the last character stands.
    return ToLocal(Fitted().CharacterArea(std::min(offset, PlainText().size())));
}

Rect Text::InkArea() {
    const Vector2 size = Fitted().Size(), origin = Origin();
    return {origin.x, origin.y - size.y, size.x, size.y};
}

void Text::DrawContent(DrawList& list, const DrawState& state) {
    if (PlainText().empty())
        return;
    const TextLayout& layout = Fitted();
    const bool isInked = usesInk && GetColor().WithAlpha(1) == Color::WHITE;
    const Color color = isInked ? state.ink * GetColor() : GetColor();

    // A text of one colour is drawn white and tinted, so that a change of colour costs nothing.
    const bool isPlain = !cache->hasOwnColors && !gradient && outlineWidth <= 0 && shadow.a <= 0;
    // Neither the opacity nor, for a plain text, the colour goes into the paint. Both are applied
    // to the quad below, so a fade does not make new pixels.
    TextPaint paint{isPlain ? Color::WHITE : color.WithAlpha(1),        gradient, outlineWidth, outline,
                    shadow.a > 0 ? cache->fittedSize * SHADOW_DROP : 0, shadow};
    // Turns a count of characters into a byte offset: two characters of "héy" end at byte 3, since
    // the é takes two bytes. The clamp keeps the index inside the list.
    if (maxVisibleCharacters != ALL_CHARACTERS)
        paint.visibleBytes = cache->Boundaries()[Clamp(maxVisibleCharacters, 0, CharacterCount())];

    // While the scale is changing, near enough will do; once it rests, the pixels are made to match it.
    const Vector2 pixels = list.PixelSize({1, 1});
    const float scale = Clamp(std::max(pixels.x, pixels.y) / state.scale, 0.25f, 8.0f);
    const float mismatch = std::max(scale / cache->bitmapScale, cache->bitmapScale / scale);
    // Resting means that the scale equals that of the previous draw. A label growing from 1 to 1.2
    // keeps its pixels, as 1.2 is below 1.25; the next draw at 1.2 finds it resting, and 1.2 is
    // above 1.01, so new pixels are made.
    const bool isResting = Approximately(scale, std::exchange(cache->lastScale, scale));
    if (!cache->bitmap || cache->paint != paint || mismatch > (isResting ? 1.01f : RESCALE_RATIO)) {
        const Cache::Source& source = cache->source;
        // The key holds the inputs of the fitting rather than the layout itself. `fittedRoom` is
        // current because Fitted() ran above.
        PictureKey key{cache->parsed.plain, cache->parsed.spans, source.settings, source.wrap, source.shrink,
                       source.overflow,     cache->fittedRoom,   paint,           scale};
        cache->bitmap = SharedPictures().TryFind(key);
        if (!cache->bitmap) {
            cache->bitmap = layout.Rasterize(paint, scale);
            SharedPictures().Add(std::move(key), *cache->bitmap);
            // Counts only pixels made by this label, not pictures taken from the pool.
            ++rasterCount;
        }
        cache->paint = paint;
        cache->bitmapScale = scale;
    }
    // Pixels made while the scale was changing are made again once it rests.
    if (std::max(scale / cache->bitmapScale, cache->bitmapScale / scale) > 1.01f)
        MarkDrawChanged();

    // Letters are sharp only where their pixels meet the screen's.
    Rect area = ToLocal(cache->bitmap->area);
    const Vector2 corner = GetRectTransform().LocalToScreen(area.Min());
    // The move is at most half a pixel each way: a corner at 10.3 goes to 10, which at scale 2 is
    // 0.15 local units.
    const Vector2 nudge = (glm::round(corner) - corner) / scale;
    area = Rect::FromMinMax(area.Min() + nudge, area.Max() + nudge);
    list.AddQuad(area, cache->bitmap->texture, isPlain ? color : Color::WHITE.WithAlpha(color.a));
    DrawSprites(list, paint.visibleBytes);
}

void Text::DrawSprites(DrawList& list, size_t visibleBytes) {
    // Sprites are not part of the picture, so the label's colour does not tint them; they follow
    // only its opacity. One whose character is not yet revealed is left out.
    for (const TextLayout::PlacedSprite& placed : Fitted().Sprites()) {
        if (placed.offset < visibleBytes)
            list.AddSprite(ToLocal(placed.area), Service<TextAssets>().GetSprite(spriteAtlas, placed.sprite),
                           Color::WHITE.WithAlpha(Alpha() * placed.alpha));
    }
}

} // namespace engine
