/*
 * Turns HTML into plain text in a single pass, without building a tree. A cursor runs over the
 * page, and at each step a tag, an entity or a plain character is read, which adds to the output
 * and moves the cursor on. Tag names and end marks are looked up in a lowercase copy at the same
 * offsets, while the visible text is taken from the page as given. Line breaks are settled as tags
 * are met, and the ends are trimmed last.
 */
#include "engine/sdk/html_text.h"

#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view HIDDEN_TAGS[] = {"head", "title", "script", "style", "template"};
// These ask for two newlines, a blank line, at both their opening and closing tags; `LINE_TAGS`
// ask for one.
constexpr std::string_view PARAGRAPH_TAGS[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "section"};
constexpr std::string_view LINE_TAGS[] = {"br", "div", "li", "tr"};
constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
    {"amp", "&"}, {"lt", "<"},    {"gt", ">"},    {"quot", "\""}, {"apos", "'"},  {"nbsp", " "},  {"copy", "©"},
    {"reg", "®"}, {"ndash", "–"}, {"mdash", "—"}, {"lsquo", "‘"}, {"rsquo", "’"}, {"ldquo", "“"}, {"rdquo", "”"}};
// Counts the semicolon, so a name has at most 9 characters. The longest plain code, "#x10FFFF;",
// needs 9 in all.
constexpr size_t MAX_ENTITY_LENGTH = 10;

bool IsAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Names are matched with their case. For "#x41" the digits after the prefix are read in base 16,
// giving 65 and so "A". If no number can be read, or it overflows, `code` stays 0 and is refused
// along with the other control characters.
std::optional<std::string> TryDecodeEntity(std::string_view name) {
    for (const auto& [known, text] : ENTITIES) {
        if (known == name)
            return std::string(text);
    }
    if (!name.starts_with('#'))
        return std::nullopt;
    const bool isHex = name.starts_with("#x") || name.starts_with("#X");
    uint32_t code = 0;
    std::from_chars(name.begin() + (isHex ? 2 : 1), name.end(), code, isHex ? 16 : 10);
    if (code < ' ' || code > 0x10FFFF)
        return std::nullopt;
    return EncodeUtf8(std::u32string(1, char32_t(code)));
}

class PageReader {
public:
    explicit PageReader(std::string_view page) : html(page), lower(ToLower(page)) {}

    std::string Read() {
        while (position < html.size()) {
            if (html[position] == '<')
                ReadTag();
            else if (html[position] != '&' || !TryReadEntity())
                ReadCharacter();
        }
        return Trim(text);
    }

private:
    // Without an end mark the rest of the page is skipped, so an unclosed script hides all that
    // follows it.
    void SkipPast(std::string_view end) {
        const size_t found = lower.find(end, position);
        position = found == lower.npos ? lower.size() : found + end.size();
    }

    // Replaces the blanks at the end of the text and never lowers the number of newlines there.
    // After "a\n", a count of 2 gives "a\n\n", and a second call with 2 changes nothing, so
    // adjoining paragraph tags leave one blank line. In an empty text `end` wraps round to 0.
    void BreakLines(size_t count) {
        const size_t end = text.find_last_not_of(" \n") + 1;
        const size_t present = std::count(text.begin() + ptrdiff_t(end), text.end(), '\n');
        text.replace(end, text.npos, std::max(count, present), '\n');
    }

    void ReadTag() {
        // Comes before the tag name is read, as a comment may contain ">" itself.
        if (html.substr(position).starts_with("<!--"))
            return SkipPast("-->");
        const bool isClosing = html.substr(position).starts_with("</");
        const size_t start = position + (isClosing ? 2 : 1);
        const std::string name = lower.substr(start, lower.find_first_of(" \t\r\n/>", start) - start);
        // No name follows the "<" in "1 < 2", so it is kept as text.
        if (name.empty())
            return ReadCharacter();

        // Stops after the name of the closing tag; the next `SkipPast` takes its ">".
        if (!isClosing && IsAmong(HIDDEN_TAGS, name))
            SkipPast("</" + name);
        SkipPast(">");
        if (IsAmong(PARAGRAPH_TAGS, name))
            BreakLines(2);
        else if (IsAmong(LINE_TAGS, name))
            BreakLines(1);
        if (name == "li" && !isClosing)
            text += "• ";
    }

    // On false the cursor has not moved, and `Read` then prints the "&" as it stands. A decoded
    // "<" goes straight to the output, so it cannot open a tag.
    bool TryReadEntity() {
        const std::string_view rest = html.substr(position + 1, MAX_ENTITY_LENGTH);
        const size_t length = rest.find(';');
        const std::optional<std::string> decoded =
            length == rest.npos ? std::nullopt : TryDecodeEntity(rest.substr(0, length));
        if (!decoded)
            return false;
        text += *decoded;
        // The 2 stands for "&" and ";": "&amp;" has a length of 3 and moves the cursor by 5.
        position += length + 2;
        return true;
    }

    // A run of white space becomes one space, and none is added at the start of a line.
    void ReadCharacter() {
        const char character = html[position++];
        if (WHITE_SPACE.find(character) == WHITE_SPACE.npos)
            text += character;
        else if (!text.ends_with(' ') && !text.ends_with('\n'))
            text += ' ';
    }

    std::string_view html;
    // Must keep the length of `html`, as `position` is used in both.
    std::string lower;
    size_t position = 0;
    std::string text;
};

} // namespace

std::string HtmlToText(std::string_view html) {
    return PageReader(html).Read();
}

} // namespace engine
