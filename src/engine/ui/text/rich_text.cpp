/*
 * Parses tagged markup into plain text plus formatted spans, and finds the places where a caret
 * may stand. The parser alternates between copying text up to the next bracket and applying a tag,
 * and keeps the open tags in a list from which the current format is rebuilt. A style from the
 * sheet is markup itself and is read by the same parser in the middle of the text. Input passes
 * through MakeValidUtf8() first, so offsets count bytes of the resulting plain text, not of the
 * source.
 */
#include "engine/ui/text/rich_text.h"

#include <pango/pango.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Holds a sprite's place in the plain text, which gives the sprite a byte offset and a span of its
// own.
constexpr std::string_view OBJECT_REPLACEMENT = "\uFFFC";
// A definition may name further styles, even itself; this ends the recursion.
constexpr int MAX_STYLE_DEPTH = 8;
constexpr float MAX_SIZE = 1000;

// A lone quotation mark is left as it is, since it cannot be both the opening and the closing one.
std::string_view Unquote(std::string_view value) {
    const bool isQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

// Succeeds only if the number takes up the whole text: "12" parses, while "12px", an empty text
// and a value out of T's range do not.
template <class T, class... Base>
std::optional<T> ParseWhole(std::string_view text, Base... base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(const RichText::StyleLookup& findStyle) : findStyle(findStyle) {}

    void Read(std::string_view source) {
        while (!source.empty()) {
            const size_t open = source.find('<');
            Append(source.substr(0, open), Format());
            if (open == std::string_view::npos)
                return;
            source.remove_prefix(open);

            // A second opening bracket before any closing one means that the first was plain text:
            // in "1 < 2 <b>" only the last one starts a tag.
            const size_t close = source.find_first_of("<>", 1);
            if (close != std::string_view::npos && source[close] == '>' && ApplyTag(source.substr(1, close - 1))) {
                source.remove_prefix(close + 1);
            } else {
                // Only the bracket itself is written out. The rest is read on as text, so an
                // unknown tag shows just as it was typed.
                Append("<", Format());
                source.remove_prefix(1);
            }
        }
    }

    RichText result;

private:
    /// A tag in force. Tags need not close in the order that they opened, so the format is rebuilt from them.
    struct OpenTag {
        std::string name;
        std::function<void(TextFormat&)> apply;
        /// The `<style>` that this tag is, or whose definition opened it; 0 for none.
        int styleId = 0;
        // Set only on the entry for the style itself, not on the tags from its definition. It
        // points into the style sheet, which must stay in place during the parse.
        const TextStyle* style = nullptr;
    };

    TextFormat Format() const {
        TextFormat format;
        // Applied in the order of opening, so the later tag wins, and closing it brings the
        // earlier one back: after a blue inside a red is closed, the text is red again.
        for (const OpenTag& tag : openTags) {
            if (tag.apply)
                tag.apply(format);
        }
        return format;
    }

    void Append(std::string_view text, const TextFormat& format) {
        if (text.empty())
            return;
        const size_t begin = result.plain.size();
        result.plain += text;
        // Text with an unchanged format extends the last span, so spans follow one another without
        // gaps. A sprite always gets its own span, as two equal ones in a row are still two
        // sprites.
        if (!result.spans.empty() && !format.sprite && result.spans.back().format == format)
            result.spans.back().end = result.plain.size();
        else
            result.spans.push_back({begin, result.plain.size(), format});
    }

    // Returns whether the tag was understood; if not, Read() shows it as text. Only the name is
    // lowered in case, the argument stays as written.
    bool ApplyTag(std::string_view tag) {
        const size_t nameEnd = std::min(tag.find_first_of("= "), tag.size());
        std::string name(tag.substr(0, nameEnd));
        std::ranges::transform(name, name.begin(), g_ascii_tolower);
        const std::string_view argument = tag.substr(std::min(nameEnd + 1, tag.size()));

        if (name == "br" || name == "br/") {
            Append("\n", Format());
            return true;
        }
        if (name.starts_with('/'))
            return argument.empty() && Close(name.substr(1));
        // The short form of a colour: the whole tag is the value.
        if (name.starts_with('#'))
            return OpenColor(tag);
        if (nameEnd == tag.size())
            return OpenSwitch(name);
        // Tested before the check for "=", because a sprite's argument may also follow a space, as
        // in `<sprite name="coin">`.
        if (name == "sprite")
            return AddSprite(argument);
        if (tag[nameEnd] != '=')
            return false;

        const std::string_view value = Unquote(argument);
        if (name == "color")
            return OpenColor(value);
        if (name == "alpha")
            return OpenAlpha(value);
        if (name == "size")
            return OpenSize(value);
        if (name == "style" || name == "gradient")
            return OpenStyle(value, name);
        if (name == "link")
            return Open(name, [id = std::string(value)](TextFormat& format) { format.link = id; });
        return false;
    }

    bool Open(std::string name, std::function<void(TextFormat&)> apply) {
        openTags.push_back({std::move(name), std::move(apply), expandingStyleId});
        return true;
    }

    bool OpenSwitch(const std::string& name) {
        static constexpr std::pair<std::string_view, bool TextFormat::*> SWITCHES[] = {
            {"b", &TextFormat::isBold},
            {"i", &TextFormat::isItalic},
            {"u", &TextFormat::isUnderlined},
            {"s", &TextFormat::isStruck},
        };
        for (const auto& entry : SWITCHES) {
            if (name == entry.first)
                return Open(name, [member = entry.second](TextFormat& format) { format.*member = true; });
        }
        return false;
    }

    bool OpenColor(std::string_view value) {
        const std::optional<Color> color = Color::TryParseHtml(value);
        // Opened as "color" whichever way it was written, so `</color>` closes the short form too.
        return color && Open("color", [color](TextFormat& format) { format.color = color; });
    }

    bool OpenAlpha(std::string_view value) {
        if (value.size() != 3 || value[0] != '#')
            return false;
        // Two hexadecimal digits: "#80" is 128, an opacity of about 0.5.
        const std::optional<uint8_t> alpha = ParseWhole<uint8_t>(value.substr(1), 16);
        return alpha && Open("alpha", [alpha](TextFormat& format) { format.alpha = float(*alpha) / 255; });
    }

    bool OpenSize(std::string_view value) {
        const bool isPercent = value.ends_with('%');
        const std::optional<float> size = ParseWhole<float>(value.substr(0, value.size() - isPercent));
        // Written as a negated range so that NaN, which from_chars accepts, is turned away as
        // well.
        if (!size || !(*size > 0 && *size <= MAX_SIZE))
            return false;
        // Each size sets both fields and so replaces an outer one entirely: "50%" inside "40"
        // leaves size 0 and scale 0.5.
        return Open("size", [=](TextFormat& format) {
            format.size = isPercent ? 0 : *size;
            format.sizeScale = isPercent ? *size / 100 : 1;
        });
    }

    /// A gradient is a style of the sheet under another tag, closed by its own tag.
    bool OpenStyle(std::string_view name, const std::string& tag = "style") {
        const TextStyle* style = findStyle ? findStyle(name) : nullptr;
        if (!style || styleDepth >= MAX_STYLE_DEPTH)
            return false;
        // A style met inside another one's definition shares the outer id and gets no entry of its
        // own, so closing the outermost style ends them all.
        const int id = expandingStyleId ? expandingStyleId : ++lastStyleId;
        if (!expandingStyleId)
            openTags.push_back({tag, nullptr, id, style});
        Expand(style->openingDefinition, id);
        return true;
    }

    // Tags that Read() opens meanwhile carry this id. The former id is put back afterwards, so
    // that tags from the surrounding text are not taken for the style's.
    void Expand(std::string_view definition, int styleId) {
        const int outerId = std::exchange(expandingStyleId, styleId);
        ++styleDepth;
        Read(definition);
        --styleDepth;
        expandingStyleId = outerId;
    }

    bool Close(const std::string& name) {
        static constexpr std::string_view CLOSABLE[] = {"b",     "i",    "u",     "s",        "color",
                                                        "alpha", "size", "style", "gradient", "link"};
        if (std::ranges::find(CLOSABLE, name) == std::end(CLOSABLE))
            return false;
        const auto tag = std::ranges::find(openTags.rbegin(), openTags.rend(), name, &OpenTag::name);
        // A closing tag with nothing to close is swallowed. Within a definition, closing a style
        // does nothing either, since the nested one has no entry and the outer one would be hit
        // instead.
        if (tag == openTags.rend() || ((name == "style" || name == "gradient") && expandingStyleId))
            return true;

        // Copied out first, because the erase below invalidates `tag`.
        const TextStyle* style = tag->style;
        const int styleId = tag->styleId;
        openTags.erase(std::next(tag).base());
        if (style) {
            // The closing definition is read while the style's tags are still in force, so text in
            // it keeps their look. Then everything with this id goes. An `<i>` opened by the text
            // inside the style has id 0 and stays open.
            Expand(style->closingDefinition, styleId);
            std::erase_if(openTags, [&](const OpenTag& open) { return open.styleId == styleId; });
        }
        return true;
    }

    bool AddSprite(std::string_view argument) {
        InlineSprite sprite;
        if (argument.starts_with("name=")) {
            sprite.name = Unquote(argument.substr(5));
        } else {
            if (argument.starts_with("index="))
                argument.remove_prefix(6);
            // An argument that is no number becomes -1 and is refused below, unless a name was
            // given.
            sprite.index = ParseWhole<int>(Unquote(argument)).value_or(-1);
        }
        if (sprite.index < 0 && sprite.name.empty())
            return false;
        // The sprite takes the format in force at its place, such as the size and the opacity.
        TextFormat format = Format();
        format.sprite = std::move(sprite);
        Append(OBJECT_REPLACEMENT, format);
        return true;
    }

    const RichText::StyleLookup& findStyle;
    std::vector<OpenTag> openTags;
    int lastStyleId = 0;
    int expandingStyleId = 0;
    int styleDepth = 0;
};

} // namespace

