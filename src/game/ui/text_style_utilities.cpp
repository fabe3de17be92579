/*
 * Wraps text in style tags, strips such tags again, and reads colours out of the default style
 * sheet. The wrapping helpers all end in ApplyStyleToString, which rewrites the caller's string,
 * so each further call puts its tag outside the earlier ones. Colour lookups go through
 * TryGetColorStyle, which cuts the code from a style's opening definition and parses it.
 */
#include "game/ui/text_style_utilities.h"

#include "engine/ui/text/text_assets.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;
// What the open tag pattern matches, read by hand: the tag's start, then a name up to the first '>'.
constexpr std::string_view STYLE_OPEN_TAG_START = "<style=";
constexpr std::string_view COLOR_TAG_START = "<color=";

void RemoveOpenTags(std::string& text) {
    for (size_t start = 0; (start = text.find(STYLE_OPEN_TAG_START, start)) != std::string::npos;) {
        const size_t nameStart = start + STYLE_OPEN_TAG_START.size();
        const size_t end = text.find('>', nameStart);
        // A tag with no name or no '>' stays in the text, and the search moves past it, as it
        // would otherwise find the same start forever. After an erase, start is kept because the
        // text behind the tag has moved up to it: "<style=A>Hi" loses 9 characters and becomes
        // "Hi".
        if (end == std::string::npos || end == nameStart)
            start = nameStart;
        else
            text.erase(start, end + 1 - start);
    }
}

std::string ColorCodeIn(const std::string& definition) {
    const size_t tag = definition.find(COLOR_TAG_START);
    if (tag == std::string::npos)
        return {};
    const size_t start = tag + COLOR_TAG_START.size();
    // For "<color=#FF0000>" start is 7 and '>' is at 14, which gives the 7 characters "#FF0000".
    // Without a '>' the length is huge and substr stops at the end of the string.
    return definition.substr(start, definition.find('>', start) - start);
}

} // namespace

void TextStyleUtilities::ApplyStyleToString(std::string& source, std::string_view styleName) {
    // An empty name leaves source unwrapped.
    if (styleName.empty())
        return LOG.Error("[TextStyleUtilities.ApplyStyleToString] StyleName is null or empty");
    source = fmt::format(fmt::runtime(STRING_STYLE_FORMAT), fmt::format(fmt::runtime(STYLE_OPEN_TAG_FORMAT), styleName),
                         source, STYLE_CLOSE_TAG);
}

void TextStyleUtilities::ApplyStylesToString(std::string& source, const std::vector<std::string>& styleNames) {
    for (const std::string& styleName : styleNames)
        ApplyStyleToString(source, styleName);
}

void TextStyleUtilities::ApplyColorStyleToString(std::string& source, ColorStyleEnum colorStyle) {
    ApplyStyleToString(source, EnumName(colorStyle));
}

void TextStyleUtilities::ApplyOpacityStyleToString(std::string& source, OpacityStyleEnum opacityStyleEnum) {
    ApplyStyleToString(source, EnumName(opacityStyleEnum));
}

void TextStyleUtilities::ApplyColorWithAlphaStyleToString(std::string& source, OpacityStyleEnum opacityStyle,
                                                          ColorStyleEnum colorStyle) {
    // Opacity goes first, so that the colour's tag encloses it.
    ApplyOpacityStyleToString(source, opacityStyle);
    ApplyColorStyleToString(source, colorStyle);
}

void TextStyleUtilities::RemoveStyleTagsFromString(std::string& source) {
    RemoveOpenTags(source);
    for (size_t start = 0; (start = source.find(STYLE_CLOSE_TAG_PATTERN, start)) != std::string::npos;)
        source.erase(start, STYLE_CLOSE_TAG_PATTERN.size());
}

std::optional<StyleColor> TextStyleUtilities::TryGetColorStyle(ColorStyleEnum colorStyle) {
    const Shared<TextStyleSheet> sheet = TextStyleSheet::Default();
    if (!sheet) {
        LOG.Error("defaultStyleSheet is null");
        return std::nullopt;
    }
    const TextStyle* style = sheet->TryGetStyle(EnumName(colorStyle));
    if (!style)
        return std::nullopt;
    std::string code = ColorCodeIn(style->openingDefinition);
    const std::optional<Color> color = Color::TryParseHtml(code);
    return color ? std::optional(StyleColor{std::move(code), *color}) : std::nullopt;
}

std::string TextStyleUtilities::Colored(std::string text, ColorStyleEnum colorStyle) {
    ApplyColorStyleToString(text, colorStyle);
    return text;
}

Color TextStyleUtilities::GetColor(ColorStyleEnum colorStyle, Color fallback) {
    const std::optional<StyleColor> color = TryGetColorStyle(colorStyle);
    // With no default sheet this is the second error logged; a style that is missing or has no
    // readable colour is logged only here.
    if (!color)
        LOG.Error("SetupColors: can't get color {}", EnumName(colorStyle));
    return color ? color->Value : fallback;
}

} // namespace pellinor
