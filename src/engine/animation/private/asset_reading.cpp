#include "engine/animation/private/asset_reading.h"

#include "engine/core/text.h"

#include <fmt/format.h>

namespace engine {

std::string OriginOf(const XmlNode& node) {
    return fmt::format("{}:{}", node.place.file ? *node.place.file : "", node.place.line);
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    bool isQuoted = false;
    for (const std::string& stretch : Split(text, '\'')) {
        // What stands between single quotes is one word, blanks and all.
        AppendAll(words, SplitNonEmpty(stretch, isQuoted ? "" : WHITE_SPACE));
        isQuoted = !isQuoted;
    }
    return words;
}

} // namespace engine
