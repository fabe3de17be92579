#pragma once

#include "engine/core/math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What `<style=Name>` and its `</style>` stand for.
struct TextStyle {
    std::string name;
    std::string openingDefinition;
    /// When empty, `</style>` undoes whatever the opening definition did.
    std::string closingDefinition;
};

/// A sprite set in a line of text, named by its index or its name in the label's atlas.
struct InlineSprite {
    int index = -1;
    std::string name;

    bool operator==(const InlineSprite&) const = default;
};

/// How the tags around it set a stretch of text.
struct TextFormat {
    bool isBold = false;
    bool isItalic = false;
    bool isUnderlined = false;
    bool isStruck = false;
    std::optional<Color> color;
    float alpha = 1;
    /// An absolute size, or 0 for the label's size times `sizeScale`.
    float size = 0;
    float sizeScale = 1;
    std::optional<std::string> link;
    std::optional<InlineSprite> sprite;

    bool operator==(const TextFormat&) const = default;
};

/// The bytes from `begin` up to `end` of a plain text, in one format.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
    TextFormat format;
};

/// A text with its tags taken out: valid UTF-8, and the spans that cover it in order.
struct RichText {
    using StyleLookup = std::function<const TextStyle*(std::string_view name)>;

    /// A tag that is unknown or broken stays in the text. A sprite becomes one object replacement character.
    static RichText Parse(std::string_view source, const StyleLookup& findStyle = {});
    /// Takes the text as it stands, tags and all.
    static RichText Literal(std::string_view source);

    std::string plain;
    std::vector<TextSpan> spans;
};

/// Puts a replacement character for every byte that is not part of valid UTF-8.
std::string MakeValidUtf8(std::string_view text);
/// The byte offset at which each whole character (a letter with its marks) of a valid text starts, then its length.
std::vector<size_t> CharacterBoundaries(std::string_view text);

} // namespace engine