RichText RichText::Parse(std::string_view source, const StyleLookup& findStyle) {
    Parser parser(findStyle);
    // Tags still open at the end need no closing: they simply reach to the last character.
    parser.Read(MakeValidUtf8(source));
    return std::move(parser.result);
}

RichText RichText::Literal(std::string_view source) {
    RichText text{.plain = MakeValidUtf8(source)};
    if (!text.plain.empty())
        text.spans.push_back({0, text.plain.size()});
    return text;
}

std::string MakeValidUtf8(std::string_view text) {
    // An empty text returns early, as its data pointer may be null.
    if (text.empty() || g_utf8_validate(text.data(), gssize(text.size()), nullptr))
        return std::string(text);
    // GLib puts U+FFFD in place of invalid bytes, so the result can be longer than the input.
    const std::unique_ptr<char, decltype(&g_free)> valid(g_utf8_make_valid(text.data(), gssize(text.size())), g_free);
    return valid.get();
}

// Needs valid UTF-8, since the loop steps from character to character by their lead bytes. The
// list rises from 0 to the text's length: an "e" with a combining accent of two bytes gives 0 and
// 3, with no stop between them.
std::vector<size_t> CharacterBoundaries(std::string_view text) {
    if (text.empty())
        return {0};
    // Pango fills one entry more than there are characters, for the position after the last.
    std::vector<PangoLogAttr> attributes(g_utf8_strlen(text.data(), gssize(text.size())) + 1);
    pango_get_log_attrs(text.data(), int(text.size()), -1, pango_language_get_default(), attributes.data(),
                        int(attributes.size()));

    std::vector<size_t> boundaries;
    const char* position = text.data();
    for (size_t i = 0; i + 1 < attributes.size(); ++i, position = g_utf8_next_char(position)) {
        if (attributes[i].is_cursor_position)
            boundaries.push_back(position - text.data());
    }
    // The loop leaves out the final entry, so the end is added here exactly once.
    boundaries.push_back(text.size());
    return boundaries;
}

} // namespace engine
